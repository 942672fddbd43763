/*
 * Runs the program on a pseudo-terminal, feeds what it draws to a libvterm emulator, and lets a
 * test type, wait and read the resulting screen. The constructor prepares the child's arguments
 * and descriptors, forks, and starts a reader thread that collects the terminal, standard output
 * and standard error. The thread and the test share the emulator and the collected bytes under one
 * mutex, and a condition variable wakes the waits when something arrives. The process id and exit
 * status stay with the test's side, outside the lock. run_plain is separate: one run without a
 * terminal, read by the calling thread.
 */
#include "terminal_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <utmp.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <array>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <tuple>

#include "files/unique_fd.h"
#include "support/poll_until.h"
#include "support/test_deadline.h"
#include "text/cp437.h"

namespace {

using Clock = std::chrono::steady_clock;

// ---- Child processes ----

// argv or envp for execve, built before fork so the child only calls
// async-signal-safe functions.
class CStrings {
public:
    explicit CStrings(std::vector<std::string> strings) : strings_(std::move(strings))
    {
        // The pointers lead into strings_, so they are taken once the strings are in their final
        // place. A copy of this object would still point into the strings of the first.
        for (auto& s : strings_)
            pointers_.push_back(s.data());
        pointers_.push_back(nullptr);
    }
    char** get() { return pointers_.data(); }

private:
    std::vector<std::string> strings_;
    std::vector<char*> pointers_;
};

std::vector<std::string> session_environment(const std::map<std::string, std::string>& overrides,
                                             const RunLanguage& language = {})
{
    auto values = child_environment(language);
    // Many terminal programs trust these two over the real size, which would hide the size given
    // to the pseudo-terminal and later resizes.
    for (const char* name : {"COLUMNS", "LINES"})
        values.erase(name);
    values["TERM"] = "xterm-256color";
    values["XDG_CONFIG_HOME"] = unread_settings_folder;
    // Applied last, so a test can replace any value set above, TERM and the settings folder
    // included.
    for (const auto& [name, value] : overrides)
        values[name] = value;
    return environment_entries(values);
}

std::vector<std::string> child_arguments(const std::string& program,
                                         const std::vector<std::string>& arguments)
{
    // The program's path comes first as argv[0], which exec_child also passes to execve as the
    // file to run.
    std::vector<std::string> result{program};
    result.insert(result.end(), arguments.begin(), arguments.end());
    return result;
}

// Only async-signal-safe calls from here to execve.
[[noreturn]] void exec_child(const char* directory, char** argv, char** envp)
{
    // The signal mask survives execve: a signal blocked in the test's thread would stay blocked in
    // the program.
    sigset_t all;
    sigemptyset(&all);
    sigprocmask(SIG_SETMASK, &all, nullptr);
    // Ignored signals stay ignored across execve too, so these are put back to their default
    // action.
    for (int number : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT, SIGCHLD, SIGWINCH})
        ::signal(number, SIG_DFL);
    // A status of 126 means that the child could not be set up, 127 that the program could not be
    // executed.
    if (directory && ::chdir(directory) != 0)
        _exit(126);
    ::execve(argv[0], argv, envp);
    // _exit skips the exit handlers and the unwritten stdio buffers that the child inherited from
    // the test by fork.
    _exit(127);
}

// An exit gives its own status and a signal 128 plus its number, so SIGTERM, signal 15, gives 143.
int decode_status(int raw)
{
    if (WIFEXITED(raw))
        return WEXITSTATUS(raw);
    if (WIFSIGNALED(raw))
        return 128 + WTERMSIG(raw);
    return -1;
}

// Reaps pid within timeout; the decoded status, or nullopt if it still runs.
std::optional<int> reap(pid_t pid, std::chrono::milliseconds timeout)
{
    auto deadline = Clock::now() + timeout;
    // The child is checked before the deadline, so a timeout of 0 makes one check without
    // sleeping.
    for (;;) {
        int raw = 0;
        pid_t done = ::waitpid(pid, &raw, WNOHANG);
        if (done == pid)
            return decode_status(raw);
        // There is no such child to wait for, so waiting longer would not help.
        if (done < 0 && errno != EINTR)
            return -1;
        if (Clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// SIGTERM, a short grace, then SIGKILL; always reaps.
int stop_child(pid_t pid)
{
    ::kill(pid, SIGTERM);
    ::kill(pid, SIGCONT);  // a held child acts on the SIGTERM only once it runs
    // The optional is tested, not the status in it, so a child that ended with status 0 is not
    // killed again.
    if (auto status = reap(pid, std::chrono::milliseconds(1000)))
        return *status;
    ::kill(pid, SIGKILL);
    int raw = 0;
    // This wait has no time limit, because SIGKILL can be neither caught nor ignored.
    while (::waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
    }
    return decode_status(raw);
}

std::pair<UniqueFd, UniqueFd> make_pipe()
{
    int ends[2];
    // With O_CLOEXEC the child's spare copies close at execve. The copies that dup2 puts on the
    // standard descriptors do not carry the flag and stay open.
    if (::pipe2(ends, O_CLOEXEC) != 0)
        throw std::runtime_error(std::string("pipe2: ") + std::strerror(errno));
    return {UniqueFd(ends[0]), UniqueFd(ends[1])};
}

// Writes all of bytes to a pipe; false once its reader is gone. The
// SIGPIPE that a gone reader raises is taken here, not by the test.
bool write_to_pipe(int fd, const std::string& bytes)
{
    sigset_t pipe_signal, before;
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    // Blocked for this thread only. The SIGPIPE of a failed write goes to the thread that wrote,
    // where it stays pending until it is taken below.
    pthread_sigmask(SIG_BLOCK, &pipe_signal, &before);
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    bool broken = false;
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            broken = true;
            break;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    if (broken) {
        // A zero timeout takes a pending SIGPIPE without waiting. This must come before the old
        // mask is restored, or the signal would be delivered at that moment.
        timespec none{0, 0};
        while (sigtimedwait(&pipe_signal, nullptr, &none) == SIGPIPE) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return !broken;
}

// ---- Colours ----

// ANSI colour numbers (red 1, blue 4) to the PC's (blue 1, red 4).
constexpr std::array<std::uint8_t, 8> ansi_to_pc{0, 4, 2, 6, 1, 5, 3, 7};

void append_glyph(std::string& out, const VTermScreenCell& cell)
{
    // An emulator cell that was never written holds 0 and is shown as a blank.
    char32_t glyph = cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
    utf8_append(out, glyph);
}

}  // namespace

// What the reader thread and the test's calls share. Once the reader runs, the emulator, the
// collected bytes and the closed and cursor flags are used under mutex; pid, exit_status and the
// input descriptors are used by the test's side only.
struct TerminalSession::Impl {
    pid_t pid = -1;
    std::optional<int> exit_status;
    UniqueFd master;
    UniqueFd output_pipe;
    UniqueFd error_pipe;
    // A byte in this pipe gets the reader out of a poll that has no timeout.
    UniqueFd wake_read;
    UniqueFd wake_write;
    UniqueFd input_write;  // SessionOptions::input_pipe
    UniqueFd held_terminal;  // the terminal's other side, with input_pipe, until the program ends

    // Every place that learns the child's end goes through here, so that the held side of the
    // terminal is released and the reader can see the terminal close.
    void ended(int status)
    {
        exit_status = status;
        held_terminal.reset();
    }

    std::mutex mutex;
    std::condition_variable changed;
    VTerm* vt = nullptr;
    VTermScreen* vscreen = nullptr;
    bool cursor_shown = true;
    bool alternate = false;
    std::string terminal_bytes;
    std::string output_bytes;
    std::string error_bytes;
    bool master_closed = false;
    bool output_closed = false;
    bool error_closed = false;
    // The red, green and blue of the sixteen basic colours, in ANSI order and not the PC's.
    std::array<std::array<std::uint8_t, 3>, 16> palette{};

    std::thread reader;

    // libvterm calls this while it handles input, when the reader already holds mutex. Locking
    // here again would block the thread on itself.
    static int on_settermprop(VTermProp prop, VTermValue* value, void* user)
    {
        auto* self = static_cast<Impl*>(user);
        if (prop == VTERM_PROP_CURSORVISIBLE)
            self->cursor_shown = value->boolean;
        else if (prop == VTERM_PROP_ALTSCREEN)
            self->alternate = value->boolean;
        return 1;
    }

    // Answers to the terminal's queries go back to the program.
    static void on_output(const char* bytes, std::size_t length, void* user)
    {
        auto* self = static_cast<Impl*>(user);
        // A write may take only part of the answer, so the rest is offered again.
        while (length > 0) {
            ssize_t written = ::write(self->master.get(), bytes, length);
            if (written <= 0)
                return;
            bytes += written;
            length -= static_cast<std::size_t>(written);
        }
    }

    void start_emulator(int rows, int columns)
    {
        vt = vterm_new(rows, columns);
        vterm_set_utf8(vt, 1);
        vterm_output_set_callback(vt, &Impl::on_output, this);
        vscreen = vterm_obtain_screen(vt);
        vterm_screen_enable_altscreen(vscreen, 1);
        // libvterm keeps the pointer to this table and does not copy it, so it must live as long
        // as the emulator; static gives it that.
        static const VTermScreenCallbacks callbacks = [] {
            VTermScreenCallbacks c{};
            c.settermprop = &Impl::on_settermprop;
            return c;
        }();
        vterm_screen_set_callbacks(vscreen, &callbacks, this);
        vterm_screen_reset(vscreen, 1);
        // The emulator's own values are asked for, so that the nearest-colour search in pc_colour
        // compares against the colours it really uses.
        for (int index = 0; index < 16; ++index) {
            VTermColor colour;
            vterm_color_indexed(&colour, static_cast<std::uint8_t>(index));
            vterm_screen_convert_color_to_rgb(vscreen, &colour);
            palette[index] = {colour.rgb.red, colour.rgb.green, colour.rgb.blue};
        }
    }

    // A terminal colour as a PC colour number 0-15.
    int pc_colour(VTermColor colour, bool foreground, bool bold) const
    {
        // The default foreground is light grey, 7, or white, 15, when bold; the default background
        // below is black, 0.
        if (foreground && VTERM_COLOR_IS_DEFAULT_FG(&colour))
            return bold ? 15 : 7;
        if (!foreground && VTERM_COLOR_IS_DEFAULT_BG(&colour))
            return 0;
        if (VTERM_COLOR_IS_INDEXED(&colour) && colour.indexed.idx < 16) {
            int index = colour.indexed.idx;
            // The low three bits choose the hue and indexes from 8 up are the bright half: ANSI 1,
            // red, becomes 4, and ANSI 9 becomes 12. Bold raises a plain red to 12 as well, but
            // leaves 9 at 12.
            int pc = ansi_to_pc[index & 7] + (index >= 8 ? 8 : 0);
            if (foreground && bold && index < 8)
                pc += 8;
            return pc;
        }
        // 256-colour or direct colour: the nearest of the sixteen.
        vterm_screen_convert_color_to_rgb(vscreen, &colour);
        int best = 0;
        long best_distance = LONG_MAX;
        for (int index = 0; index < 16; ++index) {
            long dr = long(colour.rgb.red) - palette[index][0];
            long dg = long(colour.rgb.green) - palette[index][1];
            long db = long(colour.rgb.blue) - palette[index][2];
            long distance = dr * dr + dg * dg + db * db;
            // The comparison is strict, so of two equally near colours the lower index wins.
            if (distance < best_distance) {
                best_distance = distance;
                best = index;
            }
        }
        // best is still an ANSI index and needs the same change of order: 4 becomes 1 and 12
        // becomes 9.
        return ansi_to_pc[best & 7] + (best >= 8 ? 8 : 0);
    }

    // Columns and rows count from 1 here, as in the rest of the session, and from 0 in libvterm. A
    // position outside the terminal gives a blank in 0x07.
    Cell cell_at(int column, int row) const
    {
        VTermScreenCell cell{};
        Cell result{' ', 0x07};
        if (!vterm_screen_get_cell(vscreen, VTermPos{row - 1, column - 1}, &cell))
            return result;
        char32_t glyph = cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
        // A glyph that code page 437 lacks becomes '?', so an image cannot tell it from a real
        // question mark.
        result.character = cp437_from_unicode(glyph).value_or('?');
        int fg = pc_colour(cell.fg, true, cell.attrs.bold);
        int bg = pc_colour(cell.bg, false, false);
        // Swapped after bold has been applied, so the brightened foreground becomes the
        // background.
        if (cell.attrs.reverse)
            std::swap(fg, bg);
        // Bits 0-3 hold the foreground, 4-6 the background and 7 the blink: white 15 on blue 1
        // gives 0x1F, or 0x9F when blinking. The background keeps three bits, so bold default text
        // in reverse, 0 on 15, gives 0x70.
        result.attribute = static_cast<std::uint8_t>((fg & 0x0F) | ((bg & 0x07) << 4) |
                                                     (cell.attrs.blink ? 0x80 : 0));
        return result;
    }

    // Trailing blanks are kept: the text has a glyph for each column of the terminal.
    std::string row_utf8(int row) const
    {
        int rows = 0, columns = 0;
        vterm_get_size(vt, &rows, &columns);
        std::string text;
        for (int column = 0; column < columns; ++column) {
            VTermScreenCell cell{};
            if (vterm_screen_get_cell(vscreen, VTermPos{row - 1, column}, &cell))
                append_glyph(text, cell);
            else
                text += ' ';
        }
        return text;
    }

    bool text_at(const std::vector<char32_t>& glyphs, int column, int row) const
    {
        // Text that would run past the right edge does not match, as there is no cell there and it
        // is not continued on the next row.
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            VTermScreenCell cell{};
            if (!vterm_screen_get_cell(vscreen,
                                       VTermPos{row - 1, column - 1 + static_cast<int>(i)}, &cell))
                return false;
            char32_t glyph = cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
            if (glyph != glyphs[i])
                return false;
        }
        return true;
    }

    ScreenImage image() const
    {
        ScreenImage result;
        int rows = 0, columns = 0;
        vterm_get_size(vt, &rows, &columns);
        // The image has the same size whatever the terminal's: cells beyond a smaller terminal are
        // blanks in 0x07, and a larger one is cut off.
        for (int row = 1; row <= screen_rows; ++row)
            for (int column = 1; column <= screen_columns; ++column)
                image_cell(result, column, row) =
                    row <= rows && column <= columns ? cell_at(column, row) : Cell{' ', 0x07};
        return result;
    }

    bool all_closed() const { return master_closed && output_closed && error_closed; }

    // The reader thread's whole life: it polls the three streams and the wake pipe, files what
    // arrives and ends once all three streams are closed or the wake pipe speaks. The lock is free
    // during poll and read, so the test can look at the screen meanwhile.
    void read_loop()
    {
        std::array<char, 4096> buffer;
        for (;;) {
            std::array<pollfd, 4> fds{};
            int count = 0;
            auto watch = [&](const UniqueFd& fd, bool closed) {
                // A closed stream becomes -1, which poll skips; left in, its hangup would be
                // reported at once in each round. The places stay fixed: 0 terminal, 1 output, 2
                // errors, 3 wake pipe.
                fds[count++] = pollfd{closed ? -1 : fd.get(), POLLIN, 0};
            };
            {
                std::lock_guard lock(mutex);
                watch(master, master_closed);
                watch(output_pipe, output_closed);
                watch(error_pipe, error_closed);
            }
            fds[count++] = pollfd{wake_read.get(), POLLIN, 0};
            if (::poll(fds.data(), count, -1) < 0) {
                if (errno == EINTR)
                    continue;
                return;
            }
            // Checked before the streams, so a wake-up ends the thread even if bytes are still
            // waiting; the destructor drains first for that reason.
            if (fds[3].revents)
                return;
            for (int i = 0; i < 3; ++i) {
                if (fds[i].fd < 0 || fds[i].revents == 0)
                    continue;
                ssize_t got = ::read(fds[i].fd, buffer.data(), buffer.size());
                if (got < 0 && (errno == EINTR || errno == EAGAIN))
                    continue;
                std::lock_guard lock(mutex);
                // A pipe ends with 0. On Linux the terminal ends with the error EIO once its other
                // side is closed everywhere, so errors count as an end too.
                if (got <= 0) {
                    (i == 0 ? master_closed : i == 1 ? output_closed : error_closed) = true;
                } else if (i == 0) {
                    // The raw bytes are kept beside the emulator's screen, for terminal_output().
                    // Both change under one lock, so a waiting test sees them in step.
                    terminal_bytes.append(buffer.data(), static_cast<std::size_t>(got));
                    vterm_input_write(vt, buffer.data(), static_cast<std::size_t>(got));
                } else {
                    (i == 1 ? output_bytes : error_bytes)
                        .append(buffer.data(), static_cast<std::size_t>(got));
                }
                changed.notify_all();
            }
            // Tested after the round, when the lock taken for each stream has been released.
            std::lock_guard lock(mutex);
            if (all_closed())
                return;
        }
    }

    // Waits (bounded) until the reader has seen the end of every stream.
    void drain(std::chrono::milliseconds timeout)
    {
        std::unique_lock lock(mutex);
        // Bounded, because a process started by the program may inherit a stream and keep it open
        // after the program has ended.
        changed.wait_for(lock, timeout, [&] { return all_closed(); });
    }

    template <typename Predicate>
    bool wait_until(std::chrono::milliseconds timeout, Predicate predicate)
    {
        // The predicate runs with mutex held. It must read the Impl directly: a call to screen(),
        // row_text() or another locking method from inside it would deadlock.
        std::unique_lock lock(mutex);
        // The predicate is tested before the first wait, so something already on the screen
        // succeeds at once.
        return changed.wait_for(lock, within_test(timeout), [&] { return predicate(); });
    }
};

TerminalSession::TerminalSession(SessionOptions options) : impl_(std::make_unique<Impl>())
{
    Impl& s = *impl_;
    std::string program = options.program.empty() ? std::string(BIFOLA_BINARY) : options.program;
    // Built before the fork and alive until after it, as the child uses these arrays in its copy
    // of the memory.
    CStrings argv(child_arguments(program, options.arguments));
    CStrings envp(session_environment(options.environment, options.language));
    const char* directory =
        options.working_directory.empty() ? nullptr : options.working_directory.c_str();

    auto [out_read, out_write] = make_pipe();
    auto [err_read, err_write] = make_pipe();
    auto [wake_read, wake_write] = make_pipe();
    UniqueFd input_read;
    if (options.input_pipe)
        std::tie(input_read, s.input_write) = make_pipe();
    s.output_pipe = std::move(out_read);
    s.error_pipe = std::move(err_read);
    s.wake_read = std::move(wake_read);
    s.wake_write = std::move(wake_write);

    // The emulator and the pseudo-terminal get the same size, so what the program draws for its
    // terminal lands in the same cells here.
    s.start_emulator(options.rows, options.columns);

    winsize size{};
    size.ws_row = static_cast<unsigned short>(options.rows);
    size.ws_col = static_cast<unsigned short>(options.columns);
    int master = -1;
    int slave = -1;
    if (::openpty(&master, &slave, nullptr, nullptr, &size) != 0)
        throw std::runtime_error(std::string("openpty: ") + std::strerror(errno));
    s.master.reset(master);
    // Without input_pipe this closes the test's copy of the program's side when the constructor
    // ends. An open copy would keep the terminal from closing when the program ends.
    UniqueFd terminal(slave);
    ::fcntl(master, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave, F_SETFD, FD_CLOEXEC);
    pid_t pid = ::fork();
    if (pid < 0)
        throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    if (pid == 0) {
        // The pty is stdin, stdout, stderr and the controlling terminal;
        // stdout and stderr go to the pipes instead, and stdin too with
        // input_pipe.
        if (::login_tty(slave) != 0)
            _exit(126);
        ::dup2(out_write.get(), STDOUT_FILENO);
        ::dup2(err_write.get(), STDERR_FILENO);
        // This replaces the terminal that login_tty has just put on standard input, so it has to
        // come after that call.
        if (input_read.valid())
            ::dup2(input_read.get(), STDIN_FILENO);
        exec_child(directory, argv.get(), envp.get());
    }
    s.pid = pid;
    // With the program as the pipe's remaining reader, write_input() can find out that it is gone.
    input_read.reset();
    // A program whose standard streams are all pipes holds no descriptor of
    // the terminal until it opens /dev/tty: the test's own keeps the
    // terminal's output from ending before then.
    if (options.input_pipe)
        s.held_terminal = std::move(terminal);
    // While the test held a write end, the pipe would never report its end, and the reader and
    // drain() would go on waiting.
    out_write.reset();
    err_write.reset();
    // The thread refers to the Impl on the heap, whose address does not change. It starts last,
    // when the descriptors and the emulator it uses are in place.
    s.reader = std::thread([&s] { s.read_loop(); });
}

TerminalSession::~TerminalSession()
{
    Impl& s = *impl_;
    // A child whose status is known has been reaped, so it is not signalled again.
    if (!s.exit_status && s.pid > 0)
        s.ended(stop_child(s.pid));
    s.drain(std::chrono::milliseconds(500));
    char byte = 0;
    // Needed when a stream is still open after the drain; the reader would otherwise stay in poll
    // and the join would not return.
    [[maybe_unused]] ssize_t ignored = ::write(s.wake_write.get(), &byte, 1);
    if (s.reader.joinable())
        s.reader.join();
    // Freed only after the join, since the reader feeds this emulator.
    if (s.vt)
        vterm_free(s.vt);
}

void TerminalSession::send(const std::string& bytes)
{
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        // Written without the lock, so the reader can go on taking the program's output while this
        // write waits for room.
        ssize_t written = ::write(impl_->master.get(), data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

bool TerminalSession::write_input(const std::string& bytes)
{
    // Also false without SessionOptions::input_pipe and after close_input(), when there is no
    // descriptor to write to.
    return impl_->input_write.valid() && write_to_pipe(impl_->input_write.get(), bytes);
}

// Closing the write end gives the program the end of its standard input once it has read what was
// sent.
void TerminalSession::close_input() { impl_->input_write.reset(); }

// Stops the program, sends, waits until the bytes are counted as unread, lets the program go on
// and waits for the count to reach 0. True means that both happened, each within its own timeout.
bool TerminalSession::send_until_read(const std::string& bytes, std::chrono::milliseconds timeout)
{
    Impl& s = *impl_;
    // The bytes the program has not read yet, as its side of the terminal
    // counts them; opened only for the count, so the terminal still closes
    // when the program ends.
    UniqueFd terminal(::open(::ptsname(s.master.get()), O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (!terminal.valid())
        throw std::runtime_error(std::string("cannot open the terminal's other side: ") + std::strerror(errno));
    auto unread = [&] {
        int count = 0;
        return ::ioctl(terminal.get(), FIONREAD, &count) == 0 ? count : -1;
    };
    // Stopped, the program cannot read any of the bytes before they have been counted; otherwise a
    // count of 0 could mean either not arrived or already read.
    if (!pause(timeout))
        return false;
    const int before = unread();
    send(bytes);
    // The count starts from what was unread before: with 2 bytes waiting and 3 sent, it has to
    // reach 5.
    bool arrived = poll_until([&] { return unread() >= before + static_cast<int>(bytes.size()); }, timeout);
    // Resumed whether or not the bytes arrived, so that a failure does not leave the program
    // stopped.
    resume();
    return arrived && poll_until([&] { return unread() == 0; }, timeout);
}

bool TerminalSession::wait_for_text(const std::string& text, std::chrono::milliseconds timeout)
{
    Impl& s = *impl_;
    return s.wait_until(timeout, [&] {
        int rows = 0, columns = 0;
        vterm_get_size(s.vt, &rows, &columns);
        // Rows are searched one by one, so text broken across two rows is not found.
        for (int row = 1; row <= rows; ++row)
            if (s.row_utf8(row).find(text) != std::string::npos)
                return true;
        return false;
    });
}

bool TerminalSession::wait_for_text_at(const std::string& text, int column, int row,
                                       std::chrono::milliseconds timeout)
{
    std::vector<char32_t> glyphs;
    // Decoded into glyphs first, because the screen is compared cell by cell: a letter of two
    // UTF-8 bytes takes one cell.
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 0;
        glyphs.push_back(utf8_decode(std::string_view(text).substr(at), length));
        at += length;
    }
    Impl& s = *impl_;
    return s.wait_until(timeout, [&] { return s.text_at(glyphs, column, row); });
}

bool TerminalSession::wait_for_screen(const std::function<bool(const ScreenImage&)>& matches,
                                      std::chrono::milliseconds timeout)
{
    Impl& s = *impl_;
    // matches is called with the session's lock held, so it must use the image it is given and not
    // call back into the session.
    return s.wait_until(timeout, [&] { return matches(s.image()); });
}

bool TerminalSession::wait_for_cursor(bool visible, std::chrono::milliseconds timeout)
{
    Impl& s = *impl_;
    return s.wait_until(timeout, [&] { return s.cursor_shown == visible; });
}

ScreenImage TerminalSession::screen()
{
    std::lock_guard lock(impl_->mutex);
    return impl_->image();
}

std::string TerminalSession::row_text(int row)
{
    std::lock_guard lock(impl_->mutex);
    return impl_->row_utf8(row);
}

std::string TerminalSession::screen_text()
{
    Impl& s = *impl_;
    std::lock_guard lock(s.mutex);
    int rows = 0, columns = 0;
    vterm_get_size(s.vt, &rows, &columns);
    std::string text;
    for (int row = 1; row <= rows; ++row)
        text += s.row_utf8(row) + "\n";
    return text;
}

bool TerminalSession::cursor_visible()
{
    std::lock_guard lock(impl_->mutex);
    return impl_->cursor_shown;
}

bool TerminalSession::alternate_screen()
{
    std::lock_guard lock(impl_->mutex);
    return impl_->alternate;
}

void TerminalSession::resize(int columns, int rows)
{
    Impl& s = *impl_;
    {
        std::lock_guard lock(s.mutex);
        // The emulator changes size before the kernel tells the program, so the redraw that
        // follows meets a screen of the new size. libvterm takes rows first, unlike this method.
        vterm_set_size(s.vt, rows, columns);
    }
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    ::ioctl(s.master.get(), TIOCSWINSZ, &size);  // the kernel sends SIGWINCH
}

void TerminalSession::signal(int signal_number)
{
    // Once the status is known the child has been reaped, and its process id may belong to another
    // process.
    if (!impl_->exit_status)
        ::kill(impl_->pid, signal_number);
}

bool TerminalSession::pause(std::chrono::milliseconds timeout)
{
    Impl& s = *impl_;
    if (s.exit_status)
        return false;
    ::kill(s.pid, SIGSTOP);
    auto deadline = Clock::now() + within_test(timeout);
    for (;;) {
        int raw = 0;
        // SIGSTOP takes effect a little after kill returns. WUNTRACED makes waitpid report the
        // stop, so true means that the program really stands still.
        pid_t done = ::waitpid(s.pid, &raw, WNOHANG | WUNTRACED);
        if (done == s.pid && WIFSTOPPED(raw))
            return true;
        if (done == s.pid) {
            // This waitpid has reaped the child and its status cannot be asked for again, so it is
            // stored for wait_exit().
            s.ended(decode_status(raw));
            return false;
        }
        if ((done < 0 && errno != EINTR) || Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void TerminalSession::resume()
{
    if (!impl_->exit_status)
        ::kill(impl_->pid, SIGCONT);
}

pid_t TerminalSession::pid() const { return impl_->pid; }

int TerminalSession::wait_exit(std::chrono::milliseconds timeout)
{
    Impl& s = *impl_;
    if (!s.exit_status) {
        auto status = reap(s.pid, within_test(timeout));
        // Still running, and nothing is stored, so a later call can wait again.
        if (!status)
            return -1;
        s.ended(*status);
    }
    // The program may end before the reader has taken its last bytes; waiting here gives
    // standard_output() and the screen time to be complete.
    s.drain(std::chrono::milliseconds(2000));
    return *s.exit_status;
}

bool TerminalSession::running()
{
    Impl& s = *impl_;
    if (s.exit_status)
        return false;
    // A check that finds the end also reaps the child, so the status is kept for wait_exit().
    if (auto status = reap(s.pid, std::chrono::milliseconds(0))) {
        s.ended(*status);
        return false;
    }
    return true;
}

std::string TerminalSession::standard_output()
{
    std::lock_guard lock(impl_->mutex);
    return impl_->output_bytes;
}

std::string TerminalSession::standard_error()
{
    std::lock_guard lock(impl_->mutex);
    return impl_->error_bytes;
}

std::string TerminalSession::terminal_output()
{
    std::lock_guard lock(impl_->mutex);
    return impl_->terminal_bytes;
}

// Runs the program without a controlling terminal and collects both its outputs until they close
// or the time runs out. The status is -1 when the run had to be killed; what had been read by then
// is still returned.
PlainRun run_plain(const std::vector<std::string>& arguments,
                   const std::map<std::string, std::string>& environment,
                   std::chrono::milliseconds timeout, const std::optional<std::string>& input)
{
    CStrings argv(child_arguments(BIFOLA_BINARY, arguments));
    CStrings envp(session_environment(environment));
    auto [out_read, out_write] = make_pipe();
    auto [err_read, err_write] = make_pipe();
    UniqueFd null_input;
    UniqueFd input_write;
    if (input)
        std::tie(null_input, input_write) = make_pipe();
    else
        null_input.reset(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    if (!null_input.valid())
        throw std::runtime_error("cannot open /dev/null");

    pid_t pid = ::fork();
    if (pid < 0)
        throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    if (pid == 0) {
        ::setsid();  // no controlling terminal
        ::dup2(null_input.get(), STDIN_FILENO);
        ::dup2(out_write.get(), STDOUT_FILENO);
        ::dup2(err_write.get(), STDERR_FILENO);
        exec_child(nullptr, argv.get(), envp.get());
    }
    // The test's copies of the write ends must go, or the loop below would never see the outputs
    // end.
    out_write.reset();
    err_write.reset();
    null_input.reset();
    if (input)
        write_to_pipe(input_write.get(), *input);  // kept open to the end

    PlainRun result{-1, {}, {}};
    timeout = within_test(timeout);
    auto deadline = Clock::now() + timeout;
    bool out_open = true, err_open = true, killed = false;
    std::array<char, 4096> buffer;
    while (out_open || err_open) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // The time left is worked out anew in each round, so a program that keeps writing cannot
        // put off the deadline.
        if (left.count() <= 0) {
            ::kill(pid, SIGKILL);
            killed = true;
            break;
        }
        std::array<pollfd, 2> fds{pollfd{out_open ? out_read.get() : -1, POLLIN, 0},
                                  pollfd{err_open ? err_read.get() : -1, POLLIN, 0}};
        // When nothing arrives in the time left, both revents are 0 and the next round finds the
        // deadline passed.
        int ready = ::poll(fds.data(), 2, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            ssize_t got = ::read(fds[i].fd, buffer.data(), buffer.size());
            if (got < 0 && errno == EINTR)
                continue;
            // An end or an error closes that stream for the loop, which goes on until the other
            // one has closed as well.
            if (got <= 0)
                (i == 0 ? out_open : err_open) = false;
            else
                (i == 0 ? result.output : result.errors)
                    .append(buffer.data(), static_cast<std::size_t>(got));
        }
    }
    // Closed outputs do not mean that the program has ended, so the wait for its status has a
    // limit too; after a kill a shorter one is enough.
    auto status = reap(pid, killed ? std::chrono::milliseconds(5000) : timeout);
    if (!status) {
        ::kill(pid, SIGKILL);
        status = reap(pid, std::chrono::milliseconds(5000));
        killed = true;
    }
    // A killed run reports -1 and not the 137 that SIGKILL would decode to, so running out of time
    // can be told from that signal.
    result.status = killed ? -1 : status.value_or(-1);
    return result;
}
