// The program as it is when a run starts, on the memory host: for every test
// and fuzzer that runs the core more than once in one process.
#pragma once
#include <stdint.h>

#include <vector>

#include "platform/video.h"

// The memory host's video and keyboard (the BIOS then reports start_mode),
// the screen layer (its mouse none found yet), the number format, the menus as built and the run state
// (config zero-filled, config_changed clear, no menus looked up). The file
// host is left alone: each test sets up the files it uses.
void fresh_run(uint8_t start_mode = MODE_CO80);

// Every menu back as built: current items, values, results and the texts the
// items editor rewrites.
void reset_menus();

// A test's script onto the memory host in order: the keys as keys, the
// mouse's words (mouse_words.h) as presses at their cell's test pixel and
// as wheel notches.
void push_script(const std::vector<uint16_t>& script);
