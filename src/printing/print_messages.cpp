#include "printing/print_messages.h"

std::string job_error_text(const JobError& error)
{
    switch (error.fault) {
    case JobFault::unknown:
        return {};
    case JobFault::no_server:
        return "no puedo conectar con el servidor de impresion " + error.detail;
    case JobFault::no_default:
        return "no hay impresora predeterminada";
    case JobFault::no_answer:
        return "la impresora no responde";
    case JobFault::jobs_refused:
        return "la impresora no acepta trabajos";
    case JobFault::document_refused:
        return "la impresora no acepta el documento";
    case JobFault::no_open_job:
        return "no hay trabajo abierto";
    case JobFault::not_received:
        return "la impresora no ha recibido el trabajo";
    case JobFault::sending_cut:
        return "se ha cortado el envio a la impresora";
    case JobFault::connection_lost:
        return "se ha perdido la conexion con el servidor de impresion";
    case JobFault::server_reason:
        return error.detail;
    }
    return {};
}

std::string draw_error_text(const DrawError& error)
{
    switch (error.fault) {
    case DrawFault::none:
        return {};
    case DrawFault::font_missing:
        return "no encuentro la letra " + error.font + " (monoespaciada) para dibujar las hojas";
    case DrawFault::font_unusable:
        return "cairo no puede usar la letra " + error.font + ": " + error.reason;
    case DrawFault::sink_refused:
        return "no se pudo entregar el documento PDF";
    case DrawFault::cairo_failed:
        return "cairo no pudo dibujar las hojas: " + error.reason;
    }
    return {};
}

std::string pdf_write_error_text(PdfWriteResult result, const std::string& reason)
{
    switch (result) {
    case PdfWriteResult::written:
        return {};
    case PdfWriteResult::refused:
        return "no se pudo enviar";
    case PdfWriteResult::failed:
        return reason;
    case PdfWriteResult::unreadable:
        return "no se pudo leer el documento (" + reason + ")";
    case PdfWriteResult::no_document:
        return "no hay documento";
    }
    return {};
}

std::string missing_sheets_text(const SheetRange& sheets, int count)
{
    const std::string asked = (sheets.first == sheets.last ? "la hoja " : "las hojas ") + sheet_range_text(sheets);
    const std::string has = std::to_string(count) + (count == 1 ? " hoja" : " hojas");
    return "el documento no tiene " + asked + " (tiene " + has + ")";
}
