// apply_setting on a record in memory: the bytes each kind of setting
// writes, and nothing else, and the whole reason of every kind of refusal
// with the record left as it was.
#include "shell/settings_set.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// A record whose every byte shows whether it was written.
ConfigRecord odd_record() {
    ConfigRecord record;
    // Filling by memset also covers any padding, so the whole record can be compared byte by byte.
    std::memset(&record, 0x5A, sizeof record);
    return record;
}

// Takes the whole record rather than one field, so that a write that strays into a neighbouring
// field makes the comparison fail.
Bytes bytes_of(const ConfigRecord& record) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&record);
    return Bytes(p, p + sizeof record);
}

// Pads with zeros to the full width of the field, because a stored path is expected to clear the
// old 5A bytes after its end. The text is already in code page 437 here, one byte a character;
// anything longer than the field would be cut by the resize.
Bytes path_bytes(const std::string& text) {
    Bytes bytes(text.begin(), text.end());
    bytes.resize(SUPPORT_PATH_SIZE, 0);
    return bytes;
}

// The assignment is given as typed and the bytes as stored. For example, "1,000" is 0x03E8 and so
// E8 03, and " 6 6," loses its blanks and comma to become 66, or 42 00. In a path blanks count:
// "support_path= C:" keeps its blank, while " = " takes one blank on each side of the sign as part
// of the separator, so two blanks after it leave one in the path.
TEST(ApplySetting, WritesTheBytesOfItsFieldAndNoOther) {
    // Fifty characters is the longest path accepted; the refusal test uses one more.
    const std::string fifty(50, 'p');
    struct Row {
        std::string assignment;
        // Offset of the first byte expected to change. An indexed setting adds its index, so
        // colour_attributes[7] starts 7 bytes into the array.
        size_t field;
        // The length of this list is also the width of the expected write: one byte, a two-byte
        // word, eight attributes or the whole path field.
        Bytes bytes;
    } rows[] = {
        {"support_path=D:\\Caf\xc3\xa9", offsetof(ConfigRecord, support_path), path_bytes("D:\\Caf\x82")},
        {"support_path=\xe2\x8c\x82", offsetof(ConfigRecord, support_path), path_bytes("\x7f")},
        {"support_path=" + fifty, offsetof(ConfigRecord, support_path), path_bytes(fifty)},
        {"support_path=", offsetof(ConfigRecord, support_path), path_bytes("")},
        // Words are little-endian in the record.
        {"file_capacity=100", offsetof(ConfigRecord, file_capacity), {0x64, 0x00}},
        {"file_capacity=1,000", offsetof(ConfigRecord, file_capacity), {0xE8, 0x03}},
        {"file_capacity=65535", offsetof(ConfigRecord, file_capacity), {0xFF, 0xFF}},
        {"form_length=", offsetof(ConfigRecord, form_length), {0x00, 0x00}},
        {"form_length= 6 6,", offsetof(ConfigRecord, form_length), {0x42, 0x00}},
        {"print_handle=printer", offsetof(ConfigRecord, print_handle), {0x04, 0x00}},
        {"print_handle=Standard Output", offsetof(ConfigRecord, print_handle), {0x01, 0x00}},
        {"display_type=0x20", offsetof(ConfigRecord, display_type), {0x20}},
        {"flicker_free=no", offsetof(ConfigRecord, flicker_free), {0x00}},
        {"name_separator=.", offsetof(ConfigRecord, name_separator), {0x2E}},
        {"name_separator=\" \"", offsetof(ConfigRecord, name_separator), {0x20}},
        {"sort_criteria=0X04", offsetof(ConfigRecord, sort_criteria), {0x04}},
        {"file_display_format=one column", offsetof(ConfigRecord, file_display_format), {0x02}},
        {"mono_attributes=1,2, 3  4 5 6 7 ff",
         offsetof(ConfigRecord, mono_attributes),
         {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0xFF}},
        {"colour_attributes[7]=a", offsetof(ConfigRecord, colour_attributes) + 7, {0x0A}},
        {"colour_attributes[0]=1F", offsetof(ConfigRecord, colour_attributes), {0x1F}},
        // Names in any case, and the lines --show writes: blanks around "=",
        // a value outside the list with its note, the colour samples.
        {"Sort_Criteria=date", offsetof(ConfigRecord, sort_criteria), {0x02}},
        {"SORT_ASCENDING = descending", offsetof(ConfigRecord, sort_ascending), {0x00}},
        {"support_path = C:\\X ", offsetof(ConfigRecord, support_path), path_bytes("C:\\X ")},
        {"support_path =  C:", offsetof(ConfigRecord, support_path), path_bytes(" C:")},
        {"support_path= C:", offsetof(ConfigRecord, support_path), path_bytes(" C:")},
        {"name_separator = \" \"", offsetof(ConfigRecord, name_separator), {0x20}},
        {"display_type = 5 (not in the list: RGB/MONOCHROME, COMPOSITE)",
         offsetof(ConfigRecord, display_type),
         {0x05}},
        {"print_handle = 260 (not in the list: STANDARD OUTPUT, PRINTER)",
         offsetof(ConfigRecord, print_handle),
         {0x04, 0x01}},
        {"form_length = 65,535", offsetof(ConfigRecord, form_length), {0xFF, 0xFF}},
        {"file_capacity = 7 (below the range: 100 to 65,535)",
         offsetof(ConfigRecord, file_capacity),
         {0x07, 0x00}},
        {"mono_attributes = 0F Xx 07 Xx 70 Xx 8F Xx 0F Xx 07    70 Xx 8F Xx",
         offsetof(ConfigRecord, mono_attributes),
         {0x0F, 0x07, 0x70, 0x8F, 0x0F, 0x07, 0x70, 0x8F}},
        {"colour_attributes[1] = 1f", offsetof(ConfigRecord, colour_attributes) + 1, {0x1F}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.assignment);
        ConfigRecord record = odd_record();
        std::string reason;
        // A refused row ends the test here and prints the reason, since comparing an unwritten
        // record would tell nothing more.
        ASSERT_TRUE(apply_setting(&record, row.assignment, &reason)) << reason;
        // The expected record starts from the same 5A filling and gets only the row's bytes laid
        // over it. For print_handle = 260, which is 0x0104, that is 04 01 at the field's offset,
        // with 5A everywhere else.
        Bytes expected = bytes_of(odd_record());
        std::copy(row.bytes.begin(), row.bytes.end(), expected.begin() + static_cast<std::ptrdiff_t>(row.field));
        EXPECT_EQ(bytes_of(record), expected);
    }
}

// The path it holds already changes nothing, not even the bytes after its
// end, so that a line of --show given back leaves the record as it was.
TEST(ApplySetting, TheSamePathLeavesTheFieldAlone) {
    ConfigRecord record = odd_record();
    // The 15 bytes are the path's 8 characters, its zero and 6 blanks; the rest of the field stays
    // 5A. Writing the path afresh with zero padding would wipe those blanks, so the comparison
    // below can tell a skipped write from a repeated one.
    std::memcpy(record.support_path, "C:\\PELKO\0      ", 15);
    const Bytes before = bytes_of(record);
    std::string reason;
    ASSERT_TRUE(apply_setting(&record, "support_path = C:\\PELKO", &reason)) << reason;
    EXPECT_EQ(bytes_of(record), before);
    ASSERT_TRUE(apply_setting(&record, "support_path=C:\\PELK", &reason)) << reason;
    EXPECT_EQ(bytes_of(record)[offsetof(ConfigRecord, support_path) + 8], 0);
}

// The reasons are compared as whole strings, so a change of wording in a message must be made here
// too. A note copied from a listing excuses a value only when it is true of that value: 5 with a
// shortened list is refused, and so is 100 marked as below a range that begins at 100. A true note
// doesn't help a value that is too big for its field, such as 256 for the single byte of
// sort_criteria.
TEST(ApplySetting, RefusesWithTheWholeReasonAndChangesNothing) {
    // One character over the limit, to pin the boundary from the refused side.
    const std::string fifty_one(51, 'p');
    struct Row {
        std::string assignment;
        std::string reason;
    } rows[] = {
        {"sort_criteria", "\"sort_criteria\" is not NAME=VALUE"},
        {"sort_order=date", "\"sort_order\" is not a setting (the names are those --show prints)"},
        {"display_type=5 (not in the list: COMPOSITE)",
         "display_type: \"5 (not in the list: COMPOSITE)\" is not one of RGB/MONOCHROME, COMPOSITE (or 32, "
         "0)"},
        {"sort_criteria=256 (not in the list: NAME, EXTENSION, DATE, SIZE, UNSORTED)",
         "sort_criteria: \"256 (not in the list: NAME, EXTENSION, DATE, SIZE, UNSORTED)\" is not one of "
         "NAME, "
         "EXTENSION, DATE, SIZE, UNSORTED (or 0, 1, 2, 3, 4)"},
        {"file_capacity=100 (below the range: 100 to 65,535)",
         "file_capacity: \"100 (below the range: 100 to 65,535)\" is not a number from 100 to 65,535"},
        {"mono_attributes=0F Xx Xx 07 70 8F 0F 07 70 8F",
         "mono_attributes: \"Xx\" is not a hexadecimal byte (00 to FF)"},
        {"reserved1=1", "\"reserved1\" is not a setting (the names are those --show prints)"},
        {"sort_criteria=5",
         "sort_criteria: \"5\" is not one of NAME, EXTENSION, DATE, SIZE, UNSORTED (or 0, 1, 2, 3, 4)"},
        {"display_type=0x", "display_type: \"0x\" is not one of RGB/MONOCHROME, COMPOSITE (or 32, 0)"},
        {"flicker_free=", "flicker_free: \"\" is not one of YES, NO (or 255, 0)"},
        {"name_separator=,", "name_separator: \",\" is not one of \" \", \".\" (or 32, 46)"},
        {"file_capacity=99", "file_capacity: \"99\" is not a number from 100 to 65,535"},
        {"file_capacity=", "file_capacity: \"\" is not a number from 100 to 65,535"},
        {"form_length=65536", "form_length: \"65536\" is not a number from 0 to 65,535"},
        {"form_length=0x10", "form_length: \"0x10\" is not a number from 0 to 65,535"},
        {"support_path=" + fifty_one, "support_path: the path has more than 50 characters"},
        {"support_path=\xe2\x82\xac", "support_path: \"\xe2\x82\xac\" (U+20AC) has no code page 437 form"},
        {"support_path=\x01", "support_path: the control character U+0001 has no code page 437 form"},
        {"mono_attributes=0F 07 70 8F 0F 07 70",
         "mono_attributes: 7 bytes given, 8 needed (such as 0E 03 70 8E 0F 03 70 8E)"},
        {"mono_attributes=0F 07 70 8F 0F 07 70 100",
         "mono_attributes: \"100\" is not a hexadecimal byte (00 to FF)"},
        {"colour_attributes[8]=00", "colour_attributes[8]: the index is not one of 0 to 7"},
        {"colour_attributes[2]=g", "colour_attributes[2]: \"g\" is not a hexadecimal byte (00 to FF)"},
        {"form_length[0]=1", "\"form_length[0]\" is not a setting (the names are those --show prints)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.assignment);
        // A fresh record for each row keeps a stray write in one row from showing up as a failure
        // in the next.
        ConfigRecord record = odd_record();
        std::string reason;
        // Unlike the ASSERT in the accepting test, this lets the row go on, so a wrongly accepted
        // value also shows what it wrote and which reason it left.
        EXPECT_FALSE(apply_setting(&record, row.assignment, &reason));
        EXPECT_EQ(reason, row.reason);
        // Matters most for lists: in "0F 07 70 8F 0F 07 70 100" seven good bytes come before the
        // bad one, and none of them may have reached the record.
        EXPECT_EQ(bytes_of(record), bytes_of(odd_record()));
    }
}

}  // namespace
