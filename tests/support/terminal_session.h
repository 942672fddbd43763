// The real bifola binary run in a pseudo-terminal of 80x25, its output read
// by a terminal emulator (libvterm), so tests see what a person would see.
//
// The child gets the pty as its controlling terminal and standard input;
// standard output and standard error are pipes, so the program's messages
// are captured apart from what it draws. The environment is the test's own
// with TERM=xterm-256color, the language of SessionOptions::language (by
// default LANG=C.UTF-8, every LC_* and LANGUAGE removed: the program speaks
// Spanish) and XDG_CONFIG_HOME naming a folder that is not there, so the
// user's own settings are never read (COLUMNS and LINES removed), then
// SessionOptions::environment on top.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/screen_image.h"
#include "support/child_environment.h"

// Where a program run by a test looks for its settings unless the test
// names a folder of its own: nowhere.
inline constexpr const char* unread_settings_folder = "/nonexistent/bifola-test-config";

struct SessionOptions {
    std::vector<std::string> arguments;          // after the program name
    std::map<std::string, std::string> environment;  // added to / overriding the test's own
    std::string working_directory;                // empty: the test's own
    int columns = 80;
    int rows = 25;
    std::string program;                          // empty: the bifola binary
    // Standard input a pipe that the test writes (write_input), not the
    // terminal; the terminal stays the controlling one.
    bool input_pipe = false;
    RunLanguage language;                         // C.UTF-8 and no LANGUAGE unless named
};

class TerminalSession {
public:
    explicit TerminalSession(SessionOptions options);
    ~TerminalSession();  // kills the child (by its pid) if it still runs
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // Types bytes on the terminal, as a person would ("\x1b[B" is Down).
    void send(const std::string& bytes);
    // With SessionOptions::input_pipe: writes bytes down the pipe (waiting
    // while it is full; false once the program has closed its end), and
    // closes it, which the program reads as the end of its input.
    bool write_input(const std::string& bytes);
    void close_input();
    // Types bytes and waits until the program has read them all from its
    // terminal, for keys that change nothing that can be seen. The program
    // is held while they reach the terminal, so bytes still on their way
    // are never taken for bytes read. False on time-out or if it ended.
    bool send_until_read(const std::string& bytes,
                         std::chrono::milliseconds timeout = std::chrono::seconds(10));

    // Waits until text (UTF-8) appears on the screen, optionally at a cell;
    // false on time-out.
    bool wait_for_text(const std::string& text,
                       std::chrono::milliseconds timeout = std::chrono::seconds(10));
    bool wait_for_text_at(const std::string& text, int column, int row,
                          std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Waits until the screen, as screen() gives it, passes matches; false
    // on time-out. A screen is drawn in pieces: this waits for all of it.
    bool wait_for_screen(const std::function<bool(const ScreenImage&)>& matches,
                         std::chrono::milliseconds timeout = std::chrono::seconds(10));
    bool wait_for_cursor(bool visible, std::chrono::milliseconds timeout = std::chrono::seconds(10));

    // The screen as it is now, turned back into code page 437 characters
    // and PC attributes (foreground, background, blink), row 25 included.
    // Glyphs with no PC equivalent read as '?'.
    ScreenImage screen();
    // One row of the screen as UTF-8 text, trailing blanks kept.
    std::string row_text(int row);
    // The whole screen as UTF-8 text, rows separated by '\n' (for messages).
    std::string screen_text();
    bool cursor_visible();
    // True while the program shows its own screen (the alternate screen).
    bool alternate_screen();

    void resize(int columns, int rows);
    void signal(int signal_number);
    // Holds the program's process where it is (SIGSTOP) and waits until it
    // is held; false if it has ended. resume() lets it go on (SIGCONT).
    bool pause(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    void resume();
    // The program's process id, to look at it in /proc while it runs.
    pid_t pid() const;

    // Waits for the program to end; returns its exit status (128+N when
    // killed by signal N), or -1 on time-out. Once it has returned a status,
    // standard_output() and terminal_output() hold everything written.
    int wait_exit(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    bool running();
    // What the program wrote to standard output (a pipe, not the terminal).
    std::string standard_output();
    std::string standard_error();
    // Every byte the program wrote to the terminal, for checks on its modes.
    std::string terminal_output();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Runs the binary without a terminal (stdin /dev/null, stdout and stderr
// pipes, a new session with no controlling terminal) and returns its exit
// status (128+N when killed by signal N; -1 when it had to be killed after
// timeout) and what it wrote. With input, standard input is a pipe that
// gets those bytes and stays open, never reaching its end, until the
// program has ended. Its language is the default one of SessionOptions;
// environment's LANG and LANGUAGE, if named, are set over it.
struct PlainRun {
    int status;
    std::string output;
    std::string errors;
};
PlainRun run_plain(const std::vector<std::string>& arguments,
                   const std::map<std::string, std::string>& environment = {},
                   std::chrono::milliseconds timeout = std::chrono::seconds(10),
                   const std::optional<std::string>& input = std::nullopt);
