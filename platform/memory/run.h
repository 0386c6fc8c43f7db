// Whole-program runs inside a test process: process_exit and the end of the
// scripted keys come back here instead of ending the test.
#pragma once

enum { RUN_KEYS_EXHAUSTED = -1 };

// Runs body(context) until it ends the run; returns the exit code given to
// process_exit, or RUN_KEYS_EXHAUSTED. Body returning normally yields -2.
int memory_run(void (*body)(void*), void* context);
bool memory_run_active();
[[noreturn]] void memory_end_run(int code);
