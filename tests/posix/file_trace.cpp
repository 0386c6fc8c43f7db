/*
 * Runs a program under strace, then goes through the log once and sorts its calls by their
 * relation to one file. A line belongs to the file when it quotes the name or works on the
 * descriptor last opened for it. The first close of that descriptor switches from the read list to
 * the write list, so the order of the log lines decides where a call goes.
 */
#include "tests/posix/file_trace.h"

#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <fstream>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

const char STRACE[] = "/usr/bin/strace";

// The descriptor a call works on, when its first argument is one.
int first_argument_fd(const std::string& line) {
    size_t open = line.find('(');
    if (open == std::string::npos || open + 1 >= line.size() || !isdigit(static_cast<unsigned char>(line[open + 1])))
        return -1;
    return atoi(line.c_str() + open + 1);
}

// Searches from the right because a quoted argument may itself contain " = ". A failed call, "= -1
// ENOENT", gives -1.
int result_of(const std::string& line) {
    size_t equals = line.rfind(" = ");
    return equals == std::string::npos ? -1 : atoi(line.c_str() + equals + 3);
}

}  // namespace

bool strace_available() { return access(STRACE, X_OK) == 0; }

FileTrace trace_file_calls(const std::string& program, const std::vector<std::string>& arguments,
                           const std::string& directory, const std::string& file_name) {
    FileTrace trace = {false, -1, {}, {}, {}};
    if (!strace_available()) return trace;
    TempDir logs(false);
    const std::string log = logs / "trace";
    // The leak checker cannot attach to a traced process.
    const char* asan = getenv("ASAN_OPTIONS");
    // The log has its own file, apart from the program's output, and no signal lines. The leak
    // setting goes last so that it overrides an earlier one.
    std::vector<std::string> args = {"-qq", "-e", "signal=none", "-o", log, "-E",
                                     std::string("ASAN_OPTIONS=") + (asan != nullptr ? asan : "") + ":detect_leaks=0",
                                     program};
    args.insert(args.end(), arguments.begin(), arguments.end());
    ProgramRun run = run_program(STRACE, args, directory);
    trace.exit_code = run.exit_code;

    std::ifstream in(log);
    // The quotes demand the whole argument: "./PELKO.COM" does not match PELKO.COM.
    const std::string quoted = "\"" + file_name + "\"";
    int fd = -1;
    bool read_done = false;
    for (std::string line; std::getline(in, line);) {
        const std::string name = line.substr(0, line.find('('));
        const bool names_file = line.find(quoted) != std::string::npos;
        const bool on_fd = fd >= 0 && first_argument_fd(line) == fd;
        if (!names_file && !on_fd) {
            if (fd >= 0 && read_done) trace.calls_during_write.push_back(name);
            continue;
        }
        trace.traced = true;
        (read_done ? trace.write_calls : trace.read_calls).push_back(name);
        // A failed open leaves fd alone, though the call is still listed.
        if (names_file && (name == "openat" || name == "open") && result_of(line) >= 0) fd = result_of(line);
        if (on_fd && name == "close") {
            fd = -1;
            read_done = true;
        }
    }
    return trace;
}

std::string joined(const std::vector<std::string>& calls) {
    std::string text;
    for (const std::string& call : calls) text += (text.empty() ? "" : " ") + call;
    return text;
}
