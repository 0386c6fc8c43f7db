/*
 * Puts a PELKO.COM into the test's temp directory, runs the interactive mode with scripted keys,
 * and reads the file back. A test writes its file first and then calls run, whose result pairs the
 * exit code with the bytes left on disk.
 */
#include "program_fixture.h"

#include <sys/stat.h>

#include <cstring>

#include "app/interactive.h"
#include "menu/cfgmenus.h"
#include "platform/memory/memory_host.h"
#include "platform/memory/run.h"
#include "tests/support/fresh_run.h"

Bytes ProgramTest::write_file(const ConfigRecord& record, size_t filler) {
    Bytes bytes = {0xE9, 0x5C, 0x00};
    bytes.resize(CONFIG_RECORD_OFFSET + sizeof record);
    std::memcpy(bytes.data() + CONFIG_RECORD_OFFSET, &record, sizeof record);
    // The filler cycles through 0x90 to 0x96, so a byte lost behind the record shows up.
    for (size_t i = 0; i < filler; ++i) bytes.push_back(static_cast<uint8_t>(0x90 + i % 7));
    write_bytes(bytes);
    return bytes;
}

// The leading :: reaches the free function, which the member write_file would otherwise hide.
void ProgramTest::write_bytes(const Bytes& bytes) { ::write_file(dir_ / "PELKO.COM", bytes); }

Bytes ProgramTest::file_bytes() const {
    const std::string path = dir_ / "PELKO.COM";
    return path_exists(path) ? read_file(path) : Bytes{};
}

void ProgramTest::make_read_only() { ASSERT_EQ(chmod((dir_ / "PELKO.COM").c_str(), 0444), 0); }

InteractiveRun ProgramTest::run(const Keys& keys, uint8_t start_mode) {
    fresh_run(start_mode);
    memory_mouse_install(mouse_);
    push_script(keys);
    int code = memory_run([](void*) { run_interactive(); }, nullptr);
    return {code, file_bytes()};
}

Menu* menu_named(const char* name) { return find_menu(&cfgmenus, name); }

std::string config_item_text(uint8_t item) {
    return reinterpret_cast<const char*>(item_text(menu_named("CONFIG"), item));
}
