// A destination the print server does not have, or none at all, in the
// real program on a private print server: the run says so before the
// splash, naming what chose the name and how to list and choose printers,
// with status 1 and nothing written or sent. A server that does not answer
// keeps the printer wait; a run to a file needs no printer.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "print_session.h"
#include "support/cups_server.h"
#include "support/e2e_run.h"
#include "support/environment_variable.h"
#include "support/pdf_words.h"
#include "support/run_fixture.h"
#include "support/terminal_session.h"

namespace {

namespace fs = std::filesystem;

const std::string with_lpoptions = "Vea las impresoras con lpstat -p y elija una con lpoptions -d NOMBRE\n";

std::string missing(const std::string& name, const std::string& chooser)
{
    return "ERROR: el servidor de impresion no tiene la impresora " + name + " (la elige " + chooser + ")\n";
}

std::string with_variable(const std::string& variable)
{
    return "Vea las impresoras con lpstat -p y nombre una en " + variable + ", o quite " + variable +
           " y elija una con lpoptions -d NOMBRE\n";
}

const std::string no_default =
    "ERROR: no hay impresora predeterminada: ni LPDEST, ni PRINTER, ni lpoptions eligen una, "
    "y el servidor de impresion no tiene\n" +
    with_lpoptions;

// The user's and the system's lpoptions files in folders of the test, so
// that the machine's own never choose; lpoptions writes root's in the
// system's, anyone else's in the user's.
class OwnLpoptions {
public:
    OwnLpoptions() : home_variable_("HOME", home_.str()), root_variable_("CUPS_SERVERROOT", root_.str()) {}
    // The file lpoptions -d wrote; empty when it wrote none of the two.
    std::string written() const
    {
        for (const fs::path& file : {home_.path() / ".cups" / "lpoptions", root_.path() / "lpoptions"})
            if (fs::exists(file))
                return file.string();
        return {};
    }
    // The system's file, as an administrator writes it.
    std::string system_file() const { return (root_.path() / "lpoptions").string(); }

private:
    TempDir home_;
    TempDir root_;
    EnvironmentVariable home_variable_;
    EnvironmentVariable root_variable_;
};

enum class Setup { printer, lpdest, lpdest_over_printer, lpoptions_default, system_default, no_queue, default_removed };

struct MissingCase {
    const char* name;
    Setup setup;
};
void PrintTo(const MissingCase& c, std::ostream* out) { *out << c.name; }

// Sets the server and the run up for the case; the message the run is to
// end with.
std::string set_up(const MissingCase& c, CupsServer& server, const OwnLpoptions& lpoptions,
                   SessionOptions& run)
{
    switch (c.setup) {
    case Setup::printer:
        run.environment["PRINTER"] = "nosuch";
        return missing("nosuch", "PRINTER") + with_variable("PRINTER");
    case Setup::lpdest:
        run.environment["LPDEST"] = "nosuch/borrador";
        return missing("nosuch/borrador", "LPDEST") + with_variable("LPDEST");
    case Setup::lpdest_over_printer:
        // LPDEST chooses before PRINTER, which names a queue there is.
        run.environment["PRINTER"] = server.raw_queue();
        run.environment["LPDEST"] = "nosuch";
        return missing("nosuch", "LPDEST") + with_variable("LPDEST");
    case Setup::lpoptions_default: {
        // The user's default, a queue that is then taken off the server.
        const std::string gone = server.driver_queue();
        CommandOutput set = run_command({"lpoptions", "-h", server.socket_path(), "-d", gone});
        EXPECT_EQ(set.status, 0) << set.out;
        server.remove_queue(gone);
        const std::string file = lpoptions.written();
        EXPECT_FALSE(file.empty()) << "lpoptions wrote elsewhere";
        return missing(gone, "la linea Default de " + file) + with_lpoptions;
    }
    case Setup::system_default: {
        // Every user's default, written by hand, a queue that is not there.
        const std::string file = lpoptions.system_file();
        write_file(file, "# the office's default\nDest " + server.raw_queue() + " sides=one-sided\nDefault nosuch\n");
        return missing("nosuch", "la linea Default de " + file) + with_lpoptions;
    }
    case Setup::no_queue:
        server.remove_queue(server.raw_queue());
        server.remove_queue(server.driver_queue());
        return no_default;
    case Setup::default_removed:
        // Queues there are, but none of them the default.
        server.remove_queue(server.raw_queue());
        return no_default;
    }
    return {};
}

class MissingDestinationE2E : public testing::TestWithParam<MissingCase> {};

TEST_P(MissingDestinationE2E, IsSaidBeforeTheSplashWithNothingWritten)
{
    CupsServer server;
    OwnLpoptions lpoptions;
    TempDir dir;
    SessionOptions run = run_options(dir, 150);
    const std::string message = set_up(GetParam(), server, lpoptions, run);
    TerminalSession session(run);
    expect_refused_before_splash(session, message);
    EXPECT_EQ(folder_names(dir.path()), std::vector<std::string>{"DOC.TXT"});
    EXPECT_TRUE(server.jobs_on(server.raw_queue()).empty());
    EXPECT_TRUE(server.jobs_on(server.driver_queue()).empty());
}

// The test sheets are sent to the same destination.
TEST_P(MissingDestinationE2E, StopsTheTestSheetsTheSameWay)
{
    CupsServer server;
    OwnLpoptions lpoptions;
    TempDir dir;
    SessionOptions run;
    run.arguments = {"--test-sheets"};
    run.environment["TMPDIR"] = dir.str();
    run.working_directory = dir.str();
    const std::string message = set_up(GetParam(), server, lpoptions, run);
    TerminalSession session(run);
    expect_refused_before_splash(session, message);
    EXPECT_TRUE(folder_names(dir.path()).empty());
}

INSTANTIATE_TEST_SUITE_P(Destinations, MissingDestinationE2E,
                         testing::Values(MissingCase{"Printer", Setup::printer},
                                         MissingCase{"Lpdest", Setup::lpdest},
                                         MissingCase{"LpdestBeforePrinter", Setup::lpdest_over_printer},
                                         MissingCase{"LpoptionsDefault", Setup::lpoptions_default},
                                         MissingCase{"SystemLpoptionsDefault", Setup::system_default},
                                         MissingCase{"ServerWithNoQueue", Setup::no_queue},
                                         MissingCase{"ServerWithNoDefault", Setup::default_removed}),
                         [](const testing::TestParamInfo<MissingCase>& info) { return info.param.name; });

// A server that is down, or frozen (it takes the connection and answers
// nothing), cannot say what it has: the run waits for the printer as ever,
// which ESC gives up.
struct SilentCase {
    const char* name;
    bool frozen;
    const char* printer;  // PRINTER, if set
};
void PrintTo(const SilentCase& c, std::ostream* out) { *out << c.name; }

class SilentServerE2E : public testing::TestWithParam<SilentCase> {};

TEST_P(SilentServerE2E, KeepsThePrinterWait)
{
    const SilentCase& c = GetParam();
    CupsServer server;
    OwnLpoptions lpoptions;
    if (c.frozen)
        server.pause();
    else
        server.stop();
    TempDir dir;
    SessionOptions run = run_options(dir, 150);
    if (c.printer)
        run.environment["PRINTER"] = c.printer;
    TerminalSession session(run);
    pass_splash_and_layout(session, step_timeout);
    ASSERT_TRUE(wait_for_message(session, not_ready)) << session.standard_output() << session.screen_text();
    session.send(escape);
    ASSERT_EQ(session.wait_exit(step_timeout), 0) << session.standard_output();
    EXPECT_EQ(session.standard_output(), "ESCAPE\n");
}

INSTANTIATE_TEST_SUITE_P(Servers, SilentServerE2E,
                         testing::Values(SilentCase{"DownWithItsDefault", false, nullptr},
                                         SilentCase{"DownWithPrinterNamed", false, "nosuch"},
                                         SilentCase{"FrozenWithPrinterNamed", true, "nosuch"}),
                         [](const testing::TestParamInfo<SilentCase>& info) { return info.param.name; });

// A run to a file asks no printer anything.
TEST(MissingDestinationOutputE2E, RunToAFileIsUnaffected)
{
    CupsServer server;
    OwnLpoptions lpoptions;
    TempDir dir;
    const fs::path pdf = dir.path() / "hojas.pdf";
    SessionOptions run = run_options(dir, 150);
    run.arguments.insert(run.arguments.begin(), {"-o", pdf.string()});
    run.environment["PRINTER"] = "nosuch";
    TerminalSession session(run);
    pass_splash_and_layout(session, step_timeout);
    ASSERT_EQ(session.wait_exit(step_timeout), 0) << session.standard_output() << session.screen_text();
    EXPECT_EQ(session.standard_output(), "Listo jefe!\n");
    EXPECT_EQ(read_pdf_words(pdf.string()).size(), 3u);
}

}  // namespace
