// The paper path a run prints with, from below with a printer in memory:
// what the settings file remembers for the destination, each part an
// option gives taken from the option; backs to be turned refused on a text
// job before anything is sent; a damaged or unreadable file warned of after
// the run, naming the file and the line, the defaults used and the file
// left as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "pagination/split_document.h"
#include "print_checks.h"
#include "program/run_program.h"
#include "run/run_state.h"
#include "support/run_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr int page_lines = 72;

struct PathCase {
    const char* name;
    std::string settings;  // the file's text; empty: no file
    PathChoice reverse_option;
    PathChoice rotate_option;
    bool pdf_printer;
    PaperPath expected;
    std::string warning;  // the start of what the run writes before "Listo jefe!"
};
void PrintTo(const PathCase& c, std::ostream* out) { *out << c.name; }

constexpr PathChoice unsaid = PathChoice::remembered;
constexpr PathChoice yes = PathChoice::yes;
constexpr PathChoice no = PathChoice::no;

class RunPaperPath : public PrinterRun, public testing::WithParamInterface<PathCase> {
protected:
    void write_settings(const std::string& text)
    {
        fs::create_directories(fs::path(settings_path()).parent_path());
        write_file(settings_path(), text);
    }
};

// 150 lines: two fronts and one back, so backs last to first start with a
// blank page.
TEST_P(RunPaperPath, IsTheDestinationsAsRememberedWithTheOptionsOnTop)
{
    const PathCase& c = GetParam();
    if (!c.settings.empty())
        write_settings(c.settings);
    struct stat before {};
    ::stat(settings_path().c_str(), &before);
    printer->takes_text = !c.pdf_printer;
    set_options([&](RunOptions& o) {
        o.reverse_backs = c.reverse_option;
        o.rotate_backs = c.rotate_option;
    });
    open_document(numbered_lines(150));
    split_document();

    ASSERT_EQ(run_stage(print_and_finish), 0) << out;
    EXPECT_EQ(run_setup.paper_path, c.expected);
    ASSERT_EQ(printer->jobs.size(), 2u);
    if (!c.pdf_printer) {
        EXPECT_EQ(printer->jobs[1].bytes.starts_with(std::string(page_lines, '\n')), c.expected.reverse_backs);
    }
    const std::string warning = c.warning.empty() ? "" : "AVISO: " + settings_path() + c.warning;
    EXPECT_EQ(out, warning + "Listo jefe!\n");

    // Whatever it said, the file is as it was: only a saved answer writes it.
    if (!c.settings.empty()) {
        EXPECT_EQ(read_file(settings_path()), c.settings);
        struct stat after {};
        ::stat(settings_path().c_str(), &after);
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        EXPECT_EQ(after.st_ino, before.st_ino);
    }
}

const std::string remembered = "# mi impresora\n[memoria]\nreverse-backs = yes\nrotate-backs = yes\n";

INSTANTIATE_TEST_SUITE_P(
    Settings, RunPaperPath,
    testing::Values(
        PathCase{"NoFile", "", unsaid, unsaid, false, {false, false}, ""},
        PathCase{"RememberedForThisDestination", "[memoria]\nreverse-backs = yes\n", unsaid, unsaid, false,
                 {true, false}, ""},
        PathCase{"RememberedForAnotherDestination", "[otra]\nreverse-backs = yes\n", unsaid, unsaid, false,
                 {false, false}, ""},
        PathCase{"OptionsSayOtherwise", "[memoria]\nreverse-backs = yes\n", no, unsaid, false, {false, false}, ""},
        PathCase{"OptionsSayOtherwiseTheOtherWay", "[memoria]\nreverse-backs = no\n", yes, unsaid, false,
                 {true, false}, ""},
        PathCase{"EachPartApart", remembered, no, unsaid, true, {false, true}, ""},
        PathCase{"TurnedBacksOnPdf", "", unsaid, yes, true, {false, true}, ""},
        PathCase{"RememberedTurnOverriddenOnText", remembered, unsaid, no, false, {true, false}, ""},
        PathCase{"DamagedFileGivesTheDefaults", "[memoria]\nreverse-backs = yes\nrotate-backs = quiza\n", unsaid,
                 unsaid, false, {false, false},
                 ", linea 3: valor no valido de rotate-backs: \"quiza\" (yes o no); por esta vez no se usa\n"},
        PathCase{"DamagedFileAndAnOption", "[memoria]\n\nduplex = yes\n", yes, unsaid, false, {true, false},
                 ", linea 3: clave desconocida: duplex; por esta vez no se usa\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A folder where the file should be: it cannot be read, and the run says so.
TEST_F(RunPaperPath, UnreadableFileIsWarnedOfAndTheDefaultsUsed)
{
    fs::create_directories(settings_path());
    open_document(numbered_lines(150));
    split_document();
    ASSERT_EQ(run_stage(print_and_finish), 0) << out;
    EXPECT_EQ(run_setup.paper_path, PaperPath{});
    EXPECT_EQ(out, "AVISO: no puedo leer " + settings_path() + " (Is a directory); por esta vez no se usa\n"
                   "Listo jefe!\n");
}

// Text cannot be turned: asked for on the command line or remembered, the
// run ends before anything is sent, the usual way.
class TurnedTextBacks : public RunPaperPath {};

TEST_P(TurnedTextBacks, AreRefusedBeforeAnythingIsSent)
{
    const bool asked = GetParam().rotate_option == yes;
    if (!asked)
        write_settings(remembered);
    set_options([&](RunOptions& o) { o.rotate_backs = GetParam().rotate_option; });
    open_document(numbered_lines(150));
    split_document();
    EXPECT_EQ(run_stage(print_and_finish), 1);
    EXPECT_EQ(out, asked ? "ERROR: --rotate-backs gira solo paginas PDF, y los dorsos van como texto\n"
                           "Listo jefe!\n"
                         : "ERROR: rotate-backs = yes de [memoria] en " + settings_path() +
                               " gira solo paginas PDF, y los dorsos van como texto (--no-rotate-backs no los "
                               "gira)\nListo jefe!\n");
    EXPECT_TRUE(printer->jobs.empty());
    EXPECT_FALSE(file_exists(path("bifola.up")));
    EXPECT_FALSE(file_exists(path("bifola.dwn")));
}

INSTANTIATE_TEST_SUITE_P(Ways, TurnedTextBacks,
                         testing::Values(PathCase{"AskedFor", "", unsaid, yes, false, {}, ""},
                                         PathCase{"Remembered", "", unsaid, unsaid, false, {}, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
