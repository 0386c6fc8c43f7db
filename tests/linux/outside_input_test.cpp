// The whole program on a pseudo-terminal, against input that must never act
// by accident: pastes outside a field, a paste that never ends, and control
// sequences no key sends, however long or malformed.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <string>

#include "app/config_record.h"
#include "tests/support/pty_process.h"
#include "tests/support/temp_dir.h"
#include "tools/make_sample/sample_file.h"

namespace {

const int TIMEOUT = 10000;
const int QUIET_MS = 300;                                     // no output for this long: the keys did nothing
const char* const MENU_READY = "Quit Without Saving Changes";
const char* const CONFIG_READY = "Return to Main Menu";
const char* const PATH_READY = "Enter new Pelko directory path";
constexpr size_t PATH_AT = in_file(offsetof(ConfigRecord, support_path));
constexpr size_t AUDIBLE_AT = in_file(offsetof(ConfigRecord, audible_error));

std::string pasted(const std::string& text) { return "\x1b[200~" + text + "\x1b[201~"; }

// A mouse report with 20-digit numbers, longer than the decoder reads at
// once, and one with a minus sign, which no terminal sends. Their final
// byte M is the hot key of "Modify Pelko Configuration Items".
const std::string HUGE_REPORT = "\x1b[<0;18446744073709551615;18446744073709551615M";
const std::string MALFORMED_REPORT = "\x1b[<0;-30;11M";

class OutsideInput : public testing::Test {
  protected:
    // Settings other than the defaults, so that a restore would show.
    void SetUp() override {
        start_file = sample_file_bytes();
        start_file[AUDIBLE_AT] = 0x00;
        write_file(pelko_com(), start_file);
    }
    std::string pelko_com() const { return dir / "PELKO.COM"; }
    PtyOptions here() const {
        PtyOptions o;
        o.directory = dir.path();
        return o;
    }
    // Sends keys that must do nothing: no output comes, the program goes on.
    static void expect_nothing_from(PtyProcess& p, const std::string& bytes, const char* what) {
        p.settle(100, TIMEOUT);
        p.send(bytes);
        EXPECT_EQ(p.settle(QUIET_MS, TIMEOUT), 0u) << what << ": the screen changed";
        EXPECT_EQ(p.wait_exit(0), -1) << what << ": the program ended";
    }
    // Keys whose screen is drawn over one much like it, so that the cells
    // sent show no text to wait for: back in a menu, say.
    static void send_and_settle(PtyProcess& p, const std::string& bytes) {
        p.send(bytes);
        p.settle(QUIET_MS, TIMEOUT);
    }
    static void send_and_wait(PtyProcess& p, const std::string& bytes, const char* text) {
        p.send(bytes);
        ASSERT_TRUE(p.wait_for(text, TIMEOUT)) << text << "\n" << p.screen().text();
    }
    // Enter ends the path field, Esc goes back to the main menu, and the
    // save is asked for and taken.
    static void end_the_path_field_and_save(PtyProcess& p) {
        send_and_settle(p, "\r");
        send_and_settle(p, "\x1b");
        send_and_wait(p, "s", "Save configuration changes?");
        p.send("y");
        EXPECT_EQ(p.wait_exit(TIMEOUT), 0);
    }
    // The start file with a longer path typed, as the field leaves it.
    Bytes with_path(const std::string& path) const {
        Bytes bytes = start_file;
        for (size_t i = 0; i <= path.size(); ++i) bytes[PATH_AT + i] = static_cast<uint8_t>(path.c_str()[i]);
        return bytes;
    }
    Bytes start_file;
    TempDir dir{false};
};

// Pasting "RY" and "SY" would restore the defaults and save; a pasted "AK"
// would toggle two settings; a pasted "Y" would answer a question.
TEST_F(OutsideInput, APasteOutsideAFieldChoosesAndAnswersNothing) {
    PtyProcess p({PELKOCFG}, here());
    ASSERT_TRUE(p.wait_for(MENU_READY, TIMEOUT)) << p.screen().text();
    expect_nothing_from(p, pasted("RY") + pasted("SY"), "main menu");
    send_and_wait(p, "m", CONFIG_READY);
    expect_nothing_from(p, pasted("AK"), "items menu");
    send_and_wait(p, "d", "COMPOSITE");  // a change, so that quitting asks
    send_and_settle(p, "\x1b");
    send_and_wait(p, "q", "Quit and throw away changes?");
    expect_nothing_from(p, pasted("Y"), "question");
    send_and_settle(p, "n");
    send_and_wait(p, "d", "Exit and keep changes");
    expect_nothing_from(p, pasted("\x1bOPabc"), "colour screen");
    p.send("\x03");
    EXPECT_EQ(p.wait_exit(TIMEOUT), 128 + SIGINT);
    EXPECT_EQ(read_file(pelko_com()), start_file);
}

// Enter ends the field, and the paste right behind it in the same read
// reaches the items menu, where it must not toggle anything.
TEST_F(OutsideInput, APasteBehindTheEnterThatEndsTheFieldIsDropped) {
    PtyProcess p({PELKOCFG}, here());
    ASSERT_TRUE(p.wait_for(MENU_READY, TIMEOUT)) << p.screen().text();
    send_and_wait(p, "m", CONFIG_READY);
    send_and_wait(p, "\r", PATH_READY);
    send_and_settle(p, "x\r" + pasted("AK"));
    send_and_settle(p, "\x1b");
    send_and_wait(p, "s", "Save configuration changes?");
    p.send("y");
    EXPECT_EQ(p.wait_exit(TIMEOUT), 0);
    EXPECT_EQ(read_file(pelko_com()), with_path("C:\\PELKOx")) << "the path typed, and no setting toggled";
}

// A paste whose end mark never comes holds the keys only for a short
// quiet time: after it Esc quits the main menu, and Enter ends a field.
TEST_F(OutsideInput, APasteThatNeverEndsStopsHoldingTheKeys) {
    {
        PtyProcess p({PELKOCFG}, here());
        ASSERT_TRUE(p.wait_for(MENU_READY, TIMEOUT)) << p.screen().text();
        p.send("\x1b[200~abc");
        usleep(1500000);
        p.send("\x1b");
        EXPECT_EQ(p.wait_exit(TIMEOUT), 0) << "Esc quits";
    }
    PtyProcess p({PELKOCFG}, here());
    ASSERT_TRUE(p.wait_for(MENU_READY, TIMEOUT)) << p.screen().text();
    send_and_wait(p, "m", CONFIG_READY);
    send_and_wait(p, "\r", PATH_READY);
    send_and_settle(p, "\x1b[200~abc");
    usleep(1500000);
    send_and_settle(p, "\r");
    send_and_settle(p, "\x1b");
    send_and_wait(p, "s", "Save configuration changes?");
    p.send("y");
    EXPECT_EQ(p.wait_exit(TIMEOUT), 0);
    EXPECT_EQ(read_file(pelko_com()), with_path("C:\\PELKOabc"));
}

// No byte of a report becomes a key: in the main menu its final M would
// open the items, in the path field its digits would be typed.
TEST_F(OutsideInput, AReportTheDecoderCannotReadIsDroppedWhole) {
    PtyProcess p({PELKOCFG}, here());
    ASSERT_TRUE(p.wait_for(MENU_READY, TIMEOUT)) << p.screen().text();
    expect_nothing_from(p, HUGE_REPORT, "main menu, long report");
    expect_nothing_from(p, MALFORMED_REPORT, "main menu, malformed report");
    expect_nothing_from(p, "\x1bO" + std::string(40, '1') + "P", "main menu, long SS3 sequence");
    send_and_wait(p, "m", CONFIG_READY);
    send_and_wait(p, "\r", PATH_READY);
    expect_nothing_from(p, HUGE_REPORT + MALFORMED_REPORT, "path field");
    end_the_path_field_and_save(p);
    EXPECT_EQ(read_file(pelko_com()), start_file) << "the path as it was";
}

// Longer than the Esc delay, shorter than the quiet time: a slow link's stall.
const useconds_t STALL_US = 300000;

// A report with a number left out means nothing: its button taken as 0
// would be a press on "Display Color Selection".
TEST_F(OutsideInput, AReportWithANumberLeftOutIsDroppedWhole) {
    PtyProcess p({PELKOCFG}, here());
    ASSERT_TRUE(p.wait_for(MENU_READY, TIMEOUT)) << p.screen().text();
    ASSERT_TRUE(p.screen().mouse_reporting());
    expect_nothing_from(p, "\x1b[<;30;11M", "the button left out");
    expect_nothing_from(p, "\x1b[<0;;11M", "the column left out");
    expect_nothing_from(p, "\x1b[<0;30;M", "the row left out");
    send_and_wait(p, "\x1b[<0;30;11M", "Exit and keep changes");  // the same press whole
}

// The ESC of a report comes alone and the rest after the Esc delay: the Esc
// acts, and the rest is no keys, neither the M that would open the items
// again nor the m of a release typed into a field.
TEST_F(OutsideInput, AReportSplitByASlowLinkActsAsNoKeys) {
    PtyProcess p({PELKOCFG}, here());
    ASSERT_TRUE(p.wait_for(MENU_READY, TIMEOUT)) << p.screen().text();
    send_and_wait(p, "m", CONFIG_READY);
    p.send("\x1b");
    ASSERT_TRUE(p.wait_for(MENU_READY, TIMEOUT)) << "Esc acts at once";
    usleep(STALL_US);
    p.send("[<0;40;15M");
    EXPECT_EQ(p.settle(QUIET_MS, TIMEOUT), 0u) << "the rest of the press opened something";
    send_and_wait(p, "m", CONFIG_READY);
    send_and_wait(p, "\r", PATH_READY);
    p.send("\x1b");
    usleep(STALL_US);
    p.send("[<0;40;15m");
    usleep(STALL_US);
    p.send("\x1b[<0;4");
    usleep(STALL_US);
    p.send("0;15m");
    EXPECT_EQ(p.settle(QUIET_MS, TIMEOUT), 0u) << "the release typed something";
    end_the_path_field_and_save(p);
    EXPECT_EQ(read_file(pelko_com()), start_file) << "the path as it was";
}

// With --no-mouse the program asks for no reports; a terminal left in
// mode 1000 by another program sends them all the same, three bytes after
// ESC [ M, and " M%" must not open the items.
TEST_F(OutsideInput, AReportNeverAskedForIsDroppedWhole) {
    PtyProcess p({PELKOCFG, "--no-mouse"}, here());
    ASSERT_TRUE(p.wait_for(MENU_READY, TIMEOUT)) << p.screen().text();
    expect_nothing_from(p, "\x1b[M M%", "mode 1000's report");
    expect_nothing_from(p, "\x1b[M#M%", "its release");
    send_and_wait(p, "m", CONFIG_READY);
}

// A paste that stalls past its quiet time and then goes on: "RY" then "SY"
// would restore the defaults and save. Its text stays a paste until its
// end mark; a key that is not text acts as ever after it.
TEST_F(OutsideInput, APasteThatStallsStaysAPaste) {
    PtyProcess p({PELKOCFG}, here());
    ASSERT_TRUE(p.wait_for(MENU_READY, TIMEOUT)) << p.screen().text();
    p.send("\x1b[200~RY");
    usleep(1000000);
    expect_nothing_from(p, "SY\x1b[201~", "the rest of the paste");
    p.send("\x1b[200~RY");
    usleep(1000000);
    expect_nothing_from(p, "S", "text of the stalled paste");
    send_and_settle(p, "\x1b[B");  // Down ends it: the keys act again
    p.send("q");
    EXPECT_EQ(p.wait_exit(TIMEOUT), 0) << "q quits";
    EXPECT_EQ(read_file(pelko_com()), start_file);
}

}  // namespace
