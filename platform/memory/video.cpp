// The video BIOS, the video buffers, the CGA status port and the interrupt
// flag in memory, for tests. Implements platform/video.h with every call
// logged. Pretends: INT 10h is a function call; the status port answers a
// sequence the test sets; disabling interrupts only sets a flag that each
// write records, as nothing interrupts a test.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/memory/host_parts.h"
#include "platform/memory/memory_host.h"
#include "platform/video.h"

namespace {

MemoryVideo video;
// The video memory the writes land in; buffers.cpp reads it back for tests.
uint8_t colour_buffer[SCREEN_BYTES];
uint8_t mono_buffer[SCREEN_BYTES];

// The buffer at a segment, or nullptr for a segment that holds no video memory.
uint8_t* memory_segment_buffer(uint16_t segment) {
    if (segment == SEGMENT_COLOUR) return colour_buffer;
    if (segment == SEGMENT_MONO) return mono_buffer;
    return nullptr;
}

std::vector<std::string> bios_log;
std::vector<MemoryWrite> writes;
MemoryCounts counts;
// Must hold at least one value, since read_cga_status takes its index modulo the size;
// memory_video_reset and memory_set_status_sequence both see to that.
std::vector<uint8_t> status_sequence;
size_t status_next = 0;
std::string status_since_write;
bool log_writes = true;

const std::vector<uint8_t> default_status = {0, 1};

std::string call(const char* name, unsigned a) { return std::string(name) + "(" + std::to_string(a) + ")"; }

// Shared tail of video_store and video_fill. The log entry and the mouse cursor check come before
// the bounds test, so a dropped write still shows in the log, in stores or fills and in
// under_mouse_cursor, but adds nothing to cells.
void record_write(bool fill, uint16_t segment, uint16_t offset, uint16_t cell, uint16_t count) {
    if (log_writes)
        writes.push_back(
            MemoryWrite{fill, segment, offset, cell, count, video.interrupts_enabled, status_since_write});
    // Cleared whether or not the write was logged, so that reads made before one write do not turn
    // up under the next.
    status_since_write.clear();
    if (memory_mouse_cursor_shown()) ++counts.under_mouse_cursor;
    uint8_t* buffer = memory_segment_buffer(segment);
    // A cell must lie wholly inside the 4000 bytes; anything else is a fault of the caller.
    if (buffer == nullptr || static_cast<unsigned long>(offset) + 2ul * count > SCREEN_BYTES) {
        ++counts.dropped;
        return;
    }
    for (uint16_t i = 0; i < count; ++i) {
        // The low byte goes first, as the character, and the high byte after it, as the attribute:
        // 0x0741 stores 0x41, then 0x07.
        buffer[offset + 2 * i] = static_cast<uint8_t>(cell & 0xFF);
        buffer[offset + 2 * i + 1] = static_cast<uint8_t>(cell >> 8);
    }
    counts.cells += count;
}

uint16_t displayed(uint16_t segment) {
    if (segment != 0) return segment;
    return video.mode == MODE_MONO ? SEGMENT_MONO : SEGMENT_COLOUR;
}

}  // namespace

uint8_t* memory_buffer(uint16_t segment) { return memory_segment_buffer(displayed(segment)); }

void memory_fill_buffer(uint8_t character, uint8_t attribute, uint16_t segment) {
    uint8_t* buffer = memory_buffer(segment);
    for (unsigned i = 0; i < SCREEN_BYTES; i += 2) {
        buffer[i] = character;
        buffer[i + 1] = attribute;
    }
}

void memory_video_reset(uint8_t start_mode) {
    video = MemoryVideo{start_mode, 0, CURSOR_SHAPE_AFTER_MODE_SET, 0, 0, 0, true};
    bios_log.clear();
    writes.clear();
    counts = MemoryCounts{};
    status_sequence = default_status;
    status_next = 0;
    status_since_write.clear();
    log_writes = true;
}

const MemoryVideo& memory_video() { return video; }
const std::vector<std::string>& memory_bios_log() { return bios_log; }
void memory_clear_bios_log() { bios_log.clear(); }
const std::vector<MemoryWrite>& memory_writes() { return writes; }
const MemoryCounts& memory_counts() { return counts; }

// The interrupt flag and the place in the status sequence carry on unchanged.
void memory_clear_writes() {
    writes.clear();
    counts = MemoryCounts{};
    status_since_write.clear();
}

void memory_log_writes(bool on) { log_writes = on; }

void memory_set_status_sequence(const std::vector<uint8_t>& values) {
    status_sequence = values.empty() ? default_status : values;
    status_next = 0;
}

uint8_t bios_get_video_mode() {
    bios_log.push_back("get_mode");
    return video.mode;
}

// Like the BIOS: the new mode starts on a blank screen with the cursor home.
void bios_set_video_mode(uint8_t mode) {
    bios_log.push_back(call("set_mode", mode));
    video.mode = mode;
    video.page = 0;
    video.cursor_row = 0;
    video.cursor_column = 0;
    // Needs the new mode in place already: the default segment means the buffer that the current
    // mode displays.
    memory_fill_buffer(BLANK_CHAR, BLANK_ATTRIBUTE);
}

void bios_select_page(uint8_t page) {
    bios_log.push_back(call("select_page", page));
    video.page = page;
}

void bios_set_cursor_shape(uint16_t shape) {
    char text[32];
    std::snprintf(text, sizeof text, "cursor_shape(0x%04X)", shape);
    bios_log.push_back(text);
    video.cursor_shape = shape;
}

void bios_set_cursor_position(uint8_t page, uint8_t row, uint8_t column) {
    bios_log.push_back("cursor_position(" + std::to_string(page) + "," + std::to_string(row) + "," +
                       std::to_string(column) + ")");
    video.cursor_page = page;
    video.cursor_row = row;
    video.cursor_column = column;
}

void video_store(uint16_t segment, uint16_t offset, uint16_t cell) {
    ++counts.stores;
    record_write(false, segment, offset, cell, 1);
}

void video_fill(uint16_t segment, uint16_t offset, uint16_t cell, uint16_t count) {
    ++counts.fills;
    record_write(true, segment, offset, cell, count);
}

uint8_t read_cga_status() {
    ++counts.status_reads;
    if (video.interrupts_enabled) ++counts.status_reads_interrupts_on;
    // With the default 0, 1 the index runs 0, 1, 0, so a loop waiting for the retrace bit to be
    // set or to be clear ends within two reads.
    uint8_t value = status_sequence[status_next];
    status_next = (status_next + 1) % status_sequence.size();
    // With the log off no entry would take these bits, so long polling does not grow the string.
    if (log_writes) status_since_write += (value & CGA_STATUS_RETRACE) ? '1' : '0';
    return value;
}

void disable_interrupts() {
    // Counts calls, also those made while interrupts are already off.
    ++counts.interrupt_disables;
    video.interrupts_enabled = false;
}

void enable_interrupts() {
    ++counts.interrupt_enables;
    video.interrupts_enabled = true;
}
