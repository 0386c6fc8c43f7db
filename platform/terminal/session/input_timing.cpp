/*
 * Decodes terminal input under two timers, with each time passed in by the caller in milliseconds.
 * Bytes are first counted in, then decoded into the key queue; an undecoded rest stays at the
 * front of the buffer, and pending_since marks its wait. The wait length comes from the same time
 * marks, so an expired timer gives 0.
 */
#include "platform/terminal/session/input_timing.h"

#include <stdlib.h>
#include <string.h>

namespace terminal {
namespace {

bool escape_delay_over(const InputTiming& input, long long now) {
    return input.pending_since >= 0 && now - input.pending_since >= input.escape_delay_ms;
}

long long quiet_left(const InputTiming& input, long long now) {
    return input.last_byte_at + INPUT_QUIET_MS - now;
}

void decode(InputTiming* input, long long now, bool final, bool* repaint) {
    bool ctrl_l = false;
    const size_t used = key_queue_fill(&input->queue, input->bytes, input->byte_count, final, &ctrl_l);
    *repaint = *repaint || ctrl_l;
    memmove(input->bytes, input->bytes + used, input->byte_count - used);
    input->byte_count -= used;
    // A rest that nothing was taken from keeps its old start time, so more bytes of an unfinished
    // sequence do not extend the delay.
    if (input->byte_count == 0)
        input->pending_since = -1;
    else if (used > 0 || input->pending_since < 0)
        input->pending_since = now;
}

// Waits no longer than a timer has left.
void cut_wait(int* wait, long long left) {
    // A negative rest would read as WAIT_FOR_EVER.
    if (left < 0) left = 0;
    if (*wait == WAIT_FOR_EVER || left < *wait) *wait = static_cast<int>(left);
}

}  // namespace

int escape_delay_from(const char* text) {
    if (text == nullptr) return DEFAULT_ESCAPE_DELAY_MS;
    char* end = nullptr;
    const long value = strtol(text, &end, 10);
    // "250" gives 250; "", "250ms" and "10001" give the default.
    if (end == text || *end != 0 || value < 0 || value > 10000) return DEFAULT_ESCAPE_DELAY_MS;
    return static_cast<int>(value);
}

void input_bytes_came(InputTiming* input, size_t n, long long now) {
    if (n == 0) return;
    input->byte_count += n;
    input->last_byte_at = now;
}

void input_decode(InputTiming* input, long long now, size_t* first, bool* repaint) {
    *first = input->queue.count;
    *repaint = false;
    decode(input, now, false, repaint);
    // The first pass may have just restarted the wait at now; then only a delay of 0 is over
    // already.
    if (escape_delay_over(*input, now)) decode(input, now, true, repaint);
    // Nothing left waiting for the delay, and no byte for the quiet time.
    if (input->byte_count == 0 && key_stream_waits_for_quiet(input->queue.stream) &&
        quiet_left(*input, now) <= 0)
        key_queue_quiet(&input->queue);
}

int input_wait_ms(const InputTiming& input, long long now, bool block) {
    int wait = block ? WAIT_FOR_EVER : 0;
    // Waiting since 1000 with a delay of 100, at 1040 this leaves 60.
    if (input.pending_since >= 0) cut_wait(&wait, input.pending_since + input.escape_delay_ms - now);
    if (key_stream_waits_for_quiet(input.queue.stream)) cut_wait(&wait, quiet_left(input, now));
    return wait;
}

}  // namespace terminal
