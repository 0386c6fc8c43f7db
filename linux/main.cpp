#include <signal.h>

#include <clocale>

#include "app/entry.h"
#include "linux/directory_option.h"
#include "linux/interactive_start.h"
#include "linux/long_options.h"
#include "linux/path_option.h"
#include "linux/plain_run.h"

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
    if (argc > 1 && argv[1][0] == '-') run_long_option(argc, argv);
    if (command_line_mode(argc, argv)) run_slash_option(argv[1]);
    start_interactive();
}
