#include <signal.h>

#include "app/entry.h"
#include "app/interactive.h"
#include "linux/long_options.h"
#include "linux/path_option.h"

int main(int argc, char** argv) {
    // Over a file-size limit a write must fail, not end the program: the
    // file host checks the limit first, so the signal could only come from a
    // limit lowered in the meantime.
    signal(SIGXFSZ, SIG_IGN);
    if (argc > 1 && is_long_option(argv[1])) run_long_option(argc, argv);
    if (command_line_mode(argc, argv)) run_slash_option(argv[1]);
    run_interactive();
}
