// The interactive mode as the Linux program starts it: a file that cannot
// be saved is said at once, on the notice row, and every read or save that
// fails is explained on standard error once the terminal is given back.
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <functional>
#include <string>

#include "tests/linux/cli_support.h"
#include "tests/support/pty_process.h"
#include "tools/make_sample/sample_file.h"

namespace {

const int TIMEOUT = 10000;
const char* const MENU_READY = "Quit Without Saving Changes";
const char* const READ_ONLY_NOTICE = "PELKO.COM is read-only here: changes cannot be saved";

Bytes sample_with(size_t at, uint8_t byte) {
    Bytes file = sample_file_bytes();
    file[at] = byte;
    return file;
}

class InteractiveStart : public ::testing::Test {
  protected:
    std::string pelko_com() const { return dir / "PELKO.COM"; }
    PtyOptions here() const {
        PtyOptions o;
        o.directory = dir.path();
        return o;
    }
    TempDir dir{false};
};

// The message menu stays as on DOS; the line says what the system
// said, after the terminal is back, so that it stays at the prompt.
TEST_F(InteractiveStart, EveryFailureIsExplainedAfterTheTerminalIsGivenBack) {
    struct Row {
        const char* what;
        std::function<void(const std::string& path)> make;
        std::function<void(PtyProcess& p, const std::string& path)> act;
        const char* box;
        int code;
        std::string step;    // before the file's full name
        std::string reason;  // after it
    } rows[] = {
        {"missing", [](const std::string&) {}, nullptr, "Can't open PELKO.COM file.", 1, "cannot open ",
         " for reading: No such file or directory; run pelkocfg in the directory that holds PELKO.COM, "
         "or give it with -C DIR"},
        {"one byte short",
         [](const std::string& path) {
             Bytes bytes = sample_file_bytes();
             bytes.resize(CONFIG_RECORD_OFFSET + CONFIG_RECORD_SIZE - 1);
             write_file(path, bytes);
         },
         nullptr, "Error reading PELKO.COM file.", 2, "cannot read ",
         ": only 91 of the 92 bytes at byte 3: the file is 94 bytes long"},
        {"no settings record", [](const std::string& path) { write_file(path, sample_with(4, 0xBF)); },
         nullptr, "Error reading PELKO.COM file.", 2, "",
         " holds no settings record: the word at byte 3 is 0xBFAD, not 0xBEAD"},
        {"another version", [](const std::string& path) { write_file(path, sample_with(5, 0x03)); }, nullptr,
         "Program version number is incorrect.", 3, "",
         " holds a settings record of version 0x0103; this program knows only 0x0102"},
        {"read-only at the save",
         [](const std::string& path) { write_file(path, sample_file_bytes(), 0444); },
         [](PtyProcess& p, const std::string&) { p.send("s\r"); }, "Can't open PELKO.COM file.", 1,
         "cannot open ", " for writing: it has no write permission bit at all, so it is read-only"},
        {"replaced while edited", [](const std::string& path) { write_file(path, sample_file_bytes()); },
         [](PtyProcess& p, const std::string& path) {
             write_file(path + ".new", sample_file_bytes());
             rename((path + ".new").c_str(), path.c_str());
             p.send("s\r");
         },
         "Error updating PELKO.COM file.", 2, "cannot write ",
         ": it is not the file that was read: another file has taken its name since; nothing was written"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TempDir scratch(false);
        const std::string path = scratch / "PELKO.COM";
        row.make(path);
        PtyOptions options;
        options.directory = scratch.path();
        // Standard error on the terminal, as a user has it.
        PtyProcess p({PELKOCFG_PATH}, options);
        if (row.act) {
            ASSERT_TRUE(p.wait_for(MENU_READY, TIMEOUT)) << p.screen().text();
            p.settle(100, TIMEOUT);
            row.act(p, path);
        }
        EXPECT_EQ(p.wait_exit(TIMEOUT), row.code);
        const std::string full = real_path(scratch.path()) + "/PELKO.COM";
        const std::string line = "pelkocfg: " + row.step + full + row.reason;
        // After the terminal is back: below the message it left at the prompt.
        EXPECT_FALSE(p.screen().alternate_screen());
        const std::string output = p.output();
        const size_t said = output.find(line.substr(0, 60));
        ASSERT_NE(said, std::string::npos) << output;
        EXPECT_EQ(output.find("\x1b", said), std::string::npos) << output.substr(said);
        EXPECT_LT(output.rfind(row.box), said);
        // And alone on standard error, one line.
        PtyProcess q({"/bin/sh", "-c", "exec \"$0\" 2>\"$1\"", PELKOCFG_PATH, scratch / "errors"}, options);
        if (row.act) {
            row.make(path);
            ASSERT_TRUE(q.wait_for(MENU_READY, TIMEOUT)) << q.screen().text();
            q.settle(100, TIMEOUT);
            row.act(q, path);
        }
        EXPECT_EQ(q.wait_exit(TIMEOUT), row.code);
        const Bytes errors = read_file(scratch / "errors");
        EXPECT_EQ(std::string(errors.begin(), errors.end()), line + "\n");
    }
}

// Nothing failed: nothing to say.
TEST_F(InteractiveStart, AQuitOrASaveLeavesStandardErrorEmpty) {
    for (const char* keys : {"\x1b", "s\r"}) {
        SCOPED_TRACE(keys);
        write_file(pelko_com(), sample_file_bytes());
        PtyProcess p({"/bin/sh", "-c", "exec \"$0\" 2>\"$1\"", PELKOCFG_PATH, dir / "errors"}, here());
        ASSERT_TRUE(p.wait_for(MENU_READY, TIMEOUT)) << p.screen().text();
        p.send(keys);
        EXPECT_EQ(p.wait_exit(TIMEOUT), 0);
        EXPECT_EQ(read_file(dir / "errors"), Bytes());
    }
}

bool has_text(const std::string& row) {
    for (unsigned char c : row)
        if (std::isalnum(c)) return true;
    return false;
}

// A file that can be read but not written is said on the first screen, on
// a row with no text, until the first key, which acts as usual.
TEST_F(InteractiveStart, AReadOnlyFileIsSaidBeforeTheUserEdits) {
    write_file(pelko_com(), sample_file_bytes(), 0444);
    PtyProcess p({PELKOCFG_PATH}, here());
    ASSERT_TRUE(p.wait_for(READ_ONLY_NOTICE, TIMEOUT)) << p.screen().text();
    ASSERT_TRUE(p.wait_for(MENU_READY, TIMEOUT));
    p.settle(100, TIMEOUT);
    const std::vector<std::string> rows = p.screen().text_rows();
    int notice_row = -1;
    for (size_t row = 0; row < rows.size(); ++row)
        if (rows[row].find(READ_ONLY_NOTICE) != std::string::npos) notice_row = static_cast<int>(row);
    ASSERT_GE(notice_row, 0);
    p.send("d");  // the colour screen's hot key
    ASSERT_TRUE(p.wait_for("Exit and keep changes", TIMEOUT)) << p.screen().text();
    EXPECT_FALSE(p.screen().shows("read-only"));
    p.send("\x1b");
    ASSERT_TRUE(p.wait_for(MENU_READY, TIMEOUT));
    p.settle(100, TIMEOUT);
    // What the notice stood on was no text of the menus.
    EXPECT_FALSE(has_text(p.screen().text_rows()[static_cast<size_t>(notice_row)]));
    EXPECT_FALSE(p.screen().shows("read-only"));
    p.send("\x1b");
    EXPECT_EQ(p.wait_exit(TIMEOUT), 0);
}

// The other ways a file that reads is not writable: no permission for this
// user (the program run as nobody on a file of root's), and a read-only
// file system (a tmpfs of the program's own mount namespace). Both need root.
TEST_F(InteractiveStart, NoWritePermissionOrAReadOnlyFileSystemIsSaidToo) {
    if (getuid() != 0) GTEST_SKIP() << "needs root, to run as another user and to mount";
    if (run_program("/usr/bin/unshare", {"-m", "/bin/true"}).exit_code != 0)
        GTEST_SKIP() << "no mount namespace here";
    chmod(dir.path().c_str(), 0755);
    write_file(pelko_com(), sample_file_bytes(), 0644);
    mkdir((dir / "mounted").c_str(), 0755);
    const std::string mounted = real_path(dir / "mounted");
    const struct Row {
        const char* what;
        Args argv;
        std::string file;
        const char* reason;
    } rows[] = {
        {"another user's file",
         {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", PELKOCFG_PATH},
         real_path(dir.path()) + "/PELKO.COM",
         "Permission denied"},
        {"a read-only file system",
         {"/usr/bin/unshare", "-m", "/bin/sh", "-c",
          "PATH=/usr/sbin:/usr/bin:/sbin:/bin && mount -t tmpfs none \"$1\" && cp \"$2\" \"$1\" && "
          "mount -o remount,ro \"$1\" && cd \"$1\" && exec \"$0\"",
          PELKOCFG_PATH, mounted, pelko_com()},
         mounted + "/PELKO.COM",
         "Read-only file system"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        PtyProcess p(row.argv, here());
        ASSERT_TRUE(p.wait_for(READ_ONLY_NOTICE, TIMEOUT)) << p.screen().text();
        ASSERT_TRUE(p.wait_for(MENU_READY, TIMEOUT));
        p.settle(100, TIMEOUT);
        p.send("s");
        ASSERT_TRUE(p.wait_for("Save configuration changes?", TIMEOUT)) << p.screen().text();
        EXPECT_FALSE(p.screen().shows("read-only"));
        p.send("\r");
        EXPECT_EQ(p.wait_exit(TIMEOUT), 1);
        EXPECT_TRUE(p.screen().shows("Can't open PELKO.COM file."));
        const std::string line = "pelkocfg: cannot open " + row.file + " for writing: " + row.reason;
        EXPECT_NE(p.output().find(line.substr(0, 60)), std::string::npos) << p.output();
    }
    EXPECT_EQ(read_file(pelko_com()), sample_file_bytes());
}

TEST_F(InteractiveStart, AWritableFileHasNoNotice) {
    write_file(pelko_com(), sample_file_bytes());
    PtyProcess p({PELKOCFG_PATH}, here());
    ASSERT_TRUE(p.wait_for(MENU_READY, TIMEOUT));
    p.settle(200, TIMEOUT);
    EXPECT_FALSE(p.screen().shows("read-only"));
    p.send("\x1b");
    EXPECT_EQ(p.wait_exit(TIMEOUT), 0);
}

}  // namespace
