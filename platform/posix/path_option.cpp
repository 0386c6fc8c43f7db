#include "platform/posix/path_option.h"

#include <string>

#include "app/entry.h"
#include "app/run_state.h"
#include "platform/posix/cp437_text.h"
#include "platform/posix/posix_process.h"
#include "platform/posix/record_failure.h"
#include "platform/posix/refusal.h"
#include "platform/process.h"

void run_slash_option(const char* argument) {
    set_exit_report(report_record_failure);
    const char letter = argument[1];
    // Any other letter is the core's to judge, after its record check.
    if (letter != 'H' && letter != 'h') run_command_line(argument);
    // The path as typed text would be stored: the cut to 50 counts the
    // converted characters, so none is split.
    std::string path, bad;
    if (!cp437_from_utf8(argument + 2, SUPPORT_PATH_MAX, &path, &bad)) {
        // The record check still comes first, as for a bad letter.
        const uint8_t result = read_config_record(&config);
        if (result != RECORD_OK) process_exit(result);
        refuse(std::string("/") + letter + ": " + bad + " has no code page 437 form");
    }
    run_command_line((std::string("/") + letter + path).c_str());
}
