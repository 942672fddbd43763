/*
 * Puts the run-wide state back to its start around a test, gives the test a private directory, and
 * adds small helpers for files, lines of text and stages that end the run. SetUp resets the state,
 * makes the directory and then points the settings folder and aux_dir into it; TearDown undoes
 * this, removing the directory last. Option changes pass through set_options, which edits a copy
 * of the current options and then fixes that copy as the run's.
 */
#include "support/run_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "run/page_layout.h"
#include "run/program_exit.h"
#include "program/check_options.h"
#include "run/run_state.h"

void reset_run_state() { reset_run(); }

void set_options(const std::function<void(RunOptions&)>& change, bool checked)
{
    RunOptions options = run_options();
    change(options);
    if (checked) {
        std::string fault = check_options(options);
        // A fault marks the test as failed but does not leave this function, so the options are
        // still resolved and fixed below.
        EXPECT_EQ(fault, "") << "options refused";
        resolve_asked_paper(options);
    }
    fix_run_options(options);
}

void RunFixture::SetUp()
{
    reset_run_state();
    std::string pattern = (std::filesystem::temp_directory_path() / "bifola-test-XXXXXX").string();
    // mkdtemp replaces the X's inside pattern itself, so pattern holds the real directory name
    // afterwards.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    // The closing slash lets path() and settings_path() join names by plain concatenation.
    directory_ = pattern + "/";
    config_home_.emplace("XDG_CONFIG_HOME", directory_ + "config");
    set_options([this](RunOptions& options) { options.aux_dir = directory_; });
}

void RunFixture::TearDown()
{
    reset_run_state();
    config_home_.reset();
    std::filesystem::remove_all(directory_);
}

void RunFixture::open_document(const std::string& bytes, const std::string& name)
{
    write_file(path(name), bytes);
    set_options([&](RunOptions& options) { options.document_path = path(name); }, false);
    document_name = name;
    ASSERT_TRUE(document.open(run_options().document_path));
}

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void write_file(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

bool file_exists(const std::string& path)
{
    // lstat does not follow links, so a symbolic link counts as existing even when its target is
    // gone.
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

std::vector<std::string> dos_lines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        auto end = bytes.find("\r\n", start);
        if (end == std::string::npos)
            throw std::runtime_error("page file line without CR LF");
        lines.push_back(bytes.substr(start, end - start));
        // With "a\r\nb\r\n", end is 1 and start becomes 3, then end is 4 and start becomes 6, the
        // size, which ends the loop. Empty input gives no lines.
        start = end + 2;
    }
    return lines;
}

std::string repeat(std::string_view text, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += text;
    return out;
}

std::string numbered_lines(int count)
{
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += "linea " + std::to_string(i) + "\n";
    return text;
}

std::string case_name(std::string text)
{
    for (char& ch : text)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return text;
}

std::string printed_form(const std::string& dos_text)
{
    std::string out;
    // Only a CR directly before an LF is dropped: "a\r\r\nb" becomes "a\r\nb", and a CR at the
    // very end stays.
    for (std::size_t i = 0; i < dos_text.size(); ++i)
        if (!(dos_text[i] == '\r' && i + 1 < dos_text.size() && dos_text[i + 1] == '\n'))
            out += dos_text[i];
    return out;
}

StageExit run_to_exit(const std::function<void()>& stage)
{
    StageExit end;
    testing::internal::CaptureStdout();
    try {
        stage();
    } catch (const ProgramExit& exit) {
        end.status = exit.status;
    }
    end.out = testing::internal::GetCapturedStdout();
    return end;
}
