// A save is never cut short by Ctrl+C, Ctrl+Break or the console window
// closing: while the file host writes, Ctrl+C and Ctrl+Break do nothing (as
// on DOS), and an end that cannot be refused (the window closed) waits
// until the save is done.
#pragma once

// Around the write of a save, from its open to its close.
void save_guard_begin();
void save_guard_end();
// For an end on another thread: waits for a save under way, then keeps any
// other from beginning.
void save_guard_hold();
