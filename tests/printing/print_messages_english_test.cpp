// The print stage's sentences under English, each as the user reads it
// with its values in place, in a table: every message the stage makes,
// from the catalogue built beside the program. A message whose text is not
// marked for translation, or that the catalogue lacks, reads in Spanish
// here.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <ostream>
#include <string>

#include "printing/print_messages.h"
#include "support/process_language.h"

namespace {

// Checks the English wording of the print stage's messages by running one parameterized test body
// over a table of cases. A row pairs a callable that builds the message with the exact sentence
// expected. The test body first sets the process language, then calls the row's callable, and
// compares the whole string. That order matters: a message built earlier, while the table itself
// was being initialized, would be made before English was in force. Adding a row is enough to add
// a test, since the instantiation takes the entire array.
struct EnglishCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores, as GoogleTest requires of parameter names.
    const char* name;
    // Held as a callable rather than a finished string so that the text is produced inside the
    // test body, after the language is set. The lambdas capture nothing, so a row carries all its
    // values itself.
    std::function<std::string()> message;
    std::string english;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// EnglishCase. Without it a failure report would show the case as raw bytes instead of its name.
void PrintTo(const EnglishCase& c, std::ostream* out) { *out << c.name; }

// The optional strings are positional: a case that needs a section but no value must still pass an
// empty value, as RepeatedKey does with "rotate-backs", "", "laser".
SettingsDamage damage(SettingsFault fault, const std::string& name = {}, const std::string& value = {},
                      const std::string& section = {})
{
    return {3, fault, name, value, section};
}

// Also used nested: in PrinterErrorWhy it yields "the printer is not responding", which
// printer_error_text puts after "printer error: ". Both calls happen inside the row's lambda, so
// both parts are built under the same language.
std::string job_error(JobFault fault, const std::string& detail = {}) { return job_error_text({fault, detail}); }

// Many messages appear twice, with and without a reason: an empty string or an error number of 0
// must leave no empty parentheses or dangling colon. The missing-sheet rows cover the four mixes
// of singular and plural, because the sheets asked for and the sheets present are worded
// separately: {3, 3} of 1 gives "sheet 3 (it has 1 sheet)", {3, 7} of 4 gives "sheets 3-7 (it has
// 4 sheets)". Rows with ENOENT, EIO or EACCES expect the system's own wording for that error,
// which can differ between C libraries.
const EnglishCase cases[] = {
    {"NoServer", [] { return job_error(JobFault::no_server, "localhost:631"); },
     "cannot connect to the print server localhost:631"},
    {"NoDefault", [] { return job_error(JobFault::no_default); }, "there is no default printer"},
    {"NoAnswer", [] { return job_error(JobFault::no_answer); }, "the printer is not responding"},
    {"JobsRefused", [] { return job_error(JobFault::jobs_refused); }, "the printer does not accept jobs"},
    {"DocumentRefused", [] { return job_error(JobFault::document_refused); },
     "the printer does not accept the document"},
    {"NoOpenJob", [] { return job_error(JobFault::no_open_job); }, "there is no open job"},
    {"NotReceived", [] { return job_error(JobFault::not_received); }, "the printer has not received the job"},
    {"SendingCut", [] { return job_error(JobFault::sending_cut); }, "sending to the printer was cut off"},
    {"ConnectionLost", [] { return job_error(JobFault::connection_lost); },
     "the connection to the print server was lost"},
    {"ServersOwnWords", [] { return job_error(JobFault::server_reason, "Unsupported format"); },
     "Unsupported format"},
    {"PrinterError", [] { return printer_error_text(""); }, "printer error"},
    {"PrinterErrorWhy", [] { return printer_error_text(job_error(JobFault::no_answer)); },
     "printer error: the printer is not responding"},
    {"JobCancelled", [] { return job_stopped_text({JobState::cancelled, ""}); }, "printer error: job cancelled"},
    {"JobCancelledWhy", [] { return job_stopped_text({JobState::cancelled, "Canceled by admin"}); },
     "printer error: job cancelled (Canceled by admin)"},
    {"JobAborted", [] { return job_stopped_text({JobState::aborted, ""}); }, "printer error: job aborted"},
    {"JobAbortedWhy", [] { return job_stopped_text({JobState::aborted, "Filter failed"}); },
     "printer error: job aborted (Filter failed)"},
    {"FontMissing", [] { return draw_error_text({DrawFault::font_missing, "Courier", ""}); },
     "cannot find the font Courier (monospaced) to draw the sheets"},
    {"FontUnusable", [] { return draw_error_text({DrawFault::font_unusable, "Courier", "no glyphs"}); },
     "cairo cannot use the font Courier: no glyphs"},
    {"SinkRefused", [] { return draw_error_text({DrawFault::sink_refused, "", ""}); },
     "the PDF document could not be delivered"},
    {"CairoFailed", [] { return draw_error_text({DrawFault::cairo_failed, "", "out of memory"}); },
     "cairo could not draw the sheets: out of memory"},
    {"PdfNotSent", [] { return pdf_write_error_text(PdfWriteResult::refused, ""); }, "it could not be sent"},
    {"PdfUnreadable", [] { return pdf_write_error_text(PdfWriteResult::unreadable, "bad xref"); },
     "the document could not be read (bad xref)"},
    {"PdfNoDocument", [] { return pdf_write_error_text(PdfWriteResult::no_document, ""); },
     "there is no document"},
    {"PagesNotCopied", [] { return side_writer_error_text(DocumentKind::pdf, "A.PDF", "bad xref"); },
     "error copying the pages of A.PDF: bad xref"},
    {"PagesNotDrawn", [] { return side_writer_error_text(DocumentKind::text, "A.TXT", "out of memory"); },
     "error drawing the pages: out of memory"},
    {"OneSheetOfOne", [] { return missing_sheets_text({3, 3}, 1); },
     "the document does not have sheet 3 (it has 1 sheet)"},
    {"OneSheetOfMany", [] { return missing_sheets_text({9, 9}, 4); },
     "the document does not have sheet 9 (it has 4 sheets)"},
    {"SheetsOfOne", [] { return missing_sheets_text({2, 5}, 1); },
     "the document does not have sheets 2-5 (it has 1 sheet)"},
    {"SheetsOfMany", [] { return missing_sheets_text({3, 7}, 4); },
     "the document does not have sheets 3-7 (it has 4 sheets)"},
    {"NoPaper", [] { return paper_missing_text("A5"); }, "the printer has no A5 paper"},
    {"BookletOnText", [] { return booklet_refused_text(); },
     "the printer takes text: it cannot put two pages on one side (--booklet)"},
    {"PdfOnText", [] { return text_printer_text("laser", "A.PDF"); },
     "the printer laser takes only text: it cannot print the PDF A.PDF (--pdf sends it anyway)"},
    {"CannotWrite", [] { return cannot_write_text("out.pdf", "No space left on device"); },
     "cannot write out.pdf (No space left on device)"},
    {"CannotRead", [] { return cannot_read_text("settings", "Permission denied"); },
     "cannot read settings (Permission denied)"},
    {"OutputIsTheDocument", [] { return output_is_document_text("A.TXT"); },
     "cannot write A.TXT (it is the document)"},
    {"OutputIsAPageFile", [] { return output_is_page_file_text("/tmp/bifola.up"); },
     "cannot write /tmp/bifola.up (it is an auxiliary file)"},
    {"PageFileNotOpened", [] { return page_file_text(PageFileFault::cannot_open, "bifola.up", 0); },
     "cannot open bifola.up"},
    {"PageFileNotOpenedWhy", [] { return page_file_text(PageFileFault::cannot_open, "bifola.up", ENOENT); },
     "cannot open bifola.up (No such file or directory)"},
    {"PageFileNotRead", [] { return page_file_text(PageFileFault::cannot_read, "bifola.dwn", 0); },
     "error reading bifola.dwn"},
    {"PageFileNotReadWhy", [] { return page_file_text(PageFileFault::cannot_read, "bifola.dwn", EIO); },
     "error reading bifola.dwn (Input/output error)"},
    {"SettingsUnreadable", [] { return settings_unreadable_text("settings", EACCES); },
     "cannot read settings (Permission denied); not used this time"},
    {"SettingsDamaged", [] { return settings_damaged_text("settings", damage(SettingsFault::unknown_key, "colores")); },
     "settings, line 3: unknown key: colores; not used this time"},
    {"UnnamedSection", [] { return settings_damage_text(damage(SettingsFault::unnamed_section)); },
     "section without a name"},
    {"NotALine", [] { return settings_damage_text(damage(SettingsFault::not_a_line)); },
     "not a [printer] section, a key = value or a comment"},
    {"BadValue", [] { return settings_damage_text(damage(SettingsFault::bad_value, "reverse-backs", "maybe")); },
     "invalid value for reverse-backs: \"maybe\" (yes or no)"},
    {"RepeatedSection", [] { return settings_damage_text(damage(SettingsFault::repeated_section, "laser")); },
     "[laser] repeated"},
    {"OutsideSection", [] { return settings_damage_text(damage(SettingsFault::outside_section, "rotate-backs")); },
     "rotate-backs outside a [printer] section"},
    {"RepeatedKey",
     [] { return settings_damage_text(damage(SettingsFault::repeated_key, "rotate-backs", "", "laser")); },
     "rotate-backs repeated in [laser]"},
    {"NoSettingsFolder", [] { return no_settings_folder_text(); },
     "there is no folder to save it in (neither XDG_CONFIG_HOME nor HOME)"},
    {"RotateBacksAsked", [] { return rotate_backs_text(true, "laser", "/home/u/.config/bifola/settings"); },
     "--rotate-backs turns only PDF pages, and the backs go as text"},
    {"RotateBacksRemembered", [] { return rotate_backs_text(false, "laser", "/home/u/.config/bifola/settings"); },
     "rotate-backs = yes for [laser] in /home/u/.config/bifola/settings turns only PDF pages, and the backs go "
     "as text (--no-rotate-backs does not turn them)"},
    {"FrontsJob", [] { return side_job_title("CARTA.TXT", false); }, "CARTA.TXT (side 1)"},
    {"BacksJob", [] { return side_job_title("CARTA.TXT", true); }, "CARTA.TXT (side 2)"},
};

// Empty because the cases share no state; it only supplies GetParam. Each row runs as its own
// test, so one wrong sentence does not hide the others.
class PrintMessagesInEnglish : public testing::TestWithParam<EnglishCase> {};

TEST_P(PrintMessagesInEnglish, ReadAsAWholeEnglishSentence)
{
    const EnglishCase& c = GetParam();
    // Must come before the message is built, and must be a named object: an unnamed temporary
    // would be destroyed at the end of this statement, before the comparison below runs.
    const ProcessLanguage english("en");
    // Both sides are std::string, so this compares the characters in full: a changed space, quote
    // mark or bracket fails the row.
    EXPECT_EQ(c.message(), c.english);
}

// The array has to be defined above this in the same source file, so that it is initialized before
// its rows are copied from it. The lambda replaces GoogleTest's default numeric suffixes, so a
// failure reads Messages/PrintMessagesInEnglish.ReadAsAWholeEnglishSentence/NoServer and a single
// row can be picked with a test filter, whatever its position in the table.
INSTANTIATE_TEST_SUITE_P(Messages, PrintMessagesInEnglish, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<EnglishCase>& info) { return info.param.name; });

}  // namespace
