// The POSIX file host on real files: PELKO.COM of any content, length, kind
// and permission bits is read, then changed, replaced or left alone by
// "another program", then saved under a file-size limit. The read's result
// follows the file; the save writes only into the file that was read (the
// same inode, as long as it was, the bytes the read moved as they were;
// times, permission bits, links and other bytes may change), whole and in
// place; no other byte of any file moves, no file grows or shrinks, and no
// call blocks (a FIFO would hang the run,
// which libFuzzer reports as a time-out).
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/config_record.h"
#include "fuzz/files_input.h"
#include "fuzz/fuzz_check.h"

namespace {

using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;

constexpr size_t RECORD_END = CONFIG_RECORD_OFFSET + CONFIG_RECORD_SIZE;
const timespec OLD_TIME = {1000000000, 0};
const timespec OTHER_TIME = {1100000000, 0};

std::string workspace;
rlimit size_limit_at_start;
const bool root = geteuid() == 0;

void remove_workspace() {
    if (workspace.empty() || chdir("/") != 0) return;
    std::error_code ignored;
    fs::remove_all(workspace, ignored);
}

// One scratch directory for the whole run. Each input enters it, as the host
// looks in the current directory, and leaves it again, so that libFuzzer's
// relative paths keep working.
int directory_at_start = -1;

void enter_workspace() {
    if (!workspace.empty()) {
        fuzz_check(chdir(workspace.c_str()) == 0, "the scratch directory can be entered");
        return;
    }
    directory_at_start = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    fuzz_check(directory_at_start >= 0, "the current directory can be kept");
    const char* base = getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && *base != 0 ? base : "/tmp") + "/pelkocfg-fuzz-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back(0);
    fuzz_check(mkdtemp(name.data()) != nullptr, "a scratch directory can be made");
    char* real = realpath(name.data(), nullptr);  // the checks compare real paths
    fuzz_check(real != nullptr, "the scratch directory has a real path");
    workspace = real;
    free(real);
    fuzz_check(chdir(workspace.c_str()) == 0, "the scratch directory can be entered");
    atexit(remove_workspace);
    // The program ignores it too: a limit must fail the write, not end the run.
    signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &size_limit_at_start);
}

void leave_workspace() { fuzz_check(fchdir(directory_at_start) == 0, "the directory at start is back"); }

void clear_workspace() {
    for (const fs::directory_entry& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
}

void set_times(const char* path, timespec time) {
    const timespec times[2] = {time, time};
    utimensat(AT_FDCWD, path, times, 0);
}

// Whole-file access for the checks, whatever the permission bits say.
Bytes bytes_of(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0 && chmod(path.c_str(), st.st_mode | S_IRUSR) == 0) {
        fd = open(path.c_str(), O_RDONLY | O_NONBLOCK);
        chmod(path.c_str(), st.st_mode & 07777);
    }
    fuzz_check(fd >= 0, "the checks can read every file");
    Bytes bytes(static_cast<size_t>(st.st_size));
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    close(fd);
    bytes.resize(done);
    return bytes;
}

void make_file(const char* path, const Bytes& bytes, mode_t mode, timespec time) {
    int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    fuzz_check(fd >= 0, "the scene can be set up");
    fuzz_check(bytes.empty() || write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()),
               "the scene can be set up");
    close(fd);
    chmod(path, mode);
    set_times(path, time);
}

// Every regular file below the scratch directory, by absolute path.
std::map<std::string, Bytes> every_file() {
    std::map<std::string, Bytes> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(".")) {
        if (entry.symlink_status().type() != fs::file_type::regular) continue;
        files[workspace + "/" + entry.path().lexically_relative(".").string()] = bytes_of(entry.path());
    }
    return files;
}

char fold(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The name the host must take, worked out on its own: the exact one if
// anything has it, else the first case variant in byte order.
std::string name_to_take() {
    struct stat st;
    if (lstat(config_file_name, &st) == 0) return config_file_name;
    std::string best;
    for (const fs::directory_entry& entry : fs::directory_iterator(".")) {
        const std::string name = entry.path().filename().string();
        if (name.size() != std::strlen(config_file_name)) continue;
        bool same = true;
        for (size_t i = 0; i < name.size(); ++i) same = same && fold(name[i]) == fold(config_file_name[i]);
        if (same && (best.empty() || name < best)) best = name;
    }
    return best;
}

// A file as the checks see it, through a link.
struct Seen {
    bool regular = false;
    struct stat st = {};
    Bytes bytes;
    std::string real_path;
};

Seen seen(const std::string& name) {
    Seen s;
    if (name.empty() || stat(name.c_str(), &s.st) != 0 || !S_ISREG(s.st.st_mode)) return s;
    s.regular = true;
    s.bytes = bytes_of(name);
    char* real = realpath(name.c_str(), nullptr);
    fuzz_check(real != nullptr, "a regular file has a real path");
    s.real_path = real;
    free(real);
    return s;
}

// The same file, as long, with the bytes a read of the record moves (those
// of bytes 3 to 94 the file has) as they were.
bool same_file_as_read(const Seen& a, const Seen& b) {
    if (!a.regular || !b.regular || a.st.st_dev != b.st.st_dev || a.st.st_ino != b.st.st_ino ||
        a.st.st_size != b.st.st_size)
        return false;
    const size_t end = std::min(a.bytes.size(), RECORD_END);
    for (size_t i = CONFIG_RECORD_OFFSET; i < end; ++i)
        if (a.bytes[i] != b.bytes[i]) return false;
    return true;
}

void make_scene(const FilesInput& input) {
    fuzz_check(mkdir("elsewhere", 0755) == 0, "the scene can be set up");
    make_file("elsewhere/target", Bytes(300, 0x77), 0644, OLD_TIME);
    const char* name = FILE_NAMES[input.name];
    switch (input.kind) {
        case KIND_REGULAR:
            make_file(name, input.content, input.mode, OLD_TIME);
            break;
        case KIND_MISSING:
            break;
        case KIND_FIFO:
            mkfifo(name, 0666);
            break;
        case KIND_DIRECTORY:
            mkdir(name, 0755);
            break;
        case KIND_LINK_TO_FILE:
            make_file("elsewhere/real", input.content, input.mode, OLD_TIME);
            symlink("elsewhere/real", name);
            break;
        case KIND_DANGLING_LINK:
            symlink("nowhere", name);
            break;
        case KIND_LINK_TO_DIRECTORY:
            symlink("elsewhere", name);
            break;
        case KIND_LINK_TO_DEVICE:
            symlink("/dev/null", name);
            break;
    }
}

// Makes something under a scratch name and renames it over the name, as a
// program replacing a file does; a directory on either side goes first.
template <typename Make>
void put_in_place(const std::string& name, Make make) {
    make("incoming");
    const std::string target = name.empty() ? config_file_name : name;
    std::error_code ignored;
    if (fs::is_directory(fs::symlink_status("incoming")) || fs::is_directory(fs::symlink_status(target)))
        fs::remove_all(target, ignored);
    rename("incoming", target.c_str());
}

// What another program does to the name between the read and the save.
void change_scene(const FilesInput& input, const std::string& name) {
    const Seen now = seen(name);
    switch (input.change) {
        case CHANGE_NONE:
            break;
        case CHANGE_REWRITE:
            if (now.regular && !now.bytes.empty()) {
                Bytes bytes = now.bytes;
                bytes[input.argument % bytes.size()] ^= 0xFF;
                chmod(name.c_str(), now.st.st_mode | S_IWUSR);
                int fd = open(name.c_str(), O_WRONLY);
                if (fd >= 0) {
                    fuzz_check(write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()),
                               "the change can be made");
                    close(fd);
                }
                chmod(name.c_str(), now.st.st_mode & 07777);
            }
            break;
        case CHANGE_TRUNCATE:
            if (now.regular) truncate(name.c_str(), input.argument % (now.st.st_size + 1));
            break;
        case CHANGE_EXTEND:
            if (now.regular) truncate(name.c_str(), now.st.st_size + 1 + input.argument % 64);
            break;
        case CHANGE_REPLACE_FILE:
            if (now.regular) {
                make_file("incoming", now.bytes, now.st.st_mode & 07777, now.st.st_mtim);
                rename("incoming", name.c_str());
            } else {
                put_in_place(name, [&](const char* path) { make_file(path, input.content, 0644, OLD_TIME); });
            }
            break;
        case CHANGE_REPLACE_LINK:
            put_in_place(name, [](const char* path) { symlink("elsewhere/target", path); });
            break;
        case CHANGE_REPLACE_FIFO:
            put_in_place(name, [](const char* path) { mkfifo(path, 0666); });
            break;
        case CHANGE_REPLACE_DIRECTORY:
            put_in_place(name, [](const char* path) { mkdir(path, 0755); });
            break;
        case CHANGE_REMOVE:
            if (!name.empty()) {
                std::error_code ignored;
                fs::remove_all(name, ignored);
            }
            break;
        case CHANGE_CHMOD:
            if (now.regular) chmod(name.c_str(), input.argument & 0777);
            break;
        case CHANGE_TOUCH:
            if (now.regular) set_times(name.c_str(), OTHER_TIME);
            break;
        case CHANGE_EXACT_NAME:
            if (name != config_file_name && now.regular)
                make_file(config_file_name, now.bytes, 0644, OLD_TIME);
            break;
        case CHANGE_RENAME_BACK:
            if (!name.empty()) {
                rename(name.c_str(), "away");
                rename("away", name.c_str());
            }
            break;
    }
}

uint8_t expected_read(const Seen& file) {
    if (!file.regular || !(root || (file.st.st_mode & S_IRUSR))) return RECORD_OPEN_FAILED;
    if (file.bytes.size() < RECORD_END) return RECORD_IO_FAILED;
    const uint8_t* record = file.bytes.data() + CONFIG_RECORD_OFFSET;
    if (record[0] != 0xAD || record[1] != 0xBE) return RECORD_IO_FAILED;
    if (record[2] != 0x02 || record[3] != 0x01) return RECORD_BAD_VERSION;
    return RECORD_OK;
}

// Whether this user may open the file for reading and writing.
bool opens_for_both(const Seen& file) {
    return root || (file.st.st_mode & (S_IWUSR | S_IRUSR)) == (S_IWUSR | S_IRUSR);
}

bool has_write_bits(const Seen& file) { return (file.st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0; }

// What DOS would refuse fails as an open; any other file than the one read,
// or one changed since, a file without room for the record or a limit below
// its end fail as a write. The read's descriptor serves the save where it
// could be opened for both; otherwise the save opens the file itself, and
// this user must be let in now.
uint8_t expected_write(const Seen& read, bool read_opened, const Seen& now, uint32_t limit) {
    if (!now.regular || !has_write_bits(now)) return RECORD_OPEN_FAILED;
    if (!read_opened || !same_file_as_read(read, now)) return RECORD_IO_FAILED;
    const bool kept = has_write_bits(read) && opens_for_both(read);
    if (!kept && !opens_for_both(now)) return RECORD_OPEN_FAILED;
    if (now.bytes.size() < RECORD_END || (limit != 0 && limit < RECORD_END)) return RECORD_IO_FAILED;
    return RECORD_OK;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    enter_workspace();
    clear_workspace();
    const FilesInput input = files_input_from(data, size);
    make_scene(input);

    const std::string read_name = name_to_take();
    const Seen at_read = seen(read_name);
    const auto before_read = every_file();
    ConfigRecord record;
    std::memset(&record, 0x5A, sizeof record);
    const uint8_t read = read_config_record(&record);
    const uint8_t read_expected = expected_read(at_read);
    fuzz_check(read == read_expected, "the read's result follows the file");
    fuzz_check(every_file() == before_read, "a read changes no file");
    if (read == RECORD_OK)
        fuzz_check(std::memcmp(&record, at_read.bytes.data() + CONFIG_RECORD_OFFSET, CONFIG_RECORD_SIZE) == 0,
                   "a good read holds the file's record");

    change_scene(input, read_name);
    const Seen at_save = seen(name_to_take());
    auto files = every_file();
    uint8_t* raw = reinterpret_cast<uint8_t*>(&record);
    raw[input.tweak % CONFIG_RECORD_SIZE] ^= 0xFF;  // so that a write shows

    const uint32_t limit = FILE_SIZE_LIMITS[input.limit];
    rlimit during_save = size_limit_at_start;
    if (limit != 0) during_save.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &during_save);
    const uint8_t written = write_config_record(&record);
    setrlimit(RLIMIT_FSIZE, &size_limit_at_start);

    const uint8_t write_expected =
        expected_write(at_read, read_expected != RECORD_OPEN_FAILED, at_save, limit);
    fuzz_check(written == write_expected, "the save's result follows the file and the limit");
    if (written == RECORD_OK)
        std::memcpy(files[at_save.real_path].data() + CONFIG_RECORD_OFFSET, raw, CONFIG_RECORD_SIZE);
    fuzz_check(
        every_file() == files,
        "only the file read, unchanged, gets the record; no other byte of any file moves, no length changes");
    leave_workspace();
    return 0;
}
