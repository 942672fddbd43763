// The split of a document into page files, as a run makes it: the
// document measured, the layout set by the layout form's keys, then split.
// Every page must hold the layout's lines, no more than its length, start
// where the page index says, and each text line its margin and no more
// text than the text block's columns; and the document's text must all be
// there, in order, front page, back page, front page...
//
// Input: a byte of repeats (below 192 the document once; else the
// document's bytes 32 times (byte - 192) + 1 over, up to 96 KB, so that
// the reading and writing blocks are crossed), a byte of how many
// key presses follow (low four bits), each a key of the layout form
// ("SsFfIiDdPpAa") and how often it is pressed, then the document.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "layout/layout_keys.h"
#include "run/page_layout.h"
#include "run/page_files.h"
#include "pagination/split_document.h"
#include "program/measure.h"
#include "run/program_exit.h"
#include "run/run_state.h"
#include "text/utf8_check.h"

namespace {

constexpr std::string_view layout_keys = "SsFfIiDdPpAa";
constexpr std::size_t most_bytes = 96 << 10;

// A page file read line by line, each line ending in CR LF.
class DosLines {
public:
    DosLines(const std::string& path, const char* name) : bytes_(fuzz_read_file(path)), rest_(bytes_), name_(name)
    {
        for (std::size_t at = bytes_.find('\n'); at != std::string::npos; at = bytes_.find('\n', at + 1))
            ++count_;
        FUZZ_EXPECT(bytes_.empty() || bytes_.ends_with("\r\n"), std::string(name_) + " ends in a line without CR LF");
    }
    std::size_t count() const { return count_; }
    // Where the next line starts, in bytes from the start of the file.
    std::int64_t offset() const { return static_cast<std::int64_t>(bytes_.size() - rest_.size()); }
    std::string_view next()
    {
        std::size_t end = rest_.find("\r\n");
        FUZZ_EXPECT(end != std::string_view::npos && rest_.substr(0, end).find('\n') == std::string_view::npos,
                    std::string(name_) + " has a line without CR LF");
        std::string_view line = rest_.substr(0, end);
        rest_.remove_prefix(end + 2);
        return line;
    }

private:
    std::string bytes_;
    std::string_view rest_;
    const char* name_;
    std::size_t count_ = 0;
};

std::size_t columns_of(std::string_view text, bool utf8)
{
    if (!utf8)
        return text.size();
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The document's text as the pages must hold it: up to a Ctrl-Z, without
// carriage returns, line feeds and form feeds, and without the byte-order
// mark of a UTF-8 document.
std::string expected_text(std::string_view document_bytes, bool utf8)
{
    std::string_view text = document_bytes.substr(0, document_bytes.find('\x1A'));
    if (utf8 && text.starts_with(utf8_bom))
        text.remove_prefix(utf8_bom.size());
    std::string out;
    for (char c : text)
        if (c != '\r' && c != '\n' && c != '\f')
            out += c;
    return out;
}

struct Layout {
    int top, text_lines, page_lines, text_columns;
};

// One page's lines: the margins blank, each text line the margin's spaces
// and then text, or nothing at all; its text appended to text. Page is
// counted from 1, and named in a fault with the layout.
void check_page(DosLines& lines, const Layout& l, std::size_t margin, bool utf8, std::size_t page,
                const std::string& layout_text, std::string& text)
{
    for (int row = 0; row < l.page_lines; ++row) {
        const std::string_view line = lines.next();
        auto where = [&] {
            return "page " + std::to_string(page) + ", line " + std::to_string(row + 1) + " (" + layout_text + ")";
        };
        const bool in_text = row >= l.top && row < l.top + l.text_lines;
        if (!in_text) {
            FUZZ_EXPECT(line.empty(), where() + " is in a margin and holds " + fuzz_quoted(line));
            continue;
        }
        if (line.empty())
            continue;
        FUZZ_EXPECT(line.size() >= margin && line.find_first_not_of(' ') >= margin,
                    where() + " lacks its margin of " + std::to_string(margin) + ": " + fuzz_quoted(line));
        std::string_view body = line.substr(margin);
        const std::size_t columns = columns_of(body, utf8);
        FUZZ_EXPECT(columns <= static_cast<std::size_t>(l.text_columns),
                    where() + " holds " + std::to_string(columns) + " columns of text, past " +
                        std::to_string(l.text_columns));
        text += body;
    }
}

void split_and_check(std::string_view document_bytes, std::string_view keys)
{
    reset_run();  // the page files closed, the layout as at the start
    RunOptions options;
    options.aux_dir = fuzz_folder();
    options.document_path = fuzz_folder() + "NOTA.TXT";
    fix_run_options(options);
    fuzz_write_file(options.document_path, document_bytes);
    document_name = "NOTA.TXT";
    if (!document.open(options.document_path))
        fuzz_fault("cannot open the document file");
    FUZZ_EXPECT(measure_document(), "the measuring pass failed");
    for (std::size_t k = 0; k < keys.size(); k += 2) {
        const char key = layout_keys[static_cast<unsigned char>(keys[k]) % layout_keys.size()];
        const int presses = k + 1 < keys.size() ? static_cast<unsigned char>(keys[k + 1]) : 1;
        for (int n = 0; n < presses; ++n)
            apply_layout_key(key);
    }
    const PageLayout l = page_layout;
    const std::string layout_text = "layout length " + std::to_string(l.page_length) + " width " +
                                    std::to_string(l.page_width) + " top " + std::to_string(l.top_margin) +
                                    " text end line " + std::to_string(l.text_end_line) + " left " +
                                    std::to_string(l.left_margin) + " text end column " +
                                    std::to_string(l.text_end_column) + " longest " + std::to_string(longest_line);
    try {
        split_document();
    } catch (const ProgramExit& exit) {
        fuzz_fault("the split ended the run, status " + std::to_string(exit.status) + "; " + layout_text);
    }
    document.close();

    DosLines fronts(front_page_path(), "bifola.up");
    DosLines backs(back_page_path(), "bifola.dwn");
    const int page_lines = page_file_page_lines();
    FUZZ_EXPECT(page_lines <= l.page_length,
                "pages of " + std::to_string(page_lines) + " lines; " + layout_text);
    const std::size_t front_pages = page_index.fronts.size(), back_pages = page_index.backs.size();
    FUZZ_EXPECT(front_pages == back_pages || front_pages == back_pages + 1,
                std::to_string(front_pages) + " fronts and " + std::to_string(back_pages) + " backs");
    FUZZ_EXPECT(fronts.count() == front_pages * static_cast<std::size_t>(page_lines) &&
                    backs.count() == back_pages * static_cast<std::size_t>(page_lines),
                "page files of " + std::to_string(fronts.count()) + " and " + std::to_string(backs.count()) +
                    " lines for " + std::to_string(front_pages) + " and " + std::to_string(back_pages) +
                    " pages of " + std::to_string(page_lines) + "; " + layout_text);
    FUZZ_EXPECT(counters.lines_written == static_cast<std::int64_t>(fronts.count() + backs.count()),
                "lines_written " + std::to_string(counters.lines_written));
    FUZZ_EXPECT(counters.back_pages_written == static_cast<std::int32_t>(back_pages), "back_pages_written");
    FUZZ_EXPECT(counters.end_of_document, "the split stopped before the end");

    const Layout layout{std::max(0, static_cast<int>(l.top_margin)), l.text_end_line - std::max(0, static_cast<int>(l.top_margin)),
                        page_lines, l.text_end_column - l.left_margin};
    std::string text;
    for (std::size_t page = 0; page < front_pages + back_pages; ++page) {
        const bool back = page % 2 == 1;
        const PageList& index = back ? page_index.backs : page_index.fronts;
        const IndexedPage indexed = index[page / 2];
        DosLines& lines = back ? backs : fronts;
        FUZZ_EXPECT(indexed.lines == page_lines && indexed.offset == lines.offset(),
                    "page " + std::to_string(page + 1) + " indexed with " + std::to_string(indexed.lines) +
                        " lines at byte " + std::to_string(indexed.offset) + ", not " +
                        std::to_string(page_lines) + " at " + std::to_string(lines.offset()));
        // The form's "d" may leave text_end_column past page_width (for a
        // line longer than the page): a back then has no margin.
        const std::size_t margin = static_cast<std::size_t>(
            std::max(0, back ? l.page_width - l.text_end_column : static_cast<int>(l.left_margin)));
        check_page(lines, layout, margin, document_utf8, page + 1, layout_text, text);
    }
    const std::string expected = expected_text(document_bytes, document_utf8);
    if (text != expected) {
        std::size_t at = 0;
        while (at < text.size() && at < expected.size() && text[at] == expected[at])
            ++at;
        fuzz_fault("the pages' text differs from the document's at byte " + std::to_string(at) + ": " +
                   fuzz_quoted(std::string_view(text).substr(at, 40)) + " for " +
                   fuzz_quoted(std::string_view(expected).substr(at, 40)) + "; " + layout_text);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    const std::uint8_t repeat = input.byte();
    const std::size_t key_count = input.byte() & 0x0F;
    std::string keys;
    for (std::size_t k = 0; k < 2 * key_count; ++k)
        keys += static_cast<char>(input.byte());
    std::string document(input.rest());
    if (repeat >= 192 && !document.empty()) {
        const std::size_t times = std::min<std::size_t>(32 * (repeat - 192) + 1, most_bytes / document.size());
        std::string once = document;
        for (std::size_t n = 1; n < times; ++n)
            document += once;
    }
    split_and_check(document, keys);
    return 0;
}
