// pelkocfg.exe under wine, in an 80x25 tmux pane, beside the Linux program
// in the same run: the time from the start to the first frame, the console
// writes of each screen update and the cells they cover (from wine's trace
// of the console calls), and the CPU the program takes while it waits for
// a key. Figures, not tests: nothing here passes or fails.
//
//   windows_benchmark [RUNS]     (5 runs by default)
#include <dirent.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"
#include "tools/make_sample/sample_file.h"

namespace {

const char* const TITLE = "Pelko  Configuration  Utility";

double now_ms() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

std::string read_text(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The program as the pane runs it: the start time noted by the shell that
// starts it, and wine's trace of the console calls kept aside.
std::vector<std::string> command(bool windows, const std::string& dir) {
    const std::string program =
        windows ? std::string("WINEDEBUG=trace+console \"$0\" " PELKOCFG_EXE) + " 2>" + dir + "/trace"
                : std::string("\"$0\"");
    return {"/bin/sh", "-c", "date +%s%N >" + dir + "/start; exec env " + program,
            windows ? PELKO_WINE : PELKOCFG_PATH};
}

TmuxOptions options(const std::string& dir) {
    TmuxOptions o;
    o.directory = dir;
    o.environment = {"WINEPREFIX=" PELKO_WINE_PREFIX};
    return o;
}

// Milliseconds from the shell's start of the program until the pane showed its title.
double first_frame(TmuxSession& session, const std::string& dir) {
    for (int i = 0; i < 4000 && session.screen().find(TITLE) == std::string::npos; ++i) usleep(1000);
    const double seen = now_ms();
    timespec real;
    clock_gettime(CLOCK_REALTIME, &real);
    const double real_now = real.tv_sec * 1000.0 + real.tv_nsec / 1e6;
    const double started = std::atof(read_text(dir + "/start").c_str()) / 1e6;
    return (real_now - started) - (now_ms() - seen);
}

struct Writes {
    int calls = 0;
    long cells = 0;
};

// WriteConsoleOutputW lines of the trace: "(...,(w,h),(0,0),(l,tx r,b)".
Writes writes_in(const std::string& trace) {
    Writes w;
    for (size_t at = 0; (at = trace.find("WriteConsoleOutputW (", at)) != std::string::npos; ++at) {
        const size_t size = trace.find(",(", at);
        int width = 0, height = 0;
        if (size != std::string::npos &&
            std::sscanf(trace.c_str() + size, ",(%d,%d)", &width, &height) == 2) {
            ++w.calls;
            w.cells += static_cast<long>(width) * height;
        }
    }
    return w;
}

// The CPU ticks of the running pelkocfg.exe whose directory is dir.
long cpu_ticks(const std::string& dir) {
    DIR* proc = opendir("/proc");
    long ticks = -1;
    while (dirent* entry = readdir(proc)) {
        const std::string pid = entry->d_name;
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        char cwd[4096];
        const ssize_t n = readlink(("/proc/" + pid + "/cwd").c_str(), cwd, sizeof cwd - 1);
        if (n <= 0 || std::string(cwd, static_cast<size_t>(n)) != real_path(dir)) continue;
        if (read_text("/proc/" + pid + "/cmdline").find("pelkocfg.exe") == std::string::npos) continue;
        const std::string stat = read_text("/proc/" + pid + "/stat");
        const size_t after = stat.rfind(')');
        long utime = 0, stime = 0;
        if (after != std::string::npos &&
            std::sscanf(stat.c_str() + after + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %ld %ld",
                        &utime, &stime) == 2)
            ticks = utime + stime;
    }
    closedir(proc);
    return ticks;
}

void print_spread(const char* label, std::vector<double> values) {
    std::sort(values.begin(), values.end());
    std::printf("  %-34s min %7.1f  median %7.1f  max %7.1f ms\n", label, values.front(),
                values[values.size() / 2], values.back());
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
    if (!TmuxSession::available()) {
        std::fprintf(stderr, "windows_benchmark: tmux is not installed\n");
        return 1;
    }
    std::vector<double> linux_frames, windows_frames;
    Writes first, per_key;
    int keys = 0;
    long idle_ticks = -1;
    for (int run = 0; run < runs + 1; ++run) {
        for (bool windows : {false, true}) {
            TempDir dir(false);
            write_file(dir / "PELKO.COM", sample_file_bytes());
            TmuxSession session(command(windows, dir.path()), options(dir.path()));
            const double ms = first_frame(session, dir.path());
            // The first run warms wine's prefix and the page cache; it is not counted.
            if (run > 0) (windows ? windows_frames : linux_frames).push_back(ms);
            if (!windows || run > 0) {
                session.keys({"Escape"});
                session.wait_exit(10000);
                continue;
            }
            usleep(300000);
            first = writes_in(read_text(dir / "trace"));
            const long before = cpu_ticks(dir.path());
            usleep(2000000);
            idle_ticks = before < 0 ? -1 : cpu_ticks(dir.path()) - before;
            // Each key moves the bar, or opens and leaves the items: one update each.
            const std::vector<std::string> names = {"Down", "Down", "Up", "m", "Down", "Down", "Escape"};
            std::string last = session.screen();
            for (const std::string& name : names) {
                session.keys({name});
                for (int i = 0; i < 2000 && session.screen() == last; ++i) usleep(1000);
                usleep(100000);
                last = session.screen();
                ++keys;
            }
            const Writes all = writes_in(read_text(dir / "trace"));
            per_key = {all.calls - first.calls, all.cells - first.cells};
            session.keys({"Escape"});
            session.wait_exit(10000);
        }
    }
    std::printf("pelkocfg.exe under wine beside pelkocfg, tmux panes of 80x25, %d runs\n", runs);
    print_spread("start to first frame, pelkocfg", linux_frames);
    print_spread("start to first frame, pelkocfg.exe", windows_frames);
    std::printf("  first frame: %d console write(s), %ld cells\n", first.calls, first.cells);
    std::printf("  %d keys: %d console writes (%.2f a key), %ld cells (%.0f a key)\n", keys, per_key.calls,
                keys ? static_cast<double>(per_key.calls) / keys : 0.0, per_key.cells,
                keys ? static_cast<double>(per_key.cells) / keys : 0.0);
    std::printf("  CPU while waiting 2 s for a key: %ld tick(s) of 1/%ld s\n", idle_ticks,
                sysconf(_SC_CLK_TCK));
    return 0;
}
