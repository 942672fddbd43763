#include "print_server/cups_destination.h"

#include <string_view>

#include "print_server/cups_connection.h"
#include "print_server/paper_lookup.h"

namespace {

Paper paper_of(const cups_size_t& size)
{
    Paper paper;
    paper.name = size.media;
    paper.width = points_from_hundredths_of_mm(size.width);
    paper.length = points_from_hundredths_of_mm(size.length);
    paper.left = points_from_hundredths_of_mm(size.left);
    paper.bottom = points_from_hundredths_of_mm(size.bottom);
    paper.right = points_from_hundredths_of_mm(size.right);
    paper.top = points_from_hundredths_of_mm(size.top);
    return paper;
}

// Why the job ended as it did: its own message, else what the printer said
// while it had it.
std::string reason_of(ipp_t* response)
{
    std::string reason = text_attribute(response, "job-state-message");
    if (reason.empty())
        reason = text_attribute(response, "job-printer-state-message");
    return reason;
}

}  // namespace

bool destination_takes_text(const cups_dest_t& dest)
{
    const char* model = cupsGetOption("printer-make-and-model", dest.num_options, dest.options);
    return model && std::string_view(model) == raw_queue_model;
}

PaperAnswer destination_paper(http_t* http, cups_dest_t* dest, const std::string& media, Paper& paper)
{
    DestInfo info(cupsCopyDestInfo(http, dest));
    if (!info)
        return PaperAnswer::not_said;
    cups_size_t size{};
    // A destination with no default paper lists no sizes (a raw queue).
    if (!cupsGetDestMediaDefault(http, dest, info.get(), CUPS_MEDIA_FLAGS_DEFAULT, &size))
        return PaperAnswer::not_said;
    Paper named;
    if (media.empty() || !paper_for_media(media, named)) {
        paper = paper_of(size);
        return PaperAnswer::listed;
    }
    // Pages drawn for a size it does not list would be fitted to another.
    cups_size_t listed{};
    if (!cupsGetDestMediaByName(http, dest, info.get(), named.name.c_str(), CUPS_MEDIA_FLAGS_DEFAULT, &listed))
        return PaperAnswer::not_listed;
    paper = paper_of(listed);
    return PaperAnswer::listed;
}

namespace {

Ipp job_request(ipp_op_t operation, int job_id)
{
    Ipp request = user_request(operation);
    std::string uri = "ipp://localhost/jobs/" + std::to_string(job_id);
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.c_str());
    return request;
}

}  // namespace

bool server_answers(http_t* http)
{
    Ipp response(cupsDoRequest(http, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/"));
    return response != nullptr;
}

void cancel_server_job(http_t* http, int job_id)
{
    // A job that has already ended is refused (not possible): nothing to do.
    Ipp response(cupsDoRequest(http, job_request(IPP_OP_CANCEL_JOB, job_id).release(), "/"));
}

JobStatus job_status(http_t* http, int job_id)
{
    Ipp request = job_request(IPP_OP_GET_JOB_ATTRIBUTES, job_id);
    static const char* const wanted[] = {"job-state", "job-state-message", "job-printer-state-message"};
    ippAddStrings(request.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  static_cast<int>(std::size(wanted)), nullptr, wanted);
    Ipp response(cupsDoRequest(http, request.release(), "/"));
    if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND)
        return {JobState::completed, {}};  // no longer kept: nothing left to wait for
    if (!response || cupsLastError() > IPP_STATUS_OK_CONFLICTING)
        return {JobState::waiting, {}};
    ipp_attribute_t* state = ippFindAttribute(response.get(), "job-state", IPP_TAG_ENUM);
    switch (state ? static_cast<ipp_jstate_t>(ippGetInteger(state, 0)) : IPP_JSTATE_PENDING) {
    case IPP_JSTATE_COMPLETED:
        return {JobState::completed, {}};
    case IPP_JSTATE_CANCELED:
        return {JobState::cancelled, reason_of(response.get())};
    case IPP_JSTATE_ABORTED:
    // The server stops a job whose filter failed, and does not take it up
    // again by itself: the run gives up on it, and cancels it.
    case IPP_JSTATE_STOPPED:
        return {JobState::aborted, reason_of(response.get())};
    default:
        return {JobState::waiting, {}};
    }
}
