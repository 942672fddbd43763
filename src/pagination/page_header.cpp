#include "pagination/page_header.h"

#include <algorithm>

#include "run/booklet_imposition.h"
#include "text/cp437.h"
#include "text/format_text.h"
#include "text/translation.h"
#include "text/utf8_check.h"

namespace {

// Between the binding side's text and the numbers, when both fit.
constexpr std::size_t gap = 2;

std::size_t characters(std::string_view text, bool utf8)
{
    if (!utf8)
        return text.size();
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// The first count characters of text.
std::string_view first_characters(std::string_view text, std::size_t count, bool utf8)
{
    if (!utf8)
        return text.substr(0, count);
    std::size_t at = 0;
    for (std::size_t seen = 0; at < text.size(); ++at)
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80 && seen++ == count)
            break;
    return text.substr(0, at);
}

// The outer side's words in the page files' coding (the catalogue's are
// UTF-8's).
std::string numbers(int page, int pages, int sheet, bool utf8)
{
    // TRANSLATORS: printed at the top of each page of a text by --header, on
    // its outer side: the page, the document's pages, the sheet it is on.
    const std::string words = format_text(_("Pagina %d de %d, hoja %d"), page, pages, sheet);
    return utf8 ? words : cp437_from_utf8(words);
}

}  // namespace

int PageHeaders::numbers_columns() const
{
    const int sheets = booklet ? booklet_sheet_count(pages) : (pages + 1) / 2;
    return static_cast<int>(characters(numbers(pages, pages, sheets, utf8), utf8));
}

std::string PageHeaders::line(int page) const
{
    const int sheet = booklet ? booklet_sheet_of_page(pages, signature_sheets, page) : (page + 1) / 2;
    const std::string outer = numbers(page, pages, sheet, utf8);
    const std::size_t outer_columns = characters(outer, utf8);
    const std::size_t width = static_cast<std::size_t>(std::max(columns, 0));
    const std::size_t room = width > outer_columns + gap ? width - outer_columns - gap : 0;
    // The binding side: the title cut to what leaves the date whole, or
    // with no room for that, the date alone, cut.
    std::string binding;
    const std::string dated = "  " + date;
    if (characters(title, utf8) + dated.size() <= room)
        binding = title + dated;
    else if (dated.size() < room)
        binding = std::string(first_characters(title, room - dated.size(), utf8)) + dated;
    else
        binding = date.substr(0, room);
    const std::size_t used = characters(binding, utf8) + outer_columns;
    const std::string spaces(width > used ? width - used : 0, ' ');
    const bool back = page % 2 == 0;
    return back ? outer + spaces + binding : binding + spaces + outer;
}

std::string header_title(std::string_view name, bool utf8)
{
    std::string title;
    if (!utf8) {
        title = cp437_from_utf8(name);
    } else {
        Utf8Check check;
        check.feed(name);
        if (check.valid()) {
            title = name;
        } else {
            for (char c : name)
                utf8_append(title, cp437_to_unicode(static_cast<std::uint8_t>(c)));
        }
    }
    for (char& c : title)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    return title;
}

std::string header_date(std::time_t when)
{
    std::tm local{};
    char text[32] = "";
    if (localtime_r(&when, &local) != nullptr)
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}
