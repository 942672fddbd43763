/*
 * Defines the two writers that create_page_files() opens, the page writer fills and
 * split_document() closes.
 */
#include "pagination/page_files.h"

DosTextWriter front_page_file;
DosTextWriter back_page_file;
bool front_page_created = false;
bool back_page_created = false;
