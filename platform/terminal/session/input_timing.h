// The timing rules of the terminal's input, apart from the clock and the
// terminal itself, so that tests can give the times: the bytes read and
// not yet decoded, the key queue they go into, and the two timers.
//
// The Esc delay: bytes that may begin a longer sequence (a lone Esc, say)
// wait that long for the rest, from when they began to wait; then they are
// decoded as they are (a lone Esc is the Esc key).
// The quiet time: inside a paste, or after a sequence the delay cut off,
// this long with no byte at all ends the paste or the cut (key_stream_quiet).
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "platform/terminal/input/key_queue.h"

namespace terminal {

enum : int { DEFAULT_ESCAPE_DELAY_MS = 100, INPUT_QUIET_MS = 750, WAIT_FOR_EVER = -1 };
// Room for a queue's worth of mouse reports (12 bytes or so each), so that
// a burst of them is decoded as far ahead as a burst of keys.
enum : size_t { INPUT_BYTE_ROOM = 1024 };

struct InputTiming {
    uint8_t bytes[INPUT_BYTE_ROOM];
    size_t byte_count = 0;
    KeyQueue queue;
    int escape_delay_ms = DEFAULT_ESCAPE_DELAY_MS;
    long long pending_since = -1;  // when the bytes left undecoded started waiting
    long long last_byte_at = 0;
};

// ESCDELAY as curses reads it: milliseconds, 0 to 10000; else the default.
int escape_delay_from(const char* text);

// n bytes were read into bytes + byte_count at now.
void input_bytes_came(InputTiming* input, size_t n, long long now);
// Decodes what has come, with the Esc delay and the quiet time as they
// stand at now. *first is where the entries just decoded begin in the
// queue; *repaint tells that Ctrl+L came.
void input_decode(InputTiming* input, long long now, size_t* first, bool* repaint);
// How long a wait at now may last before a timer runs out: block waits
// for ever where none runs, else the wait only looks (0).
int input_wait_ms(const InputTiming& input, long long now, bool block);

}  // namespace terminal
