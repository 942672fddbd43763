// Files and folders of the run's own, under names no other has: created
// exclusively (never an existing one, nor through a symbolic link), for the
// user alone (a file mode 0600, a folder 0700).
#pragma once

#include <string>
#include <string_view>

#include "files/unique_fd.h"

struct PrivateFile {
    UniqueFd fd;       // invalid when it could not be made
    std::string path;
    int error = 0;     // the system's error number when it could not be made
};

// Makes the file folder + name (folder ends with its separator), open for
// reading and writing.
PrivateFile make_private_file(const std::string& folder, std::string_view name);

struct PrivateFolder {
    std::string path;  // with its separator at the end; empty when it could not be made
    int error = 0;
};

// Makes folder + start + six characters the system chooses.
PrivateFolder make_private_folder(const std::string& folder, std::string_view start);

// Deletes what a private folder holds (the files made in it, by the run or
// a program it ran), then the folder; false if anything stays.
bool remove_private_folder(const std::string& path);
