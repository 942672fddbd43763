// The print stage's words for what the printer answered: each a whole
// sentence or part of one, made here alone, in the user's language.
#pragma once

#include <string>

#include <vector>

#include "files/document_kind.h"
#include "files/paper_path_settings.h"
#include "pdf/draw_error.h"
#include "pdf/pdf_document.h"
#include "print_server/printer_backend.h"
#include "run/sheet_range.h"

// Why the printer failed, as the user reads it after "error de
// impresora: "; empty when the printer said nothing.
std::string job_error_text(const JobError& error);

// Why PDF pages could not be drawn, a whole sentence.
std::string draw_error_text(const DrawError& error);

// Why a PDF document's pages could not be copied, from qpdf's reason.
std::string pdf_write_error_text(PdfWriteResult result, const std::string& reason);

// A range of sheets the document does not have all of: "el documento no
// tiene las hojas 3-7 (tiene 4 hojas)", "la hoja 9", "(tiene 1 hoja)".
std::string missing_sheets_text(const SheetRange& sheets, int count);

// What is wrong with a damaged line of the settings file: "clave
// desconocida: colores", "valor no valido de reverse-backs: \"quiza\" (yes
// o no)"...
std::string settings_damage_text(const SettingsDamage& damage);
// The settings file's own words: the comment a new one starts with, and
// the mark a damaged line is kept after.
const SettingsWords& settings_file_words();

// A file the run cannot write or read, with why: "no puedo escribir
// <path> (<reason>)", "no puedo leer <path> (<reason>)".
std::string cannot_write_text(const std::string& path, const std::string& reason);
std::string cannot_read_text(const std::string& path, const std::string& reason);
// Why the --output file cannot be the file of the sheets.
std::string output_is_document_text(const std::string& path);
std::string output_is_page_file_text(const std::string& path);

// The printer failed: "error de impresora", or "error de impresora:
// <reason>" when it said why.
std::string printer_error_text(const std::string& reason);
// The server cancelled or gave up on a job: "error de impresora: trabajo
// cancelado (<the server's reason>)", "... trabajo abortado".
std::string job_stopped_text(const JobStatus& job);
// The printer names none of its papers as asked.
std::string paper_missing_text(const std::string& media);
// A booklet for a printer that takes text.
std::string booklet_refused_text();
// A PDF document for a printer that takes only text.
std::string text_printer_text(const std::string& destination, const std::string& document_path);
// The title of a side's job on the print server: "<document> (faz 1)",
// "<document> (faz 2)" for the backs.
std::string side_job_title(const std::string& document_name, bool backs);
// A side's pages could not be copied out of the PDF document or drawn.
std::string side_writer_error_text(DocumentKind kind, const std::string& document_name, const std::string& error);

// What went wrong with a page file: it would not open again, or not be
// read to its end.
enum class PageFileFault { cannot_open, cannot_read };
// "no puedo abrir <name> (<reason>)", "error al leer <name>"...
std::string page_file_text(PageFileFault fault, const std::string& name, int error);

// The settings file cannot be used this run: "no puedo leer <path>
// (<reason>); por esta vez no se usa", "<path>, linea 3: clave
// desconocida: colores; por esta vez no se usa".
std::string settings_unreadable_text(const std::string& path, int error);
std::string settings_damaged_text(const std::string& path, const SettingsDamage& damage);
// The settings file has no folder to be written in.
std::string no_settings_folder_text();
// Backs to be turned for a printer that gets them as text, asked on the
// command line (--rotate-backs) or remembered in the settings file for
// the destination.
std::string rotate_backs_text(bool asked_on_command_line, const std::string& destination,
                              const std::string& settings_path);
