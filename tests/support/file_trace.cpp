/*
 * Runs a program under strace, with the log in a scratch directory, and works from the log's text.
 * trace_file_calls lets the run finish, then goes through the log line by line, following the
 * descriptor open on the file to split its calls into a read and a save. run_paused_after_read
 * forks strace itself and polls the growing log while the program runs, so that it can call
 * between() during a delay strace injects. Without strace both return early, with -1 as the exit
 * code.
 */
#include "tests/support/file_trace.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

const char STRACE[] = "/usr/bin/strace";

// The descriptor a call works on, when its first argument is one.
int first_argument_fd(const std::string& line) {
    size_t open = line.find('(');
    // Only a digit right after the bracket counts: "read(3, " gives 3, as atoi stops at the comma,
    // while "openat(AT_FDCWD" gives -1.
    if (open == std::string::npos || open + 1 >= line.size() ||
        !isdigit(static_cast<unsigned char>(line[open + 1])))
        return -1;
    return atoi(line.c_str() + open + 1);
}

int result_of(const std::string& line) {
    // The last " = " is the one before the result, since a printed buffer may hold the same text.
    // A failed call, "= -1 ENOENT ...", gives -1.
    size_t equals = line.rfind(" = ");
    return equals == std::string::npos ? -1 : atoi(line.c_str() + equals + 3);
}

// The leak checker cannot attach to a traced process.
std::string sanitizer_options() {
    const char* asan = getenv("ASAN_OPTIONS");
    // detect_leaks=0 goes last so that it overrides a setting the environment already holds.
    return std::string("ASAN_OPTIONS=") + (asan != nullptr ? asan : "") + ":detect_leaks=0";
}

std::string contents(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

bool strace_available() { return access(STRACE, X_OK) == 0; }

FileTrace trace_file_calls(const std::string& program, const std::vector<std::string>& arguments,
                           const std::string& directory, const std::string& file_name) {
    FileTrace trace = {false, -1, {}, {}, {}};
    if (!strace_available()) return trace;
    TempDir logs(false);
    const std::string log = logs / "trace";
    std::vector<std::string> args = {"-qq", "-e", "signal=none",       "-o",
                                     log,   "-E", sanitizer_options(), program};
    args.insert(args.end(), arguments.begin(), arguments.end());
    ProgramRun run = run_program(STRACE, args, directory);
    trace.exit_code = run.exit_code;

    std::ifstream in(log);
    // The quotes demand the whole argument: for PELKO.COM, neither "XPELKO.COM" nor a path ending
    // in the name matches.
    const std::string quoted = "\"" + file_name + "\"";
    int fd = -1;
    bool read_done = false;
    bool read_through_fd = false;
    for (std::string line; std::getline(in, line);) {
        const std::string name = line.substr(0, line.find('('));
        const bool names_file = line.find(quoted) != std::string::npos;
        // Worked out before this line can change fd, so a close still counts as a call on the
        // descriptor it ends.
        const bool on_fd = fd >= 0 && first_argument_fd(line) == fd;
        if (!names_file && !on_fd) {
            if (fd >= 0 && read_done) trace.calls_during_write.push_back(name);
            continue;
        }
        trace.traced = true;
        if (names_file && fd >= 0 && read_through_fd) read_done = true;  // the save, on the read's descriptor
        if (on_fd && (name == "read" || name == "pread64")) read_through_fd = true;
        (read_done ? trace.write_calls : trace.read_calls).push_back(name);
        if (names_file && (name == "openat" || name == "open") && result_of(line) >= 0) fd = result_of(line);
        // The close is already in its list. Clearing fd keeps a later file that gets the same
        // number from being taken for this one.
        if (on_fd && name == "close") {
            fd = -1;
            read_done = true;
        }
    }
    return trace;
}

int run_paused_after_read(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& directory, const std::string& file_name,
                          const std::function<void()>& between, std::string* err) {
    if (!strace_available()) return -1;
    TempDir logs(false);
    const std::string log = logs / "trace";
    const std::string err_path = logs / "err";
    // -P keeps the trace, and so the count of stats, to the file itself:
    // the name's and the descriptor's at the read, then the save's.
    std::vector<std::string> args = {STRACE, "-qq",
                                     "-o",   log,
                                     "-P",   file_name,
                                     "-e",   "inject=newfstatat:delay_enter=1000000:when=3",
                                     "-E",   sanitizer_options(),
                                     program};
    args.insert(args.end(), arguments.begin(), arguments.end());
    // The pointers lead into the strings of args, so args must not change from here until execv.
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        int null = open("/dev/null", O_RDWR);
        int errors = err != nullptr ? open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600) : null;
        // _exit skips the exit handlers and the buffered output that fork copied from the parent.
        if (null < 0 || errors < 0 || dup2(null, 0) < 0 || dup2(null, 1) < 0 || dup2(errors, 2) < 0 ||
            chdir(directory.c_str()) != 0)
            _exit(126);
        execv(STRACE, argv.data());
        _exit(127);
    }
    // strace writes each call's line when it returns: once the read is in
    // the log, the program waits on entering the save's stat.
    bool paused = false;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!paused && std::chrono::steady_clock::now() < deadline) {
        const std::string text = contents(log);
        // A match counts only at the start of a line, so "pread64(" is not taken for "read(".
        paused = text.find("\nread(") != std::string::npos || text.rfind("read(", 0) == 0 ||
                 text.find("\npread64(") != std::string::npos || text.rfind("pread64(", 0) == 0;
        if (!paused) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The injected delay is 1000000 microseconds, one second, so between() has to finish within
    // about that time.
    if (paused)
        between();
    else
        kill(child, SIGKILL);
    int status = 0;
    // Waiting first makes sure strace has ended before its error file is read.
    waitpid(child, &status, 0);
    if (err != nullptr) *err = contents(err_path);
    return paused && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string joined(const std::vector<std::string>& calls) {
    std::string text;
    for (const std::string& call : calls) text += (text.empty() ? "" : " ") + call;
    return text;
}
