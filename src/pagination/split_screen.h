/*
 * The waiting screen on which both document splits show their counts.
 */
#pragma once

#include "console/screen_image.h"

const ScreenImage& split_screen();
