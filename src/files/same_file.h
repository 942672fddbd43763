// Whether two paths name one file, before either is written.
#pragma once

#include <string>

// True when a and b are the same existing file (one device and inode, through
// links too), or name one entry of one folder: their folders are the same
// existing folder and their last names are equal. A file that does not exist
// yet is caught by the second rule.
bool same_file(const std::string& a, const std::string& b);
