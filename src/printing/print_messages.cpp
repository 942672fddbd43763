#include "printing/print_messages.h"

#include "files/dos_file.h"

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

std::string cannot_write_text(const std::string& path, const std::string& reason)
{
    return "no puedo escribir " + path + " (" + reason + ")";
}

std::string cannot_read_text(const std::string& path, const std::string& reason)
{
    return "no puedo leer " + path + " (" + reason + ")";
}

std::string output_is_document_text(const std::string& path)
{
    return cannot_write_text(path, "es el documento");
}

std::string output_is_page_file_text(const std::string& path)
{
    return cannot_write_text(path, "es un archivo auxiliar");
}

std::string printer_error_text(const std::string& reason)
{
    return reason.empty() ? "error de impresora" : "error de impresora: " + reason;
}

std::string job_stopped_text(const JobStatus& job)
{
    std::string stopped = job.state == JobState::cancelled ? "trabajo cancelado" : "trabajo abortado";
    if (!job.reason.empty())
        stopped += " (" + job.reason + ")";
    return printer_error_text(stopped);
}

std::string paper_missing_text(const std::string& media)
{
    return "la impresora no tiene papel " + media;
}

std::string booklet_refused_text()
{
    return "la impresora recibe texto: no puede poner dos paginas en una cara (--booklet)";
}

std::string text_printer_text(const std::string& destination, const std::string& document_path)
{
    return "la impresora " + destination + " recibe solo texto: no puede imprimir el PDF " + document_path +
           " (--pdf se lo envia igual)";
}

std::string side_writer_error_text(DocumentKind kind, const std::string& document_name, const std::string& error)
{
    const std::string what =
        kind == DocumentKind::pdf ? "error al copiar las paginas de " + document_name : "error al dibujar las paginas";
    return what + ": " + error;
}

std::string page_file_text(PageFileFault fault, const std::string& name, int error)
{
    std::string text = (fault == PageFileFault::cannot_open ? "no puedo abrir " : "error al leer ") + name;
    if (error != 0)
        text += " (" + system_error_text(error) + ")";
    return text;
}

namespace {

constexpr const char* not_used = "; por esta vez no se usa";

}  // namespace

std::string settings_unreadable_text(const std::string& path, int error)
{
    return cannot_read_text(path, system_error_text(error)) + not_used;
}

std::string settings_damaged_text(const std::string& path, const SettingsDamage& damage)
{
    return path + ", linea " + std::to_string(damage.line) + ": " + settings_damage_text(damage) + not_used;
}

std::string no_settings_folder_text()
{
    return "no hay carpeta donde guardarlo (ni XDG_CONFIG_HOME ni HOME)";
}

std::string rotate_backs_text(bool asked_on_command_line, const std::string& destination,
                              const std::string& settings_path)
{
    if (asked_on_command_line)
        return "--rotate-backs gira solo paginas PDF, y los dorsos van como texto";
    return "rotate-backs = yes de [" + destination + "] en " + settings_path +
           " gira solo paginas PDF, y los dorsos van como texto (--no-rotate-backs no los gira)";
}
