// The whole utility in tmux on a sample PELKO.COM, as a person uses it.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "app/config_record.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"
#include "tools/make_sample/sample_file.h"

namespace {

// Milliseconds, as an upper limit: the waits return as soon as their condition holds.
const int TIMEOUT = 10000;
// wait_for searches for the exact text, so the double spaces must match the screen.
const char* TITLE = "Pelko  Configuration  Utility";
constexpr size_t PATH_AT = in_file(offsetof(ConfigRecord, support_path));
constexpr size_t VERSION_AT = in_file(offsetof(ConfigRecord, version));
constexpr size_t SORT_ASCENDING_AT = in_file(offsetof(ConfigRecord, sort_ascending));
constexpr size_t COLOUR_ATTRIBUTES_AT = in_file(offsetof(ConfigRecord, colour_attributes));

// A test first puts a PELKO.COM in place, or leaves it out, and then calls start, which runs the
// program in that directory. After wait_exit it can compare the file with the sample.
class ProgramTmuxTest : public testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so without tmux no session is
        // attempted.
        if (!TmuxSession::available()) FAIL() << "tmux is not installed (apt-get install tmux)";
    }

    std::string pelko_com() const { return dir / "PELKO.COM"; }
    void write_sample() const { write_file(pelko_com(), sample_file_bytes()); }
    // The fixture keeps ownership and the caller just borrows the pointer. Another call creates
    // the new session before it destroys the old one, which makes earlier pointers invalid.
    TmuxSession* start() {
        TmuxOptions options;
        options.directory = dir.path();
        session = std::make_unique<TmuxSession>(std::vector<std::string>{PELKOCFG}, options);
        return session.get();
    }
    // The file as the sample was, with the given bytes changed.
    Bytes sample_with(std::initializer_list<std::pair<size_t, uint8_t>> changes) const {
        // The offsets must lie within the sample, since indexing doesn't check them.
        Bytes bytes = sample_file_bytes();
        for (auto [at, value] : changes) bytes[at] = value;
        return bytes;
    }

    // Declared before session and so destroyed after it: the tmux server is told to stop before
    // the directory is removed.
    TempDir dir{false};
    std::unique_ptr<TmuxSession> session;
};

TEST_F(ProgramTmuxTest, ChangeTheSortOrderAndSave) {
    write_sample();
    TmuxSession* t = start();
    ASSERT_TRUE(t->wait_for(TITLE, TIMEOUT)) << t->screen();
    t->keys({"Down", "Up", "m"});  // move the bar, then the hot key of item 2
    // Neither ASCENDING nor DESCENDING contains the other, so the search tells the two settings
    // apart.
    ASSERT_TRUE(t->wait_for("ASCENDING", TIMEOUT)) << t->screen();
    for (int i = 0; i < 11; ++i) t->keys({"Down"});  // item 1 to "Sort Order", item 12
    t->keys({"Enter"});
    ASSERT_TRUE(t->wait_for("DESCENDING", TIMEOUT)) << t->screen();
    t->keys({"Escape"});
    ASSERT_TRUE(t->wait_for("Save Configuration and Exit", TIMEOUT)) << t->screen();
    t->keys({"s"});
    ASSERT_TRUE(t->wait_for("Save configuration changes?", TIMEOUT)) << t->screen();
    t->keys({"y"});
    EXPECT_EQ(t->wait_exit(TIMEOUT), 0);
    EXPECT_TRUE(t->modes_restored());
    // The script keeps the pane open after the program's end, so the final screen can still be
    // read.
    EXPECT_EQ(t->screen().find_first_not_of(" \n"), std::string::npos) << "a blank screen leaves nothing";
    // Comparing the whole file shows that saving changed this one byte and nothing else.
    EXPECT_EQ(read_file(pelko_com()), sample_with({{SORT_ASCENDING_AT, 0x00}}));
}

TEST_F(ProgramTmuxTest, TypeAPathWithBackspaceAndANonAsciiCharacter) {
    write_sample();
    TmuxSession* t = start();
    ASSERT_TRUE(t->wait_for(TITLE, TIMEOUT)) << t->screen();
    t->keys({"m"});
    ASSERT_TRUE(t->wait_for("Pelko Path", TIMEOUT)) << t->screen();
    t->keys({"Enter"});  // item 1, the path
    ASSERT_TRUE(t->wait_for("Enter new Pelko directory path", TIMEOUT)) << t->screen();
    for (int i = 0; i < 5; ++i) t->keys({"BSpace"});  // "C:\PELKO" to "C:\"
    t->type("\xc3\xa9");                              // é, stored as 0x82
    t->keys({"Enter"});
    // The space after the é shows that the rest of the old path is gone from the screen.
    ASSERT_TRUE(t->wait_for("C:\\\xc3\xa9 ", TIMEOUT)) << t->screen();
    // Esc on its own: sent together with the next key it would read as Alt+S.
    t->keys({"Escape"});
    ASSERT_TRUE(t->wait_for("Save Configuration and Exit", TIMEOUT)) << t->screen();
    t->keys({"s", "y"});
    EXPECT_EQ(t->wait_exit(TIMEOUT), 0);
    // Each Backspace leaves a NUL where the character was.
    EXPECT_EQ(read_file(pelko_com()), sample_with({{PATH_AT + 3, 0x82},
                                                   {PATH_AT + 4, 0x00},
                                                   {PATH_AT + 5, 0x00},
                                                   {PATH_AT + 6, 0x00},
                                                   {PATH_AT + 7, 0x00}}));
}

TEST_F(ProgramTmuxTest, StepAColourAndKeepIt) {
    write_sample();
    TmuxSession* t = start();
    ASSERT_TRUE(t->wait_for(TITLE, TIMEOUT)) << t->screen();
    t->keys({"d"});
    ASSERT_TRUE(t->wait_for("Exit and keep changes", TIMEOUT)) << t->screen();
    t->keys({"F1", "F2", "Enter"});  // entry 0: 0x0E, background step 0x1E, foreground step 0x1F
    ASSERT_TRUE(t->wait_for(TITLE, TIMEOUT)) << t->screen();
    t->keys({"s", "y"});
    EXPECT_EQ(t->wait_exit(TIMEOUT), 0);
    // The two steps add 0x10 and then 0x01 to 0x0E, and just the first of the colour bytes may
    // differ.
    EXPECT_EQ(read_file(pelko_com()), sample_with({{COLOUR_ATTRIBUTES_AT, 0x1F}}));
}

TEST_F(ProgramTmuxTest, QuitWithoutChangesLeavesTheFileAlone) {
    write_sample();
    TmuxSession* t = start();
    ASSERT_TRUE(t->wait_for(TITLE, TIMEOUT)) << t->screen();
    // With nothing changed, q leaves at once; after a change it asks first, as the Ctrl+Z test
    // shows.
    t->keys({"q"});
    EXPECT_EQ(t->wait_exit(TIMEOUT), 0);
    EXPECT_TRUE(t->modes_restored());
    EXPECT_EQ(read_file(pelko_com()), sample_file_bytes());
}

// No sample is written here, so the program finds no file and exits with 1.
TEST_F(ProgramTmuxTest, MissingFileMessageStaysReadableAtThePrompt) {
    TmuxSession* t = start();
    EXPECT_EQ(t->wait_exit(TIMEOUT), 1);
    EXPECT_TRUE(t->modes_restored());
    EXPECT_NE(t->screen().find("Can't open PELKO.COM file."), std::string::npos) << t->screen();
    EXPECT_NE(t->screen().find("This file must be in the default drive and directory."), std::string::npos);
}

// The comparison is with the altered bytes, because the refused file must stay as it was found.
TEST_F(ProgramTmuxTest, WrongVersionMessageStaysReadableAtThePrompt) {
    Bytes bytes = sample_with({{VERSION_AT, 0x01}});
    write_file(pelko_com(), bytes);
    TmuxSession* t = start();
    EXPECT_EQ(t->wait_exit(TIMEOUT), 3);
    EXPECT_NE(t->screen().find("Program version number is incorrect."), std::string::npos) << t->screen();
    EXPECT_EQ(read_file(pelko_com()), bytes);
}

// Every round writes the sample again and replaces the session, so no signal's result depends on
// the one before.
TEST_F(ProgramTmuxTest, SignalsInTheMainMenuLeaveTheFileUntouched) {
    for (int signo : {SIGINT, SIGTERM, SIGHUP}) {
        write_sample();
        TmuxSession* t = start();
        ASSERT_TRUE(t->wait_for(TITLE, TIMEOUT)) << t->screen();
        // With a change pending, a save on the way out would show up in the file.
        t->keys({"d", "F1", "Enter"});  // a change that is never saved
        ASSERT_TRUE(t->wait_for(TITLE, TIMEOUT));
        t->signal(signo);
        // The shell reports death by signal n as 128 + n, so SIGINT gives 130 and SIGTERM 143.
        EXPECT_EQ(t->wait_exit(TIMEOUT), 128 + signo) << signo;
        EXPECT_TRUE(t->modes_restored()) << signo;
        EXPECT_EQ(read_file(pelko_com()), sample_file_bytes()) << signo;
    }
}

TEST_F(ProgramTmuxTest, CtrlCInTheMainMenu) {
    write_sample();
    TmuxSession* t = start();
    ASSERT_TRUE(t->wait_for(TITLE, TIMEOUT)) << t->screen();
    // Here the key goes through the terminal, unlike signal(), which addresses the process
    // directly; the exit code is 130 in both cases.
    t->keys({"C-c"});
    EXPECT_EQ(t->wait_exit(TIMEOUT), 130);
    EXPECT_TRUE(t->modes_restored());
    EXPECT_EQ(read_file(pelko_com()), sample_file_bytes());
}

TEST_F(ProgramTmuxTest, ResizeKeepsTheMenuUsable) {
    write_sample();
    TmuxSession* t = start();
    ASSERT_TRUE(t->wait_for(TITLE, TIMEOUT)) << t->screen();
    // With 12 rows the lower menu items are cut off, and they must come back once the pane has
    // grown again.
    t->resize(50, 12);
    ASSERT_TRUE(t->wait_for("Modify Pelko", TIMEOUT)) << t->screen();
    EXPECT_EQ(t->screen().find("Quit Without"), std::string::npos) << "row 16 does not fit";
    t->resize(80, 25);
    ASSERT_TRUE(t->wait_for("Quit Without Saving Changes", TIMEOUT)) << t->screen();
    t->keys({"q"});
    EXPECT_EQ(t->wait_exit(TIMEOUT), 0);
}

// Ctrl+Z gives the shell its terminal back as it was; fg brings the program back.
TEST_F(ProgramTmuxTest, CtrlZSuspendsAndTheShellBringsItBack) {
    write_sample();
    TmuxOptions options;
    options.directory = dir.path();
    // Suspending and fg need a shell with job control, which -i turns on. The other two options
    // keep the user's start-up files from changing the prompt or the terminal.
    TmuxSession t({"bash", "--norc", "--noprofile", "-i"}, options);
    t.type("PS1='ready> '\n");
    ASSERT_TRUE(t.wait_for("ready> ", TIMEOUT)) << t.screen();
    // The modes are read by a command just before the program starts and by the same command once
    // it is stopped, so the shell has set the terminal up alike both times.
    t.type("stty -g > modes-before; " + std::string(PELKOCFG) + "\n");
    ASSERT_TRUE(t.wait_for(TITLE, TIMEOUT)) << t.screen();
    t.keys({"d", "F1", "Enter"});  // a change, kept while suspended
    ASSERT_TRUE(t.wait_for(TITLE, TIMEOUT));
    t.keys({"C-z"});
    ASSERT_TRUE(t.wait_for("Stopped", TIMEOUT)) << t.screen();
    // Finding no title proves that the program gave up the screen before it stopped.
    EXPECT_EQ(t.screen().find(TITLE), std::string::npos) << "the shell's screen is back\n" << t.screen();
    t.type("stty -g > modes-stopped; fg\n");
    ASSERT_TRUE(t.wait_for(TITLE, TIMEOUT)) << t.screen();
    EXPECT_EQ(read_file(dir / "modes-stopped"), read_file(dir / "modes-before"));
    t.keys({"q"});
    // The question comes when there are unsaved changes, so seeing it proves that the colour step
    // outlived the suspension.
    ASSERT_TRUE(t.wait_for("Quit and throw away changes?", TIMEOUT)) << "the change survived\n" << t.screen();
    t.keys({"y"});
    ASSERT_TRUE(t.wait_for("ready> ", TIMEOUT)) << t.screen();
    // The typed line reads "exit $?", so a match for "exit 0" can come just from the command's
    // output. After fg, $? is the program's own exit code.
    t.type("echo \"exit $?\"; stty -g > modes-after\n");
    EXPECT_TRUE(t.wait_for("exit 0", TIMEOUT)) << t.screen();
    EXPECT_TRUE(t.wait_for("ready> ", TIMEOUT));
    // An earlier prompt already satisfies the wait above, so this pause gives the last stty time
    // to write its file.
    usleep(100000);
    EXPECT_EQ(read_file(dir / "modes-after"), read_file(dir / "modes-before"));
    EXPECT_EQ(read_file(pelko_com()), sample_file_bytes());
}

}  // namespace
