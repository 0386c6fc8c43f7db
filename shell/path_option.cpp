#include "shell/path_option.h"

#include <cstring>
#include <string>

#include "app/entry.h"
#include "platform/process.h"
#include "shell/cp437_text.h"
#include "shell/error_line.h"
#include "shell/record_failure.h"
#include "shell/refusal.h"

void run_slash_option(const char* argument) {
    // The record is checked before anything else, so a bad file wins over a
    // bad option or a bad path.
    ConfigRecord record;
    read_record_or_exit(&record);
    if (!path_option(argument)) {
        say_invalid_option(argument);
        // DOS users ask for help this way.
        if (std::strcmp(argument, "/?") == 0) error_line("the options are in pelkocfg --help");
        process_exit(EXIT_BAD_OPTION);
    }
    // The path as typed text would be stored: the cut to 50 counts the
    // converted characters, so none is split.
    std::string path, bad;
    if (!cp437_from_locale(argument + 2, SUPPORT_PATH_MAX, &path, &bad))
        refuse(std::string("/") + argument[1] + ": " + bad + " has no code page 437 form");
    store_support_path(&record, path.c_str());
    write_record_and_exit(record);
}
