// The browser program in headless Chromium, held to the memory host: every
// interactive script, with its input queued as PC codes and again (where a
// browser has the keys) as real key, mouse and wheel events, must leave the
// same 4000 screen bytes, exit code, cursor and PELKO.COM; the page must
// show those cells as their glyphs in the PC's colours, make no request, take
// a dropped and a picked file and a second file after the end, and map the
// browser's keys to the PC's codes. One browser runs every case
// (tests/web/browser/run_page.js).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "app/exit_codes.h"
#include "platform/common/cp437.h"
#include "platform/memory/run.h"
#include "platform/video.h"
#include "tests/support/key_script_run.h"
#include "tests/support/key_scripts.h"
#include "tests/support/mouse_words.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tools/make_sample/sample_file.h"

namespace {

const int RAN_OUT = RUN_KEYS_EXHAUSTED;
const int NODE_SECONDS = 280;
const KeyCode m = typed('m'), S = typed('S'), R = typed('R');

// The keys a US keyboard has a key for, as the runner presses them.
bool pressable(KeyCode key) {
    static const KeyCode named[] = {KEY_ESC,    KEY_ENTER,  KEY_BACKSPACE, KEY_TAB, KEY_UP,   KEY_DOWN,
                                    KEY_LEFT,   KEY_RIGHT,  KEY_HOME,      KEY_END, KEY_PGUP, KEY_PGDN,
                                    KEY_INSERT, KEY_DELETE, KEY_F1,        KEY_F2,  KEY_F3,   KEY_F4,
                                    KEY_F5,     KEY_F6,     KEY_F7,        KEY_F8,  KEY_F9,   KEY_F10};
    for (KeyCode k : named)
        if (k == key) return true;
    const uint8_t c = key_char(key);
    return c >= 0x20 && c <= 0x7E && key == typed(static_cast<char>(c));
}

bool all_pressable(const Keys& words) {
    for (uint16_t word : words)
        if (!script_mouse(word) && !pressable(word)) return false;
    return true;
}

std::string json_text(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04X", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// An act of the runner: a PC key code, a press on a cell, wheel notches, a
// paste, or composed text.
struct Act {
    std::string json;
};

Act key(KeyCode code) { return {"{\"key\":" + std::to_string(code) + "}"}; }
Act paste(const std::string& text) { return {"{\"paste\":" + json_text(text) + "}"}; }
Act compose(const std::string& text) { return {"{\"compose\":" + json_text(text) + "}"}; }

std::vector<Act> acts_of(const Keys& words) {
    std::vector<Act> acts;
    for (uint16_t word : words) {
        if (!script_mouse(word))
            acts.push_back(key(word));
        else if (script_press(word))
            acts.push_back({"{\"press\":[" + std::to_string(script_press_row(word)) + "," +
                            std::to_string(script_press_column(word)) + "]}"});
        else
            acts.push_back({"{\"wheel\":" + std::to_string(script_notches(word)) + "}"});
    }
    return acts;
}

const char* mouse_of(ScriptMouse mouse) {
    switch (mouse) {
        case ScriptMouse::DRIVER:
        case ScriptMouse::EMULATOR_DRIVER:
            return "driver";
        case ScriptMouse::REFUSING:
            return "not-found";
        case ScriptMouse::NO_VECTOR:
        case ScriptMouse::AT_IRET:
            break;
    }
    return "none";
}

// One case of the runner, and what the memory host says it must leave.
struct PageCase {
    std::string name;  // also its result's directory
    std::string how;   // api, events, drop, pick, keys, paste
    KeyScript script;
    std::vector<Act> acts;
    const KeyScript* then = nullptr;  // a second file after the end, dropped
    const char* permission = "";      // "handle": whether the browser lets the page write
    bool photographed = false;        // its frame lines and letters looked at in several window sizes
};

// Window sizes, odd ones among them, where the cells fall between pixels.
const int WINDOWS[][2] = {{1000, 640}, {803, 517}, {1366, 768}, {640, 480}};

PageCase script_case(const std::string& how, const KeyScript& script) {
    return {how + "-" + script.name, how, script, acts_of(script_words(script))};
}

// Key presses of the table and the codes they must give; 0: the program
// takes nothing and the browser keeps the key (its paste keys).
struct KeyRow {
    const char* key;
    std::vector<const char*> modifiers;
    KeyCode code;
};

// In this order the program, started in MAIN, moves its bar about and is
// still running at the end: Home, Enter opens CONFIG, Esc goes back.
const std::vector<KeyRow>& key_table() {
    static const std::vector<KeyRow> rows = {
        {"ArrowUp", {}, KEY_UP},
        {"ArrowDown", {}, KEY_DOWN},
        {"ArrowLeft", {}, KEY_LEFT},
        {"ArrowRight", {}, KEY_RIGHT},
        {"End", {}, KEY_END},
        {"PageUp", {}, KEY_PGUP},
        {"PageDown", {}, KEY_PGDN},
        {"Insert", {}, KEY_INSERT},
        {"Delete", {}, KEY_DELETE},
        {"Tab", {}, KEY_TAB},
        {"Tab", {"Shift"}, KEY_SHIFT_TAB},
        {"Backspace", {}, KEY_BACKSPACE},
        {"F1", {}, KEY_F1},
        {"F5", {}, KEY_F5},
        {"F10", {}, KEY_F10},
        {"F1", {"Shift"}, KEY_SHIFT_F1},
        {"F10", {"Shift"}, 0x5D00},
        {"F1", {"Control"}, 0x5E00},
        {"F10", {"Control"}, 0x6700},
        {"F1", {"Alt"}, 0x6800},
        {"F10", {"Alt"}, 0x7100},
        {"ArrowUp", {"Control"}, 0x8D00},
        {"Home", {"Alt"}, 0x9700},
        {"KeyX", {"Alt"}, 0x2D00},
        {"KeyA", {"Control"}, 0x1E01},
        {"KeyA", {}, 0x1E61},
        {"KeyA", {"Shift"}, 0x1E41},
        {"Digit1", {}, 0x0231},
        {"Digit1", {"Alt"}, 0x7800},
        {"Backslash", {}, 0x2B5C},
        {"Space", {}, KEY_SPACE},
        {"KeyV", {"Control"}, 0},  // pastes
        {"Insert", {"Shift"}, 0},  // pastes
        {"Home", {}, KEY_HOME},
        {"Enter", {}, KEY_ENTER},
        {"Escape", {}, KEY_ESC},
    };
    return rows;
}

std::string key_table_json() {
    std::string json = "[";
    for (const KeyRow& row : key_table()) {
        if (json.size() > 1) json += ",";
        json += "{\"key\":" + json_text(row.key) + ",\"modifiers\":[";
        for (size_t i = 0; i < row.modifiers.size(); ++i)
            json += (i ? "," : "") + json_text(row.modifiers[i]);
        json += "]}";
    }
    return json + "]";
}

// Key events of other layouts, as the browser reports them, and their codes
// by the rule of typed text.
struct SyntheticKey {
    const char* what;
    const char* init;  // KeyboardEventInit
    KeyCode code;
};

const std::vector<SyntheticKey>& synthetic_keys() {
    static const std::vector<SyntheticKey> keys = {
        {"AltGr+Q on a German keyboard",
         R"({"key":"@","code":"KeyQ","ctrlKey":true,"altKey":true,"modifierAltGraph":true})", 0x0340},
        {"\xC3\xA9 on a French keyboard", R"({"key":"\u00e9","code":"Digit2"})", 0x0082},
        {"\xC3\xBC on a German keyboard", R"({"key":"\u00fc","code":"BracketLeft"})", 0x0081},
        {"a on a French keyboard, where US has Q", R"({"key":"a","code":"KeyQ"})", 0x1E61},
        {"Ctrl with the key of A on a Russian keyboard", R"({"key":"\u0444","code":"KeyA","ctrlKey":true})",
         0x1E01},
        {"Alt with the key of X on a Greek keyboard", R"({"key":"\u03c7","code":"KeyX","altKey":true})",
         0x2D00},
        {"a letter code page 437 lacks", R"({"key":"\u0444","code":"KeyA"})", 0},
        {"a dead key", R"({"key":"Dead","code":"BracketLeft"})", 0},
        {"Meta with a letter", R"({"key":"a","code":"KeyA","metaKey":true})", 0},
    };
    return keys;
}

std::string synthetic_json() {
    std::string json = "[";
    for (const SyntheticKey& k : synthetic_keys()) json += (json.size() > 1 ? "," : "") + std::string(k.init);
    return json + "]";
}

const KeyScript& named_script(const char* name) {
    for (const std::vector<KeyScript>* list : {&colour_key_scripts(), &mono_key_scripts()})
        for (const KeyScript& s : *list)
            if (std::string(s.name) == name) return s;
    std::fprintf(stderr, "no script %s\n", name);
    std::abort();
}

// A script of the page's own: keys with pastes and composed text among them,
// and the keys the memory host is given for the same.
struct TypedScript {
    KeyScript script;       // what the memory host types
    std::vector<Act> acts;  // what the page is given
};

const TypedScript& paste_script() {
    static const TypedScript typed_script = [] {
        TypedScript t;
        t.script.name = "PasteIntoTheFieldOnly";
        t.script.what =
            "a paste in the open path field types its printable characters; in a menu it is dropped";
        t.script.file = sample_file_bytes();
        t.script.keys =
            Keys{m, KEY_ENTER, KEY_END} + typed_text("XYZ") + Keys{KEY_ENTER, KEY_ESC, S, KEY_ENTER};
        t.script.expected_code = 0;
        t.acts = {key(m),       key(KEY_ENTER), key(KEY_END), paste("X\tY\r\nZ"), key(KEY_ENTER),
                  key(KEY_ESC), paste("R"),     key(S),       key(KEY_ENTER)};
        return t;
    }();
    return typed_script;
}

const TypedScript& compose_script() {
    static const TypedScript typed_script = [] {
        TypedScript t;
        t.script.name = "ComposedLetters";
        t.script.what = "é and ü composed by the keyboard, typed into the path field as 82h and 81h";
        t.script.file = sample_file_bytes();
        t.script.keys = Keys{m, KEY_ENTER, KEY_END, 0x0082, 0x0081, KEY_ENTER, KEY_ESC, S, KEY_ENTER};
        t.script.expected_code = 0;
        t.acts = {key(m),         key(KEY_ENTER), key(KEY_END), compose("\xC3\xA9"), compose("\xC3\xBC"),
                  key(KEY_ENTER), key(KEY_ESC),   key(S),       key(KEY_ENTER)};
        return t;
    }();
    return typed_script;
}

// One key that moves the bar in CONFIG: two of its items change.
const KeyScript& bar_moved_once() {
    static const KeyScript script = [] {
        KeyScript s;
        s.name = "BarMovedOnce";
        s.what = "Down in CONFIG";
        s.file = sample_file_bytes();
        s.keys = {m, KEY_DOWN};
        s.expected_code = RAN_OUT;
        return s;
    }();
    return script;
}

std::vector<PageCase> all_cases() {
    std::vector<PageCase> cases;
    for (const std::vector<KeyScript>* list : {&colour_key_scripts(), &mono_key_scripts()}) {
        for (const KeyScript& s : *list) {
            cases.push_back(script_case("api", s));
            if (all_pressable(script_words(s))) cases.push_back(script_case("events", s));
        }
    }
    cases.push_back(script_case("drop", named_script("ChangeAndSave")));
    cases.push_back(script_case("pick", named_script("PathEntry")));
    PageCase second = script_case("second", named_script("Quit"));
    second.how = "drop";
    second.then = &named_script("MouseEveryConfigItem");
    cases.push_back(second);
    for (const TypedScript* t : {&paste_script(), &compose_script()})
        cases.push_back({std::string("typed-") + t->script.name, "paste", t->script, t->acts});
    cases.push_back(script_case("touch", bar_moved_once()));
    for (const char* name : {"MainMenu", "ColourScreen", "PathBeingTyped", "MonoColourScreen"}) {
        PageCase looked_at = script_case("frames", named_script(name));
        looked_at.how = "api";
        looked_at.photographed = true;
        cases.push_back(looked_at);
    }
    PageCase in_place = script_case("handle", named_script("ChangeAndSave"));
    in_place.permission = "granted";
    cases.push_back(in_place);
    return cases;
}

// A save the browser refuses to write in place.
const PageCase& refused_case() {
    static const PageCase refused = [] {
        PageCase c = script_case("refused", named_script("ChangeAndSave"));
        c.how = "handle";
        c.permission = "denied";
        return c;
    }();
    return refused;
}

// The cases held to the memory host.
const std::vector<PageCase>& page_cases() {
    static const std::vector<PageCase> cases = all_cases();
    return cases;
}

// The key table's presses, on the main menu.
const PageCase& key_case() {
    static const PageCase keys = [] {
        PageCase c = script_case("keys", named_script("MainMenu"));
        c.how = "keys";
        return c;
    }();
    return keys;
}

std::vector<const PageCase*> session_cases() {
    std::vector<const PageCase*> cases;
    for (const PageCase& c : page_cases()) cases.push_back(&c);
    cases.push_back(&key_case());
    cases.push_back(&refused_case());
    return cases;
}

std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct PageResult {
    std::map<std::string, long> values;
    Bytes screen;
    std::optional<Bytes> file, download;
    std::string rows, colours, outcome, first_outcome, requests, errors, keys, synthetic, handle;
    std::map<std::string, std::string> clipped;  // by window size
    Bytes handle_bytes;
};

struct Session {
    ProgramRun node;
    std::string page_url;
    std::map<std::string, PageResult> results;
};

std::string write_case_file(const std::string& dir, const PageCase& c, size_t index) {
    std::string json = "{\"name\":" + json_text(c.name) + ",\"how\":" + json_text(c.how);
    auto file_entry = [&](const KeyScript& s, const std::string& tag) {
        if (!s.file) return std::string("null");
        std::string path = dir + "/file-" + std::to_string(index) + tag + ".bin";
        write_file(path, *s.file);
        return json_text(path);
    };
    auto script_json = [&](const KeyScript& s, const std::vector<Act>& acts, const std::string& tag) {
        std::string j =
            "\"file\":" + file_entry(s, tag) + ",\"readOnly\":" + (s.read_only ? "true" : "false") +
            ",\"machineMode\":" + std::to_string(s.machine_mode) +
            ",\"startMode\":" + std::to_string(s.start_mode) + ",\"mouse\":" + json_text(mouse_of(s.mouse)) +
            ",\"arguments\":" + json_text(s.arguments) + ",\"acts\":[";
        for (size_t i = 0; i < acts.size(); ++i) j += (i ? "," : "") + acts[i].json;
        return j + "]";
    };
    json += "," + script_json(c.script, c.acts, "");
    if (c.then) json += ",\"then\":{" + script_json(*c.then, acts_of(script_words(*c.then)), "-then") + "}";
    if (c.how == "keys") json += ",\"table\":" + key_table_json() + ",\"synthetic\":" + synthetic_json();
    if (c.how == "handle") json += ",\"permission\":" + json_text(c.permission);
    if (c.photographed) {
        json += ",\"frames\":[";
        for (const auto& size : WINDOWS)
            json += std::string(&size == &WINDOWS[0] ? "" : ",") + "[" + std::to_string(size[0]) + "," +
                    std::to_string(size[1]) + "]";
        json += "]";
    }
    return json + "}";
}

const Session& session() {
    static TempDir dir(false);
    static const Session ran = [] {
        Session s;
        std::string json = "[";
        const std::vector<const PageCase*> all = session_cases();
        for (size_t i = 0; i < all.size(); ++i)
            json += (i ? ",\n" : "") + write_case_file(dir.path(), *all[i], i);
        json += "]\n";
        const std::string cases = dir / "cases.json", out = dir / "out";
        write_file(cases, Bytes(json.begin(), json.end()));
        s.node = run_program("node", {PAGE_RUNNER, PELKOCFG_HTML, cases, out}, "", NODE_SECONDS);
        s.page_url = "file://" + real_path(PELKOCFG_HTML);
        for (const PageCase* c : all) {
            const std::string at = out + "/" + c->name;
            if (!path_exists(at + "/state.txt")) continue;
            PageResult r;
            std::istringstream lines(read_text(at + "/state.txt"));
            std::string name;
            long value;
            while (lines >> name >> value) r.values[name] = value;
            r.screen = read_file(at + "/screen.bin");
            if (path_exists(at + "/file.bin")) r.file = read_file(at + "/file.bin");
            if (path_exists(at + "/PELKO.COM")) r.download = read_file(at + "/PELKO.COM");
            r.rows = read_text(at + "/rows.txt");
            r.colours = read_text(at + "/colours.txt");
            r.outcome = read_text(at + "/outcome.txt");
            r.requests = read_text(at + "/requests.txt");
            r.errors = read_text(at + "/errors.txt");
            if (path_exists(at + "/keys.txt")) r.keys = read_text(at + "/keys.txt");
            if (path_exists(at + "/first_outcome.txt"))
                r.first_outcome = read_text(at + "/first_outcome.txt");
            if (path_exists(at + "/synthetic.txt")) r.synthetic = read_text(at + "/synthetic.txt");
            if (path_exists(at + "/handle.txt")) r.handle = read_text(at + "/handle.txt");
            if (path_exists(at + "/handle.bin")) r.handle_bytes = read_file(at + "/handle.bin");
            for (const auto& size : WINDOWS) {
                const std::string window = std::to_string(size[0]) + "x" + std::to_string(size[1]);
                if (path_exists(at + "/clipped_" + window + ".txt"))
                    r.clipped[window] = read_text(at + "/clipped_" + window + ".txt");
            }
            s.results[c->name] = r;
        }
        std::printf("headless Chromium: %zu cases (%zu with results)\n", all.size(), s.results.size());
        return s;
    }();
    return ran;
}

const PageResult& result_of(const std::string& name) {
    static const PageResult none{};
    auto it = session().results.find(name);
    return it == session().results.end() ? none : it->second;
}

std::string screen_text(const Bytes& screen) {
    std::string text;
    for (size_t i = 0; i + 1 < screen.size(); i += 2) {
        uint8_t c = screen[i];
        text += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '.';
        if ((i / 2) % SCREEN_COLUMNS == SCREEN_COLUMNS - 1) text += '\n';
    }
    return text;
}

// The cells as their glyphs, a row to a line.
std::string glyph_rows(const Bytes& screen) {
    std::string text;
    for (size_t cell = 0; cell < SCREEN_CELLS; ++cell) {
        char utf8[4];
        text.append(utf8, static_cast<size_t>(utf8_encode(cp437_to_unicode(screen[2 * cell]), utf8)));
        if (cell % SCREEN_COLUMNS == SCREEN_COLUMNS - 1) text += '\n';
    }
    return text;
}

// The PC's colours of each cell, "foreground/background", as the page must
// paint them; mode 7 as a monochrome display shows the byte, as the terminal
// host shows it.
std::string colour_rows(const Bytes& screen, uint8_t mode) {
    static const char* const palette[16] = {"000000", "0000AA", "00AA00", "00AAAA", "AA0000", "AA00AA",
                                            "AA5500", "AAAAAA", "555555", "5555FF", "55FF55", "55FFFF",
                                            "FF5555", "FF55FF", "FFFF55", "FFFFFF"};
    std::string text;
    for (size_t cell = 0; cell < SCREEN_CELLS; ++cell) {
        const uint8_t a = screen[2 * cell + 1];
        int fg = a & 15, bg = (a >> 4) & 7;
        if (mode == MODE_MONO) {
            // 00h hides, a background reverses, bit 3 brightens (underline aside).
            fg = (a & 8) ? 15 : 7, bg = 0;
            if (a & 0x70) fg = 0, bg = 7;
            if ((a & 0x77) == 0) fg = bg;
        }
        if (cell % SCREEN_COLUMNS != 0) text += ' ';
        text += std::string(palette[fg]) + "/" + palette[bg];
        if (cell % SCREEN_COLUMNS == SCREEN_COLUMNS - 1) text += '\n';
    }
    return text;
}

TEST(PageSession, EveryCaseRanAndTheBrowserEnded) {
    const Session& s = session();
    EXPECT_EQ(s.node.exit_code, 0) << s.node.err;
    EXPECT_EQ(s.results.size(), session_cases().size()) << s.node.err;
}

// The same as the memory host, byte for byte, and shown as those cells.
void expect_same_as_memory_host(const PageCase& c, const PageResult& page) {
    SCOPED_TRACE(c.script.what);
    ASSERT_EQ(page.screen.size(), size_t{SCREEN_BYTES}) << "the page left no screen";
    ScriptResult memory = run_key_script(c.script);
    EXPECT_EQ(memory.code, c.script.expected_code);
    if (c.script.expected_code == RAN_OUT) {
        EXPECT_EQ(page.values.at("ended"), 0) << "the program waits for more";
    } else {
        EXPECT_EQ(page.values.at("ended"), 1);
        EXPECT_EQ(page.values.at("code"), c.script.expected_code);
    }
    EXPECT_EQ(page.screen == memory.screen, true) << "page:\n"
                                                  << screen_text(page.screen) << "memory host:\n"
                                                  << screen_text(memory.screen);
    EXPECT_EQ(page.values.at("mode"), memory.mode);
    EXPECT_EQ(page.values.at("cursor_shape"), memory.cursor_shape);
    EXPECT_EQ(page.values.at("cursor_row"), memory.cursor_row);
    EXPECT_EQ(page.values.at("cursor_column"), memory.cursor_column);
    EXPECT_EQ(page.file, memory.file);
    // A save gives the file back as the download PELKO.COM; nothing else is downloaded.
    const bool saved = memory.file && c.script.file && *memory.file != *c.script.file;
    if (c.how == "handle") {
        EXPECT_FALSE(page.download.has_value()) << "written in place, not downloaded";
        EXPECT_EQ(page.handle_bytes, memory.file) << "the file behind the handle";
    } else if (saved) {
        EXPECT_EQ(page.values.at("saves"), 1);
        EXPECT_EQ(page.download, memory.file) << "the downloaded PELKO.COM";
    } else if (page.values.at("saves") == 0) {
        EXPECT_FALSE(page.download.has_value());
    }
    EXPECT_EQ(page.rows, glyph_rows(page.screen)) << "the page's text is the cells' glyphs";
    EXPECT_EQ(page.colours, colour_rows(page.screen, static_cast<uint8_t>(page.values.at("mode"))));
    EXPECT_EQ(page.errors, "");
}

class PageCaseRun : public ::testing::TestWithParam<size_t> {};

TEST_P(PageCaseRun, SameAsTheMemoryHost) {
    const PageCase& c = page_cases()[GetParam()];
    const PageResult& page = result_of(c.name);
    ASSERT_FALSE(page.values.empty()) << "no result for " << c.name << "\n" << session().node.err;
    const KeyScript& last = c.then != nullptr ? *c.then : c.script;
    PageCase as_run = c;
    as_run.script = last;
    expect_same_as_memory_host(as_run, page);
    // Opened from file://, the page asks for nothing but itself.
    EXPECT_EQ(page.requests, session().page_url + "\n");
    if (page.values.at("ended") == 1) {
        EXPECT_EQ(page.values.at("start_shown"), 1) << "the end offers another file";
        EXPECT_NE(page.outcome, "") << "the end is said";
        EXPECT_EQ(page.values.at("asks_before_leaving"), 0);
    } else {
        EXPECT_EQ(page.values.at("start_shown"), 0);
        // Keys taken and nothing saved since: leaving would lose them.
        EXPECT_EQ(page.values.at("asks_before_leaving"), c.acts.empty() ? 0 : 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Web, PageCaseRun, ::testing::Range<size_t>(0, page_cases().size()),
                         [](const auto& p) {
                             std::string name = page_cases()[p.param].name;
                             for (char& ch : name)
                                 if (ch == '-') ch = '_';
                             return name;
                         });

// What the page says at the end: a save, a quit, each error.
TEST(PageOutcome, SaysWhatHappened) {
    const struct {
        const char* name;
        const char* said;
    } ends[] = {
        {"api-ChangeAndSave", "PELKO.COM saved."},
        {"api-Quit", "Ended without saving."},
        {"api-MissingFile", "PELKO.COM could not be opened"},
        {"api-ShortFile", "could not be read or written"},
        {"api-WrongVersion", "another version"},
        {"api-ReadOnlySave", "PELKO.COM could not be opened"},
    };
    for (const auto& end : ends) {
        SCOPED_TRACE(end.name);
        EXPECT_NE(result_of(end.name).outcome.find(end.said), std::string::npos)
            << result_of(end.name).outcome;
    }
}

TEST(PageFiles, ASecondFileAfterTheEndRunsAfresh) {
    const PageResult& page = result_of("second-Quit");
    ASSERT_FALSE(page.values.empty());
    EXPECT_EQ(page.values.at("first_ended"), 1);
    EXPECT_EQ(page.values.at("first_code"), 0);
    EXPECT_EQ(page.values.at("first_start_shown"), 1);
    EXPECT_NE(page.first_outcome.find("Ended without saving."), std::string::npos);
    EXPECT_EQ(page.values.at("saves"), 1) << "the second run saved";
}

TEST(PageFiles, TypedTextReachesTheFieldAsCodePage437) {
    const PageResult& page = result_of("typed-ComposedLetters");
    ASSERT_TRUE(page.download.has_value());
    const ConfigRecord record = record_in(*page.download);
    const std::string path(reinterpret_cast<const char*>(record.support_path));
    EXPECT_EQ(path, "C:\\PELKO\x82\x81");
}

TEST(PageKeys, BrowserKeysGiveThePcCodes) {
    const PageResult& page = result_of("keys-MainMenu");
    ASSERT_FALSE(page.values.empty());
    std::istringstream lines(page.keys);
    for (const KeyRow& row : key_table()) {
        std::string modifiers;
        for (const char* mod : row.modifiers) modifiers += std::string(mod) + "+";
        SCOPED_TRACE(modifiers + row.key);
        long code = -1, stopped = -1;
        ASSERT_TRUE(static_cast<bool>(lines >> code >> stopped)) << "no code seen";
        EXPECT_EQ(code, row.code);
        EXPECT_EQ(stopped, row.code != 0 ? 1 : 0)
            << "the browser's own action is stopped only for the program's keys";
    }
}

}  // namespace

namespace {

// The page's changes for one key: the cells that changed and no others, in
// one DOM update.
TEST(PageDrawing, OnlyTheChangedCellsAreTouchedInOneUpdate) {
    const PageResult& page = result_of("touch-BarMovedOnce");
    ASSERT_FALSE(page.values.empty());
    EXPECT_GT(page.values.at("changed"), 0);
    EXPECT_EQ(page.values.at("touched"), page.values.at("changed"));
    EXPECT_EQ(page.values.at("touched_nodes"), page.values.at("touched")) << "nothing but those cells";
    EXPECT_EQ(page.values.at("dom_updates"), 1);
}

// Written in place through the handle the browser lent: the record's 92
// bytes at offset 3 and nothing else.
TEST(PageFiles, InPlaceOnlyTheRecordsBytesAreWritten) {
    const PageResult& page = result_of("handle-ChangeAndSave");
    ASSERT_FALSE(page.values.empty());
    EXPECT_EQ(page.handle,
              std::to_string(CONFIG_RECORD_OFFSET) + " " + std::to_string(CONFIG_RECORD_SIZE) + "\n");
    EXPECT_EQ(page.values.at("saves"), 1);
    EXPECT_NE(page.outcome.find("PELKO.COM saved."), std::string::npos);
    EXPECT_EQ(page.outcome.find("downloaded"), std::string::npos) << page.outcome;
}

// A browser that refuses to write fails the save as a failed write does;
// the file is as it was, and nothing is downloaded.
TEST(PageFiles, ARefusedWriteFailsTheSave) {
    const PageResult& page = result_of("refused-ChangeAndSave");
    ASSERT_FALSE(page.values.empty());
    EXPECT_EQ(page.values.at("ended"), 1);
    EXPECT_EQ(page.values.at("code"), RECORD_IO_FAILED);
    EXPECT_EQ(page.values.at("saves"), 0);
    EXPECT_EQ(page.handle, "");
    EXPECT_EQ(page.handle_bytes, *refused_case().script.file);
    EXPECT_FALSE(page.download.has_value());
    EXPECT_NE(page.outcome.find("could not be read or written"), std::string::npos) << page.outcome;
}

TEST(PageKeys, OtherLayoutsTypeByTheRuleOfTypedText) {
    const PageResult& page = result_of("keys-MainMenu");
    ASSERT_FALSE(page.values.empty());
    std::istringstream lines(page.synthetic);
    for (const SyntheticKey& k : synthetic_keys()) {
        SCOPED_TRACE(k.what);
        long code = -1;
        ASSERT_TRUE(static_cast<bool>(lines >> code));
        EXPECT_EQ(code, k.code);
    }
}

}  // namespace

namespace {

// Photographed at each window size: the screen fills the window, the
// longest vertical and horizontal frame lines have ink in every pixel row
// (column), and no glyph on the screen reaches past its row.
TEST(PageDrawing, FramesJoinAndNoLetterIsClipped) {
    for (const PageCase& c : page_cases()) {
        if (!c.photographed) continue;
        const PageResult& page = result_of(c.name);
        ASSERT_FALSE(page.values.empty()) << c.name;
        for (const auto& size : WINDOWS) {
            const std::string name = std::to_string(size[0]) + "x" + std::to_string(size[1]);
            SCOPED_TRACE(c.name + " at " + name);
            ASSERT_EQ(page.values.count("vertical_run_" + name), 1u) << "no vertical line on the screen";
            EXPECT_GE(page.values.at("vertical_run_" + name), 3);
            EXPECT_EQ(page.values.at("vertical_gaps_" + name), 0);
            ASSERT_EQ(page.values.count("horizontal_run_" + name), 1u) << "no horizontal line on the screen";
            EXPECT_GE(page.values.at("horizontal_run_" + name), 10);
            EXPECT_EQ(page.values.at("horizontal_gaps_" + name), 0);
            EXPECT_GT(page.values.at("letters_" + name), 20) << "the letters were looked at";
            // The screen inside the window, as large as whole cells let it be.
            const long left = page.values.at("screen_left_" + name), top = page.values.at("screen_top_" + name);
            const long right = page.values.at("screen_right_" + name);
            const long bottom = page.values.at("screen_bottom_" + name);
            EXPECT_GE(left, 0);
            EXPECT_GE(top, 0);
            EXPECT_LE(right, size[0]);
            EXPECT_LE(bottom, size[1]);
            EXPECT_TRUE(right - left > size[0] * 9 / 10 || bottom - top > size[1] * 9 / 10)
                << left << "," << top << " to " << right << "," << bottom;
            EXPECT_EQ(page.clipped.count(name) ? page.clipped.at(name) : "?", "");
        }
    }
}

}  // namespace
