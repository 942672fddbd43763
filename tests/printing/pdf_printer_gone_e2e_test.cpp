// A PDF side whose print server is gone, in the real program: the queue
// with a driver is ready, the prompt is up, and the server is stopped
// before the key. The side's pages are drawn and the first of them cannot
// go out: the run ends with the printer's reason, status 1, no "Ok" and
// the page files deleted.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "print_session.h"
#include "support/cups_server.h"
#include "support/e2e_run.h"
#include "support/pdf_words.h"
#include "support/terminal_session.h"

namespace {

namespace fs = std::filesystem;

struct GoneCase {
    const char* name;
    const char* flag;     // "" for none
    bool back_side;       // the server goes at the turn-over, else at the first prompt
    std::size_t printed;  // jobs the printer got before
};
void PrintTo(const GoneCase& c, std::ostream* out) { *out << c.name; }

class PdfPrinterGoneE2E : public testing::TestWithParam<GoneCase> {};

TEST_P(PdfPrinterGoneE2E, FailsTheSideWithTheReason)
{
    const GoneCase& c = GetParam();
    CupsServer server;
    server.make_default(server.driver_queue());
    TempDir dir;
    SessionOptions options = run_options(dir, 150);
    if (*c.flag)
        options.arguments.insert(options.arguments.begin(), c.flag);
    TerminalSession session(options);
    pass_splash_and_layout(session, step_timeout);
    ASSERT_TRUE(wait_for_message(session, prompt)) << session.screen_text();
    if (c.back_side) {
        session.send(" ");
        ASSERT_TRUE(session.wait_for_text("PREPARE LA IMPRESORA", step_timeout)) << session.screen_text();
        ASSERT_TRUE(wait_for_message(session, prompt)) << session.screen_text();
        ASSERT_TRUE(server.wait_for_jobs(1, step_timeout)) << server.log();
    }
    const std::string socket = server.socket_path();
    std::vector<std::string> received = server.received();
    server.stop();
    session.send(" ");

    ASSERT_EQ(session.wait_exit(step_timeout), 1) << session.standard_output() << session.screen_text();
    EXPECT_EQ(session.standard_output(),
              "error de impresora: no puedo conectar con el servidor de impresion " + socket + "\nListo jefe!\n");
    EXPECT_EQ(session.terminal_output().find("Ok"), std::string::npos) << "\"Ok\" after a failed side";
    EXPECT_FALSE(fs::exists(dir.front()));
    EXPECT_FALSE(fs::exists(dir.back()));
    ASSERT_EQ(received.size(), c.printed);
    if (c.printed > 0) {  // the front side went out as PDF: so does the back
        EXPECT_NE(pdf_in_job(received[0]), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Sides, PdfPrinterGoneE2E,
                         testing::Values(GoneCase{"FrontSideAskedForAsPdf", "--pdf", false, 0},
                                         GoneCase{"BackSideAfterAPdfFront", "", true, 1}),
                         [](const testing::TestParamInfo<GoneCase>& info) { return info.param.name; });

}  // namespace
