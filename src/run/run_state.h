// The state of one run, shared by the stages, in four parts: the options
// (fixed once the command line is checked), what is resolved once per run
// for the printer or the file (kept for both sides), the document, and the
// counters that the stages move.
#pragma once

#include <cstdint>
#include <string>
#include <deque>
#include <optional>
#include <vector>

#include "files/document_kind.h"
#include "files/dos_file.h"
#include "files/held_file.h"
#include "paper/paper.h"
#include "paper/paper_path.h"
#include "pdf/pdf_document.h"
#include "print_server/printer_backend.h"
#include "run/sheet_range.h"
#include "text/translation.h"

enum class SideFormat { automatic, text, pdf };

// A part of the paper path for this run: as the settings file remembers it
// for the destination, or as an option says (--reverse-backs and
// --no-reverse-backs, say).
enum class PathChoice { remembered, yes, no };

// The page layout's values as the command line gives them (--page-length
// and the others), each set before the form opens; none given, none set.
struct LayoutAsked {
    std::optional<std::int64_t> page_length;
    std::optional<std::int64_t> page_width;
    std::optional<std::int64_t> top_margin;
    std::optional<std::int64_t> text_end_line;
    std::optional<std::int64_t> left_margin;
    std::optional<std::int64_t> text_end_column;
    bool no_form = false;  // --no-form: from the splash straight to the split
};

// What the command line asked for, checked.
// --add-queue, --remove-queue: the run makes or removes BIFOLA's holding
// queue on the print server, and prints nothing.
enum class QueueAction { none, add, remove };

struct RunOptions {
    SideFormat side_format = SideFormat::automatic;  // --text, --pdf; else by the destination
    PathChoice reverse_backs = PathChoice::remembered;  // the backs last to first
    PathChoice rotate_backs = PathChoice::remembered;   // each back turned 180 degrees
    bool test_sheets = false;                        // --test-sheets: no document, the paper path found
    bool held_jobs = false;                          // --jobs: the document of a job the print server holds
    QueueAction queue_action = QueueAction::none;    // --add-queue, --remove-queue: no document
    std::string queue_name;                          // their =NAME, else the holding queue's own
    bool booklet = false;                            // --booklet: two pages a side, folded
    int signature_sheets = 0;                        // --booklet=N; 0: one signature of every sheet
    std::string output_path;                         // --output: the sheets to a PDF file
    int copies = 1;                                  // --copies, -n: of each side (1 to 999)
    SheetRange sheets;                               // --sheets: only these
    std::string media_name;                          // --media, as given
    bool header = false;                             // --header: a header line on every text page
    std::string header_text;                         // --header=TEXT: in place of the document's name
    LayoutAsked layout;                              // --page-length and the others, --no-form
    // The paper --media names, else the system's: what PDF pages are drawn
    // for when no destination names its own. Filled by the check.
    Paper asked_paper;
    std::string document_path;
    bool standard_input = false;  // the document is "-": it comes from standard input
    std::string aux_dir;  // prefix of the page-file names
};

// The options of this run; fixed with fix_run_options() once checked.
const RunOptions& run_options();
void fix_run_options(const RunOptions& options);

// What is decided once per run, before the first page goes out, and kept
// for every side.
struct RunSetup {
    std::string destination;  // the printer's name on the print server
    JobFormat format = JobFormat::text;
    Paper sheet_paper;        // the paper the PDF pages are drawn for
    // The paper each job names (the print server's name): the drawn pages'
    // paper; for a PDF document's pages, the one --media asks for, if any.
    std::string job_media;
    bool landscape_sheets = false;  // each sheet drawn landscape (a booklet's file of the sheets)
    int sheet_columns = 0;    // the grid of cells of every PDF page,
    int sheet_lines = 0;      // from the page files
    PaperPath paper_path;     // the destination's, remembered or as the options say
};
extern RunSetup run_setup;

// The document, open from the measuring pass to the finish.
extern DosTextReader document;
// The file the document is read from: its path, or the private copy of
// standard input.
extern std::string document_file;
// What the layout form shows of the path; a held job's title.
extern std::string document_name;
// What the screens and messages call the document that comes from standard
// input, where they would give a file's name or path; in the user's
// language where it is used.
// TRANSLATORS: the layout form shows it in a field of 12 cells.
inline constexpr const char* standard_input_name = N_("(entrada)");
// The document as the messages name it: its path as given,
// standard_input_name, or a held job's title (document_name).
std::string document_in_messages();
extern std::int16_t longest_line;  // longest line, its line feed included
// The measuring pass found valid UTF-8 with a byte above 0x7F: columns
// count characters, not bytes.
extern bool document_utf8;
// What the document is, found once by the document check: a text, split
// into the page files, or a PDF, whose own pages are printed; a PostScript
// document becomes a PDF once Ghostscript has converted it.
extern DocumentKind run_document_kind;
// A document that is a PDF, read with qpdf before the splash and open to
// the finish; closed for a text.
extern PdfDocument pdf_document;
// For a PostScript document, the Ghostscript program that converts it to
// the PDF that pdf_document then reads; empty for any other.
extern std::string postscript_converter;

// What the stages count. The split of a text counts what it writes into
// the page files (a PDF document is not split: its pages are its own); a
// print counts what its sheets hold and what of it has gone out (the
// progress goes by a text's lines, a PDF document's pages or a booklet's
// sides, as the print says: print_progress.h).
struct RunCounters {
    std::int64_t lines_written = 0;       // lines written to both page files
    std::int32_t back_pages_written = 0;  // pages written to the back page file
    bool end_of_document = false;         // the split has read the document to its end
    std::int64_t lines_to_print = 0;           // the page files' lines the print sends
    std::int64_t document_pages_to_print = 0;  // the PDF document's pages it sends
    // Its sheets as the print screen counts them: a text's back pages, a
    // PDF document's sheets (one a front page), a booklet's sheets.
    std::int32_t sheets_to_print = 0;
    std::int64_t sides_to_print = 0;           // the sides of a booklet's sheets it sends
    std::int64_t lines_printed = 0;            // page-file lines sent so far
    std::int64_t document_pages_printed = 0;   // PDF document's pages sent so far
    std::int64_t sides_printed = 0;            // sides of sheets sent so far
    std::int32_t sheets_remaining = 0;         // of sheets_to_print, by the progress
};
extern RunCounters counters;

// Set once an error message has been written: the run then ends with status 1.
extern bool run_failed;

// The files this run makes, listed before it makes them: its finish
// deletes each one, and reports one it did not create (it refused to take
// over what stood under that name). A run that lists none deletes none.
// Each is held from the time it is the run's to the end of the process:
// another run cannot take it meanwhile.
struct RunFile {
    std::string path;
    bool created = false;  // made or taken over, and held
    HeldFile hold;
    // What the run makes of the document (the folder of a PostScript
    // one's PDF): deleted on every way out, the user's leaving included.
    bool document_copy = false;
    bool folder = false;  // a private folder, deleted with what it holds
};
// The file of that path, listed once: the first call lists it, not yet
// created; later calls give that entry again.
RunFile& run_file(const std::string& path);
const std::deque<RunFile>& run_files();  // references stay valid
// The run gives up every file it listed: each is let go (one it made and
// never wrote is removed), and the finish deletes none of them.
void drop_run_files();
// Deletes one, a folder with what it holds; false if it stays.
bool delete_run_file(const RunFile& file);

// The names of the page files, and their full paths for this run.
inline constexpr const char* front_page_name = "bifola.up";
inline constexpr const char* back_page_name = "bifola.dwn";
// The private copy of standard input: this name and six characters of its
// own, beside the page files.
inline constexpr const char* input_copy_name = "bifola.in";
std::string front_page_path();
std::string back_page_path();

// Everything above, the page files and their index, and the page layout
// back to their state at the start of a run.
void reset_run();
