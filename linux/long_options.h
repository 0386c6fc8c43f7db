// The Linux program's own options. Each is recognised only as the first
// argument and only as written here; any other argument that begins with a
// hyphen starts the interactive mode, as on DOS.
#pragma once

bool is_long_option(const char* argument);
// Runs the option of argv[1]; every path ends the process.
[[noreturn]] void run_long_option(int argc, const char* const* argv);
