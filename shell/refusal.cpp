/*
 * Both refusals print one line and then end the process; they differ in the closing hint and the
 * exit code.
 */
#include "shell/refusal.h"

#include "app/exit_codes.h"
#include "platform/process.h"
#include "platform/shell/exit_codes.h"
#include "shell/error_line.h"

void refuse(const std::string& reason) {
    error_line(reason + "; nothing was written");
    process_exit(EXIT_BAD_VALUE);
}

void refuse_option(const std::string& reason) {
    error_line(reason + "; see pelkocfg --help");
    process_exit(EXIT_BAD_OPTION);
}
