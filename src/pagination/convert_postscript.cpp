#include "pagination/convert_postscript.h"

#include <unistd.h>

#include <chrono>

#include "console/console.h"
#include "files/private_file.h"
#include "pagination/split_screen.h"
#include "process/ghostscript.h"
#include "run/error_line.h"
#include "run/finish_run.h"
#include "run/run_state.h"
#include "run/signals.h"
#include "text/cp437.h"
#include "text/format_text.h"
#include "text/translation.h"

namespace {

// How long one wait for Ghostscript lasts before the keys are looked at.
constexpr std::chrono::milliseconds key_slice{50};

// Where the split screen says what is going on: the blank row under its
// title, two columns in from its frame.
constexpr int state_column = 28;
constexpr int state_row = 6;

// Ghostscript's first error line, as it wrote it, or how it ended.
std::string ghostscript_failure(const PdfConversion& conversion)
{
    const std::string path = document_in_messages();
    const std::string reason = conversion.first_error();
    if (!reason.empty())
        return error_line(format_text(_("Ghostscript no pudo convertir %s a PDF (%s)"), path.c_str(), reason.c_str()));
    const ChildEnd& end = conversion.end();
    if (end.signal_number != 0)
        return error_line(format_text(_("Ghostscript no pudo convertir %s a PDF (gs termino por la senal %d)"),
                                      path.c_str(), end.signal_number));
    return error_line(
        format_text(_("Ghostscript no pudo convertir %s a PDF (gs termino con estado %d)"), path.c_str(), end.status));
}

// True when the user pressed ESC; other keys are dropped.
bool escape_pressed()
{
    while (console_key_waiting())
        if (take_whole_key() == escape_key)
            return true;
    return false;
}

void open_converted(PrivateFile& converted)
{
    const std::string path = document_in_messages();
    ::lseek(converted.fd.get(), 0, SEEK_SET);
    switch (pdf_document.open(std::move(converted.fd), path)) {
    case PdfOpenResult::opened:
        return;
    case PdfOpenResult::no_pages:
        fail_run(error_line(format_text(_("el PostScript %s no tiene paginas"), path.c_str())));
    case PdfOpenResult::needs_password:
    case PdfOpenResult::unreadable: {
        const std::string reason = pdf_document.reason();
        fail_run(error_line(
            reason.empty()
                ? format_text(_("no puedo leer el PDF que Ghostscript hizo de %s"), path.c_str())
                : format_text(_("no puedo leer el PDF que Ghostscript hizo de %s (%s)"), path.c_str(), reason.c_str())));
    }
    }
}

// While Ghostscript converts, a signal stops it, then deletes the run's
// files (its folder among them) as ever.
class StopOnSignal {
public:
    explicit StopOnSignal(PdfConversion& conversion)
    {
        converting = &conversion;
        signals_on_interrupt(stop_and_remove);
    }
    ~StopOnSignal()
    {
        converting = nullptr;
        signals_on_interrupt(remove_run_files);
    }
    StopOnSignal(const StopOnSignal&) = delete;
    StopOnSignal& operator=(const StopOnSignal&) = delete;

private:
    static void stop_and_remove()
    {
        if (converting != nullptr)
            converting->stop();
        remove_run_files();
    }
    static inline PdfConversion* converting = nullptr;
};

}  // namespace

void convert_postscript_document()
{
    console_set_color(2);
    console_put_image(split_screen());
    console_goto(state_column, state_row);
    console_set_color(0x0B);
    // TRANSLATORS: on the split screen, inside its box: at most 27 columns.
    console_write(cp437_from_utf8(_("Convirtiendo PostScript...")));

    // A folder of the run's own holds the PDF and Ghostscript's own
    // temporary files, all gone with it.
    PrivateFolder folder = make_private_folder(run_options().aux_dir, "bifola-");
    if (folder.path.empty())
        fail_run(error_line(format_text(_("no puedo crear una carpeta en %s (%s)"), run_options().aux_dir.c_str(),
                                        system_error_text(folder.error).c_str())));
    RunFile& listed = run_file(folder.path);
    listed.created = true;
    listed.document_copy = true;
    listed.folder = true;
    PrivateFile converted = make_private_file(folder.path, "documento.pdf");
    if (!converted.fd.valid())
        fail_run(error_line(format_text(_("no puedo crear %s (%s)"), converted.path.c_str(),
                                        system_error_text(converted.error).c_str())));

    UniqueFd input = document.whole_file();
    if (!input.valid() || ::lseek(input.get(), 0, SEEK_SET) != 0)
        fail_run(error_line(format_text(_("no puedo leer %s (%s)"), document_in_messages().c_str(),
                                        system_error_text(input.valid() ? errno : document.error()).c_str())));

    PdfConversion conversion;
    ChildStart started = conversion.start(postscript_converter, input.get(), converted.path, folder.path);
    if (!started.started)
        fail_run(error_line(format_text(_("no puedo ejecutar %s (%s)"), postscript_converter.c_str(),
                                        system_error_text(started.error).c_str())));
    // A signal stops Ghostscript before its folder goes.
    StopOnSignal stop_on_signal(conversion);
    console_refresh(true);
    // Keys are looked at all along: a document may never end.
    ConversionState state;
    while ((state = conversion.wait(key_slice)) == ConversionState::running) {
        if (escape_pressed()) {
            conversion.stop();
            quit_run("ESCAPE\n");
        }
    }
    if (state == ConversionState::failed)
        fail_run(ghostscript_failure(conversion));
    open_converted(converted);
    run_document_kind = DocumentKind::pdf;
}
