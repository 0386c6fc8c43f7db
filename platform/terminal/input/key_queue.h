// The keys decoded from the terminal that the program has not taken yet.
// A pasted key is text for a field and nothing else: whether a field is
// being typed in is asked when the program takes the key, not when the key
// is decoded, as the keys before it (an Enter that ends the field, say) can
// change that in between.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "platform/terminal/input/key_decoder.h"

enum : size_t { KEY_QUEUE_ROOM = 64 };

struct KeyQueue {
    KeyStream stream;
    StreamKey keys[KEY_QUEUE_ROOM];
    size_t count = 0;
};

// Decodes bytes[0..count) into the room left, as decode_keys does, and
// returns the bytes used. Ctrl+L is the terminal user's key for drawing the
// screen again and means nothing to the program: it is taken out, and
// *repaint tells that it came.
size_t key_queue_fill(KeyQueue* queue, const uint8_t* bytes, size_t count, bool final, bool* repaint);
// Drops the pasted keys at the front while no field is being typed in; true
// when a key for the program is first then. An act of the mouse first means
// no key is waiting, as platform/keyboard.h has it, whatever is behind it.
bool key_queue_ready(KeyQueue* queue, bool typing_in_field);
// Takes the first key; key_queue_ready has said that there is one.
uint16_t key_queue_take(KeyQueue* queue);
// Takes the first entry into *act when it is an act of the mouse.
bool key_queue_take_mouse(KeyQueue* queue, StreamKey* act);
// No byte has come for the quiet time: key_stream_quiet.
void key_queue_quiet(KeyQueue* queue);
