/*
 * Helpers for end-to-end tests that drive the program through a TerminalSession: scratch folders
 * and documents, keystrokes past the opening screens, and checks on what reached the terminal or
 * the disk. SessionOptions are changed before a session is made from them; the session helpers
 * then wait for a text before sending the key that answers it. Failed ASSERT checks end only the
 * helper they are in, so a caller goes on unless it checks for fatal failures itself.
 */
#include "support/e2e_run.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "support/run_fixture.h"
#include "support/test_deadline.h"

namespace fs = std::filesystem;

TempDir::TempDir()
{
    // mkdtemp replaces the X's in place, so it needs this writable string; path_ is set only once
    // the folder exists.
    std::string pattern = (fs::temp_directory_path() / "bifola-e2e-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string write_document(const TempDir& dir, int lines)
{
    std::string path = (dir.path() / "DOC.TXT").string();
    write_file(path, numbered_lines(lines));
    return path;
}

std::string file_text(const fs::path& path)
{
    // A file that cannot be opened gives an empty string, not an error.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> folder_names(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no set order; sorting makes the result comparable.
    std::sort(names.begin(), names.end());
    return names;
}

// Counts CR LF pairs, so "a\r\nb" gives 1: an unterminated last line or a lone "\n" adds nothing.
int count_lines(const std::string& text)
{
    int lines = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
        ++lines;
    return lines;
}

void pass_splash_and_layout(TerminalSession& session, std::chrono::milliseconds timeout)
{
    ASSERT_TRUE(session.wait_for_text("[PRESIONE CUALQUIER TECLA]", timeout)) << session.screen_text();
    session.send(" ");
    ASSERT_TRUE(session.wait_for_text("Ancho de pagina", timeout)) << session.screen_text();
    session.send("E");
}

void in_english(SessionOptions& options) { options.language.languages = "en"; }

void pass_splash_in_any_language(TerminalSession& session, std::chrono::milliseconds timeout)
{
    ASSERT_TRUE(session.wait_for_text_at("B I F O L A", 4, 6, timeout)) << session.screen_text();
    session.send(" ");
}

void expect_terminal_restored(TerminalSession& session)
{
    EXPECT_FALSE(session.alternate_screen());
    EXPECT_TRUE(session.cursor_visible());
    // Searching from the last switch onwards means an earlier enter-and-leave pair cannot satisfy
    // the check.
    std::string bytes = session.terminal_output();
    auto entered = bytes.rfind("\x1b[?1049h");
    ASSERT_NE(entered, std::string::npos) << "the program never took the screen";
    EXPECT_NE(bytes.find("\x1b[?1049l", entered), std::string::npos)
        << "the alternate screen is not left";
    auto hidden = bytes.rfind("\x1b[?25l");
    ASSERT_NE(hidden, std::string::npos) << "the cursor was never hidden";
    EXPECT_NE(bytes.find("\x1b[?25h", hidden), std::string::npos) << "the cursor is not shown again";
}

void pipe_document(TerminalSession& session, const std::string& bytes)
{
    // The last piece takes the remainder: 10 bytes go as 3, 3 and 4.
    const std::size_t third = bytes.size() / 3;
    ASSERT_TRUE(session.write_input(bytes.substr(0, third)));
    ASSERT_TRUE(session.write_input(bytes.substr(third, third)));
    EXPECT_FALSE(session.wait_for_text("[PRESIONE CUALQUIER TECLA]", std::chrono::milliseconds(500)))
        << "the splash came up before the end of the input";
    ASSERT_TRUE(session.write_input(bytes.substr(2 * third)));
    session.close_input();
}

std::vector<std::string> input_copies(const fs::path& folder)
{
    std::vector<std::string> copies;
    // The prefix has 10 characters, so 16 leaves exactly six for the suffix.
    for (const std::string& name : folder_names(folder))
        if (name.starts_with("bifola.in.") && name.size() == 16)
            copies.push_back(name);
    return copies;
}

bool wait_for_file(const fs::path& path, std::chrono::milliseconds timeout)
{
    auto deadline = std::chrono::steady_clock::now() + within_test(timeout);
    while (!fs::exists(path)) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void take_input_from(SessionOptions& options, const std::string& path)
{
    // sh takes the first argument after the script as $0 and the rest as "$@"; passing the path
    // through the environment spares it any quoting. The old program and arguments must be read
    // before they are overwritten below.
    std::vector<std::string> arguments = {"-c", "exec \"$0\" \"$@\" < \"$INPUT_PATH\"",
                                          options.program.empty() ? std::string(BIFOLA_BINARY) : options.program};
    arguments.insert(arguments.end(), options.arguments.begin(), options.arguments.end());
    options.arguments = std::move(arguments);
    options.program = "/bin/sh";
    options.environment["INPUT_PATH"] = path;
}
