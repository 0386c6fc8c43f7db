// DOS file services on a POSIX file system. A name is looked up in the
// current directory only: the exact name first, then a case-insensitive match
// (the first in byte order when several exist, so the choice is stable).
//
// A write goes only into the file that the latest read opened (same device
// and inode), still as long as it was, and only while every byte that read
// moved still holds what it held, checked through the descriptor that
// writes; times, permission bits and links are not the file and may change.
// It goes only whole: the room left in the file and the file-size limit are
// checked before the first byte moves, so no file ever holds part of a
// block. Anything else fails as a write, with nothing written.
//
// The read's descriptor, opened for reading and writing where the file
// allows it, stays open after its close for the save: the save then asks
// the name once more (still this file, as long, not made read-only) and
// needs no open of its own. Seeks only note the offset; the transfers go
// there.
//
// Every failure is also noted with its step and errno (file_failure.h), so
// the command line can say why it ended.
#include "platform/files.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/common/ascii.h"
#include "platform/posix/write_check.h"
#include "platform/shell/file_failure.h"

namespace {

FileFailure last_failure;
FileStep opening = STEP_NONE;  // the step of the open under way

// Keeps the first failure since the latest open: it is the cause, whatever
// fails after it.
bool fail(FileStep step, int error, const std::string& reason = "") {
    if (last_failure.step != STEP_NONE) return false;
    last_failure.step = step;
    last_failure.error = error;
    last_failure.reason = reason;
    return false;
}

std::string number(long long value) { return std::to_string(value); }

// What a name is when it is not a regular file; directories have an errno of their own.
bool fail_not_regular(const struct stat& st) {
    if (S_ISDIR(st.st_mode)) return fail(opening, EISDIR);
    const char* kind = S_ISFIFO(st.st_mode)   ? "a FIFO"
                       : S_ISCHR(st.st_mode)  ? "a character device"
                       : S_ISBLK(st.st_mode)  ? "a block device"
                       : S_ISSOCK(st.st_mode) ? "a socket"
                                              : "no regular file";
    return fail(opening, 0, std::string("it is ") + kind + ", not a regular file");
}

bool plain_name(const char* name) { return name[0] != 0 && std::strchr(name, '/') == nullptr; }

// Finds the name in the current directory and stats what it names, through
// a symbolic link. One stat for the exact name; the directory is read only
// when nothing answers to it.
bool find_in_current_directory(const char* name, std::string* path, struct stat* st) {
    if (stat(name, st) == 0) {
        *path = name;
        return true;
    }
    if (errno != ENOENT) return fail(opening, errno);
    std::string best;
    bool exact = false;  // the exact name is there, as a dangling link
    DIR* dir = opendir(".");
    if (dir == nullptr) return fail(opening, errno);
    while (dirent* entry = readdir(dir)) {
        if (std::strcmp(entry->d_name, name) == 0) exact = true;
        if (!ascii_same_name(entry->d_name, name)) continue;
        if (best.empty() || std::strcmp(entry->d_name, best.c_str()) < 0) best = entry->d_name;
    }
    closedir(dir);
    if (exact) return fail(opening, 0, "it is a symbolic link to a file that does not exist");
    if (best.empty()) return fail(opening, ENOENT);
    *path = best;
    last_failure.name = best;
    return stat(best.c_str(), st) == 0 || fail(opening, errno);
}

// A file with no write bit at all is treated as DOS treats its read-only
// attribute: it cannot be opened for writing, not even by root.
bool read_only(const struct stat& st) { return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0; }

// Bytes a read moved, where it found them.
struct SeenBytes {
    off_t at;
    std::string bytes;
};

// The file the latest read opened, as it was when it was opened, and what
// the reads through it saw.
struct FileRead {
    bool known;
    dev_t device;
    ino_t inode;
    off_t size;
    std::vector<SeenBytes> seen;
    int kept_fd;  // open for reading and writing, for the save; -1: none
};
FileRead last_read = {false, 0, 0, 0, {}, -1};

void close_kept() {
    if (last_read.kept_fd >= 0) close(last_read.kept_fd);
    last_read.kept_fd = -1;
}

std::string byte_text(unsigned char byte) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

// What tells this file from the one read, in the words of the reason; ""
// when it is the same file, as long as it was.
std::string change_from_read(const struct stat& st) {
    if (!last_read.known)
        return "it was not read first, so nothing tells that it is the file the record came from";
    if (st.st_dev != last_read.device || st.st_ino != last_read.inode)
        return "it is not the file that was read: another file has taken its name since";
    if (st.st_size != last_read.size)
        return "it has changed since it was read: it was " + number(last_read.size) +
               " bytes long and is now " + number(st.st_size);
    return "";
}

// What a handle knows of its file. The program keeps one open at a time.
struct OpenFile {
    bool in_use;
    int fd;      // -1 for a handle that refuses to write
    off_t size;  // as the open found it
    off_t position;
    bool reading;  // the handle of the latest read: what it moves is kept
};
OpenFile open_files[4];

OpenFile* file_of(uint16_t handle) {
    if (handle == 0 || handle > sizeof open_files / sizeof open_files[0]) return nullptr;
    OpenFile* file = &open_files[handle - 1];
    return file->in_use ? file : nullptr;
}

bool hand_out(int fd, off_t size, uint16_t* handle, bool reading = false) {
    for (uint16_t i = 0; i < sizeof open_files / sizeof open_files[0]; ++i) {
        if (open_files[i].in_use) continue;
        open_files[i] = {true, fd, size, 0, reading};
        *handle = static_cast<uint16_t>(i + 1);
        return true;
    }
    return fail(opening, EMFILE);
}

// Whether what the open gave is a regular file, noting why not.
bool opened_regular(int fd, struct stat* st) {
    if (fstat(fd, st) != 0) return fail(opening, errno);
    return S_ISREG(st->st_mode) || fail_not_regular(*st);
}

const char* const NOTHING_WRITTEN = "; nothing was written";

// A handle that refuses to write; the write then fails with this reason.
bool hand_out_refusing(const std::string& why, uint16_t* handle) {
    fail(STEP_WRITE, 0, why + NOTHING_WRITTEN);
    return hand_out(-1, 0, handle);
}

// For reading and writing where the file lets this user, so that a save
// can use the same descriptor; else for reading alone.
bool open_for_reading(const char* path, const struct stat& before, uint16_t* handle) {
    const int flags = O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
    int fd = read_only(before) ? -1 : open(path, O_RDWR | flags);
    const bool both = fd >= 0;
    if (!both) fd = open(path, O_RDONLY | flags);
    if (fd < 0) return fail(opening, errno);
    struct stat st;
    if (!opened_regular(fd, &st) || !hand_out(fd, st.st_size, handle, true)) {
        close(fd);
        return false;
    }
    last_read = {true, st.st_dev, st.st_ino, st.st_size, {}, both ? fd : -1};
    return true;
}

// What DOS would refuse to open fails here as an open; a regular file that
// is not the one read, or not as long, opens as a handle that refuses to
// write, so that the caller sees a failed write. The descriptor reads too:
// the bytes are checked through it.
const char* const READ_ONLY = "it has no write permission bit at all, so it is read-only";

bool open_for_writing(const char* path, const struct stat& before, uint16_t* handle) {
    if (read_only(before)) return fail(opening, 0, READ_ONLY);
    std::string changed = change_from_read(before);
    if (!changed.empty()) return hand_out_refusing(changed, handle);
    // The name still stands for the file read, as long: its descriptor will do.
    if (last_read.kept_fd >= 0) {
        const int kept = last_read.kept_fd;
        last_read.kept_fd = -1;
        if (hand_out(kept, before.st_size, handle)) return true;
        close(kept);
        return false;
    }
    int fd = open(path, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail(opening, errno);
    struct stat st;
    if (!opened_regular(fd, &st)) {
        close(fd);
        return false;
    }
    if (read_only(st)) {
        close(fd);
        return fail(opening, 0, READ_ONLY);
    }
    changed = change_from_read(st);
    if (!changed.empty()) {
        close(fd);
        return hand_out_refusing(changed, handle);
    }
    if (!hand_out(fd, st.st_size, handle)) {
        close(fd);
        return false;
    }
    return true;
}

// Whether the file-size limit lets a block end at this offset; beyond it the
// kernel would cut the write short.
bool within_size_limit(off_t start, off_t end) {
    struct rlimit limit;
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0) return fail(STEP_WRITE, errno);
    if (limit.rlim_cur == RLIM_INFINITY || static_cast<rlim_t>(end) <= limit.rlim_cur) return true;
    return fail(STEP_WRITE, 0,
                "the " + number(end - start) + " bytes to write at byte " + number(start) + " end at byte " +
                    number(end) + ", past the file-size limit (ulimit -f) of " +
                    number(static_cast<long long>(limit.rlim_cur)) + " bytes; nothing was written");
}

// Whether every byte the latest read moved still holds what it held, and
// the block to write lies within them, read through the descriptor that
// writes. A rewrite that put the times back still shows here; one that
// changed only bytes no read saw does not matter.
bool still_as_read(int fd, off_t start, off_t end) {
    bool covered = false;
    for (const SeenBytes& seen : last_read.seen) {
        const off_t seen_end = seen.at + static_cast<off_t>(seen.bytes.size());
        covered = covered || (seen.at <= start && end <= seen_end);
        std::string now(seen.bytes.size(), '\0');
        size_t done = 0;
        while (done < now.size()) {
            ssize_t n = pread(fd, &now[done], now.size() - done, seen.at + static_cast<off_t>(done));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return fail(STEP_WRITE, errno);
            if (n == 0) break;
            done += static_cast<size_t>(n);
        }
        if (done < now.size())
            return fail(STEP_WRITE, 0,
                        "it has changed since it was read: it now ends at byte " +
                            number(seen.at + static_cast<off_t>(done)) + NOTHING_WRITTEN);
        for (size_t i = 0; i < now.size(); ++i)
            if (now[i] != seen.bytes[i])
                return fail(STEP_WRITE, 0,
                            "it has changed since it was read: byte " +
                                number(seen.at + static_cast<off_t>(i)) + " held " +
                                byte_text(static_cast<unsigned char>(seen.bytes[i])) + " and now holds " +
                                byte_text(static_cast<unsigned char>(now[i])) + NOTHING_WRITTEN);
    }
    if (covered) return true;
    return fail(STEP_WRITE, 0,
                "bytes " + number(start) + " to " + number(end - 1) +
                    " were not read first, so nothing tells what they held" + NOTHING_WRITTEN);
}

// The bytes just written are what the file now holds where a read saw it.
void note_written(off_t start, const char* bytes, size_t count) {
    for (SeenBytes& seen : last_read.seen)
        for (size_t i = 0; i < seen.bytes.size(); ++i) {
            const off_t at = seen.at + static_cast<off_t>(i);
            if (at >= start && at < start + static_cast<off_t>(count)) seen.bytes[i] = bytes[at - start];
        }
}

}  // namespace

const FileFailure& file_failure() { return last_failure; }

std::string write_refusal(const char* name) {
    // A question, not a call of the program's: what it finds is not kept.
    const FileFailure failure = last_failure;
    const FileStep step = opening;
    last_failure = {STEP_NONE, 0, "", name};
    std::string path, why;
    struct stat st;
    if (plain_name(name) && find_in_current_directory(name, &path, &st) && S_ISREG(st.st_mode) &&
        faccessat(AT_FDCWD, path.c_str(), R_OK, AT_EACCESS) == 0) {
        if (read_only(st))
            why = READ_ONLY;
        else if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
            why = std::strerror(errno);
    }
    last_failure = failure;
    opening = step;
    return why;
}

bool file_open(const char* name, uint8_t access, uint16_t* handle) {
    opening = access == FILE_ACCESS_WRITE ? STEP_OPEN_FOR_WRITING : STEP_OPEN_FOR_READING;
    last_failure = {STEP_NONE, 0, "", name};
    if (!plain_name(name) || (access != FILE_ACCESS_READ && access != FILE_ACCESS_WRITE))
        return fail(opening, EINVAL);
    // Each read starts over: a save goes only into the file of the latest one.
    if (access == FILE_ACCESS_READ) {
        close_kept();
        last_read.known = false;
    }
    // Devices, FIFOs and the like are refused before they are opened, as an
    // open alone can act there; O_NONBLOCK and the fstat after the open cover
    // a name that changes in between.
    std::string path;
    struct stat before;
    if (!find_in_current_directory(name, &path, &before)) return false;
    if (!S_ISREG(before.st_mode)) return fail_not_regular(before);
    if (access == FILE_ACCESS_READ) return open_for_reading(path.c_str(), before, handle);
    return open_for_writing(path.c_str(), before, handle);
}

bool file_seek(uint16_t handle, uint32_t offset) {
    OpenFile* file = file_of(handle);
    if (file == nullptr) return fail(STEP_SEEK, EBADF);
    file->position = static_cast<off_t>(offset);
    return true;
}

bool file_read(uint16_t handle, void* buffer, uint16_t count, uint16_t* moved) {
    *moved = 0;
    OpenFile* file = file_of(handle);
    if (file == nullptr || file->fd < 0) return fail(STEP_READ, EBADF);
    // One block, as DOS moves it: keep reading until the count or the end of the file.
    size_t done = 0;
    bool ok = true;
    while (done < count) {
        ssize_t n = pread(file->fd, static_cast<char*>(buffer) + done, count - done,
                          file->position + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = fail(STEP_READ, errno);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    const off_t start = file->position;
    file->position += static_cast<off_t>(done);
    *moved = static_cast<uint16_t>(done);
    if (file->reading && done > 0)
        last_read.seen.push_back({start, std::string(static_cast<const char*>(buffer), done)});
    // Not a failure of the call, but the caller wanted the whole block.
    if (ok && done < count)
        fail(STEP_READ, 0,
             "only " + number(static_cast<long long>(done)) + " of the " + number(count) + " bytes at byte " +
                 number(start) + ": the file is " + number(file->size) + " bytes long");
    return ok;
}

// Never lengthens the file and never stops half-way on purpose: a block that
// would not fit whole is not begun. The data is on the disk before success.
bool file_write(uint16_t handle, const void* buffer, uint16_t count, uint16_t* moved) {
    *moved = 0;
    OpenFile* file = file_of(handle);
    if (file == nullptr || file->fd < 0) return fail(STEP_WRITE, EBADF);
    const off_t start = file->position;
    const off_t end = start + count;
    if (end > file->size)
        return fail(STEP_WRITE, 0,
                    "the " + number(count) + " bytes to write at byte " + number(start) + " end at byte " +
                        number(end) + ", past the end of the file at byte " + number(file->size) +
                        "; nothing was written");
    if (!within_size_limit(start, end) || !still_as_read(file->fd, start, end)) return false;
    if (lseek(file->fd, start, SEEK_SET) != start) return fail(STEP_SEEK, errno);
    size_t done = 0;
    while (done < count) {
        ssize_t n = write(file->fd, static_cast<const char*>(buffer) + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fail(STEP_WRITE, errno);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    file->position += static_cast<off_t>(done);
    *moved = static_cast<uint16_t>(done);
    note_written(start, static_cast<const char*>(buffer), done);
    if (done < count)
        return fail(STEP_WRITE, 0,
                    "only " + number(static_cast<long long>(done)) + " of the " + number(count) +
                        " bytes were written");
    return fsync(file->fd) == 0 || fail(STEP_FLUSH, errno);
}

bool file_close(uint16_t handle) {
    OpenFile* file = file_of(handle);
    if (file == nullptr) return fail(STEP_CLOSE, EBADF);
    file->in_use = false;
    if (file->fd >= 0 && file->fd == last_read.kept_fd) return true;  // the save's, later
    return file->fd < 0 || close(file->fd) == 0 || fail(STEP_CLOSE, errno);
}
