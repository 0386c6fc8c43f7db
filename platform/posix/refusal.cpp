#include "platform/posix/refusal.h"

#include "platform/posix/posix_process.h"
#include "platform/process.h"

void refuse(const std::string& reason) {
    set_exit_report(nullptr);  // the reason is this one, not a record's
    error_line(reason + "; nothing was written");
    process_exit(EXIT_BAD_VALUE);
}
