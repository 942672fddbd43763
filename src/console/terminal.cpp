// The video buffer on the controlling terminal, through ncursesw. The
// terminal is opened on /dev/tty (standard output stays free for the
// program's messages) the first time the screen has to be seen at once or a
// key is read.
#include "console/terminal.h"

#include <langinfo.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <memory>
#include <stdexcept>
#include <string>

#include <curses.h>

#include "console/terminal_colours.h"
#include "console/terminal_keys.h"
#include "text/cp437.h"

namespace {

using Clock = std::chrono::steady_clock;

// A throttled show draws at most this often; the stages that write many
// screens in a row are then not held up by the terminal.
constexpr auto refresh_interval = std::chrono::milliseconds(40);
// Smallest terminal that holds the screen: row 25 is blank on every
// screen, so 24 rows are enough.
constexpr int minimum_columns = screen_columns;
constexpr int minimum_rows = screen_rows - 1;
constexpr int escape_delay_ms = 25;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
struct ScreenDeleter {
    void operator()(SCREEN* screen) const { delscreen(screen); }
};

// How one code page 437 byte is drawn: as its Unicode glyph when the
// locale can encode it, otherwise as the nearest line-drawing or ASCII
// character.
struct Glyph {
    bool wide = true;
    wchar_t character = L' ';
    chtype fallback = ' ';
};

// How one PC attribute is drawn.
struct Style {
    attr_t attributes = A_NORMAL;
    short pair = 0;
};

struct Terminal {
    // Destroyed in reverse order: the curses screen before its file.
    std::unique_ptr<std::FILE, FileCloser> tty;
    std::unique_ptr<SCREEN, ScreenDeleter> screen;
    std::array<Glyph, 256> glyphs;
    std::array<Style, 256> styles;
    int lines = 0;    // size at the last draw
    int columns = 0;
    bool too_small = false;
};

bool attached = false;
std::unique_ptr<Terminal> terminal;

Clock::time_point last_refresh;
bool show_pending = false;
const ScreenImage* last_screen = nullptr;
Cursor last_cursor;

// Characters are taken and written in the user's encoding; a missing or
// plain C locale is taken to mean a UTF-8 terminal. Only LC_CTYPE is set:
// numbers keep their C format on the screen.
void choose_character_locale()
{
    const char* name = std::setlocale(LC_CTYPE, "");
    if (name == nullptr || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0) {
        if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr)
            std::setlocale(LC_CTYPE, "C");
    }
}

bool locale_can_encode(wchar_t character)
{
    char bytes[MB_LEN_MAX];
    std::mbstate_t state{};
    return std::wcrtomb(bytes, character, &state) != static_cast<std::size_t>(-1);
}

// The line-drawing or ASCII stand-in for a glyph the locale cannot encode.
// Needs an open screen: the ACS_ values are read from the terminal.
chtype fallback_for(std::uint8_t byte)
{
    if (byte >= 0x20 && byte < 0x7F)
        return byte;
    switch (byte) {
    case 0x00: case 0xFF:
        return ' ';
    case 0xB3: case 0xBA:
        return ACS_VLINE;
    case 0xC4: case 0xCD:
        return ACS_HLINE;
    case 0xDA: case 0xC9: case 0xD5: case 0xD6:
        return ACS_ULCORNER;
    case 0xBF: case 0xBB: case 0xB8: case 0xB7:
        return ACS_URCORNER;
    case 0xC0: case 0xC8: case 0xD4: case 0xD3:
        return ACS_LLCORNER;
    case 0xD9: case 0xBC: case 0xBE: case 0xBD:
        return ACS_LRCORNER;
    case 0xC3: case 0xCC: case 0xC6: case 0xC7:
        return ACS_LTEE;
    case 0xB4: case 0xB9: case 0xB5: case 0xB6:
        return ACS_RTEE;
    case 0xC2: case 0xCB: case 0xD1: case 0xD2:
        return ACS_TTEE;
    case 0xC1: case 0xCA: case 0xCF: case 0xD0:
        return ACS_BTEE;
    case 0xC5: case 0xCE: case 0xD8: case 0xD7:
        return ACS_PLUS;
    case 0xDB: case 0xDC: case 0xDD: case 0xDE: case 0xDF: case 0xFE:
        return ACS_BLOCK;
    case 0xB0: case 0xB1: case 0xB2:
        return ACS_CKBOARD;
    case 0x04:
        return ACS_DIAMOND;
    case 0x07: case 0xF9: case 0xFA:
        return ACS_BULLET;
    case 0x10: case 0x1A:
        return ACS_RARROW;
    case 0x11: case 0x1B:
        return ACS_LARROW;
    case 0x18: case 0x1E:
        return ACS_UARROW;
    case 0x19: case 0x1F:
        return ACS_DARROW;
    case 0x9C:
        return ACS_STERLING;
    case 0xE3:
        return ACS_PI;
    case 0xF1:
        return ACS_PLMINUS;
    case 0xF2:
        return ACS_GEQUAL;
    case 0xF3:
        return ACS_LEQUAL;
    case 0xF8:
        return ACS_DEGREE;
    default:
        return '?';
    }
}

void prepare_glyphs(Terminal& t)
{
    for (int byte = 0; byte < 256; ++byte) {
        Glyph& glyph = t.glyphs[static_cast<std::size_t>(byte)];
        auto code = static_cast<std::uint8_t>(byte);
        char32_t unicode = cp437_to_unicode(code);
        auto character = static_cast<wchar_t>(unicode);
        glyph.wide = locale_can_encode(character) && ::wcwidth(character) == 1;
        glyph.character = character;
        glyph.fallback = fallback_for(code);
    }
}

void prepare_colours(Terminal& t)
{
    ColourMode mode = ColourMode::none;
    if (has_colors() && start_color() == OK)
        mode = colour_mode_for(COLORS, COLOR_PAIRS);
    if (mode != ColourMode::none) {
        int colours = mode == ColourMode::sixteen ? 16 : 8;
        for (int background = 0; background < 8; ++background) {
            for (int foreground = 0; foreground < colours; ++foreground) {
                int pair = colour_pair_for(foreground, background, mode);
                if (pair != 0)
                    init_pair(static_cast<short>(pair), static_cast<short>(foreground),
                              static_cast<short>(background));
            }
        }
    }
    for (int attribute = 0; attribute < 256; ++attribute) {
        TerminalStyle style = terminal_style(static_cast<std::uint8_t>(attribute), mode);
        Style& drawn = t.styles[static_cast<std::size_t>(attribute)];
        drawn.pair = static_cast<short>(style.pair);
        drawn.attributes = (style.bold ? A_BOLD : A_NORMAL) | (style.blink ? A_BLINK : A_NORMAL) |
                           (style.reverse ? A_REVERSE : A_NORMAL);
    }
}

// Terminals spell the editing and function keys in more than one way (the
// arrows, say, differ between the cursor-key modes); the terminal
// description names only one. The common others are taken too, unless they
// mean another key there.
void accept_other_key_spellings()
{
    struct Spelling {
        const char* sequence;
        int key_code;
    };
    constexpr Spelling spellings[] = {
        {"\033[A", KEY_UP},     {"\033OA", KEY_UP},     {"\033[B", KEY_DOWN},
        {"\033OB", KEY_DOWN},   {"\033[C", KEY_RIGHT},  {"\033OC", KEY_RIGHT},
        {"\033[D", KEY_LEFT},   {"\033OD", KEY_LEFT},   {"\033[H", KEY_HOME},
        {"\033OH", KEY_HOME},   {"\033[1~", KEY_HOME},  {"\033[7~", KEY_HOME},
        {"\033[F", KEY_END},    {"\033OF", KEY_END},    {"\033[4~", KEY_END},
        {"\033[8~", KEY_END},   {"\033[2~", KEY_IC},    {"\033[3~", KEY_DC},
        {"\033[5~", KEY_PPAGE}, {"\033[6~", KEY_NPAGE}, {"\033OP", KEY_F(1)},
        {"\033OQ", KEY_F(2)},   {"\033OR", KEY_F(3)},   {"\033OS", KEY_F(4)},
        {"\033[11~", KEY_F(1)}, {"\033[12~", KEY_F(2)}, {"\033[13~", KEY_F(3)},
        {"\033[14~", KEY_F(4)}, {"\033[15~", KEY_F(5)}, {"\033[17~", KEY_F(6)},
        {"\033[18~", KEY_F(7)}, {"\033[19~", KEY_F(8)}, {"\033[20~", KEY_F(9)},
        {"\033[21~", KEY_F(10)}, {"\033[23~", KEY_F(11)}, {"\033[24~", KEY_F(12)},
    };
    for (const Spelling& spelling : spellings) {
        if (key_defined(spelling.sequence) == 0)
            define_key(spelling.sequence, spelling.key_code);
    }
}

// A type that curses knows but that cannot put the cursor on a given cell
// ("dumb", a printing terminal) cannot show a screen: curses would draw it
// as a stream of lines.
bool places_cursor()
{
    const char* move = tigetstr("cup");
    return move != nullptr && move != reinterpret_cast<char*>(-1);
}

void restore_at_exit()
{
    try {
        terminal_restore();
    } catch (...) {
    }
}

TooSmallText too_small_text = nullptr;

Terminal& open_terminal()
{
    if (terminal)
        return *terminal;
    choose_character_locale();
    auto t = std::make_unique<Terminal>();
    t->tty.reset(std::fopen("/dev/tty", "r+e"));
    if (!t->tty) {
        int error = errno;
        throw TerminalUnusable(TerminalFault::no_tty, std::strerror(error));
    }
    t->screen.reset(newterm(nullptr, t->tty.get(), t->tty.get()));
    if (t->screen)
        set_term(t->screen.get());
    if (!t->screen || !places_cursor()) {
        if (t->screen)
            reset_shell_mode();  // newterm has changed the terminal's modes
        const char* type = std::getenv("TERM");
        throw TerminalUnusable(TerminalFault::unusable_type, type != nullptr ? type : "");
    }
    cbreak();  // keys at once; Ctrl-C still raises SIGINT
    noecho();
    keypad(stdscr, TRUE);
    intrflush(stdscr, FALSE);
    set_escdelay(escape_delay_ms);
    accept_other_key_spellings();
    prepare_colours(*t);
    prepare_glyphs(*t);
    static bool exit_hook = false;
    if (!exit_hook) {
        std::atexit(restore_at_exit);
        exit_hook = true;
    }
    terminal = std::move(t);
    return *terminal;
}

void draw_too_small(Terminal& t)
{
    werase(stdscr);
    const std::string request = too_small_text != nullptr ? too_small_text(COLS, LINES) : std::string();
    mvwaddstr(stdscr, 0, 0, request.c_str());
    curs_set(0);
    leaveok(stdscr, TRUE);
    t.too_small = true;
}

void draw_screen(Terminal& t, const ScreenImage& screen, const Cursor& cursor)
{
    if (t.too_small) {
        werase(stdscr);
        t.too_small = false;
    }
    int rows = std::min(LINES, screen_rows);
    for (int row = 0; row < rows; ++row) {
        wmove(stdscr, row, 0);
        for (int column = 0; column < screen_columns; ++column) {
            const Cell& cell = screen[static_cast<std::size_t>(row * screen_columns + column)];
            const Glyph& glyph = t.glyphs[cell.character];
            const Style& style = t.styles[cell.attribute];
            if (glyph.wide) {
                wchar_t text[2] = {glyph.character, L'\0'};
                cchar_t drawn;
                setcchar(&drawn, text, style.attributes, style.pair, nullptr);
                // The bottom right cell reports an error (the cursor cannot
                // move past it) but is written all the same.
                mvwadd_wch(stdscr, row, column, &drawn);
            } else {
                mvwaddch(stdscr, row, column,
                         glyph.fallback | style.attributes | COLOR_PAIR(style.pair));
            }
        }
    }
    bool hidden = cursor.shape == CursorShape::hidden;
    curs_set(hidden ? 0 : 1);
    leaveok(stdscr, hidden ? TRUE : FALSE);
    int cursor_row = std::min(cursor.row, rows);
    wmove(stdscr, cursor_row - 1, cursor.column - 1);
}

void draw(Terminal& t, const ScreenImage& screen, const Cursor& cursor)
{
    if (LINES != t.lines || COLS != t.columns) {
        // A new size: start from a clean terminal.
        t.lines = LINES;
        t.columns = COLS;
        werase(stdscr);
        clearok(curscr, TRUE);
    }
    if (COLS < minimum_columns || LINES < minimum_rows)
        draw_too_small(t);
    else
        draw_screen(t, screen, cursor);
    wnoutrefresh(stdscr);
    doupdate();
    last_refresh = Clock::now();
    show_pending = false;
}

void redraw_last(Terminal& t)
{
    if (last_screen != nullptr)
        draw(t, *last_screen, last_cursor);
}

}  // namespace

void console_attach_terminal() { attached = true; }
bool console_has_terminal() { return attached; }
bool terminal_is_open() { return terminal != nullptr; }
bool terminal_show_pending() { return show_pending; }

void terminal_show(const ScreenImage& screen, const Cursor& cursor, bool now)
{
    last_screen = &screen;
    last_cursor = cursor;
    // The terminal is taken only when the screen must be seen (before a key
    // is read): a run that ends with a message before that leaves it alone.
    if (!now && (!terminal || Clock::now() - last_refresh < refresh_interval)) {
        show_pending = true;
        return;
    }
    draw(open_terminal(), screen, cursor);
}

std::optional<TerminalKey> terminal_read_key(int timeout_ms)
{
    Terminal& t = open_terminal();
    wtimeout(stdscr, std::max(timeout_ms, 0));
    for (;;) {
        wint_t input = 0;
        int kind = wget_wch(stdscr, &input);
        if (kind == ERR)
            return std::nullopt;
        // Whatever comes next is only taken if it is there already.
        wtimeout(stdscr, 0);
        std::optional<TerminalKey> key;
        if (kind == KEY_CODE_YES) {
            if (input == KEY_RESIZE) {
                redraw_last(t);
                continue;
            }
            key = pc_key_from_curses_code(static_cast<int>(input));
        } else {
            key = pc_key_from_character(static_cast<char32_t>(input));
        }
        // Keys typed while the screen cannot be seen are not acted on.
        if (key && !t.too_small)
            return key;
    }
}

void terminal_beep()
{
    open_terminal();
    beep();
}

void terminal_restore()
{
    if (!terminal)
        return;
    curs_set(1);
    endwin();
    terminal.reset();
    show_pending = false;
}

void terminal_set_too_small_text(TooSmallText text) { too_small_text = text; }
