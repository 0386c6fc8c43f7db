// Turns the bytes a terminal sends into PC key codes. A pure function over
// the bytes, so that it runs the same in tests, fuzzing and the real host.
#pragma once
#include <stddef.h>
#include <stdint.h>

enum : size_t { KEY_SEQUENCE_MAX = 32 };  // longer escape sequences are dropped

struct DecodedKey {
    uint8_t length;  // bytes used; 0: they may begin a longer sequence, wait for more
    uint16_t key;    // 0: the bytes mean no key and are dropped
};

// Decodes the first key of bytes[0..count). With final set no more bytes
// are coming soon (the escape delay ran out), so a lone Esc is the Esc key
// and a cut-off sequence is dropped; length is then never 0 for count > 0.
DecodedKey decode_key(const uint8_t* bytes, size_t count, bool final);
// Decodes keys from the front of bytes[0..count) into keys[0..room): as many
// as there are, until the rest may begin a longer sequence (when not final)
// or room is full. Returns the bytes used; *decoded is the keys stored. The
// one key-stream loop, for the host, its tests and the fuzzer alike.
size_t decode_keys(const uint8_t* bytes, size_t count, bool final, uint16_t* keys, size_t room, size_t* decoded);
