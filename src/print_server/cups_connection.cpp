/*
 * Opens connections to the print server, builds the common parts of requests, and sorts the
 * outcome of the last one into a ServerFault. The outcome comes from libcups' own last-error
 * state, so last_request_failure must run before another request replaces it.
 */
#include "print_server/cups_connection.h"

Http connect_to_server(double reply_timeout_s)
{
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                connect_timeout_ms, nullptr);
    if (!http)
        return nullptr;
    // Without a callback to extend the wait, a reply that takes longer fails the request.
    httpSetTimeout(http, reply_timeout_s, nullptr, nullptr);
    return Http(http);
}

Http connect_to_server_named_now(double reply_timeout_s)
{
    cupsSetServer(nullptr);
    return connect_to_server(reply_timeout_s);
}

ServerFailure last_request_failure(http_t* http, bool answered)
{
    const ipp_status_t status = cupsLastError();
    const char* said = cupsLastErrorString();
    std::string reason = said ? said : "";
    if (!answered && (httpError(http) != 0 || status >= IPP_STATUS_ERROR_INTERNAL))
        return {ServerFault::unreachable, reason};
    // No response, yet no error status either: without this check the switch would report success.
    if (!answered && !ipp_failed(status))
        return {ServerFault::unreachable, reason};
    // An unanswered request can still get here with a refusal: not-found with no connection error
    // gives not_found.
    switch (status) {
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
        return {ServerFault::not_allowed, reason};
    case IPP_STATUS_ERROR_NOT_FOUND:
        return {ServerFault::not_found, reason};
    default:
        return ipp_failed(status) ? ServerFailure{ServerFault::failed, reason} : ServerFailure{};
    }
}

Ipp user_request(ipp_op_t operation)
{
    Ipp request(ippNewRequest(operation));
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    return request;
}

std::string queue_uri(const std::string& queue)
{
    char uri[HTTP_MAX_URI];
    // Percent-encodes the name, so a queue "a b" ends in /printers/a%20b.
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     queue.c_str());
    return uri;
}

std::string text_attribute(ipp_t* ipp, const char* name)
{
    ipp_attribute_t* attribute = ippFindAttribute(ipp, name, IPP_TAG_ZERO);
    const char* text = attribute ? ippGetString(attribute, 0, nullptr) : nullptr;
    return text ? text : "";
}
