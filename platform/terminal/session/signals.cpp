#include "platform/terminal/session/signals.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include "platform/terminal/session/session.h"

namespace terminal {
namespace {

enum Kind : unsigned char { UNHANDLED, END, CRASH, RESIZE, SUSPEND, CONTINUE };

// Every signal whose default action ends the program, but SIGKILL, and
// SIGXFSZ, which the file layer ignores so that a size limit fails the write.
const int end_signals[] = {SIGHUP,  SIGINT,  SIGQUIT,   SIGTERM, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2,
                           SIGPOLL, SIGPROF, SIGVTALRM, SIGXCPU,
#ifdef SIGSTKFLT
                           SIGSTKFLT,
#endif
#ifdef SIGPWR
                           SIGPWR,
#endif
};
// Signals a fault raises; SIGSYS and SIGTRAP may come from the instruction
// that would run again after a handler returned.
const int crash_signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP};

Kind kinds[NSIG];
struct sigaction previous[NSIG];
bool installed[NSIG];
int event_pipe[2] = {-1, -1};
EmergencyRestore emergency = nullptr;
volatile sig_atomic_t end_signal = 0;
volatile sig_atomic_t resize = 0;
volatile sig_atomic_t suspend = 0;
volatile sig_atomic_t continued = 0;

void on_signal(int signo) {
    int saved_errno = errno;
    switch (kinds[signo]) {
        case RESIZE:
            resize = 1;
            break;
        case SUSPEND:
            suspend = 1;
            break;
        case CONTINUE:
            continued = 1;
            break;
        default:
            if (end_signal == 0) {
                end_signal = signo;
            } else {
                if (emergency != nullptr) emergency();
                _exit(EXIT_SIGNAL_BASE + signo);
            }
    }
    char byte = 0;
    ssize_t ignored = write(event_pipe[1], &byte, 1);
    (void)ignored;
    errno = saved_errno;
}

// A crash still gives the terminal back, then goes on as the crash it is.
void on_crash(int signo) {
    if (emergency != nullptr) emergency();
    raise(signo);  // the handler was reset to the default action on entry
}

void classify() {
    for (int s : end_signals) kinds[s] = END;
    for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) kinds[s] = END;
    for (int s : crash_signals) kinds[s] = CRASH;
    kinds[SIGWINCH] = RESIZE;
    kinds[SIGTSTP] = SUSPEND;
    kinds[SIGCONT] = CONTINUE;
}

bool take(volatile sig_atomic_t* flag) {
    if (*flag == 0) return false;
    *flag = 0;
    return true;
}

}  // namespace

bool signals_open() {
    if (event_pipe[0] >= 0) return true;
    if (pipe(event_pipe) != 0) return false;
    for (int fd : event_pipe) {
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    return true;
}

void signals_install(EmergencyRestore restore) {
    emergency = restore;
    classify();
    sigset_t handled;
    sigemptyset(&handled);
    for (int s = 1; s < NSIG; ++s)
        if (kinds[s] != UNHANDLED && kinds[s] != CRASH) sigaddset(&handled, s);
    for (int s = 1; s < NSIG; ++s) {
        if (kinds[s] == UNHANDLED || sigaction(s, nullptr, &previous[s]) != 0) continue;
        // A signal the caller chose to ignore (nohup, say) stays ignored, and
        // a handler someone else set (a sanitizer's) stays in place.
        if (previous[s].sa_handler != SIG_DFL || (previous[s].sa_flags & SA_SIGINFO)) continue;
        struct sigaction action = {};
        if (kinds[s] == CRASH) {
            action.sa_handler = on_crash;
            sigemptyset(&action.sa_mask);
            action.sa_flags = SA_RESETHAND | SA_NODEFER;
        } else {
            action.sa_handler = on_signal;
            action.sa_mask = handled;
            action.sa_flags = SA_RESTART;
        }
        installed[s] = sigaction(s, &action, nullptr) == 0;
    }
}

void signals_restore() {
    for (int s = 1; s < NSIG; ++s)
        if (installed[s]) {
            sigaction(s, &previous[s], nullptr);
            installed[s] = false;
        }
}

int signals_event_fd() { return event_pipe[0]; }

void signals_drain() {
    char drain[64];
    while (read(event_pipe[0], drain, sizeof drain) > 0) {
    }
}

bool signals_pending() { return end_signal != 0 || resize != 0 || suspend != 0 || continued != 0; }

int signals_end_signal() { return end_signal; }

bool signals_take_resize() { return take(&resize); }
bool signals_take_suspend() { return take(&suspend); }
bool signals_suspend_noted() { return suspend != 0; }
bool signals_take_continue() { return take(&continued); }

void signals_stop_here() {
    struct sigaction ours, stop_now = {};
    stop_now.sa_handler = SIG_DFL;
    sigemptyset(&stop_now.sa_mask);
    sigaction(SIGTSTP, &stop_now, &ours);
    raise(SIGTSTP);  // returns once continued
    sigaction(SIGTSTP, &ours, nullptr);
}

}  // namespace terminal
