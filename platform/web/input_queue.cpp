// The queue between the page's events and the core's checks for input.
#include "platform/web/input_queue.h"

#include "platform/web/page.h"

namespace web {
namespace {

enum : uint16_t { QUEUE_SIZE = 256 };
Input queue[QUEUE_SIZE];
// A ring: the waiting inputs are the count slots from first on, wrapping at the end, so first
// stays below 256 while count may reach it.
uint16_t first = 0, count = 0;

}  // namespace

bool queue_push(Input input) {
    if (count == QUEUE_SIZE) return false;
    // With first 250 and count 10, the new input goes to slot 260 % 256 = 4.
    queue[(first + count) % QUEUE_SIZE] = input;
    ++count;
    return true;
}

// Points into the ring itself: once popped, the slot may be overwritten by a later push, so copy
// what is needed first.
const Input* queue_front() { return count == 0 ? nullptr : &queue[first]; }

void queue_pop() {
    // Without this check count would wrap from 0 to 65535.
    if (count == 0) return;
    first = static_cast<uint16_t>((first + 1) % QUEUE_SIZE);
    --count;
}

}  // namespace web

// The page's side: 1 when the input was queued.
extern "C" {
PELKO_PAGE_EXPORT(input_key) int32_t input_key(uint32_t key) {
    return web::queue_push({web::INPUT_KEY, 0, static_cast<uint16_t>(key), 0, 0});
}
PELKO_PAGE_EXPORT(input_pasted_key) int32_t input_pasted_key(uint32_t key) {
    return web::queue_push({web::INPUT_PASTED, 0, static_cast<uint16_t>(key), 0, 0});
}
PELKO_PAGE_EXPORT(input_press) int32_t input_press(uint32_t row, uint32_t column) {
    return web::queue_push({web::INPUT_PRESS, 0, 0, static_cast<uint8_t>(row), static_cast<uint8_t>(column)});
}
PELKO_PAGE_EXPORT(input_wheel) int32_t input_wheel(int32_t notches) {
    return web::queue_push({web::INPUT_WHEEL, static_cast<int8_t>(notches), 0, 0, 0});
}
PELKO_PAGE_EXPORT(input_pending) uint32_t input_pending() { return web::queue_front() != nullptr; }
}
