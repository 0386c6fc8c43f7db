// The codes DOSRUN ends a run with itself, as macros, for its assembly and
// for run_state.h alike.
#pragma once

#define KEYS_RAN_OUT_CODE 0xEE  // the key script is used up
#define BROKEN_CODE 0xED        // the end DOS's own handler gives a break
#define ABORTED_CODE 0xEC       // Abort after a critical error
