#include "platform/dos/int_call.h"

namespace {
// One record for every call keeps each service down to its register values.
IntRegs regs;
}  // namespace

const IntRegs* int_service(uint8_t vector, uint32_t eax, uint32_t ebx, uint32_t ecx, uint32_t edx) {
    init_regs(&regs);
    regs.eax = eax;
    regs.ebx = ebx;
    regs.ecx = ecx;
    regs.edx = edx;
    int_call(vector, &regs, &regs);
    return &regs;
}
