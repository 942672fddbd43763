/*
 * Compares what stat finds behind the two paths, then falls back to their folders and last names
 * when that gives no match.
 */
#include "files/same_file.h"

#include <sys/stat.h>

#include <filesystem>

#include "files/folder_of.h"

namespace {

bool same_inode(const std::string& a, const std::string& b)
{
    struct stat first {}, second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace

bool same_file(const std::string& a, const std::string& b)
{
    if (same_inode(a, b))
        return true;
    std::filesystem::path first(a), second(b);
    // A path ending in a slash has an empty last name, which this rule refuses to match.
    return !first.filename().empty() && first.filename() == second.filename() &&
           same_inode(folder_of(first), folder_of(second));
}
