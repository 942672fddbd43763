// The run's page files held, made and checked, for the split and for the
// test sheets alike: each a fault that ends the run with its message.
#pragma once

#include <string>

// Holds both page files for the run before anything is shown, so that no
// other run writes over them while this one lives: each made empty if it
// is not there, an old one left as it is until the split. Empty when the
// run can go on; the message that ends it when another run that is still
// going holds either of them (this run then holds neither, and has made
// nothing). A page file that cannot be had for another reason is left to
// create_page_files(), which says why.
std::string hold_page_files();
// Lists both page files as the run's, holds them if they are not held yet,
// and opens them for writing, emptied ("no puedo habrir bifola.up").
void create_page_files();
// A page file that could not take all its lines ends the run ("error al
// escribir bifola.dwn (<reason>)"): a short page file would print as if
// the pages stopped there.
void check_page_files();
