#include <signal.h>

#include <clocale>

#include "app/entry.h"
#include "linux/colour_sample.h"
#include "linux/interactive_start.h"
#include "linux/plain_run.h"
#include "shell/directory_option.h"
#include "shell/long_options.h"
#include "shell/path_option.h"

namespace {

const ShellProgram LINUX_PROGRAM = {start_interactive, colour_samples};

}  // namespace

int main(int argc, char** argv) {
    // Over a file-size limit a write must fail, not end the program: the
    // file host checks the limit first, so the signal could only come from a
    // limit lowered in the meantime.
    signal(SIGXFSZ, SIG_IGN);
    // After the -C options the last directory stands where the program's
    // name was: the modes look at the arguments from argv[1] on.
    const int entered = enter_directories(argc, argv);
    argc -= entered;
    argv += entered;
    // Typed text and arguments come in the locale's character set.
    if (!plain_ascii_run(argc, argv)) std::setlocale(LC_CTYPE, "");
    if (argc > 1 && argv[1][0] == '-') run_long_option(argc, argv, LINUX_PROGRAM);
    if (command_line_mode(argc, argv)) run_slash_option(argv[1]);
    start_interactive(true);
}
