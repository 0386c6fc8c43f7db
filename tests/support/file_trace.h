// The system calls a program makes on one file, as strace sees them: for
// the tests that check how a save reaches the disk, and for the benchmark
// that counts the calls.
#pragma once
#include <functional>
#include <string>
#include <vector>

struct FileTrace {
    bool traced;  // false when strace is missing or could not run the program
    int exit_code;
    // Calls that name the file or use a descriptor open on it, by name
    // ("newfstatat", "openat", "read" ...): up to the close of the first
    // descriptor or, where it stays open for the save, up to the next call
    // that names the file after a read through it (the read), and from
    // there (the save).
    std::vector<std::string> read_calls;
    std::vector<std::string> write_calls;
    // Other calls made while the save's descriptor was open.
    std::vector<std::string> calls_during_write;
};

bool strace_available();
FileTrace trace_file_calls(const std::string& program, const std::vector<std::string>& arguments,
                           const std::string& directory, const std::string& file_name);
// Runs the program under strace and holds it for a moment after it has read
// the file, just before the save looks the name up again (its third stat of
// the file, counting the one of the read's descriptor); between() runs in
// that moment, so that a test can do what another program might between
// the read and the save.
// The exit code; -1 when strace is missing or the run never got there.
// With err, what the program wrote to standard error (strace writes there
// too only when it fails).
int run_paused_after_read(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& directory, const std::string& file_name,
                          const std::function<void()>& between, std::string* err = nullptr);
// "openat lseek read" and the like.
std::string joined(const std::vector<std::string>& calls);
