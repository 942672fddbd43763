// The printer through a real print server: a private cupsd with a raw queue
// whose printer records what reaches it on loopback.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "printer/printer.h"
#include "printer/printer_cups.h"
#include "support/cups_server.h"
#include "support/environment_variable.h"

namespace {

constexpr int ready = 0x90;
constexpr int stopped = 0x80;  // not busy, not selected

// Starts and ends every test with no printer chosen, so the program's own
// (the print server's default destination) is made afresh.
class CupsPrinterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        printer_set_maker(make_cups_printer);
        printer_release();
    }
    void TearDown() override { printer_release(); }
};

// Lines as a side's page file holds them, with the bytes that a careless
// path would change: 0xFF, NUL, a lone line feed, carriage returns.
std::string awkward_lines(int count)
{
    std::string bytes;
    for (int line = 0; line < count; ++line) {
        bytes += "linea " + std::to_string(line) + " \xFF\xFE";
        bytes.push_back('\0');
        bytes += "\x1A\r fin\n";
        if (line % 7 == 0)
            bytes += "\n";
    }
    return bytes;
}

bool write_lines(const std::string& bytes)
{
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        end = end == std::string::npos ? bytes.size() : end + 1;
        if (!printer_stream_write(std::string_view(bytes).substr(start, end - start)))
            return false;
        start = end;
    }
    return true;
}

TEST_F(CupsPrinterTest, StatusFollowsTheQueueFromCallToCall)
{
    CupsServer server;
    EXPECT_EQ(printer_status(), ready);
    server.disable();
    EXPECT_EQ(printer_status(), stopped);
    server.enable();
    EXPECT_EQ(printer_status(), ready);
    server.reject();
    EXPECT_EQ(printer_status(), stopped);
    server.accept();
    EXPECT_EQ(printer_status(), ready);
}

TEST_F(CupsPrinterTest, NoServerIsATimeOut)
{
    EnvironmentVariable server("CUPS_SERVER", "/tmp/bifola-no-server-" + std::to_string(::getpid()) + ".sock");
    EXPECT_EQ(printer_status(), printer_time_out);
    EXPECT_EQ(printer_status(), printer_time_out);
}

TEST_F(CupsPrinterTest, ServerThatStopsIsATimeOut)
{
    CupsServer server;
    ASSERT_EQ(printer_status(), ready);
    server.stop();
    EXPECT_EQ(printer_status(), printer_time_out);
    EXPECT_EQ(printer_status(), printer_time_out);
}

TEST_F(CupsPrinterTest, PrinterVariableChoosesTheDestination)
{
    CupsServer server;
    {
        EnvironmentVariable printer("PRINTER", "no-such-queue");
        printer_release();
        EXPECT_EQ(printer_status(), printer_time_out);
    }
    EnvironmentVariable printer("PRINTER", server.queue());
    printer_release();
    EXPECT_EQ(printer_status(), ready);
}

TEST_F(CupsPrinterTest, EachSideIsOneRawJobNamedAfterIt)
{
    CupsServer server;
    std::string front = awkward_lines(12000);  // several blocks and a remainder
    ASSERT_GT(front.size(), 3u * 64 * 1024);
    std::string back = "x\n\n\xFF\n";

    printer_stream_title("NOTA.TXT (faz 1)");
    ASSERT_TRUE(write_lines(front)) << printer_stream_error();
    ASSERT_TRUE(printer_stream_flush()) << printer_stream_error();
    printer_stream_title("NOTA.TXT (faz 2)");
    ASSERT_TRUE(write_lines(back)) << printer_stream_error();
    ASSERT_TRUE(printer_stream_flush()) << printer_stream_error();
    EXPECT_TRUE(printer_stream_flush());  // nothing written since: no job

    ASSERT_TRUE(server.wait_for_jobs(2)) << server.log();
    std::vector<std::string> received = server.received();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_TRUE(received[0] == front) << "front side arrived changed: " << received[0].size() << " bytes of "
                                      << front.size();
    EXPECT_EQ(received[1], back);

    std::vector<ServerJob> jobs = server.jobs();
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].title, "NOTA.TXT (faz 1)");
    EXPECT_EQ(jobs[1].title, "NOTA.TXT (faz 2)");
    EXPECT_EQ(jobs[0].format, "application/vnd.cups-raw");
}

TEST_F(CupsPrinterTest, TitleThatIsNotUtf8IsStillAJobName)
{
    CupsServer server;
    printer_stream_title("NI\xA5O.TXT (faz 1)");  // code page 437 enye
    ASSERT_TRUE(printer_stream_write("a\n")) << printer_stream_error();
    ASSERT_TRUE(printer_stream_flush()) << printer_stream_error();
    ASSERT_TRUE(server.wait_for_jobs(1)) << server.log();
    std::vector<ServerJob> jobs = server.jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].title, "NI\u00D1O.TXT (faz 1)");
}

TEST_F(CupsPrinterTest, JobLeftUnfinishedIsCancelledAndNeverPrints)
{
    CupsServer server;
    std::string half = awkward_lines(6000);
    {
        // The printer dropped half-way through a side.
        std::unique_ptr<PrinterBackend> printer = make_cups_printer();
        ASSERT_TRUE(printer->open_job("dropped", JobFormat::text)) << printer->error_text();
        ASSERT_TRUE(printer->write(half)) << printer->error_text();
    }
    // The program ending half-way through a side.
    printer_stream_title("released");
    ASSERT_TRUE(write_lines(half)) << printer_stream_error();
    printer_release();

    std::vector<ServerJob> jobs = server.jobs();
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].state, "canceled");
    EXPECT_EQ(jobs[1].state, "canceled");

    // Jobs print in order: once a later one has arrived, nothing of the
    // cancelled ones has gone to the printer before it.
    printer_stream_title("whole");
    ASSERT_TRUE(printer_stream_write("whole side\n")) << printer_stream_error();
    ASSERT_TRUE(printer_stream_flush()) << printer_stream_error();
    ASSERT_TRUE(server.wait_for_jobs(1)) << server.log();
    EXPECT_EQ(server.received(), std::vector<std::string>{"whole side\n"});
}

TEST_F(CupsPrinterTest, RefusedJobIsReportedWithTheServersReason)
{
    CupsServer server;
    server.reject();
    printer_stream_title("refused");
    EXPECT_FALSE(printer_stream_write("a\n"));
    EXPECT_NE(printer_stream_error().find("not accepting jobs"), std::string::npos) << printer_stream_error();
    EXPECT_TRUE(server.jobs().empty());
}

TEST_F(CupsPrinterTest, ServerThatGoesAwayDuringAJobFailsTheSide)
{
    CupsServer server;
    std::string lines = awkward_lines(6000);
    printer_stream_title("interrupted");
    ASSERT_TRUE(write_lines(lines)) << printer_stream_error();
    server.stop();
    bool sent = write_lines(lines) && printer_stream_flush();
    EXPECT_FALSE(sent);
    EXPECT_FALSE(printer_stream_error().empty());
    EXPECT_TRUE(server.received().empty());
}

}  // namespace
