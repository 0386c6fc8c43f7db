/*
 * Sends bytes to the terminal through one shared descriptor, which output_open replaces with a
 * non-blocking one when it can. Both senders write through write_some: output_send polls and
 * resumes where it stopped, while output_send_now never polls, so a signal handler can use it.
 */
#include "platform/terminal/session/output.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include "platform/terminal/session/signals.h"

namespace terminal {
namespace {

int fd = STDOUT_FILENO;

bool same_device(int a, int b) {
    struct stat sa, sb;
    // Compares the devices the nodes stand for, not the file systems holding them.
    return fstat(a, &sa) == 0 && fstat(b, &sb) == 0 && sa.st_rdev == sb.st_rdev;
}

// Writes until done or the terminal takes no more now; returns the bytes written.
size_t write_some(const char* bytes, size_t count) {
    size_t done = 0;
    while (done < count) {
        ssize_t n = write(fd, bytes + done, count - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        break;
    }
    return done;
}

}  // namespace

void output_open() {
    char name[PATH_MAX];
    if (ttyname_r(STDOUT_FILENO, name, sizeof name) != 0) return;
    int own = open(name, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (own < 0) return;
    if (!same_device(own, STDOUT_FILENO)) {
        close(own);
        return;
    }
    fd = own;
}

int output_fd() { return fd; }

bool output_send(const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        done += write_some(text.data() + done, text.size() - done);
        if (done == text.size()) break;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return false;  // the terminal is gone
        if (signals_end_signal() != 0 || signals_suspend_noted()) return false;
        // A signal landing after the check above has put a byte in the pipe, so this endless poll
        // still returns.
        pollfd fds[2] = {{fd, POLLOUT, 0}, {signals_event_fd(), POLLIN, 0}};
        if (poll(fds, 2, -1) < 0 && errno != EINTR) return false;
        // Otherwise a resize, which does not stop the sending, would keep waking poll at once.
        if (fds[1].revents != 0) signals_drain();  // the notes stay for the input wait
    }
    return true;
}

void output_send_now(const char* bytes, size_t count) {
    if (write_some(bytes, count) == count) return;
    // This may also discard the part just written, so the bytes start again from the first.
    tcflush(fd, TCOFLUSH);
    write_some(bytes, count);
}

}  // namespace terminal
