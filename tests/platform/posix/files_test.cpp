// Reading and writing the record in real files, in a scratch directory that
// the test changes into.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "app/config_record.h"
#include "platform/posix/write_check.h"
#include "platform/shell/file_failure.h"
#include "tests/support/temp_dir.h"

namespace {

// Copies the record's memory as it lies, so a comparison with file bytes checks the layout too.
// ReadResultFollowsLengthMagicAndVersion compares it with a 92-byte slice of the file, which holds
// only while the struct has no extra padding.
Bytes record_bytes(const ConfigRecord& record) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&record);
    return Bytes(p, p + sizeof record);
}

// Starts from default_config, so that the record stays valid and form_length alone can serve as a
// marker for which record was read or written.
ConfigRecord with_form_length(uint16_t lines) {
    ConfigRecord record = default_config;
    record.form_length = lines;
    return record;
}

// Fails the test by SIGALRM instead of hanging when an open blocks.
struct BlockingGuard {
    // SIGALRM is not handled here, and its default action ends the whole test process, so tests
    // queued after a hang do not run either. A process has a single alarm: starting a second guard
    // would replace the first one's timer.
    BlockingGuard() { alarm(10); }
    // Cancels the pending alarm; left running, it would kill a later test that has nothing to do
    // with this one.
    ~BlockingGuard() { alarm(0); }
};

class RecordFile : public ::testing::Test {
  protected:
    // Google Test builds a new fixture for each test, so files made by one test are not seen by
    // the next. The tests name files relative to the current directory and depend on this member
    // being set up before their body runs.
    TempDir dir;
};

// The rows also fix which fault wins. Length comes first: 94 bytes with a bad version is an I/O
// failure. Magic comes next: a wrong magic with a bad version is an I/O failure too. Only a
// full-length file with the right magic can report RECORD_BAD_VERSION.
TEST_F(RecordFile, ReadResultFollowsLengthMagicAndVersion) {
    struct Row {
        const char* what;
        size_t size;
        // Both pairs are in file order, low byte first for the version: {0x01, 0x02} is 0x01 +
        // 0x02 * 256 = 0x0201, while the accepted {0x02, 0x01} is 0x0102.
        uint8_t magic[2], version[2];
        uint8_t result;
    } rows[] = {
        {"exactly 95 bytes", 95, {0xAD, 0xBE}, {0x02, 0x01}, RECORD_OK},
        {"larger than a .COM can be", 100000, {0xAD, 0xBE}, {0x02, 0x01}, RECORD_OK},
        {"94 bytes", 94, {0xAD, 0xBE}, {0x02, 0x01}, RECORD_IO_FAILED},
        {"93 bytes", 93, {0xAD, 0xBE}, {0x02, 0x01}, RECORD_IO_FAILED},
        {"only the jump", 3, {0xAD, 0xBE}, {0x02, 0x01}, RECORD_IO_FAILED},
        {"empty", 0, {0xAD, 0xBE}, {0x02, 0x01}, RECORD_IO_FAILED},
        {"short with a bad version", 94, {0xAD, 0xBE}, {0x01, 0x02}, RECORD_IO_FAILED},
        {"magic bytes swapped, version right", 95, {0xBE, 0xAD}, {0x02, 0x01}, RECORD_IO_FAILED},
        {"no magic, version right", 95, {0x00, 0x00}, {0x02, 0x01}, RECORD_IO_FAILED},
        {"no magic, bad version", 95, {0x00, 0x00}, {0x01, 0x02}, RECORD_IO_FAILED},
        {"version 0x0201", 95, {0xAD, 0xBE}, {0x01, 0x02}, RECORD_BAD_VERSION},
        {"version 0", 95, {0xAD, 0xBE}, {0x00, 0x00}, RECORD_BAD_VERSION},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ConfigRecord stored = with_form_length(66);
        Bytes file = file_with_record(&stored, row.size);
        for (size_t i = 0; i < 2; ++i) {
            // The magic lies at file bytes 3 and 4, the version at 5 and 6. The bounds check keeps
            // the short rows inside the vector: with size 3, 3 + 0 < 3 is false and nothing is
            // patched.
            if (3 + i < row.size) file[3 + i] = row.magic[i];
            if (5 + i < row.size) file[5 + i] = row.version[i];
        }
        write_file("PELKO.COM", file);

        ConfigRecord record;
        // Cleared first, so that a field the read failed to fill shows up as zeros in the
        // comparison below rather than as chance stack contents.
        std::memset(&record, 0, sizeof record);
        EXPECT_EQ(read_config_record(&record), row.result);
        // The slice from 3 to 95 exists only in files of at least 95 bytes, so it is taken only
        // for rows that expect success.
        if (row.result == RECORD_OK) {
            EXPECT_EQ(record_bytes(record), Bytes(file.begin() + 3, file.begin() + 95));
        }
        EXPECT_EQ(read_file("PELKO.COM"), file) << "a read changed the file";
    }
}

TEST_F(RecordFile, WriteReplacesBytesThreeToNinetyFourOnly) {
    // At 95 the record ends exactly with the file; 96 leaves a single byte after it that must
    // survive; 100000 is beyond what a 16-bit length or offset can hold.
    for (size_t size : {95, 96, 300, 100000}) {
        SCOPED_TRACE(size);
        const Bytes before = file_with_record(&default_config, size);
        write_file("PELKO.COM", before);
        ConfigRecord record;
        // The read is needed even though its contents are overwritten next: a write with no read
        // before it is refused, as WriteWithoutAReadWritesNothing shows.
        ASSERT_EQ(read_config_record(&record), RECORD_OK);
        // Not a valid record: the write stores what it is given.
        uint8_t* raw = reinterpret_cast<uint8_t*>(&record);
        // For the 92 bytes this runs from 0xF0 down to 0x95 without repeating, so a shifted,
        // swapped or shortened store cannot match by accident. It also destroys the magic, 0xF0
        // standing where 0xAD was.
        for (size_t i = 0; i < sizeof record; ++i) raw[i] = static_cast<uint8_t>(0xF0 - i);

        EXPECT_EQ(write_config_record(&record), RECORD_OK);
        Bytes expected = before;
        // The 92 bytes from offset 3 end at offset 94. The comparison covers the whole file, so a
        // changed byte outside that range or a changed length fails as well.
        std::memcpy(expected.data() + 3, raw, 92);
        EXPECT_EQ(read_file("PELKO.COM"), expected);
    }
}

TEST_F(RecordFile, ReadThenWriteOfAnUnchangedRecordLeavesTheFileIdentical) {
    // 65535 and 70000 lie on either side of 65536, where a 16-bit size would wrap.
    for (size_t size : {95, 512, 65535, 70000}) {
        SCOPED_TRACE(size);
        ConfigRecord stored = with_form_length(0);
        // Code that handled the path as a C string would run past the field or put a terminator in
        // it, and the file would no longer come back identical.
        std::memset(stored.support_path, 'x', sizeof stored.support_path);  // no NUL at all
        const Bytes before = file_with_record(&stored, size);
        write_file("PELKO.COM", before);
        ConfigRecord record;
        ASSERT_EQ(read_config_record(&record), RECORD_OK);
        EXPECT_EQ(write_config_record(&record), RECORD_OK);
        EXPECT_EQ(read_file("PELKO.COM"), before);
    }
}

// A file too short for the whole record gets none of it.
TEST_F(RecordFile, WriteNeverLengthensNorHalfFillsTheFile) {
    // Nothing at all, only the bytes before the record, part of the record, and all of it but the
    // last byte.
    for (size_t size : {0, 3, 50, 94}) {
        SCOPED_TRACE(size);
        const Bytes before = file_with_record(&default_config, size);
        write_file("PELKO.COM", before);
        ConfigRecord record = default_config;
        EXPECT_EQ(read_config_record(&record), RECORD_IO_FAILED);
        // Changed so that a partial write has something to show: storing the defaults over the
        // same defaults could leave the file looking untouched.
        record.form_length = 99;
        EXPECT_EQ(write_config_record(&record), RECORD_IO_FAILED);
        EXPECT_EQ(read_file("PELKO.COM"), before);
    }
}

TEST_F(RecordFile, WriteWithoutAReadWritesNothing) {
    // The file is long enough, valid and writable, which leaves the absence of a read as the only
    // ground for refusing.
    const Bytes before = file_with_record(&default_config, 200);
    write_file("PELKO.COM", before);
    ConfigRecord record = with_form_length(5);
    EXPECT_EQ(write_config_record(&record), RECORD_IO_FAILED);
    EXPECT_EQ(read_file("PELKO.COM"), before);
}

void set_old_times(const char* path) {
    // The first entry is the access time, the second the modification time. Both are one fixed
    // moment long past, so calling this again after a change puts back exactly the time the file
    // had when it was read.
    const timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
    // A failed ASSERT returns from this helper only; the calling test is marked as failed but
    // carries on.
    ASSERT_EQ(utimensat(AT_FDCWD, path, times, 0), 0);
}

// Another program's write: one byte of the file changed, nothing else.
void rewrite_in_place(size_t at) {
    Bytes bytes = read_file("PELKO.COM");
    // Flipping the lowest bit changes the byte whatever it held: 0xAD becomes 0xAC and 0x01
    // becomes 0x00, the values quoted in the expected reasons below.
    bytes[at] ^= 1;
    // Mode r+b opens the existing file without emptying or replacing it, so it stays the same file
    // at the same length throughout.
    FILE* f = std::fopen("PELKO.COM", "r+b");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    // Closing flushes the buffered bytes; until then a reader could still see the old ones.
    std::fclose(f);
}

// Whatever happens to the name between the read and the save, the save
// writes only into the file it read, as long as it was and with the bytes
// it read still as they were; times, permissions and links do not count.
// A refusal says what changed.
TEST_F(RecordFile, SaveWritesOnlyIntoTheFileThatWasRead) {
    struct Row {
        const char* what;
        // A plain function pointer, so the lambdas cannot capture anything: they act on the files
        // through names in the current directory. They return void, as ASSERT requires.
        void (*change)();
        uint8_t result;
        bool written;
        const char* reason;  // part of the failure's reason
    } rows[] = {
        {"nothing", [] {}, RECORD_OK, true, ""},
        {"foreign 57-byte file put in its place",
         [] {
             write_file("other", pattern_bytes(57));
             // rename swaps the name over to a different file in one step, so the name exists
             // throughout but no longer leads to the file that was read.
             ASSERT_EQ(rename("other", "PELKO.COM"), 0);
         },
         RECORD_IO_FAILED, false, "it is not the file that was read: another file has taken its name since"},
        {"foreign 512-byte file put in its place",
         [] {
             // Unlike the 57-byte file, this one has room for a whole record, so a check of length
             // against the record alone would let the save through.
             write_file("other", pattern_bytes(512));
             ASSERT_EQ(rename("other", "PELKO.COM"), 0);
         },
         RECORD_IO_FAILED, false, "another file has taken its name"},
        {"copy of itself put in its place",
         [] {
             write_file("other", read_file("PELKO.COM"));
             // With equal bytes, equal length and equal modification time, only the identity of
             // the file is left to tell the copy from the original.
             set_old_times("other");
             ASSERT_EQ(rename("other", "PELKO.COM"), 0);
         },
         RECORD_IO_FAILED, false, "another file has taken its name"},
        {"link into another directory put in its place",
         [] {
             // The target has 300 bytes, the same length as the file that was read, and must come
             // out of the save untouched.
             ASSERT_EQ(symlink("elsewhere/target", "link"), 0);
             // rename moves the link itself and does not follow it to its target.
             ASSERT_EQ(rename("link", "PELKO.COM"), 0);
         },
         RECORD_IO_FAILED, false, "another file has taken its name"},
        {"cut to 57 bytes in place", [] { ASSERT_EQ(truncate("PELKO.COM", 57), 0); }, RECORD_IO_FAILED, false,
         "it has changed since it was read: it was 300 bytes long and is now 57"},
        {"grown in place", [] { ASSERT_EQ(truncate("PELKO.COM", 400), 0); }, RECORD_IO_FAILED, false,
         "it was 300 bytes long and is now 400"},
        {"a record byte rewritten in place", [] { rewrite_in_place(60); }, RECORD_IO_FAILED, false,
         "it has changed since it was read: byte 60 held 0x01 and now holds 0x00"},
        {"the record's first byte rewritten in place", [] { rewrite_in_place(3); }, RECORD_IO_FAILED, false,
         "byte 3 held 0xAD and now holds 0xAC"},
        {"the record's last byte rewritten in place", [] { rewrite_in_place(94); }, RECORD_IO_FAILED, false,
         "byte 94 held"},
        // As touch -r or an archive extractor leaves it: the bytes tell.
        {"a record byte rewritten in place, the time put back",
         [] {
             rewrite_in_place(10);
             // The rewrite had moved the modification time to the present; this returns it to the
             // value it had at the read.
             set_old_times("PELKO.COM");
         },
         RECORD_IO_FAILED, false, "byte 10 held"},
        {"a byte before the record rewritten in place", [] { rewrite_in_place(2); }, RECORD_OK, true, ""},
        {"a byte after the record rewritten in place", [] { rewrite_in_place(95); }, RECORD_OK, true, ""},
        {"a byte after the record rewritten in place, the time put back",
         [] {
             // Byte 100 is past the record's last byte, 94, so neither the new byte nor the times
             // may stop the save.
             rewrite_in_place(100);
             set_old_times("PELKO.COM");
         },
         RECORD_OK, true, ""},
        {"a lower-case name beside it", [] { write_file("pelko.com", pattern_bytes(300)); }, RECORD_OK, true,
         ""},
        {"touched", [] { ASSERT_EQ(utimensat(AT_FDCWD, "PELKO.COM", nullptr, 0), 0); }, RECORD_OK, true, ""},
        {"renamed away and back",
         [] {
             // Both renames keep the same inode, so the name leads back to the file that was read.
             ASSERT_EQ(rename("PELKO.COM", "away"), 0);
             ASSERT_EQ(rename("away", "PELKO.COM"), 0);
         },
         RECORD_OK, true, ""},
        {"given another link", [] { ASSERT_EQ(link("PELKO.COM", "backup"), 0); }, RECORD_OK, true, ""},
        {"its permissions changed, still writable", [] { ASSERT_EQ(chmod("PELKO.COM", 0600), 0); }, RECORD_OK,
         true, ""},
        {"given to its owner again", [] { ASSERT_EQ(chown("PELKO.COM", geteuid(), getegid()), 0); },
         RECORD_OK, true, ""},
        {"made read-only", [] { ASSERT_EQ(chmod("PELKO.COM", 0444), 0); }, RECORD_OPEN_FAILED, false,
         "it has no write permission bit at all"},
        {"removed", [] { ASSERT_EQ(unlink("PELKO.COM"), 0); }, RECORD_OPEN_FAILED, false, ""},
        {"replaced by a directory",
         [] {
             // The name has to be free first, since mkdir fails on one that exists.
             ASSERT_EQ(unlink("PELKO.COM"), 0);
             ASSERT_EQ(mkdir("PELKO.COM", 0755), 0);
         },
         RECORD_OPEN_FAILED, false, ""},
        {"replaced by a FIFO",
         [] {
             ASSERT_EQ(unlink("PELKO.COM"), 0);
             // An ordinary open of a FIFO waits for the other end, which is why the save below
             // runs under a BlockingGuard.
             ASSERT_EQ(mkfifo("PELKO.COM", 0666), 0);
         },
         RECORD_OPEN_FAILED, false, "a FIFO"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A new directory for each row, so that leftovers such as other, link or backup do not
        // reach the next one.
        TempDir inner;
        ASSERT_EQ(mkdir("elsewhere", 0755), 0);
        const Bytes target = pattern_bytes(300);
        write_file("elsewhere/target", target);
        const Bytes original = file_with_record(&default_config, 300);
        write_file("PELKO.COM", original);
        set_old_times("PELKO.COM");  // a change now shows in the time

        ConfigRecord record;
        ASSERT_EQ(read_config_record(&record), RECORD_OK);
        usleep(20000);  // past a clock tick, the step of the change time on some file systems
        row.change();
        struct stat st;
        // stat follows links, so a PELKO.COM that now links to elsewhere/target counts as named
        // and st describes the target. A directory, a FIFO or a missing file does not count, which
        // also keeps read_file from blocking on the FIFO before the guard is started.
        const bool named = stat("PELKO.COM", &st) == 0 && S_ISREG(st.st_mode);
        // Taken after the change and before the save, so the expectation starts from what the
        // other program left, not from the original.
        const Bytes at_save = named ? read_file("PELKO.COM") : Bytes();
        // Every other file, but another link to the one that was read.
        std::vector<std::pair<std::string, Bytes>> files;
        for (const std::string& name : directory_names(".")) {
            struct stat other;
            // A second link such as backup shares the inode and rightly changes with the save, so
            // it is left out. Testing named first keeps st from being used when stat failed.
            const bool same = named && stat(name.c_str(), &other) == 0 && other.st_ino == st.st_ino;
            if (name != "elsewhere" && name != "PELKO.COM" && !same) files.push_back({name, read_file(name)});
        }

        record.form_length = 12;
        // Lives to the end of the loop body, so each row gets its own ten seconds.
        BlockingGuard guard;
        EXPECT_EQ(write_config_record(&record), row.result);
        EXPECT_NE(file_failure().reason.find(row.reason), std::string::npos) << file_failure().reason;
        EXPECT_EQ(read_file("elsewhere/target"), target);
        for (const auto& [name, bytes] : files) EXPECT_EQ(read_file(name), bytes) << name;
        if (named) {
            Bytes expected = at_save;
            // Only the record's range is replaced. In the row that rewrites byte 2 the expected
            // file keeps the foreign byte 2, so a save that wrote back the whole file as first
            // read would fail here.
            if (row.written) {
                const uint8_t* raw = reinterpret_cast<const uint8_t*>(&record);
                std::copy(raw, raw + CONFIG_RECORD_SIZE, expected.begin() + CONFIG_RECORD_OFFSET);
            }
            EXPECT_EQ(read_file("PELKO.COM"), expected);
        }
    }
}

// What the read-only notice invites: write permission given in another
// shell while the menus are open, and the save goes through.
TEST_F(RecordFile, WritePermissionGivenAfterTheReadLetsTheSaveThrough) {
    // Mode 0444 lets the read succeed while a save at this point would be refused, so permission
    // has to be judged at the save and not remembered from the read.
    const Bytes file = file_with_record(&default_config, 150);
    write_file("PELKO.COM", file, 0444);
    ConfigRecord record;
    ASSERT_EQ(read_config_record(&record), RECORD_OK);
    ASSERT_EQ(chmod("PELKO.COM", 0644), 0);
    record.form_length = 12;
    EXPECT_EQ(write_config_record(&record), RECORD_OK);
    // Relies on file_with_record putting the same bytes around the record each time it is given
    // the same size.
    EXPECT_EQ(read_file("PELKO.COM"), file_with_record(&record, 150));
}

// A save is checked against what the file holds now: a second save after a
// first goes through, and a change after the first is still seen.
TEST_F(RecordFile, ASecondSaveIsCheckedAgainstTheFirst) {
    write_file("PELKO.COM", file_with_record(&default_config, 150));
    ConfigRecord record;
    ASSERT_EQ(read_config_record(&record), RECORD_OK);
    record.form_length = 12;
    // This save must also renew the bytes that the next one is checked against. With those of the
    // first read still in use, the 12 now in the file would look like a foreign change.
    ASSERT_EQ(write_config_record(&record), RECORD_OK);
    record.form_length = 13;
    EXPECT_EQ(write_config_record(&record), RECORD_OK);
    EXPECT_EQ(read_file("PELKO.COM"), file_with_record(&record, 150));
    const Bytes saved = read_file("PELKO.COM");
    // Byte 80 is within the record's range of 3 to 94; a change outside it would not be refused.
    rewrite_in_place(80);
    const Bytes changed = read_file("PELKO.COM");
    record.form_length = 14;
    EXPECT_EQ(write_config_record(&record), RECORD_IO_FAILED);
    EXPECT_EQ(read_file("PELKO.COM"), changed);
    // Confirms that the rewrite really altered the file, so the refusal above had a cause.
    EXPECT_NE(saved, changed);
}

TEST_F(RecordFile, MissingFileIsAnOpenFailureAndIsNeverCreated) {
    ConfigRecord record = default_config;
    EXPECT_EQ(read_config_record(&record), RECORD_OPEN_FAILED);
    EXPECT_EQ(write_config_record(&record), RECORD_OPEN_FAILED);
    // An empty directory shows that neither call made the file, under this or another name.
    EXPECT_TRUE(directory_names(".").empty());
}

TEST_F(RecordFile, OnlyTheCurrentDirectoryIsLookedIn) {
    const Bytes file = file_with_record(&default_config, 200);
    write_file(dir / "PELKO.COM", file);
    ASSERT_EQ(mkdir("below", 0755), 0);
    // From here the valid file is in the parent directory only, where a search upwards would find
    // it.
    ASSERT_EQ(chdir("below"), 0);
    const char* old_path = getenv("PATH");
    // Copied because the pointer from getenv may no longer be valid once setenv has changed the
    // variable.
    std::string saved = old_path != nullptr ? old_path : "";
    // The directory with the file goes to the front, so any lookup through PATH would find it
    // before anything else.
    setenv("PATH", (dir.path() + ":" + saved).c_str(), 1);

    ConfigRecord record = default_config;
    // EXPECT rather than ASSERT: a return at this point would leave the altered PATH in place for
    // later tests.
    EXPECT_EQ(read_config_record(&record), RECORD_OPEN_FAILED);
    EXPECT_EQ(write_config_record(&record), RECORD_OPEN_FAILED);
    setenv("PATH", saved.c_str(), 1);
    EXPECT_TRUE(directory_names(".").empty());
    EXPECT_EQ(read_file(dir / "PELKO.COM"), file);
}

TEST_F(RecordFile, ReadOnlyFileReadsButIsNotSaved) {
    const Bytes file = file_with_record(&default_config, 150);
    write_file("PELKO.COM", file, 0444);
    ConfigRecord record;
    EXPECT_EQ(read_config_record(&record), RECORD_OK);
    record.form_length = 12;
    EXPECT_EQ(write_config_record(&record), RECORD_OPEN_FAILED);
    EXPECT_EQ(read_file("PELKO.COM"), file);
}

// Asked before the user edits: a file that reads but would not open for
// writing says why; what cannot be read or found is left to the read. The
// question leaves the failure of the program's own calls as it was.
TEST_F(RecordFile, WriteRefusalSaysWhyASaveCouldNotOpen) {
    const Bytes file = file_with_record(&default_config, 150);
    const struct Row {
        const char* what;
        // Creates the row's file, or nothing, after the scratch directory is in place.
        void (*make)(const Bytes& file);
        std::string refusal;
    } rows[] = {
        {"writable", [](const Bytes& f) { write_file("PELKO.COM", f, 0644); }, ""},
        {"no write bit", [](const Bytes& f) { write_file("PELKO.COM", f, 0444); },
         "it has no write permission bit at all, so it is read-only"},
        {"no write bit, lower case", [](const Bytes& f) { write_file("pelko.com", f, 0444); },
         "it has no write permission bit at all, so it is read-only"},
        {"missing", [](const Bytes&) {}, ""},
        {"a directory", [](const Bytes&) { mkdir("PELKO.COM", 0755); }, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TempDir scratch;
        row.make(file);
        ConfigRecord record;
        // Differs by row: success for the files, failure for the missing name and the directory.
        // It is kept to show at the end that asking in between does not alter what a read gives.
        const uint8_t read = read_config_record(&record);
        // A copy, not a reference, so that a change made by write_refusal would show in the
        // comparison.
        const FileFailure before = file_failure();
        // Asked with the upper-case name in each row; in the lower-case row it must find pelko.com
        // to give the reason.
        EXPECT_EQ(write_refusal("PELKO.COM"), row.refusal);
        EXPECT_EQ(file_failure().step, before.step);
        EXPECT_EQ(file_failure().name, before.name);
        EXPECT_EQ(read_config_record(&record), read);
    }
}

TEST_F(RecordFile, LowerCaseNameIsFoundAndWrittenInPlace) {
    ConfigRecord stored = with_form_length(40);
    const Bytes file = file_with_record(&stored, 120);
    write_file("pelko.com", file);
    ConfigRecord record;
    ASSERT_EQ(read_config_record(&record), RECORD_OK);
    // The braces make a temporary copy, so that EXPECT_EQ binds its reference to that and not to
    // the field inside the record.
    EXPECT_EQ(uint16_t{record.form_length}, 40);
    record.form_length = 41;
    EXPECT_EQ(write_config_record(&record), RECORD_OK);
    // A save that created the upper-case name beside the old file would show up as a second entry.
    EXPECT_EQ(directory_names("."), std::vector<std::string>{"pelko.com"});
    EXPECT_EQ(read_file("pelko.com"), file_with_record(&record, 120));
}

// Of several case variants the first in byte order is the one used, whatever
// order the directory lists them in.
TEST_F(RecordFile, AmongCaseVariantsTheChoiceIsTheFirstInByteOrder) {
    // Capitals come before small letters in ASCII. PELKO.cOm and PELKO.com first differ at O
    // (0x4F) against o (0x6F), so PELKO.cOm leads. It is written last here, so taking the first
    // file created would pick the wrong one.
    const char* names[] = {"pelko.com", "Pelko.Com", "pELKO.COM", "PELKO.com", "PELKO.cOm"};
    for (uint16_t i = 0; i < 5; ++i) {
        // Each file carries its own number, 100 to 104, so the value read back tells which file
        // was chosen.
        ConfigRecord stored = with_form_length(static_cast<uint16_t>(100 + i));
        write_file(names[i], file_with_record(&stored, 100));
    }
    ConfigRecord record;
    ASSERT_EQ(read_config_record(&record), RECORD_OK);
    EXPECT_EQ(uint16_t{record.form_length}, 104) << "PELKO.cOm sorts first";
    record.form_length = 7;
    ASSERT_EQ(write_config_record(&record), RECORD_OK);
    for (uint16_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(names[i]);
        // Only index 4, the file that was read, may hold the new 7; the other four keep their
        // numbers.
        ConfigRecord expected = with_form_length(i == 4 ? 7 : static_cast<uint16_t>(100 + i));
        EXPECT_EQ(read_file(names[i]), file_with_record(&expected, 100));
    }
}

TEST_F(RecordFile, TheExactNameIsTakenEvenWhenItCannotBeOpened) {
    ASSERT_EQ(mkdir("PELKO.COM", 0755), 0);
    // A perfectly readable variant stands beside the directory, so success here would mean the
    // search had fallen back to it.
    write_file("pelko.com", file_with_record(&default_config, 100));
    ConfigRecord record;
    EXPECT_EQ(read_config_record(&record), RECORD_OPEN_FAILED);
}

TEST_F(RecordFile, SymbolicLinkToARegularFileIsFollowed) {
    ASSERT_EQ(mkdir("real", 0755), 0);
    const Bytes file = file_with_record(&default_config, 100);
    write_file("real/target", file);
    ASSERT_EQ(symlink("real/target", "PELKO.COM"), 0);
    ConfigRecord record;
    EXPECT_EQ(read_config_record(&record), RECORD_OK);
    EXPECT_EQ(write_config_record(&record), RECORD_OK);
    // The record saved is the one just read, so the target must hold the same bytes as before.
    EXPECT_EQ(read_file("real/target"), file);
}

void make_socket(const char* name) {
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The name and its NUL must fit in sun_path; PELKO.COM takes 10 bytes. Binding then creates
    // the socket under that name in the current directory.
    std::strcpy(address.sun_path, name);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(fd, 1), 0);  // a listening socket, so a wrong open could hang on it
}

TEST_F(RecordFile, AnythingButARegularFileIsAnOpenFailureAndNeverBlocks) {
    // The link rows show that the kind is judged by what the link leads to, as a link to a regular
    // file is accepted in the test above. /dev/zero would supply bytes without end, so having
    // enough data must not be sufficient.
    struct Row {
        const char* what;
        void (*make)();
    } rows[] = {
        {"directory", [] { ASSERT_EQ(mkdir("PELKO.COM", 0755), 0); }},
        {"FIFO", [] { ASSERT_EQ(mkfifo("PELKO.COM", 0666), 0); }},
        {"lower-case FIFO", [] { ASSERT_EQ(mkfifo("pelko.com", 0666), 0); }},
        {"socket", [] { make_socket("PELKO.COM"); }},
        {"link to /dev/null", [] { ASSERT_EQ(symlink("/dev/null", "PELKO.COM"), 0); }},
        {"link to /dev/zero", [] { ASSERT_EQ(symlink("/dev/zero", "PELKO.COM"), 0); }},
        {"link to a directory", [] { ASSERT_EQ(symlink(".", "PELKO.COM"), 0); }},
        {"dangling link", [] { ASSERT_EQ(symlink("nowhere", "PELKO.COM"), 0); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TempDir inner;
        row.make();
        // Covers both the read and the write, as either could hang on a FIFO.
        BlockingGuard guard;
        ConfigRecord record = default_config;
        EXPECT_EQ(read_config_record(&record), RECORD_OPEN_FAILED);
        EXPECT_EQ(write_config_record(&record), RECORD_OPEN_FAILED);
        // Matters for the dangling link: an open allowed to create files would follow it and make
        // nowhere.
        EXPECT_FALSE(path_exists("nowhere")) << "a link was written through";
    }
}

}  // namespace
