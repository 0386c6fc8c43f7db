/*
 * Feeds byte streams as a terminal sends them to decode_keys, and checks the 16-bit key codes,
 * paste flags and mouse acts that come out and how many bytes stay unread. Tables of input and
 * expected keys start each row on a fresh KeyStream. Tests of split input share one KeyStream
 * between calls, since it carries an open paste, a sequence being skipped or one cut by the delay.
 * The final flag stands for the escape delay running out: without it an unfinished tail is left to
 * be given again with the bytes after it, with it the tail is settled at once. key_stream_quiet
 * ends a skip or cut still open.
 */
#include "platform/terminal/input/key_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/keyboard.h"

namespace {

// keys and pasted run in parallel: entry i of one belongs to entry i of the other.
struct Decoded {
    std::vector<uint16_t> keys;
    std::vector<bool> pasted;  // of each key
    size_t left;               // bytes still waiting for more
};

// Decodes a whole stream with the host's loop, room for every key; final
// decides whether the escape delay then runs out. A stream given goes on
// from where earlier bytes left it.
Decoded decode_all(const std::string& text, bool final, KeyStream* stream = nullptr) {
    // Used when no stream is given, so that no paste or cut sequence of an earlier call changes
    // the result.
    KeyStream fresh;
    // One entry per byte is room enough as long as no byte gives more than one key.
    std::vector<StreamKey> keys(text.size());
    size_t decoded = 0;
    size_t used = decode_keys(stream != nullptr ? stream : &fresh, reinterpret_cast<const uint8_t*>(text.data()),
                              text.size(), final, keys.data(), keys.size(), &decoded);
    // The count is of bytes at the end of text. The stream does not hold them for the caller, who
    // must pass them again in front of the next bytes.
    Decoded d = {{}, {}, text.size() - used};
    for (size_t i = 0; i < decoded; ++i) {
        d.keys.push_back(keys[i].code);
        d.pasted.push_back(keys[i].pasted);
    }
    return d;
}

// Lists are compared as text so that a failed check prints codes as the tables write them:
// {0x1E61, 0x3062} becomes "1E61 3062 ".
std::string hex(const std::vector<uint16_t>& keys) {
    std::string s;
    char word[8];
    for (uint16_t k : keys) {
        // Four digits, the space and the closing zero take 6 of the 8 bytes, and a uint16_t cannot
        // need more digits.
        snprintf(word, sizeof word, "%04X ", k);
        s += word;
    }
    return s;
}

// bytes is a std::string because input may hold a zero byte, which would end a plain C string
// early.
struct Case {
    const char* name;
    std::string bytes;
    std::vector<uint16_t> keys;
};

// The delay has run out in these cases, so besides the right keys nothing may be left waiting, not
// even for input that gives no key.
void expect_cases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        Decoded d = decode_all(c.bytes, true);
        EXPECT_EQ(hex(d.keys), hex(c.keys)) << c.name;
        EXPECT_EQ(d.left, 0u) << c.name;
    }
}

// A code has the key's scan code in its high byte and the character in its low one: "a" is 1Eh and
// 61h. Characters on the same key share the high byte, as "-" (0C2D) and "_" (0C5F) do.
TEST(KeyDecoder, PrintableCharactersCarryTheirUsScanCodes) {
    expect_cases({
        {"a", "a", {0x1E61}},          {"A", "A", {0x1E41}},
        {"z", "z", {0x2C7A}},          {"1", "1", {0x0231}},
        {"0", "0", {0x0B30}},          {"!", "!", {0x0221}},
        {"@", "@", {0x0340}},          {"^", "^", {0x075E}},
        {"space", " ", {0x3920}},      {"minus", "-", {0x0C2D}},
        {"underscore", "_", {0x0C5F}}, {"equals", "=", {0x0D3D}},
        {"plus", "+", {0x0D2B}},       {"[", "[", {0x1A5B}},
        {"}", "}", {0x1B7D}},          {";", ";", {0x273B}},
        {"quote", "\"", {0x2822}},     {"backquote", "`", {0x2960}},
        {"tilde", "~", {0x297E}},      {"backslash", "\\", {0x2B5C}},
        {"comma", ",", {0x332C}},      {">", ">", {0x343E}},
        {"?", "?", {0x353F}},          {"word", "Pelko", {0x1950, 0x1265, 0x266C, 0x256B, 0x186F}},
    });
}

// The low byte mostly stays the control byte itself, with the scan code of its key above it: 03h
// becomes 2E03, 2Eh being the C key. Bytes 08h, 09h and 0Dh count as Backspace, Tab and Enter, not
// as Ctrl with a letter, and DEL gives the same code as 08h. Ctrl+Space needs the string
// constructor with a length, as the literal alone would make an empty string.
TEST(KeyDecoder, ControlBytes) {
    expect_cases({
        {"Enter (CR)", "\r", {0x1C0D}},
        {"Ctrl+Enter (LF)", "\n", {0x1C0A}},
        {"Tab", "\t", {0x0F09}},
        {"Backspace (DEL)", "\x7f", {0x0E08}},
        {"Backspace (^H)", "\b", {0x0E08}},
        {"Ctrl+A", "\x01", {0x1E01}},
        {"Ctrl+C", "\x03", {0x2E03}},
        {"Ctrl+Q", "\x11", {0x1011}},
        {"Ctrl+Z", "\x1a", {0x2C1A}},
        {"Ctrl+Space", std::string("\0", 1), {0x0300}},
        {"Ctrl+backslash", "\x1c", {0x2B1C}},
        {"Ctrl+]", "\x1d", {0x1B1D}},
        {"Ctrl+^", "\x1e", {0x071E}},
        {"Ctrl+_", "\x1f", {0x0C1F}},
    });
}

TEST(KeyDecoder, EscapeWaitsForTheDelayThenIsEsc) {
    // ESC may be the first byte of a longer sequence, so before the delay is over it must be
    // neither used nor reported.
    Decoded waiting = decode_all("\x1b", false);
    EXPECT_TRUE(waiting.keys.empty());
    EXPECT_EQ(waiting.left, 1u);
    // A second ESC makes the first a key of its own and may itself start a sequence, as in Esc
    // then Up. Before a non-ASCII character or a control byte such as 01h, Esc does not merge into
    // an Alt key: both are reported.
    expect_cases({
        {"lone Esc", "\x1b", {0x011B}},
        {"Esc Esc", "\x1b\x1b", {0x011B, 0x011B}},
        {"Esc then Up", "\x1b\x1b[A", {0x011B, 0x4800}},
        {"Esc before a non-ASCII character", "\x1b\xc3\xa9", {0x011B, 0x0082}},
        {"Esc before a control byte", "\x1b\x01", {0x011B, 0x1E01}},
    });
}

TEST(KeyDecoder, AltCombinationsAreEscPrefixed) {
    // ESC and the character become one code, mostly with a low byte of 0, so Alt+a and Alt+A are
    // both 1E00; Alt+Space keeps its 20h. ESC [ and ESC O also open sequences, so they count as
    // Alt keys just when the delay ends with nothing after them. Some literals are in two parts
    // because a hex escape takes in all hex digits that follow: "\x1ba" would be one escape, while
    // "\x1bq" is fine, q being no hex digit.
    expect_cases({
        {"Alt+a",
         "\x1b"
         "a",
         {0x1E00}},
        {"Alt+A",
         "\x1b"
         "A",
         {0x1E00}},
        {"Alt+q", "\x1bq", {0x1000}},
        {"Alt+1",
         "\x1b"
         "1",
         {0x7800}},
        {"Alt+9",
         "\x1b"
         "9",
         {0x8000}},
        {"Alt+0",
         "\x1b"
         "0",
         {0x8100}},
        {"Alt+-", "\x1b-", {0x8200}},
        {"Alt+=", "\x1b=", {0x8300}},
        {"Alt+Enter", "\x1b\r", {0x1C00}},
        {"Alt+Tab", "\x1b\t", {0xA500}},
        {"Alt+Backspace", "\x1b\x7f", {0x0E00}},
        {"Alt+Space", "\x1b ", {0x3920}},
        {"Alt+[ after the delay", "\x1b[", {0x1A00}},
        {"Alt+O after the delay", "\x1bO", {0x1800}},
    });
}

// The number after the semicolon is 1 plus the modifier bits: Shift 1, Alt 2, Ctrl 4, Meta 8. So
// ESC [1;5A has 5 - 1 = 4, Ctrl, and gives 8D00, while 3 and 9 both give the Alt code A000. Shift
// alone leaves a cursor key's code as it is. rxvt tells modifiers by the last byte instead: $ for
// Shift, ^ for Ctrl, and lower case letters for arrows.
TEST(KeyDecoder, CursorAndEditingKeysInEveryCommonForm) {
    expect_cases({
        {"Up", "\x1b[A", {0x4800}},
        {"Down", "\x1b[B", {0x5000}},
        {"Right", "\x1b[C", {0x4D00}},
        {"Left", "\x1b[D", {0x4B00}},
        {"Up (application)", "\x1bOA", {0x4800}},
        {"Left (application)", "\x1bOD", {0x4B00}},
        {"Home", "\x1b[H", {0x4700}},
        {"End", "\x1b[F", {0x4F00}},
        {"Home (application)", "\x1bOH", {0x4700}},
        {"End (application)", "\x1bOF", {0x4F00}},
        {"Home (linux)", "\x1b[1~", {0x4700}},
        {"End (linux)", "\x1b[4~", {0x4F00}},
        {"Home (rxvt)", "\x1b[7~", {0x4700}},
        {"End (rxvt)", "\x1b[8~", {0x4F00}},
        {"PgUp", "\x1b[5~", {0x4900}},
        {"PgDn", "\x1b[6~", {0x5100}},
        {"Insert", "\x1b[2~", {0x5200}},
        {"Delete", "\x1b[3~", {0x5300}},
        {"Shift+Tab", "\x1b[Z", {0x0F00}},
        {"Shift+Up", "\x1b[1;2A", {0x4800}},
        {"Shift+Up (rxvt)", "\x1b[a", {0x4800}},
        {"Ctrl+Up", "\x1b[1;5A", {0x8D00}},
        {"Ctrl+Up (rxvt)", "\x1bOa", {0x8D00}},
        {"Ctrl+Left", "\x1b[1;5D", {0x7300}},
        {"Ctrl+Right", "\x1b[1;5C", {0x7400}},
        {"Ctrl+Home", "\x1b[1;5H", {0x7700}},
        {"Ctrl+End", "\x1b[1;5F", {0x7500}},
        {"Ctrl+PgUp", "\x1b[5;5~", {0x8400}},
        {"Ctrl+PgDn", "\x1b[6;5~", {0x7600}},
        {"Ctrl+PgUp (rxvt)", "\x1b[5^", {0x8400}},
        {"Alt+Down", "\x1b[1;3B", {0xA000}},
        {"Meta+Down", "\x1b[1;9B", {0xA000}},
        {"Shift+Insert (rxvt)", "\x1b[2$", {0x5200}},
        {"keypad Enter", "\x1bOM", {0x1C0D}},
        {"keypad 8", "\x1bOx", {0x4838}},
        {"keypad +", "\x1bOk", {0x4E2B}},
        {"two keys in one read", "\x1b[Bx", {0x5000, 0x2D78}},
    });
}

// Codes run in rows of ten for F1 to F10: plain from 3Bh, Shift from 54h, Ctrl from 5Eh, Alt from
// 68h. Shift+F3 is thus 54h + 2 = 56h. F11 and F12 lie outside these rows, at 85h and 86h.
TEST(KeyDecoder, FunctionKeys) {
    std::vector<Case> cases = {
        {"F1 (linux)", "\x1b[[A", {0x3B00}},
        {"F5 (linux)", "\x1b[[E", {0x3F00}},
        {"F1 (rxvt)", "\x1b[11~", {0x3B00}},
        {"F4 (rxvt)", "\x1b[14~", {0x3E00}},
        {"F11", "\x1b[23~", {0x8500}},
        {"F12", "\x1b[24~", {0x8600}},
        {"Shift+F1", "\x1b[1;2P", {0x5400}},
        {"Shift+F1 (old xterm)", "\x1bO2P", {0x5400}},
        {"Shift+F4", "\x1b[1;2S", {0x5700}},
        {"Shift+F5", "\x1b[15;2~", {0x5800}},
        {"Shift+F10", "\x1b[21;2~", {0x5D00}},
        {"Shift+F3 (linux)", "\x1b[25~", {0x5600}},
        {"Shift+F10 (linux)", "\x1b[34~", {0x5D00}},
        {"Shift+F11 (rxvt)", "\x1b[23$", {0x8700}},
        {"Ctrl+F1", "\x1b[1;5P", {0x5E00}},
        {"Ctrl+F1 (rxvt)", "\x1b[11^", {0x5E00}},
        {"Alt+F1", "\x1b[1;3P", {0x6800}},
        {"Ctrl+F12", "\x1b[24;5~", {0x8A00}},
    };
    const char* ss3[] = {"\x1bOP", "\x1bOQ", "\x1bOR", "\x1bOS"};
    // ESC O P to S step through 3B00, 3C00, 3D00 and 3E00. The shift yields an int, which braces
    // would refuse to narrow without the cast.
    for (int i = 0; i < 4; ++i) cases.push_back({"F1-F4", ss3[i], {static_cast<uint16_t>((0x3B + i) << 8)}});
    // The numbers skip 16, so they are listed and not counted up: 15 is F5 (3F00), 17 is F6
    // (4000), 21 is F10 (4400).
    const int numbers[] = {15, 17, 18, 19, 20, 21};  // F5 to F10
    for (int i = 0; i < 6; ++i)
        cases.push_back(
            {"F5-F10", "\x1b[" + std::to_string(numbers[i]) + "~", {static_cast<uint16_t>((0x3F + i) << 8)}});
    expect_cases(cases);
}

// The two forms carry the same facts in opposite order: 27, modifier, character before ~, and
// character, modifier before u. Both must give the code that the plain byte has where one exists,
// so 97;5u equals byte 01h. A pair without a PC code is used up and gives no key.
TEST(KeyDecoder, ReportedModifiedKeysWhereTheTerminalTellsThemApart) {
    expect_cases({
        {"Ctrl+Enter (modifyOtherKeys)", "\x1b[27;5;13~", {0x1C0A}},
        {"Ctrl+Enter (CSI u)", "\x1b[13;5u", {0x1C0A}},
        {"Shift+Tab (CSI u)", "\x1b[9;2u", {0x0F00}},
        {"Shift+Tab (modifyOtherKeys)", "\x1b[27;2;9~", {0x0F00}},
        {"Ctrl+a (CSI u)", "\x1b[97;5u", {0x1E01}},
        {"Alt+a (CSI u)", "\x1b[97;3u", {0x1E00}},
        {"Ctrl+1 has no PC code", "\x1b[49;5u", {}},
    });
}

// These codes have a high byte of 0 and the code page 437 byte below it. That keeps the house,
// 007F, apart from the DEL byte, which is Backspace (0E08). A character outside the code page is
// dropped whole, so none of its UTF-8 bytes turns up as a key.
TEST(KeyDecoder, NonAsciiCharactersBecomeCodePage437) {
    expect_cases({
        {"e acute", "\xc3\xa9", {0x0082}},
        {"u umlaut", "\xc3\xbc", {0x0081}},
        {"pound", "\xc2\xa3", {0x009C}},
        {"no-break space", "\xc2\xa0", {0x00FF}},
        {"light shade", "\xe2\x96\x91", {0x00B0}},
        {"house (7Fh)", "\xe2\x8c\x82", {0x007F}},
        {"in a word", "caf\xc3\xa9", {0x2E63, 0x1E61, 0x2166, 0x0082}},
        {"euro sign has none", "\xe2\x82\xac", {}},
        {"emoji has none", "\xf0\x9f\x98\x80", {}},
        {"C1 control has none", "\xc2\x85", {}},
    });
}

// The PC draws these at 01h-1Fh, where the codes are control keys: typed
// or pasted, they must not act as Backspace, Enter or Esc.
TEST(KeyDecoder, CharactersDrawnAtControlCodesHaveNoCode) {
    // The last case sends the eighth note by number, 9834 being U+266A, so the rule must hold for
    // characters in key reports as well as in UTF-8. "b" stands in its own literal because it is a
    // hex digit and would join the escape before it.
    expect_cases({
        {"smiley (01h)", "\xe2\x98\xba", {}},
        {"inverse bullet (08h, Backspace)", "\xe2\x97\x98", {}},
        {"inverse circle (0Ah)", "\xe2\x97\x99", {}},
        {"eighth note (0Dh, Enter)", "\xe2\x99\xaa", {}},
        {"pilcrow (14h)", "\xc2\xb6", {}},
        {"section sign (15h)", "\xc2\xa7", {}},
        {"left arrow (1Bh, Esc)", "\xe2\x86\x90", {}},
        {"down triangle (1Fh)", "\xe2\x96\xbc", {}},
        {"between letters", "a\xe2\x99\xaa\xe2\x97\x98" "b", {0x1E61, 0x3062}},
        {"as a CSI u key", "\x1b[9834u", {}},
    });
}

TEST(KeyDecoder, APasteTypesItsPrintableCharactersOnly) {
    // Dropped bytes leave no gap or substitute: "B\nCD" types B, C, D. ESC f in a paste goes as a
    // pair, so the f is not typed either, and arrow or function key sequences vanish whole. A lone
    // end mark and a second start mark are used up without effect, while 200;2 is no mark, so the
    // Enter after it still acts.
    expect_cases({
        {"a path with a line break",
         "\x1b[200~D:\\A B\nCD\x1b[201~",
         {0x2044, 0x273A, 0x2B5C, 0x1E41, 0x3920, 0x3042, 0x2E43, 0x2044}},
        {"keys after the paste act again", "\x1b[200~x\r\x1b[201~\r", {0x2D78, 0x1C0D}},
        {"CR, CR LF, tab, Backspace, Esc, Ctrl+L",
         "\x1b[200~a\rb\r\nc\td\x7f\x08"
         "e\x1b"
         "f\x0c\x1b[201~",
         {0x1E61, 0x3062, 0x2E63, 0x2064, 0x1265}},
        {"cursor and function keys", "\x1b[200~\x1b[B\x1bOP\x1b[24~\x1b[Z\x1b[201~", {}},
        {"non-ASCII kept, no-code dropped", "\x1b[200~\xc3\xa9\xe2\x82\xac\xe2\x99\xaa\x1b[201~", {0x0082}},
        {"a second start changes nothing", "\x1b[200~\x1b[200~\r\x1b[201~\r", {0x1C0D}},
        {"an end without a start", "\x1b[201~\r", {0x1C0D}},
        {"marks with more parameters are not marks", "\x1b[200;2~\r", {0x1C0D}},
    });
}

TEST(KeyDecoder, TheKeysOfAPasteAreMarkedPasted) {
    Decoded d = decode_all("a\x1b[200~bc\x1b[201~d", true);
    EXPECT_EQ(hex(d.keys), hex({0x1E61, 0x3062, 0x2E63, 0x2064}));
    // The flags change exactly at the marks, which give no entries themselves: a and d are typed,
    // b and c pasted.
    EXPECT_EQ(d.pasted, std::vector<bool>({false, true, true, false}));
}

// The paste state must live in the stream, as the bytes of the start mark are long used when later
// reads come.
TEST(KeyDecoder, APasteGoesOnAcrossReads) {
    KeyStream stream;
    EXPECT_EQ(hex(decode_all("\x1b[200~a\r", true, &stream).keys), hex({0x1E61}));
    EXPECT_TRUE(stream.pasting);
    // The tab is dropped because the paste is still open. The four bytes ESC [20 stay unused, and
    // the next call gives them again, now whole, as ESC [201~.
    EXPECT_EQ(hex(decode_all("\tb\x1b[20", false, &stream).keys), hex({0x3062}));
    EXPECT_EQ(hex(decode_all("\x1b[201~\r", true, &stream).keys), hex({0x1C0D}));
    EXPECT_FALSE(stream.pasting);
}

TEST(KeyDecoder, MalformedInputIsDroppedAndDecodingGoesOn) {
    // What is dropped ends before the first byte that cannot belong to it, and that byte is read
    // afresh: C3h before "a" goes, "a" stays, and an ESC or CR inside a sequence still starts a
    // key. Overlong forms must not be taken for the shorter character, as C0 AF would otherwise be
    // a slash. Sequences that are well formed but unknown are used up through their last byte.
    expect_cases({
        {"stray continuation byte",
         "\x80"
         "a",
         {0x1E61}},
        {"invalid lead byte",
         "\xff"
         "a",
         {0x1E61}},
        {"overlong slash", "\xc0\xaf", {}},
        {"overlong three-byte", "\xe0\x80\xaf", {}},
        {"surrogate", "\xed\xa0\x80", {}},
        {"past U+10FFFF", "\xf4\x90\x80\x80", {}},
        {"lead byte cut by ASCII",
         "\xc3"
         "a",
         {0x1E61}},
        {"cut off at the end", "\xe2\x96", {}},
        {"focus report", "\x1b[I", {}},
        {"device attributes reply", "\x1b[?1;2c", {}},
        {"mouse report", "\x1b[<0;12;5M", {}},
        {"unknown tilde key", "\x1b[99~", {}},
        {"intermediate byte", "\x1b[1 q", {}},
        {"sequence cut by ESC", "\x1b[1;\x1b[A", {0x4800}},
        {"sequence cut by a control byte", "\x1b[1\r", {0x1C0D}},
        {"cut off sequence at the end", "\x1b[12", {}},
        {"unknown SS3 key", "\x1bO~", {}},
        {"linux prefix with nothing known", "\x1b[[Z", {}},
    });
}

TEST(KeyDecoder, UnfinishedSequencesWaitUntilTheDelay) {
    // The list stops at each stage: after the introducer, in the parameters, after an intermediate
    // byte and inside a UTF-8 character. Nothing of a prefix may be used, or its rest would be
    // read on its own.
    for (const char* prefix : {"\x1b[", "\x1b[1;5", "\x1bO", "\x1bO2", "\x1b[[", "\xe2\x96", "\x1b[1 "}) {
        Decoded d = decode_all(prefix, false);
        // Adding 1 leaves the first byte, which does not print, out of the message.
        EXPECT_TRUE(d.keys.empty()) << prefix + 1;
        EXPECT_EQ(d.left, std::string(prefix).size()) << prefix + 1;
    }
}

// Reports and replies no key sends, however long or odd: nothing of them is
// a key, and the keys after them count as ever.
TEST(KeyDecoder, ASequenceIsDroppedWholeUpToItsFinalByte) {
    // The largest 64-bit number, 20 digits long; two of them make a report longer than the decoder
    // holds.
    const std::string huge = "18446744073709551615";
    // The x after most sequences is a probe: 2D78 alone shows that no digit leaked out as a key
    // and that skipping stopped right at the final byte. $ needs care, since it ends rxvt's ESC
    // [3$ but stands before the final y in a mode report.
    expect_cases({
        {"mouse report with 20-digit numbers", "\x1b[<0;" + huge + ";" + huge + "Mx", {0x2D78}},
        {"parameters past the limit", "\x1b[" + std::string(300, '1') + "~x", {0x2D78}},
        {"a minus among the parameters", "\x1b[<0;-30;11Mx", {0x2D78}},
        {"parameters after an intermediate", "\x1b[1 2;3qx", {0x2D78}},
        {"mode report ending in $ y", "\x1b[?2004;2$yx", {0x2D78}},
        {"long SS3", "\x1bO" + std::string(40, '2') + "Px", {0x2D78}},
        {"SS3 with a private marker", "\x1bO<5Px", {0x2D78}},
        {"a byte that cannot be in one ends it", "\x1b[" + std::string(40, '5') + "\rx", {0x1C0D, 0x2D78}},
        {"ESC ends it", "\x1b[" + std::string(40, ';') + "\x1b[A", {0x4800}},
        {"rxvt Shift+Delete still ends with $", "\x1b[3$x", {0x5300, 0x2D78}},
    });
}

// Past the length limit the decoder stops waiting and drops bytes as they come, remembering this
// in skipping. Otherwise the unused bytes would grow with each read.
TEST(KeyDecoder, AnOverlongSequenceIsSkippedAcrossReads) {
    KeyStream stream;
    Decoded first = decode_all("\x1b[<0;" + std::string(60, '9'), false, &stream);
    EXPECT_TRUE(first.keys.empty());
    EXPECT_EQ(first.left, 0u) << "what is read is used at once";
    EXPECT_TRUE(stream.skipping);
    // 500 more digits hold no final byte, so the skip must outlast this read too.
    EXPECT_TRUE(decode_all(std::string(500, '7'), false, &stream).keys.empty());
    // M ends the skipped report, so a and b are the first keys again.
    EXPECT_EQ(hex(decode_all("5;20Mab", false, &stream).keys), hex({0x1E61, 0x3062}));
    EXPECT_FALSE(stream.skipping);
}

// A long sequence cut off by the delay is skipped on when its rest comes;
// after the quiet time it is over, and what is typed next counts.
TEST(KeyDecoder, TheDelayCutsAnOverlongSequenceAndTheQuietEndsIt) {
    KeyStream stream;
    EXPECT_TRUE(decode_all("\x1b[" + std::string(40, '1'), true, &stream).keys.empty());
    EXPECT_TRUE(stream.skipping);
    EXPECT_TRUE(key_stream_waits_for_quiet(stream));
    // M is the final byte of the sequence begun in the call before, so just x is left.
    EXPECT_EQ(hex(decode_all("5Mx", true, &stream).keys), hex({0x2D78})) << "its rest, then a key";
    EXPECT_TRUE(decode_all("\x1b[" + std::string(40, '1'), true, &stream).keys.empty());
    key_stream_quiet(&stream);
    EXPECT_FALSE(stream.skipping);
    // The same 5 and M that were swallowed above are now typed keys, because the quiet ended the
    // skip.
    EXPECT_EQ(hex(decode_all("5M", true, &stream).keys), hex({0x0635, 0x324D}));
}

// Decodes pieces with the escape delay over after each, as a link that
// stalls between them delivers them; quiet after a piece ends the cut.
std::vector<uint16_t> after_stalls(const std::vector<std::string>& pieces, const std::string& quiet_after = "") {
    // One stream serves all pieces, as what is tested is its memory of the cut.
    KeyStream stream;
    std::vector<uint16_t> keys;
    for (const std::string& piece : pieces) {
        Decoded d = decode_all(piece, true, &stream);
        // Pieces are not joined with what came before, so a byte left here would be lost to the
        // next call.
        EXPECT_EQ(d.left, 0u);
        keys.insert(keys.end(), d.keys.begin(), d.keys.end());
        // The piece is found by its text, so equal pieces would all be followed by the quiet.
        if (piece == quiet_after) key_stream_quiet(&stream);
    }
    return keys;
}

// keys holds what all pieces give together, without telling which piece gave which.
struct StallCase {
    const char* name;
    std::vector<std::string> pieces;
    std::vector<uint16_t> keys;
};

// The ESC of a report or key can come alone and its rest after the delay:
// the Esc acts as a lone Esc does, and no byte of the rest is a key,
// however many stalls split it. A byte that cannot go on with the
// sequence is read as ever.
TEST(KeyDecoder, TheRestOfASequenceCutByTheDelayIsNoKeys) {
    // An Esc already reported cannot be taken back, so a later "[A" is dropped and not turned into
    // Up. What may go on depends on where the cut fell: after a lone ESC, "q" does not fit and is
    // plain q (1071), not Alt+q (1000). In the old mouse form three bytes of any kind follow ESC
    // [M, so the decoder must also remember how many are still due.
    const StallCase cases[] = {
        {"a press after its ESC", {"\x1b", "[<0;40;15M"}, {KEY_ESC}},
        {"a release after its ESC", {"\x1b", "[<0;40;15m"}, {KEY_ESC}},
        {"a press cut in its numbers", {"\x1b[<0;4", "0;15M"}, {}},
        {"a press cut three times", {"\x1b", "[<", "0;40", ";15M"}, {KEY_ESC}},
        {"after ESC [", {"\x1b[", "<0;40;15M"}, {0x1A00}},
        {"an arrow", {"\x1b", "[A"}, {KEY_ESC}},
        {"an arrow cut twice", {"\x1b", "[", "A"}, {KEY_ESC}},
        {"SS3", {"\x1b", "OP"}, {KEY_ESC}},
        {"a key of the old form", {"\x1b", "[M +%"}, {KEY_ESC}},
        {"the old form cut in its bytes", {"\x1b[M ", "+%"}, {}},
        {"an overlong one", {"\x1b", "[" + std::string(40, '9') + "~"}, {KEY_ESC}},
        {"an overlong one cut in its middle", {"\x1b[" + std::string(20, '9'), std::string(30, '9') + "~x"},
         {0x2D78}},
        {"a key typed after Esc", {"\x1b", "q"}, {KEY_ESC, 0x1071}},
        {"Esc twice", {"\x1b", "\x1b"}, {KEY_ESC, KEY_ESC}},
        {"Esc, then an arrow", {"\x1b", "\x1b[B"}, {KEY_ESC, KEY_DOWN}},
        {"a byte that cannot go on", {"\x1b[1;5", "\rx"}, {KEY_ENTER, 0x2D78}},
        {"the rest, then keys", {"\x1b", "[Ba"}, {KEY_ESC, 0x1E61}},
    };
    for (const StallCase& c : cases) EXPECT_EQ(hex(after_stalls(c.pieces)), hex(c.keys)) << c.name;
}

// The rest of a paste mark still marks: the paste stays text.
TEST(KeyDecoder, APasteMarkCutByTheDelayStillMarks) {
    KeyStream stream;
    Decoded esc = decode_all("\x1b", true, &stream);
    EXPECT_EQ(hex(esc.keys), hex({KEY_ESC}));
    // Unlike an arrow's rest, this one still takes effect: it opens the paste, so a and b are
    // flagged and the CR is dropped.
    Decoded rest = decode_all("[200~ab\r", true, &stream);
    EXPECT_EQ(hex(rest.keys), hex({0x1E61, 0x3062}));
    EXPECT_EQ(rest.pasted, std::vector<bool>({true, true}));
    EXPECT_TRUE(stream.pasting);
    EXPECT_TRUE(decode_all("\x1b[20", true, &stream).keys.empty());
    // The 20 read before the cut must be kept to make 201 with this 1; the rest alone would be no
    // end mark.
    EXPECT_TRUE(decode_all("1~", true, &stream).keys.empty());
    EXPECT_FALSE(stream.pasting) << "the end mark, cut, ends the paste";
}

// After the quiet time a cut sequence is over: Esc then [ typed later are keys.
TEST(KeyDecoder, TheQuietEndsACut) {
    // Without the quiet, "[A" after a cut ESC gives no keys; with it, both bytes are typed.
    EXPECT_EQ(hex(after_stalls({"\x1b", "[A"}, "\x1b")), hex({KEY_ESC, 0x1A5B, 0x1E41}));
    // A would have completed Ctrl+Up, but after the quiet it is a letter.
    EXPECT_EQ(hex(after_stalls({"\x1b[1;5", "A"}, "\x1b[1;5")), hex({0x1E41}));
    KeyStream stream;
    EXPECT_FALSE(key_stream_waits_for_quiet(stream));
    decode_all("\x1b", true, &stream);
    EXPECT_TRUE(key_stream_waits_for_quiet(stream)) << "a cut waits for the quiet";
    // x cannot follow ESC in a sequence, so the cut ends without any quiet time and the host has
    // nothing more to time.
    decode_all("x", true, &stream);
    EXPECT_FALSE(key_stream_waits_for_quiet(stream)) << "a key that does not go on ends it";
}

// Bytes come in reads of any size: a stream fed one byte at a time must
// decode as when it came in one piece, and decoding never stalls or
// overruns, whatever the bytes.
TEST(KeyDecoder, AnySplitOfAnyStreamDecodesTheSame) {
    // Bytes that open, continue or end sequences and UTF-8 characters, so that random streams
    // often get deep into one; evenly random bytes would seldom do so.
    const uint8_t alphabet[] = {0x1B, '[',  'O',  '0',  '1',  '2',  '5',  ';',  ':',  '~',
                                'A',  'P',  'u',  '$',  '^',  '?',  ' ',  'a',  0x7F, 0x0D,
                                0xC3, 0xA9, 0xE2, 0x96, 0x91, 0xF0, 0x80, 0xFF, 0x00};
    // The fixed seed gives the same streams on each run, so the round number in a failure is
    // enough to find its input again.
    std::mt19937 random(6);
    for (int round = 0; round < 3000; ++round) {
        std::string stream;
        // Lengths run from 0 to 39, so empty streams are tried too.
        size_t length = random() % 40;
        // About one byte in four is any value at all, the others come from the alphabet.
        for (size_t i = 0; i < length; ++i)
            stream +=
                static_cast<char>(random() % 4 == 0 ? random() % 256 : alphabet[random() % sizeof alphabet]);

        if (round % 3 == 0) stream = "\x1b[200~" + stream;  // all of it, or up to its end mark, a paste
        std::vector<uint16_t> piecewise;
        std::string pending;
        KeyStream pieces_stream;
        for (char byte : stream) {
            // As a host would, the test puts the new byte behind those still unused and decodes
            // them all again.
            pending += byte;
            Decoded d = decode_all(pending, false, &pieces_stream);
            ASSERT_LE(d.left, pending.size());
            piecewise.insert(piecewise.end(), d.keys.begin(), d.keys.end());
            // Drops just the used bytes, keeping the last d.left of them.
            pending.erase(0, pending.size() - d.left);
            // A host with a buffer of KEY_SEQUENCE_MAX bytes must have room for one more byte
            // whatever has come so far.
            ASSERT_LT(pending.size(), size_t{KEY_SEQUENCE_MAX});
        }
        // The delay runs out once, after the last byte, to settle what is still waiting.
        Decoded rest = decode_all(pending, true, &pieces_stream);
        ASSERT_EQ(rest.left, 0u);
        piecewise.insert(piecewise.end(), rest.keys.begin(), rest.keys.end());

        KeyStream whole_stream;
        Decoded whole = decode_all(stream, false, &whole_stream);
        // The leftover is decoded on the same stream, so in both runs the delay ends at the same
        // point and the split is the one difference.
        Decoded whole_rest = decode_all(stream.substr(stream.size() - whole.left), true, &whole_stream);
        whole.keys.insert(whole.keys.end(), whole_rest.keys.begin(), whole_rest.keys.end());
        ASSERT_EQ(hex(piecewise), hex(whole.keys)) << "round " << round;
    }
}

// The host's queue may hold only a few more keys: the loop stops there and
// the rest decodes the same later.
TEST(KeyDecoder, AFullKeyQueueStopsTheLoopWhereItCanGoOn) {
    // Holds keys of one, two and three bytes, so that a full queue stops the loop between keys of
    // different lengths.
    const std::string stream = "ab\x1b[A\x1bOP\xc3\xa9\x7f\r\tcd";
    const uint8_t* start = reinterpret_cast<const uint8_t*>(stream.data());
    const Decoded whole = decode_all(stream, true);
    // Stops the test here if the count is off, as the runs below are measured against this list.
    ASSERT_EQ(whole.keys.size(), 10u);
    StreamKey some[3];
    // A value the decoder would not give, so the check for 0 shows that decoded is written even
    // when there is no room.
    size_t decoded = 99;
    KeyStream unused;
    EXPECT_EQ(decode_keys(&unused, start, stream.size(), true, some, 0, &decoded), 0u) << "no room, nothing used";
    EXPECT_EQ(decoded, 0u);
    for (size_t room : {size_t{1}, size_t{3}}) {
        std::vector<uint16_t> keys;
        size_t at = 0;
        KeyStream key_stream;
        // The limit of 100 rounds turns a decoder that makes no progress into a failed check below
        // instead of an endless loop. With room for 1, the ten keys need at least ten rounds.
        for (int round = 0; at < stream.size() && round < 100; ++round) {
            // The return value must cover just the keys stored; counting bytes of a key that found
            // no room would lose that key.
            at += decode_keys(&key_stream, start + at, stream.size() - at, true, some, room, &decoded);
            EXPECT_LE(decoded, room);
            for (size_t i = 0; i < decoded; ++i) keys.push_back(some[i].code);
        }
        EXPECT_EQ(at, stream.size()) << room;
        EXPECT_EQ(hex(keys), hex(whole.keys)) << room;
    }
}

}  // namespace

namespace {

// acts gives the row first, while reports send the column first: "0;12;5" is "press 5,12".
struct MouseCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> acts;  // "press 5,12", "up 1,1", "down 3,4", or keys as "key 2D78"
};

// The stream as a terminal that reports the mouse sends it: what each entry is.
std::vector<std::string> mouse_stream(const std::string& text, bool final = true) {
    KeyStream stream;
    // Reports become entries just while this is set; otherwise they are dropped.
    stream.mouse = true;
    // The extra entry keeps the array from being empty when text is.
    std::vector<StreamKey> entries(text.size() + 1);
    size_t decoded = 0;
    decode_keys(&stream, reinterpret_cast<const uint8_t*>(text.data()), text.size(), final, entries.data(),
                entries.size(), &decoded);
    std::vector<std::string> acts;
    for (size_t i = 0; i < decoded; ++i) {
        const StreamKey& e = entries[i];
        char line[32];
        // An entry is either a key or a mouse act, and mouse tells which; code is read for keys,
        // row and column for acts.
        if (e.mouse == MOUSE_NONE)
            snprintf(line, sizeof line, "key %04X", e.code);
        else
            snprintf(line, sizeof line, "%s %u,%u",
                     e.mouse == MOUSE_PRESS ? "press" : e.mouse == MOUSE_WHEEL_UP ? "up" : "down", e.row, e.column);
        acts.push_back(line);
    }
    return acts;
}

// Presses of the left button and the wheel's notches, in SGR's form and the
// old one, any modifier; releases, motion, the other buttons and anything
// malformed or huge tell nothing, and the keys after them count.
TEST(KeyDecoderMouse, ReportsGiveTheirActsAndNothingElse) {
    const std::string huge = "18446744073709551615";
    // 28 is 4 + 8 + 16, the three modifier bits on button 0. 256 and 320 would be 0 and 64, a
    // press and a notch, if cut to a byte, so they must be refused before that. Coordinates stop
    // at 65535 and do not wrap. The old form adds 32 to each value: "+" is 43 - 32 = column 11,
    // "%" is 37 - 32 = row 5, and FFh is 223. Inside a paste ESC [M must not take three bytes, or
    // it would swallow the start of the end mark.
    const MouseCase cases[] = {
        {"left press", "\x1b[<0;12;5M", {"press 5,12"}},
        {"with Shift, Meta, Ctrl", "\x1b[<28;1;1M", {"press 1,1"}},
        {"release", "\x1b[<0;12;5mx", {"key 2D78"}},
        {"middle and right", "\x1b[<1;3;3M\x1b[<2;3;3M", {}},
        {"motion with the left held", "\x1b[<32;3;3M", {}},
        {"wheel", "\x1b[<64;7;2M\x1b[<65;80;25M", {"up 2,7", "down 25,80"}},
        {"wheel sideways, buttons 8 and up", "\x1b[<66;1;1M\x1b[<67;1;1M\x1b[<128;1;1M", {}},
        {"row or column 0", "\x1b[<0;0;5M\x1b[<0;5;0M", {}},
        {"a code past a byte", "\x1b[<256;5;5M\x1b[<320;5;5M", {}},
        {"two numbers", "\x1b[<0;5Mx", {"key 2D78"}},
        {"four numbers", "\x1b[<0;5;5;5Mx", {"key 2D78"}},
        {"a sub-parameter", "\x1b[<0:1;5;5Mx", {"key 2D78"}},
        {"a second marker", "\x1b[<0;<5;5Mx", {"key 2D78"}},
        {"huge numbers, cut at the top", "\x1b[<0;" + huge.substr(0, 8) + ";" + huge.substr(0, 6) + "M",
         {"press 65535,65535"}},
        {"longer than a sequence is read", "\x1b[<0;" + huge + ";" + huge + "Mx", {"key 2D78"}},
        {"a minus", "\x1b[<0;-3;5Mx", {"key 2D78"}},
        {"the button left out", "\x1b[<;30;11Mx", {"key 2D78"}},
        {"the column left out", "\x1b[<0;;11Mx", {"key 2D78"}},
        {"the row left out", "\x1b[<0;30;Mx", {"key 2D78"}},
        {"all left out", "\x1b[<;;Mx", {"key 2D78"}},
        {"a wheel notch without its code", "\x1b[<;1;1M\x1b[<64;;1M", {}},
        {"old form, left press", "\x1b[M +%", {"press 5,11"}},
        {"old form, release", "\x1b[M#+%x", {"key 2D78"}},
        {"old form, wheel down", "\x1b[Ma!!", {"down 1,1"}},
        {"old form, bytes from 80h", "\x1b[M \xff\xff", {"press 223,223"}},
        {"old form, a control byte", "\x1b[M \x05!x", {"key 2D78"}},
        {"old form, cut off", "\x1b[M ", {}},
        {"between keys", "a\x1b[<0;2;3Mb", {"key 1E61", "press 3,2", "key 3062"}},
        {"inside a paste", "\x1b[200~a\x1b[<0;2;3Mb\x1b[201~", {"key 1E61", "key 3062"}},
        {"the old form's start inside a paste, its end mark after",
         "\x1b[200~a\x1b[M\x1b[201~b\x1b[M +%", {"key 1E61", "key 3062", "press 5,11"}},
    };
    for (const MouseCase& c : cases) EXPECT_EQ(mouse_stream(c.bytes), c.acts) << c.name;
}

// Where the terminal does not report the mouse, its reports are dropped as
// any reply is; ESC [ M takes its three bytes all the same, as a report of
// another program's mode 1000 has them.
TEST(KeyDecoderMouse, WithoutTheMouseReportsAreDropped) {
    EXPECT_EQ(hex(decode_all("\x1b[<0;12;5Mx", true).keys), hex({0x2D78}));
    // The third byte is missing when the delay ends, and the two that came are still no keys.
    EXPECT_EQ(hex(decode_all("\x1b[M +", true).keys), hex({}));
    // The second M is one of the three bytes, the column, so it is neither a key nor a final byte.
    EXPECT_EQ(hex(decode_all("\x1b[M M%x", true).keys), hex({0x2D78}));
    EXPECT_EQ(hex(decode_all("\x1b[M#+%\x1b[Ma!!q", true).keys), hex({0x1071}));
    EXPECT_EQ(hex(decode_all("\x1b[<;30;11Mx", true).keys), hex({0x2D78}));
}

// A report cut into reads waits for the rest, as a key's sequence does.
TEST(KeyDecoderMouse, AReportWaitsForItsRest) {
    // ESC [M already looks complete with its M, yet it must wait: the button, column and row come
    // after it.
    for (const char* prefix : {"\x1b[<0;12", "\x1b[<0;12;5", "\x1b[M", "\x1b[M +"}) {
        KeyStream stream;
        stream.mouse = true;
        StreamKey entries[4];
        // Starts at 9 so that the 0 expected below has to come from the decoder.
        size_t decoded = 9;
        const std::string text = prefix;
        const size_t used = decode_keys(&stream, reinterpret_cast<const uint8_t*>(text.data()), text.size(), false,
                                        entries, 4, &decoded);
        EXPECT_EQ(used, 0u) << prefix + 1;
        EXPECT_EQ(decoded, 0u) << prefix + 1;
    }
}

}  // namespace
