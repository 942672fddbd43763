// Reading the page files back: a page file's lines, and the text of a line
// without its line end.
#pragma once

#include <string>
#include <string_view>

#include "files/dos_file.h"

// Reads the next line of a page file, its line feed included; a last line
// without one is a line too. False when nothing is left.
bool read_page_line(DosTextReader& page_file, std::string& line);

// A line as read, without its line feed.
inline std::string_view line_text(std::string_view line)
{
    if (line.ends_with('\n'))
        line.remove_suffix(1);
    return line;
}

// One page file of the run, opened when first wanted; a fault ends the run
// with a message that names it.
class PageFileReader {
public:
    PageFileReader(std::string path, const char* name) : path_(std::move(path)), name_(name) {}
    // Opens it unless open ("no puedo abrir <name> (<reason>)").
    void open();
    void close() { reader_.close(); }
    // Reading goes on at offset, unless it stands there already.
    void seek(std::int64_t offset);
    // The next line, as read_page_line; a read that failed ends the run
    // ("error al leer <name> (<reason>)").
    bool next_line(std::string& line);

private:
    std::string path_;
    const char* name_;
    DosTextReader reader_;
};
