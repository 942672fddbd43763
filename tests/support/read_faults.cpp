/*
 * Makes file access fail on purpose, in two ways. One fills in the environment of a program still
 * to be run, which preloads a library and tells it the fault; the other swaps descriptors already
 * open in this process.
 */
#include "support/read_faults.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "files/unique_fd.h"

void add_read_fault(SessionOptions& options, const ReadFault& fault)
{
    auto& environment = options.environment;
    environment["LD_PRELOAD"] = BIFOLA_READ_FAULTS;
    // A sanitized program wants its runtime first among the libraries.
    const char* asan = std::getenv("ASAN_OPTIONS");
    // Options already set are kept, joined by a colon: "detect_leaks=0" becomes
    // "detect_leaks=0:verify_asan_link_order=0".
    environment["ASAN_OPTIONS"] = (asan && *asan ? std::string(asan) + ":" : std::string()) +
                                  "verify_asan_link_order=0";
    // The weak form resolves the part of the path that exists and keeps the rest, so a file not
    // yet made is accepted.
    environment["BIFOLA_FAULT_FILE"] = std::filesystem::weakly_canonical(fault.file).string();
    environment["BIFOLA_FAULT_KIND"] = fault.kind == ReadFaultKind::read_error   ? "read-error"
                                       : fault.kind == ReadFaultKind::open_error ? "open-error"
                                       : fault.kind == ReadFaultKind::write_error ? "write-error"
                                                                                 : "hold";
    environment["BIFOLA_FAULT_PASS"] = std::to_string(fault.pass);
    environment["BIFOLA_FAULT_OFFSET"] = std::to_string(fault.offset);
    if (!fault.mark.empty())
        environment["BIFOLA_FAULT_MARK"] = fault.mark.string();
}

void make_unreadable(const std::string& path)
{
    UniqueFd folder(::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ASSERT_TRUE(folder.valid());
    int replaced = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        // A link that cannot be read gives an empty path, which does not match, so the entry is
        // passed over.
        std::error_code error;
        if (std::filesystem::read_symlink(entry.path(), error) != path)
            continue;
        // dup2 keeps the descriptor's number, so whoever holds it goes on using it and meets the
        // folder instead.
        ASSERT_GE(::dup2(folder.get(), std::stoi(entry.path().filename().string())), 0);
        ++replaced;
    }
    ASSERT_GT(replaced, 0) << "no descriptor open on " << path;
}
