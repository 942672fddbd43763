// --rotate-backs in the real program, printed to the queue with a driver of
// a private print server: the back the printer gets, rendered with
// pdftoppm, is the back printed without the option turned half a turn by
// qpdf, pixel for pixel but for the rasteriser's rounding; the fronts stay
// as they were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "print_session.h"
#include "rendered_page.h"
#include "support/cups_server.h"
#include "support/e2e_run.h"
#include "support/pdf_words.h"
#include "support/run_fixture.h"

namespace {

// The two sides' PDFs of a run on a document of 150 lines (two fronts, the
// back holding lines 67 to 132), with the flags.
std::vector<std::string> printed_sides(const std::vector<std::string>& flags)
{
    CupsServer server;
    server.make_default(server.driver_queue());
    TempDir dir;
    SessionOptions options = run_options(dir, 150);
    options.arguments.insert(options.arguments.end(), flags.begin(), flags.end());
    TerminalSession session(options);
    pass_splash_and_layout(session, step_timeout);
    print_both_sides(session);
    EXPECT_EQ(session.wait_exit(step_timeout), 0) << session.standard_output() << session.screen_text();
    EXPECT_TRUE(server.wait_for_jobs(2, step_timeout)) << server.log();
    std::vector<std::string> sides;
    for (const std::string& job : server.received())
        sides.push_back(pdf_in_job(job));
    return sides;
}

TEST(TurnedBacksE2E, BackComesOutAsTheUprightOneTurnedHalfARound)
{
    const std::vector<std::string> upright = printed_sides({});
    const std::vector<std::string> turned = printed_sides({"--rotate-backs"});
    ASSERT_EQ(upright.size(), 2u);
    ASSERT_EQ(turned.size(), 2u);
    TempDir dir;
    const Grey upright_back = rendered(dir, upright[1], 1, "upright-back");
    const Grey turned_back = rendered(dir, turned[1], 1, "turned-back");
    const Grey qpdf_turned = rendered(dir, turned_by_qpdf(dir, upright[1], "back"), 1, "qpdf-turned-back");

    // The text stands on the left of the upright page and on the right of
    // the turned one: as they are, their ink lies apart (2 would be none
    // in common); the upright one turned by qpdf has it where the turned has.
    const double as_is = difference(upright_back, turned_back);
    const double when_turned = difference(qpdf_turned, turned_back);
    EXPECT_GT(as_is, 1.5);
    EXPECT_LT(when_turned, 0.02) << "as is " << as_is;

    for (int page : {1, 2})
        EXPECT_EQ(difference(rendered(dir, upright[0], page, "upright-front"),
                             rendered(dir, turned[0], page, "turned-front")),
                  0.0)
            << "front " << page;
}

}  // namespace
