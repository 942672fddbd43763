#include "program/document_check.h"

#include "files/document_kind.h"
#include "files/dos_file.h"
#include "process/child_process.h"
#include "process/ghostscript.h"
#include "program/document_messages.h"
#include "run/error_line.h"
#include "run/run_state.h"

namespace {

std::string with_reason(const std::string& message, const std::string& reason)
{
    return reason.empty() ? message : message + " (" + reason + ")";
}

std::string check_pdf(const std::string& path)
{
    if (run_options().side_format == SideFormat::text)
        return path + " es un PDF: --text no puede imprimirlo como texto";
    UniqueFd file = document.whole_file();
    if (!file.valid())
        return "no puedo leer " + path + " (" + system_error_text(document.error()) + ")";
    switch (pdf_document.open(std::move(file), path)) {
    case PdfOpenResult::opened:
        return {};
    case PdfOpenResult::needs_password:
        return with_reason("el PDF " + path + " pide una contrasena", pdf_document.reason());
    case PdfOpenResult::unreadable:
        return with_reason("no puedo leer el PDF " + path, pdf_document.reason());
    case PdfOpenResult::no_pages:
        return "el PDF " + path + " no tiene paginas";
    }
    return {};
}

// A PostScript document is converted to a PDF once the splash is gone:
// here only Ghostscript is looked for.
std::string check_postscript(const std::string& path)
{
    if (run_options().side_format == SideFormat::text)
        return path + " es PostScript: --text no puede imprimirlo como texto";
    postscript_converter = find_program(ghostscript_program);
    if (postscript_converter.empty())
        return std::string(path) + " es PostScript y no encuentro Ghostscript (" + ghostscript_program +
               ") para convertirlo a PDF: instale el paquete " + ghostscript_package;
    return {};
}

}  // namespace

std::string check_document()
{
    const std::string& path = run_options().document_path;
    std::string_view first = document.first_bytes(kind_bytes);
    if (document.failed())
        return error_line("no puedo leer " + path + " (" + system_error_text(document.error()) + ")");
    DocumentKind kind = document_kind(first);
    run_document_kind = kind;
    std::string fault;
    if (kind == DocumentKind::pdf)
        fault = check_pdf(path);
    else if (kind == DocumentKind::postscript)
        fault = check_postscript(path);
    else if (kind != DocumentKind::text)
        fault = path + " es " + std::string(kind_name(kind)) + ", no un texto ni un PDF";
    return fault.empty() ? fault : error_line(fault);
}
