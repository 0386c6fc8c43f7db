#include <signal.h>

#include <clocale>

#include "linux/colour_sample.h"
#include "linux/interactive_start.h"
#include "linux/plain_run.h"
#include "shell/shell_main.h"

namespace {

const ShellProgram LINUX_PROGRAM = {start_interactive, colour_samples};

}  // namespace

int main(int argc, char** argv) {
    // Over a file-size limit a write must fail, not end the program: the
    // file host checks the limit first, so the signal could only come from a
    // limit lowered in the meantime.
    signal(SIGXFSZ, SIG_IGN);
    // Typed text and arguments come in the locale's character set.
    if (!plain_ascii_run(argc, argv)) std::setlocale(LC_CTYPE, "");
    run_shell_program(argc, argv, LINUX_PROGRAM);
}
