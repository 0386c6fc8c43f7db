/*
 * Builds the lists of scripts that the hosts replay, and the PELKO.COM images they start from,
 * made by patching or cutting the sample file. driven() makes a script from its name, file, keys
 * and expected code, and small wrappers such as with_mouse() and on_mono() each change one more
 * field. Each list is a static built on its first call and returned by reference;
 * colour_key_scripts joins the keyboard's and the mouse's. A script whose keys end while the
 * program still waits expects RAN_OUT.
 */
#include "tests/support/key_scripts.h"

#include <cstring>

#include "app/exit_codes.h"
#include "platform/memory/run.h"
#include "tests/support/mouse_words.h"
#include "tools/make_sample/sample_file.h"

// Puts a record made from default_config over the sample's own and leaves the bytes around it as
// they are; a null change gives the plain defaults. change is a function pointer, so a lambda
// passed here cannot capture. The sample must reach at least to CONFIG_RECORD_OFFSET + sizeof
// record.
Bytes file_with(void (*change)(ConfigRecord&)) {
    ConfigRecord record = default_config;
    if (change != nullptr) change(record);
    Bytes bytes = sample_file_bytes();
    std::memcpy(bytes.data() + CONFIG_RECORD_OFFSET, &record, sizeof record);
    return bytes;
}

Bytes short_file() {
    Bytes bytes = sample_file_bytes();
    // The file ends one byte before the record does, so a read of the whole record comes up short;
    // ShortFile expects RECORD_IO_FAILED for it.
    bytes.resize(CONFIG_RECORD_OFFSET + CONFIG_RECORD_SIZE - 1);
    return bytes;
}

Bytes foreign_file() {
    // Only the magic differs from a good file. ForeignFile expects the same code as a short file
    // gives, RECORD_IO_FAILED.
    return file_with([](ConfigRecord& r) { r.magic = 0x1234; });
}

Bytes wrong_version() {
    // The magic stays right, so it is the version the program must refuse, with a code of its own:
    // RECORD_BAD_VERSION.
    return file_with([](ConfigRecord& r) { r.version = 0x0201; });
}

namespace {

// These are initialised in the order written, and S has to come before SAVE and
// LEAVE_EDITOR_AND_SAVE, which copy its value.
const KeyCode m = typed('m'), d = typed('d'), R = typed('R'), S = typed('S'), Y = typed('y');
const Keys F1_TO_F8 = {KEY_F1, KEY_F2, KEY_F3, KEY_F4, KEY_F5, KEY_F6, KEY_F7, KEY_F8};
const int RAN_OUT = RUN_KEYS_EXHAUSTED;

// S in MAIN brings up the save question, and Enter answers it with Yes.
const Keys SAVE = {S, KEY_ENTER};
const Keys LEAVE_EDITOR_AND_SAVE = {KEY_ESC, S, KEY_ENTER};

// m opens CONFIG with its first item current, so item 11 takes 10 Downs. The item is only reached:
// callers add KEY_ENTER to choose it. item must be 1 or more, since repeat turns a negative count
// into a huge size.
Keys open_item(int item) { return Keys{m} + repeat(KEY_DOWN, item - 1); }

Bytes sample() { return sample_file_bytes(); }

// Fields not given here keep the defaults of KeyScript: a colour machine in its own mode, a
// working mouse driver, a writable file and no arguments.
KeyScript driven(const char* name, const char* what, std::optional<Bytes> file, Keys keys, int expected_code) {
    KeyScript s;
    s.name = name;
    s.what = what;
    s.file = std::move(file);
    s.keys = std::move(keys);
    s.expected_code = expected_code;
    return s;
}

KeyScript with_mode(KeyScript s, int mode) {
    s.start_mode = mode;
    return s;
}

KeyScript read_only(KeyScript s) {
    s.read_only = true;
    return s;
}

KeyScript with_arguments(KeyScript s, const char* arguments) {
    s.arguments = arguments;
    return s;
}

KeyScript with_mouse(KeyScript s, ScriptMouse mouse) {
    s.mouse = mouse;
    return s;
}

// Changes the machine's own mode and not start_mode, which stays -1, so run_key_script starts the
// run in MODE_MONO.
KeyScript on_mono(KeyScript s) {
    s.machine_mode = MODE_MONO;
    return s;
}

// The mouse's scripts: MAIN's items on rows 9 to 17 (columns 23 to 61),
// CONFIG's on rows 4 to 17 (columns 2 to 79) and its last on row 21
// (columns 2 to 22), " Yes" and " No" of a question on row 22 (from columns
// 32 and 46), the colour screen's key names in column 1 of rows 18 to 24.
uint16_t P(uint8_t row, uint8_t column) { return press_at(row, column); }

// The presses try the edges too: columns 23 and 61 are the first and last of an item. On row 22,
// columns 48 and 46 answer No, and 38 is the last cell of Yes, as MouseOffTheAnswers counts 39 as
// beside it. That Yes ends the run with code 0.
Keys mouse_main_menu() {
    return {P(9, 23), KEY_ESC, P(11, 61), P(24, 2), P(13, 40), P(15, 30), P(22, 48),
            P(17, 40), P(22, 46), P(17, 23), P(22, 38)};
}

// Item n stands on row n + 3, so rows 4 to 17 are items 1 to 14. Items 1 and 14 open a text field,
// which the KEY_ENTER after them must close, as an open field ignores presses. Row 21 leaves for
// MAIN, where row 15 is save, and row 22 answers Yes.
Keys mouse_every_config_item() {
    return {m,         P(4, 2),   KEY_ENTER, P(5, 79),  P(6, 40),  P(7, 10),  P(8, 60),  P(9, 2),
            P(10, 30), P(11, 50), P(12, 70), P(13, 20), P(14, 40), P(15, 41), P(16, 42), P(17, 43),
            KEY_ENTER, P(21, 22), P(15, 30), P(22, 35)};
}

// The first KEY_ENTER opens the path field; until the next one closes it, only the X may get in.
// P(17, 10) then lands in the item list and opens the form length field, which ignores presses in
// its turn. P(21, 5) would leave CONFIG from the list, so it shows whether a field lets a press
// through.
Keys mouse_in_fields() {
    return {m,        KEY_ENTER, P(4, 60),  P(4, 2),       P(21, 5),  P(24, 10), wheel(1), wheel(-1),
            typed('X'), P(1, 1), KEY_ENTER, P(17, 10),     P(17, 60), P(23, 10), KEY_BACKSPACE, typed('7'),
            P(21, 5), KEY_ENTER, KEY_ESC,   S,             KEY_ENTER};
}

}  // namespace

// The list copies m, LEAVE_EDITOR_AND_SAVE and other constants above, so the first call must come
// after this file's static initialisation.
const std::vector<KeyScript>& mouse_key_scripts() {
    static const std::vector<KeyScript> scripts = {
        driven("MouseMainMenu", "every MAIN item clicked, a question answered No twice and Yes", sample(),
               mouse_main_menu(), 0),
        driven("MouseEveryConfigItem", "every CONFIG item clicked, its fields closed with Enter, saved by clicks",
               sample(), mouse_every_config_item(), 0),
        driven("MouseWheel", "the wheel in MAIN, on the colour screen and in CONFIG, wrapping", sample(),
               {wheel(2), wheel(-1), KEY_ENTER, wheel(1), wheel(-1), KEY_ESC, m, wheel(3), KEY_ENTER, wheel(-20)},
               RAN_OUT),
        driven("MouseOffTheItems", "presses on the frame, the gaps, the title, the help and status rows", sample(),
               {P(9, 22), P(9, 62), P(10, 40), P(2, 10), P(1, 1), P(25, 5), P(25, 80), P(24, 80), m, P(4, 1),
                P(4, 80), P(18, 40), P(21, 23), P(23, 10), P(25, 10), P(1, 40), P(3, 3)},
               RAN_OUT),
        driven("MouseOffTheAnswers", "presses beside the answers of the save question", sample(),
               {R, S, P(22, 40), P(20, 30), P(22, 31), P(22, 39), P(22, 52), P(1, 1)}, RAN_OUT),
        driven("MouseColourKeyNames", "F1 to F8, ENTER and ESC clicked on the colour screen, the cells beside them too",
               sample(),
               {d,        P(18, 1), P(18, 5),  P(19, 2),  P(19, 4),  P(20, 1),  P(20, 5),  P(21, 2),
                P(21, 4), P(18, 3), P(18, 6),  P(22, 1),  P(23, 6),  P(24, 4),  P(10, 40), P(17, 1),
                P(23, 3), d,        P(18, 2),  P(24, 3),  S,         P(22, 35)},
               0),
        driven("MouseInFields", "presses and the wheel in the path and form length fields do nothing", sample(),
               mouse_in_fields(), 0),
        driven("MouseFieldOpen", "presses in the open path field, cursor shown", sample(),
               {m, KEY_ENTER, P(4, 20), P(24, 10)}, RAN_OUT),
        // No driver, or none that answers: the mouse's words are dropped, as
        // a mouse without a driver does nothing, and the keys work as ever
        // (Esc in MAIN quits; the field's keys land elsewhere and run out).
        with_mouse(driven("NoVectorMainMenu", "INT 33h 0000:0000", sample(), mouse_main_menu(), 0),
                   ScriptMouse::NO_VECTOR),
        with_mouse(driven("NoVectorInFields", "INT 33h 0000:0000", sample(), mouse_in_fields(), RAN_OUT),
                   ScriptMouse::NO_VECTOR),
        with_mouse(driven("IretMainMenu", "INT 33h at an IRET", sample(), mouse_main_menu(), 0), ScriptMouse::AT_IRET),
        with_mouse(driven("IretInFields", "INT 33h at an IRET", sample(), mouse_in_fields(), RAN_OUT),
                   ScriptMouse::AT_IRET),
        with_mouse(driven("NoMouseMainMenu", "a driver whose reset finds no mouse", sample(), mouse_main_menu(), 0),
                   ScriptMouse::REFUSING),
        with_mouse(
            driven("NoMouseInFields", "a driver whose reset finds no mouse", sample(), mouse_in_fields(), RAN_OUT),
            ScriptMouse::REFUSING),
        // The emulator's own driver, which draws its own cursor into video
        // memory while shown: the keys leave the screen and file they leave
        // on the memory host.
        with_mouse(driven("EmulatorDriverKeys", "keys under the emulator's mouse driver", sample(),
                          Keys{d, KEY_F1, KEY_ENTER, m, KEY_DOWN, KEY_ENTER} + LEAVE_EDITOR_AND_SAVE, 0),
                   ScriptMouse::EMULATOR_DRIVER),
    };
    return scripts;
}

// Some scripts work in pairs around a limit. FormLength types 1,234, which is taken;
// FormLengthRefused types 65536, one more than 16 bits hold, and as the field stays open the run
// ends with RAN_OUT. RestoreDefaults sends R alone, though its file differs from the defaults;
// RestoreAsks steps a colour first, and then R needs a Y. An empty key list ends the run at the
// program's first wait for a key.
const std::vector<KeyScript>& keyboard_key_scripts() {
    static const std::vector<KeyScript> scripts = {
        driven("Quit", "Esc in the main menu quits", sample(), {KEY_ESC}, 0),
        driven("MainMenu", "the main menu, waiting", sample(), {}, RAN_OUT),
        driven("ChangeAndSave", "sort criteria and order changed, then saved", sample(),
               open_item(11) + Keys{KEY_ENTER, KEY_DOWN, KEY_ENTER} + LEAVE_EDITOR_AND_SAVE, 0),
        driven("EveryItemStepped", "each item chosen once and the editor left in place", sample(),
               Keys{m} + Keys{KEY_DOWN, KEY_ENTER, KEY_DOWN, KEY_ENTER, KEY_DOWN, KEY_ENTER, KEY_DOWN, KEY_ENTER,
                              KEY_DOWN, KEY_ENTER, KEY_DOWN, KEY_ENTER, KEY_DOWN, KEY_ENTER},
               RAN_OUT),
        // The cursor pad's own keys: a PC hands E0h low bytes over as they are.
        driven("GreyCursorKeys", "grey Down twice and grey Up in the items", sample(), {m, 0x50E0, 0x50E0, 0x48E0},
               RAN_OUT),
        driven("PathEntry", "a new path typed and saved", sample(),
               Keys{m, KEY_ENTER} + repeat(KEY_BACKSPACE, 8) + typed_text("D:\\Tools\\Pelko") + Keys{KEY_ENTER} +
                   LEAVE_EDITOR_AND_SAVE,
               0),
        driven("LongPathEntry", "a path of 56 characters typed: the field keeps 50", sample(),
               Keys{m, KEY_ENTER} + typed_text("\\ABCDEFGHIJ\\KLMNOPQRST\\UVWXYZ0123\\456789ABCD\\EF") +
                   Keys{KEY_ENTER} + LEAVE_EDITOR_AND_SAVE,
               0),
        driven("PathBeingTyped", "the path field open, cursor shown", sample(), {m, KEY_ENTER, KEY_BACKSPACE},
               RAN_OUT),
        driven("FormLength", "form length 1,234 typed and saved", sample(),
               open_item(14) + Keys{KEY_ENTER} + repeat(KEY_BACKSPACE, 2) + typed_text("1,234") + Keys{KEY_ENTER} +
                   LEAVE_EDITOR_AND_SAVE,
               0),
        driven("FormLengthRefused", "form length 65536 refused and left open", sample(),
               open_item(14) + Keys{KEY_ENTER} + repeat(KEY_BACKSPACE, 2) + typed_text("65536") + Keys{KEY_ENTER},
               RAN_OUT),
        driven("ColoursKeptThenDropped", "F1 to F8 kept with Enter, then F1 to F8 thrown away with Esc, saved",
               sample(), Keys{d} + F1_TO_F8 + Keys{KEY_ENTER, d} + F1_TO_F8 + Keys{KEY_ESC} + SAVE, 0),
        driven("ColourScreen", "the colour screen after F1 to F8", sample(), Keys{d} + F1_TO_F8, RAN_OUT),
        driven("RestoreDefaults", "a changed record restored without a question, saved",
               file_with([](ConfigRecord& r) { r.sort_criteria = 3, r.form_length = 66, r.reserved1 = 9; }),
               Keys{R} + SAVE, 0),
        driven("RestoreAsks", "restore after a change asks, Yes restores, saved",
               file_with([](ConfigRecord& r) { r.keep_filespec = 0xFF; }), Keys{d, KEY_F1, KEY_ESC, R, Y} + SAVE, 0),
        driven("SaveQuestion", "the save question, waiting", sample(), {R, S}, RAN_OUT),
        driven("MissingFile", "no PELKO.COM", std::nullopt, {KEY_ENTER}, RECORD_OPEN_FAILED),
        driven("ShortFile", "PELKO.COM of 94 bytes", short_file(), {KEY_ENTER}, RECORD_IO_FAILED),
        driven("ForeignFile", "first word not BEAD", foreign_file(), {KEY_ENTER}, RECORD_IO_FAILED),
        driven("WrongVersion", "version 0201", wrong_version(), {KEY_ENTER}, RECORD_BAD_VERSION),
        read_only(driven("ReadOnlySave", "saving a read-only PELKO.COM", sample(), {R, S, KEY_ENTER, KEY_ENTER},
                         RECORD_OPEN_FAILED)),
        with_mode(driven("StartInMode1", "started in mode 1: switched to 3", sample(), {}, RAN_OUT), 1),
        with_mode(driven("StartInMode2", "started in mode 2: kept", sample(), {m}, RAN_OUT), 2),
        driven("RetraceWaiting", "flicker free NO: every cell waits for a retrace",
               file_with([](ConfigRecord& r) { r.flicker_free = 0x00; }), {m, KEY_ESC, KEY_ESC}, 0),
        with_arguments(driven("ArgumentNotAnOption", "-X starts the interactive mode", sample(), {KEY_ESC}, 0), "-X"),
    };
    return scripts;
}

const std::vector<KeyScript>& colour_key_scripts() {
    static const std::vector<KeyScript> scripts = [] {
        std::vector<KeyScript> all = keyboard_key_scripts();
        // Both calls return the same static vector, so begin and end belong together. The scripts
        // are copied, and one added to either list turns up here by itself.
        all.insert(all.end(), mouse_key_scripts().begin(), mouse_key_scripts().end());
        return all;
    }();
    return scripts;
}

// MonoMouse presses MAIN's first item, then items 4 and 5 of CONFIG on rows 7 and 8: the rows are
// those of the colour machine.
const std::vector<KeyScript>& mono_key_scripts() {
    static const std::vector<KeyScript> scripts = {
        on_mono(driven("MonoMainMenu", "the main menu in mode 7", sample(), {m}, RAN_OUT)),
        on_mono(driven("MonoColours", "the monochrome set stepped with F1 to F8 and saved", sample(),
                       Keys{d} + F1_TO_F8 + Keys{KEY_ENTER} + SAVE, 0)),
        on_mono(driven("MonoColourScreen", "the colour screen in mode 7", sample(), Keys{d, KEY_F2}, RAN_OUT)),
        on_mono(driven("MonoMouse", "clicks in mode 7, the driver's cursor in its buffer", sample(),
                       {P(9, 40), P(7, 10), P(8, 10)}, RAN_OUT)),
    };
    return scripts;
}
