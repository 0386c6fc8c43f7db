// The save guard: a lock the file host holds while it saves, and a console
// control handler, the last one added and so the first asked, that swallows
// Ctrl+C and Ctrl+Break while it is held.
#include "platform/windows/save_guard.h"

#include <windows.h>

namespace {

struct Guard {
    CRITICAL_SECTION lock;
    volatile LONG saving = 0;
    Guard() { InitializeCriticalSection(&lock); }
};

Guard& guard() {
    static Guard the_guard;
    return the_guard;
}

BOOL WINAPI during_save(DWORD event) {
    if (InterlockedCompareExchange(&guard().saving, 0, 0) == 0) return FALSE;
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) return TRUE;
    // The window closing: the handlers after this one end the program, once the save is done.
    save_guard_hold();
    return FALSE;
}

}  // namespace

void save_guard_begin() {
    static bool handler_added = false;
    EnterCriticalSection(&guard().lock);
    InterlockedExchange(&guard().saving, 1);
    if (!handler_added) handler_added = SetConsoleCtrlHandler(during_save, TRUE) != 0;
}

void save_guard_end() {
    InterlockedExchange(&guard().saving, 0);
    LeaveCriticalSection(&guard().lock);
}

void save_guard_hold() { EnterCriticalSection(&guard().lock); }
