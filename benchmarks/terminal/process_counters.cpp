/*
 * Reads a process's CPU time and kernel counts from clocks and /proc. Those readings are running
 * totals, so a rate or cost comes from subtracting two of them. The strace count instead blocks
 * the caller for the whole interval and returns that interval's calls alone.
 */
#include "process_counters.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

double cpu_seconds(pid_t pid) {
    clockid_t clock;
    timespec t;
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &t) != 0) return 0;
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double wall_seconds() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The substring matches both the voluntary and nonvoluntary lines, so 150 and 7 give 157; an
// unreadable file gives 0.
long context_switches(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    long total = 0;
    for (std::string line; std::getline(in, line);)
        if (line.find("ctxt_switches:") != std::string::npos) total += std::stol(line.substr(line.find(':') + 1));
    return total;
}

long write_calls(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/io");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("syscw:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

long system_calls_during(pid_t pid, double seconds) {
    char pattern[] = "/tmp/strace_count_XXXXXX";
    int fd = mkstemp(pattern);
    if (fd < 0) return -1;
    close(fd);
    std::string log = pattern;
    pid_t tracer = fork();
    if (tracer == 0) {
        std::string target = std::to_string(pid);
        execlp("strace", "strace", "-q", "-c", "-f", "-p", target.c_str(), "-o", log.c_str(), nullptr);
        // Reached only if exec fails; the nonzero status then makes the result -1.
        _exit(127);
    }
    usleep(static_cast<useconds_t>(seconds * 1e6));
    kill(tracer, SIGINT);  // strace detaches and writes its summary
    int status = 0;
    // The log is read only after strace has exited, when its summary is complete.
    waitpid(tracer, &status, 0);
    long calls = -1;
    // strace ends by the SIGINT it was sent; an exit of its own means it could not attach.
    if (WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
        calls = 0;  // no table at all: not one call
        std::ifstream in(log);
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string w[6];
            int n = 0;
            while (n < 6 && words >> w[n]) ++n;
            // The calls column is fourth whether or not an errors count follows it: "100.00
            // 0.000120 2 60 4 total" gives 60.
            if (n >= 5 && w[n - 1] == "total") calls = std::stol(w[3]);
        }
    }
    unlink(log.c_str());
    return calls;
}
