// Bytes copied between any two segments of the machine.
#pragma once
#include <stdint.h>

// Copies with rep movsb, so a zero count moves nothing; our_segment gives the segment for near
// data.
inline void far_copy(uint16_t to_segment, uint16_t to_offset, uint16_t from_segment, uint16_t from_offset,
                     uint16_t count) {
    // Both segments arrive in registers, since a memory operand could be read through the changed
    // DS.
    asm volatile(
        "pushw %%ds\n\tpushw %%es\n\tmovw %w3, %%es\n\tmovw %w4, %%ds\n\trep movsb\n\tpopw %%es\n\tpopw %%ds"
        : "+S"(from_offset), "+D"(to_offset), "+c"(count)
        : "r"(to_segment), "r"(from_segment)
        : "memory");
}

inline uint16_t our_segment() {
    uint16_t segment;
    // A .COM starts with its code and data in one segment, so CS serves for both.
    asm("movw %%cs, %0" : "=r"(segment));
    return segment;
}
