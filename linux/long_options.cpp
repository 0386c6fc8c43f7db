#include "linux/long_options.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/config_record.h"
#include "linux/colour_sample.h"
#include "linux/completion_words.h"
#include "linux/echoed.h"
#include "linux/error_line.h"
#include "linux/interactive_start.h"
#include "linux/record_failure.h"
#include "linux/refusal.h"
#include "linux/settings_set.h"
#include "linux/settings_show.h"
#include "platform/process.h"
#include "platform/terminal/session/session.h"

namespace {

const char usage[] =
    "Usage: pelkocfg [-C DIR] [/Hpath | --show | --set NAME=VALUE... | --set-defaults |\n"
    "                          --no-mouse]\n"
    "       pelkocfg --help | --version\n"
    "Changes the settings of the Pelko file manager, kept in PELKO.COM in the\n"
    "current directory.\n"
    "\n"
    "  (no argument)         the interactive mode: menus in the terminal\n"
    "  -C DIR                work on DIR/PELKO.COM (before the other arguments)\n"
    "  /Hpath                store path as the support-file directory (cut to 50\n"
    "                        characters)\n"
    "  --show                list every setting name and its value, one\n"
    "                        \"name = value\" line each, as --set takes them back\n"
    "  --set NAME=VALUE...   change one or more settings in one write; one bad\n"
    "                        name or value and nothing is written\n"
    "  --set-defaults        write the built-in defaults\n"
    "  -h, --help            print this text\n"
    "  --version             print the version\n"
    "  --no-mouse            the interactive mode, the terminal's mouse left to\n"
    "                        it (its own text selection)\n"
    "\n"
    "Examples:\n"
    "  pelkocfg --show\n"
    "  pelkocfg --set sort_criteria=date 'file_display_format=one column'\n"
    "  pelkocfg -C ~/dos --set form_length=66 'colour_attributes[2]=1F'\n"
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

// Each option that works on the record reads and checks it first, as /H
// does: a bad file wins over a bad option or value, and ends with its result.

[[noreturn]] void show(int, const char* const*) {
    ConfigRecord record;
    read_record_or_exit(&record);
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
[[noreturn]] void set_defaults(int, const char* const*) {
    ConfigRecord record;
    read_record_or_exit(&record);
    write_record_and_exit(default_config);
}

// The menus with the mouse left to the terminal, for its own text selection.
[[noreturn]] void without_mouse(int, const char* const*) {
    start_interactive(terminal::SessionSettings{.mouse = false});
}

[[noreturn]] void help(int, const char* const*) { print_and_exit(usage); }
[[noreturn]] void version(int, const char* const*) { print_and_exit("pelkocfg " PELKO_VERSION "\n"); }

std::string long_option_names();

// For the shell's completion, which asks the program itself, so that the
// words never drift from the tables.
[[noreturn]] void completion(int argc, const char* const* argv) {
    std::string words;
    if (!completion_words(argc - 2, argv + 2, long_option_names(), &words))
        refuse_option("--completion: unknown request");
    print_and_exit(words);
}

struct LongOption {
    const char* name;
    void (*run)(int argc, const char* const* argv);
    bool takes_arguments;
    bool hidden;  // not for the user: not in --help, not completed
};

const LongOption options[] = {
    {"--help", help, false, false},
    {"--version", version, false, false},
    {"--show", show, false, false},
    {"--set", set, true, false},
    {"--set-defaults", set_defaults, false, false},
    {"--no-mouse", without_mouse, false, false},
    {"-h", help, false, false},
    {"--completion", completion, true, true},
};

const LongOption* find_option(const char* argument) {
    for (const LongOption& option : options)
        if (std::strcmp(argument, option.name) == 0) return &option;
    return nullptr;
}

std::string long_option_names() {
    std::string names;
    for (const LongOption& option : options)
        if (!option.hidden) names += std::string(option.name) + "\n";
    return names;
}

}  // namespace

void run_long_option(int argc, const char* const* argv) {
    const LongOption* option = find_option(argv[1]);
    // Refused before any file is looked at: a typo is not the interactive mode.
    if (option == nullptr) refuse_option("unknown option " + quoted(argv[1]));
    if (!option->takes_arguments && argc > 2)
        refuse_option(std::string(option->name) + " takes no arguments, but was given " +
                      quoted(argv[2]));
    option->run(argc, argv);
    process_exit(0);  // each option ends the process itself
}
