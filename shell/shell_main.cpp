#include "shell/shell_main.h"

#include "app/entry.h"
#include "platform/process.h"
#include "shell/directory_option.h"
#include "shell/long_options.h"
#include "shell/path_option.h"

void run_shell_program(int argc, const char* const* argv, const ShellProgram& program) {
    // After the -C options the last directory stands where the program's
    // name was: the modes look at the arguments from argv[1] on.
    const int entered = enter_directories(argc, argv);
    argc -= entered;
    argv += entered;
    if (argc > 1 && argv[1][0] == '-') run_long_option(argc, argv, program);
    if (command_line_mode(argc, argv)) run_slash_option(argv[1]);
    program.start_interactive(true);
    process_exit(0);  // not reached: the interactive mode ends the process
}
