// The layout form.
#pragma once

// Runs the form until "E" or "e"; "Q" or "q" ends the program.
void edit_layout();
