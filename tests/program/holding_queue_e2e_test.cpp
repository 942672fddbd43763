// bifola --add-queue and --remove-queue through the real binary against a
// private print server: the queue made as the program says (its attributes
// read back from the server), made once only, removed only when it is
// BIFOLA's, and a server that refuses or is gone said with status 1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "support/cups_server.h"
#include "support/e2e_run.h"
#include "support/run_fixture.h"
#include "support/terminal_session.h"

namespace {

// Runs the real binary against a private print server and checks each queue command from both
// sides: the status and the whole text it prints, then what the server reports. Each test starts
// from its own server with one ordinary queue, impresora, which stands for a queue that is not
// BIFOLA's. The state a test needs, such as a queue to remove, is first made with --add-queue
// itself or with lpadmin. Queues are compared through facts_of, which cuts the server's attributes
// down to the few that define a holding queue.
const std::string made = "Cola BIFOLA creada: imprima en ella desde cualquier programa y luego ejecute bifola --jobs.\n";
// Used both as the text expected in the refusal message and as a command that a shell really runs,
// so a change here must match what the program prints and still make a queue with
// holding_queue_facts.
const std::string lpadmin_line =
    "lpadmin -p BIFOLA -E -v file:///dev/null -m raw -D 'Imprimir a doble faz con BIFOLA' "
    "-o printer-is-shared=false -o job-hold-until-default=indefinite -o bifola-queue-default=holding";

// What the holding queue is made of, as the server reports it.
const std::vector<std::string> queue_facts = {
    "device-uri",       "printer-make-and-model", "job-hold-until-default",    "printer-is-shared",
    "printer-info",     "printer-state",          "printer-is-accepting-jobs", "bifola-queue-default",
};

// Keeps just the names in queue_facts, so attributes that vary from run to run do not disturb the
// comparison. A name the server did not report becomes "(none)": a missing queue gives eight such
// entries, not an empty map.
std::map<std::string, std::string> facts_of(const std::map<std::string, std::string>& attributes)
{
    std::map<std::string, std::string> facts;
    for (const std::string& name : queue_facts) {
        auto found = attributes.find(name);
        facts[name] = found == attributes.end() ? "(none)" : found->second;
    }
    return facts;
}

// Compared as a whole map with what facts_of returns, so its keys must be exactly the names in
// queue_facts; a name added to one list alone makes the comparison fail.
const std::map<std::string, std::string> holding_queue_facts = {
    {"device-uri", "file:///dev/null"},
    {"printer-make-and-model", "Local Raw Printer"},
    {"job-hold-until-default", "indefinite"},
    {"printer-is-shared", "false"},
    {"printer-info", "Imprimir a doble faz con BIFOLA"},
    {"printer-state", "idle"},
    {"printer-is-accepting-jobs", "true"},
    {"bifola-queue-default", "holding"},
};

// GoogleTest builds a new fixture for each test, so a queue made or a server stopped in one test
// is not seen by the next.
class HoldingQueueE2E : public testing::Test {
protected:
    // Not "bifola": the server takes queue names whatever their case.
    CupsServer server{"impresora"};
    // Holds the letter that the first test submits as a job.
    TempDir dir;
};

TEST_F(HoldingQueueE2E, AddQueueMakesAQueueThatHoldsEveryJobAndIsNotTheDefault)
{
    // The server's files leave FileDevice at its default, No: file:///dev/null is still taken.
    PlainRun run = run_plain({"--add-queue"});
    EXPECT_EQ(run.status, 0) << run.errors << server.log();
    EXPECT_EQ(run.output, made);
    EXPECT_EQ(facts_of(server.queue_attributes("BIFOLA")), holding_queue_facts);
    // Adding the holding queue must not move the default, or jobs sent without a queue name would
    // be held too.
    EXPECT_EQ(server.server_default(), "impresora");

    const std::string letter = dir.str() + "/carta.txt";
    write_file(letter, "Querida tia:\n");
    // The job is sent with no hold option of its own here, so that the state read below comes from
    // the queue's default.
    const int job = server.submit_job("alguien", "BIFOLA", "Carta", {letter});
    // Stays empty if the server does not list the job, and then the comparison below fails as
    // well.
    std::string state;
    for (const ServerJob& listed : server.jobs_on("BIFOLA"))
        if (listed.id == job)
            state = listed.state;
    EXPECT_EQ(state, "pending-held");
}

TEST_F(HoldingQueueE2E, AddQueueTwiceChangesNothing)
{
    // An assertion that ends the test: without the first queue, the second run would create one
    // instead of finding it.
    ASSERT_EQ(run_plain({"--add-queue"}).status, 0) << server.log();
    // Changed by hand since: the second run must leave that as it is.
    server.run_tool({"lpadmin", "-h", server.socket_path(), "-p", "BIFOLA", "-D", "Mi cola"});
    // Naming BIFOLA must act as the bare option does, since that is the name used when none is
    // given.
    PlainRun run = run_plain({"--add-queue=BIFOLA"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "La cola BIFOLA ya existe: no se ha cambiado nada.\n");
    // Had the second run made the queue again, the description would be back to "Imprimir a doble
    // faz con BIFOLA".
    EXPECT_EQ(server.queue_attributes("BIFOLA")["printer-info"], "Mi cola");
    // The same sentence from the English catalogue.
    PlainRun english = run_plain({"--add-queue"}, {{"LANGUAGE", "en"}});
    EXPECT_EQ(english.status, 0);
    EXPECT_EQ(english.output, "Queue BIFOLA is already there: nothing was changed.\n");
}

TEST_F(HoldingQueueE2E, AQueueNotBifolasIsNeitherTakenOverNorRemoved)
{
    // Read before the commands run, to be compared after all of them.
    const std::map<std::string, std::string> before = facts_of(server.queue_attributes("impresora"));
    struct Case {
        std::vector<std::string> arguments;
        std::string output;
    };
    // IMPRESORA finds the existing impresora because the server ignores case, yet the message
    // repeats the name as typed. The bare --remove-queue means BIFOLA, which this test never
    // makes, so it gets the error for a missing queue, not the one for a queue of somebody else.
    const std::vector<Case> cases = {
        {{"--add-queue=impresora"}, "ERROR: ya hay una cola impresora que no es de BIFOLA: no se ha cambiado nada\n"},
        {{"--add-queue=IMPRESORA"}, "ERROR: ya hay una cola IMPRESORA que no es de BIFOLA: no se ha cambiado nada\n"},
        {{"--remove-queue=impresora"}, "ERROR: la cola impresora no es de BIFOLA: no se ha quitado\n"},
        {{"--remove-queue"}, "ERROR: el servidor de impresion no tiene la cola BIFOLA\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        PlainRun run = run_plain(c.arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.output, c.output);
    }
    EXPECT_EQ(facts_of(server.queue_attributes("impresora")), before);
    EXPECT_TRUE(server.queue_attributes("BIFOLA").empty());
}

TEST_F(HoldingQueueE2E, RemoveQueueRemovesBifolasQueue)
{
    // A name other than the default shows that the value after "=" is used, both for adding and
    // for removing.
    ASSERT_EQ(run_plain({"--add-queue=SEGUNDA"}).status, 0) << server.log();
    PlainRun run = run_plain({"--remove-queue=SEGUNDA"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "Cola SEGUNDA quitada.\n");
    EXPECT_TRUE(server.queue_attributes("SEGUNDA").empty());
    EXPECT_FALSE(server.queue_attributes("impresora").empty());
}

TEST_F(HoldingQueueE2E, RefusedByTheServerWithItsReasonAndTheLpadminCommand)
{
    // VIEJA must be made before the server starts to refuse, otherwise there would be no queue
    // whose removal it could refuse.
    ASSERT_EQ(run_plain({"--add-queue=VIEJA"}).status, 0) << server.log();
    server.refuse_administration();

    PlainRun add = run_plain({"--add-queue"});
    EXPECT_EQ(add.status, 1);
    EXPECT_EQ(add.output, "ERROR: el servidor de impresion no ha creado la cola BIFOLA: Forbidden\n"
                          "Un administrador la crea con:\n  " +
                              lpadmin_line + "\n");
    EXPECT_TRUE(server.queue_attributes("BIFOLA").empty());

    PlainRun remove = run_plain({"--remove-queue=VIEJA"});
    EXPECT_EQ(remove.status, 1);
    EXPECT_EQ(remove.output, "ERROR: el servidor de impresion no ha quitado la cola VIEJA: Forbidden\n"
                             "Un administrador la quita con:\n  lpadmin -x VIEJA\n");
    // Also shows that attributes can still be read while administration is refused, so the empty
    // answer for BIFOLA above does mean that no queue was made.
    EXPECT_FALSE(server.queue_attributes("VIEJA").empty());
}

TEST_F(HoldingQueueE2E, TheLpadminCommandMakesTheSameQueue)
{
    // The line as a person would paste it into a shell; lpadmin, like the
    // program, finds the server by CUPS_SERVER.
    const std::string command = "PATH=/usr/sbin:/usr/bin:/sbin:/bin " + lpadmin_line + " >/dev/null 2>&1";
    // Zero means that the shell ran lpadmin and that it succeeded; the checks below need the queue
    // it makes.
    ASSERT_EQ(std::system(command.c_str()), 0) << server.log();
    EXPECT_EQ(facts_of(server.queue_attributes("BIFOLA")), holding_queue_facts);
    PlainRun run = run_plain({"--add-queue"});
    EXPECT_EQ(run.output, "La cola BIFOLA ya existe: no se ha cambiado nada.\n") << "it is taken for BIFOLA's";
}

TEST_F(HoldingQueueE2E, ServerGoneNothingMade)
{
    // Stopped before either command runs, so both must report that there is no answer and that the
    // queue was left as it was.
    server.stop();
    for (const auto& [option, output] : std::vector<std::pair<std::string, std::string>>{
             {"--add-queue", "ERROR: el servidor de impresion no responde: la cola BIFOLA no se ha creado\n"},
             {"--remove-queue", "ERROR: el servidor de impresion no responde: la cola BIFOLA no se ha quitado\n"}}) {
        PlainRun run = run_plain({option});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.output, output);
    }
}

}  // namespace
