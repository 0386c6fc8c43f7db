#include "tests/windows/windows_run.h"

#include <cstdio>
#include <cstdlib>

#include "tests/support/temp_dir.h"

namespace {

void replace_all(std::string* text, const std::string& from, const std::string& to) {
    for (size_t at = 0; !from.empty() && (at = text->find(from, at)) != std::string::npos; at += to.size())
        text->replace(at, from.size(), to);
}

}  // namespace

// Through env, so that wine's own messages stay off whoever runs the test.
ProgramRun run_windows(const Args& args, const std::string& directory) {
    Args all = wine_environment();
    all.push_back(PELKO_WINE);
    all.push_back(PELKOCFG_EXE);
    all.insert(all.end(), args.begin(), args.end());
    ProgramRun run = run_program("env", all, directory, 60);
    // Wine that fails to start the program ends with 1 and, its messages
    // off, says nothing: seen once in a loaded run. The program never ends
    // so (each failure says why), so such a run is wine's own, and is run
    // once more; a second one stands.
    if (run.exit_code == 1 && run.out.empty() && run.err.empty()) {
        std::fprintf(stderr, "wine ended with 1 and no word; running it once more\n");
        run = run_program("env", all, directory, 60);
    }
    return run;
}

std::vector<std::string> windows_command(const Args& args) {
    std::vector<std::string> all = {PELKO_WINE, PELKOCFG_EXE};
    all.insert(all.end(), args.begin(), args.end());
    return all;
}

// Wine reads the program's arguments in the locale's character set.
std::vector<std::string> wine_environment() {
    return {"WINEPREFIX=" PELKO_WINE_PREFIX, "WINEDEBUG=-all", "LC_ALL=C.UTF-8"};
}

std::string windows_path(const std::string& path) {
    std::string windows = "Z:" + path;
    for (char& c : windows)
        if (c == '/') c = '\\';
    return windows;
}

std::string in_common_words(const std::string& text, const std::string& directory) {
    std::string common = text;
    const std::string real = real_path(directory);
    replace_all(&common, windows_path(real) + "\\", "DIR/");
    replace_all(&common, real + "/", "DIR/");
    // strerror's, FormatMessage's on Windows, and wine's own.
    for (const char* missing :
         {"No such file or directory", "The system cannot find the file specified",
          "The system cannot find the path specified", "File not found", "Path not found"})
        replace_all(&common, missing, "[no such file]");
    return common;
}
