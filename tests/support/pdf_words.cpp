/*
 * Runs poppler's and qpdf's command-line tools as child processes and turns their standard output
 * into structs. run_command() starts a program, drains its output and reaps it; the readers check
 * the exit status first, then pick values out of the text with attribute() and field().
 * pdf_in_job() starts no program: it cuts a document out of bytes already in memory.
 */
#include "support/pdf_words.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <stdexcept>

extern char** environ;

CommandOutput run_command(const std::vector<std::string>& argv)
{
    int out[2];
    if (pipe(out) != 0)
        throw std::runtime_error("pipe failed");
    // These pointers borrow from argv, and the null at the end marks where the list stops. argv
    // must hold at least the program's name, since args[0] is what gets started.
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The child carries these out in order: the pipe's write end must become standard output
    // before both original descriptors are closed. Standard error is left alone, so a tool's
    // messages are not part of the result.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    pid_t pid = 0;
    int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this process holds a write end, read() never reports the end of the output and the
    // loop below would hang after the child is gone.
    close(out[1]);
    CommandOutput result;
    if (error != 0) {
        close(out[0]);
        throw std::runtime_error("cannot run " + argv[0]);
    }
    char buffer[65536];
    ssize_t got = 0;
    // Drained before waitpid(): a child that writes more than the pipe holds blocks until someone
    // reads, so waiting first could hang both sides.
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
    // "&amp;" comes last so that text is decoded only once: "&amp;lt;" must end as "&lt;", not as
    // "<".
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

// The number in name="..." within line; NaN when it is not there.
double attribute(const std::string& line, const std::string& name)
{
    // The leading space keeps a name from matching the tail of a longer one.
    auto at = line.find(" " + name + "=\"");
    if (at == std::string::npos)
        return std::nan("");
    // The 3 counts the space, the equals sign and the opening quote: for xMin the number starts 4
    // + 3 characters after at. strtod stops by itself at the closing quote.
    return std::strtod(line.c_str() + at + name.size() + 3, nullptr);
}

// What follows "label:" on a line of pdfinfo's report.
std::string field(const std::string& report, const std::string& label)
{
    auto at = report.find(label + ":");
    if (at == std::string::npos)
        return {};
    auto end = report.find('\n', at);
    std::string value = report.substr(at + label.size() + 1, end == std::string::npos ? end : end - at - label.size() - 1);
    value.erase(0, value.find_first_not_of(' '));
    return value;
}

}  // namespace

std::vector<PdfPage> read_pdf_words(const std::string& path)
{
    CommandOutput text = run_command({"pdftotext", "-bbox", path, "-"});
    if (text.status != 0)
        throw std::runtime_error("pdftotext could not read " + path);
    std::vector<PdfPage> pages;
    std::string::size_type start = 0;
    while (start < text.out.size()) {
        auto end = text.out.find('\n', start);
        if (end == std::string::npos)
            end = text.out.size();
        std::string line = text.out.substr(start, end - start);
        start = end + 1;
        if (line.find("<page ") != std::string::npos) {
            pages.push_back({attribute(line, "width"), attribute(line, "height"), {}});
        } else if (auto open = line.find("<word "); open != std::string::npos && !pages.empty()) {
            // The text runs from the end of the opening tag to the closing tag on the same line;
            // it is unescaped only after the cut, so a decoded "<" or ">" cannot be taken for
            // markup.
            auto text_start = line.find('>', open) + 1;
            auto text_end = line.rfind("</word>");
            pages.back().words.push_back({unescape(line.substr(text_start, text_end - text_start)),
                                          attribute(line, "xMin"), attribute(line, "yMin"),
                                          attribute(line, "xMax"), attribute(line, "yMax")});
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
    result.pages = std::atoi(field(info.out, "Pages").c_str());
    // "595.28 x 841.89 pts (A4)"
    std::string size = field(info.out, "Page size");
    char* rest = nullptr;
    // For "595.28 x 841.89 pts (A4)" rest is left at " x 841.89 pts (A4)", and skipping three
    // characters reaches the height. Without a size line both numbers stay 0.
    result.width = std::strtod(size.c_str(), &rest);
    if (rest && std::string_view(rest).substr(0, 3) == " x ")
        result.height = std::strtod(rest + 3, nullptr);
    return result;
}

std::string qpdf_check_problems(const std::string& path)
{
    CommandOutput check = run_command({"qpdf", "--check", path});
    // A failure with nothing on standard output still needs some text, because an empty string
    // means no problems.
    return check.status == 0 ? std::string() : check.out.empty() ? "qpdf --check failed" : check.out;
}

std::string pdf_in_job(std::string_view received)
{
    // The first header and the last end mark are taken, since a PDF updated by appending holds
    // several "%%EOF".
    auto start = received.find("%PDF-");
    auto end = received.rfind("%%EOF");
    if (start == std::string_view::npos || end == std::string_view::npos || end < start)
        return {};
    end += 5;
    while (end < received.size() && (received[end] == '\r' || received[end] == '\n'))
        ++end;
    return std::string(received.substr(start, end - start));
}
