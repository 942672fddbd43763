// What the end-to-end tests of a whole run share: a private directory for
// the document and the page files, and the way through the first screens.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "support/terminal_session.h"

// How long a step of a run may take: generous, as the program, cupsd and
// its backend share the machine with other tests. A wait only lasts this
// long when something is wrong.
inline constexpr std::chrono::seconds step_timeout{30};

// A fresh temporary directory, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    // The page files of a run whose TMPDIR is this directory.
    std::filesystem::path front() const { return path_ / "bifola.up"; }
    std::filesystem::path back() const { return path_ / "bifola.dwn"; }

private:
    std::filesystem::path path_;
};

// Writes DOC.TXT of numbered lines into the directory; returns its path.
std::string write_document(const TempDir& dir, int lines);

std::string file_text(const std::filesystem::path& path);

// The names in a folder, sorted.
std::vector<std::string> folder_names(const std::filesystem::path& folder);

// How many lines (CR LF) a page file's text holds.
int count_lines(const std::string& text);

// Waits for the splash, takes it away with a key, waits for the layout form
// and leaves it at its defaults with "E".
void pass_splash_and_layout(TerminalSession& session, std::chrono::milliseconds timeout);

// The run in English, as for a user whose LANGUAGE says en (under the
// tests' C.UTF-8), whatever the test's own environment says.
void in_english(SessionOptions& options);

// Waits for the splash in any language, by the title box that every one
// has at its place, and takes it away with a key.
void pass_splash_in_any_language(TerminalSession& session, std::chrono::milliseconds timeout);

// Checks what a person sees once the program has given the terminal back:
// its own screen left and the cursor shown again, after it last took them.
void expect_terminal_restored(TerminalSession& session);

// Writes a document down the session's input pipe as a producer would: in
// three pieces, the last after a pause long enough for the splash to come
// up (the test then fails) if the program did not wait for the input's end;
// then closes the pipe.
void pipe_document(TerminalSession& session, const std::string& bytes);

// The private copies of standard input in a folder ("bifola.in." and six
// characters), sorted.
std::vector<std::string> input_copies(const std::filesystem::path& folder);

// Waits until the file exists; false if it does not within timeout.
bool wait_for_file(const std::filesystem::path& path, std::chrono::milliseconds timeout);

// The session's program with its standard input opened on path (a folder,
// say, whose reads fail) by a shell that then becomes the program; the
// terminal stays the controlling one.
void take_input_from(SessionOptions& options, const std::string& path);
