// Process services for tests. Implements platform/process.h. Pretends: an
// exit returns to memory_run instead of ending the process, and console
// output is kept for the test instead of written.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/memory/process_capture.h"
#include "platform/memory/run.h"
#include "platform/process.h"

namespace {
// Jump buffer of the innermost run, null outside one. It lives in memory_run's stack frame, so it
// holds good only until that call returns.
std::jmp_buf* active_run = nullptr;
std::string console;
}  // namespace

int memory_run(void (*body)(void*), void* context) {
    std::jmp_buf here;
    std::jmp_buf* outer = active_run;
    active_run = &here;
    // Codes travel raised by 1000, because setjmp's own 0 marks the first pass: exit code 0
    // arrives as 1000 and is returned as 0, RUN_KEYS_EXHAUSTED arrives as 999 and is returned as
    // -1.
    int code = setjmp(here);
    if (code == 0) {
        body(context);
        code = -2 + 1000;
    }
    // Puts the enclosing run back, so that runs can nest.
    active_run = outer;
    return code - 1000;
}

bool memory_run_active() { return active_run != nullptr; }

void memory_end_run(int code) {
    if (active_run == nullptr) {
        std::fprintf(stderr, "memory host: the run ended (%d) outside memory_run\n", code);
        std::abort();
    }
    std::longjmp(*active_run, code + 1000);  // never 0, whatever the code
}

void process_exit(uint8_t code) { memory_end_run(code); }

void console_write(const char* text) { console += text; }

const std::string& console_output() { return console; }
void console_clear() { console.clear(); }
