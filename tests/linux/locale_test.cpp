// The program in the locale's own character set: typed text and the text
// of /H and --set are read in it, and --show writes in it, in UTF-8 as in
// ISO-8859-1 and ISO-8859-15 locales made for the test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/linux/cli_support.h"
#include "tests/support/made_terminals.h"
#include "tests/support/pty_process.h"
#include "tools/make_sample/sample_file.h"

namespace {

const int TIMEOUT = 10000;
const char* const MENU_READY = "Quit Without Saving Changes";

// The locales, made once for all the tests here.
class Locales : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        locales = new TempDir(false);
        made = make_locale(locales->path(), "ISO-8859-1") && make_locale(locales->path(), "ISO-8859-15");
    }
    static void TearDownTestSuite() {
        delete locales;
        locales = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(made) << "localedef failed (apt-get install locales)";
        write_file(pelko_com(), sample_file_bytes());
    }
    static std::vector<std::string> environment(const std::string& locale) {
        return {"LOCPATH=" + locales->path(), "LC_ALL=" + locale};
    }
    // The program on the command line in that locale.
    ProgramRun run_in(const std::string& locale, const Args& args) {
        Args command = {"LOCPATH=" + locales->path(), "LC_ALL=" + locale, PELKOCFG_PATH};
        command.insert(command.end(), args.begin(), args.end());
        return run_program("/usr/bin/env", command, dir.path());
    }
    std::string pelko_com() const { return dir / "PELKO.COM"; }
    std::string stored_path() const {
        const ConfigRecord record = record_in(read_file(pelko_com()));
        return std::string(reinterpret_cast<const char*>(record.support_path),
                           strnlen(reinterpret_cast<const char*>(record.support_path), SUPPORT_PATH_SIZE));
    }
    static TempDir* locales;
    static bool made;
    TempDir dir{false};
};
TempDir* Locales::locales = nullptr;
bool Locales::made = false;

const char* const LATIN1 = "en_US.ISO-8859-1";
const char* const LATIN9 = "en_US.ISO-8859-15";

// The same bytes are other characters in each set: BDh is "½" (ABh in code
// page 437) in ISO-8859-1 and "œ" (none) in ISO-8859-15.
TEST_F(Locales, CommandLineTextIsReadInTheLocalesSet) {
    const struct Row {
        const char* locale;
        std::string text;
        std::string stored;  // "" for a refusal
    } rows[] = {
        {"C.UTF-8", "C:\\Caf\xc3\xa9", "C:\\Caf\x82"},
        {"C.UTF-8", "C:\\Caf\xe9", ""},
        {"C", "C:\\Caf\xc3\xa9", "C:\\Caf\x82"},  // no set of its own: read as terminals send it
        {LATIN1, "C:\\Caf\xe9\xbd", "C:\\Caf\x82\xab"},
        {LATIN1, "C:\\\xa4", ""},  // "¤": not in code page 437
        {LATIN1, "C:\\\x85", ""},  // a C1 control
        {LATIN9, "C:\\Caf\xe9", "C:\\Caf\x82"},
        {LATIN9, "C:\\\xbd", ""},
        {LATIN9, "C:\\\xa4", ""},  // "€"
    };
    for (const Row& row : rows) {
        for (const bool slash : {true, false}) {
            SCOPED_TRACE(std::string(row.locale) + (slash ? " /H" : " --set") + " " + row.text);
            write_file(pelko_com(), sample_file_bytes());
            ProgramRun r = slash ? run_in(row.locale, {"/H" + row.text})
                                 : run_in(row.locale, {"--set", "support_path=" + row.text});
            EXPECT_EQ(r.exit_code, row.stored.empty() ? 6 : 0) << r.err;
            if (row.stored.empty()) {
                EXPECT_TRUE(is_reason(r.err, {"has no code page 437 form", "nothing was written"}));
                EXPECT_EQ(read_file(pelko_com()), sample_file_bytes());
            } else {
                EXPECT_EQ(r.err, "");
                EXPECT_EQ(stored_path(), row.stored);
            }
        }
    }
}

// A run that neither takes nor prints text beyond ASCII leaves the locale
// unread; one that does reads it, and the text comes out as above.
TEST_F(Locales, OnlyRunsWithTextBeyondAsciiReadTheLocale) {
    if (access("/usr/bin/strace", X_OK) != 0) GTEST_SKIP() << "strace is not installed";
    const struct Row {
        Args args;
        bool reads_locale;
    } rows[] = {
        {{"/Hxyz"}, false},
        {{"/HC:\\Tools"}, false},
        {{"/X"}, false},
        {{"--set", "form_length=12", "sort_criteria=SIZE"}, false},
        {{"-C", ".", "/Hxyz"}, false},
        {{"-C.", "--set", "form_length=1"}, false},
        {{"/HCaf\xe9"}, true},
        {{"--set", "support_path=Caf\xe9"}, true},
        {{"--show"}, true},
        {{"--help"}, true},
    };
    for (const Row& row : rows) {
        std::string what;
        for (const std::string& arg : row.args) what += arg + " ";
        SCOPED_TRACE(what);
        write_file(pelko_com(), sample_file_bytes());
        const std::string log = dir / "trace";
        // The leak checker cannot work in a traced process.
        const char* asan = getenv("ASAN_OPTIONS");
        const std::string leaks =
            std::string("ASAN_OPTIONS=") + (asan != nullptr ? asan : "") + ":detect_leaks=0";
        Args command = {"-qq", "-e", "trace=open,openat", "-o", log, "-E", "LOCPATH=" + locales->path()};
        command.insert(command.end(), {"-E", std::string("LC_ALL=") + LATIN1, "-E", leaks, PELKOCFG_PATH});
        command.insert(command.end(), row.args.begin(), row.args.end());
        ProgramRun r = run_program("/usr/bin/strace", command, dir.path());
        const Bytes trace = read_file(log);
        const bool read = std::string(trace.begin(), trace.end()).find("LC_CTYPE") != std::string::npos;
        EXPECT_EQ(read, row.reads_locale) << std::string(trace.begin(), trace.end());
        if (row.args[0] == "/HCaf\xe9") {
            EXPECT_EQ(stored_path(), "Caf\x82") << r.err;
        }
        if (row.args[0] == "/Hxyz") {
            EXPECT_EQ(stored_path(), "xyz") << r.err;
        }
    }
}

// --show writes the path in the locale's set, so that it reads right there
// and goes back into --set as it is.
TEST_F(Locales, ShowWritesInTheLocalesSet) {
    ASSERT_EQ(run_in(LATIN1, {"/HC:\\Caf\xe9\xbd"}).exit_code, 0);
    const struct Row {
        const char* locale;
        std::string line;
    } rows[] = {
        {"C.UTF-8", "support_path = C:\\Caf\xc3\xa9\xc2\xbd\n"},
        {LATIN1, "support_path = C:\\Caf\xe9\xbd\n"},
        {LATIN9, "support_path = C:\\Caf\xe9\\xAB\n"},  // no "½" in ISO-8859-15
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.locale);
        ProgramRun show = run_in(row.locale, {"--show"});
        EXPECT_EQ(show.exit_code, 0);
        EXPECT_EQ(show.out.substr(0, show.out.find('\n') + 1), row.line);
    }
    const Bytes before = read_file(pelko_com());
    ProgramRun back = run_in(LATIN1, {"--set", "support_path = C:\\Caf\xe9\xbd"});
    EXPECT_EQ(back.exit_code, 0) << back.err;
    EXPECT_EQ(read_file(pelko_com()), before);
}

// Typed in the path field and saved: each character as its code page 437
// code where it has one, and nothing else, C1 controls included.
TEST_F(Locales, TypedTextIsReadInTheLocalesSet) {
    const struct Row {
        const char* locale;
        std::string typed;
        std::string stored;
    } rows[] = {
        {"C.UTF-8", "\xc3\xa9\xc2\xbd\xe2\x82\xac", "C:\\\x82\xab"},
        {LATIN1, "\xe9\x9b\x8d\x85\xbd\xa4", "C:\\\x82\xab"},
        {LATIN9, "\xe9\xbd\xa4\xfc", "C:\\\x82\x81"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.locale);
        write_file(pelko_com(), sample_file_bytes());
        PtyOptions options;
        options.directory = dir.path();
        options.environment = environment(row.locale);
        options.latin1 = std::strcmp(row.locale, "C.UTF-8") != 0;
        PtyProcess p({PELKOCFG_PATH}, options);
        ASSERT_TRUE(p.wait_for(MENU_READY, TIMEOUT)) << p.screen().text();
        p.send("m");
        ASSERT_TRUE(p.wait_for("Pelko Path", TIMEOUT)) << p.screen().text();
        p.send("\r");
        ASSERT_TRUE(p.wait_for("Enter new Pelko directory path", TIMEOUT)) << p.screen().text();
        p.send(std::string(5, '\x7f'));  // "C:\PELKO" to "C:\"
        p.send(row.typed);
        p.settle(200, TIMEOUT);
        p.send("\r");
        p.settle(200, TIMEOUT);
        p.send("\x1b");
        ASSERT_TRUE(p.wait_for(MENU_READY, TIMEOUT)) << p.screen().text();
        p.settle(200, TIMEOUT);
        p.send("s");
        ASSERT_TRUE(p.wait_for("Save configuration changes?", TIMEOUT)) << p.screen().text();
        p.send("\r");
        EXPECT_EQ(p.wait_exit(TIMEOUT), 0) << p.screen().text();
        EXPECT_EQ(stored_path(), row.stored);
    }
}

}  // namespace
