// Whole-program runs of the interactive mode on the memory host, against a
// real PELKO.COM in a temp directory.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/config_record.h"
#include "menu/menu.h"

struct ProgramRun {
    int code;
    std::vector<uint8_t> file;  // PELKO.COM afterwards (empty when absent)
};

class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // PELKO.COM: a jump, the record, then filler. Returns the bytes written.
    std::vector<uint8_t> write_file(const ConfigRecord& record, size_t filler = 200);
    void write_bytes(const std::vector<uint8_t>& bytes);
    std::vector<uint8_t> file_bytes() const;
    void make_read_only();

    // Runs the interactive mode from a fresh start with these keys.
    ProgramRun run(const std::vector<uint16_t>& keys, uint8_t start_mode = 3);

    std::string dir_;
    std::string old_cwd_;
};

// A typed character as the keyboard BIOS gives it (US scan codes for letters
// and digits where the tests care; other characters come without one).
uint16_t typed(char c);
std::vector<uint16_t> typed_text(const std::string& text);
std::vector<uint16_t> repeat(uint16_t key, int times);
std::vector<uint16_t> operator+(std::vector<uint16_t> a, const std::vector<uint16_t>& b);

// The record a file holds at offset 3.
ConfigRecord record_in(const std::vector<uint8_t>& file);
// The CONFIG item's text as the items editor left it.
std::string config_item_text(uint8_t item);
Menu* menu_named(const char* name);
