#include "dosbox_session.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "app/exit_codes.h"
#include "platform/dos/exit_codes.h"
#include "platform/video.h"
#include "tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;

// Settings that keep the session quiet and fast. DOSBox ignores a key it
// does not know, so each is read back with CONFIG -GET and compared.
struct Setting {
    const char* section;
    const char* key;
    std::string value;
};

// What both emulators are told after the machine and the processor: no
// frames skipped, no sound, no other devices, plain DOS memory.
std::vector<Setting> quiet_machine(std::vector<Setting> settings) {
    const Setting quiet[] = {
        {"render", "frameskip", "0"},      {"mixer", "nosound", "true"},      {"midi", "mpu401", "none"},
        {"sblaster", "sbtype", "none"},    {"gus", "gus", "false"},           {"speaker", "pcspeaker", "false"},
        {"speaker", "tandy", "off"},       {"speaker", "disney", "false"},    {"joystick", "joysticktype", "none"},
        {"serial", "serial1", "disabled"}, {"serial", "serial2", "disabled"}, {"dos", "xms", "false"},
        {"dos", "ems", "false"},           {"dos", "umb", "false"},           {"dos", "keyboardlayout", "none"},
        {"ipx", "ipx", "false"},
    };
    settings.insert(settings.end(), std::begin(quiet), std::end(quiet));
    return settings;
}

std::vector<Setting> dosbox_settings(const std::string& machine, const std::string& cycles = "max") {
    std::vector<Setting> settings = quiet_machine({
        {"sdl", "fullscreen", "false"},
        {"sdl", "output", "surface"},
        {"dosbox", "machine", machine},
        {"dosbox", "memsize", "16"},
        {"cpu", "core", "auto"},
        {"cpu", "cycles", cycles},
    });
    // Its MIDI device beside the MPU-401, in the same section.
    const auto mpu = std::find_if(settings.begin(), settings.end(),
                                  [](const Setting& s) { return std::strcmp(s.key, "mpu401") == 0; });
    settings.insert(mpu + 1, {"midi", "mididevice", "none"});
    return settings;
}

// The normal core runs every processor type; the WebAssembly build has no
// window, so the [sdl] settings do not apply.
std::vector<Setting> dosbox_x_settings(const std::string& machine, const std::string& cputype) {
    return quiet_machine({
        {"dosbox", "machine", machine},
        {"dosbox", "memsize", "16"},
        {"cpu", "core", "normal"},
        {"cpu", "cputype", cputype.empty() ? "auto" : cputype},
        {"cpu", "cycles", "max"},
    });
}

// In rising order: each is told apart, the codes between them by their range.
const int EXACT_CODES[] = {
    RECORD_OK,      RECORD_OPEN_FAILED, RECORD_IO_FAILED,  RECORD_BAD_VERSION, EXIT_NO_ROOM,
    EXIT_PROCESSOR, EXIT_BAD_OPTION,    KEYS_RAN_OUT_EXIT, 255,
};
static_assert(EXIT_PROCESSOR < int{EXIT_BAD_OPTION} && int{EXIT_BAD_OPTION} < int{KEYS_RAN_OUT_EXIT});

void write_text(const std::string& path, const std::string& text) {
    write_file(path, Bytes(text.begin(), text.end()));
}

std::string as_text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

// IF ERRORLEVEL n is true for every code of n or more, so the tests go from
// the top down. Every branch is a GOTO: DOSBox carries out a redirection
// even when the IF around it is false.
std::string level_batch() {
    std::ostringstream bat;
    bat << "@echo off\r\n";
    std::vector<std::pair<int, std::string>> branches;  // threshold, text
    int above = 256;
    for (int i = static_cast<int>(std::size(EXACT_CODES)) - 1; i >= 0; --i) {
        int code = EXACT_CODES[i];
        if (code + 1 < above) branches.push_back({code + 1, errorlevel_text(code + 1)});
        branches.push_back({code, errorlevel_text(code)});
        above = code;
    }
    for (size_t i = 0; i < branches.size(); ++i)
        if (branches[i].first > 0) bat << "if errorlevel " << branches[i].first << " goto L" << i << "\r\n";
    bat << "goto L" << branches.size() - 1 << "\r\n";
    for (size_t i = 0; i < branches.size(); ++i)
        bat << ":L" << i << "\r\necho " << branches[i].second << ">CODE.TXT\r\ngoto done\r\n";
    bat << ":done\r\n";
    return bat.str();
}

std::string case_dir(size_t index) {
    std::string number = std::to_string(index + 1);
    return "C" + std::string(number.size() < 2 ? 2 - number.size() : 0, '0') + number;
}

std::string keys_bytes(const std::vector<uint16_t>& keys) {
    std::string bytes;
    for (uint16_t key : keys) {
        bytes.push_back(static_cast<char>(key & 0xFF));
        bytes.push_back(static_cast<char>(key >> 8));
    }
    return bytes;
}

unsigned dos_function(MemoryFileOp op) {
    switch (op) {
        case MEMORY_FILE_OPEN:
            return 0x3D;
        case MEMORY_FILE_SEEK:
            return 0x42;
        case MEMORY_FILE_READ:
            return 0x3F;
        case MEMORY_FILE_WRITE:
            return 0x40;
        case MEMORY_FILE_CLOSE:
            return 0x3E;
    }
    return 0;
}

// Each driven run starts in a mode of its own choosing, or the machine's
// usual one, whatever the run before left.
std::string run_batch(const std::vector<DosCase>& cases, const ComLayout& layout, int usual_mode) {
    std::ostringstream bat;
    bat << "@echo off\r\n";
    char option[32];
    std::snprintf(option, sizeof option, "/S%X,%X", layout.stack_bottom, layout.stack_top);
    for (size_t i = 0; i < cases.size(); ++i) {
        const DosCase& c = cases[i];
        bat << "cd \\" << case_dir(i) << "\r\n";
        if (c.driven) {
            bat << "C:\\DOSRUN.COM " << option << " /M" << (c.start_mode >= 0 ? c.start_mode : usual_mode);
            if (c.memory_paragraphs != 0) {
                char memory[16];
                std::snprintf(memory, sizeof memory, " /L%X", c.memory_paragraphs);
                bat << memory;
            }
            if (c.critical_error) {
                char error[32];
                std::snprintf(error, sizeof error, " /E%X,%u,%u", dos_function(c.critical_error->op),
                              c.critical_error->nth, c.critical_error->code);
                bat << error;
            }
            if (c.dos2) bat << " /V2";
            if (c.break_on) bat << " /B";
            if (c.mouse != MOUSE_SCRIPTED) bat << " /N" << unsigned{c.mouse};
            if (c.hold_checks != 0) bat << " /W" << c.hold_checks;
            if (c.swap) bat << " /F" << c.swap->nth_open;
            bat << " KEYS.BIN ";
        }
        bat << "C:\\PELKOCFG.COM";
        if (!c.arguments.empty()) bat << " " << c.arguments;
        bat << " >OUT.TXT\r\n";
        bat << "call C:\\LEVEL.BAT\r\n";
    }
    bat << "cd \\\r\n";
    return bat.str();
}

// mount: the host directory as the emulator names it; checked: the settings
// read back with CONFIG -GET; last: what ends the session once RUN.BAT is done.
std::string config_file(const std::vector<Setting>& settings, const std::string& mount,
                        const std::vector<Setting>& checked, const char* last) {
    std::ostringstream conf;
    std::string section;
    for (const Setting& s : settings) {
        if (s.section != section) conf << "[" << (section = s.section) << "]\n";
        conf << s.key << "=" << s.value << "\n";
    }
    conf << "[autoexec]\n"
         << "mount c \"" << mount << "\"\n"
         << "c:\n";
    int n = 0;
    for (const Setting& s : checked)
        conf << "config -get \"" << s.section << " " << s.key << "\" >C:\\CONF\\K" << n++ << ".TXT\n";
    conf << "call C:\\RUN.BAT\n" << last << "\n";
    return conf.str();
}

// Hands the tree to an unprivileged user: as root DOSBox could write a
// read-only file. Every directory above it must let that user through.
void give_away(const std::string& dir, uid_t uid, gid_t gid) {
    for (fs::path above = fs::path(dir).parent_path(); !above.empty(); above = above.parent_path()) {
        struct stat st;
        if (stat(above.c_str(), &st) != 0 || (st.st_mode & S_IXOTH) == 0)
            throw std::runtime_error(above.string() +
                                     " is closed to other users: set TMPDIR to a directory they can reach");
        if (above == above.root_path()) break;
    }
    if (chown(dir.c_str(), uid, gid) != 0) throw std::runtime_error("chown " + dir);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir))
        if (lchown(entry.path().c_str(), uid, gid) != 0)
            throw std::runtime_error("chown " + entry.path().string());
}

std::optional<Bytes> file_if_there(const std::string& path) {
    if (!path_exists(path)) return std::nullopt;
    return read_file(path);
}

}  // namespace

ComLayout pelkocfg_layout() {
    std::ifstream map(PELKOCFG_MAP);
    std::regex section(R"(^\.stack\s+0x([0-9a-f]+)\s+0x([0-9a-f]+))");
    std::regex paragraphs(R"(^\s+0x([0-9a-f]+)\s+__com_paragraphs = )");
    ComLayout layout{0, 0, 0};
    std::smatch m;
    for (std::string line; std::getline(map, line);) {
        if (std::regex_search(line, m, section)) {
            layout.stack_bottom = static_cast<unsigned>(std::stoul(m[1], nullptr, 16));
            layout.stack_top = layout.stack_bottom + static_cast<unsigned>(std::stoul(m[2], nullptr, 16));
        }
        if (std::regex_search(line, m, paragraphs))
            layout.paragraphs = static_cast<unsigned>(std::stoul(m[1], nullptr, 16));
    }
    if (layout.paragraphs == 0 || layout.stack_top == 0)
        throw std::runtime_error("no stack or size in " PELKOCFG_MAP);
    return layout;
}

std::string errorlevel_text(int code) {
    int low = 0;
    for (int exact : EXACT_CODES) {
        if (code == exact) return std::to_string(code);
        if (exact > code) return std::to_string(low) + "-" + std::to_string(exact - 1);
        low = exact + 1;
    }
    return std::to_string(low) + "-255";
}

const char* emulator_name(Emulator emulator) { return emulator == Emulator::DOSBOX ? "DOSBox" : "DOSBox-X"; }

SessionEnd session_end(const std::optional<std::string>& result, int exit_code) {
    if (result) return trimmed(*result) == "ended" ? SessionEnd::ENDED : SessionEnd::TIME_LIMIT;
    return exit_code == -1 ? SessionEnd::TIME_LIMIT : SessionEnd::CRASHED;
}

namespace {

// Drive C: of a session: the programs, the batch files, a directory per case.
void lay_out_drive(const std::string& drive, const std::vector<DosCase>& cases, const std::string& machine,
                   const std::string& com = PELKOCFG_COM) {
    fs::create_directories(drive + "/CONF");
    fs::copy_file(com, drive + "/PELKOCFG.COM");
    fs::copy_file(DOSRUN_COM, drive + "/DOSRUN.COM");
    write_text(drive + "/LEVEL.BAT", level_batch());
    write_text(drive + "/RUN.BAT",
               run_batch(cases, pelkocfg_layout(), machine == "hercules" ? MODE_MONO : MODE_CO80));
    for (size_t i = 0; i < cases.size(); ++i) {
        const DosCase& c = cases[i];
        const std::string here = drive + "/" + case_dir(i);
        fs::create_directory(here);
        if (c.driven) write_text(here + "/KEYS.BIN", keys_bytes(c.keys));
        if (c.swap) write_file(here + "/SWAP.BIN", c.swap->file);
        if (c.file) write_file(here + "/PELKO.COM", *c.file, c.read_only ? 0444 : 0644);
    }
}

void read_back(const std::string& drive, const std::vector<Setting>& settings, size_t cases, DosboxRun* run) {
    int n = 0;
    for (const Setting& s : settings) {
        const std::string path = drive + "/CONF/K" + std::to_string(n++) + ".TXT";
        std::string got = path_exists(path) ? trimmed(as_text(read_file(path))) : "(nothing)";
        if (got != s.value)
            run->config_problems.push_back(std::string(s.section) + " " + s.key + " is " + got + ", not " +
                                           s.value);
    }
    for (size_t i = 0; i < cases; ++i) {
        const std::string here = drive + "/" + case_dir(i);
        DosResult result;
        if (path_exists(here + "/CODE.TXT"))
            result.errorlevel = trimmed(as_text(read_file(here + "/CODE.TXT")));
        if (path_exists(here + "/OUT.TXT")) result.out = read_file(here + "/OUT.TXT");
        if (path_exists(here + "/SCREEN.BIN")) result.screen = read_file(here + "/SCREEN.BIN");
        if (Bytes state = path_exists(here + "/STATE.BIN") ? read_file(here + "/STATE.BIN") : Bytes();
            state.size() == sizeof result.state)
            std::memcpy(&result.state, state.data(), sizeof result.state);
        result.file = file_if_there(here + "/PELKO.COM");
        run->results.push_back(result);
    }
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

DosboxRun dosbox(const std::string& machine, const std::vector<DosCase>& cases, const std::string& cycles = "max",
                 const std::string& com = PELKOCFG_COM) {
    TempDir session(false);
    const std::string& dir = session.path();
    const std::string drive = session / "C";
    lay_out_drive(drive, cases, machine, com);
    const std::vector<Setting> settings = dosbox_settings(machine, cycles);
    const std::string conf = session / "dosbox.conf";
    // -exit would not end the session from the autoexec; EXIT does.
    write_text(conf, config_file(settings, drive, settings, "exit"));

    std::vector<std::string> command;
    if (geteuid() == 0) {
        const unsigned nobody = 65534;  // nobody and nogroup
        give_away(dir, nobody, nobody);
        const std::string id = std::to_string(nobody);
        command = {"setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups", "--"};
    }
    // Without the dummy drivers DOSBox draws on the terminal it was started from.
    for (const char* part : {"env", "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"})
        command.push_back(part);
    command.push_back("HOME=" + dir);
    for (const char* part : {"timeout", "-k", "5", "120", "dosbox", "-conf"}) command.push_back(part);
    command.push_back(conf);

    DosboxRun run;
    auto start = std::chrono::steady_clock::now();
    // The limit is past timeout's own, so that timeout is what ends a stuck DOSBox.
    const ProgramRun ran =
        run_program(command.front(), std::vector<std::string>(command.begin() + 1, command.end()), "", 130);
    run.status = ran.exit_code;
    run.end = ran.exit_code == 124 || ran.exit_code == -1 ? SessionEnd::TIME_LIMIT : SessionEnd::ENDED;
    run.attempts = 1;
    run.seconds = seconds_since(start);
    run.log = ran.out + ran.err;
    read_back(drive, settings, cases.size(), &run);
    return run;
}

// The runner's own limit comes first; node is killed only if that fails.
// A session takes a few seconds; two attempts of a hanging one stay within
// the test's time limit.
const int DOSBOX_X_SECONDS = 60;
const int NODE_SECONDS = DOSBOX_X_SECONDS + 20;

DosboxRun dosbox_x_attempt(const std::string& machine, const std::string& cputype,
                           const std::vector<DosCase>& cases) {
    TempDir session(false);
    const std::string drive = session / "C";
    lay_out_drive(drive, cases, machine);
    const std::vector<Setting> settings = dosbox_x_settings(machine, cputype);
    const std::string conf = session / "dosbox-x.conf";
    // The runner copies the drive in as the emulator's current directory.
    // The WebAssembly build crashes in about half the sessions that run its
    // CONFIG (at the program's end, in DOS_Terminate), so nothing is read
    // back: the settings that matter show in the results, the processor in
    // the processor check and the machine in the video mode.
    write_text(conf, config_file(settings, ".", {}, "echo end>C:\\END.TXT"));
    const std::string result_file = session / "result";

    DosboxRun run;
    auto start = std::chrono::steady_clock::now();
    const ProgramRun ran = run_program(
        "node", {DOSBOX_X_RUNNER, drive, conf, std::to_string(DOSBOX_X_SECONDS), result_file}, "", NODE_SECONDS);
    run.status = ran.exit_code;
    run.seconds = seconds_since(start);
    run.log = ran.out + ran.err;
    std::optional<std::string> result;
    if (path_exists(result_file)) result = as_text(read_file(result_file));
    run.end = session_end(result, ran.exit_code);
    if (run.end != SessionEnd::CRASHED) read_back(drive, {}, cases.size(), &run);
    return run;
}

}  // namespace

DosboxRun run_dosbox_timed(const std::string& machine, const std::vector<DosCase>& cases, const std::string& cycles,
                           const std::string& com) {
    return dosbox(machine, cases, cycles, com);
}

DosboxRun run_session(Emulator emulator, const std::string& machine, const std::vector<DosCase>& cases,
                      const std::string& cputype) {
    if (emulator == Emulator::DOSBOX) return dosbox(machine, cases);
    DosboxRun run = dosbox_x_attempt(machine, cputype, cases);
    run.attempts = 1;
    if (run.end == SessionEnd::CRASHED) {
        std::string first_log = run.log;
        run = dosbox_x_attempt(machine, cputype, cases);
        run.attempts = 2;
        run.log = "first attempt, crashed:\n" + first_log + "\nsecond attempt:\n" + run.log;
    }
    return run;
}
