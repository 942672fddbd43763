/*
 * Turns bad option values and combinations into a message, stopping at the first fault found.
 * check_options looks at the media name, then at options that exclude each other, and last at the
 * output file. resolve_asked_paper belongs after it, because on its own it puts the system's paper
 * in place of an unknown name without a word.
 */
#include "program/check_options.h"

#include "files/dos_file.h"
#include "files/replace_file.h"
#include "files/same_file.h"
#include "print_server/paper_lookup.h"
#include "pdf/pdf_sheets.h"
#include "printing/print_messages.h"
#include "program/held_jobs_messages.h"
#include "text/format_text.h"
#include "text/translation.h"

namespace {

std::string check_media(const RunOptions& options)
{
    // Only whether the name is known matters here: the paper found is dropped, and
    // resolve_asked_paper looks it up again.
    Paper paper;
    if (!options.media_name.empty() && !paper_for_media(options.media_name, paper))
        return format_text(_("papel desconocido: %s"), options.media_name.c_str());
    return {};
}

std::string check_output_file(const RunOptions& options)
{
    const std::string& output = options.output_path;
    if (output.empty())
        return {};
    if (!options.standard_input && same_file(output, options.document_path))
        return output_is_document_text(output);
    if (same_file(output, options.aux_dir + front_page_name) ||
        same_file(output, options.aux_dir + back_page_name))
        return output_is_page_file_text(output);
    if (int error = replace_file_check(output); error != 0)
        return cannot_write_text(output, system_error_text(error));
    // The font is asked for only when an output file is named; a run to the printer has already
    // returned above.
    DrawError font;
    if (!pdf_font_available(font))
        return draw_error_text(font);
    return {};
}

}  // namespace

std::string check_options(const RunOptions& options)
{
    if (std::string fault = check_media(options); !fault.empty())
        return fault;
    if (options.booklet && options.side_format == SideFormat::text)
        return _("--booklet no va con --text: el texto no puede poner dos paginas en una cara");
    // What comes out of the printer is the test's answer.
    if (options.test_sheets && !options.output_path.empty())
        return _("--test-sheets imprime en la impresora, sin --output");
    if (options.test_sheets && options.booklet)
        return _("--test-sheets imprime hojas de una pagina por cara, sin --booklet");
    if (options.test_sheets && options.copies != 1)
        return _("--test-sheets imprime una vez cada hoja, sin --copies");
    if (options.test_sheets && options.header)
        return _("--test-sheets imprime sus propias paginas, sin --header");
    if (options.test_sheets && !options.sheets.every_sheet())
        return _("--test-sheets imprime sus dos hojas, sin --sheets");
    // The document is printed on the printer, once taken from the server.
    if (options.held_jobs && !options.output_path.empty())
        return held_jobs_with_output_text();
    if (options.held_jobs && options.test_sheets)
        return held_jobs_with_test_sheets_text();
    // Comes last, so that test sheets or held jobs combined with an output file are refused for
    // that reason before the file itself is examined.
    return check_output_file(options);
}

void resolve_asked_paper(RunOptions& options)
{
    // An empty name skips the lookup. Otherwise the lookup itself fills asked_paper, and the
    // system's paper replaces it only if that fails.
    if (options.media_name.empty() || !paper_for_media(options.media_name, options.asked_paper))
        options.asked_paper = system_paper();
}
