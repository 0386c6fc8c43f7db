// pelkocfg --show on the real program: the sample, values outside their
// lists, and the colour samples on a terminal against plain text in a pipe.
#include <gtest/gtest.h>

#include <string>

#include "tests/linux/cli_support.h"
#include "tests/support/pty_process.h"
#include "tools/make_sample/sample_file.h"

namespace {

const int TIMEOUT = 10000;

const std::string SAMPLE_SHOWN =
    "support_path = C:\\PELKO\n"
    "file_capacity = 2,500\n"
    "display_type = RGB/MONOCHROME\n"
    "flicker_free = YES\n"
    "audible_error = ON\n"
    "highlight_fixed = SCROLLING\n"
    "keep_filespec = NO\n"
    "file_display_format = THREE COLUMNS\n"
    "name_separator = \".\"\n"
    "small_window_bypassed = SELECTABLE\n"
    "system_hidden_access = NO\n"
    "sort_criteria = NAME\n"
    "sort_ascending = ASCENDING\n"
    "print_handle = PRINTER\n"
    "form_length = 55\n"
    "mono_attributes = 0F 07 70 8F 0F 07 70 8F\n"
    "colour_attributes = 0E 03 70 8E 0F 03 70 8E\n";

class Show : public ::testing::Test {
  protected:
    TempDir dir{false};
};

TEST_F(Show, TheSampleInAPipeIsPlainText) {
    write_file(dir / "PELKO.COM", sample_file_bytes());
    ProgramRun r = run_pelkocfg({"--show"}, dir.path());
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, SAMPLE_SHOWN);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(read_file(dir / "PELKO.COM"), sample_file_bytes());
}

// Numbers with notes, the path cut at 50 characters with its code page 437
// characters as UTF-8 and its control codes escaped.
TEST_F(Show, ValuesOutsideTheirListsShowAsNumbers) {
    const ConfigRecord odd = odd_record();
    const Bytes file = file_with_record(&odd, 200);
    write_file(dir / "PELKO.COM", file);
    ProgramRun r = run_pelkocfg({"--show"}, dir.path());
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "support_path = D:\\\xc3\xa9\\x01\\x1B\xe2\x8c\x82\xe2\x95\x94Z" + std::string(41, 'Y') +
                         "\n"
                         "file_capacity = 7 (below the range: 100 to 65,535)\n"
                         "display_type = 5 (not in the list: RGB/MONOCHROME, COMPOSITE)\n"
                         "flicker_free = 1 (not in the list: YES, NO)\n"
                         "audible_error = 127 (not in the list: ON, OFF)\n"
                         "highlight_fixed = 16 (not in the list: SCROLLING, FIXED)\n"
                         "keep_filespec = 254 (not in the list: YES, NO)\n"
                         "file_display_format = 3 (not in the list: THREE COLUMNS, TWO COLUMNS, ONE COLUMN)\n"
                         "name_separator = 120 (not in the list: \" \", \".\")\n"
                         "small_window_bypassed = 1 (not in the list: SELECTABLE, BYPASSED)\n"
                         "system_hidden_access = 2 (not in the list: YES, NO)\n"
                         "sort_criteria = 5 (not in the list: NAME, EXTENSION, DATE, SIZE, UNSORTED)\n"
                         "sort_ascending = 128 (not in the list: ASCENDING, DESCENDING)\n"
                         "print_handle = 260 (not in the list: STANDARD OUTPUT, PRINTER)\n"
                         "form_length = 65,535\n"
                         "mono_attributes = 00 01 09 77 81 70 F8 08\n"
                         "colour_attributes = 00 08 4F FF 17 61 2A 80\n");
    EXPECT_EQ(read_file(dir / "PELKO.COM"), file);
}

TEST_F(Show, TakesNoArguments) {
    write_file(dir / "PELKO.COM", sample_file_bytes());
    ProgramRun r = run_pelkocfg({"--show", "display_type"}, dir.path());
    EXPECT_EQ(r.exit_code, 100);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(is_reason(r.err, {"--show takes no arguments", "\"display_type\"", "; see pelkocfg --help"}));
}

// One sample as the terminal host draws it on the xterm entries: from a
// reset to the look, the text, and a reset again.
const std::string RESET = "\x1b[m";
std::string sample(const std::string& look) { return "\x1b[0" + look + "mXx" + RESET; }

std::string shown_on(const std::string& directory, const std::string& term,
                     const std::vector<std::string>& environment = {}) {
    PtyOptions options;
    options.term = term;
    options.environment = environment;
    options.directory = directory;
    PtyProcess p({PELKOCFG_PATH, "--show"}, options);
    EXPECT_EQ(p.wait_exit(TIMEOUT), 0) << p.output();
    return p.output();
}

std::string line_of(const std::string& output, const std::string& name) {
    size_t at = output.find("\n" + name + " = ");
    if (at == std::string::npos) return "";
    return output.substr(at + 1, output.find('\n', at + 1) - at);
}

class ShowOnATerminal : public ::testing::Test {
  protected:
    ShowOnATerminal() { write_file(dir / "PELKO.COM", sample_file_bytes()); }
    std::string shown(const std::string& term, const std::vector<std::string>& environment = {}) {
        return shown_on(dir.path(), term, environment);
    }
    TempDir dir{false};
};

// Each byte is followed by its sample, in the colours the interactive
// screen gives it: bright foregrounds on a 16-colour terminal, bold on an
// 8-colour one.
TEST_F(ShowOnATerminal, AttributesComeWithColourSamples) {
    EXPECT_EQ(line_of(shown("xterm-256color"), "colour_attributes"),
              "colour_attributes = 0E " + sample(";93;40") + " 03 " + sample(";36;40") + " 70 " +
                  sample(";30;47") + " 8E " + sample(";5;93;40") + " 0F " + sample(";97;40") + " 03 " +
                  sample(";36;40") + " 70 " + sample(";30;47") + " 8E " + sample(";5;93;40") + "\r\n");
    const std::string eight = line_of(shown("xterm"), "colour_attributes");
    EXPECT_NE(eight.find("= 0E " + sample(";1;33;40") + " 03 "), std::string::npos) << eight;
}

// A line copied from --show on a terminal, samples and all, is one --set
// argument that sets what it shows: given back, the file stays byte for
// byte as it was, values outside their lists and a path with no NUL too.
TEST_F(ShowOnATerminal, EachLineGivenBackToSetLeavesTheFileAsItWas) {
    ConfigRecord odd = odd_record();
    odd.support_path[4] = 'e';  // no control codes: the command line cannot give them
    odd.support_path[5] = ' ';
    for (const Bytes& file : {sample_file_bytes(), file_with_record(&odd, sample_file_bytes().size())}) {
        write_file(dir / "PELKO.COM", file);
        PtyOptions options;
        options.columns = 132;  // no line wraps
        options.directory = dir.path();
        PtyProcess p({PELKOCFG_PATH, "--show"}, options);
        ASSERT_EQ(p.wait_exit(TIMEOUT), 0) << p.output();
        ASSERT_NE(p.output().find("Xx"), std::string::npos) << "samples drawn";
        int lines = 0;
        for (std::string row : p.screen().text_rows()) {
            row.erase(row.find_last_not_of(' ') + 1);
            if (row.empty()) continue;
            ++lines;
            SCOPED_TRACE(row);
            ProgramRun set = run_pelkocfg({"--set", row}, dir.path());
            EXPECT_EQ(set.exit_code, 0) << set.err;
            EXPECT_EQ(read_file(dir / "PELKO.COM"), file);
        }
        EXPECT_EQ(lines, 17);
    }
}

// The samples are letters in colours alone: in a locale without UTF-8, where
// the interactive screen uses the line-drawing set, they never switch it on.
TEST_F(ShowOnATerminal, SamplesAreTheSameInTheCLocale) {
    for (const char* term : {"xterm-256color", "tmux-256color"}) {
        std::string utf8 = line_of(shown(term), "colour_attributes");
        EXPECT_NE(utf8.find("Xx"), std::string::npos) << term;
        EXPECT_EQ(line_of(shown(term, {"LC_ALL=C"}), "colour_attributes"), utf8) << term;
    }
}

// The monochrome set is shown as a monochrome display shows it: bold,
// underline, reverse, blink, and 00 as nothing at all.
TEST_F(ShowOnATerminal, TheMonochromeSetShowsAsOnAMonochromeDisplay) {
    const ConfigRecord odd = odd_record();
    write_file(dir / "PELKO.COM", file_with_record(&odd, 200));
    const std::string line = line_of(shown("xterm-256color"), "mono_attributes");
    EXPECT_EQ(line.substr(0, line.find(" 09 ")),
              "mono_attributes = 00 \x1b[0m  " + RESET + " 01 " + sample(";4"));
    EXPECT_NE(line.find(" 70 " + sample(";7")), std::string::npos) << line;
    EXPECT_NE(line.find(" 81 " + sample(";5;4")), std::string::npos) << line;
}

// With its samples, the longest line still fits an 80-column terminal.
TEST_F(ShowOnATerminal, EveryLineFitsEightyColumns) {
    const std::string output = shown("xterm-256color");
    size_t start = 0;
    for (size_t end = output.find("\r\n"); end != std::string::npos; end = output.find("\r\n", start)) {
        std::string line = output.substr(start, end - start);
        size_t visible = 0;
        for (size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '\x1b') {
                i = line.find('m', i);
                if (i == std::string::npos) break;
            } else if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) {
                ++visible;
            }
        }
        EXPECT_LE(visible, 80u) << line;
        start = end + 2;
    }
    EXPECT_NE(output.find("mono_attributes = "), std::string::npos);
}

TEST_F(ShowOnATerminal, NoColoursNoSamples) {
    struct Row {
        const char* term;
        std::vector<std::string> environment;
    } rows[] = {
        {"vt100", {}},
        {"dumb", {}},
        {"xterm-256color", {"NO_COLOR=1"}},
    };
    std::string expected = SAMPLE_SHOWN;
    for (size_t at = expected.find('\n'); at != std::string::npos; at = expected.find('\n', at + 2))
        expected.replace(at, 1, "\r\n");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.term);
        EXPECT_EQ(shown(row.term, row.environment), expected);
    }
}

}  // namespace
