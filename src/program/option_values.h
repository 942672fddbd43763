// The values of the options that take a number: each read whole, in
// decimal digits only (no sign, no spaces), or refused.
#pragma once

#include <cstdint>
#include <string_view>

#include "run/sheet_range.h"

inline constexpr int max_copies = 999;

// --copies, -n: 1 to 999.
bool parse_copies(std::string_view text, int& copies);

// --booklet=N, the sheets of a signature: 1 to 999.
inline constexpr int max_signature_sheets = 999;
bool parse_signature_sheets(std::string_view text, int& sheets);

// --sheets: "FROM-TO" with 1 <= FROM <= TO, or "N" (from N to N).
bool parse_sheet_range(std::string_view text, SheetRange& range);

// A layout value (--page-length and the others): a whole number, with a
// "-" before it for one below 0, so that every number is refused by its
// bounds; false when the text is no number.
bool parse_layout_value(std::string_view text, std::int64_t& value);
