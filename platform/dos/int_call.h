// Software interrupts from a register record: every DOS and BIOS service of
// the DOS host fills the registers it sets by name, then calls int_service.
#pragma once
#include <stdint.h>

// Each general register as real-mode code names it: EAX, AX, AH and AL are
// one register, and so on (an anonymous struct is a g++ extension; only g++
// builds this, for the 16-bit target).
struct IntRegs {
    union {
        uint32_t eax;
        uint16_t ax;
        __extension__ struct {
            uint8_t al, ah;
        };
    };
    union {
        uint32_t ebx;
        uint16_t bx;
        __extension__ struct {
            uint8_t bl, bh;
        };
    };
    union {
        uint32_t ecx;
        uint16_t cx;
        __extension__ struct {
            uint8_t cl, ch;
        };
    };
    union {
        uint32_t edx;
        uint16_t dx;
        __extension__ struct {
            uint8_t dl, dh;
        };
    };
    uint32_t esi, edi;
    uint32_t eflags;  // in: only the carry flag is used; out: the flags the service returned
};

// The layout int_call.S takes.
static_assert(sizeof(IntRegs) == 28);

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

// The one record of the common services, made ready by service_regs: the
// caller sets the registers the service takes, int_service issues it and
// leaves what it returned in the same record.
IntRegs* service_regs();
IntRegs* int_service(uint8_t vector);

inline bool carry_set(const IntRegs* regs) { return (regs->eflags & FLAG_CARRY) != 0; }

// The offset of a near pointer, as DOS takes it in DX or BX.
inline uint16_t near_offset(const void* pointer) {
    return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(pointer));
}
