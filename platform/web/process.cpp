// The process in the page: its end is told to the page, which then drops the
// module's instance; standard output goes to the page's text.
#include "platform/process.h"

#include "platform/web/page.h"

void process_exit(uint8_t code) {
    page_exit(code);
    __builtin_trap();  // unwinds out of the module; the page knows why
}

void console_write(const char* text) {
    uint32_t length = 0;
    while (text[length] != 0) ++length;
    page_console(text, length);
}
