// Documents the program will not print, found before the splash: the
// kinds that are plainly not text (by their first bytes), a PDF that needs
// a password, that qpdf can neither read nor recover, or that holds no
// page, a PDF or a PostScript document given --text, and a PostScript
// document with no Ghostscript to convert it. Each gets a message that names the
// document (and qpdf's reason), exit 1, no screen and nothing printed. And
// what stays text whatever bytes it holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "support/cups_server.h"
#include "support/e2e_run.h"
#include "support/pdf_documents.h"
#include "support/pdf_words.h"
#include "support/run_fixture.h"
#include "support/terminal_session.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace std::string_literals;


// A document of three pages of the print server's text filter.
std::string three_pages(const TempDir& dir)
{
    std::string path = (dir.path() / "tres.pdf").string();
    make_pdf(path, numbered_pages(3));
    return path;
}

struct RefusedCase {
    const char* name;
    const char* file;  // in the test's folder
    // Writes the document at path (dir: the test's folder, for sources).
    std::function<void(const std::string& path, const TempDir& dir)> make;
    std::vector<std::string> flags;
    const char* message;  // after "ERROR: " and the document's path
    std::map<std::string, std::string> environment = {};  // the run's, on top of the test's
};
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

void write_bytes(const std::string& path, const std::string& start)
{
    write_file(path, start + "\nlo que sigue no importa\n");
}

class RefusedDocumentsE2E : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedDocumentsE2E, AreNamedWithTheReasonBeforeTheSplash)
{
    const RefusedCase& c = GetParam();
    CupsServer server;
    server.make_default(server.driver_queue());
    TempDir dir;
    std::string document = (dir.path() / c.file).string();
    c.make(document, dir);
    SessionOptions options;
    options.arguments = c.flags;
    options.arguments.push_back(document);
    options.environment = c.environment;
    options.environment["TMPDIR"] = dir.str();
    TerminalSession session(options);
    ASSERT_EQ(session.wait_exit(step_timeout), 1) << session.screen_text();
    std::string message = c.message;
    const std::string path_mark = "PATH";
    message.replace(message.find(path_mark), path_mark.size(), document);
    EXPECT_EQ(session.standard_output(), "ERROR: " + message + "\n");
    EXPECT_EQ(session.terminal_output().find("PRESIONE"), std::string::npos) << "the splash was shown";
    EXPECT_FALSE(fs::exists(dir.front()));
    EXPECT_TRUE(server.jobs().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Documents, RefusedDocumentsE2E,
    testing::Values(
        RefusedCase{"Png", "foto.png",
                    [](const std::string& path, const TempDir& dir) {
                        run_checked({"pdftoppm", "-png", "-r", "10", "-singlefile", three_pages(dir),
                                     path.substr(0, path.size() - 4)});
                    },
                    {}, "PATH es una imagen PNG, no un texto ni un PDF"},
        RefusedCase{"PostScriptWithoutGhostscript", "informe.ps",
                    [](const std::string& path, const TempDir& dir) {
                        run_checked({"pdftops", three_pages(dir), path});
                    },
                    {}, "PATH es PostScript y no encuentro Ghostscript (gs) para convertirlo a PDF: "
                        "instale el paquete ghostscript", {{"PATH", "/nonexistent"}}},
        RefusedCase{"PostScriptAsText", "informe.ps",
                    [](const std::string& path, const TempDir& dir) {
                        run_checked({"pdftops", three_pages(dir), path});
                    },
                    {"--text"}, "PATH es PostScript: --text no puede imprimirlo como texto"},
        RefusedCase{"Jpeg", "foto.jpg",
                    [](const std::string& path, const TempDir& dir) {
                        run_checked({"pdftoppm", "-jpeg", "-r", "10", "-singlefile", three_pages(dir),
                                     path.substr(0, path.size() - 4)});
                    },
                    {}, "PATH es una imagen JPEG, no un texto ni un PDF"},
        RefusedCase{"Gif", "dibujo.gif", [](const std::string& path, const TempDir&) { write_bytes(path, "GIF89a"); },
                    {}, "PATH es una imagen GIF, no un texto ni un PDF"},
        RefusedCase{"OfficeDocument", "carta.odt",
                    [](const std::string& path, const TempDir&) { write_bytes(path, std::string("PK\x03\x04", 4)); },
                    {}, "PATH es un archivo ZIP (un documento de oficina lo es), no un texto ni un PDF"},
        RefusedCase{"Gzip", "carta.txt.gz",
                    [](const std::string& path, const TempDir& dir) {
                        std::string text = (dir.path() / "carta.txt").string();
                        write_file(text, "una carta\n");
                        run_checked({"gzip", text});
                        fs::rename(text + ".gz", path);
                    },
                    {}, "PATH es un archivo comprimido con gzip, no un texto ni un PDF"},
        RefusedCase{"Program", "programa",
                    [](const std::string& path, const TempDir&) { fs::copy_file("/bin/true", path); }, {},
                    "PATH es un programa (ELF), no un texto ni un PDF"},
        RefusedCase{"PdfWithAPassword", "clave.pdf",
                    [](const std::string& path, const TempDir& dir) {
                        run_checked({"qpdf", "--encrypt", "usuario", "duenio", "256", "--", three_pages(dir), path});
                    },
                    {}, "el PDF PATH pide una contrasena (invalid password)"},
        RefusedCase{"PdfBeyondRepair", "roto.pdf",
                    [](const std::string& path, const TempDir&) {
                        write_file(path, "%PDF-1.4\nnada de un PDF aqui\n");
                    },
                    {}, "no puedo leer el PDF PATH (unable to find trailer dictionary while recovering damaged file)"},
        RefusedCase{"PdfWithoutPages", "vacio.pdf",
                    [](const std::string& path, const TempDir&) { run_checked({"qpdf", "--empty", path}); }, {},
                    "el PDF PATH no tiene paginas"},
        RefusedCase{"PdfAsText", "tres.pdf", [](const std::string&, const TempDir& dir) { three_pages(dir); },
                    {"--text"}, "PATH es un PDF: --text no puede imprimirlo como texto"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// High bytes of code page 437 and Latin-1, NUL bytes, a "%" first and a
// PDF header past the first 1024 bytes: a text like any other, whose
// layout form follows the splash.
TEST(RefusedDocumentsE2E, TextWithAnyBytesStaysText)
{
    TempDir dir;
    std::string document = (dir.path() / "NOTA.TXT").string();
    std::string bytes = "% una nota\r\n\xB0\xB1\xB2 caf\xE9 \x00 fin\r\n"s;
    bytes += std::string(1024, 'x') + "\r\n%PDF-1.4\r\n";
    write_file(document, bytes);
    SessionOptions options;
    options.arguments = {document};
    options.environment["TMPDIR"] = dir.str();
    TerminalSession session(options);
    ASSERT_TRUE(session.wait_for_text("[PRESIONE CUALQUIER TECLA]", step_timeout)) << session.standard_output();
    session.send(" ");
    EXPECT_TRUE(session.wait_for_text("Ancho de pagina", step_timeout)) << session.screen_text();
    session.send("Q");
    EXPECT_EQ(session.wait_exit(step_timeout), 0);
}

}  // namespace
