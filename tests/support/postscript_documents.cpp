/*
 * Makes small PostScript files by running generated roff text through groff, and looks at
 * processes from outside. The DOS EPS writer builds on the plain one: it has that write a
 * temporary file, reads the bytes back, and puts a hand-made header and a preview before them.
 */
#include "support/postscript_documents.h"

#include <signal.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "support/pdf_documents.h"

void write_postscript(const std::string& path, int pages)
{
    std::ostringstream roff;
    // The page length matches the Letter paper that -P-pletter asks for below.
    roff << ".pl 11i\n.ll 6.5i\n";
    for (int page = 1; page <= pages; ++page) {
        // The break goes before each page but the first, so no empty page opens or ends the
        // document.
        if (page > 1)
            roff << ".bp\n";
        roff << "Pagina " << page << " del informe\n.br\npalabras de la pagina " << page << ": ";
        for (int word = 0; word < 5; ++word)
            roff << "w" << page << "x" << word << " ";
        roff << "\n";
    }
    const std::string source = path + ".roff";
    std::ofstream(source) << roff.str();
    // The paths reach the shell as $1 and $2 (the extra "groff" fills $0), so spaces or quotes in
    // them are not interpreted.
    run_checked({"sh", "-c", "groff -Tps -P-pletter \"$1\" > \"$2\"", "groff", source, path});
    std::remove(source.c_str());
}

namespace {

void put_le32(std::string& bytes, std::uint32_t value)
{
    // Low byte first, whatever the machine's own order: 30 becomes 1E 00 00 00.
    for (int shift = 0; shift < 32; shift += 8)
        bytes += static_cast<char>((value >> shift) & 0xFF);
}

}  // namespace

void write_dos_eps(const std::string& path, int pages)
{
    const std::string postscript_path = path + ".ps";
    write_postscript(postscript_path, pages);
    std::ifstream source(postscript_path, std::ios::binary);
    const std::string postscript((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
    std::remove(postscript_path.c_str());
    // The NUL is added as a string of its own, since a literal converted to std::string ends at
    // its first NUL.
    const std::string preview = "II*" + std::string(1, '\0') + std::string(200, '\xff');
    constexpr std::uint32_t header_size = 30;
    std::string bytes = "\xc5\xd0\xd3\xc6";
    // The preview is 4 + 200 = 204 bytes, so the PostScript starts at byte 30 + 204 = 234.
    put_le32(bytes, header_size + static_cast<std::uint32_t>(preview.size()));  // the PostScript's offset
    put_le32(bytes, static_cast<std::uint32_t>(postscript.size()));
    put_le32(bytes, 0);  // no Windows metafile
    put_le32(bytes, 0);
    put_le32(bytes, header_size);  // the TIFF preview's offset
    put_le32(bytes, static_cast<std::uint32_t>(preview.size()));
    bytes += "\xff\xff";  // no checksum
    std::ofstream(path, std::ios::binary) << bytes << preview << postscript;
}

std::vector<pid_t> child_processes(pid_t pid)
{
    std::vector<pid_t> children;
    std::ifstream list("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    for (pid_t child; list >> child;)
        children.push_back(child);
    return children;
}

// Signal 0 only checks for the process. EPERM would still mean that it exists, so ESRCH alone
// counts as gone.
bool process_gone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }
