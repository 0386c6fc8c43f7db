// Turns the bytes a terminal sends into PC key codes. A pure function over
// the bytes, so that it runs the same in tests, fuzzing and the real host.
#pragma once
#include <stddef.h>
#include <stdint.h>

enum : size_t { KEY_SEQUENCE_MAX = 32 };  // longer escape sequences are dropped

// The marks a terminal puts round pasted text in its bracketed paste mode.
enum PasteMark : uint8_t { PASTE_NONE, PASTE_START, PASTE_END };

struct DecodedKey {
    uint8_t length;              // bytes used; 0: they may begin a longer sequence, wait for more
    uint16_t key;                // 0: the bytes mean no key and are dropped
    uint8_t paste = PASTE_NONE;  // the bytes were a paste mark
};

// What the bytes so far decide about the ones after them.
struct KeyStream {
    bool pasting = false;  // between a paste's marks only typed characters count
};

// Decodes the first key of bytes[0..count). With final set no more bytes
// are coming soon (the escape delay ran out), so a lone Esc is the Esc key
// and a cut-off sequence is dropped; length is then never 0 for count > 0.
DecodedKey decode_key(const uint8_t* bytes, size_t count, bool final);
// Decodes keys from the front of bytes[0..count) into keys[0..room): as many
// as there are, until the rest may begin a longer sequence (when not final)
// or room is full. Returns the bytes used; *decoded is the keys stored. A
// paste is text, not commands: inside one, a line break, a tab or any other
// key but a printable character is dropped. The one key-stream loop, for the
// host, its tests and the fuzzer alike; stream carries on from one call to
// the next.
size_t decode_keys(KeyStream* stream, const uint8_t* bytes, size_t count, bool final, uint16_t* keys, size_t room,
                   size_t* decoded);
