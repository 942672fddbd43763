// The BIOS printer status byte worked out from what the print server says
// about its destination. No calls to the server here: the table below is the
// whole mapping.
#pragma once

#include <optional>
#include <string_view>

#include "print_server/printer_status.h"

// A destination's attributes as the server gives them (empty when absent).
struct DestinationState {
    std::string_view state;      // printer-state: "3" idle, "4" processing, "5" stopped
    std::string_view reasons;    // printer-state-reasons: comma list, "none" when clear
    std::string_view accepting;  // printer-is-accepting-jobs: "true" or "false"
};

enum class StatusSource {
    no_answer,        // no destination, or the server did not answer
    state,            // printer-state equals value
    accepting,        // printer-is-accepting-jobs equals value
    reason,           // a reason whose keyword (severity suffix taken off) equals value
    reason_severity,  // a reason that ends in "-" value
};

struct StatusRule {
    StatusSource source;
    std::string_view value;
    int sets;
    int clears;
};

// The status starts as ready (not busy, selected: 0x90) and every row that
// holds for the destination sets and clears its bits. Reasons ending in
// "-report" and the reason "none" count for nothing; "-warning" and "-error"
// are taken off a reason before its keyword is looked up.
inline constexpr StatusRule printer_status_rules[] = {
    // source                        value                 sets                  clears
    {StatusSource::no_answer,       "",                   printer_time_out,     printer_not_busy | printer_selected},
    {StatusSource::state,           "4",                  0,                    printer_not_busy},   // processing: busy
    {StatusSource::state,           "5",                  0,                    printer_selected},   // stopped
    {StatusSource::accepting,       "false",              0,                    printer_selected},
    {StatusSource::reason,          "paused",             0,                    printer_selected},
    {StatusSource::reason,          "offline",            0,                    printer_selected},
    {StatusSource::reason,          "media-empty",        printer_out_of_paper, 0},
    {StatusSource::reason,          "media-needed",       printer_out_of_paper, 0},
    {StatusSource::reason,          "media-jam",          printer_io_error,     0},
    {StatusSource::reason,          "door-open",          printer_io_error,     0},
    {StatusSource::reason,          "cover-open",         printer_io_error,     0},
    {StatusSource::reason,          "interlock-open",     printer_io_error,     0},
    {StatusSource::reason,          "input-tray-missing", printer_io_error,     0},
    {StatusSource::reason,          "output-area-full",   printer_io_error,     0},
    {StatusSource::reason_severity, "error",              printer_io_error,     0},   // any other error
};

// The status byte for a destination; std::nullopt when there is none or the
// server did not answer.
int printer_status_byte(const std::optional<DestinationState>& destination);
