// The real program against attacks on its file while it runs: another file
// put in PELKO.COM's place or the file changed before the save, a file-size
// limit, and an option that carries escape sequences to the terminal. Every
// file comes out as it was, the failure is reported, and the terminal is
// given back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "tests/support/file_trace.h"
#include "tests/support/pty_process.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tools/make_sample/sample_file.h"

namespace {

const int TIMEOUT = 10000;
const char* const WRITE_ERROR = "Error updating PELKO.COM file.";

// Far in the past, as a file manager's executable is, so that any change
// made during the run shows in the time.
void set_old_times(const std::string& path) {
    const timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Every regular file below the directory, by path, with its bytes.
std::map<std::string, Bytes> files_below(const std::string& dir) {
    std::map<std::string, Bytes> files;
    for (const std::string& name : directory_names(dir)) {
        const std::string path = dir + "/" + name;
        struct stat st;
        if (lstat(path.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            for (const auto& [inner, bytes] : files_below(path)) files[inner] = bytes;
        } else if (S_ISREG(st.st_mode)) {
            files[path] = read_file(path);
        }
    }
    return files;
}

// Which files changed and where, or "" when none did.
std::string changes(const std::map<std::string, Bytes>& before, const std::map<std::string, Bytes>& after) {
    std::string text;
    for (const auto& [path, bytes] : after) {
        auto was = before.find(path);
        if (was == before.end()) {
            text += path + ": new; ";
            continue;
        }
        if (was->second == bytes) continue;
        size_t first = 0, last = 0;
        bool any = false;
        for (size_t i = 0; i < bytes.size() && i < was->second.size(); ++i) {
            if (bytes[i] == was->second[i]) continue;
            if (!any) first = i;
            last = i;
            any = true;
        }
        text += path.substr(path.rfind('/') + 1) + ": " + std::to_string(was->second.size()) + " -> " +
                std::to_string(bytes.size()) + " bytes";
        if (any) text += ", bytes " + std::to_string(first) + " to " + std::to_string(last) + " differ";
        text += "; ";
    }
    for (const auto& [path, bytes] : before)
        if (after.count(path) == 0) text += path + ": gone; ";
    return text;
}

// The end of the output, enough to show the last screen.
std::string tail(const std::string& output) {
    return output.size() > 600 ? output.substr(output.size() - 600) : output;
}

// The sample PELKO.COM with settings other than the defaults, so that a
// restore and a save show in every byte of the path.
Bytes start_file() {
    Bytes bytes = sample_file_bytes();
    std::fill(bytes.begin() + 7, bytes.begin() + 58, 'Z');
    return bytes;
}

// A directory with that PELKO.COM and, elsewhere/, a file of its own.
class Scene {
  public:
    Scene() {
        const std::string elsewhere = dir / "elsewhere";
        mkdir(elsewhere.c_str(), 0755);
        write_file(elsewhere + "/target", pattern_bytes(512));
        write_file(dir / "PELKO.COM", start_file());
        set_old_times(dir / "PELKO.COM");
    }
    const std::string& path() const { return dir.path(); }
    std::string operator/(const std::string& name) const { return dir / name; }

  private:
    TempDir dir{false};
};

void replace_with(const std::string& dir, const Bytes& bytes) {
    write_file(dir + "/incoming", bytes);
    ASSERT_EQ(rename((dir + "/incoming").c_str(), (dir + "/PELKO.COM").c_str()), 0);
}

void rewrite_in_place(const std::string& path, const Bytes& bytes) {
    FILE* f = std::fopen(path.c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    ASSERT_EQ(std::fclose(f), 0);
}

// What another program does to PELKO.COM between the read and the save,
// and the reason the save then gives.
struct Swap {
    const char* what;
    void (*change)(const std::string& dir);
    const char* reason;
};
const Swap swaps[] = {
    {"a foreign 57-byte file put in its place",
     [](const std::string& dir) { replace_with(dir, pattern_bytes(57)); },
     "PELKO.COM: it is not the file that was read: another file has taken its name since; nothing was "
     "written"},
    {"a foreign 512-byte file put in its place",
     [](const std::string& dir) { replace_with(dir, pattern_bytes(512)); },
     "PELKO.COM: it is not the file that was read: another file has taken its name since"},
    {"a link into another directory put in its place",
     [](const std::string& dir) {
         ASSERT_EQ(symlink((dir + "/elsewhere/target").c_str(), (dir + "/link").c_str()), 0);
         ASSERT_EQ(rename((dir + "/link").c_str(), (dir + "/PELKO.COM").c_str()), 0);
     },
     "PELKO.COM: it is not the file that was read: another file has taken its name since"},
    {"cut to 57 bytes in place",
     [](const std::string& dir) { ASSERT_EQ(truncate((dir + "/PELKO.COM").c_str(), 57), 0); },
     "PELKO.COM: it has changed since it was read: it was 512 bytes long and is now 57; nothing was written"},
    {"its record rewritten in place by another program",
     [](const std::string& dir) {
         Bytes bytes = read_file(dir + "/PELKO.COM");
         bytes[60] ^= 0xFF;
         rewrite_in_place(dir + "/PELKO.COM", bytes);
     },
     "PELKO.COM: it has changed since it was read: byte 60 held 0x01 and now holds 0xFE; nothing was "
     "written"},
    // As touch -r or an archive extractor leaves it: the bytes tell.
    {"rewritten in place, its modification time put back",
     [](const std::string& dir) {
         Bytes bytes = read_file(dir + "/PELKO.COM");
         bytes[10] ^= 0xFF;
         bytes[200] ^= 0xFF;
         rewrite_in_place(dir + "/PELKO.COM", bytes);
         set_old_times(dir + "/PELKO.COM");
     },
     "PELKO.COM: it has changed since it was read: byte 10 held 0x5A and now holds 0xA5; nothing was "
     "written"},
};

// Restores the defaults and saves, with change() made while the save
// question waits: a failed write, nothing written anywhere, the terminal's
// modes back.
void expect_failed_save(const std::vector<std::string>& argv, void (*change)(const std::string& dir)) {
    Scene scene;
    PtyOptions options;
    options.directory = scene.path();
    PtyProcess p(argv, options);
    ASSERT_TRUE(p.wait_for("Version 1.0", TIMEOUT)) << p.output();
    p.send("RS");
    ASSERT_TRUE(p.wait_for("Save configuration changes?", TIMEOUT)) << p.output();
    change(scene.path());
    const auto before = files_below(scene.path());
    p.send("\r");
    EXPECT_EQ(p.wait_exit(TIMEOUT), 2);
    EXPECT_TRUE(p.wait_for(WRITE_ERROR, 0)) << tail(p.output());
    EXPECT_TRUE(same_modes(p.modes(), p.modes_at_start()));
    EXPECT_EQ(changes(before, files_below(scene.path())), "");
}

TEST(InteractiveSave, WritesOnlyIntoTheFileThatWasRead) {
    for (const Swap& row : swaps) {
        SCOPED_TRACE(row.what);
        expect_failed_save({PELKOCFG}, row.change);
    }
}

// What another program may do meanwhile without changing the file: its
// times, permission bits and links, and bytes outside the record.
struct Harmless {
    const char* what;
    mode_t mode_at_start;
    void (*change)(const std::string& dir);
};
const Harmless harmless[] = {
    {"made writable in another shell, as the read-only notice invites", 0444,
     [](const std::string& dir) { ASSERT_EQ(chmod((dir + "/PELKO.COM").c_str(), 0644), 0); }},
    {"its permission bits changed", 0644,
     [](const std::string& dir) { ASSERT_EQ(chmod((dir + "/PELKO.COM").c_str(), 0600), 0); }},
    {"given to its owner again", 0644,
     [](const std::string& dir) { ASSERT_EQ(chown((dir + "/PELKO.COM").c_str(), geteuid(), getegid()), 0); }},
    {"given another hard link", 0644,
     [](const std::string& dir) {
         ASSERT_EQ(link((dir + "/PELKO.COM").c_str(), (dir + "/elsewhere/backup").c_str()), 0);
     }},
    {"renamed away and back", 0644,
     [](const std::string& dir) {
         ASSERT_EQ(rename((dir + "/PELKO.COM").c_str(), (dir + "/away").c_str()), 0);
         ASSERT_EQ(rename((dir + "/away").c_str(), (dir + "/PELKO.COM").c_str()), 0);
     }},
    {"touched", 0644,
     [](const std::string& dir) {
         ASSERT_EQ(utimensat(AT_FDCWD, (dir + "/PELKO.COM").c_str(), nullptr, 0), 0);
     }},
    {"rewritten in place after the record", 0644,
     [](const std::string& dir) {
         Bytes bytes = read_file(dir + "/PELKO.COM");
         bytes[200] ^= 0xFF;
         rewrite_in_place(dir + "/PELKO.COM", bytes);
     }},
};

// Restores the defaults and saves, with change() made while the save
// question waits; the file as the change left it, with the record saved.
Bytes saved_after(mode_t mode_at_start, void (*change)(const std::string& dir), Bytes* after_change) {
    Scene scene;
    if (chmod((scene / "PELKO.COM").c_str(), mode_at_start) != 0) return {};
    PtyOptions options;
    options.directory = scene.path();
    PtyProcess p({PELKOCFG}, options);
    EXPECT_TRUE(p.wait_for("Version 1.0", TIMEOUT)) << p.output();
    p.send("RS");
    EXPECT_TRUE(p.wait_for("Save configuration changes?", TIMEOUT)) << p.output();
    if (change != nullptr) change(scene.path());
    *after_change = read_file(scene / "PELKO.COM");
    p.send("\r");
    EXPECT_EQ(p.wait_exit(TIMEOUT), 0) << tail(p.output());
    EXPECT_TRUE(same_modes(p.modes(), p.modes_at_start()));
    return read_file(scene / "PELKO.COM");
}

TEST(InteractiveSave, ChangesThatLeaveTheFileAsReadStillSave) {
    Bytes plain_start;
    const Bytes plain = saved_after(0644, nullptr, &plain_start);
    ASSERT_EQ(plain.size(), plain_start.size());
    ASSERT_NE(plain, plain_start) << "the restore changes the record";
    for (const Harmless& row : harmless) {
        SCOPED_TRACE(row.what);
        Bytes after_change;
        const Bytes saved = saved_after(row.mode_at_start, row.change, &after_change);
        Bytes expected = after_change;
        std::copy(plain.begin() + 3, plain.begin() + 95, expected.begin() + 3);
        EXPECT_EQ(saved, expected);
    }
}

TEST(InteractiveSave, FileSizeLimitIsAFailedWrite) {
    expect_failed_save({"/bin/sh", "-c", "ulimit -f 0 && exec \"$0\"", PELKOCFG}, [](const std::string&) {});
}

// The command line reads and saves within one run; the same swaps, made
// while it is held between the two, get nothing written either.
TEST(CommandLineSave, WritesOnlyIntoTheFileThatWasRead) {
    if (!strace_available()) GTEST_SKIP() << "strace is not installed";
    for (const Swap& row : swaps) {
        SCOPED_TRACE(row.what);
        Scene scene;
        std::map<std::string, Bytes> before;
        std::string err;
        const int code = run_paused_after_read(
            PELKOCFG, {"/Hxyz"}, scene.path(), "PELKO.COM",
            [&] {
                row.change(scene.path());
                before = files_below(scene.path());
            },
            &err);
        EXPECT_EQ(code, 2);
        EXPECT_NE(err.find(row.reason), std::string::npos) << err;
        EXPECT_FALSE(before.empty()) << "the run was never held after its read";
        EXPECT_EQ(changes(before, files_below(scene.path())), "");
    }
}

// The limit is in bytes; the record ends at byte 95 of the file.
TEST(CommandLineSave, FileSizeLimitBelowTheRecordsEndWritesNothing) {
    struct Row {
        const char* program;
        std::vector<std::string> args;
        int code;
        std::string reason;
    } rows[] = {
        {"/bin/sh", {"-c", "ulimit -f 0 && exec \"$0\" /Hxyz", PELKOCFG}, 2, "0 bytes"},
        {"/usr/bin/prlimit", {"--fsize=50", PELKOCFG, "/Hxyz"}, 2, "50 bytes"},
        {"/usr/bin/prlimit", {"--fsize=94", PELKOCFG, "/Hxyz"}, 2, "94 bytes"},
        {"/usr/bin/prlimit", {"--fsize=95", PELKOCFG, "/Hxyz"}, 0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.args[0] + " " + row.args[1]);
        if (access(row.program, X_OK) != 0) GTEST_SKIP() << row.program << " is not installed";
        Scene scene;
        auto expected = files_below(scene.path());
        if (row.code == 0) {
            const char path[51] = "xyz";
            std::copy(path, path + 51, expected[scene / "PELKO.COM"].begin() + 7);
        }
        ProgramRun run = run_program(row.program, row.args, scene.path());
        EXPECT_EQ(run.exit_code, row.code);
        EXPECT_EQ(run.out, "");
        // The limit holds for standard error in a file too, so the reason
        // is cut there; through a pipe it comes whole.
        const std::string reason =
            row.reason.empty() ? ""
                               : "pelkocfg: cannot write " + real_path(scene.path()) +
                                     "/PELKO.COM: the 92 bytes to write at byte 3 end at byte 95, past the "
                                     "file-size limit (ulimit -f) of " +
                                     row.reason + "; nothing was written";
        EXPECT_EQ(run.err, reason.substr(0, run.err.size()));
        EXPECT_EQ(changes(expected, files_below(scene.path())), "");
        if (row.reason.empty()) continue;
        std::vector<std::string> piped = {"-c", "(exec \"$0\" \"$@\") 2>&1 | cat", row.program};
        piped.insert(piped.end(), row.args.begin(), row.args.end());
        EXPECT_EQ(run_program("/bin/sh", piped, scene.path()).out, reason + "\n");
    }
}

// Success is reported only once the record is on the disk.
TEST(CommandLineSave, FlushesTheRecordBeforeItEnds) {
    if (!strace_available()) GTEST_SKIP() << "strace is not installed";
    Scene scene;
    FileTrace trace = trace_file_calls(PELKOCFG, {"/Hxyz"}, scene.path(), "PELKO.COM");
    ASSERT_TRUE(trace.traced);
    EXPECT_EQ(trace.exit_code, 0);
    const std::string calls = joined(trace.write_calls);
    const size_t write = calls.find(" write "), flush = calls.find(" fsync "), close = calls.rfind(" close");
    EXPECT_TRUE(write != std::string::npos && flush != std::string::npos && close != std::string::npos &&
                write < flush && flush < close)
        << calls;
}

// The save checks and writes through the descriptor the read opened: one
// open of the file in the whole run, and the name looked up once more.
TEST(CommandLineSave, SavesThroughTheReadsDescriptor) {
    if (!strace_available()) GTEST_SKIP() << "strace is not installed";
    Scene scene;
    FileTrace trace = trace_file_calls(PELKOCFG, {"/Hxyz"}, scene.path(), "PELKO.COM");
    ASSERT_TRUE(trace.traced);
    EXPECT_EQ(trace.exit_code, 0);
    const std::string read = joined(trace.read_calls), write = joined(trace.write_calls);
    EXPECT_NE(read.find("openat"), std::string::npos) << read;
    EXPECT_EQ(write.find("openat"), std::string::npos) << write;
    EXPECT_EQ(write.rfind("newfstatat", 0), 0u) << write;
    EXPECT_NE(write.find("pread64"), std::string::npos) << "the bytes read again before the write: " << write;
}

const std::string HOSTILE_OPTION =
    "/X\x1b[2J\x1b]0;owned\x07\r\x9b"
    "31m";

TEST(InvalidOption, ControlBytesReachATerminalEscaped) {
    Scene scene;
    PtyOptions options;
    options.directory = scene.path();
    PtyProcess p({PELKOCFG, HOSTILE_OPTION}, options);
    EXPECT_EQ(p.wait_exit(TIMEOUT), 100);
    EXPECT_EQ(p.output(), "Invalid option: /X\\x1B[2J\\x1B]0;owned\\x07\\x0D\\x9B31m\r\n");
    EXPECT_EQ(read_file(scene / "PELKO.COM"), start_file());
}

TEST(InvalidOption, APipeGetsTheArgumentsBytesAsTheyAre) {
    Scene scene;
    ProgramRun r = run_program(PELKOCFG, {HOSTILE_OPTION}, scene.path());
    EXPECT_EQ(r.exit_code, 100);
    EXPECT_EQ(r.out, "Invalid option: " + HOSTILE_OPTION + "\n");
    EXPECT_EQ(r.err, "");
}

}  // namespace
