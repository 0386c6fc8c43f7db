#include "platform/terminal/session/key_wait.h"

#include <errno.h>
#include <poll.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/terminal/input/key_queue.h"
#include "platform/terminal/session/display.h"
#include "platform/terminal/session/session.h"

namespace terminal {
namespace {

// How long a lone ESC waits for the rest of a sequence; ESCDELAY as in curses.
const int DEFAULT_ESCAPE_DELAY_MS = 100;
// A terminal sends a paste at once: one whose end mark has not come after
// this long with no byte at all never gets it, and the keys after it count.
const int PASTE_QUIET_MS = 750;
const int NO_TIME_OUT = -1;
enum : size_t { BYTE_ROOM = 256 };

uint8_t bytes[BYTE_ROOM];
size_t byte_count = 0;
KeyQueue queue;
bool idle = false;             // the last check found nothing, and nothing was drawn since
long long pending_since = -1;  // when the unfinished bytes, or the sequence being skipped, started waiting
long long last_byte_at = 0;
int escape_delay = -1;

long long now_ms() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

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

// The mouse's acts just decoded, moved to the page cells they were made on,
// as the terminal showed them; an act on none of them is dropped.
void place_mouse(size_t first) {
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

void decode(bool final) {
    bool repaint = false;
    queue.stream.mouse = session_mouse_reporting();
    const size_t first = queue.count;
    size_t used = key_queue_fill(&queue, bytes, byte_count, final, &repaint);
    place_mouse(first);
    if (repaint) display_refresh();
    memmove(bytes, bytes + used, byte_count - used);
    byte_count -= used;
    // An overlong sequence being skipped waits for the delay like unfinished bytes.
    if (byte_count == 0 && !queue.stream.skipping)
        pending_since = -1;
    else if (used > 0 || pending_since < 0)
        pending_since = now_ms();
}

bool escape_delay_over() { return pending_since >= 0 && now_ms() - pending_since >= escape_delay_ms(); }

long long paste_quiet_left() { return last_byte_at + PASTE_QUIET_MS - now_ms(); }

// The field editor is the one place where the program shows the cursor: a
// shown cursor means that a field is being typed in, where a paste goes.
bool typing_in_field() { return display_cursor_shown(); }

void read_terminal() {
    ssize_t n = read(STDIN_FILENO, bytes + byte_count, BYTE_ROOM - byte_count);
    if (n > 0) {
        byte_count += static_cast<size_t>(n);
        last_byte_at = now_ms();
        return;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    session_end_of_input();  // end of file, or the terminal is gone (EIO)
}

// Waits no longer than a timer has left.
void cut_time_out(int* timeout, long long left) {
    if (left < 0) left = 0;
    if (*timeout == NO_TIME_OUT || left < *timeout) *timeout = static_cast<int>(left);
}

void wait_for_input(bool block) {
    if (session_events_pending()) {
        session_handle_events();
        block = false;
    }
    if (escape_delay_over()) {
        decode(true);
        return;
    }
    int timeout = block ? NO_TIME_OUT : 0;
    if (pending_since >= 0) cut_time_out(&timeout, pending_since + escape_delay_ms() - now_ms());
    if (queue.stream.pasting) cut_time_out(&timeout, paste_quiet_left());
    pollfd fds[2] = {{STDIN_FILENO, static_cast<short>(byte_count < BYTE_ROOM ? POLLIN : 0), 0},
                     {session_event_fd(), POLLIN, 0}};
    int ready = poll(fds, 2, timeout);
    if (ready < 0 && errno != EINTR) return;
    if (ready < 0 || fds[1].revents != 0) session_handle_events();
    bool input = ready > 0 && fds[0].revents != 0;
    if (input) read_terminal();
    decode(false);
    if (escape_delay_over()) decode(true);
    if (!input && queue.stream.pasting && paste_quiet_left() <= 0) key_queue_quiet(&queue);
}

}  // namespace

bool input_key_waiting() {
    if (key_queue_ready(&queue, typing_in_field())) return true;
    if (display_flush()) idle = false;
    wait_for_input(idle && queue.count == 0);  // an act of the mouse in the queue is something to act on
    bool ready = key_queue_ready(&queue, typing_in_field());
    idle = !ready;
    return ready;
}

bool input_take_mouse(StreamKey* act) { return key_queue_take_mouse(&queue, act); }

uint16_t input_read_key() {
    while (!input_key_waiting()) {
    }
    idle = false;
    display_notice_done();  // it was there until the first key
    return key_queue_take(&queue);
}

}  // namespace terminal
