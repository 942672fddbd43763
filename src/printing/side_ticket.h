// What each side's job pins over the destination's defaults, whatever the
// queue's administrator or the user (lpoptions) made them: the sheets
// come out one a page, on one side, upright and at the size they were
// drawn, every page of the job and nothing else, each copy of the side
// whole before the next. Every other default (tray, quality, colour,
// output bin...) goes with the job as the destination has it.
#pragma once

#include <string>

#include "print_server/job_ticket.h"
#include "print_server/printer_backend.h"

// The ticket of a side's job: copies of the whole side, collated. A PDF
// job names its paper (media), and pins what the print server's PDF
// filter (cups-filters' pdftopdf) and the printer would otherwise do to
// the pages: put several on a sheet, scale or fit them, turn, mirror or
// frame them, print some of them only or reorder them as a booklet. A PDF
// document's own pages (document_pages) are fitted to the paper as the
// queue fits any PDF: only their size, scaling and way up are not pinned,
// and media is the paper asked for, if any. The text goes as it is, to be
// printed on one side.
JobTicket side_ticket(JobFormat format, const std::string& media, int copies, bool document_pages = false);
