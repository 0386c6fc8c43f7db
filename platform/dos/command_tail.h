// The command tail that DOS leaves at PSP offset 80h (a length byte, the
// text, a CR), split at blanks into the arguments the Linux entry gets.
#pragma once
#include <stdint.h>

enum : uint8_t {
    COMMAND_TAIL_BYTES = 128,  // length byte and at most 127 characters
    COMMAND_TAIL_MAX_WORDS = 64,
};

struct CommandLine {
    char text[COMMAND_TAIL_BYTES];                 // the words, each ended by a NUL
    const char* argv[COMMAND_TAIL_MAX_WORDS + 2];  // argv[0] "", the words, then null
    int argc;
};

// Blanks are spaces and tabs; the text ends at its length or at a CR,
// whichever comes first. Words keep their case; there is no quoting.
void split_command_tail(const uint8_t* tail, CommandLine* line);
