#include "print_server/holding_queue.h"

#include <cstdlib>
#include <iterator>
#include <string_view>

#include "print_server/cups_connection.h"

namespace {

constexpr double reply_timeout_s = 10.0;

// The mark: a default option of the queue's that no one else sets.
constexpr const char* mark_attribute = "bifola-queue-default";
constexpr const char* mark_value = "holding";

// What the queue is made with, each setting with the lpadmin option that
// sets it the same way (-o NAME=VALUE where none is given). -E (accepting
// jobs, idle) is sent and written apart.
struct QueueSetting {
    const char* attribute;
    ipp_tag_t tag;
    const char* value;
    const char* lpadmin_option;
};
constexpr QueueSetting queue_settings[] = {
    {"device-uri", IPP_TAG_URI, "file:///dev/null", "-v"},
    {"ppd-name", IPP_TAG_NAME, "raw", "-m"},
    {"printer-info", IPP_TAG_TEXT, holding_queue_description, "-D"},
    {"printer-is-shared", IPP_TAG_BOOLEAN, "false", nullptr},
    {"job-hold-until-default", IPP_TAG_KEYWORD, "indefinite", nullptr},
    {mark_attribute, IPP_TAG_NAME, mark_value, nullptr},
};

// An administrator's request is refused, never answered with a password
// asked on the terminal: whoever may administer the server says so by who
// they are (root, a member of its administrators' group).
class NoPasswordPrompt {
public:
    NoPasswordPrompt() { cupsSetPasswordCB2(no_password, nullptr); }
    ~NoPasswordPrompt() { cupsSetPasswordCB2(nullptr, nullptr); }
    NoPasswordPrompt(const NoPasswordPrompt&) = delete;
    NoPasswordPrompt& operator=(const NoPasswordPrompt&) = delete;

private:
    static const char* no_password(const char*, http_t*, const char*, const char*, void*) { return nullptr; }
};

Ipp queue_request(ipp_op_t operation, const std::string& name)
{
    Ipp request = user_request(operation);
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, queue_uri(name).c_str());
    return request;
}

QueueCheck check_queue_on(http_t* http, const std::string& name)
{
    Ipp request = queue_request(IPP_OP_GET_PRINTER_ATTRIBUTES, name);
    static const char* const wanted[] = {"printer-name", mark_attribute};
    ippAddStrings(request.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  static_cast<int>(std::size(wanted)), nullptr, wanted);
    Ipp response(cupsDoRequest(http, request.release(), "/"));
    switch (last_request_failure(http, response != nullptr).fault) {
    case ServerFault::none:
        return text_attribute(response.get(), mark_attribute) == mark_value ? QueueCheck::ours
                                                                            : QueueCheck::not_ours;
    case ServerFault::not_found:
        return QueueCheck::not_there;
    case ServerFault::unreachable:
        return QueueCheck::unreachable;
    default:
        // Asked about a name the server does not take for a queue's.
        return QueueCheck::not_there;
    }
}

QueueAnswer answer_of(http_t* http, bool answered, QueueChange done)
{
    ServerFailure failure = last_request_failure(http, answered);
    switch (failure.fault) {
    case ServerFault::none:
        return {done, {}};
    case ServerFault::unreachable:
        return {QueueChange::unreachable, {}};
    case ServerFault::not_allowed:
        return {QueueChange::not_allowed, failure.reason};
    default:
        return {QueueChange::refused, failure.reason};
    }
}

// A queue's check as the answer to a change that is not made: any but
// not_there (and ours, for a removal) leaves the queue as it is.
QueueAnswer unchanged(QueueCheck check)
{
    switch (check) {
    case QueueCheck::ours:
        return {QueueChange::already_there, {}};
    case QueueCheck::not_ours:
        return {QueueChange::not_ours, {}};
    case QueueCheck::not_there:
        return {QueueChange::not_there, {}};
    case QueueCheck::unreachable:
        break;
    }
    return {QueueChange::unreachable, {}};
}

// An argument as a POSIX shell reads it back: as it is when it holds
// nothing the shell gives a meaning to, else in single quotes.
std::string shell_word(std::string_view word)
{
    constexpr std::string_view plain =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_./:=@%+,";
    if (!word.empty() && word.find_first_not_of(plain) == std::string_view::npos)
        return std::string(word);
    std::string quoted = "'";
    for (char c : word)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

QueueCheck check_queue(const std::string& name)
{
    Http http = connect_to_server_named_now(reply_timeout_s);
    return http ? check_queue_on(http.get(), name) : QueueCheck::unreachable;
}

DefaultQueue default_destination_queue()
{
    Http http = connect_to_server_named_now(reply_timeout_s);
    if (!http)
        return {QueueCheck::unreachable, {}};
    cups_dest_t* dest = cupsGetNamedDest(http.get(), nullptr, nullptr);
    if (!dest)
        return {last_request_failure(http.get(), false).fault == ServerFault::unreachable ? QueueCheck::unreachable
                                                                                       : QueueCheck::not_there,
                {}};
    DefaultQueue queue{QueueCheck::not_there, dest->name};
    cupsFreeDests(1, dest);
    queue.check = check_queue_on(http.get(), queue.name);
    return queue;
}

QueueAnswer add_holding_queue(const std::string& name)
{
    Http http = connect_to_server_named_now(reply_timeout_s);
    if (!http)
        return {QueueChange::unreachable, {}};
    if (QueueCheck check = check_queue_on(http.get(), name); check != QueueCheck::not_there)
        return unchanged(check);
    Ipp request = queue_request(IPP_OP_CUPS_ADD_MODIFY_PRINTER, name);
    for (const QueueSetting& setting : queue_settings) {
        if (setting.tag == IPP_TAG_BOOLEAN)
            ippAddBoolean(request.get(), IPP_TAG_PRINTER, setting.attribute,
                          std::string_view(setting.value) == "true");
        else
            ippAddString(request.get(), IPP_TAG_PRINTER, setting.tag, setting.attribute, nullptr, setting.value);
    }
    // lpadmin's -E after -p: accepting jobs and idle.
    ippAddBoolean(request.get(), IPP_TAG_PRINTER, "printer-is-accepting-jobs", 1);
    ippAddInteger(request.get(), IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", IPP_PSTATE_IDLE);
    NoPasswordPrompt no_prompt;
    Ipp response(cupsDoRequest(http.get(), request.release(), "/admin/"));
    return answer_of(http.get(), response != nullptr, QueueChange::made);
}

QueueAnswer remove_holding_queue(const std::string& name)
{
    Http http = connect_to_server_named_now(reply_timeout_s);
    if (!http)
        return {QueueChange::unreachable, {}};
    if (QueueCheck check = check_queue_on(http.get(), name); check != QueueCheck::ours)
        return unchanged(check);
    NoPasswordPrompt no_prompt;
    Ipp response(cupsDoRequest(http.get(), queue_request(IPP_OP_CUPS_DELETE_PRINTER, name).release(), "/admin/"));
    return answer_of(http.get(), response != nullptr, QueueChange::removed);
}

std::string holding_queue_lpadmin_command(const std::string& name)
{
    std::string command = "lpadmin -p " + shell_word(name) + " -E";
    for (const QueueSetting& setting : queue_settings) {
        if (setting.lpadmin_option)
            command += std::string(" ") + setting.lpadmin_option + " " + shell_word(setting.value);
        else
            command += " -o " + shell_word(std::string(setting.attribute) + "=" + setting.value);
    }
    return command;
}

std::string holding_queue_lpadmin_removal(const std::string& name)
{
    return "lpadmin -x " + shell_word(name);
}
