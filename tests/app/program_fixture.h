// Whole-program runs of the interactive mode on the memory host, against a
// real PELKO.COM in a temp directory.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/config_record.h"
#include "menu/menu.h"
#include "platform/memory/memory_host.h"
#include "platform/video.h"
#include "tests/support/keys.h"
#include "tests/support/temp_dir.h"

struct InteractiveRun {
    int code;    // the exit code, or RUN_KEYS_EXHAUSTED
    Bytes file;  // PELKO.COM afterwards (empty when absent)
};

class ProgramTest : public ::testing::Test {
  protected:
    // PELKO.COM: a jump, the record, then filler. Returns the bytes written.
    Bytes write_file(const ConfigRecord& record, size_t filler = 200);
    void write_bytes(const Bytes& bytes);
    Bytes file_bytes() const;
    void make_read_only();

    // Runs the interactive mode from a fresh start with these keys, and the
    // mouse's words among them (tests/support/mouse_words.h).
    InteractiveRun run(const Keys& keys, uint8_t start_mode = MODE_CO80);
    // The mouse driver of the runs after this (none by default).
    MemoryMouseDriver mouse_ = MEMORY_MOUSE_NONE;

    TempDir dir_;  // the current directory while the test runs
};

// The CONFIG item's text as the items editor left it.
std::string config_item_text(uint8_t item);
Menu* menu_named(const char* name);
