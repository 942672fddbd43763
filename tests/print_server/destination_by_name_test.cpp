// The destination is found once, the first time the printer is asked
// anything, and kept by its name: when the print server's default changes
// during a run, the status, the format and both sides' jobs stay with the
// queue the run began on. Checked against a private cupsd.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "print_server/printer.h"
#include "print_server/printer_cups.h"
#include "support/cups_server.h"

namespace {

class DestinationByName : public ::testing::Test {
protected:
    void SetUp() override
    {
        printer_set_maker(make_cups_printer);
        printer_release();
    }
    void TearDown() override { printer_release(); }
};

bool send_job(const std::string& title, const std::string& bytes)
{
    return printer_open_job(title, JobFormat::text) && printer_stream_write(bytes) && printer_stream_flush();
}

// When, in the run, the default moves to the queue with the driver.
enum class Moved { before_anything_is_sent, between_the_sides };

struct MoveCase {
    const char* what;
    Moved moved;
};

// Shown by its name when a case fails.
void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.what; }

class DefaultMovesDuringTheRun : public DestinationByName,
                                 public ::testing::WithParamInterface<MoveCase> {};

TEST_P(DefaultMovesDuringTheRun, EverythingStaysWithTheFirstQueue)
{
    CupsServer server;
    const std::string first = server.raw_queue();
    ASSERT_EQ(printer_destination(), first);
    if (GetParam().moved == Moved::before_anything_is_sent)
        server.make_default(server.driver_queue());
    // The queue the run began on: a raw one, ready.
    EXPECT_TRUE(printer_takes_text());
    EXPECT_EQ(printer_status(), 0x90);
    ASSERT_TRUE(send_job("NOTA.TXT (faz 1)", "frente\n")) << printer_stream_error().detail;
    if (GetParam().moved == Moved::between_the_sides)
        server.make_default(server.driver_queue());
    // The new default stopped (not busy, not selected): the run's own
    // queue, busy with the fronts or done, is still the one asked.
    server.disable();
    EXPECT_NE(printer_status(), 0x80);
    EXPECT_TRUE(printer_takes_text());
    ASSERT_TRUE(send_job("NOTA.TXT (faz 2)", "dorso\n")) << printer_stream_error().detail;
    EXPECT_EQ(printer_destination(), first);
    server.enable();

    server.make_default(first);  // what the server's calls below read
    ASSERT_TRUE(server.wait_for_jobs(2)) << server.log();
    std::vector<std::string> received = server.received();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0], "frente\n");
    EXPECT_EQ(received[1], "dorso\n");
}

INSTANTIATE_TEST_SUITE_P(
    Moves, DefaultMovesDuringTheRun,
    ::testing::Values(MoveCase{"BeforeAnythingIsSent", Moved::before_anything_is_sent},
                      MoveCase{"BetweenTheSides", Moved::between_the_sides}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(DestinationByName, NoServerNamesNoDestinationYet)
{
    CupsServer server;
    server.stop();
    EXPECT_EQ(printer_destination(), "");
}

}  // namespace
