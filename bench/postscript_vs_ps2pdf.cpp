// A PostScript document's conversion: the real program in a pseudo-terminal
// printing a PostScript document of PAGES pages (500 by default, made by
// groff, some 60 lines of filled text a page) to --output, against ps2pdf
// converting the same file in the same run. Both are Ghostscript's pdfwrite:
// the conversion's time in BIFOLA (from the key that takes the splash away
// until its gs has ended: the folder, the spawn, gs reading the document on
// its standard input) is set beside ps2pdf's, and beside gs run by hand the
// way BIFOLA runs it, which tells the spawn's share from the engine's. Also
// the whole run to its end (the PDF read by qpdf, the sheets written) and
// the peak resident memory of BIFOLA's own process (VmHWM at its exit, gs
// not counted), against 32 MB. Each time the best of five rounds, the
// three run one after the other in each. PROGRAM
// is the binary to run (this build's by default).
//
//   bifola-postscript-bench [PAGES] [DIRECTORY] [PROGRAM]
#include <sys/ptrace.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "bench_support.h"
#include "process_peak.h"
#include "support/postscript_documents.h"
#include "support/terminal_session.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto step_timeout = 10min;
constexpr int runs = 5;
constexpr long memory_limit_kib = 32 * 1024;

[[noreturn]] void fail(const std::string& what, TerminalSession* session = nullptr)
{
    std::fprintf(stderr, "bifola-postscript-bench: %s\n", what.c_str());
    if (session)
        std::fprintf(stderr, "%s\n%s", session->screen_text().c_str(), session->standard_output().c_str());
    std::exit(2);
}

double seconds_between(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// Pages of filled text in groff's Times: words of their own on each page.
void write_document(const std::string& path, int pages)
{
    const std::string source = path + ".roff";
    {
        std::ofstream roff(source);
        roff << ".pl 11i\n.ll 6.5i\n.po 1i\n";
        const char* words[] = {"impresion", "doble", "faz", "hoja", "frente", "dorso", "papel", "pagina"};
        for (int page = 1; page <= pages; ++page) {
            if (page > 1)
                roff << ".bp\n";
            roff << "Pagina " << page << "\n.br\n";
            for (int word = 0; word < 600; ++word)
                roff << words[(word * 7 + page) % 8] << (word % 13 == 0 ? std::to_string(page) : "") << ' ';
            roff << "\n";
        }
    }
    if (std::system(("groff -Tps -P-pletter " + source + " > " + path).c_str()) != 0)
        fail("groff failed");
    std::remove(source.c_str());
}

struct ProgramRun {
    double conversion = 0;  // the key to gs ended
    double whole = 0;       // the key to the program's exit
    long peak_kib = 0;
};

// The real program on the document to --output, the splash's key typed;
// gs watched from outside among its children.
ProgramRun run_program(const std::string& program, const std::string& document, const std::string& output,
                       const std::string& directory)
{
    SessionOptions options;
    options.program = program;
    options.arguments = {"--output", output, document};
    options.environment = {{"TMPDIR", directory}};
    TerminalSession session(options);
    if (!session.wait_for_text("[PRESIONE CUALQUIER TECLA]", step_timeout))
        fail("no splash screen", &session);
    // Traced to its exit by a thread of its own, which reads its peak there.
    std::promise<bool> seized;
    std::future<long> peak = std::async(std::launch::async, [&] {
        bool ok = ::ptrace(PTRACE_SEIZE, session.pid(), nullptr, reinterpret_cast<void*>(PTRACE_O_TRACEEXIT)) == 0;
        seized.set_value(ok);
        return ok ? peak_at_exit(session.pid()) : -1L;
    });
    if (!seized.get_future().get())
        fail("cannot trace the program to its exit (ptrace not permitted here)", &session);

    const auto started = Clock::now();
    session.send(" ");
    pid_t ghostscript = 0;
    while (ghostscript == 0) {
        std::vector<pid_t> children = child_processes(session.pid());
        if (!children.empty())
            ghostscript = children.front();
        else if (Clock::now() - started > step_timeout || !session.running())
            fail("gs never started", &session);
        else
            std::this_thread::sleep_for(200us);
    }
    while (!process_gone(ghostscript) && child_processes(session.pid()) == std::vector<pid_t>{ghostscript})
        std::this_thread::sleep_for(200us);
    ProgramRun run;
    run.conversion = seconds_between(started, Clock::now());
    run.peak_kib = peak.get();
    if (session.wait_exit(step_timeout) != 0 || session.standard_output() != "Listo jefe!\n")
        fail("the run did not end with \"Listo jefe!\"", &session);
    run.whole = seconds_between(started, Clock::now());
    return run;
}

}  // namespace

int main(int argc, char** argv)
{
    const int pages = argc > 1 ? std::atoi(argv[1]) : 500;
    const std::string directory = bench_directory(argc, argv);
    const std::string program = argc > 3 ? argv[3] : "";
    const std::string document = directory + "bifola-bench-document.ps";
    const std::string converted = directory + "bifola-bench-ps2pdf.pdf";
    const std::string output = directory + "bifola-bench-sheets.pdf";
    write_document(document, pages);
    std::printf("document: %d pages of PostScript (groff), %.1f MB, in %s\n", pages,
                file_size(document) / 1e6, directory.c_str());
    std::fflush(stdout);

    // The three interleaved, round after round, so that a load on the
    // machine that comes and goes weighs on each alike; the best of each.
    Measure ps2pdf{1e9, 0}, by_hand{1e9, 0};
    ProgramRun best{1e9, 1e9, 1L << 40};
    for (int round = 0; round < runs; ++round) {
        Measure tool = run_tool({"ps2pdf", document, converted}, "/dev/null");
        Measure hand = run_tool({"sh", "-c",
                                 "exec gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pdfwrite -sstdout=%stderr "
                                 "-sOutputFile=\"$2\" /dev/fd/0 < \"$1\"",
                                 "gs", document, converted},
                                "/dev/null");
        ProgramRun next = run_program(program, document, output, directory);
        ps2pdf = {std::min(ps2pdf.seconds, tool.seconds), std::max(ps2pdf.peak_kib, tool.peak_kib)};
        by_hand = {std::min(by_hand.seconds, hand.seconds), std::max(by_hand.peak_kib, hand.peak_kib)};
        best.conversion = std::min(best.conversion, next.conversion);
        best.whole = std::min(best.whole, next.whole);
        best.peak_kib = std::min(best.peak_kib, next.peak_kib);
        std::printf("round %d: ps2pdf %.3f s, gs by hand %.3f s, BIFOLA's conversion %.3f s\n", round + 1,
                    tool.seconds, hand.seconds, next.conversion);
        std::fflush(stdout);
    }
    std::printf("ps2pdf                            %s\n", describe(ps2pdf).c_str());
    std::printf("gs by its descriptor, as BIFOLA   %s\n", describe(by_hand).c_str());
    std::printf("BIFOLA conversion (key to gs gone) %8.3f s: %.3fx ps2pdf (limit 1.1x)\n", best.conversion,
                best.conversion / ps2pdf.seconds);
    std::printf("BIFOLA whole run to --output       %8.3f s, its own peak memory %.1f MB (limit 32 MB)\n",
                best.whole, best.peak_kib / 1024.0);
    std::remove(document.c_str());
    std::remove(converted.c_str());
    std::remove(output.c_str());
    const bool within = best.conversion <= 1.1 * ps2pdf.seconds && best.peak_kib < memory_limit_kib;
    std::printf("%s\n", within ? "within the limits" : "OUT OF THE LIMITS");
    return within ? 0 : 1;
}
