// Keystrokes as PC BIOS key codes (platform/keyboard.h names them).
#pragma once
#include <stdint.h>

#include "platform/keyboard.h"

// Blocks until a key comes; 0 is never delivered, and mouse presses are dropped.
KeyCode wait_key();
KeyCode poll_key();  // KEY_NONE when nothing is waiting
bool key_ready();
