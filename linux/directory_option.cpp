/*
 * Consumes the leading directory options in order, changing the working directory at each, so
 * relative ones add up: -C a -C b ends in a/b.
 */
#include "linux/directory_option.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "app/exit_codes.h"
#include "linux/echoed.h"
#include "linux/error_line.h"
#include "linux/refusal.h"
#include "platform/process.h"

int enter_directories(int argc, const char* const* argv) {
    int at = 1;
    while (at < argc && std::strcmp(argv[at], DIRECTORY_OPTION) == 0) {
        if (at + 1 >= argc) refuse_option("-C needs a directory");
        const char* directory = argv[at + 1];
        if (chdir(directory) != 0) {
            // As a file that is not there: nothing was opened.
            std::string line = "cannot enter the directory ";
            line += quoted(directory);
            error_line(line + ": " + std::strerror(errno));
            process_exit(RECORD_OPEN_FAILED);
        }
        at += 2;
    }
    // Counting began at 1, past the program name: two options leave at = 5 and return 4.
    return at - 1;
}
