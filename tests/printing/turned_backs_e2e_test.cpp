// --rotate-backs in the real program, printed to the queue with a driver of
// a private print server: the back the printer gets, rendered with
// pdftoppm, is the back printed without the option turned half a turn,
// pixel for pixel but for the rasteriser's rounding; the fronts stay as
// they were.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "print_session.h"
#include "support/cups_server.h"
#include "support/e2e_run.h"
#include "support/pdf_words.h"
#include "support/run_fixture.h"

namespace {

// A page rendered in grey, one byte a pixel, row by row from the top left.
struct Grey {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;

    Grey turned() const { return {width, height, {pixels.rbegin(), pixels.rend()}}; }
};

// Page `page` of the PDF as pdftoppm renders it at 36 dots an inch.
Grey rendered(const TempDir& dir, const std::string& pdf, int page, const std::string& name)
{
    const std::string pdf_path = (dir.path() / (name + ".pdf")).string();
    write_file(pdf_path, pdf);
    const std::string out = (dir.path() / name).string();
    const std::string number = std::to_string(page);
    CommandOutput render = run_command({"pdftoppm", "-gray", "-r", "36", "-f", number, "-l", number, "-singlefile",
                                        pdf_path, out});
    EXPECT_EQ(render.status, 0) << name;
    // P5, the width and height, the largest value (255), one blank, the bytes.
    const std::string pgm = read_file(out + ".pgm");
    Grey grey;
    int largest = 0, used = 0;
    if (std::sscanf(pgm.c_str(), "P5 %d %d %d%n", &grey.width, &grey.height, &largest, &used) != 3 ||
        largest != 255) {
        ADD_FAILURE() << name << ": not a grey map";
        return {};
    }
    grey.pixels.assign(pgm.begin() + used + 1, pgm.end());
    EXPECT_EQ(grey.pixels.size(), static_cast<std::size_t>(grey.width) * grey.height) << name;
    return grey;
}

// How far apart two renderings are: the ink of each quarter inch of one
// less that of the other, added up over the page, for each unit of ink of
// the second. A glyph a pixel off in one of them (the rasteriser snaps
// upright and turned glyphs to the pixels a little differently) counts
// for little; text where the other has none counts whole.
double difference(const Grey& a, const Grey& b)
{
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    if (a.pixels.size() != b.pixels.size() || a.pixels.empty())
        return 255;
    constexpr int block = 9;  // pixels at 36 dots an inch
    const int across = (a.width + block - 1) / block;
    std::vector<double> ink((a.height + block - 1) / block * across);
    double b_ink = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * a.width + x;
            ink[y / block * across + x / block] += b.pixels[at] - a.pixels[at];
            b_ink += 255 - b.pixels[at];
        }
    double apart = 0;
    for (double each : ink)
        apart += std::abs(each);
    return b_ink > 0 ? apart / b_ink : apart;
}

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

    // The text stands on the left of the upright page and on the right of
    // the turned one: as they are, their ink lies apart (2 would be none
    // in common); the upright one turned here has it where the turned has.
    const double as_is = difference(upright_back, turned_back);
    const double when_turned = difference(upright_back.turned(), turned_back);
    EXPECT_GT(as_is, 1.5);
    EXPECT_LT(when_turned, 0.25) << "as is " << as_is;

    for (int page : {1, 2})
        EXPECT_EQ(difference(rendered(dir, upright[0], page, "upright-front"),
                             rendered(dir, turned[0], page, "turned-front")),
                  0.0)
            << "front " << page;
}

}  // namespace
