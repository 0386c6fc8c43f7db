// The DOS-style command line on Linux: /H with its path made code page 437.
#pragma once

// argument begins with "/". Every path ends the process.
[[noreturn]] void run_slash_option(const char* argument);
