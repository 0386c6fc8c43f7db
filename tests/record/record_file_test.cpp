// Reading and writing the record in real files, in a scratch directory that
// the test changes into.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "app/config_record.h"
#include "tests/support/temp_dir.h"

namespace {

// Compares records as raw bytes, so a difference in any field shows, not just in those a test
// names.
Bytes record_bytes(const ConfigRecord& record) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&record);
    return Bytes(p, p + sizeof record);
}

ConfigRecord with_form_length(uint16_t lines) {
    ConfigRecord record = default_config;
    record.form_length = lines;
    return record;
}

// Fails the test by SIGALRM instead of hanging when an open blocks.
struct BlockingGuard {
    BlockingGuard() { alarm(10); }
    // Cancels the alarm, which would otherwise go off in a later test and kill the whole run.
    ~BlockingGuard() { alarm(0); }
};

class RecordFile : public ::testing::Test {
  protected:
    TempDir dir;
};

// The rows fix the order of the checks: length first, then magic, then version. A bad version is
// reported only for a file that is long enough and has the right magic; a file that fails on two
// counts gets RECORD_IO_FAILED. The limit is 95 bytes, 3 for the jump and 92 for the record.
TEST_F(RecordFile, ReadResultFollowsLengthMagicAndVersion) {
    struct Row {
        const char* what;
        size_t size;
        // In file order, low byte first: 02 01 is version 0x0102, and the swapped pair is the
        // 0x0201 that gets refused.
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
        // Magic goes to offsets 3 and 4, version to 5 and 6. The bounds checks let the short files
        // through: one of 3 bytes is left as it is, with nothing written past its end.
        for (size_t i = 0; i < 2; ++i) {
            if (3 + i < row.size) file[3 + i] = row.magic[i];
            if (5 + i < row.size) file[5 + i] = row.version[i];
        }
        write_file("PELKO.COM", file);

        ConfigRecord record;
        // Cleared first, so that a read which stores too little cannot match by chance.
        std::memset(&record, 0, sizeof record);
        EXPECT_EQ(read_config_record(&record), row.result);
        if (row.result == RECORD_OK) {
            EXPECT_EQ(record_bytes(record), Bytes(file.begin() + 3, file.begin() + 95));
        }
        EXPECT_EQ(read_file("PELKO.COM"), file) << "a read changed the file";
    }
}

TEST_F(RecordFile, WriteReplacesBytesThreeToNinetyFourOnly) {
    for (size_t size : {95, 96, 300, 100000}) {
        SCOPED_TRACE(size);
        const Bytes before = file_with_record(&default_config, size);
        write_file("PELKO.COM", before);
        // Not a valid record: the write stores what it is given.
        ConfigRecord record;
        uint8_t* raw = reinterpret_cast<uint8_t*>(&record);
        // The values run from F0h down to 95h without a repeat, so a record written one byte off,
        // or with two bytes swapped, cannot look right.
        for (size_t i = 0; i < sizeof record; ++i) raw[i] = static_cast<uint8_t>(0xF0 - i);

        EXPECT_EQ(write_config_record(&record), RECORD_OK);
        Bytes expected = before;
        std::memcpy(expected.data() + 3, raw, 92);
        EXPECT_EQ(read_file("PELKO.COM"), expected);
    }
}

// The sizes run past 64 KiB, where a 16-bit length would wrap.
TEST_F(RecordFile, ReadThenWriteOfAnUnchangedRecordLeavesTheFileIdentical) {
    for (size_t size : {95, 512, 65535, 70000}) {
        SCOPED_TRACE(size);
        ConfigRecord stored = with_form_length(0);
        std::memset(stored.support_path, 'x', sizeof stored.support_path);  // no NUL at all
        const Bytes before = file_with_record(&stored, size);
        write_file("PELKO.COM", before);
        ConfigRecord record;
        ASSERT_EQ(read_config_record(&record), RECORD_OK);
        EXPECT_EQ(write_config_record(&record), RECORD_OK);
        EXPECT_EQ(read_file("PELKO.COM"), before);
    }
}

TEST_F(RecordFile, WriteNeverLengthensTheFile) {
    for (size_t size : {0, 3, 50, 94}) {
        SCOPED_TRACE(size);
        // The three bytes before the record stay in any case. Of a 50-byte file, 47 bytes can take
        // the start of the record; files of 0 and 3 bytes have room for none. All of them must
        // report a failure.
        const Bytes before = pattern_bytes(size);
        write_file("PELKO.COM", before);
        EXPECT_EQ(write_config_record(&default_config), RECORD_IO_FAILED);
        // Only the part of the record that fits may have been replaced.
        EXPECT_EQ(read_file("PELKO.COM"), file_with_record(&default_config, size));
    }
}

TEST_F(RecordFile, MissingFileIsAnOpenFailureAndIsNeverCreated) {
    ConfigRecord record = default_config;
    EXPECT_EQ(read_config_record(&record), RECORD_OPEN_FAILED);
    EXPECT_EQ(write_config_record(&record), RECORD_OPEN_FAILED);
    // The empty listing shows that the failed write has not created the file, nor left a temporary
    // one behind.
    EXPECT_TRUE(directory_names(".").empty());
}

TEST_F(RecordFile, OnlyTheCurrentDirectoryIsLookedIn) {
    const Bytes file = file_with_record(&default_config, 200);
    write_file(dir / "PELKO.COM", file);
    ASSERT_EQ(mkdir("below", 0755), 0);
    ASSERT_EQ(chdir("below"), 0);
    const char* old_path = getenv("PATH");
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    std::string saved = old_path != nullptr ? old_path : "";
    // The directory with the file is put first in the search path, so code that looked along PATH,
    // or in the parent directory, would find it and fail the test.
    setenv("PATH", (dir.path() + ":" + saved).c_str(), 1);

    ConfigRecord record = default_config;
    EXPECT_EQ(read_config_record(&record), RECORD_OPEN_FAILED);
    EXPECT_EQ(write_config_record(&record), RECORD_OPEN_FAILED);
    setenv("PATH", saved.c_str(), 1);
    EXPECT_TRUE(directory_names(".").empty());
    EXPECT_EQ(read_file(dir / "PELKO.COM"), file);
}

TEST_F(RecordFile, ReadOnlyFileReadsButIsNotSaved) {
    const Bytes file = file_with_record(&default_config, 150);
    // Mode 0444 stops the later open for writing only for an ordinary user; root is let through,
    // so the test must not run as root.
    write_file("PELKO.COM", file, 0444);
    ConfigRecord record;
    EXPECT_EQ(read_config_record(&record), RECORD_OK);
    record.form_length = 12;
    EXPECT_EQ(write_config_record(&record), RECORD_OPEN_FAILED);
    EXPECT_EQ(read_file("PELKO.COM"), file);
}

TEST_F(RecordFile, LowerCaseNameIsFoundAndWrittenInPlace) {
    ConfigRecord stored = with_form_length(40);
    const Bytes file = file_with_record(&stored, 120);
    write_file("pelko.com", file);
    ConfigRecord record;
    ASSERT_EQ(read_config_record(&record), RECORD_OK);
    EXPECT_EQ(uint16_t{record.form_length}, 40);
    record.form_length = 41;
    EXPECT_EQ(write_config_record(&record), RECORD_OK);
    // The listing has just the one name: the save went to the file that was found, without
    // creating an upper-case one beside it.
    EXPECT_EQ(directory_names("."), std::vector<std::string>{"pelko.com"});
    EXPECT_EQ(read_file("pelko.com"), file_with_record(&record, 120));
}

// Of several case variants the first in byte order is the one used, whatever
// order the directory lists them in.
TEST_F(RecordFile, AmongCaseVariantsTheChoiceIsTheFirstInByteOrder) {
    // Capitals sort before small letters. PELKO.cOm and PELKO.com agree up to the "c", then "O"
    // (4Fh) comes before "o" (6Fh). The winner is last in this list, so taking the first one
    // created would fail.
    const char* names[] = {"pelko.com", "Pelko.Com", "pELKO.COM", "PELKO.com", "PELKO.cOm"};
    for (uint16_t i = 0; i < 5; ++i) {
        // Each file carries its own number, 100 to 104, so the value read tells which one was
        // opened.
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
        // Only the file that was read may have changed; the other four keep their numbers.
        ConfigRecord expected = with_form_length(i == 4 ? 7 : static_cast<uint16_t>(100 + i));
        EXPECT_EQ(read_file(names[i]), file_with_record(&expected, 100));
    }
}

// The exact name is a directory here, and the readable lower-case file beside it must not be used
// in its place. The search settles on a name before it tries to open it.
TEST_F(RecordFile, TheExactNameIsTakenEvenWhenItCannotBeOpened) {
    ASSERT_EQ(mkdir("PELKO.COM", 0755), 0);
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
    // The record was written back unchanged, so the target must match byte for byte; a write that
    // replaced the link's target with something else would show here.
    EXPECT_EQ(read_file("real/target"), file);
}

// bind creates the socket's name in the current directory. The function returns void because the
// ASSERT macros leave by a plain return.
void make_socket(const char* name) {
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, name);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(fd, 1), 0);  // a listening socket, so a wrong open could hang on it
}

TEST_F(RecordFile, AnythingButARegularFileIsAnOpenFailureAndNeverBlocks) {
    struct Row {
        const char* what;
        // A plain function pointer is enough, since none of the lambdas captures anything.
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
        // Every row gets a directory of its own, so the entry from the row before cannot be in the
        // way.
        TempDir inner;
        row.make();
        // Covers both calls below. Opening a FIFO normally waits for the other end, which never
        // comes here, so without the alarm a blocking open would stall the run.
        BlockingGuard guard;
        ConfigRecord record = default_config;
        EXPECT_EQ(read_config_record(&record), RECORD_OPEN_FAILED);
        EXPECT_EQ(write_config_record(&record), RECORD_OPEN_FAILED);
        // Opening a dangling link with permission to create would make the file it points to.
        EXPECT_FALSE(path_exists("nowhere")) << "a link was written through";
    }
}

}  // namespace
