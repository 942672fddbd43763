// What the end-to-end tests of the print stage share: the program run on
// a numbered document with its page files in a directory of its own, the
// waits for its screens, and the screens as pictures.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/e2e_run.h"
#include "support/screen_fixture.h"
#include "support/terminal_session.h"

inline constexpr std::uint8_t light_red = 0x0C;
inline constexpr std::uint8_t blinking_light_red = 0x8C;
inline constexpr std::uint8_t split_field_colour = 0x02;

inline const std::string not_ready = " PRINTER NOT READY ?";
inline const std::string prompt = "PRESS ANY KEY TO BEGIN";
inline const std::string escape = "\x1b";

// A run of the program on the document, its page files in dir.
SessionOptions run_options(const TempDir& dir, int document_lines);
// A run of the program on the document (a path in dir), flags first.
SessionOptions document_run(const TempDir& dir, const std::string& document, const std::vector<std::string>& flags);
// The settings file a run reads when its XDG_CONFIG_HOME is dir's "config".
std::filesystem::path settings_file(const TempDir& dir);
// Writes text as that file (its folders made first) and has the run read
// it.
void write_settings(SessionOptions& run, const TempDir& dir, const std::string& text);
// The text with each "QUEUE" in it replaced by the queue's name.
std::string with_queue(std::string text, const std::string& queue);
// Takes the splash away: a PDF has no layout form, the split screen and
// its printer wait follow at once.
void pass_splash(TerminalSession& session);

bool wait_for_message(TerminalSession& session, const std::string& message);

// A run refused before the splash: it ends by itself, no key pressed,
// with status 1 and the message alone on standard output, and never
// showed the splash.
void expect_refused_before_splash(TerminalSession& session, const std::string& message);

// The side digit of the print screen, written before the printer is
// spoken to for that side.
bool wait_for_side(TerminalSession& session, char side);

// From the first prompt to the end of the printing: a key at each prompt.
void print_both_sides(TerminalSession& session);
// The same for the fronts alone or both sides, and the run ends with status 0.
void print_sides(TerminalSession& session, bool backs);

// The same in any language, on the server's default queue: the prompt is
// the same words in every one, and the turn-over's is waited for once
// the fronts' job is at its printer. The run is left where the last side
// leaves it.
class CupsServer;
void print_sides_in_any_language(TerminalSession& session, CupsServer& server, std::size_t sides);

// How a run that fails in the print stage ends: status 1, one line of
// message on standard output followed by "Listo jefe!", the page files
// deleted and no "Ok" on the terminal. The message line, without its line
// end, for the checks of its text.
std::string expect_failed_run(TerminalSession& session, const TempDir& dir);

// The screen as the program last drew it with text at (column, row): its
// terminal output up to there, replayed on a terminal of its own. Every
// cell blank when it never drew that.
ScreenImage last_screen_showing(TerminalSession& session, const TempDir& dir, const std::string& text,
                                int column, int row);

// The split screen's picture in each language: its fields are at the same
// places.
inline constexpr const char* spanish_split = "pagination/fixtures/split.screen";
inline constexpr const char* english_split = "pagination/fixtures/split-en.screen";

ScreenFixture split_screen(const std::string& lines_written, const std::string& sheets,
                           const std::string& message, std::uint8_t colour, const char* picture = spanish_split);

// The print screen as each side begins: what is to be printed and the
// side, the bar's row still blank, "xxxxx" and "xx %" not yet written over.
ScreenFixture print_screen(const std::string& lines_written, const std::string& sheets, char side);

ScreenFixture turn_screen(const std::string& message, std::uint8_t colour);
