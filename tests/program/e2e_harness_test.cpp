// Checks of the end-to-end harness itself: the screen fixtures, the
// terminal session and the script that runs the program against a
// throwaway printer, so a fault in the harness cannot hide a fault of the
// program.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <string>

#include "support/e2e_run.h"
#include "files/unique_fd.h"
#include "support/pdf_words.h"
#include "support/poll_until.h"
#include "support/run_fixture.h"
#include "support/screen_fixture.h"
#include "support/server_relay.h"
#include "support/terminal_session.h"
#include "support/test_deadline.h"

namespace {

// A fixture text of 25 rows from a few given rows (the rest empty).
std::string fixture_text(const std::string& legend, std::vector<std::string> characters,
                         std::vector<std::string> colours, std::vector<std::string> ignore = {})
{
    characters.resize(25);
    colours.resize(25);
    std::string text = "# test\nlegend: " + legend + "\ncharacters:\n";
    for (const auto& line : characters)
        text += line + "\n";
    text += "colours:\n";
    for (const auto& line : colours)
        text += line + "\n";
    if (!ignore.empty()) {
        ignore.resize(25);
        text += "ignore:\n";
        for (const auto& line : ignore)
            text += line + "\n";
    }
    return text;
}

ScreenImage blank_screen(std::uint8_t attribute)
{
    ScreenImage image;
    image.fill(Cell{' ', attribute});
    return image;
}

// Every wait of the helpers ends by the test's deadline, before ctest ends
// the test: a wait longer than the time left takes what is left, a short
// one its own time.
TEST(TestDeadline, WaitsEndBeforeCtestEndsTheTest)
{
    using namespace std::chrono_literals;
    static_assert(test_deadline > 60s && test_deadline + 15s < std::chrono::seconds(BIFOLA_TEST_TIMEOUT_SECONDS));
    EXPECT_EQ(within_test(5s), 5s);
    std::chrono::milliseconds left = within_test(1h);
    EXPECT_LE(left, test_deadline);
    EXPECT_GT(left, test_deadline - 10s);
}

TEST(ScreenFixture, ReadsGlyphsColoursAndPadding)
{
    // Empty first rows stay rows: nothing shifts up.
    auto fixture = parse_screen_fixture(fixture_text("a=0x07 R=0x4F", {"", "█x"}, {"", "aR"}));
    EXPECT_EQ(image_cell(fixture.image, 1, 2), (Cell{0xDB, 0x07}));
    EXPECT_EQ(image_cell(fixture.image, 2, 2), (Cell{'x', 0x4F}));
    EXPECT_EQ(image_cell(fixture.image, 80, 25), (Cell{' ', 0x07}));  // padded
}

TEST(ScreenFixture, BlanksCompareOnTheirBackgroundOnly)
{
    auto fixture = parse_screen_fixture(fixture_text("a=0x07 b=0x70", {"A"}, {"ab"}));
    ScreenImage actual = blank_screen(0x8F);  // blank: foreground and blink unseen
    image_cell(actual, 1, 1) = Cell{'A', 0x07};
    image_cell(actual, 2, 1) = Cell{0xFF, 0xF0};  // a blank that looks like the others
    EXPECT_EQ(compare_screen(fixture, actual), "");

    image_cell(actual, 5, 5).attribute = 0x17;  // blue background shows
    EXPECT_NE(compare_screen(fixture, actual).find("(5,5)"), std::string::npos);
    image_cell(actual, 5, 5).attribute = 0x07;
    image_cell(actual, 1, 1).attribute = 0x0F;  // a glyph's foreground shows
    EXPECT_NE(compare_screen(fixture, actual).find("(1,1)"), std::string::npos);
}

TEST(ScreenFixture, AnyColourAndIgnoredCharacters)
{
    auto fixture = parse_screen_fixture(
        fixture_text("a=0x07 f=0x7F", {"AB"}, {"?f"}, {" ?"}));
    ScreenImage actual = blank_screen(0x07);
    image_cell(actual, 1, 1) = Cell{'A', 0x4E};  // any colour
    image_cell(actual, 2, 1) = Cell{'z', 0x7F};  // any character, colour checked
    EXPECT_EQ(compare_screen(fixture, actual), "");
    image_cell(actual, 2, 1).attribute = 0x70;
    EXPECT_NE(compare_screen(fixture, actual), "");
    image_cell(actual, 2, 1) = Cell{' ', 0x70};  // an ignored blank: background only
    EXPECT_EQ(compare_screen(fixture, actual), "");
    image_cell(actual, 1, 1) = Cell{'B', 0x07};
    EXPECT_NE(compare_screen(fixture, actual), "");
}

TEST(ScreenFixture, RejectsMalformedFixtures)
{
    // A missing row would shift the whole picture.
    std::string short_layer = fixture_text("a=0x07", {}, {});
    short_layer.erase(short_layer.find("colours:") - 1, 1);
    EXPECT_THROW(parse_screen_fixture(short_layer), std::runtime_error);
    EXPECT_THROW(parse_screen_fixture(fixture_text("a=0x07", {}, {"ab"})), std::runtime_error);
    EXPECT_THROW(parse_screen_fixture(fixture_text("a=0x07", {"\u4e00"}, {})), std::runtime_error);
    EXPECT_THROW(parse_screen_fixture(fixture_text("a=0x107", {}, {})), std::runtime_error);
}

TEST(ScreenFixture, DescribedScreenReadsBackAndPutTextWrites)
{
    ScreenImage image = blank_screen(0x03);
    image_cell(image, 80, 1) = Cell{0xDB, 0x0B};
    image_cell(image, 1, 25) = Cell{0xFE, 0xF0};
    auto fixture = parse_screen_fixture(describe_screen(image));
    EXPECT_EQ(fixture.image, image);

    put_text(fixture, 79, 3, "12\xDB", 0x02);
    EXPECT_EQ(image_cell(fixture.image, 80, 3), (Cell{'2', 0x02}));
    EXPECT_EQ(image_cell(fixture.image, 1, 4), (Cell{0xDB, 0x02}));
}

TEST(ScreenFixture, ProjectFixturesLoad)
{
    auto splash = load_screen_fixture("program/fixtures/splash.screen");
    EXPECT_EQ(image_cell(splash.image, 29, 23), (Cell{'[', 0xF0}));
    EXPECT_EQ(image_cell(splash.image, 2, 12), (Cell{0xFE, 0x0F}));
    EXPECT_EQ(image_cell(splash.image, 4, 10), (Cell{0xDF, 0x7E}));
    EXPECT_TRUE(splash.ignore[(13 - 1) * 80 + (3 - 1)]);
    auto split = load_screen_fixture("pagination/fixtures/split.screen");
    EXPECT_EQ(image_cell(split.image, 25, 3), (Cell{0xDA, 0x03}));
    EXPECT_EQ(image_cell(split.image, 29, 5), (Cell{'P', 0x8B}));
}

// ---- The terminal session, driven by a shell instead of the program ----

SessionOptions shell(const std::string& script)
{
    SessionOptions options;
    options.program = "/bin/sh";
    options.arguments = {"-c", script};
    return options;
}

TEST(TerminalSession, ReadsPcColoursBackFromTheTerminal)
{
    // red, bold blue, bright cyan on blue, blinking black on grey, 256-colour
    // bright red, then default colours.
    TerminalSession session(shell(
        "printf '\\033[31mA\\033[1;34mB\\033[0;96;44mC\\033[0;5;30;47mD"
        "\\033[0;38;5;9mE\\033[0m\\342\\226\\210\\302\\240\\342\\226\\240' >/dev/tty; sleep 5"));
    ASSERT_TRUE(session.wait_for_text_at("\u25A0", 8, 1, std::chrono::seconds(5)))
        << session.screen_text();
    ScreenImage screen = session.screen();
    EXPECT_EQ(image_cell(screen, 1, 1), (Cell{'A', 0x04}));
    EXPECT_EQ(image_cell(screen, 2, 1), (Cell{'B', 0x09}));
    EXPECT_EQ(image_cell(screen, 3, 1), (Cell{'C', 0x1B}));
    EXPECT_EQ(image_cell(screen, 4, 1), (Cell{'D', 0xF0}));
    EXPECT_EQ(image_cell(screen, 5, 1), (Cell{'E', 0x0C}));
    EXPECT_EQ(image_cell(screen, 6, 1), (Cell{0xDB, 0x07}));
    EXPECT_EQ(image_cell(screen, 7, 1), (Cell{0xFF, 0x07}));
    EXPECT_EQ(image_cell(screen, 8, 1), (Cell{0xFE, 0x07}));
    EXPECT_EQ(image_cell(screen, 9, 1), (Cell{' ', 0x07}));
}

TEST(TerminalSession, SeparatesStandardOutputAndReportsStatus)
{
    TerminalSession session(shell(
        "printf 'on screen' >/dev/tty; printf 'out\\n'; printf 'err' >&2; "
        "printf '\\033[?25l' >/dev/tty; read key; [ \"$key\" = go ] && exit 3; exit 4"));
    ASSERT_TRUE(session.wait_for_text("on screen", std::chrono::seconds(5)));
    EXPECT_TRUE(session.wait_for_cursor(false, std::chrono::seconds(5)));
    session.send("go\r");
    EXPECT_EQ(session.wait_exit(std::chrono::seconds(5)), 3);
    EXPECT_EQ(session.standard_output(), "out\n");
    EXPECT_EQ(session.standard_error(), "err");
    EXPECT_EQ(session.terminal_output().find("out"), std::string::npos);
}

TEST(TerminalSession, SignalEndsTheChildWithItsNumber)
{
    TerminalSession session(shell("printf ready >/dev/tty; exec sleep 30"));
    ASSERT_TRUE(session.wait_for_text("ready", std::chrono::seconds(5)));
    EXPECT_TRUE(session.running());
    session.signal(SIGTERM);
    EXPECT_EQ(session.wait_exit(std::chrono::seconds(5)), 128 + SIGTERM);
    EXPECT_FALSE(session.running());
}

TEST(TerminalSession, PassesEnvironmentAndWindowSize)
{
    SessionOptions options = shell(
        "printf '%s %s %s' \"$TERM\" \"$LANG\" \"$EXTRA\" >/dev/tty; stty size >/dev/tty; "
        "exec sleep 30");
    options.environment["EXTRA"] = "extra";
    TerminalSession session(options);
    ASSERT_TRUE(session.wait_for_text("25 80", std::chrono::seconds(5))) << session.screen_text();
    EXPECT_EQ(session.row_text(1).substr(0, 27), "xterm-256color C.UTF-8 extr");
}

// Whatever language the test itself runs in, the program gets C.UTF-8 and
// no LANGUAGE (under which it speaks Spanish), or the language the test
// names.
TEST(TerminalSession, GivesTheProgramTheLanguageTheTestNames)
{
    EnvironmentVariable languages("LANGUAGE", "en");
    EnvironmentVariable all("LC_ALL", "en_US.UTF-8");
    EnvironmentVariable messages("LC_MESSAGES", "en_US.UTF-8");
    struct Case {
        RunLanguage language;
        const char* seen;
    };
    for (const Case& c : {Case{{}, "[C.UTF-8|-|-|-]"}, Case{{"es_ES.UTF-8", "fr:en"}, "[es_ES.UTF-8|fr:en|-|-]"}}) {
        SessionOptions options = shell(
            "printf '[%s|%s|%s|%s]' \"$LANG\" \"${LANGUAGE--}\" \"${LC_ALL--}\" \"${LC_MESSAGES--}\" "
            ">/dev/tty; exec sleep 30");
        options.language = c.language;
        TerminalSession session(options);
        EXPECT_TRUE(session.wait_for_text(c.seen, std::chrono::seconds(5))) << session.screen_text();
    }
}

// A key sent to a program that reads it is reported read; one sent to a
// program that never reads its terminal is not, however long it is waited
// for. (The shell's read takes a byte at a time.)
TEST(TerminalSession, SendUntilReadTellsAKeyReadFromOneLeftWaiting)
{
    TerminalSession reader(shell("stty -icanon -echo; printf ready >/dev/tty; read -r line; "
                                 "printf 'got %s' \"$line\" >/dev/tty; exec sleep 30"));
    ASSERT_TRUE(reader.wait_for_text("ready", std::chrono::seconds(5)));
    EXPECT_TRUE(reader.send_until_read("x", std::chrono::seconds(5)));
    reader.send("\n");
    EXPECT_TRUE(reader.wait_for_text("got x", std::chrono::seconds(5))) << reader.screen_text();

    TerminalSession idle(shell("stty -icanon -echo; printf ready >/dev/tty; exec sleep 30"));
    ASSERT_TRUE(idle.wait_for_text("ready", std::chrono::seconds(5)));
    EXPECT_FALSE(idle.send_until_read("x", std::chrono::seconds(1)));
    // Held while the key went out, and let go again: not stopped ("T").
    std::ifstream stat("/proc/" + std::to_string(idle.pid()) + "/stat");
    std::string pid, name, state;
    stat >> pid >> name >> state;
    EXPECT_EQ(state, "S");
}

// ---- The relay between the program and a print server ----

UniqueFd unix_socket(const std::string& path, bool listening)
{
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    auto* name = reinterpret_cast<sockaddr*>(&address);
    bool ready = listening ? ::bind(fd.get(), name, sizeof address) == 0 && ::listen(fd.get(), 4) == 0
                           : ::connect(fd.get(), name, sizeof address) == 0;
    EXPECT_TRUE(ready) << path << ": " << std::strerror(errno);
    return fd;
}

bool readable(int fd) { return poll_until([&] { pollfd p{fd, POLLIN, 0}; return ::poll(&p, 1, 0) > 0; }, std::chrono::seconds(5)); }

UniqueFd accept_from(const UniqueFd& listener)
{
    return readable(listener.get()) ? UniqueFd(::accept4(listener.get(), nullptr, nullptr, SOCK_CLOEXEC)) : UniqueFd();
}

void send_text(const UniqueFd& fd, const std::string& text)
{
    ASSERT_EQ(::send(fd.get(), text.data(), text.size(), MSG_NOSIGNAL), static_cast<ssize_t>(text.size()));
}

// count bytes, fewer at the end of the connection or after a few seconds.
std::string receive(const UniqueFd& fd, std::size_t count)
{
    std::string text;
    char buffer[256];
    while (text.size() < count && readable(fd.get())) {
        ssize_t got = ::recv(fd.get(), buffer, std::min(sizeof buffer, count - text.size()), 0);
        if (got <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

// Once the client has sent its limit the relay reads no more from it. The
// extra bytes are there before the server's two replies: a relay that read
// them would have passed them on by the time it passes the second reply.
TEST(ServerRelay, PassesBytesBothWaysUntilItHolds)
{
    TempDir dir;
    const std::string server_path = (dir.path() / "server.sock").string();
    UniqueFd listener = unix_socket(server_path, true);
    ServerRelay relay(server_path, (dir.path() / "relay.sock").string());
    relay.hold_after(8);
    UniqueFd client = unix_socket(relay.path(), false);
    UniqueFd server = accept_from(listener);
    ASSERT_TRUE(server.valid());

    send_text(client, "abcd");
    EXPECT_EQ(receive(server, 4), "abcd");
    EXPECT_FALSE(relay.wait_until_held(std::chrono::milliseconds(0)));
    send_text(server, "ok");
    EXPECT_EQ(receive(client, 2), "ok");
    send_text(client, "efgh");
    EXPECT_EQ(receive(server, 4), "efgh");
    EXPECT_TRUE(relay.wait_until_held(std::chrono::seconds(5)));

    send_text(client, "more");
    for (const std::string reply : {"one", "two"}) {
        send_text(server, reply);
        EXPECT_EQ(receive(client, reply.size()), reply);
    }
    char byte = 0;
    EXPECT_EQ(::recv(server.get(), &byte, 1, MSG_DONTWAIT), -1) << "read from the client after its limit";
}

// A connection the server closes is closed to the client; one the server
// does not take, once it is gone, is closed at once and counted.
TEST(ServerRelay, ClosesWhatTheServerClosesAndTurnsAwayWhatItDoesNotTake)
{
    TempDir dir;
    const std::string server_path = (dir.path() / "server.sock").string();
    UniqueFd listener = unix_socket(server_path, true);
    ServerRelay relay(server_path, (dir.path() / "relay.sock").string());
    UniqueFd client = unix_socket(relay.path(), false);
    UniqueFd server = accept_from(listener);
    ASSERT_TRUE(server.valid());
    send_text(server, "bye");
    server.reset();
    EXPECT_EQ(receive(client, 10), "bye");
    EXPECT_EQ(relay.turned_away(), 0u);

    listener.reset();
    ::unlink(server_path.c_str());
    UniqueFd turned = unix_socket(relay.path(), false);
    EXPECT_EQ(receive(turned, 1), "");
    EXPECT_TRUE(relay.wait_for_turned_away(1, std::chrono::seconds(5)));
    EXPECT_EQ(relay.turned_away(), 1u);
}

// ---- scripts/with-test-printer.sh, running the real program ----

constexpr auto printer_step = std::chrono::seconds(30);

// The program on a document of 150 lines (fronts 1-66 and 133-150, the
// back 67-132) through the script, a key at every prompt; the script's
// exit status.
int print_through_test_printer(TerminalSession& session)
{
    pass_splash_and_layout(session, printer_step);
    for (const char* before : {"", "PREPARE LA IMPRESORA"}) {
        if (*before && !session.wait_for_text(before, printer_step))
            return -2;
        if (!session.wait_for_text_at("PRESS ANY KEY TO BEGIN", 29, 15, printer_step))
            return -2;
        session.send(" ");
    }
    return session.wait_exit(std::chrono::seconds(60));
}

SessionOptions test_printer_run(const TempDir& dir, const std::vector<std::string>& flags,
                                const std::string& outfile)
{
    SessionOptions options;
    options.program = BIFOLA_TEST_DATA "/../scripts/with-test-printer.sh";
    options.arguments = flags;
    for (const std::string& argument : {outfile, std::string("--"), std::string(BIFOLA_BINARY),
                                        write_document(dir, 150)})
        options.arguments.push_back(argument);
    options.environment["TMPDIR"] = dir.str();
    options.environment["PAPERSIZE"] = "a4";
    options.working_directory = dir.str();
    return options;
}

bool page_has_word(const PdfPage& page, const std::string& text)
{
    return std::any_of(page.words.begin(), page.words.end(),
                       [&](const PdfWord& word) { return word.text == text; });
}

TEST(TestPrinterScript, RawQueueRecordsTheTextOfBothSides)
{
    TempDir dir;
    std::string outfile = (dir.path() / "printed").string();
    TerminalSession session(test_printer_run(dir, {}, outfile));
    ASSERT_EQ(print_through_test_printer(session), 0) << session.standard_error() << session.screen_text();
    EXPECT_EQ(session.standard_output(), "Listo jefe!\n");
    EXPECT_NE(session.standard_error().find("printed output: " + outfile + " ("), std::string::npos)
        << session.standard_error();
    EXPECT_NE(session.standard_error().find("bytes in 2 job(s)"), std::string::npos) << session.standard_error();

    std::string printed = read_file(outfile);
    EXPECT_EQ(printed.rfind("\n\n\nlinea 1\nlinea 2\n", 0), 0u) << printed.substr(0, 100);
    std::size_t back = printed.find("linea 67\n"), last_front = printed.find("linea 150\n");
    EXPECT_TRUE(last_front < back && back != std::string::npos);
    EXPECT_EQ(printed.find("%PDF-"), std::string::npos);
    EXPECT_FALSE(file_exists(outfile + ".1.pdf"));
}

// With --driver the queue filters each job through the Generic PDF Printer
// driver; each job's PDF lands in OUTFILE.N.pdf, and a PDF of an earlier
// run is gone.
TEST(TestPrinterScript, DriverQueueLeavesEachJobsPdf)
{
    TempDir dir;
    std::string outfile = (dir.path() / "printed").string();
    write_file(outfile + ".3.pdf", "from an earlier run");
    TerminalSession session(test_printer_run(dir, {"--driver"}, outfile));
    ASSERT_EQ(print_through_test_printer(session), 0) << session.standard_error() << session.screen_text();
    EXPECT_EQ(session.standard_output(), "Listo jefe!\n");
    const std::string messages = session.standard_error();
    EXPECT_NE(messages.find("bytes in 2 job(s)"), std::string::npos) << messages;
    EXPECT_NE(messages.find("job 1's PDF: " + outfile + ".1.pdf"), std::string::npos) << messages;
    EXPECT_NE(messages.find("job 2's PDF: " + outfile + ".2.pdf"), std::string::npos) << messages;
    EXPECT_FALSE(file_exists(outfile + ".3.pdf"));

    // The device got more than the PDFs (the driver's PJL header).
    std::string received = read_file(outfile);
    EXPECT_GT(received.find("%PDF-"), 0u);
    for (const std::string name : {".1.pdf", ".2.pdf"}) {
        std::string pdf = read_file(outfile + name);
        EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u) << name;
        EXPECT_EQ(pdf_in_job(pdf), pdf) << name;  // ends after its %%EOF line
        EXPECT_EQ(qpdf_check_problems(outfile + name), "") << name;
    }
    PdfInfo fronts = read_pdf_info(outfile + ".1.pdf");
    EXPECT_EQ(fronts.pages, 2);
    EXPECT_NEAR(fronts.width, 612, 1);  // the driver's default paper, Letter
    EXPECT_NEAR(fronts.height, 792, 1);
    EXPECT_EQ(read_pdf_info(outfile + ".2.pdf").pages, 1);
    std::vector<PdfPage> front_pages = read_pdf_words(outfile + ".1.pdf");
    std::vector<PdfPage> back_pages = read_pdf_words(outfile + ".2.pdf");
    ASSERT_EQ(front_pages.size(), 2u);
    ASSERT_EQ(back_pages.size(), 1u);
    EXPECT_TRUE(page_has_word(front_pages[0], "66") && page_has_word(front_pages[1], "150"));
    EXPECT_TRUE(page_has_word(back_pages[0], "67") && page_has_word(back_pages[0], "132"));
}

}  // namespace
