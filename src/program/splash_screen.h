/*
 * Gives the program's opening screen as one shared, read-only image.
 */
#pragma once

#include "console/screen_image.h"

const ScreenImage& splash_screen();
