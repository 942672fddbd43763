// The print stage's words for what the printer answered: each a whole
// sentence or part of one, made here alone.
#pragma once

#include <string>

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
