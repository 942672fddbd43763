// The layout form in the real program, in a pseudo-terminal read back by a
// terminal emulator.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "expected_form.h"
#include "support/run_fixture.h"
#include "support/screen_fixture.h"
#include "support/screen_wait.h"
#include "support/terminal_session.h"

namespace {

using namespace std::chrono_literals;

const std::string down_arrow = "\x1b[B";
const std::string page_down = "\x1b[6~";

class LayoutFormInTerminal : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "bifola-layout-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory_ = pattern + "/";
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }

    // Starts the program on a document in the test's directory, which also
    // takes the page files; the printer is a print server that is not there.
    std::unique_ptr<TerminalSession> start(const std::string& document_bytes,
                                           const std::string& name = "NOTA.TXT")
    {
        write_file(directory_ + name, document_bytes);
        SessionOptions options;
        options.arguments = {name, directory_};
        options.working_directory = directory_;
        options.environment["CUPS_SERVER"] = directory_ + "no-server.sock";
        auto session = std::make_unique<TerminalSession>(options);
        EXPECT_TRUE(session->wait_for_text("[PRESIONE CUALQUIER TECLA]"));
        session->send(" ");
        EXPECT_TRUE(session->wait_for_text("Ancho de pagina"));
        return session;
    }

    std::vector<std::string> files() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(directory_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    static int bells(TerminalSession& session)
    {
        std::string bytes = session.terminal_output();
        return static_cast<int>(std::count(bytes.begin(), bytes.end(), '\a'));
    }

    std::string directory_;
};

std::string eighty_column_lines(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += std::string(80, static_cast<char>('a' + i % 26)) + "\r\n";
    return text;
}

TEST_F(LayoutFormInTerminal, ShowsTheFormWithTheNameAndTheDefaults)
{
    auto session = start(eighty_column_lines(3));
    const ScreenFixture form = expected_form("NOTA.TXT", PageLayout{});
    std::string differences = compare_screen(form, screen_once_matching(*session, form));
    EXPECT_TRUE(differences.empty()) << differences;
}

TEST_F(LayoutFormInTerminal, KeysChangeTheValuesOnTheScreen)
{
    // 80 characters and a line feed: the longest line measures 81.
    auto session = start(eighty_column_lines(3));
    session->send("d");  // pushed back to 81 by the checks of the longest line
    ASSERT_TRUE(session->wait_for_text_at(" 81", 62, 13));
    session->send("SSpAAfI");
    ASSERT_TRUE(session->wait_for_text_at(" 68", 53, 22));
    PageLayout l;
    l.top_margin = 5;
    l.page_length = 71;
    l.page_width = 82;
    l.text_end_line = 68;
    l.left_margin = 0;  // 81 - 81 leaves no room for a margin
    l.text_end_column = 81;
    const ScreenFixture form = expected_form("NOTA.TXT", l);
    std::string differences = compare_screen(form, screen_once_matching(*session, form));
    EXPECT_TRUE(differences.empty()) << differences;
}

TEST_F(LayoutFormInTerminal, DownArrowRingsAndLengthensThePage)
{
    auto session = start(eighty_column_lines(3));
    int bells_before = bells(*session);
    session->send(down_arrow);
    // The bell goes out before the form is drawn again.
    ASSERT_TRUE(session->wait_for_text_at(" 73", 72, 15));
    EXPECT_EQ(bells(*session) - bells_before, 1);
    session->send(down_arrow);
    EXPECT_TRUE(session->wait_for_text_at(" 74", 72, 15));
}

TEST_F(LayoutFormInTerminal, PageDownEndsTheProgram)
{
    auto session = start(eighty_column_lines(3));
    session->send(page_down);
    EXPECT_EQ(session->wait_exit(), 0);
    EXPECT_EQ(session->standard_output(), "EXITING BIFOLA\n");
    EXPECT_EQ(files(), std::vector<std::string>{"NOTA.TXT"});
}

TEST_F(LayoutFormInTerminal, QuitLeavesNoPageFileAndRestoresTheTerminal)
{
    for (const char* key : {"Q", "q"}) {
        auto session = start(eighty_column_lines(3));
        session->send(key);
        EXPECT_EQ(session->wait_exit(), 0) << key;
        EXPECT_EQ(session->standard_output(), "EXITING BIFOLA\n") << key;
        EXPECT_TRUE(session->cursor_visible()) << key;
        EXPECT_EQ(files(), std::vector<std::string>{"NOTA.TXT"}) << key;
    }
}

TEST_F(LayoutFormInTerminal, LongNameIsCutAndTheFrameStaysWhole)
{
    auto session = start(eighty_column_lines(1), "INFORME_ANUAL_1992.TXT");
    EXPECT_TRUE(session->wait_for_text_at("INFORME_ANU~         │", 12, 8));
    const ScreenFixture form = expected_form("INFORME_ANU~", PageLayout{});
    std::string differences = compare_screen(form, screen_once_matching(*session, form));
    EXPECT_TRUE(differences.empty()) << differences;
}

// The lines of a page file, cut into pages of the given length.
std::vector<std::vector<std::string>> page_file_pages(const std::string& bytes, std::size_t length)
{
    std::vector<std::string> lines = dos_lines(bytes);
    EXPECT_EQ(lines.size() % length, 0u) << lines.size() << " lines";
    std::vector<std::vector<std::string>> pages;
    for (std::size_t at = 0; at + length <= lines.size(); at += length)
        pages.emplace_back(lines.begin() + static_cast<long>(at),
                           lines.begin() + static_cast<long>(at + length));
    return pages;
}

TEST_F(LayoutFormInTerminal, ThePageFilesFollowTheLayoutLeftOnTheForm)
{
    std::vector<std::string> lines;
    for (int i = 1; i <= 100; ++i) {
        char text[32];
        std::snprintf(text, sizeof text, "Linea %03d", i);
        lines.push_back(text);
    }
    std::string document;
    for (const std::string& line : lines)
        document += line + "\r\n";

    auto session = start(document);
    // Top margin 5, text end line 67, left margin 2, page length 70, page
    // width 84, text end column 79: 62 text lines of 77 columns, a bottom
    // margin of 3 and 5 spaces before the text of a back page.
    session->send("SSffIIppAAAAd");
    ASSERT_TRUE(session->wait_for_text_at(" 79", 62, 13));
    ASSERT_TRUE(session->wait_for_text_at(" 84", 51, 2));
    session->send("E");
    ASSERT_TRUE(session->wait_for_text("PRINTER NOT READY"));
    session->send("\x1b");
    EXPECT_EQ(session->wait_exit(), 0);
    EXPECT_EQ(session->standard_output(), "ESCAPE\n");

    auto fronts = page_file_pages(read_file(directory_ + "bifola.up"), 70);
    auto backs = page_file_pages(read_file(directory_ + "bifola.dwn"), 70);
    ASSERT_EQ(fronts.size(), 1u);
    ASSERT_EQ(backs.size(), 1u);
    // 62 lines of the document on the front, the other 38 on the back,
    // whose last 24 text lines hold the margin alone.
    for (int side = 0; side < 2; ++side) {
        const auto& page = side == 0 ? fronts[0] : backs[0];
        std::string margin(side == 0 ? 2 : 5, ' ');
        for (int line = 0; line < 70; ++line) {
            std::string expected;
            int text_line = line - 5;
            if (line >= 5 && line < 67) {
                std::size_t index = static_cast<std::size_t>(side * 62 + text_line);
                expected = margin + (index < lines.size() ? lines[index] : "");
            }
            EXPECT_EQ(page[static_cast<std::size_t>(line)], expected)
                << (side == 0 ? "front" : "back") << " line " << line + 1;
        }
    }
}

}  // namespace
