/*
 * Backs the fuzz targets with one scratch folder per process, whole-file reads and writes in it,
 * and faults that print to stderr and then abort, which runs no destructors, so the folder
 * outlives a fault.
 */
#include "fuzz_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

struct Folder {
    Folder()
    {
        // mkdtemp writes the chosen name over the six X's, so the pattern must be a modifiable
        // string.
        std::string pattern = (std::filesystem::temp_directory_path() / "bifola-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        path = pattern + "/";
    }
    ~Folder()
    {
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

}  // namespace

void fuzz_fault(std::string_view what)
{
    std::fprintf(stderr, "FUZZ FAULT: %.*s\n", static_cast<int>(what.size()), what.data());
    std::fflush(stderr);
    std::abort();
}

const std::string& fuzz_folder()
{
    static Folder folder;
    return folder.path;
}

void fuzz_write_file(const std::string& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Checked after close, since buffered bytes may fail only when flushed.
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::abort();
    }
}

std::string fuzz_read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string fuzz_quoted(std::string_view bytes)
{
    std::string out = "\"";
    for (char c : bytes) {
        auto b = static_cast<unsigned char>(c);
        // Quotes and backslashes become hex too, so a line feed (\x0A) can't be confused with
        // those four characters typed out.
        if (b >= 0x20 && b < 0x7F && b != '"' && b != '\\') {
            out += c;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            out += hex;
        }
    }
    return out + "\"";
}
