// The turn-over image, shown between the two sides.
#pragma once

#include "console/screen_image.h"

const ScreenImage& turn_screen();
