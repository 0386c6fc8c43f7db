#include "program_fixture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "app/interactive.h"
#include "menu/cfgmenus.h"
#include "platform/memory/memory_host.h"
#include "platform/memory/run.h"
#include "tests/support/fresh_run.h"

void ProgramTest::SetUp() {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    old_cwd_ = cwd;
    char pattern[] = "/tmp/pelko-app-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    ASSERT_EQ(chdir(dir_.c_str()), 0);
}

void ProgramTest::TearDown() {
    ASSERT_EQ(chdir(old_cwd_.c_str()), 0);
    std::string command = "rm -rf '" + dir_ + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
}

std::vector<uint8_t> ProgramTest::write_file(const ConfigRecord& record, size_t filler) {
    std::vector<uint8_t> bytes = {0xE9, 0x5C, 0x00};
    bytes.resize(CONFIG_RECORD_OFFSET + sizeof record);
    std::memcpy(bytes.data() + CONFIG_RECORD_OFFSET, &record, sizeof record);
    for (size_t i = 0; i < filler; ++i) bytes.push_back(static_cast<uint8_t>(0x90 + i % 7));
    write_bytes(bytes);
    return bytes;
}

void ProgramTest::write_bytes(const std::vector<uint8_t>& bytes) {
    std::ofstream out(dir_ + "/PELKO.COM", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good());
}

std::vector<uint8_t> ProgramTest::file_bytes() const {
    std::ifstream in(dir_ + "/PELKO.COM", std::ios::binary);
    if (!in) return {};
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void ProgramTest::make_read_only() { ASSERT_EQ(chmod((dir_ + "/PELKO.COM").c_str(), 0444), 0); }

ProgramRun ProgramTest::run(const std::vector<uint16_t>& keys, uint8_t start_mode) {
    fresh_run(start_mode);
    memory_push_keys(keys);
    int code = memory_run([](void*) { run_interactive(); }, nullptr);
    return {code, file_bytes()};
}

uint16_t typed(char c) {
    static const char* const rows[] = {"1234567890", "qwertyuiop", "asdfghjkl", "zxcvbnm"};
    static const uint8_t first_scan[] = {0x02, 0x10, 0x1E, 0x2C};
    uint8_t lower = static_cast<uint8_t>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    for (int r = 0; r < 4; ++r)
        if (const char* at = std::strchr(rows[r], lower); at != nullptr && lower != 0)
            return static_cast<uint16_t>((first_scan[r] + (at - rows[r])) << 8 | static_cast<uint8_t>(c));
    if (c == ' ') return 0x3920;
    return static_cast<uint8_t>(c);
}

std::vector<uint16_t> typed_text(const std::string& text) {
    std::vector<uint16_t> keys;
    for (char c : text) keys.push_back(typed(c));
    return keys;
}

std::vector<uint16_t> repeat(uint16_t key, int times) {
    return std::vector<uint16_t>(static_cast<size_t>(times), key);
}

std::vector<uint16_t> operator+(std::vector<uint16_t> a, const std::vector<uint16_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

ConfigRecord record_in(const std::vector<uint8_t>& file) {
    ConfigRecord record{};
    if (file.size() >= CONFIG_RECORD_OFFSET + sizeof record)
        std::memcpy(&record, file.data() + CONFIG_RECORD_OFFSET, sizeof record);
    return record;
}

Menu* menu_named(const char* name) { return find_menu(&cfgmenus, name); }

std::string config_item_text(uint8_t item) {
    return reinterpret_cast<const char*>(item_text(menu_named("CONFIG"), item));
}
