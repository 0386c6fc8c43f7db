/*
 * Keeps decoded entries oldest first: filling appends, taking moves the rest down, so keys[0] is
 * next. Keys and mouse acts share one order, so an act in front holds back the keys behind it
 * until key_queue_take_mouse removes it.
 */
#include "platform/terminal/input/key_queue.h"

#include <string.h>

#include "platform/keyboard.h"

namespace {

// n must not exceed count, which is unsigned and would wrap.
void drop_front(KeyQueue* queue, size_t n) {
    queue->count -= n;
    memmove(queue->keys, queue->keys + n, queue->count * sizeof queue->keys[0]);
}

}  // namespace

size_t key_queue_fill(KeyQueue* queue, const uint8_t* bytes, size_t count, bool final, bool* repaint) {
    size_t first = queue->count;
    size_t decoded = 0;
    size_t used = decode_keys(&queue->stream, bytes, count, final, queue->keys + first,
                              KEY_QUEUE_ROOM - first, &decoded);
    size_t kept = first;
    *repaint = false;
    // Closes gaps in place; kept never passes i, so no unread entry is overwritten. With 2 waiting
    // and A, Ctrl+L, B decoded, B moves from slot 4 to 3 and count becomes 4.
    for (size_t i = first; i < first + decoded; ++i) {
        if (queue->keys[i].code == KEY_CTRL_L)
            *repaint = true;
        else
            queue->keys[kept++] = queue->keys[i];
    }
    queue->count = kept;
    return used;
}

bool key_queue_ready(KeyQueue* queue, bool typing_in_field) {
    size_t unwanted = 0;
    while (!typing_in_field && unwanted < queue->count && queue->keys[unwanted].pasted) ++unwanted;
    drop_front(queue, unwanted);
    return queue->count > 0 && queue->keys[0].mouse == MOUSE_NONE;
}

uint16_t key_queue_take(KeyQueue* queue) {
    uint16_t key = queue->keys[0].code;
    drop_front(queue, 1);
    return key;
}

void key_queue_quiet(KeyQueue* queue) { key_stream_quiet(&queue->stream); }

bool key_queue_take_mouse(KeyQueue* queue, StreamKey* act) {
    if (queue->count == 0 || queue->keys[0].mouse == MOUSE_NONE) return false;
    *act = queue->keys[0];
    drop_front(queue, 1);
    return true;
}
