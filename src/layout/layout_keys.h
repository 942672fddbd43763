// The key rules of the layout form.
#pragma once

// Applies one key's rule to the page layout; "Q" and "q" change nothing
// (the form leaves on them).
void apply_layout_key(int key);
