// A private file that holds every byte read from a descriptor (standard
// input, a pipe), or written into it by another (a document fetched from
// the print server), so that what came down it can be read again from any
// place. Created exclusively under a name of its own, readable by the user
// alone; deleted with its owner, however the run ends (a signal that
// unwinds it included), or at once when the copy fails.
#pragma once

#include <string>

#include "files/unique_fd.h"

enum class CopyFault {
    none,
    create,  // the file could not be made
    read,    // the descriptor could not be read
    write,   // the file could not take what was read (a full disk)
};

struct CopyResult {
    CopyFault fault = CopyFault::none;
    int error = 0;  // errno of the fault
};

class PrivateCopy {
public:
    PrivateCopy() = default;
    ~PrivateCopy() { remove(); }
    PrivateCopy(const PrivateCopy&) = delete;
    PrivateCopy& operator=(const PrivateCopy&) = delete;

    // Makes the file, named prefix followed by name and six characters of
    // its own, and copies into it what fd gives until its end. Between
    // reads that find nothing yet, and after a read a signal interrupted,
    // between_reads is called (it may throw: the file is then deleted with
    // this object). On a fault the file is already gone.
    CopyResult copy(int fd, const std::string& prefix, const std::string& name,
                    void (*between_reads)());
    // Makes the file as copy() does, for a writer of its own (a print
    // server that sends a document down a descriptor): open for reading
    // and writing; invalid, error set, when it could not be made.
    UniqueFd make(const std::string& prefix, const std::string& name, int& error);
    // The file's path while it is there; empty before the copy and after a
    // fault.
    const std::string& path() const { return path_; }
    void remove();

private:
    std::string path_;
};
