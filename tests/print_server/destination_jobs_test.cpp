// The destination's jobs as a real print server lists them: the last side
// sent read back by its id, with its owner and times, and every other job
// of that queue (not of another) with whose it is; nothing said before a
// side was sent, once the server has gone, or when it does not list the
// last side.
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "print_server/cups_job_list.h"
#include "print_server/printer.h"
#include "print_server/printer_cups.h"
#include "support/cups_server.h"

namespace {

class DestinationJobsTest : public testing::Test {
protected:
    void SetUp() override
    {
        printer_set_maker(make_cups_printer);
        printer_release();
    }
    void TearDown() override { printer_release(); }
};

// Sends one side as the program does and waits until the server has
// printed it; returns its id on the server.
int print_side(CupsServer& server, const std::string& title)
{
    EXPECT_TRUE(printer_open_job(title, JobFormat::text)) << printer_stream_error().detail;
    EXPECT_TRUE(printer_stream_write("linea 1\n")) << printer_stream_error().detail;
    EXPECT_TRUE(printer_stream_flush()) << printer_stream_error().detail;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (printer_last_job().state == JobState::waiting && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(printer_last_job().state, JobState::completed) << server.log();
    for (const ServerJob& job : server.jobs())
        if (job.title == title)
            return job.id;
    ADD_FAILURE() << "the server does not list " << title;
    return 0;
}

TEST_F(DestinationJobsTest, LastSideApartAndEveryOtherJobOfTheQueueWithItsOwner)
{
    CupsServer server;
    EXPECT_EQ(printer_jobs().answer, JobListAnswer::not_said) << "no side sent yet";

    const int before = server.print_as_user("antes", server.queue());
    const int side = print_side(server, "NOTA.TXT (faz 1)");
    const int after = server.print_as_user("despues", server.queue());
    server.print_as_user("en-otra-cola", server.driver_queue());

    const DestinationJobs jobs = printer_jobs();
    ASSERT_EQ(jobs.answer, JobListAnswer::listed) << server.log();
    EXPECT_EQ(jobs.last.id, side);
    EXPECT_EQ(jobs.last.user, cupsUser());
    EXPECT_GT(jobs.last.printing_since, 0);
    EXPECT_GE(jobs.last.completed_at, jobs.last.printing_since);

    std::vector<ListedJob> others = jobs.others;
    std::sort(others.begin(), others.end(), [](const ListedJob& a, const ListedJob& b) { return a.id < b.id; });
    ASSERT_EQ(others.size(), 2u) << "the other queue's job is not this destination's";
    EXPECT_EQ(others[0].id, before);
    EXPECT_EQ(others[0].user, "antes");
    EXPECT_LE(others[0].completed_at, jobs.last.completed_at);
    EXPECT_EQ(others[1].id, after);
    EXPECT_EQ(others[1].user, "despues");
    EXPECT_GE(others[1].printing_since, jobs.last.completed_at);
    for (const ListedJob& job : others)
        EXPECT_GT(job.completed_at, 0) << job.id;

    server.stop();
    EXPECT_EQ(printer_jobs().answer, JobListAnswer::not_said) << "the server has gone";
}

// A last side the server does not list, as one that keeps no finished
// jobs would not: without its completion time nothing can be said, even
// with other users' jobs listed.
TEST_F(DestinationJobsTest, LastSideTheServerDoesNotListSaysNothing)
{
    CupsServer server;
    server.print_as_user("otro", server.queue());
    std::unique_ptr<http_t, void (*)(http_t*)> http(
        httpConnect2(server.socket_path().c_str(), 0, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_IF_REQUESTED, 1, 5000,
                     nullptr),
        httpClose);
    ASSERT_TRUE(http);
    const DestinationJobs jobs = queue_jobs(http.get(), server.queue(), 9999);
    EXPECT_EQ(jobs.answer, JobListAnswer::not_said);
    EXPECT_TRUE(jobs.others.empty());
}

}  // namespace
