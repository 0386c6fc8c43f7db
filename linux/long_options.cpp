#include "linux/long_options.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/config_record.h"
#include "app/interactive.h"
#include "linux/colour_sample.h"
#include "linux/echoed.h"
#include "linux/error_line.h"
#include "linux/record_failure.h"
#include "linux/refusal.h"
#include "linux/settings_set.h"
#include "linux/settings_show.h"
#include "platform/process.h"
#include "platform/terminal/session/session.h"

namespace {

const char usage[] =
    "Usage: pelkocfg [/Hpath | --show | --set NAME=VALUE... | --set-defaults]\n"
    "       pelkocfg --help | --version\n"
    "Changes the settings of the Pelko file manager, kept in PELKO.COM in the\n"
    "current directory.\n"
    "\n"
    "  (no argument)         the interactive mode: menus in the terminal\n"
    "  /Hpath                store path as the support-file directory (cut to 50\n"
    "                        characters)\n"
    "  --show                print every setting, one \"name = value\" line each\n"
    "  --set NAME=VALUE...   change one or more settings in one write; one bad\n"
    "                        name or value and nothing is written\n"
    "  --set-defaults        write the built-in defaults\n"
    "  --help                print this text\n"
    "  --version             print the version\n"
    "  --no-mouse            the interactive mode, the terminal's mouse left to\n"
    "                        it (its own text selection)\n"
    "\n"
    "Examples:\n"
    "  pelkocfg --set sort_criteria=date 'file_display_format=one column'\n"
    "  pelkocfg --set form_length=66 'colour_attributes[2]=1F'\n"
    "\n"
    "Exit codes: 0 done; 1 PELKO.COM could not be opened; 2 reading or writing\n"
    "failed, or no settings record; 3 wrong record version; 4 no usable terminal;\n"
    "5 the terminal's input ended; 6 a value was refused; 100 invalid option.\n"
    "The names, values and rules are in pelkocfg(1).\n";

// Text for standard output; a failed write is a failure, not a success.
[[noreturn]] void print_and_exit(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        error_line(std::string("cannot write standard output: ") + std::strerror(errno));
        process_exit(RECORD_IO_FAILED);  // as a failed write
    }
    process_exit(0);
}

void no_arguments(const char* option, int argc, const char* const* argv) {
    if (argc > 2)
        refuse(std::string(option) + " takes no arguments, but was given \"" + echoed(argv[2]) + "\"");
}

// Each option that works on the record reads and checks it first, as /H
// does: a bad file wins over a bad option or value, and ends with its result.

[[noreturn]] void show(int argc, const char* const* argv) {
    ConfigRecord record;
    read_record_or_exit(&record);
    no_arguments("--show", argc, argv);
    print_and_exit(settings_text(record, sample_terminal()));
}

// All or nothing: a refusal ends the process before the write.
[[noreturn]] void set(int argc, const char* const* argv) {
    ConfigRecord record;
    read_record_or_exit(&record);
    if (argc < 3) refuse("--set needs at least one NAME=VALUE");
    for (int i = 2; i < argc; ++i) {
        std::string reason;
        if (!apply_setting(&record, argv[i], &reason)) refuse("--set: " + reason);
    }
    write_record_and_exit(record);
}

// As "Restore Default Configuration" and a save.
[[noreturn]] void set_defaults(int argc, const char* const* argv) {
    ConfigRecord record;
    read_record_or_exit(&record);
    no_arguments("--set-defaults", argc, argv);
    write_record_and_exit(default_config);
}

// The menus with the mouse left to the terminal, for its own text selection.
[[noreturn]] void without_mouse(int, const char* const*) {
    terminal::session_without_mouse();
    run_interactive();
}

[[noreturn]] void help(int, const char* const*) { print_and_exit(usage); }
[[noreturn]] void version(int, const char* const*) { print_and_exit("pelkocfg " PELKO_VERSION "\n"); }

struct LongOption {
    const char* name;
    void (*run)(int argc, const char* const* argv);
};

const LongOption options[] = {
    {"--help", help}, {"--version", version},           {"--show", show},
    {"--set", set},   {"--set-defaults", set_defaults},
    {"--no-mouse", without_mouse},
};

const LongOption* find_option(const char* argument) {
    for (const LongOption& option : options)
        if (std::strcmp(argument, option.name) == 0) return &option;
    return nullptr;
}

}  // namespace

bool is_long_option(const char* argument) { return argument != nullptr && find_option(argument) != nullptr; }

void run_long_option(int argc, const char* const* argv) {
    find_option(argv[1])->run(argc, argv);
    process_exit(0);  // each option ends the process itself
}
