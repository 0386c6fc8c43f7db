// DOS file services, INT 21h; the carry flag reports failure. Implements
// platform/files.h as DOS has it; pretends nothing.
#include "platform/files.h"
#include "platform/dos/int_call.h"

namespace {

enum : uint8_t { DOS = 0x21 };

// 3Fh read, 40h write: BX the handle, CX the count, DS:DX the buffer; AX the count moved.
bool transfer(uint8_t function, uint16_t handle, const void* buffer, uint16_t count, uint16_t* moved) {
    IntRegs* regs = service_regs();
    regs->ah = function;
    regs->bx = handle;
    regs->cx = count;
    regs->dx = near_offset(buffer);
    if (carry_set(int_service(DOS))) return false;
    *moved = regs->ax;
    return true;
}

}  // namespace

// 3Dh: AL the access code, DS:DX the name; AX the handle.
bool file_open(const char* name, uint8_t access, uint16_t* handle) {
    IntRegs* regs = service_regs();
    regs->ah = 0x3D;
    regs->al = access;
    regs->dx = near_offset(name);
    if (carry_set(int_service(DOS))) return false;
    *handle = regs->ax;
    return true;
}

// 42h: AL the method (00h, from the start), BX the handle, CX:DX the offset.
bool file_seek(uint16_t handle, uint32_t offset) {
    IntRegs* regs = service_regs();
    regs->ah = 0x42;
    regs->bx = handle;
    regs->cx = static_cast<uint16_t>(offset >> 16);
    regs->dx = static_cast<uint16_t>(offset);
    return !carry_set(int_service(DOS));
}

bool file_read(uint16_t handle, void* buffer, uint16_t count, uint16_t* moved) {
    return transfer(0x3F, handle, buffer, count, moved);
}

// A write of 0 bytes would cut the file at the file pointer.
bool file_write(uint16_t handle, const void* buffer, uint16_t count, uint16_t* moved) {
    if (count == 0) {
        *moved = 0;
        return true;
    }
    return transfer(0x40, handle, buffer, count, moved);
}

// 3Eh: BX the handle.
bool file_close(uint16_t handle) {
    IntRegs* regs = service_regs();
    regs->ah = 0x3E;
    regs->bx = handle;
    return !carry_set(int_service(DOS));
}
