// The layout form.
#pragma once

// What the user chose on the form.
enum class LayoutChoice {
    print,  // "E" or "e"
    quit,   // "Q" or "q"
};

// Runs the form until "E", "e", "Q" or "q".
LayoutChoice edit_layout();
