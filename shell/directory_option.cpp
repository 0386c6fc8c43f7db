/*
 * Enters each leading directory option as soon as it is met and stops at the first argument with
 * another prefix, leaving that one to the caller.
 */
#include "shell/directory_option.h"

#include <cstring>
#include <string>

#include "app/exit_codes.h"
#include "platform/process.h"
#include "platform/shell/shell_process.h"
#include "shell/echoed.h"
#include "shell/error_line.h"
#include "shell/refusal.h"

int enter_directories(int argc, const char* const* argv) {
    int at = 1;
    const size_t option_length = sizeof DIRECTORY_OPTION - 1;
    while (at < argc && std::strncmp(argv[at], DIRECTORY_OPTION, option_length) == 0) {
        // "-CDIR" as "-C DIR".
        const bool attached = argv[at][option_length] != 0;
        // refuse_option does not return, so argv[at + 1] below is always a real argument.
        if (!attached && at + 1 >= argc) refuse_option("-C needs a directory");
        const char* directory = attached ? argv[at] + option_length : argv[at + 1];
        const std::string failure = shell_enter_directory(directory);
        if (!failure.empty()) {
            // As a file that is not there: nothing was opened.
            std::string line = "cannot enter the directory ";
            line += quoted(directory);
            error_line(line + ": " + failure);
            process_exit(RECORD_OPEN_FAILED);
        }
        at += attached ? 1 : 2;
    }
    // For "-C a -Cb --show", at goes 1, 3, 4 and the result is 3.
    return at - 1;
}
