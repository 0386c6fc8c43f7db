// STATE.BIN, written by DOSRUN.COM after each run and read by the tests.
#pragma once
#include <stdint.h>

// The codes a run ends with when the key script is used up, and when what
// DOS's own handlers would do ended it: Abort after a critical error, the
// end after a break.
enum : uint8_t { KEYS_RAN_OUT_EXIT = 0xEE, ABORTED_EXIT = 0xEC, BROKEN_EXIT = 0xED };

// critical_answer when the handler returned to the program itself.
enum : uint8_t { NO_ANSWER = 0xFF };

struct __attribute__((packed)) RunState {
    uint8_t exit_code;      // INT 21h 4Dh: AL
    uint8_t exit_type;      // AH: 0 a normal end
    uint8_t keys_ran_out;   // 1: the driver ended the run when the script was used up
    uint8_t video_mode;     // INT 10h 0Fh afterwards
    uint16_t cursor_shape;  // INT 10h 03h on page 0
    uint8_t cursor_row;     // 0-based
    uint8_t cursor_column;
    uint32_t keys_taken;
    uint32_t keys_total;
    uint16_t stack_used;  // bytes of the program's stack that were written, when asked for
    uint16_t exec_error;  // 0, or the DOS error of INT 21h 4Bh
    uint8_t critical_errors;   // INT 24h calls made for the program
    uint8_t critical_answer;   // AL of the last, or NO_ANSWER
    uint8_t breaks;            // INT 23h calls made for the program
    uint8_t vectors_restored;  // 1: INT 23h and 24h were DOS's own again after the run
};
static_assert(sizeof(RunState) == 24);
