// What the terminal host costs: CPU while the program waits for a key, and
// the bytes sent to the terminal when a menu's highlight bar moves.
//
// The driver's highlight screen rewrites two 38-cell rows per move, as the
// main menu does; run with --benchmark_filter=Program once the interactive
// mode exists for the real figure (it needs a PELKO.COM in the current
// directory, e.g. out/sample from scripts/run).
#include <benchmark/benchmark.h>
#include <signal.h>
#include <time.h>

#include <fstream>
#include <string>

#include "tests/support/pty_process.h"

namespace {

double cpu_seconds(pid_t pid) {
    clockid_t clock;
    timespec t;
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &t) != 0) return 0;
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double wall_seconds() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

long context_switches(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    long total = 0;
    for (std::string line; std::getline(in, line);)
        if (line.find("ctxt_switches:") != std::string::npos)
            total += std::stol(line.substr(line.find(':') + 1));
    return total;
}

// Each iteration is one second of the program sitting in its key wait.
void IdleWhileWaitingForAKey(benchmark::State& state) {
    PtyProcess p({TERMINAL_DRIVER, "echo"});
    if (!p.wait_for("Keys:", 10000)) {
        state.SkipWithError("the driver did not start");
        return;
    }
    p.settle(200, 2000);
    double cpu = 0, wall = 0;
    long switches = 0;
    for (auto _ : state) {
        double cpu_start = cpu_seconds(p.pid()), wall_start = wall_seconds();
        long switches_start = context_switches(p.pid());
        p.settle(1000, 1000);
        double used = cpu_seconds(p.pid()) - cpu_start, elapsed = wall_seconds() - wall_start;
        cpu += used;
        wall += elapsed;
        switches += context_switches(p.pid()) - switches_start;
        state.SetIterationTime(elapsed);
    }
    state.counters["cpu_percent"] = 100.0 * cpu / wall;
    state.counters["wakeups_per_s"] = static_cast<double>(switches) / wall;
    p.send("q");
    p.wait_exit(5000);
}
BENCHMARK(IdleWhileWaitingForAKey)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// Bytes written to the terminal for one Down key: wait until the output
// has been quiet for a while, then count it.
void measure_moves(benchmark::State& state, PtyProcess& p) {
    size_t bytes = 0;
    int moves = 0;
    for (auto _ : state) {
        double start = wall_seconds();
        p.send("\x1b[B");
        bytes += p.settle(30, 2000);
        ++moves;
        state.SetIterationTime(wall_seconds() - start);
    }
    state.counters["bytes_per_move"] = static_cast<double>(bytes) / moves;
}

void HighlightMove(benchmark::State& state, const char* term) {
    PtyOptions options;
    options.term = term;
    PtyProcess p({TERMINAL_DRIVER, "highlight"}, options);
    if (!p.wait_for("Menu item number 6", 10000)) {
        state.SkipWithError("the driver did not start");
        return;
    }
    p.settle(200, 2000);
    measure_moves(state, p);
    p.send("q");
    p.wait_exit(5000);
}
BENCHMARK_CAPTURE(HighlightMove, xterm_256color, "xterm-256color")->UseManualTime()->Iterations(60);
BENCHMARK_CAPTURE(HighlightMove, screen, "screen")->UseManualTime()->Iterations(60);

// The real main menu: needs the interactive mode and a PELKO.COM here.
void ProgramMainMenuMove(benchmark::State& state) {
    PtyProcess p({PELKOCFG});
    if (!p.wait_for("Version 1.0", 5000)) {
        state.SkipWithError("no main menu (interactive mode missing, or no PELKO.COM here)");
        return;
    }
    p.settle(200, 2000);
    measure_moves(state, p);
    p.signal(SIGTERM);
    p.wait_exit(5000);
}
BENCHMARK(ProgramMainMenuMove)->UseManualTime()->Iterations(60);

}  // namespace

BENCHMARK_MAIN();
