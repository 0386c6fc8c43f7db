// DOS file services, INT 21h; the carry flag reports failure.
#include "platform/files.h"
#include "platform/dos/int_call.h"

namespace {

enum : uint8_t { DOS = 0x21 };

bool transfer(uint32_t function, uint16_t handle, const void* buffer, uint16_t count, uint16_t* moved) {
    const IntRegs* regs = int_service(DOS, function, handle, count, near_offset(buffer));
    if (carry_set(regs)) return false;
    *moved = static_cast<uint16_t>(regs->eax);
    return true;
}

}  // namespace

bool file_open(const char* name, uint8_t access, uint16_t* handle) {
    const IntRegs* regs = int_service(DOS, 0x3D00u | access, 0, 0, near_offset(name));
    if (carry_set(regs)) return false;
    *handle = static_cast<uint16_t>(regs->eax);
    return true;
}

bool file_seek(uint16_t handle, uint32_t offset) {
    return !carry_set(int_service(DOS, 0x4200, handle, offset >> 16, offset & 0xFFFF));
}

bool file_read(uint16_t handle, void* buffer, uint16_t count, uint16_t* moved) {
    return transfer(0x3F00, handle, buffer, count, moved);
}

// A write of 0 bytes would cut the file at the file pointer.
bool file_write(uint16_t handle, const void* buffer, uint16_t count, uint16_t* moved) {
    if (count == 0) {
        *moved = 0;
        return true;
    }
    return transfer(0x4000, handle, buffer, count, moved);
}

bool file_close(uint16_t handle) { return !carry_set(int_service(DOS, 0x3E00, handle)); }
