// The key script's INT 16h handler and the program start, in hook.S.
#pragma once
#include <stdint.h>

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

// INT 21h 4Bh 00h with the path and parameter block; keeps SS:SP, which
// DOS 2 does not. Returns 0, or the DOS error code.
uint32_t dos_exec(const char* path, const void* parameter_block);
}
