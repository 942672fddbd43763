#include "pagination/make_page_files.h"

#include <string>

#include "run/error_line.h"
#include "run/page_files.h"
#include "run/finish_run.h"
#include "run/run_state.h"
#include "text/format_text.h"
#include "text/translation.h"

namespace {

// Another run holds the page files; this one is told where else to put
// its own: DIR, or for the test sheets, which take no DIR, TMPDIR.
std::string page_files_busy()
{
    const std::string held = format_text(_("otra ejecucion de bifola que sigue en marcha tiene %s y %s"),
                                         front_page_path().c_str(), back_page_path().c_str());
    // TRANSLATORS: CARPETA stands for a folder the user names; TMPDIR= and
    // bifola --test-sheets are typed as they are.
    const char* tmpdir_advice = _("Use otra carpeta temporal: TMPDIR=CARPETA bifola --test-sheets");
    // TRANSLATORS: DOCUMENTO and DIR stand for what the user names, as in
    // the usage text.
    const char* dir_advice = _("Use otra carpeta para los archivos de paginas: bifola DOCUMENTO DIR/");
    return error_line(held) + (run_options().test_sheets ? tmpdir_advice : dir_advice) + "\n";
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
        fail_run(format_text(_("no puedo habrir %s"), name) + "\n");
    file.open(std::move(fd));
}

void check_page_file(const DosTextWriter& file, const char* name)
{
    if (file.failed())
        fail_run(format_text(_("error al escribir %s (%s)"), name, system_error_text(file.error()).c_str()) + "\n");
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
