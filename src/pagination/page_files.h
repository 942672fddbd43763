// The two page files: fronts (odd pages) and backs (even pages).
#pragma once

#include "files/dos_file.h"

extern DosTextWriter front_page_file;
extern DosTextWriter back_page_file;
