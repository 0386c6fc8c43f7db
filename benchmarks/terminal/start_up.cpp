// Start-up without a terminal: `pelkocfg /Hxyz` as packaged and with the
// C++ runtime linked in, beside a C program of our own that makes the same
// calls on PELKO.COM (file_calls_peer.c), and dialog and whiptail printing
// their versions, the least either does. Every run is a whole process,
// started and reaped here; the programs take turns, so that a drift of the
// machine's speed falls on all of them alike. In a UTF-8 locale, as most
// users have it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "figure_table.h"
#include "peers.h"

extern char** environ;

namespace {

const int RUNS = 300;

struct Starter {
    const char* column;
    std::string program;
    std::vector<std::string> args;
    std::vector<double> micros;
    int bad_exits = 0;
};

double now_micros() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// One whole run, output thrown away; its wall time in microseconds, or -1.
double one_run(Starter& s, char* const* envp) {
    std::vector<char*> argv = {s.program.data()};
    for (std::string& arg : s.args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const double started = now_micros();
    pid_t pid;
    int status = 0;
    const bool ran = posix_spawn(&pid, s.program.c_str(), &actions, nullptr, argv.data(), envp) == 0 &&
                     waitpid(pid, &status, 0) == pid;
    const double took = now_micros() - started;
    posix_spawn_file_actions_destroy(&actions);
    if (!ran) return -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++s.bad_exits;
    return took;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::vector<Starter>& starters() {
    static std::vector<Starter> all = [] {
        std::vector<Starter> list = {
            {"pelkocfg", peer(PEER_PELKOCFG).program, {"/Hxyz"}, {}, 0},
            {"runtime_linked", PELKOCFG_LINKED_RUNTIME, {"/Hxyz"}, {}, 0},
            {"c_program", FILE_CALLS_PEER, {"/Hxyz"}, {}, 0},
            {"dialog", peer(PEER_DIALOG).program, {"--print-version"}, {}, 0},
            {"whiptail", peer(PEER_WHIPTAIL).program, {"--version"}, {}, 0},
        };
        return list;
    }();
    return all;
}

// All the runs, once, in turns: the first benchmark to ask makes them.
void run_all() {
    static bool done = false;
    if (done) return;
    done = true;
    std::vector<std::string> words;
    for (char** e = environ; *e != nullptr; ++e)
        if (std::string(*e).rfind("LC_", 0) != 0 && std::string(*e).rfind("LANG=", 0) != 0)
            words.push_back(*e);
    words.push_back("LC_ALL=C.UTF-8");
    std::vector<char*> envp;
    for (std::string& w : words) envp.push_back(w.data());
    envp.push_back(nullptr);
    char back[4096];
    if (getcwd(back, sizeof back) == nullptr || chdir(pelkocfg_directory().c_str()) != 0) return;
    for (int i = 0; i < RUNS + 10; ++i)
        for (Starter& s : starters()) {
            if (s.program.empty()) continue;
            const double took = one_run(s, envp.data());
            if (i >= 10 && took >= 0) s.micros.push_back(took);  // the first runs warm the caches
        }
    if (chdir(back) != 0) return;
}

void StartUp(benchmark::State& state, size_t index) {
    run_all();
    Starter& s = starters()[index];
    if (s.program.empty() || s.micros.empty()) {
        state.SkipWithError((std::string(s.column) + " is not installed").c_str());
        return;
    }
    if (s.bad_exits != 0) {
        state.SkipWithError((std::string(s.column) + " did not exit with 0").c_str());
        return;
    }
    const double own = median(s.micros), c = median(starters()[2].micros);
    for (auto _ : state) state.SetIterationTime(own / 1e6);
    state.counters["start_up_us"] = own;
    state.counters["start_up_ratio"] = own / c;
}

void describe() {
    describe_figure("start_up_us", {"start-up without a terminal, us (median; /Hxyz, or the version)"});
    describe_figure("start_up_ratio", {"  over the C program of the same file calls", "<= 1.20 linked"});
}

#define START_UP(name, index) \
    BENCHMARK_CAPTURE(StartUp, name, index)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond)
START_UP(pelkocfg, 0);
START_UP(runtime_linked, 1);
START_UP(c_program, 2);
START_UP(dialog, 3);
START_UP(whiptail, 4);

const bool described = (describe(), true);

}  // namespace
