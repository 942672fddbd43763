// A document from standard input ("bifola -"): read to its end before the
// splash into a private file of the run, beside the page files, and then a
// document like any other. The screen and the keys come from the
// controlling terminal.
#pragma once

#include <string>

#include "files/private_copy.h"

// Copies standard input into copy. Empty when the run can go on, else the
// message that ends it: standard input that is the terminal itself, one
// that cannot be read, a copy that cannot be made or filled (the folder
// named). Without a controlling terminal it throws before reading, as the
// console does (std::runtime_error).
std::string copy_standard_input(PrivateCopy& copy);
