// What a C++ module needs with no C library under it: the block moves the
// compiler may call (bulk memory instructions do the work), the room where
// Asyncify keeps the stack of the wait, and the table of code page 437 for
// the page to draw with.
#include <stddef.h>
#include <stdint.h>

#include "platform/common/cp437.h"
#include "platform/web/page.h"

extern "C" {

void* memcpy(void* to, const void* from, size_t count) {
    __builtin_memcpy(to, from, count);
    return to;
}
void* memmove(void* to, const void* from, size_t count) {
    __builtin_memmove(to, from, count);
    return to;
}
void* memset(void* to, int value, size_t count) {
    __builtin_memset(to, value, count);
    return to;
}

}  // extern "C"

namespace {

// Asyncify's record: where its saved stack starts and ends, then the room.
struct UnwindRoom {
    uint32_t start, end;
    alignas(16) uint8_t room[16384];
};
UnwindRoom unwind_room;

}  // namespace

extern "C" {
PELKO_PAGE_EXPORT(wait_room) UnwindRoom* wait_room() {
    unwind_room.start = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(unwind_room.room));
    unwind_room.end = unwind_room.start + sizeof unwind_room.room;
    return &unwind_room;
}
PELKO_PAGE_EXPORT(glyph_of) uint32_t glyph_of(uint32_t code) {
    return cp437_to_unicode(static_cast<uint8_t>(code));
}
}
