// The in-memory PC for tests: two 80x25 video buffers, a logged video BIOS,
// a scripted CGA status port, the interrupt flag and a scripted keyboard.
#pragma once
#include <stdint.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "platform/video.h"

// Clears buffers (to BLANK_CELL), logs, counters, status sequence and
// keys; the BIOS then reports start_mode. The screen layer's own globals are
// reset separately (video_state_reset, number_format_reset).
void memory_host_reset(uint8_t start_mode = MODE_CO80);

// ---- Video BIOS state and log
struct MemoryVideo {
    uint8_t mode;           // 00h sets it; 0Fh reports it
    uint8_t page;           // 05h
    uint16_t cursor_shape;  // 01h
    uint8_t cursor_page;    // 02h, 0-based position
    uint8_t cursor_row;
    uint8_t cursor_column;
    bool interrupts_enabled;
};
const MemoryVideo& memory_video();
// Every BIOS video call in order: "get_mode", "set_mode(3)", "select_page(0)",
// "cursor_shape(0x200D)", "cursor_position(0,24,79)" (page, row, column).
const std::vector<std::string>& memory_bios_log();
void memory_clear_bios_log();

// ---- Video buffer writes
struct MemoryWrite {
    bool fill;  // video_fill, else video_store
    uint16_t segment, offset, cell, count;
    bool interrupts_enabled;  // at the moment of the write
    std::string status_bits;  // bit 0 of every status read since the previous write, e.g. "01"
};
struct MemoryCounts {
    long stores, fills, cells;  // cells: by stores and fills together
    long status_reads, interrupt_disables, interrupt_enables;
    long status_reads_interrupts_on;  // a retrace wait belongs inside disabled interrupts
    long dropped;                     // writes to an unknown segment or past the 4000 bytes, not carried out
    long under_mouse_cursor;          // writes while the mouse driver's cursor was shown
};
const std::vector<MemoryWrite>& memory_writes();
const MemoryCounts& memory_counts();
void memory_clear_writes();  // log and counts only; the buffers stay
// Long runs that need only the counts and the buffers can stop the log
// growing; memory_host_reset turns it on again.
void memory_log_writes(bool on);

// The sequence that reads of port 0x3DA return, repeated from its start when
// used up. The default 0,1 lets every retrace wait finish at once.
void memory_set_status_sequence(const std::vector<uint8_t>& values);

// ---- Buffer contents. Rows and columns are 1-based; segment 0 means the one
// the current mode displays (SEGMENT_MONO in mode 7, else SEGMENT_COLOUR).
uint8_t* memory_buffer(uint16_t segment = 0);  // SCREEN_BYTES bytes
uint8_t memory_char(int row, int column, uint16_t segment = 0);
uint8_t memory_attr(int row, int column, uint16_t segment = 0);
// length cells from (row, column) on in reading order, as UTF-8 via code page 437.
std::string memory_text(int row, int column, int length, uint16_t segment = 0);
std::string memory_row_text(int row, uint16_t segment = 0);
// All 25 rows, numbered; with attributes each row is followed by its attribute bytes in hex.
std::string memory_screen_dump(bool attributes = false, uint16_t segment = 0);
// Fills the whole buffer with one cell, to see later what was left untouched.
void memory_fill_buffer(uint8_t character, uint8_t attribute, uint16_t segment = 0);

// ---- Keyboard and mouse: one script, taken in order
// Queued in order and delivered as they are, 0 codes included.
void memory_push_keys(const std::vector<uint16_t>& keys);
// A press of the left button at a point in virtual pixels (8 by 8 to a
// cell), and notches of the wheel (downwards positive). With no driver that
// answers, the user's mouse does nothing: the keys behind it come as ever.
void memory_push_press(uint16_t x, uint16_t y);
void memory_push_wheel(int8_t notches);
size_t memory_keys_pending();  // keys and mouse events
// Inside memory_run, this many empty checks in a row end the run with
// RUN_KEYS_EXHAUSTED; outside a run an empty check just answers false.
enum : int { MEMORY_EMPTY_KEY_CHECKS = 100 };

// ---- Mouse driver (INT 33h)
enum MemoryMouseDriver : uint8_t {
    MEMORY_MOUSE_NONE,      // the vector leads nowhere (the default)
    MEMORY_MOUSE_REFUSING,  // the vector is set, but the reset finds no mouse
    MEMORY_MOUSE_DRIVER,    // a driver and a mouse
};
// with_wheel: the driver has the wheel API.
void memory_mouse_install(MemoryMouseDriver driver, bool with_wheel = true);
// Every call in order: "installed", "reset", "wheel_api", "show", "hide", "presses(0)".
const std::vector<std::string>& memory_mouse_log();
bool memory_mouse_cursor_shown();
