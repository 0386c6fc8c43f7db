// The sample PELKO.COM that the run script starts the utility on.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/config_record.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tools/make_sample/sample_file.h"

namespace {

// Low byte first, as on the PC: 5C 00 gives 92. The caller must make sure that at + 1 is in range.
uint16_t word_at(const Bytes& bytes, size_t at) {
    return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

TEST(Sample, JumpsOverTheDefaultRecordToAStubThatPrintsAndExits) {
    const Bytes bytes = sample_file_bytes();
    // Guards the direct indexing below, which has no bounds checks of its own.
    ASSERT_GT(bytes.size(), 300u);
    ASSERT_EQ(bytes[0], 0xE9);
    // The jump counts from the end of its own 3 bytes: 3 + 92 = 95.
    const size_t code = 3 + word_at(bytes, 1);
    EXPECT_EQ(code, 95u);
    EXPECT_EQ(std::memcmp(bytes.data() + 3, &default_config, 92), 0);

    ASSERT_EQ(bytes[code], 0xBA);  // mov dx, message
    // Turns the address in DX into a file offset by taking off the 100h where DOS loads a .COM:
    // 16Bh becomes 107, which is 95 + 12.
    const size_t message = word_at(bytes, code + 1) - 0x100u;
    const Bytes print_and_exit{0xB4, 0x09, 0xCD, 0x21, 0xB8, 0x00, 0x4C, 0xCD, 0x21};
    EXPECT_EQ(Bytes(bytes.begin() + code + 3, bytes.begin() + code + 12), print_and_exit);
    EXPECT_EQ(message, code + 12);
    // DOS prints up to the '$': one line of plain text.
    const std::string text(bytes.begin() + message, bytes.end());
    const size_t end = text.find("\r\n$");
    ASSERT_NE(end, std::string::npos);
    for (size_t i = 0; i < end; ++i) EXPECT_TRUE(text[i] >= 0x20 && text[i] < 0x7F) << i;
}

TEST(Sample, ToolWritesAFileThatTheUtilityReads) {
    TempDir dir;
    ProgramRun run = run_program(MAKE_SAMPLE_PATH, {dir.path()}, dir.path());
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(read_file(dir / "PELKO.COM"), sample_file_bytes());
    ConfigRecord record;
    // Besides the byte comparison, the record has to pass the utility's own reader.
    EXPECT_EQ(read_config_record(&record), RECORD_OK);
    EXPECT_EQ(std::memcmp(&record, &default_config, 92), 0);
}

}  // namespace
