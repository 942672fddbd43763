/*
 * Starts from a ready byte and folds the table's rows into it, handing the byte from step to step.
 * The state and accepting rows go first, then the reason list is cut at its commas and each piece
 * that counts gets its own pass over the table. With no destination, the no_answer rows alone
 * apply.
 */
#include "print_server/printer_status_map.h"

namespace {

constexpr int ready_status = printer_not_busy | printer_selected;

int apply(int status, const StatusRule& rule)
{
    // Clears come after sets, so a bit named in both ends up 0. With no answer: (0x90 | 0x01) &
    // ~0x90 = 0x01.
    return (status | rule.sets) & ~rule.clears;
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// Applies the reason rows for one reason, e.g. "media-empty-warning".
int apply_reason(int status, std::string_view reason)
{
    if (reason.empty() || reason == "none" || reason.ends_with("-report"))
        return status;
    std::string_view keyword = reason;
    std::string_view severity;
    for (std::string_view suffix : {std::string_view("-warning"), std::string_view("-error")}) {
        if (keyword.ends_with(suffix)) {
            keyword.remove_suffix(suffix.size());
            severity = suffix.substr(1);
            break;
        }
    }
    // No break here, as several rows may hold for one reason: "media-empty-error" matches by
    // keyword and by severity, so 0x90 becomes 0xB8.
    for (const StatusRule& rule : printer_status_rules) {
        if ((rule.source == StatusSource::reason && rule.value == keyword) ||
            (rule.source == StatusSource::reason_severity && rule.value == severity))
            status = apply(status, rule);
    }
    return status;
}

}  // namespace

int printer_status_byte(const std::optional<DestinationState>& destination)
{
    int status = ready_status;
    if (!destination) {
        for (const StatusRule& rule : printer_status_rules)
            if (rule.source == StatusSource::no_answer)
                status = apply(status, rule);
        return status;
    }

    for (const StatusRule& rule : printer_status_rules) {
        if ((rule.source == StatusSource::state && rule.value == destination->state) ||
            (rule.source == StatusSource::accepting && rule.value == destination->accepting))
            status = apply(status, rule);
    }

    std::string_view reasons = destination->reasons;
    while (!reasons.empty()) {
        std::size_t comma = reasons.find(',');
        status = apply_reason(status, trimmed(reasons.substr(0, comma)));
        // The last piece has to empty the list explicitly: npos + 1 wraps to 0, and substr(0)
        // would give the same text forever.
        reasons = comma == std::string_view::npos ? std::string_view() : reasons.substr(comma + 1);
    }
    return status;
}
