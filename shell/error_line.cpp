#include "shell/error_line.h"

#include "platform/shell/shell_process.h"
#include "platform/text/visible_text.h"

// Always escaped, wherever it goes: a reason may quote an argument, and it
// stays one line.
void error_line(const std::string& text) {
    const std::string line = "pelkocfg: " + text + "\n";
    shell_write_error(visible_text(line.c_str()));
}
