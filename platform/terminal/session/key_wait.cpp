#include "platform/terminal/session/key_wait.h"

#include <errno.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/terminal/input/key_queue.h"
#include "platform/terminal/session/display.h"
#include "platform/terminal/session/input_timing.h"
#include "platform/terminal/session/session.h"

namespace terminal {
namespace {

InputTiming input;
bool idle = false;  // the last check found nothing, and nothing was drawn since
bool delay_read = false;
bool mouse_listened = false;

long long now_ms() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// The mouse's acts just decoded, moved to the page cells they were made on,
// as the terminal showed them; an act on none of them is dropped.
void place_mouse(size_t first) {
    KeyQueue& queue = input.queue;
    size_t kept = first;
    for (size_t i = first; i < queue.count; ++i) {
        StreamKey entry = queue.keys[i];
        if (entry.mouse != MOUSE_NONE) {
            uint8_t row = 0, column = 0;
            if (!display_page_cell(entry.row, entry.column, &row, &column)) continue;
            entry.row = row;
            entry.column = column;
        }
        queue.keys[kept++] = entry;
    }
    queue.count = kept;
}

void decode() {
    if (!delay_read) {
        input.escape_delay_ms = escape_delay_from(getenv("ESCDELAY"));
        delay_read = true;
    }
    input.queue.stream.mouse = mouse_listened && session_mouse_reporting();
    size_t first = 0;
    bool repaint = false;
    input_decode(&input, now_ms(), &first, &repaint);
    place_mouse(first);
    if (repaint) display_refresh();
}

// The field editor is the one place where the program shows the cursor: a
// shown cursor means that a field is being typed in, where a paste goes.
bool typing_in_field() { return display_cursor_shown(); }

void read_terminal() {
    ssize_t n = read(STDIN_FILENO, input.bytes + input.byte_count, INPUT_BYTE_ROOM - input.byte_count);
    if (n > 0) {
        input_bytes_came(&input, static_cast<size_t>(n), now_ms());
        return;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    session_end_of_input();  // end of file, or the terminal is gone (EIO)
}

void wait_for_input(bool block) {
    if (session_events_pending()) {
        session_handle_events();
        block = false;
    }
    // A timer that has run out is something to act on without a wait.
    if (input_wait_ms(input, now_ms(), true) == 0) {
        decode();
        return;
    }
    const int timeout = input_wait_ms(input, now_ms(), block);
    pollfd fds[2] = {{STDIN_FILENO, static_cast<short>(input.byte_count < INPUT_BYTE_ROOM ? POLLIN : 0), 0},
                     {session_event_fd(), POLLIN, 0}};
    int ready = poll(fds, 2, timeout);
    if (ready < 0 && errno != EINTR) return;
    if (ready < 0 || fds[1].revents != 0) session_handle_events();
    if (ready > 0 && fds[0].revents != 0) read_terminal();
    decode();
}

}  // namespace

bool input_key_waiting() {
    if (key_queue_ready(&input.queue, typing_in_field())) return true;
    // An act of the mouse first: the core takes it next, and what it draws
    // goes out with what follows, as after a key.
    if (input.queue.count > 0) return false;
    if (display_flush()) idle = false;
    wait_for_input(idle);
    bool ready = key_queue_ready(&input.queue, typing_in_field());
    idle = !ready;
    return ready;
}

void input_listen_to_mouse() { mouse_listened = true; }

bool input_take_mouse(StreamKey* act) { return key_queue_take_mouse(&input.queue, act); }

uint16_t input_read_key() {
    while (!input_key_waiting()) {
    }
    idle = false;
    display_notice_done();  // it was there until the first key
    return key_queue_take(&input.queue);
}

}  // namespace terminal
