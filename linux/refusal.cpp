/*
 * Prints the caller's reason with a fixed ending, then exits; the ending and the exit code tell
 * the two refusals apart.
 */
#include "linux/refusal.h"

#include "app/exit_codes.h"
#include "linux/error_line.h"
#include "platform/posix/exit_codes.h"
#include "platform/process.h"

void refuse(const std::string& reason) {
    error_line(reason + "; nothing was written");
    process_exit(EXIT_BAD_VALUE);
}

void refuse_option(const std::string& reason) {
    error_line(reason + "; see pelkocfg --help");
    process_exit(EXIT_BAD_OPTION);
}
