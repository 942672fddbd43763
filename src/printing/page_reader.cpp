#include "printing/page_reader.h"

#include <cerrno>

#include "printing/print_failure.h"

namespace {

constexpr ByteSet line_end{'\n'};

}  // namespace

bool read_page_line(DosTextReader& page_file, std::string& line)
{
    line.clear();
    for (;;) {
        std::string_view run = page_file.take_run(std::string::npos, line_end);
        if (!run.empty()) {
            line.append(run);
            continue;
        }
        // With no run to take, a single byte decides: a line feed completes the line, and at
        // dos_eof any text already gathered still counts as one.
        int c = page_file.get();
        if (c == dos_eof)
            return !line.empty();
        line.push_back(static_cast<char>(c));
        if (c == '\n')
            return true;
    }
}

void PageFileReader::open()
{
    if (!reader_.is_open() && !reader_.open(path_))
        page_file_failed(PageFileFault::cannot_open, name_, errno);
}

void PageFileReader::seek(std::int64_t offset)
{
    if (reader_.offset() != offset && !reader_.seek(offset))
        page_file_failed(PageFileFault::cannot_read, name_, reader_.error());
}

bool PageFileReader::next_line(std::string& line)
{
    if (read_page_line(reader_, line))
        return true;
    if (reader_.failed())
        page_file_failed(PageFileFault::cannot_read, name_, reader_.error());
    return false;
}
