// What the POSIX process host offers the Linux entry beyond platform/process.h.
#pragma once
#include <stdint.h>

#include <string>

// Called by process_exit with the exit code, just before the process ends;
// null (the start) calls nothing.
void set_exit_report(void (*report)(uint8_t code));

// "pelkocfg: " and the text as one line on standard error, its control bytes
// and any bytes that are not UTF-8 shown as \xHH.
void error_line(const std::string& text);
