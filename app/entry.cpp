/*
 * Chooses between two modes: a first argument starting with a slash rewrites the path in the
 * settings record, anything else goes on to the interactive program.
 */
#include "app/entry.h"

#include "app/interactive.h"
#include "app/run_state.h"
#include "platform/common/ascii.h"
#include "platform/process.h"

bool command_line_mode(int argc, const char* const* argv) {
    return argc > 1 && argv[1] != nullptr && argv[1][0] == '/';
}

// Needs a non-empty argument: after the slash there is at least the NUL to read.
bool path_option(const char* argument) { return ascii_upper(argument[1]) == 'H'; }

void say_invalid_option(const char* argument) {
    console_write("Invalid option: ");
    console_write(argument);
    console_write("\n");
}

void reject_option(const char* argument) {
    say_invalid_option(argument);
    process_exit(EXIT_BAD_OPTION);
}

void program_entry(int argc, const char* const* argv) {
    // run_command_line ends the process, so the next line is reached only without an option.
    if (command_line_mode(argc, argv)) run_command_line(argv[1]);
    run_interactive();
}

void run_command_line(const char* argument) {
    // The record is checked before the option letter, so a bad file wins over a bad option.
    uint8_t result = read_config_record(&config);
    if (result != RECORD_OK) process_exit(result);
    if (!path_option(argument)) reject_option(argument);
    // Skips the slash and the letter; "/H" alone therefore stores an empty path.
    store_support_path(&config, argument + 2);
    process_exit(write_config_record(&config));
}
