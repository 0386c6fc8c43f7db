/*
 * Copies the tail's words into the caller's record and points argv into that copy, not into the
 * tail.
 */
#include "platform/dos/command_tail.h"

namespace {
bool blank(uint8_t c) { return c == ' ' || c == '\t'; }
}  // namespace

void split_command_tail(const uint8_t* tail, CommandLine* line) {
    uint8_t length = tail[0];
    if (length > COMMAND_TAIL_BYTES - 1) length = COMMAND_TAIL_BYTES - 1;
    const uint8_t* text = tail + 1;

    line->argv[0] = "";
    line->argc = 1;
    char* out = line->text;
    bool in_word = false;
    for (uint8_t i = 0; i < length && text[i] != '\r'; ++i) {
        if (blank(text[i])) {
            if (in_word) *out++ = 0;
            in_word = false;
            continue;
        }
        // 127 characters hold at most 64 one-letter words, so argc reaches 65 at most and the
        // closing null still fits argv's last slot, 65.
        if (!in_word) line->argv[line->argc++] = out;
        in_word = true;
        *out++ = static_cast<char>(text[i]);
    }
    *out = 0;
    line->argv[line->argc] = nullptr;
}
