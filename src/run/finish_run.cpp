// The end of a run: files closed, page files deleted, farewell.
#include "run/finish_run.h"

#include "console/console.h"
#include "console/messages.h"
#include "pagination/page_files.h"
#include "run/program_exit.h"
#include "run/run_state.h"

namespace {

// Only a page file that this run created is deleted; one it refused to
// take over is left alone and reported like any failed deletion.
void delete_page_file(const std::string& path, bool created)
{
    if (!created || !dos_delete(path)) {
        write_message("error al borrar\n");
        run_failed = true;
    }
}

}  // namespace

void finish_run()
{
    document.close();
    front_page_file.close();
    back_page_file.close();
    delete_page_file(front_page_path(), front_page_created);
    delete_page_file(back_page_path(), back_page_created);
    console_set_cursor(CursorShape::normal);
    console_clear();
    write_message("Listo jefe!\n");
    end_program(run_failed ? 1 : 0);
}
