/*
 * Asks the print server over IPP for the user's held jobs and turns its flat attribute lists into
 * one record per document. Listing goes from bifola_queues to add_held_documents for each queue
 * found, where ListedHeldJob gathers a job's attributes before add_to writes out its records.
 * Fetching and cancelling run check_job first, on the same connection, so the job's queue and
 * owner are confirmed before the server is asked to act. Failures of a request become a
 * HeldJobsError in answer_of, while a wrong queue, owner or state is decided in check_job.
 */
#include "print_server/held_jobs.h"

#include <strings.h>

#include <algorithm>
#include <iterator>
#include <string_view>

#include "files/write_all.h"
#include "print_server/cups_connection.h"
#include "print_server/holding_queue.h"

namespace {

constexpr double reply_timeout_s = 10.0;
// A document comes in blocks of this size.
constexpr std::size_t block_size = 64 * 1024;

// Tells the outcome of the last request on this connection, so it belongs right after that
// request, before another is sent; answered says whether a response came back. An unreachable
// server has no words to pass on, so the reason stays empty.
HeldJobsAnswer answer_of(http_t* http, bool answered)
{
    ServerFailure failure = last_request_failure(http, answered);
    switch (failure.fault) {
    case ServerFault::none:
        return {};
    case ServerFault::unreachable:
        return {HeldJobsError::server_unreachable, {}};
    case ServerFault::not_allowed:
        return {HeldJobsError::not_allowed, failure.reason};
    case ServerFault::not_found:
        return {HeldJobsError::not_found, failure.reason};
    case ServerFault::failed:
        break;
    }
    return {HeldJobsError::failed, failure.reason};
}

void add_wanted(ipp_t* request, const char* const* wanted, std::size_t count)
{
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", static_cast<int>(count),
                  nullptr, wanted);
}

// An empty name matches nobody, not even an empty cupsUser(). The copy into a string gives
// strcasecmp the terminating null that a string_view need not have.
bool same_user(std::string_view user)
{
    // The server compares user names without regard to case.
    return !user.empty() && ::strcasecmp(std::string(user).c_str(), cupsUser()) == 0;
}

// The queue's name at the end of a printer-uri (".../printers/NAME").
std::string queue_of_uri(std::string_view uri)
{
    // The 10 is the length of "/printers/": a URI ending in "/printers/BIFOLA" gives "BIFOLA". A
    // URI without that part, such as a class's with "/classes/", gives an empty name, which equals
    // no named queue.
    std::size_t at = uri.rfind("/printers/");
    return at == std::string_view::npos ? std::string() : std::string(uri.substr(at + 10));
}

// BIFOLA's queues of the server, by name.
std::vector<std::string> bifola_queues(http_t* http, HeldJobsAnswer& answer)
{
    Ipp request = user_request(IPP_OP_CUPS_GET_PRINTERS);
    static const char* const wanted[] = {"printer-name"};
    add_wanted(request.get(), wanted, std::size(wanted));
    // cupsDoRequest frees the request it is given, hence release(): a request still owned here
    // would be freed twice.
    Ipp response(cupsDoRequest(http, request.release(), "/"));
    std::vector<std::string> queues;
    // A server with no queue at all answers "not found".
    if (!response && cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND)
        return queues;
    answer = answer_of(http, response != nullptr);
    if (answer.error != HeldJobsError::none)
        return queues;
    // The response has a group of attributes per printer, and printer-name is the one asked for,
    // so stepping from one to the next collects the names without splitting the groups.
    for (ipp_attribute_t* attribute = ippFindAttribute(response.get(), "printer-name", IPP_TAG_NAME); attribute;
         attribute = ippFindNextAttribute(response.get(), "printer-name", IPP_TAG_NAME))
        queues.emplace_back(ippGetString(attribute, 0, nullptr));
    // Each one asked on its own: the server lists a queue's own options
    // only when asked for that queue's attributes.
    std::erase_if(queues, [](const std::string& name) { return !is_bifola_queue(name); });
    return queues;
}

// One job of a Get-Jobs response, read up to the next job's.
struct ListedHeldJob {
    int id = 0;
    bool held = false;
    std::string user;
    std::string title;
    std::time_t when = 0;
    // 64 bits wide so that add_to can turn it into bytes without overflow: the largest IPP
    // integer, 2147483647, becomes 2199023254528. The -1 stays when the server does not send
    // job-k-octets.
    std::int64_t kilobytes = -1;
    int pages = -1;
    int document_count = 0;
    std::string job_format;
    // Each document's attributes, in the documents' order: each begins
    // with its document-format-supplied.
    struct Document {
        std::string name;
        std::string format;
    };
    std::vector<Document> documents;

    // Must be given a job's attributes in the order the server sent them, because a detected
    // format or a name goes to the document opened by the last document-format-supplied. Supplied
    // A, detected B, supplied C makes two documents: the first ends with format B, the second
    // keeps C. The attribute must have a name, since a string_view cannot be made from null.
    void take(ipp_attribute_t* attribute)
    {
        const std::string_view name = ippGetName(attribute);
        const char* text = ippGetString(attribute, 0, nullptr);
        const std::string value = text ? text : "";
        if (name == "job-id")
            id = ippGetInteger(attribute, 0);
        else if (name == "job-state")
            held = ippGetInteger(attribute, 0) == IPP_JSTATE_HELD;
        else if (name == "job-originating-user-name")
            user = value;
        else if (name == "job-name")
            title = value;
        else if (name == "time-at-creation")
            when = ippGetInteger(attribute, 0);
        else if (name == "job-k-octets")
            kilobytes = ippGetInteger(attribute, 0);
        else if (name == "job-impressions")
            pages = ippGetInteger(attribute, 0);
        else if (name == "number-of-documents")
            document_count = ippGetInteger(attribute, 0);
        else if (name == "document-format")
            job_format = value;
        else if (name == "document-format-supplied")
            documents.push_back({{}, value});
        else if (name == "document-format-detected" && !documents.empty())
            documents.back().format = value;
        else if (name == "document-name-supplied" && !documents.empty())
            documents.back().name = value;
    }

    void add_to(const std::string& queue, std::vector<HeldDocument>& held_documents) const
    {
        // Attributes that do not add up to the job's documents say nothing
        // of each one.
        const bool each_said = static_cast<int>(documents.size()) == document_count;
        const int count = std::max(document_count, 1);
        for (int number = 1; number <= count; ++number) {
            // For a job of one document, a job-k-octets of 3 becomes 3072 bytes. In a job of two,
            // both records get -1 for bytes and pages, even when the server sent the job's totals.
            HeldDocument document{.queue = queue,
                                  .job_id = id,
                                  .document_number = number,
                                  .document_count = count,
                                  .title = title,
                                  .document_name = {},
                                  .format = job_format,
                                  .when = when,
                                  .bytes = count == 1 && kilobytes >= 0 ? kilobytes * 1024 : -1,
                                  .pages = count == 1 ? pages : -1};
            if (each_said) {
                const Document& said = documents[static_cast<std::size_t>(number - 1)];
                document.document_name = said.name;
                // A document with no format of its own keeps the job's document-format set above.
                if (!said.format.empty())
                    document.format = said.format;
            }
            held_documents.push_back(std::move(document));
        }
    }
};

// Appends to documents and leaves what earlier queues put there. A queue without jobs adds nothing
// and counts as a success.
HeldJobsAnswer add_held_documents(http_t* http, const std::string& queue, std::vector<HeldDocument>& documents)
{
    Ipp request = user_request(IPP_OP_GET_JOBS);
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, queue_uri(queue).c_str());
    ippAddBoolean(request.get(), IPP_TAG_OPERATION, "my-jobs", 1);
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "not-completed");
    static const char* const wanted[] = {
        "job-id", "job-state", "job-originating-user-name", "job-name", "time-at-creation", "job-k-octets",
        "job-impressions", "number-of-documents", "document-format", "document-format-supplied",
        "document-format-detected", "document-name-supplied"};
    add_wanted(request.get(), wanted, std::size(wanted));
    Ipp response(cupsDoRequest(http, request.release(), "/"));
    // No job at all is "not found" too.
    if (!response && cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND)
        return {};
    if (HeldJobsAnswer answer = answer_of(http, response != nullptr); answer.error != HeldJobsError::none)
        return answer;
    std::vector<ListedHeldJob> jobs;
    bool in_job = false;
    // Splits the flat list into jobs. The first attribute of a job's group opens a new entry and
    // sets in_job; the rest of the group goes to that same entry. With two jobs the list runs:
    // operation attributes, job attributes, separator, job attributes. Without the reset at the
    // separator, the second job's values would overwrite the first's.
    for (ipp_attribute_t* attribute = ippFirstAttribute(response.get()); attribute;
         attribute = ippNextAttribute(response.get())) {
        // A job's group ends at a separator (an attribute without a name).
        if (ippGetGroupTag(attribute) != IPP_TAG_JOB || !ippGetName(attribute)) {
            in_job = false;
            continue;
        }
        if (!in_job)
            jobs.emplace_back();
        in_job = true;
        jobs.back().take(attribute);
    }
    // The server numbers jobs upwards as they are created, so ascending ids put the oldest job
    // first, whatever the order of the response.
    std::sort(jobs.begin(), jobs.end(), [](const ListedHeldJob& a, const ListedHeldJob& b) { return a.id < b.id; });
    // not-completed also covers jobs that are waiting or printing, so the held state is tested
    // here. An id still at 0 means the response gave none, and such a job could not be fetched or
    // cancelled later.
    for (const ListedHeldJob& job : jobs)
        if (job.id > 0 && job.held && same_user(job.user))
            job.add_to(queue, documents);
    return {};
}

// The job, if it is the user's and on that queue; not_held when it is but
// is no longer held and held is asked for.
HeldJobsAnswer check_job(http_t* http, const std::string& queue, int job_id, bool held)
{
    Ipp request = user_request(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, queue_uri(queue).c_str());
    ippAddInteger(request.get(), IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job_id);
    static const char* const wanted[] = {"job-state", "job-printer-uri", "job-originating-user-name"};
    add_wanted(request.get(), wanted, std::size(wanted));
    Ipp response(cupsDoRequest(http, request.release(), "/"));
    if (HeldJobsAnswer answer = answer_of(http, response != nullptr); answer.error != HeldJobsError::none)
        return answer;
    // The queue is compared before the owner and the owner before the state, so a job of another
    // user is answered with not_allowed and its state is not revealed.
    if (queue_of_uri(text_attribute(response.get(), "job-printer-uri")) != queue)
        return {HeldJobsError::not_found, {}};
    // A server that keeps other users' names private gives none for theirs.
    if (!same_user(text_attribute(response.get(), "job-originating-user-name")))
        return {HeldJobsError::not_allowed, {}};
    // When held is asked for, a response without a job-state counts as not held.
    ipp_attribute_t* state = ippFindAttribute(response.get(), "job-state", IPP_TAG_ENUM);
    if (held && (!state || ippGetInteger(state, 0) != IPP_JSTATE_HELD))
        return {HeldJobsError::not_held, {}};
    return {};
}

}  // namespace

HeldDocuments list_held_documents()
{
    HeldDocuments held;
    Http http = connect_to_server_named_now(reply_timeout_s);
    if (!http) {
        held.answer = {HeldJobsError::server_unreachable, {}};
        return held;
    }
    // On failure this returns no queues, so the loop is skipped and the error it put in
    // held.answer reaches the caller.
    held.queues = bifola_queues(http.get(), held.answer);
    for (const std::string& queue : held.queues) {
        held.answer = add_held_documents(http.get(), queue, held.documents);
        if (held.answer.error != HeldJobsError::none) {
            // One queue's failure empties the whole list, so that a partial one is not taken for
            // complete; the queues' names stay.
            held.documents.clear();
            break;
        }
    }
    return held;
}

HeldJobsAnswer fetch_held_document(const HeldDocument& document, int fd, std::string& format)
{
    Http http = connect_to_server_named_now(reply_timeout_s);
    if (!http)
        return {HeldJobsError::server_unreachable, {}};
    if (HeldJobsAnswer answer = check_job(http.get(), document.queue, document.job_id, true);
        answer.error != HeldJobsError::none)
        return answer;

    // cupsDoIORequest would drop a failed write to fd without a word: the
    // response and the document after it are read here instead.
    Ipp request = user_request(IPP_OP_CUPS_GET_DOCUMENT);
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 queue_uri(document.queue).c_str());
    ippAddInteger(request.get(), IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", document.job_id);
    ippAddInteger(request.get(), IPP_TAG_OPERATION, IPP_TAG_INTEGER, "document-number", document.document_number);
    // Unlike cupsDoRequest, cupsSendRequest does not free the request, so it stays owned here. Any
    // status but HTTP_STATUS_CONTINUE means there is no response to wait for.
    if (cupsSendRequest(http.get(), request.get(), "/", ippLength(request.get())) != HTTP_STATUS_CONTINUE)
        return answer_of(http.get(), false);
    // Reads the IPP message alone. The document's bytes follow it in the same HTTP body, so no
    // other request may use this connection until the loop below has read them.
    Ipp response(cupsGetResponse(http.get(), "/"));
    if (!response || ipp_failed(cupsLastError()))
        return answer_of(http.get(), response != nullptr);
    // Set before the first byte is written, so format may already have changed when a later read
    // or write fails.
    format = text_attribute(response.get(), "document-format");
    std::string block(block_size, '\0');
    for (;;) {
        // A read may return less than a full block, so only 0 ends the document: one of 150000
        // bytes needs at least three reads and then the one that gives 0.
        ssize_t got = httpRead2(http.get(), block.data(), block.size());
        if (got == 0)
            break;
        if (got < 0)
            return {HeldJobsError::server_unreachable, {}};
        if (int error = write_all(fd, block.data(), static_cast<std::size_t>(got)); error != 0)
            return {HeldJobsError::not_written, {}, error};
    }
    return {};
}

HeldJobsAnswer cancel_held_job(const std::string& queue, int job_id)
{
    Http http = connect_to_server_named_now(reply_timeout_s);
    if (!http)
        return {HeldJobsError::server_unreachable, {}};
    // Passes false for held: a job released since it was listed can still be cancelled, provided
    // it is the user's and on this queue.
    if (HeldJobsAnswer answer = check_job(http.get(), queue, job_id, false); answer.error != HeldJobsError::none)
        return answer;
    Ipp request = user_request(IPP_OP_CANCEL_JOB);
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, queue_uri(queue).c_str());
    ippAddInteger(request.get(), IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job_id);
    ippAddBoolean(request.get(), IPP_TAG_OPERATION, "purge-job", 1);
    Ipp response(cupsDoRequest(http.get(), request.release(), "/"));
    // Reports the cancel request's own outcome, so a refusal after check_job has passed still
    // reaches the caller with the server's reason.
    return answer_of(http.get(), response != nullptr);
}
