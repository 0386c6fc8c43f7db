// STATE.BIN, written by DOSRUN.COM after each run and read by the tests.
#pragma once
#include <stdint.h>

#include "driver_exits.h"

// The codes a run ends with when the key script is used up, and when what
// DOS's own handlers would do ended it: Abort after a critical error, the
// end after a break.
enum : uint8_t { KEYS_RAN_OUT_EXIT = KEYS_RAN_OUT_CODE, ABORTED_EXIT = ABORTED_CODE, BROKEN_EXIT = BROKEN_CODE };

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
    // The scripted mouse driver (INT 33h), when there was one.
    uint16_t mouse_calls;      // every call the program made
    uint8_t mouse_resets;      // of them, 00h
    uint8_t mouse_ended_reset; // 1: the last call was a reset
    int8_t mouse_level;        // the cursor's level at the end: 0 shown, below hidden
    uint8_t mouse_unbalanced;  // shows while shown, hides while hidden: each a fault
    uint8_t mouse_presses_taken;
    uint8_t reserved;
    uint32_t ticks;  // BIOS timer ticks (18.2 a second) from the start of the program to its end
};
static_assert(sizeof(RunState) == 36);

// DOSRUN's /N: what INT 33h is while the program runs.
enum : uint8_t {
    MOUSE_SCRIPTED,  // a driver of ours that serves the script's mouse (the default)
    MOUSE_NO_VECTOR, // 0000:0000
    MOUSE_IRET,      // an IRET, as DOS 2 machines may have
    MOUSE_REFUSING,  // ours, but its reset finds no mouse
    MOUSE_EMULATOR,  // the emulator's own driver, left in place
};
