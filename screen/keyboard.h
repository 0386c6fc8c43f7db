// Keystrokes as PC BIOS key codes (platform/keyboard.h names them).
#pragma once
#include <stdint.h>

#include "platform/keyboard.h"

KeyCode poll_key();  // KEY_NONE when nothing is waiting
bool key_ready();
