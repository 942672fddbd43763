#include "program/document_check.h"

#include "files/document_kind.h"
#include "files/dos_file.h"
#include "printing/print_messages.h"
#include "process/child_process.h"
#include "process/ghostscript.h"
#include "program/document_messages.h"
#include "run/error_line.h"
#include "run/run_state.h"
#include "text/format_text.h"
#include "text/translation.h"

namespace {

std::string check_pdf(const std::string& path)
{
    const char* p = path.c_str();
    if (run_options().side_format == SideFormat::text)
        return format_text(_("%s es un PDF: --text no puede imprimirlo como texto"), p);
    if (run_options().header)
        return format_text(_("%s es un PDF: tiene sus propias paginas, --header es para textos"), p);
    UniqueFd file = document.whole_file();
    if (!file.valid())
        return cannot_read_text(path, system_error_text(document.error()));
    const PdfOpenResult opened = pdf_document.open(std::move(file), path);
    // qpdf's reason, in its own words, when it gave one.
    const std::string& reason = pdf_document.reason();
    const char* r = reason.c_str();
    switch (opened) {
    case PdfOpenResult::opened:
        return {};
    case PdfOpenResult::needs_password:
        // TRANSLATORS: %1$s the document, %2$s qpdf's reason (in English).
        return reason.empty() ? format_text(_("el PDF %s pide una contrasena"), p)
                              : format_text(_("el PDF %s pide una contrasena (%s)"), p, r);
    case PdfOpenResult::unreadable:
        // TRANSLATORS: %1$s the document, %2$s qpdf's reason (in English).
        return reason.empty() ? format_text(_("no puedo leer el PDF %s"), p)
                              : format_text(_("no puedo leer el PDF %s (%s)"), p, r);
    case PdfOpenResult::no_pages:
        return format_text(_("el PDF %s no tiene paginas"), p);
    }
    return {};
}

// A PostScript document is converted to a PDF once the splash is gone:
// here only Ghostscript is looked for.
std::string check_postscript(const std::string& path)
{
    const char* p = path.c_str();
    if (run_options().side_format == SideFormat::text)
        return format_text(_("%s es PostScript: --text no puede imprimirlo como texto"), p);
    if (run_options().header)
        return format_text(_("%s es PostScript: tiene sus propias paginas, --header es para textos"), p);
    postscript_converter = find_program(ghostscript_program);
    if (postscript_converter.empty())
        // TRANSLATORS: %1$s the document, %2$s Ghostscript's program (gs),
        // %3$s the package that has it.
        return format_text(_("%s es PostScript y no encuentro Ghostscript (%s) para convertirlo a PDF: "
                             "instale el paquete %s"),
                           p, ghostscript_program, ghostscript_package);
    return {};
}

}  // namespace

std::string check_document()
{
    const std::string path = document_in_messages();
    std::string_view first = document.first_bytes(kind_bytes);
    if (document.failed())
        return error_line(cannot_read_text(path, system_error_text(document.error())));
    DocumentKind kind = document_kind(first);
    run_document_kind = kind;
    std::string fault;
    if (kind == DocumentKind::pdf)
        fault = check_pdf(path);
    else if (kind == DocumentKind::postscript)
        fault = check_postscript(path);
    else
        fault = refused_kind_text(kind, path, run_options().standard_input);
    return fault.empty() ? fault : error_line(fault);
}
