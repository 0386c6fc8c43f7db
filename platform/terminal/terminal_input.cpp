/*
 * Turns terminal bytes into a queue of key codes. input_read_key loops on input_key_waiting, which
 * flushes the display and then waits in poll for bytes or session events; decode moves what it can
 * from the byte buffer to the key queue. Both buffers stay packed at the front, and a wait starts
 * only when the key queue is empty.
 */
#include "platform/terminal/terminal_input.h"

#include <errno.h>
#include <poll.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/terminal/key_decoder.h"
#include "platform/terminal/terminal_display.h"
#include "platform/terminal/terminal_session.h"

namespace terminal {
namespace {

// How long a lone ESC waits for the rest of a sequence; ESCDELAY as in curses.
const int DEFAULT_ESCAPE_DELAY_MS = 100;
const int NO_TIME_OUT = -1;
enum : size_t { BYTE_ROOM = 256, KEY_ROOM = 64 };

uint8_t bytes[BYTE_ROOM];
size_t byte_count = 0;
uint16_t keys[KEY_ROOM];
size_t key_count = 0;
bool idle = false;             // the last check found nothing, and nothing was drawn since
long long pending_since = -1;  // when the unfinished bytes started waiting
int escape_delay = -1;

long long now_ms() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// Reads ESCDELAY on first use only; text such as "50ms" or a value above 10000 leaves the default.
int escape_delay_ms() {
    if (escape_delay < 0) {
        escape_delay = DEFAULT_ESCAPE_DELAY_MS;
        if (const char* text = getenv("ESCDELAY")) {
            char* end = nullptr;
            long value = strtol(text, &end, 10);
            if (end != text && *end == 0 && value >= 0 && value <= 10000)
                escape_delay = static_cast<int>(value);
        }
    }
    return escape_delay;
}

// Keeps the unused bytes for the next call and restarts their clock when some were used, so a new
// remainder gets the full delay.
void decode(bool final) {
    size_t decoded = 0;
    size_t used = decode_keys(bytes, byte_count, final, keys + key_count, KEY_ROOM - key_count, &decoded);
    key_count += decoded;
    memmove(bytes, bytes + used, byte_count - used);
    byte_count -= used;
    if (byte_count == 0)
        pending_since = -1;
    else if (used > 0 || pending_since < 0)
        pending_since = now_ms();
}

bool escape_delay_over() { return pending_since >= 0 && now_ms() - pending_since >= escape_delay_ms(); }

void read_terminal() {
    ssize_t n = read(STDIN_FILENO, bytes + byte_count, BYTE_ROOM - byte_count);
    if (n > 0) {
        byte_count += static_cast<size_t>(n);
        return;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    session_end_of_input();  // end of file, or the terminal is gone (EIO)
}

void wait_for_input(bool block) {
    if (session_events_pending()) {
        session_handle_events();
        // A resize may have left something to draw, so go back to the flush in input_key_waiting
        // rather than block here.
        block = false;
    }
    if (escape_delay_over()) {
        decode(true);
        return;
    }
    int timeout = block ? NO_TIME_OUT : 0;
    // Unfinished bytes limit even a blocking wait: pending since 5000 with a delay of 100, at 5030
    // poll gets 70 ms.
    if (pending_since >= 0) {
        long long left = pending_since + escape_delay_ms() - now_ms();
        if (left < 0) left = 0;
        if (timeout == NO_TIME_OUT || left < timeout) timeout = static_cast<int>(left);
    }
    // A full buffer stops polling for input, since a read with no room returns 0 and would pass
    // for end of file.
    pollfd fds[2] = {{STDIN_FILENO, static_cast<short>(byte_count < BYTE_ROOM ? POLLIN : 0), 0},
                     {session_event_fd(), POLLIN, 0}};
    int ready = poll(fds, 2, timeout);
    if (ready < 0 && errno != EINTR) return;
    if (ready < 0 || fds[1].revents != 0) session_handle_events();
    if (ready > 0 && fds[0].revents != 0) read_terminal();
    decode(false);
    if (escape_delay_over()) decode(true);
}

}  // namespace

bool input_key_waiting() {
    if (key_count > 0) return true;
    // Drawing clears idle, so only a check that follows a fruitless one with nothing drawn between
    // them may block.
    if (display_flush()) idle = false;
    wait_for_input(idle);
    idle = key_count == 0;
    return key_count > 0;
}

uint16_t input_read_key() {
    while (!input_key_waiting()) {
    }
    uint16_t key = keys[0];
    --key_count;
    memmove(keys, keys + 1, key_count * sizeof keys[0]);
    idle = false;
    return key;
}

}  // namespace terminal
