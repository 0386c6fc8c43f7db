// Writes the fuzzers' seed corpora, made from the program's own data: the
// sample PELKO.COM and variants, the screen layer's and the colour screen's
// scripts, key sessions through every screen, and scenes for the file host.
// Usage: make_fuzz_seeds DIR
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/colour_scripts.h"
#include "fuzz/files_input.h"
#include "fuzz/program_input.h"
#include "fuzz/script_input.h"
#include "fuzz/settings_input.h"
#include "platform/memory/memory_host.h"
#include "screen/keyboard.h"
#include "screen/script.h"
#include "screen/video_state.h"
#include "tests/support/fresh_run.h"
#include "tests/support/keys.h"
#include "tests/support/mouse_words.h"
#include "tools/make_sample/sample_file.h"

namespace {

using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;

// Set once by main before a seeder runs. Each path in write_seed is built on it, so a call made
// earlier would write under the current directory.
fs::path root;

// Makes the corpus directory on first use and writes one file into it. The seed's name is the file
// name, so two seeds of one name in the same corpus would leave only the later one, and a second
// run replaces what the first wrote.
void write_seed(const char* corpus, const std::string& name, const Bytes& bytes) {
    fs::create_directories(root / corpus);
    // Binary mode keeps 0Dh and 0Ah bytes as they are on every platform, and trunc drops the tail
    // of a longer seed left from an earlier run.
    std::ofstream out(root / corpus / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// These seeds are the bare file bytes with no header before them. The two cuts lie on either side
// of the record's end: 95 bytes hold it whole, 94 miss its last byte. The sample must have at
// least 95 bytes, as the iterators are advanced without a check.
void record_seeds() {
    const Bytes sample = sample_file_bytes();
    write_seed("record", "sample", sample);
    write_seed("record", "record-only", Bytes(sample.begin(), sample.begin() + 95));
    write_seed("record", "one-short", Bytes(sample.begin(), sample.begin() + 94));
    write_seed("record", "empty", {});
    Bytes bad_magic = sample;
    bad_magic[3] = 0x4D;
    write_seed("record", "bad-magic", bad_magic);
    Bytes bad_version = sample;
    std::swap(bad_version[5], bad_version[6]);
    write_seed("record", "bad-version", bad_version);
}

// A script's bytes up to and including its OP_END, as the interpreter reads them.
Bytes script_bytes(const uint8_t* script) {
    // A script is passed as a bare pointer with no length, so it is run to find its end:
    // result.next points just past the last byte read, and the copy stops there. The script must
    // therefore end properly, or the run has nothing to stop it.
    fresh_run();
    const ScriptResult result = run_script(script);
    return Bytes(script, result.next);
}

// Puts a header of four bytes before the script: flags, base, 1, 1. The banner, for example,
// starts with SCRIPT_FLAG_MONO, 4, 1, 1, and a seed that names neither flags nor base starts with
// 0, 0, 1, 1.
void script_seed(const std::string& name, const Bytes& script, uint8_t flags = 0, uint8_t base = 0) {
    Bytes bytes = {flags, base, 1, 1};
    bytes.insert(bytes.end(), script.begin(), script.end());
    write_seed("script", name, bytes);
}

// The first four scripts are the program's own and pass through script_bytes. The rest are written
// out by hand and go straight to script_seed, so they are not run here and need not be valid.
void script_seeds() {
    script_seed("status-line", script_bytes(status_line_script));
    script_seed("banner", script_bytes(banner_script), SCRIPT_FLAG_MONO, 4);
    script_seed("colour-help", script_bytes(colour_help_script), SCRIPT_FLAG_SNOW);
    script_seed("colour-mockup", script_bytes(colour_mockup_script));
    script_seed("boxes", {OP_BOX,     1,    1,
                          80,         24,   1,
                          1,          0x20, FRAME_SINGLE,  //
                          OP_BOX,     70,   20,
                          90,         30,   2,
                          3,          0,    FRAME_DOUBLE,  //
                          OP_BOX,     10,   5,
                          11,         6,    0,
                          0,          0xB0, FRAME_BLOCK,  //
                          OP_DIVIDER, 1,    3,
                          80,         0,    FRAME_SINGLE,  //
                          OP_DIVIDER, 1,    22,
                          80,         1,    FRAME_BLANK,
                          OP_END});
    script_seed(
        "runs-and-moves",
        {0x40 + 17, 1,   OP_RUN_ADVANCE, 80, ' ',  0x40 + 15, 77,   OP_RUN_ADVANCE, 80,  '-',   0x59, 1,
         0xD0,      ' ', 0x59,           2,  0xD0, ' ',       0x24, OP_CHAR,        '*', OP_END},
        SCRIPT_FLAG_SNOW, 4);
    script_seed("text-then-invalid",
                {0x41, 75, OP_TEXT, 'T', 'e', 'x', 't', ' ', 'r', 'u', 'n', 's', 0, 0x06});
}

// Key sequences of the common terminals, each after the byte that cuts the stream.
void key_decoder_seeds() {
    // The fuzzer reads each input both ways, as a raw stream and as chunks, so these seeds serve
    // the second check too. The first byte sets the cuts: 03h gives pieces of 1 + 3 % 7 = 4, then
    // 7, then 3 bytes, and a queue with room for 1 + 3 % 5 = 4 keys.
    const struct {
        const char* name;
        const char* bytes;
    } seeds[] = {
        {"arrows", "\x03\x1b[A\x1b[B\x1b[C\x1b[D\x1bOA\x1bOH"},
        {"function-keys", "\x05\x1bOP\x1bOS\x1b[15~\x1b[24~\x1b[[A\x1b[[E\x1b[25~"},
        {"modifiers", "\x02\x1b[1;5A\x1b[1;3D\x1b[5;2~\x1b[Z\x1b[a\x1bOb\x1b[2$\x1b[3^"},
        {"other-keys", "\x04\x1b[27;5;13~\x1b[13;2u\x1b[97;3u"},
        {"typing", "\x01Save C:\\PELKO\r\x7f\x08\t\x03\x1bx\x1b\x1b"},
        {"utf8", "\x06\xc3\xa9\xe2\x94\x80\xf0\x9f\x98\x80\xc0\xaf\xed\xa0\x80"},
        {"keypad", "\x07\x1bOp\x1bOy\x1bOj\x1bOM\x1bOl"},
        {"replies", "\x03\x1b[<0;10;5M\x1b[?1;2c\x1b[12;40R\x1b[ q"},
        {"cut-off", "\x02\x1b[1;5"},
        {"paste", "\x03\x1b[200~D:\\A B\nCD\t\x1b[B\x1b[201~\r"},
        // With bit 7, the terminal reports the mouse.
        {"mouse-reports",
         "\x83\x1b[<0;12;5M\x1b[<0;12;5m\x1b[<65;80;25M\x1b[<32;3;3M\x1b[M !!\x1b[M#!!a\x1b[<0;99999999;1M"},
        {"mouse-in-paste", "\x84\x1b[200~x\x1b[<0;2;2My\x1b[201~\x1b[<64;1;1M\x1b[M"},
    };
    // strlen finds the end, so a stream in this table cannot hold a zero byte; it would be cut
    // there. A seed that needs one goes in the table below, whose std::string can be given its
    // length.
    for (const auto& seed : seeds)
        write_seed("key_decoder", seed.name, Bytes(seed.bytes, seed.bytes + std::strlen(seed.bytes)));

    // Read as chunks too: a byte of kind (typed 0, paste 1, control sequence
    // 2, paste cut short 3), joined to the burst before (4) and length (<< 3).
    struct Chunk {
        // The values are those of ChunkKind in the key decoder's fuzzer and must follow it if its
        // order changes; they fill the low two bits of the chunk's header.
        uint8_t kind;
        bool joined;
        // At most 31 bytes, since the header has five bits for the length. For a control sequence
        // these are not the bytes sent: the first is a shape byte and the rest are the data that
        // sequence_from or mouse_report_from builds from.
        std::string bytes;
    };
    // How a shape byte works: 34h has bit 0 clear, so the sequence starts with ESC [, and its
    // final byte is 40h + (34h >> 2) = 4Dh, 'M'. Data bytes from 20h to 3Fh pass unchanged, so
    // "\x34<0;-30;11" becomes ESC [ < 0 ; - 3 0 ; 1 1 M. In 36h bit 1 is set as well, which
    // repeats the body until it is 54 bytes past KEY_SEQUENCE_MAX. Data that itself ends in 'M'
    // takes the mouse report path instead.
    const struct {
        const char* name;
        // Becomes the input's first byte, so beside its flag bits it also sets the cuts. 05h
        // leaves room for 1 + 5 % 5 = 1 key in the raw check, and makes the first piece of the
        // bursts at most 1 + 5 % 32 = 6 bytes.
        uint8_t seed;
        std::vector<Chunk> chunks;
    } bursts[] = {
        {"paste-in-menu", 0x05, {{1, false, "RY"}, {1, false, "SY"}, {0, false, "q"}}},
        {"enter-then-paste", 0x0B, {{0, false, "\r"}, {1, true, "ab"}, {0, false, "x\r"}, {1, true, "cd"}}},
        {"paste-cut-short", 0x03, {{3, false, "abc\x1b[2"}, {0, false, "\x1b[B\r"}}},
        // CSI, repeated past the limit, final byte 'M'.
        {"mouse-report-overlong", 0x11, {{2, false, "\x36<0;18446744073709551615;"}, {0, true, "M"}}},
        {"sequence-then-field", 0x07, {{0, false, "\r"}, {2, false, "\x34<0;-30;11"}, {1, true, "pasted"}}},
        // Data ending in M: a mouse report, reported (seed bit 7) in 1006's form and 1000's own.
        {"mouse-report-chunks", 0x86,
         {{2, false, "\x01\x04\x0c\x05M"}, {2, true, "\x01\x41\x02\x03M"}, {2, false, "\x80 +%M"},
          {1, true, "ab"}, {2, true, "\x32\x40\x07\x09\x01\x05\x06M"}, {0, false, "\r"}}},
        // A sequence that happens to be a report (ESC [ < 0 ; 7 3 0 ; 2 M): a press off the page.
        {"sequence-like-a-report", 0x98, {{0, false, "\r"}, {2, false, "\x34<0;\xf7" "30;2"}}},
        {"mouse-report-strays", 0x81, {{2, false, "\x10\x04\x05\x05M"}, {2, true, "\x3c\x04\x05\x05M"}}},
        // Shape bit 0: a number of 0 left out (ESC [ < ; 30 ; 11 M).
        {"mouse-report-left-out", 0x81, {{2, false, std::string("\x01\x00\x1e\x0bM", 5)}}},
        // The old form where the mouse is not reported: " M%" must stay no keys.
        {"mouse-report-unasked", 0x01, {{2, false, "\x80 M%M"}, {0, false, "q"}}},
        // Seed bit 6: a slow link stalls inside each sequence, with bit 5 twice.
        {"sequence-stalled", 0xE4,
         {{0, false, "\r"}, {2, false, "\x04\x40\x28\x0fM"}, {2, false, "\x34<0;-30;11"}, {0, true, "x"}}},
        {"paste-stalled", 0x05, {{3, false, "RY"}, {0, false, "SY"}, {2, false, "\x08"}, {0, false, "SY"}}},
    };
    for (const auto& burst : bursts) {
        Bytes bytes = {burst.seed};
        for (const Chunk& c : burst.chunks) {
            const size_t length = c.bytes.size();
            // The inverse of the split in chunks_from. An unjoined paste of "RY" gives 2 << 3 | 1
            // = 11h; a joined paste of "ab" gives 2 << 3 | 4 | 1 = 15h. A length of 32 or more
            // would lose its high bits in the cast, and the bytes left over would be read as
            // further chunks.
            bytes.push_back(static_cast<uint8_t>(length << 3 | (c.joined ? 4 : 0) | c.kind));
            bytes.insert(bytes.end(), c.bytes.begin(), c.bytes.end());
        }
        write_seed("key_decoder", burst.name, bytes);
    }
}

// The common starting point: colour text mode, no save fault, the default record. Callers change
// fields on the returned copy. The values are given by position, so they must keep the order of
// ProgramInput's members.
ProgramInput session(const Keys& keys) {
    ProgramInput input{MODE_CO80, SAVE_FAULT_NONE, 40, default_config, keys};
    return input;
}

void program_seed(const std::string& name, const ProgramInput& input) {
    write_seed("program", name, program_input_bytes(input));
}

void program_seeds() {
    const KeyCode M = typed('M'), D = typed('D'), R = typed('R'), S = typed('S'), Y = typed('Y'),
                  N = typed('N'), Q = typed('Q');
    const Keys save = {S, KEY_ENTER};
    // M, then twelve pairs of Down and Enter (the counter runs from 2 to 13), then Esc: 26 keys.
    // The counter only sets the number of pairs, so a change in the number of items means a change
    // to its upper bound.
    Keys every_item = {M};
    for (int item = 2; item <= 13; ++item) every_item.insert(every_item.end(), {KEY_DOWN, KEY_ENTER});
    every_item.insert(every_item.end(), {KEY_ESC});
    Keys path = {M,           KEY_ENTER,  KEY_BACKSPACE, KEY_BACKSPACE, typed('X'),
                 typed('\\'), typed('Y'), KEY_ENTER,     KEY_ESC};
    Keys form = {M,         KEY_END,       KEY_UP,     KEY_ENTER,  KEY_BACKSPACE, KEY_BACKSPACE, typed('x'),
                 KEY_ENTER, KEY_BACKSPACE, typed('1'), typed(','), typed('2'),    KEY_ENTER,     KEY_ESC};
    Keys colours = {D, KEY_F1, KEY_F2, KEY_F3, KEY_F4, KEY_F5, KEY_F6, KEY_F7, KEY_F8, KEY_ENTER};

    program_seed("quit", session({KEY_ESC}));
    program_seed("every-item-saved", session(every_item + save));
    program_seed("path-saved", session(path + save));
    program_seed("form-length-quit", session(form + Keys{Q, Y}));
    program_seed("colours-saved", session(colours + save));
    ProgramInput mono = session({D, KEY_F2, KEY_ESC, D, KEY_F8, KEY_F8, KEY_ENTER, Q, N, KEY_ESC, Y});
    mono.start_mode = MODE_MONO;
    program_seed("mono-colours", mono);
    program_seed("restore-asked", session({R, R, N, R, Y, KEY_ESC, KEY_TAB, KEY_ENTER}));
    // The keys stop with neither Enter nor Esc after the colour keys, so the input runs out in the
    // middle of the session.
    program_seed("left-in-colours", session({D, KEY_F1, KEY_F7}));
    // The mouse: items, answers, the wheel, the colour screen's key names, a field, off the screen.
    program_seed("mouse", session({press_at(9, 40),  press_at(7, 10),  press_at(4, 2),   press_at(4, 60),
                                   KEY_ENTER,        wheel(3),         press_at(21, 22), press_at(11, 23),
                                   press_at(18, 1),  press_at(23, 3),  press_at(32, 128), wheel(-7),
                                   press_at(15, 30), press_at(22, 35)}));

    // A record the file manager could hold but the utility never writes:
    // a path without a NUL, values outside the lists, waiting for retrace.
    ProgramInput odd = session(path + every_item + save);
    std::memset(odd.record.support_path, 'P', SUPPORT_PATH_SIZE);
    odd.record.flicker_free = 0x00;
    odd.record.sort_criteria = 9;
    odd.record.print_handle = 7;
    odd.record.form_length = 65535;
    odd.tail = 0;
    program_seed("odd-record", odd);

    // Indexed by the fault's own value, so the names must stay in the order of SaveFault. A fault
    // added before SAVE_FAULT_COUNT needs a name here too, or the loop reads past the array.
    const char* const fault_names[] = {"", "open", "seek", "write", "short-write", "close", "read-only"};
    for (uint8_t fault = SAVE_FAULT_OPEN; fault < SAVE_FAULT_COUNT; ++fault) {
        ProgramInput failing = session(every_item + save);
        failing.fault = static_cast<SaveFault>(fault);
        program_seed(std::string("save-fails-") + fault_names[fault], failing);
    }
}

// The sample PELKO.COM as each kind of name, through each change between
// the read and the save, with read-only and odd permission bits, file-size
// limits around the record's end, and files too short or foreign.
void files_seeds() {
    const Bytes sample = sample_file_bytes();
    // An ordinary file named PELKO.COM with mode 0644, no change, argument 0, no size limit (index
    // 0) and record byte 40 tweaked before the save. The other scenes are copies with only a few
    // fields changed, so a field not set below has the value given here.
    const FilesInput plain{KIND_REGULAR, 0, 0644, CHANGE_NONE, 0, 0, 40, sample};
    auto seed = [](const std::string& name, const FilesInput& input) {
        write_seed("files", name, files_input_bytes(input));
    };
    // In the order of FileKind, one name for each value below KIND_COUNT; a new kind needs its
    // name at the same place.
    const char* const kinds[] = {"regular",           "missing",       "fifo",
                                 "directory",         "link-to-file",  "dangling-link",
                                 "link-to-directory", "link-to-device"};
    for (uint8_t kind = 0; kind < KIND_COUNT; ++kind) {
        FilesInput input = plain;
        input.kind = kind;
        seed(std::string("kind-") + kinds[kind], input);
    }
    // In the order of FileChange. The loop starts at 1, because the scene with no change is
    // already written as kind-regular; the first name only keeps the index in step.
    const char* const changes[] = {"none",         "rewrite",      "truncate",     "extend",
                                   "replace-file", "replace-link", "replace-fifo", "replace-directory",
                                   "remove",       "chmod",        "touch",        "exact-name",
                                   "rename-back"};
    for (uint8_t change = 1; change < CHANGE_COUNT; ++change) {
        FilesInput input = plain;
        input.change = change;
        // 57 cuts the file inside its 95-byte record, and 0444 takes away the owner's write
        // permission that 0644 gave. The remaining changes get 200, a position beyond the record.
        input.argument = change == CHANGE_TRUNCATE ? 57 : change == CHANGE_CHMOD ? 0444 : 200;
        seed(std::string("change-") + changes[change], input);
    }
    // A record byte rewritten, where the one above is outside the record;
    // write permission given to a file that was read-only at the read.
    FilesInput record_rewrite = plain;
    record_rewrite.change = CHANGE_REWRITE;
    record_rewrite.argument = 60;
    seed("change-rewrite-record", record_rewrite);
    FilesInput made_writable = plain;
    made_writable.mode = 0444;
    made_writable.change = CHANGE_CHMOD;
    made_writable.argument = 0644;
    seed("change-chmod-writable", made_writable);
    FilesInput variant = plain;
    variant.name = 1;
    seed("lower-case-name", variant);
    // The name index is still 1, so pelko.com is the file at the read and PELKO.COM appears beside
    // it before the save.
    variant.change = CHANGE_EXACT_NAME;
    seed("lower-case-name-exact-beside", variant);
    FilesInput linked = plain;
    linked.kind = KIND_LINK_TO_FILE;
    // The argument is not set here, so it stays 0 as in plain.
    linked.change = CHANGE_REWRITE;
    seed("link-to-file-rewritten", linked);

    // Octal bits, all within the 0777 mask of files_input_from, so they come back unchanged. 0464
    // lets the group write but not the owner, and 0200 lets the owner write but not read.
    const struct {
        const char* name;
        uint16_t mode;
    } modes[] = {{"read-only", 0444}, {"no-bits", 0}, {"group-write-only", 0464}, {"write-only", 0200}};
    for (const auto& m : modes) {
        FilesInput input = plain;
        input.mode = m.mode;
        seed(std::string("mode-") + m.name, input);
    }
    // Starts at 1 because index 0 means no limit, which the other scenes already have. The field
    // holds the index while the seed's name holds the bytes: index 3 gives limit-94.
    for (uint8_t limit = 1; limit < FILE_SIZE_LIMIT_COUNT; ++limit) {
        FilesInput input = plain;
        input.limit = limit;
        seed("limit-" + std::to_string(FILE_SIZE_LIMITS[limit]), input);
    }
    FilesInput cut = plain;
    cut.content.resize(94);
    seed("one-short", cut);
    // The same copy is reused, now with no content at all; the file still exists, unlike in the
    // kind-missing scene.
    cut.content.clear();
    seed("empty", cut);
    FilesInput record_only = plain;
    record_only.content.resize(95);
    seed("record-only", record_only);
    FilesInput foreign = plain;
    foreign.content[3] = 0x4D;
    seed("bad-magic", foreign);
}

// The three values are given by position: whether the start comes from a record, the record
// itself, and the assignments in order. Only odd-record passes true.
void settings_seed(const std::string& name, bool from_record, const ConfigRecord& start,
                   const std::vector<std::string>& assignments) {
    write_seed("settings", name, settings_input_bytes({from_record, start, assignments}));
}

void settings_seeds() {
    const ConfigRecord defaults = default_config;
    settings_seed("show", false, defaults, {});
    settings_seed("words", false, defaults,
                  {"display_type=composite", "flicker_free=no", "audible_error=OFF", "highlight_fixed=Fixed",
                   "keep_filespec=yes", "file_display_format=two columns", "name_separator=\" \"",
                   "small_window_bypassed=BYPASSED", "system_hidden_access=YES", "sort_criteria=size",
                   "sort_ascending=descending", "print_handle=standard output"});
    // Numbers in several spellings: decimal, hexadecimal with 0x, and with a thousands comma.
    // 65535 is the largest value 16 bits hold; the refusals below try 65536, one more.
    settings_seed("numbers", false, defaults,
                  {"display_type=0", "flicker_free=0xFF", "sort_criteria=4", "print_handle=0x0001",
                   "form_length=1,000", "file_capacity=65535"});
    settings_seed("path", false, defaults, {"support_path=C:\\caf\xc3\xa9 \xe2\x95\x94\xe2\x96\x91"});
    // Both lists have eight values, one parted by spaces and the other by commas, with single
    // digits among them. The last assignment names one element of the list before it, so the order
    // matters here.
    settings_seed("attributes", false, defaults,
                  {"mono_attributes=07 70 0F 8F 07 70 0F 8F", "colour_attributes=1e,3,70,8e,1f,3,70,8e",
                   "colour_attributes[2]=4F"});
    // Each entry is off in its own way: [8] is one past the last of eight attributes, 0G is not a
    // hexadecimal number, and the last entry has no equals sign.
    settings_seed(
        "refusals", false, defaults,
        {"magic=1", "display_type=5", "form_length=65536", "file_capacity=99", "support_path=\xe2\x82\xac",
         "colour_attributes=0G", "colour_attributes[8]=0", "sort_criteria"});
    ConfigRecord odd = defaults;
    // Fills the whole field with a control character, which leaves no NUL to end the path.
    std::memset(odd.support_path, 0x01, sizeof odd.support_path);
    odd.display_type = 5;
    odd.sort_criteria = 9;
    odd.print_handle = 2;
    odd.form_length = 65535;
    settings_seed("odd-record", true, odd, {"sort_criteria=name"});
}

}  // namespace

int main(int argc, char** argv) {
    // A wrong number of arguments ends the run with status 2 before anything is written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds DIR\n");
        return 2;
    }
    root = argv[1];
    record_seeds();
    script_seeds();
    program_seeds();
    key_decoder_seeds();
    files_seeds();
    settings_seeds();
    return 0;
}
