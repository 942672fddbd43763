// A PDF document as a run takes it: opened with qpdf, its pages counted
// into fronts and backs, the pages of one side's job planned and written
// through the document's writer. Whatever the bytes, no exception gets
// out; a side is either written whole (a PDF that reads back with one page
// for each side planned) or reported as failed: never a part of one given
// as done.
//
// Input: a byte of choices (bit 0 a booklet, bit 1 the backs last to
// first, bit 2 each back turned, bit 3 the backs' job rather than the
// fronts', bit 4 only the sheets of the range below, bit 5 a sink that
// takes no more after the number of kilobytes below, bit 6 the file of
// the sheets that --output writes, in sheet order, a booklet's sheets
// drawn landscape), a byte of a
// booklet's signature sheets (0: one signature), two bytes of the range's
// first sheet and its length, a byte of the sink's kilobytes, then the
// document.
#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "pagination/split_pdf.h"
#include "printing/print_plan.h"
#include "printing/print_progress.h"
#include "printing/send_job.h"
#include "printing/sheet_writer.h"
#include "run/program_exit.h"
#include "run/run_state.h"

namespace {

UniqueFd open_file(const std::string& path)
{
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid())
        fuzz_fault("cannot open " + path);
    return fd;
}

// The sides of a planned job: each page begins one unless it shares the
// side of the page before it.
std::size_t sides_of(const PlannedJob& job)
{
    std::size_t sides = 0;
    for (const PlannedPage& page : job.pages)
        sides += page.shares_side ? 0 : 1;
    return sides;
}

void write_side(std::string_view document_bytes, std::uint8_t choices, int signature, int first, int length,
                std::size_t sink_limit)
{
    reset_run();
    const std::string path = fuzz_folder() + "informe.pdf";
    fuzz_write_file(path, document_bytes);
    document_name = "informe.pdf";
    if (pdf_document.open(open_file(path), path) != PdfOpenResult::opened)
        return;  // refused before the splash, with qpdf's reason
    run_document_kind = DocumentKind::pdf;  // as the document check finds it
    split_pdf_document();

    PlanRequest request{.document_name = document_name, .format = JobFormat::pdf};
    SheetsAsked asked{.document = DocumentKind::pdf};
    asked.booklet = (choices & 1) != 0;
    request.reverse_backs = (choices & 2) != 0;
    request.rotate_backs = (choices & 4) != 0;
    asked.signature_sheets = asked.booklet ? signature : 0;
    const bool sheets_file = (choices & 64) != 0;
    request.sheet_order = sheets_file;
    request.landscape_sheets = sheets_file && asked.booklet;
    if ((choices & 16) != 0) {
        const SheetRange range{first + 1, first + 1 + length};
        if (sheets_within(page_index, range, asked.booklet))
            asked.sheets = range;
    }
    const SheetPlan sheets = plan_sheets(page_index, asked);
    const PrintPlan plan = plan_print(sheets, request);
    FUZZ_EXPECT(!plan.jobs.empty(), "a document of pages with no job planned");
    const PlannedJob& job = plan.jobs[(choices & 8) != 0 && plan.jobs.size() > 1 ? 1 : 0];
    start_print_counts(sheets);

    run_setup.format = JobFormat::pdf;
    run_setup.landscape_sheets = request.landscape_sheets;
    std::string written;
    bool refused = false;
    const bool limited = (choices & 32) != 0;
    std::string error;
    try {
        std::unique_ptr<SheetWriter> writer = make_sheet_writer(
            run_setup,
            [&](std::string_view bytes) {
                if (limited && written.size() + bytes.size() > sink_limit)
                    return false;
                written += bytes;
                return true;
            },
            [&refused] { refused = true; }, progress_screen());
        PageFiles files;
        send_job(job, files, *writer, progress_screen());
        error = writer->finish();
    } catch (const ProgramExit& exit) {
        fuzz_fault("writing a side ended the run, status " + std::to_string(exit.status));
    }
    (void)pdf_document.take_warnings();
    pdf_document.close();
    if (refused)
        FUZZ_EXPECT(!error.empty(), "a side the sink refused is reported as written");
    if (!error.empty())
        return;  // the run reports it and cancels the job

    // Written whole: a PDF of one page a side.
    const std::string side_path = fuzz_folder() + "side.pdf";
    fuzz_write_file(side_path, written);
    PdfDocument side;
    const PdfOpenResult reopened = side.open(open_file(side_path), side_path);
    FUZZ_EXPECT(reopened == PdfOpenResult::opened,
                "a side given as written does not read back (" + side.reason() + "), " +
                    std::to_string(written.size()) + " bytes");
    FUZZ_EXPECT(side.page_count() == static_cast<int>(sides_of(job)),
                "a side written with " + std::to_string(side.page_count()) + " pages for " +
                    std::to_string(sides_of(job)) + " planned");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    const std::uint8_t choices = input.byte();
    const int signature = input.byte() % 8;
    const int first = input.byte() % 8;
    const int length = input.byte() % 8;
    const std::size_t sink_limit = 1024u * input.byte();
    write_side(input.rest(), choices, signature, first, length, sink_limit);
    return 0;
}
