// PELKOCFG.TXT, the user guide for DOS, and PELKOCFG.ZIP, the download:
// code page 437 text with CR LF line ends in at most 80 columns, saying what
// the program itself says.
#include <gtest/gtest.h>

#include <string>

#include "platform/common/cp437.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

std::string as_utf8(const Bytes& cp437) {
    std::string text;
    for (uint8_t byte : cp437) {
        if (byte == '\r' || byte == '\n') {  // line ends, not the glyphs a PC shows for them
            text += static_cast<char>(byte);
            continue;
        }
        char out[4];
        text.append(out, static_cast<size_t>(utf8_encode(cp437_to_unicode(byte), out)));
    }
    return text;
}

std::string as_text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Words as they read, whatever the wrapping: every run of blanks and line
// ends as one space.
std::string flowed(const std::string& text) {
    std::string out;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\r' || c == '\n';
        if (!blank) out += c;
        else if (!out.empty() && out.back() != ' ') out += ' ';
    }
    return out;
}

TEST(Guide, CodePage437WithCrLfLineEndsInEightyColumns) {
    const Bytes guide = read_file(PELKOCFG_TXT);
    ASSERT_FALSE(guide.empty());
    ASSERT_GE(guide.size(), 2u);
    EXPECT_EQ(guide[guide.size() - 2], '\r');
    EXPECT_EQ(guide.back(), '\n') << "the last line ends too";
    size_t column = 0, line = 1;
    for (size_t i = 0; i < guide.size(); ++i) {
        const uint8_t byte = guide[i];
        SCOPED_TRACE("line " + std::to_string(line));
        if (byte == '\r') {
            ASSERT_LT(i + 1, guide.size());
            EXPECT_EQ(guide[i + 1], '\n') << "a CR comes only before an LF";
            continue;
        }
        if (byte == '\n') {
            EXPECT_TRUE(i > 0 && guide[i - 1] == '\r') << "an LF comes only after a CR";
            column = 0;
            ++line;
            continue;
        }
        EXPECT_TRUE(byte >= 0x20 && byte != 0x7F) << "no control byte: " << int{byte};
        EXPECT_LE(++column, 80u);
    }
    // The README's "é" is code page 437's 82h, not UTF-8.
    const std::string text = as_text(guide);
    EXPECT_NE(text.find("\"\x82\""), std::string::npos);
    EXPECT_EQ(text.find("\xC3\xA9"), std::string::npos);
}

// The lines the program prints and the exit codes it ends with are in the
// guide as the program has them.
TEST(Guide, SaysWhatTheProgramSays) {
    const std::string program = as_text(read_file(PELKOCFG_COM));
    const std::string guide = flowed(as_utf8(read_file(PELKOCFG_TXT)));
    for (const char* line : {"PELKOCFG needs an 80386 or later processor", "Not enough memory"}) {
        SCOPED_TRACE(line);
        EXPECT_NE(program.find(std::string(line) + "\r\n$"), std::string::npos) << "the program prints it";
        EXPECT_NE(guide.find(std::string("\"") + line + "\""), std::string::npos) << "the guide quotes it";
    }
    for (const char* code : {" 8 not enough memory ", " 9 a processor below the 80386 ",
                             " 100 an invalid option letter ", "and exits with code 9",
                             "and exits with code 8", "MS-DOS 2.0 or later", "about 20 KB of memory"})
        EXPECT_NE(guide.find(code), std::string::npos) << code;
    EXPECT_NE(guide.find("F1 to F8 step a colour"), std::string::npos) << "the keys are there";
}

TEST(Guide, TheDownloadHoldsTheProgramAndTheGuide) {
    ProgramRun list = run_program("unzip", {"-Z1", PELKOCFG_ZIP});
    ASSERT_EQ(list.exit_code, 0) << list.err;
    EXPECT_EQ(list.out, "PELKOCFG.COM\nPELKOCFG.TXT\n");
    for (const char* name : {"PELKOCFG.COM", "PELKOCFG.TXT"}) {
        ProgramRun member = run_program("unzip", {"-p", PELKOCFG_ZIP, name});
        ASSERT_EQ(member.exit_code, 0) << member.err;
        const std::string beside = as_text(read_file(std::string(BUILD_DIR) + "/" + name));
        EXPECT_EQ(member.out == beside, true) << name << " in the ZIP is the one beside it";
    }
}

}  // namespace
