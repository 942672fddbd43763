#include "support/pdf_words.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <regex>
#include <stdexcept>

extern char** environ;

CommandOutput run_command(const std::vector<std::string>& argv)
{
    int out[2];
    if (pipe(out) != 0)
        throw std::runtime_error("pipe failed");
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    pid_t pid = 0;
    int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    CommandOutput result;
    if (error != 0) {
        close(out[0]);
        throw std::runtime_error("cannot run " + argv[0]);
    }
    char buffer[65536];
    ssize_t got = 0;
    while ((got = read(out[0], buffer, sizeof buffer)) > 0)
        result.out.append(buffer, static_cast<std::size_t>(got));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

namespace {

std::string unescape(std::string text)
{
    static const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (auto [entity, character] : entities) {
        std::string::size_type at = 0;
        std::string_view name(entity);
        while ((at = text.find(name, at)) != std::string::npos) {
            text.replace(at, name.size(), character);
            at += 1;
        }
    }
    return text;
}

}  // namespace

std::vector<PdfPage> read_pdf_words(const std::string& path)
{
    CommandOutput text = run_command({"pdftotext", "-bbox", path, "-"});
    if (text.status != 0)
        throw std::runtime_error("pdftotext could not read " + path);
    static const std::regex page(R"re(<page width="([0-9.]+)" height="([0-9.]+)">)re");
    static const std::regex word(
        R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">(.*)</word>)re");
    std::vector<PdfPage> pages;
    std::string::size_type start = 0;
    while (start < text.out.size()) {
        auto end = text.out.find('\n', start);
        if (end == std::string::npos)
            end = text.out.size();
        std::string line = text.out.substr(start, end - start);
        start = end + 1;
        std::smatch found;
        if (std::regex_search(line, found, page)) {
            pages.push_back({std::stod(found[1]), std::stod(found[2]), {}});
        } else if (std::regex_search(line, found, word) && !pages.empty()) {
            pages.back().words.push_back({unescape(found[5]), std::stod(found[1]), std::stod(found[2]),
                                          std::stod(found[3]), std::stod(found[4])});
        }
    }
    return pages;
}

PdfInfo read_pdf_info(const std::string& path)
{
    CommandOutput info = run_command({"pdfinfo", path});
    if (info.status != 0)
        throw std::runtime_error("pdfinfo could not read " + path);
    PdfInfo result;
    std::smatch found;
    static const std::regex pages(R"re(Pages:\s+([0-9]+))re");
    static const std::regex size(R"re(Page size:\s+([0-9.]+) x ([0-9.]+) pts)re");
    if (std::regex_search(info.out, found, pages))
        result.pages = std::stoi(found[1]);
    if (std::regex_search(info.out, found, size)) {
        result.width = std::stod(found[1]);
        result.height = std::stod(found[2]);
    }
    return result;
}

std::string qpdf_check_problems(const std::string& path)
{
    CommandOutput check = run_command({"qpdf", "--check", path});
    return check.status == 0 ? std::string() : check.out.empty() ? "qpdf --check failed" : check.out;
}

std::string pdf_in_job(std::string_view received)
{
    auto start = received.find("%PDF-");
    auto end = received.rfind("%%EOF");
    if (start == std::string_view::npos || end == std::string_view::npos || end < start)
        return {};
    end += 5;
    while (end < received.size() && (received[end] == '\r' || received[end] == '\n'))
        ++end;
    return std::string(received.substr(start, end - start));
}
