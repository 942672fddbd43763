#include "support/e2e_run.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "support/run_fixture.h"

namespace fs = std::filesystem;

TempDir::TempDir()
{
    std::string pattern = (fs::temp_directory_path() / "bifola-e2e-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir()
{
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
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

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
