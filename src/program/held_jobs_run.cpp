#include "program/held_jobs_run.h"

#include "console/console.h"
#include "console/messages.h"
#include "files/folder_of.h"
#include "print_server/printer.h"
#include "program/destination_check.h"
#include "program/held_jobs_choice.h"
#include "program/held_jobs_messages.h"
#include "run/finish_run.h"
#include "run/run_state.h"

namespace {

// The private copy of a held document: this name and six characters of its
// own, beside the page files.
constexpr const char* held_copy_name = "bifola.job";

// The user's documents on BIFOLA's queues; the run ends here when there
// is none to choose.
HeldDocuments listed_documents()
{
    HeldDocuments listed = list_held_documents();
    if (listed.answer.error != HeldJobsError::none)
        leave_run(held_list_error_text(listed.answer), 1);
    if (listed.queues.empty())
        leave_run(no_holding_queue_text(), 1);
    if (listed.documents.empty())
        leave_run(no_held_jobs_text(listed.queues), 0);
    return listed;
}

// The chosen document's bytes into copy; the run ends here when the server
// will not give them, the copy deleted as the run unwinds.
void fetch(const HeldDocument& document, PrivateCopy& copy)
{
    const std::string& prefix = run_options().aux_dir;
    int error = 0;
    UniqueFd file = copy.make(prefix, held_copy_name, error);
    const std::string folder = folder_of(prefix + held_copy_name);
    if (!file.valid())
        leave_run(held_copy_error_text(document, folder, error), 1);
    std::string format;  // the document's kind is found from its bytes, as a file's is
    const HeldJobsAnswer answer = fetch_held_document(document, file.get(), format);
    if (answer.error == HeldJobsError::none)
        return;
    if (answer.error == HeldJobsError::not_written)
        leave_run(held_copy_error_text(document, folder, answer.system_error), 1);
    leave_run(held_fetch_error_text(document, answer), 1);
}

}  // namespace

HeldDocument take_held_document(PrivateCopy& copy)
{
    if (std::string fault = check_held_jobs_destination(); !fault.empty())
        leave_run(fault, 1);
    const HeldDocuments listed = listed_documents();
    // Nothing is fetched for a run that could not show its screen.
    console_check_terminal();
    const std::optional<std::size_t> chosen =
        choose_held_document(listed.documents, queue_names(listed.queues), printer_destination());
    if (!chosen)
        quit_run("ESCAPE\n");
    const HeldDocument& document = listed.documents[*chosen];
    fetch(document, copy);
    document_file = copy.path();
    document_name = held_document_name(document);
    return document;
}

void finish_held_document(const HeldDocument& document)
{
    if (document.document_count > 1) {
        write_message(held_job_kept_text(document));
        return;
    }
    const HeldJobsAnswer answer = cancel_held_job(document.queue, document.job_id);
    if (answer.error != HeldJobsError::none) {
        write_message(held_cancel_error_text(document, answer));
        run_failed = true;
    }
}
