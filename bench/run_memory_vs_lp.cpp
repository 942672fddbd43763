// Whole-run memory benchmark: the real program in a pseudo-terminal, on a
// generated document (lines of 0 to 120 characters, as the split's
// benchmark) of 2 MB and of MEGABYTES (200 by default), printing both
// sides to a queue of the Generic PDF Printer's PPD on a private print
// server. For each size it reports the program's peak resident memory
// (VmHWM) at the first printer wait, once the document is split, and over
// the whole run (read as the process exits, every side sent); beside it,
// in the same run, the peak of `lp` sending the same document to the same
// queue (held there, never printed). PROGRAM is the binary to run (this
// build's by default), to measure another build of it the same way.
//
//   bifola-memory-bench [MEGABYTES] [DIRECTORY] [PROGRAM]
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "process_peak.h"
#include "support/cups_server.h"
#include "support/terminal_session.h"

namespace {

using namespace std::chrono_literals;

// A document of 200 MB takes minutes to draw, and the print server as long
// to pass the fronts on before the backs may go.
constexpr auto step_timeout = 30min;

struct RunPeaks {
    long at_wait_kib = 0;  // at the first printer wait
    long whole_kib = 0;    // over the whole run
    double seconds = 0;    // the whole run, keys included
};

[[noreturn]] void fail(const std::string& what, TerminalSession* session = nullptr)
{
    std::fprintf(stderr, "bifola-memory-bench: %s\n", what.c_str());
    if (session)
        std::fprintf(stderr, "%s\n%s", session->screen_text().c_str(), session->standard_output().c_str());
    std::exit(2);
}

// The real program on document, printing both sides to the server's
// default queue, keys typed as a person would.
RunPeaks run_program(const std::string& program, const std::string& document, const std::string& directory)
{
    const auto started = std::chrono::steady_clock::now();
    SessionOptions options;
    options.program = program;
    options.arguments = {document};
    options.environment = {{"TMPDIR", directory}};
    TerminalSession session(options);
    if (!session.wait_for_text("[PRESIONE CUALQUIER TECLA]", step_timeout))
        fail("no splash screen", &session);
    session.send(" ");
    if (!session.wait_for_text("Ancho de pagina", step_timeout))
        fail("no layout form", &session);
    session.send("E");
    if (!session.wait_for_text("PRESS ANY KEY TO BEGIN", step_timeout))
        fail("no printer wait after the split", &session);
    RunPeaks peaks;
    peaks.at_wait_kib = vm_hwm_kib(session.pid());
    std::printf("  at the printer wait after the split: %.1f MB\n", peaks.at_wait_kib / 1024.0);
    std::fflush(stdout);
    session.send(" ");
    if (!session.wait_for_text("PREPARE LA IMPRESORA", step_timeout))
        fail("the fronts did not go out", &session);
    if (!session.wait_for_text("PRESS ANY KEY TO BEGIN", step_timeout))
        fail("no printer wait before the backs", &session);
    // Traced from here, so its peak can be read as it exits.
    if (::ptrace(PTRACE_SEIZE, session.pid(), nullptr, reinterpret_cast<void*>(PTRACE_O_TRACEEXIT)) != 0)
        fail("cannot trace the program to its exit (ptrace not permitted here)", &session);
    session.send(" ");
    peaks.whole_kib = peak_at_exit(session.pid());
    if (session.wait_exit(step_timeout) != 0 || session.standard_output() != "Listo jefe!\n")
        fail("the run did not end with \"Listo jefe!\"", &session);
    peaks.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return peaks;
}

// lp sending document to the server's default queue, the job held (it is
// cancelled afterwards); its peak read as it exits.
long lp_peak_kib(const std::string& document)
{
    pid_t pid = ::fork();
    if (pid == 0) {
        ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        ::execlp("lp", "lp", "-s", "-H", "hold", document.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    // Stopped at its exec: traced to its exit from there on.
    if (::waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status))
        fail("lp did not start");
    ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACEEXIT));
    ::ptrace(PTRACE_CONT, pid, nullptr, nullptr);
    long peak = peak_at_exit(pid);
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        fail("lp failed");
    return peak;
}

struct SizePeaks {
    long long megabytes;
    RunPeaks program;
    long lp_kib;
};

void run_command(const std::string& command)
{
    if (std::system(command.c_str()) != 0)
        fail("failed: " + command);
}

const char* bench_queue = "bifola-bench";

// A queue of the Generic PDF Printer's PPD, the server's default, whose
// device throws away what it gets. One line is added to the PPD: the
// printer takes the PDF as it comes, so the server does not rewrite each
// side of tens of thousands of pages (pdftopdf) for many minutes before
// the backs may go; the program sees the same queue (its make and model,
// papers, margins and formats).
void add_bench_queue(const CupsServer& server, const std::string& directory)
{
    const std::string ppd = directory + "bifola-bench.ppd";
    {
        std::ifstream in("/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd");
        if (!in)
            fail("no Generic PDF Printer PPD (cups-filters)");
        std::ofstream out(ppd);
        std::string line;
        while (std::getline(in, line)) {
            out << line << '\n';
            if (line.starts_with("*cupsFilter:"))
                out << "*cupsFilter2: \"application/pdf application/vnd.cups-pdf 0 -\"\n";
        }
    }
    const std::string admin = "lpadmin -h " + server.socket_path() + " ";
    run_command(admin + "-p " + bench_queue + " -E -v file:///dev/null -P " + ppd);
    run_command(admin + "-d " + bench_queue);
}

SizePeaks measure_size(long long megabytes, const std::string& program, const std::string& directory,
                       const CupsServer& server)
{
    const std::string document = directory + "bifola-bench-document.txt";
    generate_document(document, megabytes * 1000 * 1000, Letters::ascii);
    std::printf("%lld MB document:\n", megabytes);
    std::fflush(stdout);
    SizePeaks size{megabytes, run_program(program, document, directory), 0};
    size.lp_kib = lp_peak_kib(document);
    run_command("cancel -h " + server.socket_path() + " -a " + bench_queue);
    std::printf("  BIFOLA peak %.1f MB at the printer wait, %.1f MB over the whole run (%.0f s); lp peak %.1f MB\n",
                size.program.at_wait_kib / 1024.0, size.program.whole_kib / 1024.0, size.program.seconds,
                size.lp_kib / 1024.0);
    std::fflush(stdout);
    std::remove(document.c_str());
    return size;
}

}  // namespace

int main(int argc, char** argv)
{
    long long megabytes = argc > 1 ? std::atoll(argv[1]) : 200;
    const std::string directory = bench_directory(argc, argv);
    const std::string program = argc > 3 ? argv[3] : "";
    std::printf("documents: 2 MB and %lld MB in %s, printed to the Generic PDF Printer's PPD\n", megabytes,
                directory.c_str());
    CupsServer server;
    add_bench_queue(server, directory);
    const SizePeaks small = measure_size(2, program, directory, server);
    const SizePeaks large = measure_size(megabytes, program, directory, server);
    auto growth = [](long small_kib, long large_kib) { return (large_kib - small_kib) / 1024.0; };
    std::printf("from 2 MB to %lld MB: BIFOLA %+.1f MB at the printer wait, %+.1f MB over the whole run; "
                "lp %+.1f MB\n",
                megabytes, growth(small.program.at_wait_kib, large.program.at_wait_kib),
                growth(small.program.whole_kib, large.program.whole_kib), growth(small.lp_kib, large.lp_kib));
    return 0;
}
