// Every step of reading and writing the record, each made to fail in turn on
// the in-memory file host: the result, and that the file is closed exactly
// where it must be and nothing runs after a failed step. Then the support
// path rules, byte for byte.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/config_record.h"
#include "platform/memory/memory_files.h"

namespace {

using Lines = std::vector<std::string>;

// The record fills offsets 3 to 94, so bytes remain on both sides of it to show a write that
// strays.
constexpr size_t FILE_SIZE = 200;

std::vector<uint8_t> pattern(size_t size) {
    std::vector<uint8_t> bytes(size);
    // The bytes begin 5A, 57, 40. As 13 is odd, no value repeats within 256 bytes, so data moved
    // to a wrong offset shows up.
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(0x5A ^ (i * 13));
    return bytes;
}

// A file of pattern bytes with a good record at offset 3, its version bytes as given.
std::vector<uint8_t> good_file(uint8_t magic_low = 0xAD, uint8_t version_low = 0x02) {
    std::vector<uint8_t> bytes = pattern(FILE_SIZE);
    std::memcpy(bytes.data() + 3, &default_config, sizeof default_config);
    // Magic takes bytes 3 and 4 and version bytes 5 and 6, low byte first. Both are set after the
    // copy, which would otherwise overwrite them.
    bytes[3] = magic_low;
    bytes[5] = version_low;
    return bytes;
}

// One fault to set up in the file host; limit counts only when fail is false.
struct Fault {
    MemoryFileOp op;
    bool fail;  // otherwise cut the transfer to limit
    uint16_t limit;
};
constexpr Fault fail(MemoryFileOp op) { return {op, true, 0}; }
// A limit of 0 is not the same as a failure: the call succeeds but moves no bytes, and the log
// shows "-> 0" instead of FAIL.
constexpr Fault cut(MemoryFileOp op, uint16_t limit) { return {op, false, limit}; }

void inject(const Fault& fault) {
    if (fault.fail)
        memory_file_fail(fault.op);
    else
        memory_file_limit(fault.op, fault.limit);
}

// Takes the whole field, not just the path, so the padding after its end is compared too.
std::vector<uint8_t> path_field(const ConfigRecord& record) {
    return std::vector<uint8_t>(record.support_path, record.support_path + SUPPORT_PATH_SIZE);
}

// Handle 5, offset 3, and 92 bytes asked for and moved. Rows with a wrong magic or version expect
// the same calls, because a bad header changes the result but not the steps.
const Lines GOOD_READ{"open PELKO.COM read -> 5", "seek 5 3", "read 5 92 -> 92", "close 5"};

// The file host is shared by all tests, so it is reset on both sides of each one to keep files and
// faults from carrying over.
class RecordSteps : public ::testing::Test {
  protected:
    void SetUp() override { memory_files_reset(); }
    void TearDown() override { memory_files_reset(); }
};

// The file changed between the read and the save, as the DOS program meets
// it when a disk is swapped: no room for the whole record, or a header that
// no longer reads as it did, gets nothing; a change elsewhere does not count.
TEST_F(RecordSteps, SaveNeedsRoomForTheRecordAndTheHeaderAsRead) {
    std::vector<uint8_t> cut = good_file();
    cut.resize(60);
    std::vector<uint8_t> other_header = good_file();
    // The high byte of the magic; the low one stays good, so both bytes have to be compared.
    other_header[4] = 0x12;
    std::vector<uint8_t> other_version = good_file();
    // The high byte of the version, for the same reason.
    other_version[6] = 0x02;
    std::vector<uint8_t> elsewhere = good_file();
    // An exclusive or with FF changes a byte whatever it held.
    elsewhere[0] ^= 0xFF;
    elsewhere[7] ^= 0xFF;  // in the record, past its header: the save replaces it
    elsewhere[150] ^= 0xFF;
    // The first n bytes of a good file. The record ends at 3 + 92 = 95, so 95 bytes are just
    // enough and 94 are one short.
    auto first = [](size_t n) {
        std::vector<uint8_t> bytes = good_file();
        bytes.resize(n);
        return bytes;
    };
    const struct Row {
        const char* what;
        std::vector<uint8_t> at_save;
        uint8_t result;
    } rows[] = {
        {"cut to 60 bytes", cut, RECORD_IO_FAILED},
        {"one byte short of the record", first(94), RECORD_IO_FAILED},
        {"another magic", other_header, RECORD_IO_FAILED},
        {"another version", other_version, RECORD_IO_FAILED},
        {"changed outside the header", elsewhere, RECORD_OK},
        {"just long enough", first(95), RECORD_OK},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        memory_files_reset();
        memory_file_create("PELKO.COM", good_file());
        // Set up before either call, yet the read must still find the good file and only the save
        // the changed one.
        memory_file_swap(2, row.at_save);
        ConfigRecord record;
        ASSERT_EQ(read_config_record(&record), RECORD_OK);
        record.form_length = 77;
        EXPECT_EQ(write_config_record(&record), row.result);
        std::vector<uint8_t> expected = row.at_save;
        // The expected bytes start from the file as it was at the save, so changes outside the
        // record must survive, while the one at offset 7 is covered by the saved record.
        if (row.result == RECORD_OK) std::memcpy(expected.data() + 3, &record, sizeof record);
        EXPECT_EQ(memory_file_bytes(), expected);
        EXPECT_EQ(memory_file_open_handles(), 0u);
    }
}

// The rows also fix which error wins: a short read comes before a bad version, and a wrong magic
// before a wrong version. A failing close does not alter the result of a read.
TEST_F(RecordSteps, ReadFailsAtEachStepAndClosesWhereItMust) {
    struct Row {
        const char* what;
        std::vector<Fault> faults;
        uint8_t magic_low, version_low;
        uint8_t result;
        Lines log;
    } rows[] = {
        // clang-format off
        {"all good", {}, 0xAD, 0x02, RECORD_OK, GOOD_READ},
        {"open fails: nothing to close", {fail(MEMORY_FILE_OPEN)}, 0xAD, 0x02, RECORD_OPEN_FAILED,
         {"open PELKO.COM read FAIL"}},
        {"seek fails", {fail(MEMORY_FILE_SEEK)}, 0xAD, 0x02, RECORD_IO_FAILED,
         {"open PELKO.COM read -> 5", "seek 5 3 FAIL", "close 5"}},
        {"read fails", {fail(MEMORY_FILE_READ)}, 0xAD, 0x02, RECORD_IO_FAILED,
         {"open PELKO.COM read -> 5", "seek 5 3", "read 5 92 FAIL", "close 5"}},
        {"short read", {cut(MEMORY_FILE_READ, 91)}, 0xAD, 0x02, RECORD_IO_FAILED,
         {"open PELKO.COM read -> 5", "seek 5 3", "read 5 92 -> 91", "close 5"}},
        {"nothing read", {cut(MEMORY_FILE_READ, 0)}, 0xAD, 0x02, RECORD_IO_FAILED,
         {"open PELKO.COM read -> 5", "seek 5 3", "read 5 92 -> 0", "close 5"}},
        {"short read with a bad version is still an I/O failure", {cut(MEMORY_FILE_READ, 91)}, 0xAD, 0x01,
         RECORD_IO_FAILED, {"open PELKO.COM read -> 5", "seek 5 3", "read 5 92 -> 91", "close 5"}},
        {"wrong magic", {}, 0xAE, 0x02, RECORD_IO_FAILED, GOOD_READ},
        {"wrong magic and version", {}, 0xAE, 0x01, RECORD_IO_FAILED, GOOD_READ},
        {"wrong version", {}, 0xAD, 0x01, RECORD_BAD_VERSION, GOOD_READ},
        {"close fails after a good read: ignored", {fail(MEMORY_FILE_CLOSE)}, 0xAD, 0x02, RECORD_OK,
         {"open PELKO.COM read -> 5", "seek 5 3", "read 5 92 -> 92", "close 5 FAIL"}},
        {"close fails after a bad version: ignored", {fail(MEMORY_FILE_CLOSE)}, 0xAD, 0x01, RECORD_BAD_VERSION,
         {"open PELKO.COM read -> 5", "seek 5 3", "read 5 92 -> 92", "close 5 FAIL"}},
        {"close fails after a failed seek", {fail(MEMORY_FILE_SEEK), fail(MEMORY_FILE_CLOSE)}, 0xAD, 0x02,
         RECORD_IO_FAILED, {"open PELKO.COM read -> 5", "seek 5 3 FAIL", "close 5 FAIL"}},
        // clang-format on
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        memory_files_reset();
        const std::vector<uint8_t> file = good_file(row.magic_low, row.version_low);
        memory_file_create("PELKO.COM", file);
        // Faults are set after the reset and the creation of the file, so they meet only the calls
        // under test.
        for (const Fault& fault : row.faults) inject(fault);

        ConfigRecord record;
        // Cleared so that bytes left from an earlier row cannot make the comparison below succeed.
        std::memset(&record, 0, sizeof record);
        EXPECT_EQ(read_config_record(&record), row.result);
        EXPECT_EQ(memory_file_log_lines(), row.log);
        EXPECT_EQ(memory_file_open_handles(), 0u);
        // Reading must leave the file alone, whatever the result.
        EXPECT_EQ(memory_file_bytes(), file);
        // The contents of the record are checked only after success; the failing rows expect
        // nothing of them.
        if (row.result == RECORD_OK) {
            EXPECT_EQ(std::memcmp(&record, file.data() + 3, 92), 0);
        }
    }
}

// Unlike in reading, a failing close counts here: the save reports an I/O failure even though all
// 92 bytes have reached the file.
TEST_F(RecordSteps, WriteFailsAtEachStepAndClosesWhereItMust) {
    struct Row {
        const char* what;
        std::vector<Fault> faults;
        uint8_t result;
        size_t written;  // bytes of the record that reach the file
        Lines log;
    } rows[] = {
        // clang-format off
        {"all good", {}, RECORD_OK, 92,
         {"open PELKO.COM write -> 5", "seek 5 3", "write 5 92 -> 92", "close 5"}},
        {"open fails: nothing to close", {fail(MEMORY_FILE_OPEN)}, RECORD_OPEN_FAILED, 0,
         {"open PELKO.COM write FAIL"}},
        {"seek fails: no write", {fail(MEMORY_FILE_SEEK)}, RECORD_IO_FAILED, 0,
         {"open PELKO.COM write -> 5", "seek 5 3 FAIL", "close 5"}},
        {"write fails", {fail(MEMORY_FILE_WRITE)}, RECORD_IO_FAILED, 0,
         {"open PELKO.COM write -> 5", "seek 5 3", "write 5 92 FAIL", "close 5"}},
        {"short write leaves the record partly replaced", {cut(MEMORY_FILE_WRITE, 40)}, RECORD_IO_FAILED, 40,
         {"open PELKO.COM write -> 5", "seek 5 3", "write 5 92 -> 40", "close 5"}},
        {"one byte short", {cut(MEMORY_FILE_WRITE, 91)}, RECORD_IO_FAILED, 91,
         {"open PELKO.COM write -> 5", "seek 5 3", "write 5 92 -> 91", "close 5"}},
        {"close fails after a good write", {fail(MEMORY_FILE_CLOSE)}, RECORD_IO_FAILED, 92,
         {"open PELKO.COM write -> 5", "seek 5 3", "write 5 92 -> 92", "close 5 FAIL"}},
        {"close fails after a failed seek", {fail(MEMORY_FILE_SEEK), fail(MEMORY_FILE_CLOSE)}, RECORD_IO_FAILED,
         0, {"open PELKO.COM write -> 5", "seek 5 3 FAIL", "close 5 FAIL"}},
        // clang-format on
    };
    // Any 92 bytes are written as they stand: no check of magic or version.
    ConfigRecord record;
    uint8_t* raw = reinterpret_cast<uint8_t*>(&record);
    // The bytes run 1, 8, 15 and so on, without a repeat in 92, so the record begins with neither
    // a good magic nor a good version.
    for (size_t i = 0; i < sizeof record; ++i) raw[i] = static_cast<uint8_t>(i * 7 + 1);

    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        memory_files_reset();
        const std::vector<uint8_t> file = good_file();
        memory_file_create("PELKO.COM", file);
        for (const Fault& fault : row.faults) inject(fault);

        EXPECT_EQ(write_config_record(&record), row.result);
        EXPECT_EQ(memory_file_log_lines(), row.log);
        EXPECT_EQ(memory_file_open_handles(), 0u);
        std::vector<uint8_t> expected = file;
        // Only the first row.written bytes are new. With 40, offsets 3 to 42 hold the new record
        // and 43 to 94 still the old one.
        std::memcpy(expected.data() + 3, raw, row.written);
        EXPECT_EQ(memory_file_bytes(), expected);
    }
}

// The same file opens for reading but not for writing, so the save ends with the open error and
// the bytes stay as they were.
TEST_F(RecordSteps, ReadOnlyFileReadsButDoesNotSave) {
    memory_file_create("PELKO.COM", good_file(), true);
    ConfigRecord record;
    EXPECT_EQ(read_config_record(&record), RECORD_OK);
    EXPECT_EQ(write_config_record(&record), RECORD_OPEN_FAILED);
    // The failed open is the last call logged, so no seek, write or close follows it.
    EXPECT_EQ(memory_file_log_lines().back(), "open PELKO.COM write FAIL");
    EXPECT_EQ(memory_file_bytes(), good_file());
}

// The lengths around the limit are the point: 49 and 50 characters are kept whole, while 51 and 60
// are cut to 50.
TEST(SupportPath, StoreCutsAtFiftyAndPadsWithNul) {
    const std::string fifty(50, 'p');
    struct Case {
        std::string text;
        std::string kept;
    } cases[] = {
        {"", ""},
        {"C:\\Tools\\pelko", "C:\\Tools\\pelko"},
        {fifty.substr(0, 49), fifty.substr(0, 49)},
        {fifty, fifty},
        {fifty + "X", fifty},
        {std::string(60, 'q'), std::string(50, 'q')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("text of " + std::to_string(c.text.size()));
        ConfigRecord record;
        // A filler that is neither NUL nor part of a test path, so padding left unwritten shows,
        // and each two-byte neighbour must still read 0x7E7E.
        std::memset(&record, 0x7E, sizeof record);
        store_support_path(&record, c.text.c_str());
        std::vector<uint8_t> expected(c.kept.begin(), c.kept.end());
        // Extends the kept text with NUL to the full size of the field.
        expected.resize(SUPPORT_PATH_SIZE, 0);
        EXPECT_EQ(path_field(record), expected);
        EXPECT_EQ(support_path_length(&record), c.kept.size());
        // Neighbours of the field stay as they were.
        EXPECT_EQ(uint16_t{record.version}, 0x7E7E);
        EXPECT_EQ(uint16_t{record.file_capacity}, 0x7E7E);
    }
}

TEST(SupportPath, LengthStopsAtFiftyWithoutANul) {
    ConfigRecord record = default_config;
    // Leaves no NUL anywhere in the field, so only the limit of 50 can end the count.
    std::memset(record.support_path, 'A', SUPPORT_PATH_SIZE);
    EXPECT_EQ(support_path_length(&record), 50);
    // The ordinary case beside it: the default path ends at a NUL after eight characters.
    EXPECT_EQ(support_path_length(&default_config), 8);
}

}  // namespace
