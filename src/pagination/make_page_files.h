// The run's page files made and checked, for the split and for the test
// sheets alike: each a fault that ends the run with its message.
#pragma once

// Lists both page files as the run's and creates them for writing
// ("no puedo habrir bifola.up").
void create_page_files();
// A page file that could not take all its lines ends the run ("error al
// escribir bifola.dwn (<reason>)"): a short page file would print as if
// the pages stopped there.
void check_page_files();
