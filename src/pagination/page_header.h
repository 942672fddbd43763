// The header line --header puts in every text page's top margin: the
// title and the date of the document's last change on the side of the
// binding, "Pagina N de M, hoja K" (in the user's language) on the outer
// side. A front's binding is on its left, a back's on its right, as the
// margins are.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

// The line above the empty line that parts it from the text.
inline constexpr int header_margin_lines = 2;

struct PageHeaders {
    std::string title;  // in the page files' coding, no control characters
    std::string date;
    bool utf8 = false;  // the title's characters are UTF-8's; else a byte each
    int pages = 0;      // the document's pages
    int columns = 0;    // the text block's
    // A booklet's sheets, in signatures of signature_sheets (0: one); else
    // a sheet for each front and its back.
    bool booklet = false;
    int signature_sheets = 0;

    // Page page's line (from 1), without its margin: columns characters
    // wide at most, the numbers whole, the title cut first, then the date.
    std::string line(int page) const;
    // The columns the widest numbers need: a text block narrower than that
    // cannot hold the header.
    int numbers_columns() const;
};

// The title as the page files carry it: UTF-8 for a UTF-8 document (a name
// that is not UTF-8 read as code page 437), else code page 437; each
// control character a '?', so the line stays one line.
std::string header_title(std::string_view name, bool utf8);

// A time as the header shows it, the same in every locale: "2026-12-31 14:05",
// the local time.
std::string header_date(std::time_t when);
