// Runs a program with exact arguments, no shell and no terminal: standard
// input is /dev/null, standard output and error are kept.
#pragma once
#include <string>
#include <vector>

struct ProgramRun {
    int exit_code;  // 128 + n when signal n ended it; -1 when it ran past the time limit
    std::string out;
    std::string err;
};

// program: a path, or a name looked up in PATH. directory: where it starts;
// empty: the current one. A run that takes longer than time_limit seconds
// is killed.
ProgramRun run_program(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& directory = "", int time_limit = 20);
