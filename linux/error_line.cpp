#include "linux/error_line.h"

#include <cstdio>

#include "platform/posix/visible_text.h"

// Always escaped, wherever it goes: a reason may quote an argument, and it
// stays one line.
void error_line(const std::string& text) {
    const std::string line = "pelkocfg: " + text + "\n";
    std::fflush(stdout);  // what came before stays before
    std::fputs(visible_text(line.c_str()).c_str(), stderr);
}
