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

std::string settings_damage_text(const SettingsDamage& damage)
{
    switch (damage.fault) {
    case SettingsFault::none:
        return {};
    case SettingsFault::unnamed_section:
        return "seccion sin nombre";
    case SettingsFault::not_a_line:
        return "no es [impresora], clave = valor ni comentario";
    case SettingsFault::unknown_key:
        return "clave desconocida: " + damage.name;
    case SettingsFault::bad_value:
        return "valor no valido de " + damage.name + ": \"" + damage.value + "\" (yes o no)";
    case SettingsFault::repeated_section:
        return "[" + damage.name + "] repetida";
    case SettingsFault::outside_section:
        return damage.name + " fuera de una seccion [impresora]";
    case SettingsFault::repeated_key:
        return damage.name + " repetida en [" + damage.section + "]";
    }
    return {};
}

const SettingsWords& settings_file_words()
{
    static const SettingsWords words{
        "# BIFOLA: como toma cada impresora el papel de vuelta, una seccion por\n"
        "# impresora con su nombre en el servidor de impresion:\n"
        "#   reverse-backs = yes   los dorsos del ultimo al primero\n"
        "#   rotate-backs = yes    cada dorso girado 180 grados (solo paginas PDF)\n"
        "# bifola --test-sheets lo averigua y lo guarda aqui.\n",
        "# no valida: "};
    return words;
}
