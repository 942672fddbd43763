// The key rules of the layout form.
#pragma once

// Applies one key's rule to the page layout.
void apply_layout_key(int key);
