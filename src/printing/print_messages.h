// The print stage's words for what the printer answered: each a whole
// sentence or part of one, made here alone.
#pragma once

#include <string>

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
