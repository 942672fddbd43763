// A clean run for tests of the stages: the run-wide state at its start, a
// private temporary directory as aux_dir (and, as XDG_CONFIG_HOME, its
// folder "config/", not made: the user's own settings are never read), and
// helpers for documents and page files.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "run/run_state.h"
#include "support/environment_variable.h"

// The whole run back to its start (reset_run): the run's state, the layout, the page files.
void reset_run_state();

// Changes the run's options as a command line would have set them, then
// checks them as the run does (a fault fails the test); unchecked, what the
// change sets stays as it is.
void set_options(const std::function<void(RunOptions&)>& change, bool checked = true);

// How a stage that ends the run ended: its exit status (-1 when it
// returned instead) and what it wrote on standard output.
struct StageExit {
    int status = -1;
    std::string out;
};
StageExit run_to_exit(const std::function<void()>& stage);

class RunFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a document into the directory and opens it as the run's document.
    void open_document(const std::string& bytes, const std::string& name = "NOTA.TXT");
    std::string path(const std::string& name) const { return directory_ + name; }
    const std::string& directory() const { return directory_; }
    // The settings file a run of this test reads: config/bifola/settings.
    std::string settings_path() const { return directory_ + "config/bifola/settings"; }

private:
    std::string directory_;
    std::optional<EnvironmentVariable> config_home_;
};

std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& bytes);
bool file_exists(const std::string& path);

// text count times over.
std::string repeat(std::string_view text, int count);

// A document of count lines, "linea 1" to "linea count", each ending in "\n".
std::string numbered_lines(int count);

// A parameterized case's description as a test name: letters and digits,
// everything else "_".
std::string case_name(std::string text);

// A page file as the printer should get it: every CR LF a single LF.
std::string printed_form(const std::string& dos_text);

// The lines of a DOS text file: every line must end in CR LF.
std::vector<std::string> dos_lines(const std::string& bytes);
