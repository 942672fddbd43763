// The printer through a real print server: a private cupsd with a raw queue
// whose printer records what reaches it on loopback.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "print_server/printer.h"
#include "print_server/printer_cups.h"
#include "support/cups_server.h"
#include "support/environment_variable.h"
#include "support/pdf_words.h"
#include "support/run_fixture.h"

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

    ASSERT_TRUE(printer_open_job("NOTA.TXT (faz 1)", JobFormat::text)) << printer_stream_error().detail;
    ASSERT_TRUE(write_lines(front)) << printer_stream_error().detail;
    ASSERT_TRUE(printer_stream_flush()) << printer_stream_error().detail;
    ASSERT_TRUE(printer_open_job("NOTA.TXT (faz 2)", JobFormat::text)) << printer_stream_error().detail;
    ASSERT_TRUE(write_lines(back)) << printer_stream_error().detail;
    ASSERT_TRUE(printer_stream_flush()) << printer_stream_error().detail;
    EXPECT_TRUE(printer_stream_flush());  // no job open since: none
    EXPECT_FALSE(printer_stream_write("x\n"));  // nor bytes for one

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
    ASSERT_TRUE(printer_open_job("NI\xA5O.TXT (faz 1)", JobFormat::text))  // code page 437 enye
        << printer_stream_error().detail;
    ASSERT_TRUE(printer_stream_write("a\n")) << printer_stream_error().detail;
    ASSERT_TRUE(printer_stream_flush()) << printer_stream_error().detail;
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
        ASSERT_TRUE(printer->open_job("dropped", JobFormat::text, {})) << printer->error().detail;
        ASSERT_TRUE(printer->write(half)) << printer->error().detail;
    }
    // The program ending half-way through a side.
    ASSERT_TRUE(printer_open_job("released", JobFormat::text)) << printer_stream_error().detail;
    ASSERT_TRUE(write_lines(half)) << printer_stream_error().detail;
    printer_release();

    std::vector<ServerJob> jobs = server.jobs();
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].state, "canceled");
    EXPECT_EQ(jobs[1].state, "canceled");

    // Jobs print in order: once a later one has arrived, nothing of the
    // cancelled ones has gone to the printer before it.
    ASSERT_TRUE(printer_open_job("whole", JobFormat::text)) << printer_stream_error().detail;
    ASSERT_TRUE(printer_stream_write("whole side\n")) << printer_stream_error().detail;
    ASSERT_TRUE(printer_stream_flush()) << printer_stream_error().detail;
    ASSERT_TRUE(server.wait_for_jobs(1)) << server.log();
    EXPECT_EQ(server.received(), std::vector<std::string>{"whole side\n"});
}

TEST_F(CupsPrinterTest, RefusedJobIsReportedWithTheServersReason)
{
    CupsServer server;
    server.reject();
    EXPECT_FALSE(printer_open_job("refused", JobFormat::text));
    EXPECT_FALSE(printer_stream_write("a\n"));
    EXPECT_EQ(printer_stream_error().fault, JobFault::server_reason);
    EXPECT_NE(printer_stream_error().detail.find("not accepting jobs"), std::string::npos) << printer_stream_error().detail;
    EXPECT_TRUE(server.jobs().empty());
}

TEST_F(CupsPrinterTest, ServerThatGoesAwayDuringAJobFailsTheSide)
{
    CupsServer server;
    std::string lines = awkward_lines(6000);
    ASSERT_TRUE(printer_open_job("interrupted", JobFormat::text)) << printer_stream_error().detail;
    ASSERT_TRUE(write_lines(lines)) << printer_stream_error().detail;
    server.stop();
    bool sent = write_lines(lines) && printer_stream_flush();
    EXPECT_FALSE(sent);
    EXPECT_NE(printer_stream_error(), JobError{});
    EXPECT_TRUE(server.received().empty());
}

}  // namespace

namespace {

// A PDF of one blank page, its cross-reference table worked out.
std::string one_page_pdf()
{
    std::vector<std::string> objects = {"<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Kids[3 0 R]/Count 1>>",
                                        "<</Type/Page/Parent 2 0 R/MediaBox[0 0 612 792]>>"};
    std::string pdf = "%PDF-1.4\n";
    std::string xref = "xref\n0 4\n0000000000 65535 f \n";
    for (std::size_t i = 0; i < objects.size(); ++i) {
        char entry[32];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", pdf.size());
        xref += entry;
        pdf += std::to_string(i + 1) + " 0 obj" + objects[i] + "endobj\n";
    }
    std::size_t start = pdf.size();
    return pdf + xref + "trailer<</Size 4/Root 1 0 R>>\nstartxref\n" + std::to_string(start) + "\n%%EOF\n";
}

// Sends one side in the format and completes it.
void send_side(const std::string& title, JobFormat format, const std::string& bytes)
{
    ASSERT_TRUE(printer_open_job(title, format)) << printer_stream_error().detail;
    ASSERT_TRUE(printer_stream_write(bytes)) << printer_stream_error().detail;
    ASSERT_TRUE(printer_stream_flush()) << printer_stream_error().detail;
}

// The last job's state once the server has done with it.
JobStatus last_job_when_done(std::chrono::seconds timeout = std::chrono::seconds(30))
{
    auto deadline = std::chrono::steady_clock::now() + timeout;
    JobStatus job = printer_last_job();
    while (job.state == JobState::waiting && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        job = printer_last_job();
    }
    return job;
}

}  // namespace

TEST_F(CupsPrinterTest, OnlyARawQueueTakesText)
{
    CupsServer server;
    EXPECT_TRUE(printer_takes_text());
    server.make_default(server.driver_queue());
    printer_release();
    EXPECT_FALSE(printer_takes_text());
}

struct PaperCase {
    const char* media;
    const char* name;
    double width, length;  // points
};
void PrintTo(const PaperCase& c, std::ostream* out) { *out << (c.media[0] ? c.media : "default"); }

class DestinationPaper : public CupsPrinterTest, public ::testing::WithParamInterface<PaperCase> {};

// The driver's sizes come with its margins: 18 points left and right, 36 at
// the top and the bottom, for every size.
TEST_P(DestinationPaper, ComesWithTheDriversMargins)
{
    const PaperCase& c = GetParam();
    CupsServer server;
    server.make_default(server.driver_queue());
    Paper paper;
    ASSERT_EQ(printer_paper(c.media, paper), PaperAnswer::listed);
    EXPECT_EQ(paper.name, c.name);
    EXPECT_NEAR(paper.width, c.width, 0.5);
    EXPECT_NEAR(paper.length, c.length, 0.5);
    EXPECT_NEAR(paper.left, 18, 0.1);
    EXPECT_NEAR(paper.right, 18, 0.1);
    EXPECT_NEAR(paper.top, 36, 0.1);
    EXPECT_NEAR(paper.bottom, 36, 0.1);
}

INSTANTIATE_TEST_SUITE_P(
    Media, DestinationPaper,
    ::testing::Values(PaperCase{"", "na_letter_8.5x11in", 612, 792},
                      PaperCase{"A4", "iso_a4_210x297mm", 595, 842},
                      PaperCase{"iso_a5_148x210mm", "iso_a5_148x210mm", 420, 595},
                      PaperCase{"Legal", "na_legal_8.5x14in", 612, 1008}),
    [](const auto& info) { return case_name(info.param.media[0] ? info.param.media : "default"); });

// Pages drawn for a size the driver does not list would be fitted to its
// default paper: the destination says it has no such paper.
TEST_F(CupsPrinterTest, SizeTheDriverDoesNotListIsNotListed)
{
    CupsServer server;
    server.make_default(server.driver_queue());
    for (const char* media : {"A3", "iso_b0_1000x1414mm"}) {
        Paper paper;
        paper.name = "untouched";
        EXPECT_EQ(printer_paper(media, paper), PaperAnswer::not_listed) << media;
        EXPECT_EQ(paper.name, "untouched");
    }
}

TEST_F(CupsPrinterTest, RawQueueNamesNoPaper)
{
    CupsServer server;
    Paper paper;
    paper.name = "untouched";
    EXPECT_EQ(printer_paper("", paper), PaperAnswer::not_said);
    EXPECT_EQ(printer_paper("A3", paper), PaperAnswer::not_said);
    EXPECT_EQ(paper.name, "untouched");
}

struct FormatCase {
    const char* what;
    bool driver_queue;
    JobFormat format;
    const char* server_format;
};
void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.what; }

class JobFormats : public CupsPrinterTest, public ::testing::WithParamInterface<FormatCase> {};

// Text goes out as it is on either queue; a PDF reaches a raw queue's
// printer as it is, and a driver's printer behind a PJL header.
TEST_P(JobFormats, ReachThePrinterAsSentAndComplete)
{
    const FormatCase& c = GetParam();
    CupsServer server;
    if (c.driver_queue)
        server.make_default(server.driver_queue());
    const std::string bytes = c.format == JobFormat::pdf ? one_page_pdf() : awkward_lines(50);
    EXPECT_EQ(printer_last_job().state, JobState::none);
    send_side("NOTA.TXT (faz 1)", c.format, bytes);

    EXPECT_EQ(last_job_when_done().state, JobState::completed) << server.log();
    ASSERT_TRUE(server.wait_for_jobs(1)) << server.log();
    std::string received = server.received().front();
    if (c.driver_queue && c.format == JobFormat::pdf) {
        EXPECT_EQ(received.rfind("\x1b%-12345X@PJL", 0), 0u);
        EXPECT_NE(received.find("%PDF-"), std::string::npos);
    } else {
        EXPECT_TRUE(received == bytes) << received.size() << " bytes of " << bytes.size();
    }
    std::vector<ServerJob> jobs = server.jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].format, c.server_format);
    EXPECT_EQ(jobs[0].state, "completed");
}

INSTANTIATE_TEST_SUITE_P(
    Queues, JobFormats,
    ::testing::Values(FormatCase{"TextToRaw", false, JobFormat::text, "application/vnd.cups-raw"},
                      FormatCase{"PdfToRaw", false, JobFormat::pdf, "application/pdf"},
                      FormatCase{"TextToDriver", true, JobFormat::text, "application/vnd.cups-raw"},
                      FormatCase{"PdfToDriver", true, JobFormat::pdf, "application/pdf"}),
    [](const auto& info) { return std::string(info.param.what); });

struct FailingQueueCase {
    const char* what;
    std::string (CupsServer::*add_queue)();
    const char* reason;
    const char* state_after_cancel;  // as the server lists the job then
};
void PrintTo(const FailingQueueCase& c, std::ostream* out) { *out << c.what; }

class FailingQueues : public CupsPrinterTest, public ::testing::WithParamInterface<FailingQueueCase> {};

// A job the server gives up on (aborted) or stops for good (its filter
// failed) counts as aborted, with the server's reason. Cancelled then, a
// stopped job leaves the queue; an aborted one stays as it was.
TEST_P(FailingQueues, AbortTheJobWithTheServersReason)
{
    const FailingQueueCase& c = GetParam();
    CupsServer server;
    server.make_default((server.*c.add_queue)());
    send_side("NOTA.TXT (faz 1)", JobFormat::pdf, one_page_pdf());
    JobStatus job = last_job_when_done();
    EXPECT_EQ(job.state, JobState::aborted) << server.log();
    EXPECT_EQ(job.reason, c.reason);

    printer_cancel_last_job();
    std::vector<ServerJob> jobs = server.jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].state, c.state_after_cancel) << server.log();
    CommandOutput queued = run_command({"lpstat", "-h", server.socket_path(), "-o"});
    EXPECT_EQ(queued.status, 0);
    EXPECT_EQ(queued.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Queues, FailingQueues,
    ::testing::Values(
        FailingQueueCase{"DeviceRefuses", &CupsServer::add_failing_queue, "The printer is not responding.",
                         "aborted"},
        FailingQueueCase{"FilterFails", &CupsServer::add_failing_filter_queue, "Filter failed", "canceled"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(CupsPrinterTest, JobCancelledInTheQueueIsCancelled)
{
    CupsServer server;
    server.disable();  // the job is held in the queue
    send_side("NOTA.TXT (faz 1)", JobFormat::text, "a\n");
    EXPECT_EQ(printer_last_job().state, JobState::waiting);
    server.cancel_jobs();
    EXPECT_EQ(last_job_when_done().state, JobState::cancelled);
    EXPECT_TRUE(server.received().empty());
}

// A destination that cannot be asked what it is gets the text: one the
// server does not have, or any once the server has gone. Asked, the same
// queue takes PDF.
TEST_F(CupsPrinterTest, DestinationThatCannotBeAskedTakesText)
{
    CupsServer server;
    server.make_default(server.driver_queue());
    {
        EnvironmentVariable printer("PRINTER", "no-such-queue");
        printer_release();
        EXPECT_TRUE(printer_takes_text());
    }
    printer_release();
    ASSERT_FALSE(printer_takes_text());
    server.stop();
    EXPECT_TRUE(printer_takes_text());
}
