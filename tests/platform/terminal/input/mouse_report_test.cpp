// The mouse's reports read on their own: what each form's bytes tell, and
// that anything malformed tells nothing.
#include "platform/terminal/input/mouse_report.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Folds a report into one string, so that a case checks act, row and column in one comparison. The
// row comes first, though the sequence carries the column first. With MOUSE_NONE neither is looked
// at.
std::string told(const MouseReport& r) {
    if (r.act == MOUSE_NONE) return "nothing";
    const char* act = r.act == MOUSE_PRESS ? "press" : r.act == MOUSE_WHEEL_UP ? "up" : "down";
    return std::string(act) + " " + std::to_string(r.row) + "," + std::to_string(r.column);
}

// The length goes along with the pointer, so "" reaches the reader as zero bytes. The final byte
// is not in the text: release stands in for it.
std::string sgr(const std::string& numbers, bool release = false) {
    return told(sgr_mouse_report(reinterpret_cast<const uint8_t*>(numbers.data()), numbers.size(), release));
}

// No length is passed, so the text must hold at least three bytes, as each case below does.
std::string old_form(const std::string& three) {
    return told(old_mouse_report(reinterpret_cast<const uint8_t*>(three.data())));
}

// The numbers between ESC [ < and the final byte: button ; column ; row.
TEST(MouseReport, DecimalForm) {
    const struct {
        const char* name;
        // 28 is 4 + 8 + 16, bits that leave button 0 a left press. 256 cut to a byte would be 0
        // and pass for one too, so it must tell nothing.
        std::string numbers;
        bool release;
        const char* told;
    } cases[] = {
        {"left press", "0;12;5", false, "press 5,12"},
        {"with Shift, Meta and Ctrl", "28;1;1", false, "press 1,1"},
        {"release", "0;12;5", true, "nothing"},
        {"middle, right", "1;3;3", false, "nothing"},
        {"motion", "32;3;3", false, "nothing"},
        {"wheel up", "64;7;2", false, "up 2,7"},
        {"wheel down", "65;80;25", false, "down 25,80"},
        {"wheel sideways", "66;1;1", false, "nothing"},
        {"buttons 8 and up", "128;1;1", false, "nothing"},
        {"a code past a byte", "256;5;5", false, "nothing"},
        {"column 0", "0;0;5", false, "nothing"},
        {"row 0", "0;5;0", false, "nothing"},
        {"huge numbers, cut at FFFFh", "0;99999999;123456", false, "press 65535,65535"},
        {"the button left out", ";30;11", false, "nothing"},
        {"the column left out", "0;;11", false, "nothing"},
        {"the row left out", "0;30;", false, "nothing"},
        {"nothing at all", "", false, "nothing"},
        {"two numbers", "0;5", false, "nothing"},
        {"four numbers", "0;5;5;5", false, "nothing"},
        {"a sub-parameter", "0:1;5;5", false, "nothing"},
        {"a sign", "0;-3;5", false, "nothing"},
        {"a second marker", "0;<5;5", false, "nothing"},
    };
    for (const auto& c : cases) EXPECT_EQ(sgr(c.numbers, c.release), c.told) << c.name;
}

// The three bytes after ESC [ M, each the number + 32.
TEST(MouseReport, OldForm) {
    const struct {
        const char* name;
        // " +%" is 32, 43, 37: less 32, button 0, column 11 and row 5, told as "press 5,11". FFh
        // gives 255 - 32 = 223 only when read as unsigned; 05h is below 32 and stands for no
        // position.
        std::string three;
        const char* told;
    } cases[] = {
        {"left press", " +%", "press 5,11"},
        {"release", "#+%", "nothing"},
        {"wheel up", "`!!", "up 1,1"},
        {"wheel down", "a!!", "down 1,1"},
        {"motion", "@!!", "nothing"},
        {"bytes from 80h", " \xff\xff", "press 223,223"},
        {"column 0", "  %", "nothing"},
        {"a control byte", " \x05!", "nothing"},
    };
    for (const auto& c : cases) EXPECT_EQ(old_form(c.three), c.told) << c.name;
}

}  // namespace
