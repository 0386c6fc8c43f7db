/*
 * Replays a key script against the memory host and collects what the program leaves behind.
 * run_key_script sets the host up in order: a fresh state, the files, the mouse, then the queued
 * words. run_memory_program splits the arguments, runs the entry point and copies the screen,
 * mode, cursor and file out; a caller with a setup of its own can use it directly.
 */
#include "tests/support/key_script_run.h"

#include <sstream>
#include <vector>

#include "app/entry.h"
#include "platform/memory/memory_files.h"
#include "platform/memory/memory_host.h"
#include "platform/memory/run.h"
#include "tests/support/fresh_run.h"
#include "tests/support/mouse_words.h"

namespace {

// argv points into words, so words must be complete before argv is filled: growing the vector can
// move its strings.
struct Arguments {
    std::vector<std::string> words;
    std::vector<const char*> argv;
};

void run_entry(void* context) {
    Arguments* arguments = static_cast<Arguments*>(context);
    program_entry(static_cast<int>(arguments->words.size()), arguments->argv.data());
}

MemoryMouseDriver driver_for(ScriptMouse mouse) {
    switch (mouse) {
        case ScriptMouse::DRIVER:
        case ScriptMouse::EMULATOR_DRIVER:
            return MEMORY_MOUSE_DRIVER;
        case ScriptMouse::REFUSING:
            return MEMORY_MOUSE_REFUSING;
        // On the memory host these two come to the same thing, no driver at all.
        case ScriptMouse::NO_VECTOR:
        case ScriptMouse::AT_IRET:
            break;
    }
    return MEMORY_MOUSE_NONE;
}

}  // namespace

Keys script_words(const KeyScript& script) {
    Keys words;
    for (uint16_t word : script.keys)
        if (script.mouse != ScriptMouse::EMULATOR_DRIVER || !script_mouse(word)) words.push_back(word);
    return words;
}

ScriptResult run_key_script(const KeyScript& script) {
    fresh_run(script.start_mode >= 0 ? static_cast<uint8_t>(script.start_mode) : script.machine_mode);
    // fresh_run leaves the file host alone, so the files of an earlier script are cleared here.
    memory_files_reset();
    if (script.file) memory_file_create("PELKO.COM", *script.file, script.read_only);
    memory_mouse_install(driver_for(script.mouse));
    push_script(script_words(script));
    return run_memory_program(script.arguments);
}

ScriptResult run_memory_program(const std::string& arguments_text) {
    Arguments arguments;
    arguments.words.push_back("PELKOCFG.COM");
    std::istringstream words(arguments_text);
    for (std::string word; words >> word;) arguments.words.push_back(word);
    for (const std::string& word : arguments.words) arguments.argv.push_back(word.c_str());
    arguments.argv.push_back(nullptr);

    ScriptResult result;
    result.code = memory_run(run_entry, &arguments);
    const uint8_t* buffer = memory_buffer();
    result.screen.assign(buffer, buffer + SCREEN_BYTES);
    result.mode = memory_video().mode;
    result.cursor_shape = memory_video().cursor_shape;
    result.cursor_row = memory_video().cursor_row;
    result.cursor_column = memory_video().cursor_column;
    // Stays without a value when no file exists after the run, which is not the same as a file of
    // zero bytes.
    if (memory_file_exists()) result.file = memory_file_bytes();
    return result;
}
