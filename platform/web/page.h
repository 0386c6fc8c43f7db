// What the page (web/pelkocfg.js) gives the WebAssembly module, and what the
// host lends it back: the one seam between the core's world and the
// browser's. Imports are the page's functions; two of them may wait, and the
// module is built with Asyncify for just those, so that the core's loops run
// unchanged while the browser goes on between keys.
#pragma once
#include <stddef.h>
#include <stdint.h>

#define PELKO_PAGE_IMPORT(name) __attribute__((import_module("env"), import_name(#name)))
#define PELKO_PAGE_EXPORT(name) __attribute__((export_name(#name)))

extern "C" {

// Shows the screen as it now stands, then waits until the page has put
// input in the queue (input_queue.h). Waits (Asyncify).
PELKO_PAGE_IMPORT(page_wait_input) void page_wait_input();

// The bytes of the file the user gave: its size, or -1 when there is none.
PELKO_PAGE_IMPORT(page_file_size) int32_t page_file_size();
// Copies count bytes from offset (inside the file) to or from the module's memory.
PELKO_PAGE_IMPORT(page_file_read) void page_file_read(uint32_t offset, void* to, uint32_t count);
PELKO_PAGE_IMPORT(page_file_write) void page_file_write(uint32_t offset, const void* from, uint32_t count);
// A handle that wrote was closed: the page gives the file back (in place
// where it holds the file's handle, else as a download). 1 when it did.
// Waits (Asyncify).
PELKO_PAGE_IMPORT(page_file_saved) int32_t page_file_saved();

// Text the program writes to standard output.
PELKO_PAGE_IMPORT(page_console) void page_console(const char* text, uint32_t length);
// The program's end, with its exit code; the module is not entered again.
PELKO_PAGE_IMPORT(page_exit) void page_exit(uint32_t code);
}
