// Why a call of a shell program's file host (POSIX or Windows) failed, for
// the command line's one-line reason. The core sees only true or false; this
// is the rest of the story.
#pragma once
#include <stdint.h>

#include <string>

enum FileStep : uint8_t {
    STEP_NONE,  // no call has failed since the latest open began
    STEP_OPEN_FOR_READING,
    STEP_OPEN_FOR_WRITING,
    STEP_SEEK,
    STEP_READ,
    STEP_WRITE,
    STEP_FLUSH,
    STEP_CLOSE,
};

struct FileFailure {
    FileStep step;
    int error;           // the system's error number; 0 when the reason below says it all
    std::string reason;  // our own words when error is 0
    std::string name;    // the file's name in the current directory, as found or as asked for
};

// The first failure since the latest file_open began: later calls on a
// handle that already failed (the close after a failed read) keep it.
const FileFailure& file_failure();
