/*
 * Holds the run's one shared pair of page writers and their index.
 */
#include "run/page_files.h"

DosTextWriter front_page_file;
DosTextWriter back_page_file;
PageIndex page_index;
