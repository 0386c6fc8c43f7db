/*
 * Checks the decoder that turns a terminal's bytes into 16-bit key codes, for most keys a scan
 * code in the high byte and a character in the low one. decode_all sends a string through
 * decode_keys and reports the keys and the bytes left over, and expect_cases runs tables of byte
 * strings through it as finished input. The tables fix what single sequences mean. The other tests
 * fix how a stream behaves: unfinished input waits, any split into reads gives the same keys, and
 * a full key array stops decoding without losing any.
 */
#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

struct Decoded {
    std::vector<uint16_t> keys;
    size_t left;  // bytes still waiting for more
};

// Decodes a whole stream with the host's loop, room for every key; final
// decides whether the escape delay then runs out.
Decoded decode_all(const std::string& text, bool final) {
    // One slot per byte is enough as long as no byte yields more than one key; the densest input,
    // such as Esc Esc, gives one key for each byte.
    std::vector<uint16_t> keys(text.size());
    size_t decoded = 0;
    size_t used = decode_keys(reinterpret_cast<const uint8_t*>(text.data()), text.size(), final, keys.data(),
                              keys.size(), &decoded);
    keys.resize(decoded);
    // Bytes not used are the unfinished tail: a lone Esc that isn't final has used 0, so left is
    // 1.
    return {keys, text.size() - used};
}

// Comparing text makes a failed check print the codes in hex: 0x1E61 becomes "1E61 ". Four digits,
// the space and the NUL take 6 of the 8 bytes.
std::string hex(const std::vector<uint16_t>& keys) {
    std::string s;
    char word[8];
    for (uint16_t k : keys) {
        snprintf(word, sizeof word, "%04X ", k);
        s += word;
    }
    return s;
}

// An empty key list means that the bytes must be used up without giving a key.
struct Case {
    const char* name;
    std::string bytes;
    std::vector<uint16_t> keys;
};

// The input counts as final, so even a broken or cut-off sequence must be consumed completely,
// which the check for 0 bytes left demands.
void expect_cases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        Decoded d = decode_all(c.bytes, true);
        EXPECT_EQ(hex(d.keys), hex(c.keys)) << c.name;
        EXPECT_EQ(d.left, 0u) << c.name;
    }
}

// The scan code names the physical key, so Shift changes just the low byte: 'a' is 0x1E61 and 'A'
// 0x1E41, and '1' and '!' share 0x02.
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

// A control byte keeps the scan code of its letter, so Ctrl+A is 0x1E01. Enter and Ctrl+Enter
// share scan code 0x1C and differ in the low byte, while both Backspace bytes give one code.
// Ctrl+Space needs an explicit length, because a plain "\0" would make an empty string.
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

// Esc may be the start of a longer sequence, so it is held back until the input is final. Before
// another Esc, a non-ASCII character or a byte like 0x01 it stands as a key of its own, whereas
// Enter, Tab and Backspace after it make Alt combinations, as the next test shows.
TEST(KeyDecoder, EscapeWaitsForTheDelayThenIsEsc) {
    Decoded waiting = decode_all("\x1b", false);
    EXPECT_TRUE(waiting.keys.empty());
    EXPECT_EQ(waiting.left, 1u);
    expect_cases({
        {"lone Esc", "\x1b", {0x011B}},
        {"Esc Esc", "\x1b\x1b", {0x011B, 0x011B}},
        {"Esc then Up", "\x1b\x1b[A", {0x011B, 0x4800}},
        {"Esc before a non-ASCII character", "\x1b\xc3\xa9", {0x011B, 0x0082}},
        {"Esc before a control byte", "\x1b\x01", {0x011B, 0x1E01}},
    });
}

// Most Alt codes have a zero low byte: Alt+a is A's scan code alone, 0x1E00, and the digits have a
// range of their own from 0x7800. Alt+[ and Alt+O look like the start of a sequence, so they are
// settled when the input is final. Some literals are split because \x would take a following a, A
// or digit as part of its number.
TEST(KeyDecoder, AltCombinationsAreEscPrefixed) {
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

// In the xterm forms the modifier number is 1 plus a sum of bits, Shift 1, Alt 2, Ctrl 4 and Meta
// 8: 5 is Ctrl, and 9 is Meta, which counts as Alt. rxvt marks Ctrl with a final ^ and Shift with
// $. Shift leaves the code of a cursor key as it is, while Ctrl and Alt give it another.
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

// One key has several forms, depending on the terminal, and they must all end in the same code:
// Shift+F1 is 0x5400 whether it comes as a CSI or an SS3 sequence.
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
    // F1 to F4 have consecutive scan codes from 0x3B, so i = 3 gives 0x3E00.
    const char* ss3[] = {"\x1bOP", "\x1bOQ", "\x1bOR", "\x1bOS"};
    for (int i = 0; i < 4; ++i) cases.push_back({"F1-F4", ss3[i], {static_cast<uint16_t>((0x3B + i) << 8)}});
    // The numbers skip 16, so they are listed instead of counted: i = 1 sends 17 and expects F6,
    // 0x4000.
    const int numbers[] = {15, 17, 18, 19, 20, 21};  // F5 to F10
    for (int i = 0; i < 6; ++i)
        cases.push_back(
            {"F5-F10", "\x1b[" + std::to_string(numbers[i]) + "~", {static_cast<uint16_t>((0x3F + i) << 8)}});
    expect_cases(cases);
}

// modifyOtherKeys sends 27;modifier;character and CSI u sends character;modifier, so 27;5;13~ and
// 13;5u are both Ctrl+Enter, with the same code as a plain line feed. Ctrl+1 is recognised and
// used up, but gives no key.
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

// A character outside ASCII has no scan code, so the high byte is 0 and the low one its code page
// 437 byte: C3 A9 becomes 0x0082. What that page lacks is consumed without a key, and ASCII
// letters around it keep their scan codes.
TEST(KeyDecoder, NonAsciiCharactersBecomeCodePage437) {
    expect_cases({
        {"e acute", "\xc3\xa9", {0x0082}},
        {"u umlaut", "\xc3\xbc", {0x0081}},
        {"pound", "\xc2\xa3", {0x009C}},
        {"no-break space", "\xc2\xa0", {0x00FF}},
        {"light shade", "\xe2\x96\x91", {0x00B0}},
        {"smiley", "\xe2\x98\xba", {0x0001}},
        {"in a word", "caf\xc3\xa9", {0x2E63, 0x1E61, 0x2166, 0x0082}},
        {"euro sign has none", "\xe2\x82\xac", {}},
        {"emoji has none", "\xf0\x9f\x98\x80", {}},
        {"C1 control has none", "\xc2\x85", {}},
    });
}

// Bad bytes give no key and must not take the next key with them: after a lone C3 the 'a' still
// arrives, and an Esc inside a sequence drops the old one and starts afresh. Well-formed reports
// that are no keys vanish too, and of a bracketed paste just the text between the brackets
// remains.
TEST(KeyDecoder, MalformedInputIsDroppedAndDecodingGoesOn) {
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
        {"paste bracket", "\x1b[200~x\x1b[201~", {0x2D78}},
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

// Until the input is final, nothing of a prefix may be used, since a later read can still complete
// it. That holds for two of a character's three bytes as well.
TEST(KeyDecoder, UnfinishedSequencesWaitUntilTheDelay) {
    for (const char* prefix : {"\x1b[", "\x1b[1;5", "\x1bO", "\x1bO2", "\x1b[[", "\xe2\x96", "\x1b[1 "}) {
        Decoded d = decode_all(prefix, false);
        // Printing from the second byte keeps the leading Esc out of the failure message.
        EXPECT_TRUE(d.keys.empty()) << prefix + 1;
        EXPECT_EQ(d.left, std::string(prefix).size()) << prefix + 1;
    }
}

// The sequence has no final byte and the input isn't final, yet decode_key must not ask for more:
// it uses up KEY_SEQUENCE_MAX bytes and gives key 0, no key. This keeps the host's pending input
// bounded.
TEST(KeyDecoder, OverlongSequenceIsCutAtTheLimit) {
    std::string sequence = "\x1b[" + std::string(KEY_SEQUENCE_MAX, '1');
    DecodedKey d = decode_key(reinterpret_cast<const uint8_t*>(sequence.data()), sequence.size(), false);
    EXPECT_EQ(d.length, KEY_SEQUENCE_MAX);
    EXPECT_EQ(d.key, 0);
}

// Bytes come in reads of any size: a stream fed one byte at a time must
// decode as when it came in one piece, and decoding never stalls or
// overruns, whatever the bytes.
TEST(KeyDecoder, AnySplitOfAnyStreamDecodesTheSame) {
    // Three in four bytes come from this list of bytes that begin, continue or end sequences and
    // characters, and the rest are arbitrary. Evenly random bytes would seldom form a sequence.
    const uint8_t alphabet[] = {0x1B, '[',  'O',  '1',  '2',  '5',  ';',  ':',  '~',  'A',
                                'P',  'u',  '$',  '^',  '?',  ' ',  'a',  0x7F, 0x0D, 0xC3,
                                0xA9, 0xE2, 0x96, 0x91, 0xF0, 0x80, 0xFF, 0x00};
    // The fixed seed makes a failing round come back in every run.
    std::mt19937 random(6);
    for (int round = 0; round < 3000; ++round) {
        std::string stream;
        size_t length = random() % 40;
        for (size_t i = 0; i < length; ++i)
            stream +=
                static_cast<char>(random() % 4 == 0 ? random() % 256 : alphabet[random() % sizeof alphabet]);

        std::vector<uint16_t> piecewise;
        std::string pending;
        for (char byte : stream) {
            pending += byte;
            Decoded d = decode_all(pending, false);
            // A decoder that claimed more bytes than it got would make left wrap around to a huge
            // number, which this catches.
            ASSERT_LE(d.left, pending.size());
            piecewise.insert(piecewise.end(), d.keys.begin(), d.keys.end());
            // Drops the used front and keeps the tail for the next byte: with 3 bytes pending and
            // 1 left, 2 go.
            pending.erase(0, pending.size() - d.left);
            // What waits stays below the limit, so there is room for at least one more byte before
            // it is reached.
            ASSERT_LT(pending.size(), size_t{KEY_SEQUENCE_MAX});
        }
        Decoded rest = decode_all(pending, true);
        ASSERT_EQ(rest.left, 0u);
        piecewise.insert(piecewise.end(), rest.keys.begin(), rest.keys.end());

        // The one-piece run also ends in two steps, first as unfinished input and then with its
        // tail as final, so both runs let the delay expire at the end of the stream.
        Decoded whole = decode_all(stream, false);
        Decoded whole_rest = decode_all(stream.substr(stream.size() - whole.left), true);
        whole.keys.insert(whole.keys.end(), whole_rest.keys.begin(), whole_rest.keys.end());
        ASSERT_EQ(hex(piecewise), hex(whole.keys)) << "round " << round;
    }
}

// The host's queue may hold only a few more keys: the loop stops there and
// the rest decodes the same later.
TEST(KeyDecoder, AFullKeyQueueStopsTheLoopWhereItCanGoOn) {
    const std::string stream = "ab\x1b[A\x1bOP\xc3\xa9\x7f\r\tcd";
    const uint8_t* start = reinterpret_cast<const uint8_t*>(stream.data());
    const Decoded whole = decode_all(stream, true);
    ASSERT_EQ(whole.keys.size(), 10u);
    uint16_t some[3];
    // A value that can't be right shows whether decode_keys sets the count even when it has no
    // room.
    size_t decoded = 99;
    EXPECT_EQ(decode_keys(start, stream.size(), true, some, 0, &decoded), 0u) << "no room, nothing used";
    EXPECT_EQ(decoded, 0u);
    // Ten keys come out one by one with room for 1, and as 3, 3, 3 and 1 with room for 3.
    for (size_t room : {size_t{1}, size_t{3}}) {
        std::vector<uint16_t> keys;
        size_t at = 0;
        // The bound turns a decoder that makes no progress into a failed check instead of an
        // endless loop.
        for (int round = 0; at < stream.size() && round < 100; ++round) {
            at += decode_keys(start + at, stream.size() - at, true, some, room, &decoded);
            EXPECT_LE(decoded, room);
            // Just the first decoded entries belong to this round; those behind them may be left
            // from an earlier one.
            keys.insert(keys.end(), some, some + decoded);
        }
        EXPECT_EQ(at, stream.size()) << room;
        EXPECT_EQ(hex(keys), hex(whole.keys)) << room;
    }
}

}  // namespace
