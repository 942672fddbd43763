// The print stage's ways out on a fault: the message, then the finish
// (the page files are deleted; the run ends with status 1, without "Ok").
#pragma once

#include <string>

#include "print_server/printer.h"
#include "printing/print_messages.h"

// The printer refused the job or failed while it was being sent.
[[noreturn]] void printer_failed();
// The printer cancelled or gave up on a side's job after it was sent:
// "error de impresora: trabajo cancelado (<the server's reason>)". A job
// that the printer still holds (stopped) is cancelled first.
[[noreturn]] void printer_job_failed(const JobStatus& job);
// Where the side sent last stands on the printer; one that the printer
// cancelled or gave up on ends the run with printer_job_failed().
JobStatus check_last_job();
// The printer lists its paper sizes and media names none of them:
// "ERROR: la impresora no tiene papel <media>". Nothing has been sent.
[[noreturn]] void paper_failed(const std::string& media);
// A booklet for a printer that takes the text as it is, which cannot lay
// two pages on a side: "ERROR: la impresora recibe texto: no puede poner
// dos paginas en una cara (--booklet)". Nothing has been sent.
[[noreturn]] void booklet_failed();
// The printer takes text (a raw queue) and the document is a PDF, which
// it would print as text: "ERROR: la impresora <name> recibe solo texto:
// no puede imprimir el PDF <document> (--pdf se lo envia igual)". Nothing
// has been sent.
[[noreturn]] void text_printer_failed();
// The pages could not be drawn, or there is no font to draw them in.
[[noreturn]] void pdf_failed(const std::string& reason);
// A page file that could not be opened again or read to its end:
// "no puedo abrir <name> (<reason>)", "error al leer <name>".
[[noreturn]] void page_file_failed(PageFileFault fault, const std::string& name, int error);
// A range of sheets (--sheets) that the document does not have ends the
// run before anything is sent: "ERROR: el documento no tiene las hojas
// 3-7 (tiene 4 hojas)".
void check_sheet_range();
// The file of the sheets could not be written:
// "no puedo escribir <the --output file> (<reason>)".
[[noreturn]] void output_file_failed(const std::string& reason);
