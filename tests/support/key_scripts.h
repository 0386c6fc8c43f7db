// The interactive scripts every program of ours replays: a PELKO.COM, the
// keys and the mouse's words typed at it, the machine it starts on, and how
// the run must end. Each host's tests turn them into runs of their own and
// hold what they leave to the memory host, byte for byte.
#pragma once
#include <stdint.h>

#include <optional>
#include <string>
#include <vector>

#include "app/config_record.h"
#include "platform/video.h"
#include "tests/support/keys.h"
#include "tests/support/temp_dir.h"

// What answers for the mouse while the script runs: a driver that serves
// the script's presses and wheel, or one of the ways of having no mouse
// (the mouse's words then go nowhere). On DOS the emulator's own driver is
// one more: a driver with a mouse nobody moves.
enum class ScriptMouse { DRIVER, NO_VECTOR, AT_IRET, REFUSING, EMULATOR_DRIVER };

struct KeyScript {
    const char* name = "";      // the test's name
    std::string what;           // for messages
    std::optional<Bytes> file;  // PELKO.COM; none: no such file
    Keys keys;                  // and the mouse's words among them (mouse_words.h)
    int expected_code = 0;      // RUN_KEYS_EXHAUSTED: the keys ran out first
    uint8_t machine_mode = MODE_CO80;  // the mode the machine shows before the program
    int start_mode = -1;               // set just before the run; -1: the machine's own
    bool read_only = false;
    ScriptMouse mouse = ScriptMouse::DRIVER;
    std::string arguments;  // after the program's name
};

// The keyboard's scripts, then the mouse's, on a colour machine; and those
// of a monochrome one.
const std::vector<KeyScript>& keyboard_key_scripts();
const std::vector<KeyScript>& mouse_key_scripts();
const std::vector<KeyScript>& colour_key_scripts();
const std::vector<KeyScript>& mono_key_scripts();

// The sample PELKO.COM with its record changed, cut one byte short, with
// another first word, and of another version.
Bytes file_with(void (*change)(ConfigRecord&));
Bytes short_file();
Bytes foreign_file();
Bytes wrong_version();
