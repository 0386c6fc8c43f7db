#include "linux/refusal.h"

#include "linux/error_line.h"
#include "platform/posix/exit_codes.h"
#include "platform/process.h"

void refuse(const std::string& reason) {
    error_line(reason + "; nothing was written");
    process_exit(EXIT_BAD_VALUE);
}
