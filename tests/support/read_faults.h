// A fault in reading (or writing) one file, given to the real program run
// in a terminal session: tests/preload/read_faults.cpp preloaded into it,
// told what to do through its environment.
#pragma once

#include <filesystem>
#include <string>

#include "support/terminal_session.h"

enum class ReadFaultKind {
    read_error,  // reads of the pass fail (EIO) from the offset on
    open_error,  // the pass-th opening of the file for reading fails (EACCES)
    write_error, // every write to the file, or to another file of its folder, fails (ENOSPC)
    hold,        // a read of the pass at the offset waits for a signal
};

struct ReadFault {
    ReadFaultKind kind = ReadFaultKind::read_error;
    std::filesystem::path file;  // need not exist yet; its folder must
    int pass = 1;                // the pass over the file from its start, or the opening
    long long offset = 0;        // bytes of the pass read as they are
    std::filesystem::path mark;  // hold: made when the read begins to wait
};

// The session's program runs with the fault.
void add_read_fault(SessionOptions& options, const ReadFault& fault);

// In this process: every descriptor open on the file reads as a folder
// from now on, each read failing (EISDIR), as a disk that fails would have
// it. A test fails when none is open on it.
void make_unreadable(const std::string& path);
