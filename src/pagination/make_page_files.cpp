#include "pagination/make_page_files.h"

#include <string>

#include "run/error_line.h"
#include "run/page_files.h"
#include "run/finish_run.h"
#include "run/run_state.h"

namespace {

// Another run holds the page files; this one is told where else to put
// its own: DIR, or for the test sheets, which take no DIR, TMPDIR.
std::string page_files_busy()
{
    return error_line("otra ejecucion de bifola que sigue en marcha tiene " + front_page_path() + " y " +
                      back_page_path()) +
           (run_options().test_sheets
                ? "Use otra carpeta temporal: TMPDIR=CARPETA bifola --test-sheets\n"
                : "Use otra carpeta para los archivos de paginas: bifola DOCUMENTO DIR/\n");
}

// Holds the listed file for the run unless it is held already.
HoldResult hold_run_file(RunFile& listed)
{
    if (listed.created)
        return HoldResult::held;
    HoldResult result = listed.hold.hold(listed.path);
    listed.created = result == HoldResult::held;
    return result;
}

void create_page_file(DosTextWriter& file, RunFile& listed, const char* name)
{
    HoldResult result = hold_run_file(listed);
    if (result == HoldResult::busy)
        fail_run(page_files_busy());
    UniqueFd fd;
    if (listed.created)
        fd = listed.hold.write_from_start();
    if (!fd.valid())
        fail_run(std::string("no puedo habrir ") + name + "\n");
    file.open(std::move(fd));
}

void check_page_file(const DosTextWriter& file, const char* name)
{
    if (file.failed())
        fail_run(std::string("error al escribir ") + name + " (" + system_error_text(file.error()) + ")\n");
}

}  // namespace

std::string hold_page_files()
{
    HoldResult result = hold_run_file(run_file(front_page_path()));
    if (result == HoldResult::held)
        result = hold_run_file(run_file(back_page_path()));
    if (result == HoldResult::held)
        return {};
    drop_run_files();
    return result == HoldResult::busy ? page_files_busy() : std::string();
}

void create_page_files()
{
    // Both are the run's before either is made: should the first be
    // refused, the finish reports the second as not deleted too.
    RunFile& fronts = run_file(front_page_path());
    RunFile& backs = run_file(back_page_path());
    create_page_file(front_page_file, fronts, front_page_name);
    create_page_file(back_page_file, backs, back_page_name);
}

void check_page_files()
{
    check_page_file(front_page_file, front_page_name);
    check_page_file(back_page_file, back_page_name);
}
