#include "print_session.h"

#include <gtest/gtest.h>
#include <vterm.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "support/cups_server.h"
#include "support/run_fixture.h"

namespace fs = std::filesystem;
namespace {

// Where in the program's terminal output the screen last read text at
// (column, row) before the program gave the terminal back: the length of
// the output up to there, 0 if it never did. Read on an emulator of its own.
std::size_t last_drawn(const std::string& bytes, const std::string& text, int column, int row)
{
    std::size_t end = std::min(bytes.rfind("\x1b[?1049l"), bytes.size());
    std::unique_ptr<VTerm, void (*)(VTerm*)> vt(vterm_new(25, 80), vterm_free);
    vterm_set_utf8(vt.get(), 1);
    VTermScreen* screen = vterm_obtain_screen(vt.get());
    vterm_screen_enable_altscreen(screen, 1);
    vterm_screen_reset(screen, 1);
    auto shows_text = [&] {
        for (std::size_t i = 0; i < text.size(); ++i) {
            VTermScreenCell cell{};
            if (!vterm_screen_get_cell(screen, VTermPos{row - 1, column - 1 + static_cast<int>(i)}, &cell) ||
                cell.chars[0] != static_cast<std::uint32_t>(static_cast<unsigned char>(text[i])))
                return false;
        }
        return true;
    };
    std::size_t found = 0;
    for (std::size_t i = 0; i < end; ++i) {
        vterm_input_write(vt.get(), &bytes[i], 1);
        if (bytes[i] == text.back() && shows_text())
            found = i + 1;
    }
    return found;
}

}  // namespace

// A run of the program on the document, its page files in dir.
SessionOptions run_options(const TempDir& dir, int document_lines)
{
    SessionOptions options;
    options.arguments = {write_document(dir, document_lines)};
    options.environment["TMPDIR"] = dir.str();
    options.working_directory = dir.str();
    return options;
}

SessionOptions document_run(const TempDir& dir, const std::string& document, const std::vector<std::string>& flags)
{
    SessionOptions options;
    options.arguments = flags;
    options.arguments.push_back(document);
    options.environment["TMPDIR"] = dir.str();
    options.working_directory = dir.str();
    return options;
}

fs::path settings_file(const TempDir& dir) { return dir.path() / "config" / "bifola" / "settings"; }

void write_settings(SessionOptions& run, const TempDir& dir, const std::string& text)
{
    fs::create_directories(settings_file(dir).parent_path());
    write_file(settings_file(dir).string(), text);
    run.environment["XDG_CONFIG_HOME"] = (dir.path() / "config").string();
}

std::string with_queue(std::string text, const std::string& queue)
{
    for (std::size_t at = text.find("QUEUE"); at != std::string::npos; at = text.find("QUEUE", at + queue.size()))
        text.replace(at, 5, queue);
    return text;
}

void pass_splash(TerminalSession& session)
{
    ASSERT_TRUE(session.wait_for_text("[PRESIONE CUALQUIER TECLA]", step_timeout)) << session.screen_text();
    session.send(" ");
}

bool wait_for_message(TerminalSession& session, const std::string& message)
{
    return session.wait_for_text_at(message, 29, 15, step_timeout);
}

void expect_refused_before_splash(TerminalSession& session, const std::string& message)
{
    ASSERT_EQ(session.wait_exit(step_timeout), 1) << session.standard_output() << session.screen_text();
    EXPECT_EQ(session.standard_output(), message);
    EXPECT_EQ(session.terminal_output().find("PRESIONE"), std::string::npos) << "the splash was shown";
}

// The side digit of the print screen, written before the printer is
// spoken to for that side.
bool wait_for_side(TerminalSession& session, char side)
{
    return session.wait_for_text_at(std::string("Faz : ") + side, 37, 17, step_timeout);
}

// From the first prompt to the end of the printing: a key at each prompt.
void print_both_sides(TerminalSession& session)
{
    ASSERT_TRUE(wait_for_message(session, prompt)) << session.screen_text();
    session.send(" ");
    ASSERT_TRUE(session.wait_for_text("PREPARE LA IMPRESORA", step_timeout)) << session.screen_text();
    ASSERT_TRUE(wait_for_message(session, prompt)) << session.screen_text();
    session.send(" ");
}

void print_sides(TerminalSession& session, bool backs)
{
    if (backs) {
        ASSERT_NO_FATAL_FAILURE(print_both_sides(session));
    } else {
        ASSERT_TRUE(wait_for_message(session, prompt)) << session.screen_text();
        session.send(" ");
    }
    ASSERT_EQ(session.wait_exit(step_timeout), 0) << session.standard_output() << session.screen_text();
}

void print_sides_in_any_language(TerminalSession& session, CupsServer& server, std::size_t sides)
{
    for (std::size_t side = 1; side <= sides; ++side) {
        ASSERT_TRUE(wait_for_message(session, prompt)) << session.screen_text();
        session.send(" ");
        ASSERT_TRUE(server.wait_for_jobs(side, step_timeout)) << server.log();
    }
}

std::string expect_failed_run(TerminalSession& session, const TempDir& dir)
{
    EXPECT_EQ(session.wait_exit(step_timeout), 1) << session.standard_output() << session.screen_text();
    const std::string output = session.standard_output();
    const std::string finish = "\nListo jefe!\n";
    EXPECT_TRUE(output.ends_with(finish)) << output;
    std::string message = output.substr(0, output.size() - std::min(output.size(), finish.size()));
    EXPECT_EQ(message.find('\n'), std::string::npos) << "one line of message: " << output;
    EXPECT_FALSE(fs::exists(dir.front()));
    EXPECT_FALSE(fs::exists(dir.back()));
    EXPECT_EQ(session.terminal_output().find("Ok"), std::string::npos) << "\"Ok\" after a failed side";
    return message;
}

// The screen as the program last drew it with text at (column, row): its
// terminal output up to there, replayed on a terminal of its own. Every
// cell blank when it never drew that.
ScreenImage last_screen_showing(TerminalSession& session, const TempDir& dir, const std::string& text,
                                int column, int row)
{
    std::string bytes = session.terminal_output();
    std::size_t length = last_drawn(bytes, text, column, row);
    ScreenImage none;
    none.fill(Cell{' ', 0x07});
    if (length == 0)
        return none;
    fs::path file = dir.path() / "frame.bytes";
    write_file(file.string(), bytes.substr(0, length));
    SessionOptions options;
    options.program = "/bin/sh";
    // Output untranslated, as the program had the terminal.
    options.arguments = {"-c", "stty -opost; cat '" + file.string() + "' >/dev/tty"};
    TerminalSession replay(options);
    if (replay.wait_exit(step_timeout) != 0)
        return none;
    return replay.screen();
}

ScreenFixture split_screen(const std::string& lines_written, const std::string& sheets,
                           const std::string& message, std::uint8_t colour, const char* picture)
{
    ScreenFixture screen = load_screen_fixture(picture);
    put_text(screen, 42, 7, lines_written, split_field_colour);
    put_text(screen, 42, 8, sheets, split_field_colour);
    put_text(screen, 29, 15, message, colour);
    return screen;
}

// The print screen as each side begins: what is to be printed and the
// side, the bar's row still blank, "xxxxx" and "xx %" not yet written over.
ScreenFixture print_screen(const std::string& lines_written, const std::string& sheets, char side)
{
    ScreenFixture screen = load_screen_fixture("printing/fixtures/print.screen");
    put_text(screen, 42, 7, lines_written, light_red);
    put_text(screen, 42, 8, sheets, light_red);
    put_text(screen, 43, 17, std::string(1, side), light_red);
    return screen;
}

ScreenFixture turn_screen(const std::string& message, std::uint8_t colour)
{
    ScreenFixture screen = load_screen_fixture("printing/fixtures/turn.screen");
    put_text(screen, 29, 15, message, colour);
    return screen;
}

