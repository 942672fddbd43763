/*
 * Defines the program-wide page layout, whose margins and lengths shape each page written.
 */
#include "layout/page_layout.h"

PageLayout page_layout;
