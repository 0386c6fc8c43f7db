// The program's exit codes on every host: the record operations' results,
// passed through unchanged, and the command line's invalid option.
#pragma once
#include <stdint.h>

enum : uint8_t {
    RECORD_OK = 0,
    RECORD_OPEN_FAILED = 1,
    RECORD_IO_FAILED = 2,
    RECORD_BAD_VERSION = 3,
    EXIT_BAD_OPTION = 100,
};
