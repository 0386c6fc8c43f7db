// Running pelkocfg.exe under wine, beside the Linux program, and reading
// what the two say as one text.
#pragma once
#include <string>
#include <vector>

#include "tests/support/run_program.h"

using Args = std::vector<std::string>;

// The program with exact arguments, no console: standard input is
// /dev/null, standard output and error are kept.
ProgramRun run_windows(const Args& args, const std::string& directory);
// The wine command line that starts the program, for a tmux pane.
std::vector<std::string> windows_command(const Args& args);
// The environment wine is run with: its prefix, no debug output, UTF-8.
std::vector<std::string> wine_environment();

// A directory as wine shows it to the program (drive Z: is the root).
std::string windows_path(const std::string& path);
// A reason of either program with the directory it names, in either
// spelling, written DIR, and each system's words for a missing file
// written [no such file]: what the two systems say in their own words.
std::string in_common_words(const std::string& text, const std::string& directory);
