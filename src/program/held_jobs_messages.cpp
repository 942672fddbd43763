/*
 * Composes the sentences of a held job's run, and the names of queues, jobs and documents that go
 * into them. A server fault picks a translated sentence by the answer's error, adds the server's
 * reason when there is one, and passes through error_line; a job that stays for its other
 * documents gets warning_line instead. The two texts about options come back as bare sentences.
 * Nothing is written and no run is ended here: the text goes back to the caller.
 */
#include "program/held_jobs_messages.h"

#include "files/dos_file.h"
#include "run/error_line.h"
#include "text/format_text.h"
#include "text/translation.h"

namespace {

// An empty reason leaves the sentence as it is, with no empty brackets after it.
std::string with_reason(const std::string& sentence, const std::string& reason)
{
    return reason.empty() ? sentence : sentence + " (" + reason + ")";
}

// The job as the server and its tools name it: "BIFOLA-12".
std::string job_name(const HeldDocument& document)
{
    return document.queue + "-" + std::to_string(document.job_id);
}

}  // namespace

std::string held_jobs_with_output_text()
{
    return _("--jobs imprime en la impresora, sin --output");
}

std::string held_jobs_with_test_sheets_text()
{
    return _("--jobs imprime un documento retenido, sin --test-sheets");
}

// The comma comes only once there is a name before it, so a single queue has none and an empty
// list gives an empty string.
std::string queue_names(const std::vector<std::string>& queues)
{
    std::string names;
    for (const std::string& queue : queues)
        names += (names.empty() ? "" : ", ") + queue;
    return names;
}

std::string held_list_error_text(const HeldJobsAnswer& answer)
{
    // Only an unreachable server has a sentence of its own; the other errors share the second, and
    // the server's reason is left to say more.
    const std::string sentence = answer.error == HeldJobsError::server_unreachable
                                     ? _("no puedo hablar con el servidor de impresion")
                                     : _("el servidor de impresion no da la lista de sus trabajos retenidos");
    return error_line(with_reason(sentence, answer.server_reason));
}

std::string no_holding_queue_text()
{
    return error_line(_("el servidor de impresion no tiene ninguna cola de BIFOLA que retenga los trabajos: "
                        "creela una vez con sudo bifola --add-queue"));
}

std::string no_held_jobs_text(const std::vector<std::string>& queues)
{
    const std::string names = queue_names(queues);
    // The number of queues picks the singular or plural form but is not printed. The line break is
    // added here because the text does not go through error_line: having no held job is no fault,
    // and the run ends with status 0.
    return format_text(ngettext("No hay trabajos suyos retenidos en la cola %s: imprima en ella desde "
                                "cualquier programa y luego ejecute bifola --jobs.",
                                "No hay trabajos suyos retenidos en las colas %s: imprima en una de ellas "
                                "desde cualquier programa y luego ejecute bifola --jobs.",
                                queues.size()),
                       names.c_str()) +
           "\n";
}

std::string held_fetch_error_text(const HeldDocument& document, const HeldJobsAnswer& answer)
{
    const std::string job = job_name(document);
    std::string sentence;
    // There is no default: the last three cases share the general sentence, so each error listed
    // sets one. The run deals with none and not_written before it asks for this text.
    switch (answer.error) {
    case HeldJobsError::server_unreachable:
        sentence = format_text(_("no puedo hablar con el servidor de impresion para traer el trabajo %s"),
                               job.c_str());
        break;
    case HeldJobsError::not_allowed:
        sentence = format_text(_("el servidor de impresion no le entrega el trabajo %s"), job.c_str());
        break;
    case HeldJobsError::not_found:
        sentence = format_text(_("el servidor de impresion ya no tiene el trabajo %s"), job.c_str());
        break;
    case HeldJobsError::not_held:
        sentence = format_text(_("el trabajo %s ya no esta retenido: el servidor de impresion no lo entrega"),
                               job.c_str());
        break;
    case HeldJobsError::none:
    case HeldJobsError::not_written:  // said by held_copy_error_text
    case HeldJobsError::failed:
        sentence = format_text(_("no puedo traer el trabajo %s del servidor de impresion"), job.c_str());
        break;
    }
    return error_line(with_reason(sentence, answer.server_reason));
}

// error is a system error number, not a server's reason: it comes from making the private file, or
// from the answer when the fetched bytes could not be written to it.
std::string held_copy_error_text(const HeldDocument& document, const std::string& folder, int error)
{
    return error_line(format_text(_("no puedo guardar el trabajo %s en %s (%s)"), job_name(document).c_str(),
                                  folder.c_str(), system_error_text(error).c_str()));
}

std::string held_cancel_error_text(const HeldDocument& document, const HeldJobsAnswer& answer)
{
    // The name goes in twice, once for the job and once in the command that the user can type:
    // "cancel BIFOLA-12".
    const std::string job = job_name(document);
    return error_line(with_reason(format_text(_("las dos caras se imprimieron, pero el trabajo %s sigue "
                                                "retenido: quitelo con cancel %s"),
                                              job.c_str(), job.c_str()),
                                  answer.server_reason));
}

// For a job of more than one document, which the run leaves uncancelled: cancelling works on the
// whole job and would take the other documents with it.
std::string held_job_kept_text(const HeldDocument& document)
{
    const std::string job = job_name(document);
    return warning_line(format_text(_("el trabajo %s tiene otros documentos y sigue retenido: bifola --jobs "
                                      "los imprime, cancel %s lo quita"),
                                    job.c_str(), job.c_str()));
}

// The list's row and the run's document_name both come from here, so the name chosen on the screen
// is the one the run goes on with. The last fallback keeps it from being empty.
std::string held_document_name(const HeldDocument& document)
{
    if (!document.document_name.empty())
        return document.document_name;
    return document.title.empty() ? std::string(_("(sin titulo)")) : document.title;
}
