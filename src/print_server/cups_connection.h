// A connection to the print server that libcups names (CUPS_SERVER,
// client.conf), and what the server answered to the last request on it.
#pragma once

#include <cups/cups.h>

#include <memory>
#include <string>

struct HttpClose {
    void operator()(http_t* http) const { httpClose(http); }
};
using Http = std::unique_ptr<http_t, HttpClose>;

struct IppFree {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using Ipp = std::unique_ptr<ipp_t, IppFree>;

// A dead or unreachable server must show as a time-out at once, not after
// the library's half-minute default.
inline constexpr int connect_timeout_ms = 1000;

// A connection to the server libcups names (it keeps the one it found
// first until cupsSetServer(nullptr)), each reply waited for up to
// reply_timeout_s; null when it cannot be reached.
Http connect_to_server(double reply_timeout_s);
// The same, to the server named now (CUPS_SERVER, client.conf), whichever
// libcups found before.
Http connect_to_server_named_now(double reply_timeout_s);

inline bool ipp_failed(ipp_status_t status)
{
    return status > IPP_STATUS_OK_CONFLICTING;
}

// Why the last request failed, in the few kinds the callers tell apart.
enum class ServerFault {
    none,         // it succeeded
    unreachable,  // no answer: the connection failed or was lost
    not_allowed,  // refused for this user (forbidden, not authorized)
    not_found,    // no such printer or job
    failed,       // any other refusal
};
struct ServerFailure {
    ServerFault fault = ServerFault::none;
    std::string reason;  // the server's own words, when it said any
};
// What became of the last request on http: answered says whether a
// response came back at all.
ServerFailure last_request_failure(http_t* http, bool answered);

// A request of the operation with the user's name, as every request of
// ours carries it.
Ipp user_request(ipp_op_t operation);
// The printer-uri of a queue of the server, by its name.
std::string queue_uri(const std::string& queue);
// A text attribute of a response or of one of its groups, empty if absent.
std::string text_attribute(ipp_t* ipp, const char* name);
