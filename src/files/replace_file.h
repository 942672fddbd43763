// A file that takes the place of another of the same name only once it is
// complete. It is written under a temporary name in the same folder and
// renamed over the old one on commit; until then the old file is untouched.
// Not committed (a failure, an exception, a signal that unwinds the run),
// the temporary file is deleted.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "files/unique_fd.h"

class ReplaceFile {
public:
    ReplaceFile() = default;
    ~ReplaceFile();
    ReplaceFile(const ReplaceFile&) = delete;
    ReplaceFile& operator=(const ReplaceFile&) = delete;

    // Creates the temporary file beside target. False, with error(), when
    // target cannot be replaced (see replace_file_check).
    bool open(const std::string& target);
    // Appends bytes; false once a write has failed.
    bool write(std::string_view bytes);
    // Writes everything out and renames the file to its target. False, with
    // error(), when that failed; the temporary file is then gone.
    bool commit();
    int error() const { return error_; }
    // The temporary name, while there is one.
    const std::string& temporary_path() const { return temporary_; }

private:
    bool flush();
    void discard();

    std::string target_;
    std::string temporary_;
    UniqueFd fd_;
    std::vector<char> buffer_;
    int error_ = 0;
};

// 0 when a file can be written at target (its folder exists and takes a new
// file, and target is not a folder or a device); else the errno that says why.
int replace_file_check(const std::string& target);
