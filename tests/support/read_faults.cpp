#include "support/read_faults.h"

#include <cstdlib>
#include <string>

void add_read_fault(SessionOptions& options, const ReadFault& fault)
{
    auto& environment = options.environment;
    environment["LD_PRELOAD"] = BIFOLA_READ_FAULTS;
    // A sanitized program wants its runtime first among the libraries.
    const char* asan = std::getenv("ASAN_OPTIONS");
    environment["ASAN_OPTIONS"] = (asan && *asan ? std::string(asan) + ":" : std::string()) +
                                  "verify_asan_link_order=0";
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
