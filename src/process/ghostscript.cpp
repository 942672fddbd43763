#include "process/ghostscript.h"

#include <fcntl.h>

#include <string_view>
#include <vector>

namespace {

// In an output file's name Ghostscript reads "%d" as the page number: a
// name's own percent signs are doubled.
std::string literal_output_name(const std::string& path)
{
    std::string name;
    for (char c : path) {
        name += c;
        if (c == '%')
            name += '%';
    }
    return name;
}

std::string_view trimmed(std::string_view line)
{
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    return line;
}

}  // namespace

ChildStart PdfConversion::start(const std::string& program, int input, const std::string& output_path,
                                const std::string& work_folder)
{
    // Its standard output, where the document's own "print" lands, goes
    // nowhere; the interpreter's errors are sent to standard error with it.
    UniqueFd nowhere(::open("/dev/null", O_WRONLY | O_CLOEXEC));
    if (!nowhere.valid())
        return {false, errno};
    const std::vector<std::string> arguments = {
        program, "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pdfwrite", "-sstdout=%stderr",
        "-sOutputFile=" + literal_output_name(output_path),
        // The document, on standard input, opened anew by its name: read
        // as "-", a stream of small reads, it takes twice as long.
        "/dev/fd/0",
    };
    return child_.start(program, arguments, {"TMPDIR=" + work_folder}, input, nowhere.get());
}

ConversionState PdfConversion::wait(std::chrono::milliseconds timeout)
{
    if (!child_.wait(timeout))
        return ConversionState::running;
    return child_.end().ok() ? ConversionState::done : ConversionState::failed;
}

std::string PdfConversion::first_error() const
{
    std::string_view errors = child_.errors();
    std::string_view first;
    while (!errors.empty()) {
        std::size_t end = errors.find('\n');
        std::string_view line = trimmed(errors.substr(0, end));
        if (line.starts_with("Error:"))
            return std::string(line);
        if (first.empty())
            first = line;
        if (end == std::string_view::npos)
            break;
        errors.remove_prefix(end + 1);
    }
    return std::string(first);
}
