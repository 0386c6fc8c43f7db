// The system calls a program makes on one file, as strace sees them: for
// the tests that check how a save reaches the disk, and for the benchmark
// that counts the calls.
#pragma once
#include <string>
#include <vector>

struct FileTrace {
    bool traced;  // false when strace is missing or could not run the program
    int exit_code;
    // Calls that name the file or use a descriptor open on it, by name
    // ("newfstatat", "openat", "read" ...): up to the close of the first
    // descriptor (the read), and after it (the save).
    std::vector<std::string> read_calls;
    std::vector<std::string> write_calls;
    // Other calls made while the save's descriptor was open.
    std::vector<std::string> calls_during_write;
};

bool strace_available();
FileTrace trace_file_calls(const std::string& program, const std::vector<std::string>& arguments,
                           const std::string& directory, const std::string& file_name);
// "openat lseek read" and the like.
std::string joined(const std::vector<std::string>& calls);
