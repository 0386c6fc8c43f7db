// Software interrupts from a register record: every DOS and BIOS service of
// the DOS host is a few lines on top of int_call.
#pragma once
#include <stdint.h>

struct IntRegs {
    uint32_t eax, ebx, ecx, edx, esi, edi;
    uint32_t eflags;  // in: only the carry flag is used; out: the flags the service returned
};

enum : uint32_t { FLAG_CARRY = 0x0001, FLAG_ZERO = 0x0040 };

// Zeroes the record and presets the carry flag, so that a service that never
// clears it reads as a failure.
inline void init_regs(IntRegs* regs) {
    *regs = IntRegs{};
    regs->eflags = FLAG_CARRY;
}

// Loads the registers from in, issues INT vector, stores the registers and
// flags into out (which may be in). DS and ES are kept.
extern "C" void int_call(uint8_t vector, const IntRegs* in, IntRegs* out);

// The common case: a service that takes at most EAX to EDX. Returns the
// registers afterwards, valid until the next call.
const IntRegs* int_service(uint8_t vector, uint32_t eax, uint32_t ebx = 0, uint32_t ecx = 0,
                           uint32_t edx = 0);

inline bool carry_set(const IntRegs* regs) { return (regs->eflags & FLAG_CARRY) != 0; }

// The offset of a near pointer, as DOS takes it in DX or BX.
inline uint32_t near_offset(const void* pointer) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer));
}
