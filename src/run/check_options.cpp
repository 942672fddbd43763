/*
 * Stops a run whose --media or --output value can't be used, before the document is opened. Each
 * check returns when it finds nothing wrong; otherwise refuse() throws out of the run, so no later
 * check is reached. The paths must be set first, as the output file is compared with them.
 */
#include "run/check_options.h"

#include "console/console.h"
#include "console/messages.h"
#include "files/dos_file.h"
#include "files/replace_file.h"
#include "files/same_file.h"
#include "printer/paper_lookup.h"
#include "printer/pdf_sheets.h"
#include "run/program_exit.h"
#include "run/run_state.h"

namespace {

[[noreturn]] void refuse(const std::string& message)
{
    write_message("ERROR: " + message + "\n");
    console_set_cursor(CursorShape::normal);
    end_program(1);
}

}  // namespace

void check_media()
{
    Paper paper;
    if (!media_name.empty() && !paper_for_media(media_name, paper))
        refuse("papel desconocido: " + media_name);
    if (output_path.empty())
        return;
    // The local paper is read only when a name was given, and then the lookup above has accepted
    // it.
    sheet_paper = media_name.empty() ? system_paper() : paper;
}

void check_output_file()
{
    if (output_path.empty())
        return;
    const std::string cannot_write = "no puedo escribir " + output_path;
    if (same_file(output_path, document_path))
        refuse(cannot_write + " (es el documento)");
    if (same_file(output_path, front_page_path()) || same_file(output_path, back_page_path()))
        refuse(cannot_write + " (es un archivo auxiliar)");
    if (int error = replace_file_check(output_path); error != 0)
        refuse(cannot_write + " (" + system_error_text(error) + ")");
    std::string reason;
    if (!pdf_font_available(reason))
        refuse(reason);
}
