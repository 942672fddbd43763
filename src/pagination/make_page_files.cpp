#include "pagination/make_page_files.h"

#include <string>

#include "run/page_files.h"
#include "run/finish_run.h"
#include "run/run_state.h"

namespace {

void create_page_file(DosTextWriter& file, RunFile& listed, const char* name)
{
    listed.created = file.create_private(listed.path) == CreateResult::created;
    if (!listed.created)
        fail_run(std::string("no puedo habrir ") + name + "\n");
}

void check_page_file(const DosTextWriter& file, const char* name)
{
    if (file.failed())
        fail_run(std::string("error al escribir ") + name + " (" + system_error_text(file.error()) + ")\n");
}

}  // namespace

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
