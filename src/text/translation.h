// The program's words in the user's language, through gettext.
//
// The program's own language is Spanish: its texts are the keys of the
// catalogues, and a language without a catalogue (or the C locale) shows
// them as they are written.
#pragma once

#include <libintl.h>

// A text of the program, in the user's language.
#define _(text) gettext(text)
// A text marked for the catalogues and translated where it is used (a
// screen image, an entry of a table).
#define N_(text) text

// Chooses the language as gettext does (LANGUAGE, LC_ALL, LC_MESSAGES,
// LANG) and finds the catalogues: beside the program when it runs from its
// build tree, else where they were installed (share/locale of the prefix
// the program's folder is in, else the one it was built for). Only the
// messages' category is taken from the locale here; numbers and dates keep
// the C format.
void translation_start();
