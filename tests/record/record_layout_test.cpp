// The default record and the support path rules, byte for byte.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/config_record.h"

namespace {

// Reads the record as raw memory, so field order, field width and padding take part in the
// comparison. The length comes from sizeof, so a record that grew or shrank fails on size as well
// as content.
std::vector<uint8_t> bytes_of(const ConfigRecord& record) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&record);
    return std::vector<uint8_t>(p, p + sizeof record);
}

// Takes the whole field, bytes after the terminator included, which a C string comparison would
// never reach.
std::vector<uint8_t> path_field(const ConfigRecord& record) {
    return std::vector<uint8_t>(record.support_path, record.support_path + SUPPORT_PATH_SIZE);
}

// Multi-byte numbers are stored low byte first: 0xC4, 0x09 is 0x09C4, or 2500. After its NUL the
// default path is filled with spaces, whereas store_support_path fills with NULs.
TEST(DefaultConfig, IsTheDocumentedRecordByteForByte) {
    // clang-format off
    const uint8_t expected[92] = {
        0xAD, 0xBE, 0x02, 0x01,
        'C', ':', '\\', 'P', 'E', 'L', 'K', 'O', 0x00,
        0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20,
        0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20,
        0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20,
        0xC4, 0x09,              // file capacity 2500
        0x01,                    // reserved
        0x20, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x2E, 0x00, 0x00, 0x00, 0xFF,
        0x04, 0x00,              // printer
        0x37, 0x00,              // 55 lines
        0x00, 0x00, 0x00,
        0x0F, 0x07, 0x70, 0x8F, 0x0F, 0x07, 0x70, 0x8F,
        0x0E, 0x03, 0x70, 0x8E, 0x0F, 0x03, 0x70, 0x8E,
    };
    // clang-format on
    EXPECT_EQ(bytes_of(default_config), std::vector<uint8_t>(expected, expected + 92));
}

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
        // The 0x7E background exposes padding bytes that were skipped as well as writes that ran
        // outside the field.
        std::memset(&record, 0x7E, sizeof record);
        store_support_path(&record, c.text.c_str());
        std::vector<uint8_t> expected(c.kept.begin(), c.kept.end());
        expected.resize(SUPPORT_PATH_SIZE, 0);
        EXPECT_EQ(path_field(record), expected);
        EXPECT_EQ(support_path_length(&record), c.kept.size());
        // Neighbours of the field stay as they were.
        EXPECT_EQ(uint16_t{record.version}, 0x7E7E);
        // The capacity sits at odd offset 55 and EXPECT_EQ binds its arguments by reference, so
        // the value is copied into a temporary first.
        EXPECT_EQ(uint16_t{record.file_capacity}, 0x7E7E);
    }
}

TEST(SupportPath, LengthStopsAtFiftyWithoutANul) {
    ConfigRecord record = default_config;
    // With no NUL in the field, only the limit of 50 can end the count.
    std::memset(record.support_path, 'A', SUPPORT_PATH_SIZE);
    EXPECT_EQ(support_path_length(&record), 50);
    EXPECT_EQ(support_path_length(&default_config), 8);
}

}  // namespace
