// What the terminal host costs, beside two dialog programs doing the same
// work in the same run: system calls, wake-ups and CPU while waiting for a
// key, the bytes and write calls of each kind of screen update, and the time
// from start to the first complete frame. The updates are also measured on
// other terminal types, each against the fewest bytes that would make it
// (minimum_stream.h), worked out from the screens before and after as the
// terminal model shows them, each estimate played on the model to show that
// it draws the screen. At the end every counter is printed again in
// one table, a column per program or terminal type.
//
//   terminal_benchmark [--pelkocfg=PATH] [benchmark options]
//
// PATH measures another build of pelkocfg (an older one, say) with these
// same measures; by default the one built beside this benchmark.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "figure_table.h"
#include "minimum_stream.h"
#include "peers.h"
#include "process_counters.h"
#include "tests/support/file_trace.h"
#include "tests/support/pty_process.h"
#include "tests/support/temp_dir.h"
#include "tools/make_sample/sample_file.h"

namespace {

const int START_TIMEOUT_MS = 5000;
const int QUIET_MS = 40;         // an update has ended once the output is this quiet
const int ESCAPE_QUIET_MS = 400;  // after a lone Esc, which waits for the Esc delay first

// One key as an xterm sends it, in its normal and its application cursor key mode.
struct Key {
    const char* bytes;
    const char* application_bytes;
};
const Key DOWN = {"\x1b[B", "\x1bOB"}, UP = {"\x1b[A", "\x1bOA"}, F1 = {"\x1bOP", "\x1bOP"}, ESC = {"\x1b", "\x1b"},
          BACKSPACE = {"\x7f", "\x7f"}, COLOURS = {"d", "d"}, LETTER = {"x", "x"};
// Clicks of the left button (a press and its release) on CONFIG's Display
// Type and "flicker free" items, and a notch of the wheel, in 1006's form.
const Key CLICK_ROW_5 = {"\x1b[<0;10;5M\x1b[<0;10;5m", "\x1b[<0;10;5M\x1b[<0;10;5m"},
          CLICK_ROW_6 = {"\x1b[<0;10;6M\x1b[<0;10;6m", "\x1b[<0;10;6M\x1b[<0;10;6m"},
          WHEEL_DOWN = {"\x1b[<65;10;10M", "\x1b[<65;10;10M"}, WHEEL_UP = {"\x1b[<64;10;10M", "\x1b[<64;10;10M"};

// What the program last asked of the terminal's cursor keys.
const char* bytes_of(const Key& key, const PtyProcess& p) {
    size_t on = p.output().rfind("\x1b[?1h"), off = p.output().rfind("\x1b[?1l");
    bool application = on != std::string::npos && (off == std::string::npos || off < on);
    return application ? key.application_bytes : key.bytes;
}

// The terminal type of the side-by-side figures; the updates are measured
// on xterm, screen, linux and vt100 too (ON_TERMINAL below).
const char* const MAIN_TERMINAL = "xterm-256color";

std::unique_ptr<PtyProcess> start(const Peer& p, const std::vector<std::string>& argv,
                                  const std::string& term = MAIN_TERMINAL) {
    PtyOptions options;
    options.term = term;
    if (&p == &peer(PEER_PELKOCFG)) options.directory = pelkocfg_directory();
    return std::make_unique<PtyProcess>(argv, options);
}

// Starts a program and brings it to a ready screen; null (and the run skipped) when it does not get there.
std::unique_ptr<PtyProcess> ready(benchmark::State& state, const Peer& p, bool field,
                                  const std::string& term = MAIN_TERMINAL) {
    if (p.program.empty()) {
        state.SkipWithError((std::string(p.name) + " is not installed").c_str());
        return nullptr;
    }
    std::unique_ptr<PtyProcess> process = start(p, field ? p.field : p.menu, term);
    bool keys_first = field && !p.field_keys.empty();
    bool up = !field || keys_first ? process->wait_for(p.menu_ready, START_TIMEOUT_MS) : true;
    if (up && keys_first) {
        process->settle(200, 2000);
        process->send(p.field_keys);
    }
    if (up && field) up = process->wait_for(p.field_ready, START_TIMEOUT_MS);
    if (!up) {
        state.SkipWithError((std::string(p.name) + " did not show its screen").c_str());
        return nullptr;
    }
    process->settle(300, 3000);
    return process;
}

void stop(PtyProcess& process) {
    process.signal(SIGTERM);
    process.wait_exit(2000);
}

ScreenPicture picture(const PtyProcess& p) { return {p.screen().cells(), p.screen().cursor(), p.screen().pen()}; }

// The bytes and writes of the updates one kind of key makes, and the
// fewest bytes that would make each of them on this terminal type, each
// such stream played on the terminal model to show that it draws the screen.
struct Cost {
    explicit Cost(const TerminalProfile& terminal) : profile(terminal) {}
    TerminalProfile profile;
    double bytes = 0, writes = 0, minimum = 0, cells = 0, worst = 0;
    int updates = 0, least_by_clearing = 0;
    std::string unproved;  // the first estimate that did not draw the screen
    void add(PtyProcess& p, const Key& key, int quiet_ms = QUIET_MS) {
        ScreenPicture before = picture(p);
        const std::string shown_so_far = p.output();
        long writes_before = write_calls(p.pid());
        p.send(bytes_of(key, p));
        size_t sent = p.settle(quiet_ms, 3000);
        bytes += static_cast<double>(sent);
        writes += static_cast<double>(write_calls(p.pid()) - writes_before);
        MinimumStream fewest = minimum_stream(shown_so_far, before, picture(p), profile);
        if (!fewest.failures.empty() && unproved.empty()) unproved = fewest.failures;
        minimum += static_cast<double>(fewest.bytes);
        cells += static_cast<double>(fewest.cells_changed);
        if (fewest.bytes > 0) worst = std::max(worst, static_cast<double>(sent) / static_cast<double>(fewest.bytes));
        least_by_clearing += fewest.strategy == "clear";
        ++updates;
    }
    void report(benchmark::State& state, const std::string& name) const {
        if (!unproved.empty()) {
            state.SkipWithError((name + ": an estimate does not draw the screen: " + unproved).c_str());
            return;
        }
        if (updates == 0) return;
        state.counters[name + "_bytes"] = bytes / updates;
        state.counters[name + "_writes"] = writes / updates;
        state.counters[name + "_minimum"] = minimum / updates;
        state.counters[name + "_cleared"] = 100.0 * least_by_clearing / updates;
        state.counters[name + "_cells"] = cells / updates;
        state.counters[name + "_ratio"] = minimum > 0 ? bytes / minimum : 0;
        state.counters[name + "_worst_ratio"] = worst;
    }
};

void Idle(benchmark::State& state, PeerId id) {
    const Peer& p = peer(id);
    std::unique_ptr<PtyProcess> process = ready(state, p, false);
    if (!process) return;
    for (auto _ : state) {
        pid_t pid = process->pid();
        double cpu = cpu_seconds(pid), wall = wall_seconds();
        long switches = context_switches(pid);
        process->settle(2000, 2000);
        wall = wall_seconds() - wall;
        state.counters["idle_wakeups_per_s"] = static_cast<double>(context_switches(pid) - switches) / wall;
        state.counters["idle_cpu_percent"] = 100.0 * (cpu_seconds(pid) - cpu) / wall;
        if (strace_available()) {
            long calls = system_calls_during(pid, 2.0);
            if (calls >= 0) state.counters["idle_syscalls_per_s"] = static_cast<double>(calls) / 2.0;
        }
        state.SetIterationTime(wall);
    }
    stop(*process);
}

// Start to the last byte of the first screen, the median of several starts.
void FirstFrame(benchmark::State& state, PeerId id) {
    const Peer& p = peer(id);
    if (p.program.empty()) {
        state.SkipWithError((std::string(p.name) + " is not installed").c_str());
        return;
    }
    const int STARTS = 15;
    std::vector<double> times;
    double writes = 0, bytes = 0;
    for (auto _ : state) {
        for (int i = 0; i < STARTS; ++i) {
            double started = wall_seconds();
            std::unique_ptr<PtyProcess> process = start(p, p.menu);
            if (!process->wait_for(p.menu_ready, START_TIMEOUT_MS)) {
                state.SkipWithError((std::string(p.name) + " did not show its menu").c_str());
                return;
            }
            process->settle(300, 3000);
            times.push_back(static_cast<double>(process->last_output_ms()) - started * 1000.0);
            writes += static_cast<double>(write_calls(process->pid()));
            bytes += static_cast<double>(process->output().size());
            stop(*process);
        }
        std::sort(times.begin(), times.end());
        state.SetIterationTime(times[times.size() / 2] / 1000.0);
    }
    state.counters["first_frame_ms"] = times[times.size() / 2];
    state.counters["first_frame_writes"] = writes / STARTS;
    state.counters["first_frame_bytes"] = bytes / STARTS;
}

// The bar down and up again, 30 times an iteration.
Cost bar_moves(benchmark::State& state, PtyProcess& process, const std::string& term) {
    Cost cost(terminal_profile(term));
    for (auto _ : state) {
        double started = wall_seconds();
        for (int i = 0; i < 30; ++i) {
            cost.add(process, DOWN);
            cost.add(process, UP);
        }
        state.SetIterationTime(wall_seconds() - started);
    }
    return cost;
}

void MenuMoveOn(benchmark::State& state, PeerId id, const std::string& term) {
    const Peer& p = peer(id);
    std::unique_ptr<PtyProcess> process = ready(state, p, false, term);
    if (!process) return;
    Cost cost = bar_moves(state, *process, term);
    cost.report(state, "main_move");
    stop(*process);
}

void MenuMove(benchmark::State& state, PeerId id) { MenuMoveOn(state, id, MAIN_TERMINAL); }

void FieldKeysOn(benchmark::State& state, PeerId id, const std::string& term) {
    const Peer& p = peer(id);
    std::unique_ptr<PtyProcess> process = ready(state, p, true, term);
    if (!process) return;
    Cost typed(terminal_profile(term)), erased(terminal_profile(term));
    for (auto _ : state) {
        double started = wall_seconds();
        for (int i = 0; i < 20; ++i) typed.add(*process, LETTER);
        for (int i = 0; i < 20; ++i) erased.add(*process, BACKSPACE);
        state.SetIterationTime(wall_seconds() - started);
    }
    typed.report(state, "field_character");
    erased.report(state, "field_backspace");
    stop(*process);
}

void FieldKeys(benchmark::State& state, PeerId id) { FieldKeysOn(state, id, MAIN_TERMINAL); }

// pelkocfg in the items editor's menu, ready; null (and the run skipped) when it does not get there.
std::unique_ptr<PtyProcess> in_config(benchmark::State& state, const std::string& term) {
    std::unique_ptr<PtyProcess> process = ready(state, peer(PEER_PELKOCFG), false, term);
    if (!process) return nullptr;
    process->send("m");
    process->wait_for("Print Form Length", START_TIMEOUT_MS);
    process->settle(300, 3000);
    return process;
}

// The items editor's menu: a bar across the whole window.
void ConfigMove(benchmark::State& state, const std::string& term) {
    std::unique_ptr<PtyProcess> process = in_config(state, term);
    if (!process) return;
    Cost cost = bar_moves(state, *process, term);
    cost.report(state, "config_move");
    stop(*process);
}

// Clicks in CONFIG, each moving the bar and changing an item as Enter
// does, and the wheel moving the bar as Down and Up do.
void ConfigMouse(benchmark::State& state, const std::string& term) {
    std::unique_ptr<PtyProcess> process = in_config(state, term);
    if (!process) return;
    TerminalProfile profile = terminal_profile(term);
    Cost click(profile), wheel(profile);
    for (auto _ : state) {
        double started = wall_seconds();
        for (int i = 0; i < 20; ++i) {
            click.add(*process, CLICK_ROW_5);
            click.add(*process, CLICK_ROW_6);
            wheel.add(*process, WHEEL_DOWN);
            wheel.add(*process, WHEEL_UP);
        }
        state.SetIterationTime(wall_seconds() - started);
    }
    click.report(state, "config_click");
    wheel.report(state, "config_wheel");
    stop(*process);
}

// 10,000 of one key or notch sent at once: the time until the screen has
// settled, and the bytes that took. The output is read while the burst
// goes, so that neither side waits on a full terminal.
void burst(benchmark::State& state, PtyProcess& p, const Key& key, const std::string& name) {
    const int COUNT = 10000;
    std::string bytes;
    for (int i = 0; i < COUNT; ++i) bytes += bytes_of(key, p);
    const size_t output_before = p.output().size();
    const double started = wall_seconds();
    p.send_reading(bytes);
    p.settle(300, 30000);
    state.counters[name + "_ms"] = static_cast<double>(p.last_output_ms()) - started * 1000.0;
    // Named so that the table lists it below the time.
    state.counters[name + "_sent_bytes"] = static_cast<double>(p.output().size() - output_before);
}

// Bursts in CONFIG: the Down key, the wheel's notches downwards, which
// move the bar as Down does, and clicks on one item, each changing it as
// Enter does.
void ConfigBursts(benchmark::State& state, const std::string& term) {
    std::unique_ptr<PtyProcess> process = in_config(state, term);
    if (!process) return;
    for (auto _ : state) {
        const double started = wall_seconds();
        burst(state, *process, DOWN, "burst_keys");
        burst(state, *process, WHEEL_DOWN, "burst_notches");
        burst(state, *process, CLICK_ROW_5, "burst_clicks");
        state.SetIterationTime(wall_seconds() - started);
    }
    stop(*process);
}

void ColourScreen(benchmark::State& state, const std::string& term) {
    const Peer& p = peer(PEER_PELKOCFG);
    std::unique_ptr<PtyProcess> process = ready(state, p, false, term);
    if (!process) return;
    TerminalProfile profile = terminal_profile(term);
    Cost enter(profile), step(profile), leave(profile);
    for (auto _ : state) {
        double started = wall_seconds();
        for (int i = 0; i < 10; ++i) {
            enter.add(*process, COLOURS);
            step.add(*process, F1);
            leave.add(*process, ESC, ESCAPE_QUIET_MS);  // throws the colours away
        }
        state.SetIterationTime(wall_seconds() - started);
    }
    enter.report(state, "colour_enter");
    step.report(state, "colour_f1");
    leave.report(state, "colour_leave");
    stop(*process);
}

#define EACH_PEER(function)                                                                             \
    BENCHMARK_CAPTURE(function, pelkocfg, PEER_PELKOCFG)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond); \
    BENCHMARK_CAPTURE(function, dialog, PEER_DIALOG)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);     \
    BENCHMARK_CAPTURE(function, whiptail, PEER_WHIPTAIL)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond)

EACH_PEER(Idle);
EACH_PEER(FirstFrame);
EACH_PEER(MenuMove);
EACH_PEER(FieldKeys);

// pelkocfg's updates on each terminal type, its column named by the type
// (pelkocfg's own column is xterm-256color).
#define ON_TERMINAL(function, name, ...) \
    BENCHMARK_CAPTURE(function, name, __VA_ARGS__)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond)
ON_TERMINAL(ConfigMove, pelkocfg, MAIN_TERMINAL);
ON_TERMINAL(ConfigMouse, pelkocfg, MAIN_TERMINAL);
ON_TERMINAL(ConfigBursts, pelkocfg, MAIN_TERMINAL);
ON_TERMINAL(ColourScreen, pelkocfg, MAIN_TERMINAL);
ON_TERMINAL(MenuMoveOn, xterm, PEER_PELKOCFG, "xterm");
ON_TERMINAL(FieldKeysOn, xterm, PEER_PELKOCFG, "xterm");
ON_TERMINAL(ConfigMove, xterm, "xterm");
ON_TERMINAL(ConfigMouse, xterm, "xterm");
ON_TERMINAL(ColourScreen, xterm, "xterm");
ON_TERMINAL(MenuMoveOn, screen, PEER_PELKOCFG, "screen");
ON_TERMINAL(FieldKeysOn, screen, PEER_PELKOCFG, "screen");
ON_TERMINAL(ConfigMove, screen, "screen");
ON_TERMINAL(ConfigMouse, screen, "screen");
ON_TERMINAL(ColourScreen, screen, "screen");
ON_TERMINAL(MenuMoveOn, linux, PEER_PELKOCFG, "linux");
ON_TERMINAL(FieldKeysOn, linux, PEER_PELKOCFG, "linux");
ON_TERMINAL(ConfigMove, linux, "linux");
ON_TERMINAL(ColourScreen, linux, "linux");
ON_TERMINAL(MenuMoveOn, vt100, PEER_PELKOCFG, "vt100");
ON_TERMINAL(FieldKeysOn, vt100, PEER_PELKOCFG, "vt100");
ON_TERMINAL(ConfigMove, vt100, "vt100");
ON_TERMINAL(ColourScreen, vt100, "vt100");

// An update's rows: bytes (held to a fixed goal, where it has one), write
// calls, the minimum and the cells behind it, and bytes over the minimum,
// held to 1.1 on every terminal type.
void describe_update(const std::string& name, const std::string& what, const std::string& byte_goal = "") {
    describe_figure(name + "_bytes", {"bytes per " + what, byte_goal});
    describe_figure(name + "_writes", {"write calls per " + what, "1"});
    describe_figure(name + "_minimum", {"  fewest bytes (least of cell by cell, clear and repaint)"});
    describe_figure(name + "_cleared", {"  % of them fewest with a clear"});
    describe_figure(name + "_cells", {"  cells that change"});
    describe_figure(name + "_ratio", {"  bytes over the fewest", "<= 1.10"});
    describe_figure(name + "_worst_ratio", {"  bytes over the fewest, worst single update", "<= 1.10"});
}

void describe_figures() {
    // xterm's entries have kmous: pelkocfg waits with the mouse's reports on.
    describe_figure("idle_syscalls_per_s", {"system calls per second while waiting for a key", "0"});
    describe_figure("idle_wakeups_per_s", {"wake-ups per second while waiting for a key", "0"});
    describe_figure("idle_cpu_percent", {"CPU % while waiting for a key"});
    describe_figure("first_frame_ms", {"start to first complete frame, ms (median)", "dialog's or less"});
    describe_figure("first_frame_writes", {"write calls up to the first frame", "1"});
    describe_figure("first_frame_bytes", {"bytes up to the first frame"});
    describe_update("main_move", "main-menu move");
    describe_update("field_character", "typed field character", "<= 8");
    describe_update("field_backspace", "Backspace in a field", "<= 10");
    describe_update("config_move", "CONFIG menu move");
    describe_update("config_click", "click on a CONFIG item (press and release)");
    describe_update("config_wheel", "wheel notch in CONFIG");
    describe_figure("burst_keys_ms", {"10,000 Down keys at once in CONFIG: ms to settle"});
    describe_figure("burst_keys_sent_bytes", {"  bytes sent for them"});
    describe_figure("burst_notches_ms", {"10,000 wheel notches at once in CONFIG: ms to settle", "the keys' or less"});
    describe_figure("burst_notches_sent_bytes", {"  bytes sent for them", "the keys' or less"});
    describe_figure("burst_clicks_ms", {"10,000 clicks on a CONFIG item at once: ms to settle"});
    describe_figure("burst_clicks_sent_bytes", {"  bytes sent for them"});
    describe_update("colour_enter", "entering the colour screen");
    describe_update("colour_f1", "F1 in the colour screen");
    describe_update("colour_leave", "leaving the colour screen (Esc)");
    describe_figure("read_calls", {"calls on PELKO.COM reading, pelkocfg /Hxyz"});
    describe_figure("write_calls", {"calls on PELKO.COM saving, pelkocfg /Hxyz"});
    describe_figure("other_calls_in_write", {"other calls while saving, pelkocfg /Hxyz"});
}

}  // namespace

int main(int argc, char** argv) {
    std::string pelkocfg = PELKOCFG;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (strncmp(argv[i], "--pelkocfg=", 11) == 0)
            pelkocfg = argv[i] + 11;
        else
            rest.push_back(argv[i]);
    }
    TempDir sample(false);
    write_file(sample / "PELKO.COM", sample_file_bytes());
    set_pelkocfg(pelkocfg, sample.path());
    describe_figures();
    int rest_count = static_cast<int>(rest.size());
    benchmark::Initialize(&rest_count, rest.data());
    FigureTable table;
    benchmark::RunSpecifiedBenchmarks(&table);
    benchmark::Shutdown();
    if (!strace_available()) printf("(strace is not installed: no system call counts)\n");
    return 0;
}
