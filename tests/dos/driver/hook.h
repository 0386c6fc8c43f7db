// The key script's INT 16h handler and the program start, in hook.S, and
// the stand-in for DOS's side of critical errors and breaks, dos_standin.S.
#pragma once
#include <stdint.h>

#include "platform/dos/int_call.h"
#include "run_state.h"

extern "C" {
// Functions 00h and 01h are served from the script; others go to the BIOS.
void keyboard_hook();
extern uint32_t hook_old_vector;  // offset, segment
extern uint16_t hook_next[2];     // far pointer to the next key: offset (0 to 15), segment
extern uint32_t hook_keys_left;
extern uint32_t hook_keys_taken;
extern uint16_t hook_child_segment;  // SS at the last call, the program's segment in a .COM
extern uint8_t hook_ran_out;
extern uint16_t hook_hold;       // checks (01h) each key waits before it is told of
extern uint16_t hook_hold_left;  // for the next key

// INT 33h, served by mouse_service from mouse_regs; mouse_iret, an IRET alone.
void mouse_hook();
void mouse_iret();
extern uint8_t mouse_listening;  // 1: a reset of ours answered, the script's mouse is heard

// INT 21h 4Bh 00h with the path and parameter block; keeps SS:SP, which
// DOS 2 does not. Returns 0, or the DOS error code.
uint32_t dos_exec(const char* path, const void* parameter_block);

// INT 21h for the program; the rest goes to standin_old_dos.
void dos_hook();
// What DOS's own INT 23h and INT 24h would do: end the program (code EDh),
// and answer Abort, which ends it too (code ECh).
void standin_default_break();
void standin_default_critical();
extern uint32_t standin_old_dos;
extern uint16_t standin_error_nth;  // the call of standin_error_function that meets the error; 0: none
extern uint16_t standin_error_code;
extern uint8_t standin_error_function;
extern uint8_t standin_dos2;      // 1: INT 21h 30h answers 2.11
extern uint8_t standin_break_on;  // 1: a break is looked for before every call, as with BREAK ON
extern uint8_t standin_break_pending;
extern uint8_t standin_breaks;
extern uint8_t standin_critical_errors;
extern uint8_t standin_critical_answer;
extern uint16_t standin_swap_nth;  // the program's open before which PELKO.COM is swapped; 0: none
// Called from dos_hook then: PELKO.COM becomes a copy of SWAP.BIN.
void standin_swap_file();

// The registers of the INT 33h call being served, and what serves it.
extern IntRegs mouse_regs;
void mouse_service();
}
