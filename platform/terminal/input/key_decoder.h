// Turns the bytes a terminal sends into PC key codes. A pure function over
// the bytes, so that it runs the same in tests, fuzzing and the real host.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "platform/terminal/input/mouse_report.h"

// The bytes of an escape sequence read at once; the rest of a longer one,
// up to its final byte, is skipped as it comes.
enum : size_t { KEY_SEQUENCE_MAX = 32 };

// The marks a terminal puts round pasted text in its bracketed paste mode.
enum PasteMark : uint8_t { PASTE_NONE, PASTE_START, PASTE_END };

struct DecodedKey {
    uint8_t length;              // bytes used; 0: they may begin a longer sequence, wait for more
    uint16_t key;                // 0: the bytes mean no key and are dropped
    uint8_t paste = PASTE_NONE;  // the bytes were a paste mark
    bool runs_on = false;        // a sequence longer than KEY_SEQUENCE_MAX: skip the rest of it
    uint8_t mouse = MOUSE_NONE;  // the bytes were a mouse report that tells this
    uint16_t row = 0, column = 0;  // of the report, 1-based on the terminal, at most FFFFh
};

// What the bytes so far decide about the ones after them.
struct KeyStream {
    bool pasting = false;   // between a paste's marks only typed characters count
    bool skipping = false;  // inside an overlong sequence: nothing counts up to its final byte
    bool mouse = false;     // the terminal reports the mouse: its reports are read, not dropped
    // A paste went quiet before its end mark: its text may still come, so
    // printable characters count as pasted until the end mark or a key
    // that is not text.
    bool stalled = false;
    // A sequence the escape delay cut off, kept until the quiet time ends
    // it: bytes that continue it are its rest, not keys.
    uint8_t cut_length = 0;
    uint8_t cut[KEY_SEQUENCE_MAX] = {};
};

// A key as the stream gives it, or an act of the mouse (code 0). A pasted
// key is text for a field and nothing else; the host decides when the
// program asks for a key.
struct StreamKey {
    uint16_t code;
    bool pasted;
    uint8_t mouse = MOUSE_NONE;
    uint16_t row = 0, column = 0;  // of a mouse act, 1-based
};

// Decodes the first key of bytes[0..count). With final set no more bytes
// are coming soon (the escape delay ran out), so a lone Esc is the Esc key
// and a cut-off sequence is dropped; length is then never 0 for count > 0.
// ESC [ M is the start of a report in the old form, with three bytes of its
// own after it, whether the terminal was asked for reports or not; only
// inside a paste (pasting) is it text. A report in either form gives its
// act; whether it is taken is the stream's business.
DecodedKey decode_key(const uint8_t* bytes, size_t count, bool final, bool pasting = false);
// Decodes keys from the front of bytes[0..count) into keys[0..room): as many
// as there are, until the rest may begin a longer sequence (when not final)
// or room is full. Returns the bytes used; *decoded is the keys stored. A
// paste is text, not commands: inside one, a line break, a tab or any other
// key but a printable character is dropped, and the characters are marked
// pasted. No byte of a control sequence becomes a key of its own, however
// long the sequence is and however the reads split it: one cut off by the
// end of the escape delay (final) gives what it gives then (a lone Esc is
// the Esc key), and the bytes after it that continue it are its rest and
// dropped, until key_stream_quiet. While the stream reads the mouse, a
// report's act is stored as an entry of its own, outside a paste. The one
// key-stream loop, for the host, its tests and the fuzzer alike; stream
// carries on from one call to the next.
size_t decode_keys(KeyStream* stream, const uint8_t* bytes, size_t count, bool final, StreamKey* keys,
                   size_t room, size_t* decoded);

// Whether the stream waits for a quiet time: inside a paste, or with a
// sequence cut off or being skipped.
bool key_stream_waits_for_quiet(const KeyStream& stream);
// No byte has come for the quiet time: a paste whose end mark never came is
// over, though its text still counts as pasted (stalled); a sequence cut
// off or being skipped is over, and what comes next is typed.
void key_stream_quiet(KeyStream* stream);
