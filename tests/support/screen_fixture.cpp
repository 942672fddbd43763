/*
 * Turns the text of an expected screen into an image with two masks, compares it cell by cell with
 * a screen that was drawn, and writes a screen back in the same text form. Parsing first finds the
 * layer headers, then checks the row counts, then fills the characters, the colours and the ignore
 * mask in that order, since the later steps index lines the checks have shown to exist. The
 * comparison reads the masks next to the image, and put_text clears them where it writes. Columns
 * and rows count from 1, and cell_index alone turns them into array positions.
 */
#include "screen_fixture.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "text/cp437.h"

namespace {

// The line is given as a person counts it, from 1, so callers holding an index into the lines add
// 1 first.
[[noreturn]] void bad_fixture(const std::string& name, std::size_t line, const std::string& what)
{
    throw std::runtime_error(name + ":" + std::to_string(line) + ": " + what);
}

// A newline at the very end adds no empty line, but a blank line after the last row does count,
// and the row check then rejects the fixture. A trailing CR is dropped, so fixtures saved with DOS
// line ends parse the same.
std::vector<std::string> split_lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Lines joined for make_screen_image, which drops one leading newline: the
// text starts with one so an empty first row stays a row.
std::string join(const std::vector<std::string>& lines, std::size_t from, std::size_t to)
{
    std::string text = "\n";
    // The range is half open: from is the first row taken and to, the next header or the end, is
    // left out.
    for (std::size_t i = from; i < to; ++i)
        text += lines[i] + "\n";
    return text;
}

bool is_blank(std::uint8_t character)
{
    return character == 0x20 || character == 0x00 || character == 0xFF;
}

// The three blanks are shown as an ordinary space, so the drawn screen keeps one visible cell per
// column.
std::string glyph_text(std::uint8_t character)
{
    std::string text;
    utf8_append(text, is_blank(character) ? U' ' : cp437_to_unicode(character));
    return text;
}

std::string hex(unsigned value)
{
    // The callers pass bytes, so the longest result is four characters and its terminator, well
    // within the buffer.
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "0x%02X", value);
    return buffer;
}

// Row by row from the top left: on 80 columns (1,1) is 0, (80,1) is 79 and (1,2) is 80. There is
// no range check, so callers keep column and row on the screen.
std::size_t cell_index(int column, int row)
{
    return static_cast<std::size_t>((row - 1) * screen_columns + (column - 1));
}

}  // namespace

// One pass over the lines reads the legend and notes where the headers stand; the layers
// themselves are read afterwards from those positions. Every fault goes through bad_fixture, so a
// caller meets one kind of exception with a place in it.
ScreenFixture parse_screen_fixture(const std::string& text, const std::string& name)
{
    auto lines = split_lines(text);
    std::vector<ColourKey> legend;
    std::optional<std::size_t> characters_at, colours_at, ignore_at;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // From here on lines are screen text: '#' and blank lines are rows, not comments. Only the
        // first "colours:" and the first "ignore:" after it are headers, so a later repeat stays
        // an ordinary row and shows up in the row count.
        if (characters_at) {
            if (line == "colours:" && !colours_at)
                colours_at = i;
            else if (line == "ignore:" && colours_at && !ignore_at)
                ignore_at = i;
            continue;
        }
        if (line.empty() || line.front() == '#')
            continue;
        if (line == "characters:") {
            characters_at = i;
        } else if (line.rfind("legend:", 0) == 0) {
            // Skips the seven characters of "legend:". Several legend lines add up to one legend.
            std::istringstream entries(line.substr(7));
            std::string entry;
            while (entries >> entry) {
                // The shortest entry is a letter, '=' and one digit, as in "a=7".
                if (entry.size() < 3 || entry[1] != '=' || entry[0] == '?')
                    bad_fixture(name, i + 1, "bad legend entry '" + entry + "'");
                unsigned long value = 0;
                try {
                    // Base 0 lets the prefix decide: "0x1F" and "31" give the same attribute, and
                    // a leading 0 alone means octal. Text that is no number and numbers too large
                    // both throw, and are reported below with their line.
                    value = std::stoul(entry.substr(2), nullptr, 0);
                } catch (const std::exception&) {
                    bad_fixture(name, i + 1, "bad legend value '" + entry + "'");
                }
                // Checked before the cast, which would quietly turn 0x100 into 0x00.
                if (value > 0xFF)
                    bad_fixture(name, i + 1, "attribute above 0xFF in '" + entry + "'");
                legend.push_back({entry[0], static_cast<std::uint8_t>(value)});
            }
        } else {
            bad_fixture(name, i + 1, "expected a comment, \"legend:\" or \"characters:\"");
        }
    }
    // The code below takes legend.front() for padding, so an empty legend has to stop here.
    if (legend.empty())
        bad_fixture(name, lines.size(), "no legend");
    if (!characters_at || !colours_at)
        bad_fixture(name, lines.size(), "needs \"characters:\" and \"colours:\" layers");

    // Without an ignore layer the colours run to the end of the text.
    std::size_t colours_end = ignore_at.value_or(lines.size());
    // start is the header's index and end the next header's, so a header at 3 and the next at 29
    // enclose 29 - 3 - 1 = 25 rows.
    auto check_rows = [&](std::size_t start, std::size_t end, const char* layer) {
        if (end - start - 1 != static_cast<std::size_t>(screen_rows))
            bad_fixture(name, start + 1,
                        std::string("layer \"") + layer + "\" has " +
                            std::to_string(end - start - 1) + " lines, not 25");
    };
    check_rows(*characters_at, *colours_at, "characters");
    check_rows(*colours_at, colours_end, "colours");
    if (ignore_at)
        check_rows(*ignore_at, lines.size(), "ignore");

    ScreenFixture fixture;
    try {
        // The attributes made here are replaced from the colour layer below, except in cells
        // marked '?', which are not compared by colour.
        fixture.image = make_screen_image(join(lines, *characters_at + 1, *colours_at), "",
                                          {{' ', legend.front().attribute}});
    } catch (const std::invalid_argument& error) {
        bad_fixture(name, *characters_at + 1, error.what());
    }

    for (int row = 1; row <= screen_rows; ++row) {
        std::size_t line_number = *colours_at + static_cast<std::size_t>(row);
        const std::string& line = lines[line_number];
        if (line.size() > static_cast<std::size_t>(screen_columns))
            bad_fixture(name, line_number + 1, "colour line longer than 80 cells");
        for (int column = 1; column <= screen_columns; ++column) {
            char letter = static_cast<std::size_t>(column) <= line.size()
                              ? line[static_cast<std::size_t>(column - 1)]
                              : legend.front().letter;
            std::size_t at = cell_index(column, row);
            if (letter == '?') {
                fixture.any_colour[at] = true;
                continue;
            }
            const ColourKey* key = nullptr;
            // The search runs to the end, so when a letter is given twice the last entry holds.
            for (const ColourKey& k : legend)
                if (k.letter == letter)
                    key = &k;
            if (!key)
                bad_fixture(name, line_number + 1,
                            std::string("colour letter '") + letter + "' not in the legend (column " +
                                std::to_string(column) + ")");
            fixture.image[at].attribute = key->attribute;
        }
    }

    if (ignore_at) {
        for (int row = 1; row <= screen_rows; ++row) {
            std::size_t line_number = *ignore_at + static_cast<std::size_t>(row);
            const std::string& line = lines[line_number];
            if (line.size() > static_cast<std::size_t>(screen_columns))
                bad_fixture(name, line_number + 1, "ignore line longer than 80 cells");
            // Cells beyond the end of a short line keep false and so are compared.
            for (std::size_t i = 0; i < line.size(); ++i) {
                if (line[i] == '?')
                    fixture.ignore[cell_index(static_cast<int>(i) + 1, row)] = true;
                else if (line[i] != ' ' && line[i] != '.')
                    bad_fixture(name, line_number + 1, "ignore layer takes only '?', '.' or ' '");
            }
        }
    }
    return fixture;
}

ScreenFixture load_screen_fixture(const std::string& relative_path)
{
    std::string path = std::string(BIFOLA_TEST_DATA) + "/" + relative_path;
    // Binary mode hands the bytes over unchanged; split_lines deals with the line ends.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open screen fixture " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return parse_screen_fixture(text.str(), path);
}

// Walks both screens together and returns an empty string for a match, so callers test empty() and
// print the result otherwise.
std::string compare_screen(const ScreenFixture& expected, const ScreenImage& actual)
{
    std::string report;
    int differences = 0;
    for (int row = 1; row <= screen_rows; ++row) {
        for (int column = 1; column <= screen_columns; ++column) {
            std::size_t at = cell_index(column, row);
            const Cell& want = expected.image[at];
            const Cell& got = actual[at];
            bool ignore_character = expected.ignore[at];
            bool character_ok = ignore_character || want.character == got.character ||
                                (is_blank(want.character) && is_blank(got.character));
            // Where the character is ignored, only the one actually drawn decides whether the cell
            // is blank; the expected one means nothing there.
            bool blank = is_blank(got.character) || (!ignore_character && is_blank(want.character));
            // A space in 0x07 matches a 0x00 in 0x0F, as both give 0 under 0x70; a space in 0x1F
            // does not, as 0x10 is left.
            std::uint8_t mask = blank ? 0x70 : 0xFF;
            bool attribute_ok =
                expected.any_colour[at] || (want.attribute & mask) == (got.attribute & mask);
            if (character_ok && attribute_ok)
                continue;
            // Counting goes on past the 40 cells written out, so the heading gives the true total.
            if (++differences > 40)
                continue;
            report += "  (" + std::to_string(column) + "," + std::to_string(row) + "): expected ";
            report += ignore_character ? "any" : "'" + glyph_text(want.character) + "' " +
                                                     hex(want.character);
            report += expected.any_colour[at] ? " in any colour"
                                              : std::string(" in ") + hex(want.attribute) +
                                                    (blank ? " (background only)" : "");
            report += ", got '" + glyph_text(got.character) + "' " + hex(got.character) + " in " +
                      hex(got.attribute) + "\n";
        }
    }
    if (differences == 0)
        return {};
    std::string head = std::to_string(differences) + " cell(s) differ";
    if (differences > 40)
        head += " (first 40 shown)";
    return head + ":\n" + report + "Actual screen:\n" + describe_screen(actual);
}

// Letters are handed out as attributes first appear, row by row: the top left cell's gets 'a', the
// next new one 'b'. The legend is therefore complete only after the last cell, and the text is put
// together at the end.
std::string describe_screen(const ScreenImage& screen)
{
    static constexpr std::string_view letters =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::vector<ColourKey> legend;
    auto letter_for = [&](std::uint8_t attribute) {
        for (const ColourKey& key : legend)
            if (key.attribute == attribute)
                return key.letter;
        // With the 62 letters used up, further attributes become '?', which a fixture reads as any
        // colour.
        if (legend.size() >= letters.size())
            return '?';
        legend.push_back({letters[legend.size()], attribute});
        return legend.back().letter;
    };
    std::string characters, colours;
    for (int row = 1; row <= screen_rows; ++row) {
        for (int column = 1; column <= screen_columns; ++column) {
            const Cell& cell = screen[cell_index(column, row)];
            characters += glyph_text(cell.character);
            colours += letter_for(cell.attribute);
        }
        characters += "\n";
        colours += "\n";
    }
    std::string text = "legend:";
    for (const ColourKey& key : legend)
        text += std::string(" ") + key.letter + "=" + hex(key.attribute);
    return text + "\ncharacters:\n" + characters + "colours:\n" + colours;
}

void put_text(ScreenFixture& fixture, int column, int row, const std::string& cp437_text,
              std::uint8_t attribute)
{
    for (char byte : cp437_text) {
        // Wrapping waits for the next byte, so text ending in column 80 stays on its row: "abc"
        // from column 79 fills 79 and 80, then column 1 of the row below.
        if (column > screen_columns) {
            column = 1;
            ++row;
        }
        // Checked for each byte before it is written, so text running off the last row has already
        // changed the cells before the throw.
        if (row < 1 || row > screen_rows)
            throw std::out_of_range("put_text beyond the screen");
        std::size_t at = cell_index(column, row);
        fixture.image[at] = Cell{static_cast<std::uint8_t>(byte), attribute};
        fixture.ignore[at] = false;
        fixture.any_colour[at] = false;
        ++column;
    }
}
