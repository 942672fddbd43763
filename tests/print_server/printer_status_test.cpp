// The printer status byte from the print server's view of its destination.
#include <gtest/gtest.h>

#include <optional>

#include "print_server/printer_status_map.h"

namespace {

struct StatusCase {
    const char* state;
    const char* reasons;
    const char* accepting;
    int expected;
};

void PrintTo(const StatusCase& c, std::ostream* out)
{
    *out << "state=" << c.state << " reasons=\"" << c.reasons << "\" accepting=" << c.accepting;
}

class PrinterStatusMap : public ::testing::TestWithParam<StatusCase> {};

TEST_P(PrinterStatusMap, GivesTheBiosStatusByte)
{
    const StatusCase& c = GetParam();
    int status = printer_status_byte(DestinationState{c.state, c.reasons, c.accepting});
    EXPECT_EQ(status, c.expected) << std::hex << "got 0x" << status << ", want 0x" << c.expected;
}

INSTANTIATE_TEST_SUITE_P(
    Destinations, PrinterStatusMap,
    ::testing::Values(
        // idle and accepting: ready
        StatusCase{"3", "none", "true", 0x90},
        StatusCase{"3", "", "true", 0x90},
        StatusCase{"3", "none", "", 0x90},
        // processing: busy but selected
        StatusCase{"4", "none", "true", 0x10},
        // stopped (cupsdisable), not accepting (cupsreject), paused, offline: not selected
        StatusCase{"5", "paused", "true", 0x80},
        StatusCase{"5", "none", "true", 0x80},
        StatusCase{"3", "none", "false", 0x80},
        StatusCase{"3", "paused", "true", 0x80},
        StatusCase{"3", "offline", "true", 0x80},
        // out of paper, whatever the severity
        StatusCase{"3", "media-empty", "true", 0xB0},
        StatusCase{"3", "media-empty-warning", "true", 0xB0},
        StatusCase{"3", "media-needed", "true", 0xB0},
        StatusCase{"3", "media-needed-error", "true", 0xB8},
        // jams, open doors and any other error: I/O error
        StatusCase{"3", "media-jam-warning", "true", 0x98},
        StatusCase{"3", "door-open", "true", 0x98},
        StatusCase{"3", "cover-open-error", "true", 0x98},
        StatusCase{"3", "interlock-open-warning", "true", 0x98},
        StatusCase{"3", "toner-empty-error", "true", 0x98},
        StatusCase{"3", "other-error", "true", 0x98},
        // reports, warnings about unknown things and the server's own notes count for nothing
        StatusCase{"3", "media-empty-report", "true", 0x90},
        StatusCase{"3", "media-jam-report,offline-report", "true", 0x90},
        StatusCase{"3", "toner-low-warning", "true", 0x90},
        StatusCase{"4", "cups-waiting-for-job-completed", "true", 0x10},
        StatusCase{"3", "media-emptying", "true", 0x90},
        // several reasons add up; spaces after the commas do no harm
        StatusCase{"4", "media-empty-warning,media-jam-error", "true", 0x38},
        StatusCase{"5", "paused, media-needed, door-open", "false", 0xA8},
        StatusCase{"3", "none, media-empty-error", "true", 0xB8}));

TEST(PrinterStatusMapNoAnswer, IsTheTimeOutBitAlone)
{
    EXPECT_EQ(printer_status_byte(std::nullopt), printer_time_out);
}

}  // namespace
