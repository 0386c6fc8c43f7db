/*
 * Helpers for tests of the command-line program: they start it in a given directory, label a case
 * by its arguments, judge an error message, and supply a record full of unusual values.
 */
#include "tests/linux/cli_support.h"

#include <cstring>

ProgramRun run_pelkocfg(const Args& args, const std::string& directory) {
    return run_program(PELKOCFG_PATH, args, directory);
}

std::string joined(const Args& args) {
    std::string text;
    for (const std::string& arg : args) text += "[" + arg + "] ";
    return text;
}

::testing::AssertionResult is_reason(const std::string& err, const std::vector<std::string>& pieces) {
    const std::string start = "pelkocfg: ";
    // The first newline must also be the last character, so the text is exactly one line, and it
    // begins with the prefix.
    if (err.compare(0, start.size(), start) != 0 || err.empty() || err.back() != '\n' ||
        err.find('\n') != err.size() - 1)
        return ::testing::AssertionFailure() << "not one \"pelkocfg: \" line: [" << err << "]";
    for (const std::string& piece : pieces)
        if (err.find(piece) == std::string::npos)
            return ::testing::AssertionFailure() << "[" << piece << "] is not in [" << err << "]";
    return ::testing::AssertionSuccess();
}

ConfigRecord odd_record() {
    ConfigRecord r = default_config;
    const uint8_t path[] = "D:\\\x82\x01\x1b\x7f\xc9Z";
    std::memset(r.support_path, 'Y', sizeof r.support_path);
    // The length leaves out the literal's NUL, so the Y bytes run on to the end of the field and
    // the path has no terminator.
    std::memcpy(r.support_path, path, sizeof path - 1);
    r.file_capacity = 7;
    r.reserved1 = 0x5A;
    r.display_type = 0x05;
    r.flicker_free = 0x01;
    r.audible_error = 0x7F;
    r.highlight_fixed = 0x10;
    r.keep_filespec = 0xFE;
    r.file_display_format = 3;
    r.name_separator = 'x';
    r.small_window_bypassed = 0x01;
    r.system_hidden_access = 0x02;
    r.sort_criteria = 5;
    r.sort_ascending = 0x80;
    // The two bytes differ, so swapping them or losing either one would show.
    r.print_handle = 0x0104;
    r.form_length = 65535;
    r.reserved2[0] = 0x33;
    const uint8_t mono[] = {0x00, 0x01, 0x09, 0x77, 0x81, 0x70, 0xF8, 0x08};
    const uint8_t colour[] = {0x00, 0x08, 0x4F, 0xFF, 0x17, 0x61, 0x2A, 0x80};
    std::memcpy(r.mono_attributes, mono, sizeof mono);
    std::memcpy(r.colour_attributes, colour, sizeof colour);
    return r;
}
