// DOS file services on Windows, with the POSIX host's rules: a name is
// looked up in the current directory only; only a regular file opens; a
// file with the read-only attribute does not open for writing; a write goes
// only into the file the latest read opened, as it was then (same volume
// and file index, size, write and change times, and the bytes read, all
// checked again through the handle that writes, which keeps other writers
// out until it closes), only whole, never past the end, and is flushed to
// the disk before success. Ctrl+C and Ctrl+Break wait while it saves
// (save_guard.h). Every failure is noted with its step and the system's
// error number (file_failure.h).
#include "platform/files.h"

#include <windows.h>

#include <cstring>
#include <string>

#include "platform/shell/file_failure.h"
#include "platform/windows/read_only.h"
#include "platform/windows/save_guard.h"
#include "platform/windows/wide_text.h"

namespace {

FileFailure last_failure;
FileStep opening = STEP_NONE;

bool fail(FileStep step, DWORD error, const std::string& reason = "") {
    if (last_failure.step != STEP_NONE) return false;
    last_failure.step = step;
    last_failure.error = static_cast<int>(error);
    last_failure.reason = reason;
    return false;
}

std::string number(long long value) { return std::to_string(value); }

bool plain_name(const char* name) { return name[0] != 0 && std::strpbrk(name, "/\\:") == nullptr; }

// The bytes of the file the program looks at: the record and what is before it.
enum : unsigned { KEPT_BYTES = 96 };

// The file the latest read opened, as it was when it was opened.
struct FileIdentity {
    bool known;
    DWORD volume;
    DWORD index_high, index_low;
    unsigned long long size;
    FILETIME written;
    LARGE_INTEGER changed;
    uint8_t bytes[KEPT_BYTES];  // as read
    bool byte_read[KEPT_BYTES];
};
FileIdentity last_read;

bool identity_of(HANDLE file, FileIdentity* identity) {
    BY_HANDLE_FILE_INFORMATION info;
    FILE_BASIC_INFO basic;
    if (!GetFileInformationByHandle(file, &info) ||
        !GetFileInformationByHandleEx(file, FileBasicInfo, &basic, sizeof basic))
        return false;
    identity->volume = info.dwVolumeSerialNumber;
    identity->index_high = info.nFileIndexHigh;
    identity->index_low = info.nFileIndexLow;
    identity->size = (static_cast<unsigned long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    identity->written = info.ftLastWriteTime;
    identity->changed = basic.ChangeTime;
    return true;
}

bool same_identity(const FileIdentity& a, const FileIdentity& b) {
    return a.volume == b.volume && a.index_high == b.index_high && a.index_low == b.index_low &&
           a.size == b.size && CompareFileTime(&a.written, &b.written) == 0 &&
           a.changed.QuadPart == b.changed.QuadPart;
}

// The bytes the read took, read again through this handle.
bool same_bytes(HANDLE file) {
    uint8_t now[KEPT_BYTES];
    DWORD got = 0;
    LARGE_INTEGER start = {};
    if (!SetFilePointerEx(file, start, nullptr, FILE_BEGIN) ||
        !ReadFile(file, now, KEPT_BYTES, &got, nullptr))
        return false;
    for (unsigned i = 0; i < KEPT_BYTES; ++i)
        if (last_read.byte_read[i] && (i >= got || now[i] != last_read.bytes[i])) return false;
    return true;
}

struct HostFile {
    bool in_use;
    HANDLE file;  // INVALID_HANDLE_VALUE for a handle that refuses to write
    bool writing;
    unsigned long long size;
    unsigned long long position;
};
HostFile open_files[4];

HostFile* file_of(uint16_t handle) {
    if (handle == 0 || handle > sizeof open_files / sizeof open_files[0]) return nullptr;
    HostFile* file = &open_files[handle - 1];
    return file->in_use ? file : nullptr;
}

bool hand_out(HANDLE file, bool writing, unsigned long long size, uint16_t* handle) {
    for (uint16_t i = 0; i < sizeof open_files / sizeof open_files[0]; ++i) {
        if (open_files[i].in_use) continue;
        open_files[i] = {true, file, writing, size, 0};
        *handle = static_cast<uint16_t>(i + 1);
        if (writing) save_guard_begin();
        return true;
    }
    return fail(opening, ERROR_TOO_MANY_OPEN_FILES);
}

const char* const NOT_THE_FILE_READ =
    "it is not the file that was read, or it has changed since (replaced, cut, grown or rewritten); "
    "nothing was written";
const char* const READ_ONLY = "it has the read-only attribute";

bool hand_out_refusing(uint16_t* handle) {
    fail(STEP_WRITE, 0, NOT_THE_FILE_READ);
    return hand_out(INVALID_HANDLE_VALUE, false, 0, handle);
}

// What the name is when it is not a regular file.
bool regular(HANDLE file, DWORD attributes) {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return fail(opening, 0, "Is a directory");
    if (GetFileType(file) != FILE_TYPE_DISK) return fail(opening, 0, "it is a device, not a regular file");
    return true;
}

HANDLE open_handle(const std::u16string& name, DWORD access, DWORD share) {
    return CreateFileW(reinterpret_cast<const wchar_t*>(name.c_str()), access, share, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool open_for_reading(const std::u16string& name, DWORD attributes, uint16_t* handle) {
    HANDLE file = open_handle(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
    if (file == INVALID_HANDLE_VALUE) return fail(opening, GetLastError());
    FileIdentity identity = {};
    if (!regular(file, attributes) || (!identity_of(file, &identity) && !fail(opening, GetLastError())) ||
        !hand_out(file, false, identity.size, handle)) {
        CloseHandle(file);
        return false;
    }
    last_read = identity;
    last_read.known = true;
    return true;
}

// What DOS would refuse to open fails here as an open; a regular file that
// is not the one read opens as a handle that refuses to write.
bool open_for_writing(const std::u16string& name, DWORD attributes, uint16_t* handle) {
    if (attributes & FILE_ATTRIBUTE_READONLY) return fail(opening, 0, READ_ONLY);
    if (!last_read.known) return hand_out_refusing(handle);
    HANDLE file = open_handle(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ);
    if (file == INVALID_HANDLE_VALUE) return fail(opening, GetLastError());
    FileIdentity now = {};
    if (!regular(file, attributes) || (!identity_of(file, &now) && !fail(opening, GetLastError()))) {
        CloseHandle(file);
        return false;
    }
    if (!same_identity(now, last_read) || !same_bytes(file)) {
        CloseHandle(file);
        return hand_out_refusing(handle);
    }
    if (!hand_out(file, true, now.size, handle)) {
        CloseHandle(file);
        return false;
    }
    return true;
}

void keep_read_bytes(unsigned long long start, const void* buffer, DWORD count) {
    for (DWORD i = 0; i < count && start + i < KEPT_BYTES; ++i) {
        last_read.bytes[start + i] = static_cast<const uint8_t*>(buffer)[i];
        last_read.byte_read[start + i] = true;
    }
}

}  // namespace

const FileFailure& file_failure() { return last_failure; }

bool file_read_only(const char* name) {
    const DWORD attributes =
        GetFileAttributesW(reinterpret_cast<const wchar_t*>(utf16_from_utf8(name).c_str()));
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) &&
           (attributes & FILE_ATTRIBUTE_READONLY);
}

bool file_open(const char* name, uint8_t access, uint16_t* handle) {
    opening = access == FILE_ACCESS_WRITE ? STEP_OPEN_FOR_WRITING : STEP_OPEN_FOR_READING;
    last_failure = {STEP_NONE, 0, "", name};
    if (!plain_name(name) || (access != FILE_ACCESS_READ && access != FILE_ACCESS_WRITE))
        return fail(opening, ERROR_INVALID_PARAMETER);
    if (access == FILE_ACCESS_READ) last_read = {};
    const std::u16string wide = utf16_from_utf8(name);
    const DWORD attributes = GetFileAttributesW(reinterpret_cast<const wchar_t*>(wide.c_str()));
    if (attributes == INVALID_FILE_ATTRIBUTES) return fail(opening, GetLastError());
    // Before the open, which a directory would refuse only as access denied;
    // in the POSIX host's words.
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return fail(opening, 0, "Is a directory");
    if (access == FILE_ACCESS_READ) return open_for_reading(wide, attributes, handle);
    return open_for_writing(wide, attributes, handle);
}

bool file_seek(uint16_t handle, uint32_t offset) {
    HostFile* file = file_of(handle);
    if (file == nullptr) return fail(STEP_SEEK, ERROR_INVALID_HANDLE);
    LARGE_INTEGER to;
    to.QuadPart = offset;
    if (file->file != INVALID_HANDLE_VALUE && !SetFilePointerEx(file->file, to, nullptr, FILE_BEGIN))
        return fail(STEP_SEEK, GetLastError());
    file->position = offset;
    return true;
}

bool file_read(uint16_t handle, void* buffer, uint16_t count, uint16_t* moved) {
    *moved = 0;
    HostFile* file = file_of(handle);
    if (file == nullptr || file->file == INVALID_HANDLE_VALUE) return fail(STEP_READ, ERROR_INVALID_HANDLE);
    DWORD done = 0;
    bool ok = true;
    while (done < count) {
        DWORD n = 0;
        if (!ReadFile(file->file, static_cast<char*>(buffer) + done, count - done, &n, nullptr)) {
            ok = fail(STEP_READ, GetLastError());
            break;
        }
        if (n == 0) break;
        done += n;
    }
    const unsigned long long start = file->position;
    if (!file->writing) keep_read_bytes(start, buffer, done);
    file->position += done;
    *moved = static_cast<uint16_t>(done);
    if (ok && done < count)
        fail(STEP_READ, 0,
             "only " + number(done) + " of the " + number(count) + " bytes at byte " +
                 number(static_cast<long long>(start)) + ": the file is " +
                 number(static_cast<long long>(file->size)) + " bytes long");
    return ok;
}

bool file_write(uint16_t handle, const void* buffer, uint16_t count, uint16_t* moved) {
    *moved = 0;
    HostFile* file = file_of(handle);
    if (file == nullptr || file->file == INVALID_HANDLE_VALUE) return fail(STEP_WRITE, ERROR_INVALID_HANDLE);
    const long long start = static_cast<long long>(file->position);
    const long long end = start + count;
    if (static_cast<unsigned long long>(end) > file->size)
        return fail(STEP_WRITE, 0,
                    "the " + number(count) + " bytes to write at byte " + number(start) + " end at byte " +
                        number(end) + ", past the end of the file at byte " +
                        number(static_cast<long long>(file->size)) + "; nothing was written");
    DWORD done = 0;
    while (done < count) {
        DWORD n = 0;
        if (!WriteFile(file->file, static_cast<const char*>(buffer) + done, count - done, &n, nullptr)) {
            fail(STEP_WRITE, GetLastError());
            break;
        }
        if (n == 0) break;
        done += n;
    }
    file->position += done;
    *moved = static_cast<uint16_t>(done);
    if (done < count)
        return fail(STEP_WRITE, 0,
                    "only " + number(done) + " of the " + number(count) + " bytes were written");
    return FlushFileBuffers(file->file) || fail(STEP_FLUSH, GetLastError());
}

bool file_close(uint16_t handle) {
    HostFile* file = file_of(handle);
    if (file == nullptr) return fail(STEP_CLOSE, ERROR_INVALID_HANDLE);
    file->in_use = false;
    const bool closed =
        file->file == INVALID_HANDLE_VALUE || CloseHandle(file->file) || fail(STEP_CLOSE, GetLastError());
    if (file->writing) save_guard_end();
    return closed;
}
