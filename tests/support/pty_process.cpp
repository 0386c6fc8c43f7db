/*
 * Runs one program as leader of its own session on a pseudo-terminal and feeds what it writes to a
 * ScreenModel. The constructor opens both ends of the terminal, notes its modes, then forks.
 * Output comes in only through read_some, which the waiting methods and send_reading call in small
 * steps, so the byte log and the time of last output stand still between such calls. The program's
 * end is noticed only in wait_exit, whose flag signal and the destructor check before they use the
 * process id.
 */
#include "tests/support/pty_process.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <stdexcept>

namespace {

// The model takes the top-left corner of a huge terminal, which is all the
// program draws on; one that reports no size is the entry's 80x24.
void model_size(ScreenModel* model, int rows, int columns) {
    // A size of 0 by 0 becomes 24 by 80, and 500 by 200 becomes 100 by 200: each side is clamped
    // by itself.
    const int MOST_ROWS = 100, MOST_COLUMNS = 300;
    rows = rows <= 0 ? 24 : rows > MOST_ROWS ? MOST_ROWS : rows;
    columns = columns <= 0 ? 80 : columns > MOST_COLUMNS ? MOST_COLUMNS : columns;
    model->resize(rows, columns);
}

// Monotonic, so that setting the system's clock can neither stretch nor cut short a time-out.
long long now_ms() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// The pointers lead into the strings themselves, so the vector passed must outlive the result and
// stay unchanged. The null at the end is what execve stops at.
std::vector<char*> c_strings(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// A program killed by SIGKILL (9) gives 137, as a shell reports it.
int decode_status(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

}  // namespace

PtyProcess::PtyProcess(const std::vector<std::string>& argv, const PtyOptions& options) {
    master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
        throw std::runtime_error("no pseudo-terminal");
    std::string slave_name = ptsname(master);
    slave = open(slave_name.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave < 0) throw std::runtime_error("cannot open " + slave_name);
    winsize size = {};
    size.ws_row = static_cast<unsigned short>(options.rows);
    size.ws_col = static_cast<unsigned short>(options.columns);
    // Size and modes are settled before the fork: the program finds its size from the start, and
    // start_modes holds nothing it changed.
    ioctl(slave, TIOCSWINSZ, &size);
    tcgetattr(slave, &start_modes);
    ScreenModelOptions shown;
    shown.latin1 = options.latin1;
    shown.old_mouse = options.old_mouse;
    model = std::make_unique<ScreenModel>(shown);
    model_size(model.get(), options.rows, options.columns);

    // The options come first, so that they win over the defaults after them.
    std::vector<std::string> environment = options.environment;
    environment.push_back("TERM=" + options.term);
    environment.push_back("LANG=C.UTF-8");
    environment.push_back(std::string("PATH=") + (getenv("PATH") ? getenv("PATH") : "/usr/bin:/bin"));
    // Copied because execve wants pointers to non-const characters. Both arrays are ready before
    // the fork, so the child need not build them.
    std::vector<std::string> arguments = argv;
    std::vector<char*> c_arguments = c_strings(arguments);
    std::vector<char*> c_environment = c_strings(environment);

    child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        // Only a session leader without a controlling terminal gains one by opening it, so this
        // must come before the open.
        setsid();
        int terminal = open(slave_name.c_str(), O_RDWR);  // becomes the controlling terminal
        // _exit, not exit: the child must not run the test's exit handlers or flush its copy of
        // the test's buffered output.
        if (terminal < 0) _exit(126);
        dup2(terminal, 0);
        dup2(terminal, 1);
        dup2(terminal, 2);
        if (terminal > 2) close(terminal);
        // An ignored signal stays ignored across execve, so what the test itself ignores is put
        // back to the default here; ignore_hangup uses the same inheritance on purpose.
        for (int s : {SIGINT, SIGTERM, SIGQUIT, SIGPIPE}) ::signal(s, SIG_DFL);
        ::signal(SIGHUP, options.ignore_hangup ? SIG_IGN : SIG_DFL);
        rlimit no_core = {0, 0};
        setrlimit(RLIMIT_CORE, &no_core);
        if (!options.directory.empty() && chdir(options.directory.c_str()) != 0) _exit(126);
        // execve does not search PATH, so argv[0] must be a path. It returns only on failure,
        // which then shows as exit code 127.
        execve(c_arguments[0], c_arguments.data(), c_environment.data());
        _exit(127);
    }
}

PtyProcess::~PtyProcess() {
    // Once wait_exit has reaped the child, its id may belong to another process, so it is killed
    // and waited for only before that.
    if (child > 0 && !exited) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    if (master >= 0) close(master);
    if (slave >= 0) close(slave);
}

// Goes on after a partial write or an interrupting signal; on any other error the rest is dropped
// without notice.
void PtyProcess::send(const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(master, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

void PtyProcess::send_reading(const std::string& bytes) {
    // Non-blocking only for this call, so that a full terminal makes write return instead of
    // waiting; send relies on the flags being put back.
    const int flags = fcntl(master, F_GETFL);
    fcntl(master, F_SETFL, flags | O_NONBLOCK);
    size_t done = 0;
    while (done < bytes.size()) {
        pollfd p = {master, POLLIN | POLLOUT, 0};
        if (poll(&p, 1, 1000) < 0 && errno != EINTR) break;
        // Reading comes before writing, which frees a program stuck on its own output to take more
        // input.
        if (p.revents & POLLIN) read_some(0);
        if (p.revents & POLLOUT) {
            ssize_t n = write(master, bytes.data() + done, bytes.size() - done);
            if (n > 0) done += static_cast<size_t>(n);
            if (n < 0 && errno != EAGAIN && errno != EINTR) break;
        }
        if (p.revents & (POLLERR | POLLHUP)) break;
    }
    fcntl(master, F_SETFL, flags);
}

// Takes at most 4096 bytes a call and keeps log, model and time in step. A time-out, an error or a
// closed master changes nothing, so callers detect output by the log's growth.
void PtyProcess::read_some(int timeout_ms) {
    if (master < 0) return;
    pollfd p = {master, POLLIN, 0};
    if (poll(&p, 1, timeout_ms) <= 0) return;
    char buffer[4096];
    ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) return;
    all_output.append(buffer, static_cast<size_t>(n));
    model->play(std::string(buffer, static_cast<size_t>(n)));
    last_output_at = now_ms();
}

// The screen is checked before the clock, so text already showing succeeds even with a time-out of
// 0. Each wait lasts at most 50 ms.
bool PtyProcess::wait_for(const std::string& text, int timeout_ms) {
    long long end = now_ms() + timeout_ms;
    while (!model->shows(text)) {
        long long left = end - now_ms();
        if (left <= 0) return false;
        read_some(static_cast<int>(left < 50 ? left : 50));
    }
    return true;
}

size_t PtyProcess::settle(int quiet_ms, int timeout_ms) {
    size_t before = all_output.size();
    long long end = now_ms() + timeout_ms;
    long long quiet_since = now_ms();
    size_t seen = all_output.size();
    while (now_ms() < end && now_ms() - quiet_since < quiet_ms) {
        // Polls for about a quarter of the quiet time, 26 ms for 100, so its end is noticed soon;
        // the 1 keeps a tiny quiet_ms from spinning.
        read_some(quiet_ms / 4 + 1);
        if (all_output.size() != seen) {
            seen = all_output.size();
            quiet_since = now_ms();
        }
    }
    return all_output.size() - before;
}

void PtyProcess::resize(int rows, int columns) {
    winsize size = {};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    ioctl(master, TIOCSWINSZ, &size);  // the kernel sends SIGWINCH
    model_size(model.get(), rows, columns);
}

void PtyProcess::signal(int signo) {
    if (child > 0 && !exited) kill(child, signo);
}

void PtyProcess::hang_up() {
    if (slave >= 0) close(slave);
    slave = -1;
    if (master >= 0) close(master);
    master = -1;
}

// A later call after the exit skips the loop and decodes the stored status again, since a child
// can be reaped only once.
int PtyProcess::wait_exit(int timeout_ms, bool keep_reading) {
    long long end = now_ms() + timeout_ms;
    while (!exited) {
        pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) {
            exited = true;
            break;
        }
        if (now_ms() >= end) return -1;
        if (keep_reading)
            read_some(10);  // keep the terminal drained so the program never blocks on output
        else
            usleep(10000);
    }
    // Reads in chunks until one adds nothing, so the last screen is complete before the caller
    // looks at it.
    while (master >= 0) {  // whatever it wrote last
        size_t before = all_output.size();
        read_some(0);
        if (all_output.size() == before) break;
    }
    return decode_status(status);
}

size_t PtyProcess::unread_output() const {
    int pending = 0;
    if (master < 0 || ioctl(master, FIONREAD, &pending) != 0 || pending < 0) return 0;
    return static_cast<size_t>(pending);
}

void PtyProcess::pause_output(bool paused) {
    if (slave >= 0) tcflow(slave, paused ? TCOOFF : TCOON);
}

termios PtyProcess::modes() const {
    termios t = {};
    tcgetattr(slave, &t);
    return t;
}

// Compared field by field, as padding bytes in the structure could differ between equal modes.
bool same_modes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
           cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}
