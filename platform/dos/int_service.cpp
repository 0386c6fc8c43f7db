#include "platform/dos/int_call.h"

namespace {
// One record for every call keeps each service down to its register values.
IntRegs regs;
}  // namespace

IntRegs* service_regs() {
    init_regs(&regs);
    return &regs;
}

IntRegs* int_service(uint8_t vector) {
    int_call(vector, &regs, &regs);
    return &regs;
}
