// What the kernel counts for a running process, read from outside it.
#pragma once
#include <sys/types.h>

double cpu_seconds(pid_t pid);
double wall_seconds();
// Voluntary and involuntary context switches: each wake-up is one.
long context_switches(pid_t pid);
// write(2)-family calls made so far (/proc/PID/io syscw); -1 if unreadable.
long write_calls(pid_t pid);
// System calls the process makes in the next `seconds`, counted by strace
// attached for that long; -1 when strace cannot attach (or is missing).
long system_calls_during(pid_t pid, double seconds);
