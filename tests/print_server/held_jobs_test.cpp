// The user's jobs held on BIFOLA's queue of a real print server: each
// document of each job listed, handed over byte for byte and left held,
// the job cancelled and purged; another user's jobs, a queue not BIFOLA's
// and a server gone are answered with codes, and nothing is touched.
#include <cups/cups.h>
#include <fcntl.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <string>
#include <vector>

#include "files/unique_fd.h"
#include "print_server/held_jobs.h"
#include "print_server/holding_queue.h"
#include "support/cups_server.h"
#include "support/e2e_run.h"
#include "support/pdf_documents.h"
#include "support/run_fixture.h"

namespace {

// Every byte value, a NUL and 0xFF among them, over more than one block.
std::string binary_bytes()
{
    std::string bytes;
    // Multiplying by 7, an odd number, visits all 256 values in each run of 256 bytes, and i / 256
    // shifts each run by one: byte 0 is 0 and byte 256 is 1. A run of 256 lost, or swapped with
    // its neighbour, therefore shows in the comparison.
    for (int i = 0; i < 70000; ++i)
        bytes += static_cast<char>((i * 7 + i / 256) & 0xFF);
    return bytes;
}

// Each test has its own server, directory and holding queue, so job ids, the default destination
// and a stopped server do not carry over to the next test. The server and the directory are
// members, ready before SetUp uses them.
class HeldJobsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The queue has to be newly made, not found already there. A fatal failure here makes the
        // framework skip the test's body, which would otherwise submit jobs to a queue that does
        // not exist.
        ASSERT_EQ(add_holding_queue(queue).change, QueueChange::made) << server.log();
        letter = dir.str() + "/carta.txt";
        write_file(letter, "Querida tia:\nte escribo esta carta.\n");
        report = write_pdf_document(dir.path(), numbered_pages(3));
        blob = dir.str() + "/datos.bin";
        write_file(blob, binary_bytes());
    }

    // Names a document by queue, job and number alone, leaving the other fields at their defaults.
    // Tests use it for documents that the listing would leave out: another user's, a purged job's,
    // a finished one's.
    HeldDocument held(int job_id, int number = 1) const
    {
        HeldDocument document;
        document.queue = queue;
        document.job_id = job_id;
        document.document_number = number;
        return document;
    }

    // The document fetched into a file of the directory: its answer, its
    // bytes and the format said.
    struct Fetched {
        HeldJobsAnswer answer;
        std::string bytes;
        std::string format;
    };
    // The file is created before the document is asked for, so a refused fetch reads back as an
    // empty string, not as a missing file.
    Fetched fetch(const HeldDocument& document)
    {
        // A new name for each call, so the bytes of an earlier fetch cannot pass for those of this
        // one.
        const std::string path = dir.str() + "/fetched-" + std::to_string(fetches++);
        Fetched fetched;
        {
            // The inner block ends the descriptor's life before the file is read back by its path.
            UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
            fetched.answer = fetch_held_document(document, fd.get(), fetched.format);
        }
        fetched.bytes = read_file(path);
        return fetched;
    }

    // Asks the server afresh at each call. "gone" is this helper's own word for an id not listed
    // on the holding queue, so a job on some other queue would give it too.
    std::string job_state(int id) const
    {
        for (const ServerJob& job : server.jobs_on(queue))
            if (job.id == id)
                return job.state;
        return "gone";
    }

    const std::string queue = default_holding_queue;
    // Not "bifola": queue names are the same to the server whatever their case.
    CupsServer server{"impresora"};
    TempDir dir;
    std::string letter;
    std::string report;
    std::string blob;
    int fetches = 0;
};

TEST_F(HeldJobsTest, EachDocumentOfTheUsersHeldJobsListedOldestFirst)
{
    // Taken before the first job and after the last, these two times bracket the moment the server
    // gives the job, whatever the second it falls in.
    const std::time_t before = std::time(nullptr);
    const int one = server.submit_job(cupsUser(), queue, "Carta a la tia", {letter});
    // Two files in one submission make one job with documents 1 and 2, so the listing expected is
    // one entry for the letter and two for this job.
    const int several = server.submit_job(cupsUser(), queue, "Varios", {report, blob});
    server.submit_job("otro", queue, "Del otro", {letter});
    const std::time_t after = std::time(nullptr);

    const HeldDocuments listed = list_held_documents();
    // An answer built with no arguments is the one for success; comparing the whole of it also
    // catches a stray system error.
    ASSERT_EQ(listed.answer, HeldJobsAnswer{}) << server.log();
    EXPECT_EQ(listed.queues, std::vector<std::string>{queue}) << "the raw and driver queues are not BIFOLA's";
    ASSERT_EQ(listed.documents.size(), 3u) << "the other user's job is not listed";

    const HeldDocument& first = listed.documents[0];
    EXPECT_EQ(first.queue, queue);
    EXPECT_EQ(first.job_id, one);
    EXPECT_EQ(first.document_number, 1);
    EXPECT_EQ(first.document_count, 1);
    EXPECT_EQ(first.title, "Carta a la tia");
    EXPECT_EQ(first.document_name, "carta.txt");
    EXPECT_EQ(first.format, "text/plain");
    // The letter is 36 bytes, but the server counts a job's size in units of 1024 and rounds up,
    // so the size listed is 1 x 1024 and not the exact length.
    EXPECT_EQ(first.bytes, 1024) << "job-k-octets: 1 KiB for a short letter";
    EXPECT_EQ(first.pages, -1) << "the server counts no pages of a held job";
    EXPECT_GE(first.when, before);
    EXPECT_LE(first.when, after);

    // The number serves as the index too: entry 0 is the older job's single document, so documents
    // 1 and 2 of this job sit at entries 1 and 2.
    for (int number : {1, 2}) {
        const HeldDocument& document = listed.documents[static_cast<std::size_t>(number)];
        EXPECT_EQ(document.job_id, several);
        EXPECT_EQ(document.document_number, number);
        EXPECT_EQ(document.document_count, 2);
        EXPECT_EQ(document.title, "Varios");
        EXPECT_EQ(document.bytes, -1) << "the server keeps no size per document";
    }
    EXPECT_EQ(listed.documents[1].document_name, "informe.pdf");
    EXPECT_EQ(listed.documents[1].format, "application/pdf");
    EXPECT_EQ(listed.documents[2].document_name, "datos.bin");
}

TEST_F(HeldJobsTest, EachDocumentHandedOverByteForByteAndTheJobStaysHeld)
{
    const int several = server.submit_job(cupsUser(), queue, "Varios", {report, blob, letter});
    const std::vector<std::string> sent = {report, blob, letter};
    const HeldDocuments listed = list_held_documents();
    ASSERT_EQ(listed.documents.size(), 3u) << server.log();
    // Pairs each listed document with the file sent in the same place, so documents handed over in
    // the wrong order fail as changed bytes do.
    for (std::size_t at = 0; at < 3; ++at) {
        SCOPED_TRACE(sent[at]);
        const Fetched fetched = fetch(listed.documents[at]);
        ASSERT_EQ(fetched.answer, HeldJobsAnswer{}) << server.log();
        // Compared inside EXPECT_TRUE so that a failure prints a size and not 70000 bytes of
        // binary data.
        EXPECT_TRUE(fetched.bytes == read_file(sent[at])) << "fetched " << fetched.bytes.size() << " bytes";
        EXPECT_FALSE(fetched.format.empty());
    }
    // A second fetch of a document already handed over: the first must not have used it up.
    EXPECT_EQ(fetch(listed.documents[0]).format, "application/pdf");
    EXPECT_EQ(job_state(several), "pending-held");
    EXPECT_EQ(list_held_documents().documents, listed.documents) << "listed again, unchanged";
}

TEST_F(HeldJobsTest, ADocumentThatCannotBeWrittenIsSaidSo)
{
    const int job = server.submit_job(cupsUser(), queue, "Datos", {blob});
    // /dev/full opens for writing like any file, but writes to it fail with ENOSPC, which gives a
    // full disk without filling one. The fetch reaches the server and fails on this side.
    UniqueFd full(::open("/dev/full", O_WRONLY | O_CLOEXEC));
    ASSERT_TRUE(full.valid());
    std::string format;
    const HeldJobsAnswer answer = fetch_held_document(held(job), full.get(), format);
    EXPECT_EQ(answer.error, HeldJobsError::not_written);
    EXPECT_EQ(answer.system_error, ENOSPC);
    // A failed write must leave the job held, so that the document can still be fetched again.
    EXPECT_EQ(job_state(job), "pending-held");
}

TEST_F(HeldJobsTest, CancelledJobPurgedFromTheServer)
{
    // A second job of the same user on the same queue shows that the cancel takes the job it is
    // given and no other.
    const int kept = server.submit_job(cupsUser(), queue, "Se queda", {letter});
    const int done = server.submit_job(cupsUser(), queue, "Impreso", {report});
    EXPECT_EQ(cancel_held_job(queue, done), HeldJobsAnswer{}) << server.log();
    EXPECT_EQ(job_state(done), "gone") << "purged: not even kept as cancelled";
    EXPECT_EQ(job_state(kept), "pending-held");
    const HeldDocuments listed = list_held_documents();
    ASSERT_EQ(listed.documents.size(), 1u);
    EXPECT_EQ(listed.documents[0].job_id, kept);
    // Once purged the server has no such job, hence not_found; a job it still knows but has
    // finished with answers not_held.
    EXPECT_EQ(fetch(held(done)).answer.error, HeldJobsError::not_found);
}

TEST_F(HeldJobsTest, AnotherUsersJobNeitherHandedOverNorCancelled)
{
    // The test server's policy lets anyone at anyone's documents: only the
    // calls' own check keeps another user's job out of reach.
    const int theirs = server.submit_job("otro", queue, "Del otro", {letter});
    const Fetched fetched = fetch(held(theirs));
    EXPECT_EQ(fetched.answer.error, HeldJobsError::not_allowed);
    EXPECT_EQ(fetched.bytes, "") << "nothing of it written";
    EXPECT_EQ(cancel_held_job(queue, theirs).error, HeldJobsError::not_allowed);
    EXPECT_EQ(job_state(theirs), "pending-held");

    // As that user, it is theirs to take.
    cupsSetUser("otro");
    const HeldDocuments listed = list_held_documents();
    const Fetched own = fetch(held(theirs));
    // Null brings back the default user. It comes before the assertions because a fatal one
    // returns from the test at once, and later calls in this process would still run as the other
    // user.
    cupsSetUser(nullptr);
    ASSERT_EQ(listed.documents.size(), 1u);
    EXPECT_EQ(listed.documents[0].job_id, theirs);
    EXPECT_EQ(own.answer, HeldJobsAnswer{});
    EXPECT_EQ(own.bytes, read_file(letter));
}

TEST_F(HeldJobsTest, JobOnAnotherQueueOrNoLongerHeldNotHandedOver)
{
    const int job = server.submit_job(cupsUser(), queue, "Carta", {letter});
    // The job id is real but the queue is not the one it is on: both must match, or an id alone
    // would reach jobs on other queues.
    HeldDocument elsewhere = held(job);
    elsewhere.queue = server.raw_queue();
    EXPECT_EQ(fetch(elsewhere).answer.error, HeldJobsError::not_found);
    EXPECT_EQ(fetch(held(job + 100)).answer.error, HeldJobsError::not_found);

    // Released, it goes to the queue's /dev/null and is done.
    server.run_tool({"lp", "-h", server.socket_path(), "-i", queue + "-" + std::to_string(job), "-H", "resume"});
    // Waits at most 500 x 20 ms, 10 seconds, and leaves as soon as the job is done; the assertion
    // after it tells a time out from success.
    for (int wait = 0; wait < 500 && job_state(job) != "completed"; ++wait)
        usleep(20000);
    ASSERT_EQ(job_state(job), "completed") << server.log();
    const Fetched fetched = fetch(held(job));
    EXPECT_EQ(fetched.answer.error, HeldJobsError::not_held);
    EXPECT_EQ(fetched.bytes, "");
    EXPECT_TRUE(list_held_documents().documents.empty());
}

TEST_F(HeldJobsTest, ServerGoneSaidByEachCall)
{
    const int job = server.submit_job(cupsUser(), queue, "Carta", {letter});
    server.stop();
    // No documents is also what an empty queue gives, so the error is what tells a server gone
    // from nothing waiting.
    const HeldDocuments listed = list_held_documents();
    EXPECT_EQ(listed.answer.error, HeldJobsError::server_unreachable);
    EXPECT_TRUE(listed.documents.empty());
    EXPECT_EQ(fetch(held(job)).answer.error, HeldJobsError::server_unreachable);
    EXPECT_EQ(cancel_held_job(queue, job).error, HeldJobsError::server_unreachable);
    EXPECT_EQ(check_queue(queue), QueueCheck::unreachable);
    EXPECT_EQ(default_destination_queue().check, QueueCheck::unreachable);
}

TEST_F(HeldJobsTest, OnlyAMarkedQueueIsBifolas)
{
    EXPECT_EQ(check_queue(queue), QueueCheck::ours);
    EXPECT_TRUE(is_bifola_queue(queue));
    EXPECT_EQ(check_queue(server.raw_queue()), QueueCheck::not_ours);
    EXPECT_EQ(check_queue("NINGUNA"), QueueCheck::not_there);

    // A queue that holds its jobs and says it is BIFOLA's, but is not marked.
    server.run_tool({"lpadmin", "-h", server.socket_path(), "-p", "PARECIDA", "-E", "-v", "file:///dev/null", "-o",
                     "job-hold-until-default=indefinite", "-D", holding_queue_description});
    EXPECT_EQ(check_queue("PARECIDA"), QueueCheck::not_ours);
    // The queue's own default holds this job, so it differs from a listed one by the missing mark
    // and not by its state or its user.
    server.submit_job(cupsUser(), "PARECIDA", "Carta", {letter});
    const HeldDocuments listed = list_held_documents();
    EXPECT_EQ(listed.queues, std::vector<std::string>{queue});
    EXPECT_TRUE(listed.documents.empty()) << "a held job on a queue not BIFOLA's is not listed";

    // Adding queues has not moved the default, still the raw one. Its name is given even when the
    // check says it is not BIFOLA's.
    EXPECT_EQ(default_destination_queue().check, QueueCheck::not_ours);
    EXPECT_EQ(default_destination_queue().name, server.raw_queue());
    server.make_default(queue);
    EXPECT_EQ(default_destination_queue().check, QueueCheck::ours);
    EXPECT_EQ(default_destination_queue().name, queue);
}

}  // namespace
