// Runs a program in a given directory with exact arguments, no shell.
#pragma once
#include <string>
#include <vector>

struct ProgramRun {
    int exit_code;  // -1 when it did not exit normally
    std::string out;
    std::string err;
};

// Standard input is /dev/null; a run that takes longer than a few seconds is
// killed and reported with exit code -1.
ProgramRun run_program(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& directory);
