#include "printing/print_messages.h"

#include "files/dos_file.h"
#include "text/format_text.h"
#include "text/translation.h"

std::string job_error_text(const JobError& error)
{
    switch (error.fault) {
    case JobFault::unknown:
        return {};
    case JobFault::no_server:
        // TRANSLATORS: %s is the print server's address (host:port or a
        // socket's path).
        return format_text(_("no puedo conectar con el servidor de impresion %s"), error.detail.c_str());
    case JobFault::no_default:
        return _("no hay impresora predeterminada");
    case JobFault::no_answer:
        return _("la impresora no responde");
    case JobFault::jobs_refused:
        return _("la impresora no acepta trabajos");
    case JobFault::document_refused:
        return _("la impresora no acepta el documento");
    case JobFault::no_open_job:
        return _("no hay trabajo abierto");
    case JobFault::not_received:
        return _("la impresora no ha recibido el trabajo");
    case JobFault::sending_cut:
        return _("se ha cortado el envio a la impresora");
    case JobFault::connection_lost:
        return _("se ha perdido la conexion con el servidor de impresion");
    case JobFault::server_reason:
        return error.detail;  // the server's own words
    }
    return {};
}

std::string draw_error_text(const DrawError& error)
{
    switch (error.fault) {
    case DrawFault::none:
        return {};
    case DrawFault::font_missing:
        // TRANSLATORS: %s is the name of a font (fontconfig's).
        return format_text(_("no encuentro la letra %s (monoespaciada) para dibujar las hojas"), error.font.c_str());
    case DrawFault::font_unusable:
        // TRANSLATORS: %1$s is the name of a font, %2$s cairo's reason (in
        // English).
        return format_text(_("cairo no puede usar la letra %s: %s"), error.font.c_str(), error.reason.c_str());
    case DrawFault::sink_refused:
        return _("no se pudo entregar el documento PDF");
    case DrawFault::cairo_failed:
        // TRANSLATORS: %s is cairo's reason (in English).
        return format_text(_("cairo no pudo dibujar las hojas: %s"), error.reason.c_str());
    }
    return {};
}

std::string pdf_write_error_text(PdfWriteResult result, const std::string& reason)
{
    switch (result) {
    case PdfWriteResult::written:
        return {};
    case PdfWriteResult::refused:
        return _("no se pudo enviar");
    case PdfWriteResult::failed:
        return reason;  // qpdf's own words
    case PdfWriteResult::unreadable:
        // TRANSLATORS: %s is qpdf's reason (in English).
        return format_text(_("no se pudo leer el documento (%s)"), reason.c_str());
    case PdfWriteResult::no_document:
        return _("no hay documento");
    }
    return {};
}

std::string missing_sheets_text(const SheetRange& sheets, int count)
{
    const std::string asked = sheet_range_text(sheets);
    if (sheets.first == sheets.last)
        // TRANSLATORS: %1$s is the sheet asked for (--sheets), %2$d how
        // many sheets the document has.
        return format_text(ngettext("el documento no tiene la hoja %s (tiene %d hoja)",
                                    "el documento no tiene la hoja %s (tiene %d hojas)", count),
                           asked.c_str(), count);
    // TRANSLATORS: %1$s is the sheets asked for (--sheets), as "3-7", %2$d
    // how many sheets the document has.
    return format_text(ngettext("el documento no tiene las hojas %s (tiene %d hoja)",
                                "el documento no tiene las hojas %s (tiene %d hojas)", count),
                       asked.c_str(), count);
}

std::string settings_damage_text(const SettingsDamage& damage)
{
    const char* name = damage.name.c_str();
    switch (damage.fault) {
    case SettingsFault::none:
        return {};
    case SettingsFault::unnamed_section:
        return _("seccion sin nombre");
    case SettingsFault::not_a_line:
        // TRANSLATORS: the three kinds of line the settings file holds:
        // a section ([printer's name]), a setting and a comment.
        return _("no es [impresora], clave = valor ni comentario");
    case SettingsFault::unknown_key:
        // TRANSLATORS: %s is the key as written in the settings file.
        return format_text(_("clave desconocida: %s"), name);
    case SettingsFault::bad_value:
        // TRANSLATORS: %1$s is the key, %2$s its value as written; yes and
        // no are the file's own words, never translated.
        return format_text(_("valor no valido de %s: \"%s\" (yes o no)"), name, damage.value.c_str());
    case SettingsFault::repeated_section:
        // TRANSLATORS: %s is the name of a printer's section.
        return format_text(_("[%s] repetida"), name);
    case SettingsFault::outside_section:
        // TRANSLATORS: %s is a key written before any section.
        return format_text(_("%s fuera de una seccion [impresora]"), name);
    case SettingsFault::repeated_key:
        // TRANSLATORS: %1$s is the key, %2$s the printer's section.
        return format_text(_("%s repetida en [%s]"), name, damage.section.c_str());
    }
    return {};
}

const SettingsWords& settings_file_words()
{
    // Translated once, the first time a file is written.
    static const std::string comment =
        // TRANSLATORS: the comment a new settings file starts with. Every
        // line starts with "#" and ends with a line end; the keys and
        // their values (reverse-backs, rotate-backs, yes) and the option
        // --test-sheets are the file's and the program's own, never
        // translated.
        _("# BIFOLA: como toma cada impresora el papel de vuelta, una seccion por\n"
          "# impresora con su nombre en el servidor de impresion:\n"
          "#   reverse-backs = yes   los dorsos del ultimo al primero\n"
          "#   rotate-backs = yes    cada dorso girado 180 grados (solo paginas PDF)\n"
          "# bifola --test-sheets lo averigua y lo guarda aqui.\n");
    // TRANSLATORS: written before a damaged line of the settings file,
    // which keeps it as a comment: starts with "#" and ends with ": ".
    static const std::string damaged_mark = _("# no valida: ");
    static const SettingsWords words{comment, damaged_mark};
    return words;
}

std::string cannot_write_text(const std::string& path, const std::string& reason)
{
    // TRANSLATORS: %1$s is a file, %2$s why (the system's words).
    return format_text(_("no puedo escribir %s (%s)"), path.c_str(), reason.c_str());
}

std::string cannot_read_text(const std::string& path, const std::string& reason)
{
    // TRANSLATORS: %1$s is a file, %2$s why (the system's words).
    return format_text(_("no puedo leer %s (%s)"), path.c_str(), reason.c_str());
}

std::string output_is_document_text(const std::string& path)
{
    // TRANSLATORS: %s is the file named by --output.
    return format_text(_("no puedo escribir %s (es el documento)"), path.c_str());
}

std::string output_is_page_file_text(const std::string& path)
{
    // TRANSLATORS: %s is the file named by --output, one of the page
    // files the run writes its sides in.
    return format_text(_("no puedo escribir %s (es un archivo auxiliar)"), path.c_str());
}

std::string printer_error_text(const std::string& reason)
{
    if (reason.empty())
        return _("error de impresora");
    // TRANSLATORS: %s is why the printer failed, one of this program's
    // sentences or the print server's own words.
    return format_text(_("error de impresora: %s"), reason.c_str());
}

std::string job_stopped_text(const JobStatus& job)
{
    const char* reason = job.reason.c_str();  // the server's own words
    if (job.state == JobState::cancelled)
        return job.reason.empty() ? std::string(_("error de impresora: trabajo cancelado"))
                                  // TRANSLATORS: %s is the print server's reason.
                                  : format_text(_("error de impresora: trabajo cancelado (%s)"), reason);
    return job.reason.empty() ? std::string(_("error de impresora: trabajo abortado"))
                              // TRANSLATORS: %s is the print server's reason.
                              : format_text(_("error de impresora: trabajo abortado (%s)"), reason);
}

std::string paper_missing_text(const std::string& media)
{
    // TRANSLATORS: %s is the paper's name (--media), as "A4" or "Letter".
    return format_text(_("la impresora no tiene papel %s"), media.c_str());
}

std::string booklet_refused_text()
{
    return _("la impresora recibe texto: no puede poner dos paginas en una cara (--booklet)");
}

std::string text_printer_text(const std::string& destination, const std::string& document_path)
{
    // TRANSLATORS: %1$s is the printer's name, %2$s the document.
    return format_text(_("la impresora %s recibe solo texto: no puede imprimir el PDF %s (--pdf se lo envia igual)"),
                       destination.c_str(), document_path.c_str());
}

std::string side_writer_error_text(DocumentKind kind, const std::string& document_name, const std::string& error)
{
    if (kind == DocumentKind::pdf)
        // TRANSLATORS: %1$s is the PDF document, %2$s why.
        return format_text(_("error al copiar las paginas de %s: %s"), document_name.c_str(), error.c_str());
    // TRANSLATORS: %s is why.
    return format_text(_("error al dibujar las paginas: %s"), error.c_str());
}

std::string page_file_text(PageFileFault fault, const std::string& name, int error)
{
    const char* file = name.c_str();
    const std::string reason = error == 0 ? std::string() : system_error_text(error);
    if (fault == PageFileFault::cannot_open)
        return error == 0 ? format_text(_("no puedo abrir %s"), file)
                          // TRANSLATORS: %1$s is a file, %2$s why (the system's words).
                          : format_text(_("no puedo abrir %s (%s)"), file, reason.c_str());
    return error == 0 ? format_text(_("error al leer %s"), file)
                      // TRANSLATORS: %1$s is a file, %2$s why (the system's words).
                      : format_text(_("error al leer %s (%s)"), file, reason.c_str());
}

std::string settings_unreadable_text(const std::string& path, int error)
{
    // TRANSLATORS: %1$s is the settings file, %2$s why (the system's
    // words).
    return format_text(_("no puedo leer %s (%s); por esta vez no se usa"), path.c_str(),
                       system_error_text(error).c_str());
}

std::string settings_damaged_text(const std::string& path, const SettingsDamage& damage)
{
    // TRANSLATORS: %1$s is the settings file, %2$d the damaged line's
    // number, %3$s what is wrong with it.
    return format_text(_("%s, linea %d: %s; por esta vez no se usa"), path.c_str(), damage.line,
                       settings_damage_text(damage).c_str());
}

std::string no_settings_folder_text()
{
    return _("no hay carpeta donde guardarlo (ni XDG_CONFIG_HOME ni HOME)");
}

std::string rotate_backs_text(bool asked_on_command_line, const std::string& destination,
                              const std::string& settings_path)
{
    if (asked_on_command_line)
        return _("--rotate-backs gira solo paginas PDF, y los dorsos van como texto");
    // TRANSLATORS: %1$s is the printer's section, %2$s the settings file;
    // "rotate-backs = yes" is the file's own line.
    return format_text(_("rotate-backs = yes de [%s] en %s gira solo paginas PDF, y los dorsos van como texto "
                         "(--no-rotate-backs no los gira)"),
                       destination.c_str(), settings_path.c_str());
}

std::string side_job_title(const std::string& document_name, bool backs)
{
    const char* name = document_name.c_str();
    if (backs)
        // TRANSLATORS: the title of the backs' job on the print server; %s
        // is the document's name.
        return format_text(_("%s (faz 2)"), name);
    // TRANSLATORS: the title of the fronts' job on the print server; %s is
    // the document's name.
    return format_text(_("%s (faz 1)"), name);
}
