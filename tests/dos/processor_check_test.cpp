// PELKOCFG.COM on a processor below the 386: the first code it runs uses
// 8086 instructions only, and tells such a machine so in one line and an
// exit code of its own, under DOSBox-X at each processor type.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>

#include "dosbox_session.h"
#include "platform/dos/exit_codes.h"
#include "platform/keyboard.h"
#include "tests/support/run_program.h"
#include "tools/make_sample/sample_file.h"

namespace {

const std::string REFUSAL = "PELKOCFG needs an 80386 or later processor\r\n";

// The addresses come from the ELF because a .COM image carries no symbols. When the name is not
// found the test is marked failed and 0 comes back, which the caller's asserts on both addresses
// then stop at.
unsigned symbol_address(const std::string& name) {
    ProgramRun nm = run_program(NM_TOOL, {PELKOCFG_ELF});
    EXPECT_EQ(nm.exit_code, 0) << nm.err;
    std::smatch m;
    // A line such as "00000100 T _start" gives 0x100 through the second group; the first only
    // anchors the match at a line's start. The name goes into the pattern unescaped, so it must
    // hold no regex operators.
    std::regex line("(^|\n)([0-9a-f]+) [A-Za-z] " + name + "\n");
    if (!std::regex_search(nm.out, m, line)) {
        ADD_FAILURE() << "no symbol " << name << " in " << PELKOCFG_ELF;
        return 0;
    }
    return static_cast<unsigned>(std::stoul(m[2], nullptr, 16));
}

struct Instruction {
    unsigned address;
    std::vector<unsigned> bytes;
    std::string text;
};

// The image's own bytes from start to end, decoded as an 8086 would.
std::vector<Instruction> disassembled(unsigned start, unsigned end) {
    char from[16], to[16];
    std::snprintf(from, sizeof from, "0x%x", start);
    std::snprintf(to, sizeof to, "0x%x", end);
    // DOS loads a .COM at offset 100h, so the adjustment makes the file's first byte address 0x100
    // and lets the ELF's symbol addresses serve as the limits. The stop address itself is not
    // decoded.
    ProgramRun dump = run_program(OBJDUMP_TOOL, {"-D", "-b", "binary", "-m", "i8086", "--adjust-vma=0x100",
                                                 std::string("--start-address=") + from,
                                                 std::string("--stop-address=") + to, PELKOCFG_COM});
    EXPECT_EQ(dump.exit_code, 0) << dump.err;
    std::vector<Instruction> instructions;
    // The groups are the address, the bytes as pairs of hex digits each followed by a space, and
    // the instruction's text. Headings and blank lines do not match and are skipped.
    std::regex line(R"(^\s*([0-9a-f]+):\t((?:[0-9a-f]{2} )+)\s*\t?(.*)$)");
    std::istringstream lines(dump.out);
    for (std::string text; std::getline(lines, text);) {
        std::smatch m;
        if (!std::regex_match(text, m, line)) continue;
        Instruction in{static_cast<unsigned>(std::stoul(m[1], nullptr, 16)), {}, m[3]};
        std::istringstream bytes(m[2]);
        for (std::string byte; bytes >> byte;) in.bytes.push_back(static_cast<unsigned>(std::stoul(byte, nullptr, 16)));
        instructions.push_back(in);
    }
    return instructions;
}

// First bytes that an 8086 or 8088 does not know: the 386's operand, address
// and segment prefixes, the two-byte opcodes, and what the 186 and 286 added.
bool beyond_8086(unsigned opcode) {
    // Only the first byte is judged. The range 60h to 6Fh takes in the prefixes 64h to 67h as well
    // as pushes of an immediate such as 68h. Shifts by one or by CL, D0h to D3h, are the 8086's
    // own and pass.
    return opcode == 0x0F || (opcode >= 0x60 && opcode <= 0x6F) || opcode == 0xC0 || opcode == 0xC1 ||
           opcode == 0xC8 || opcode == 0xC9;
}

// Reads the code between the two symbols without running it, so an instruction on a branch that no
// emulated processor takes is checked too.
TEST(ProcessorCheck, TheFirstCodeDecodesAs8086AndReachesDosBeforeAnythingElse) {
    const unsigned start = symbol_address("_start");
    const unsigned checked = symbol_address("processor_checked");
    ASSERT_EQ(start, 0x100u) << "the check is the first code DOS runs";
    ASSERT_GT(checked, start);
    std::vector<Instruction> code = disassembled(start, checked);
    ASSERT_FALSE(code.empty());
    EXPECT_EQ(code.front().address, start);
    // Where the next instruction must begin: a two-byte one at 0x100 moves it to 0x102. A line
    // lost in parsing would leave a gap here instead of escaping the checks.
    unsigned next = start;
    bool output = false, exit = false;
    for (const Instruction& in : code) {
        SCOPED_TRACE(in.text);
        EXPECT_EQ(in.address, next) << "instructions follow one another";
        next = in.address + static_cast<unsigned>(in.bytes.size());
        ASSERT_FALSE(in.bytes.empty());
        EXPECT_FALSE(beyond_8086(in.bytes[0]));
        EXPECT_EQ(in.text.find("(bad)"), std::string::npos);
        // Nothing of the program's own start: no interrupts off, no video.
        EXPECT_EQ(in.text.find("cli"), std::string::npos);
        EXPECT_EQ(in.text.find("int    $0x10"), std::string::npos);
        // These match objdump's AT&T spelling, column padding included, so another syntax or
        // spacing would leave both flags false.
        if (in.text.find("mov    $0x9,%ah") != std::string::npos) output = true;
        if (in.text.find("mov    $0x4c,%ah") != std::string::npos) exit = true;
    }
    // The last instruction must end exactly at the symbol, or the decoding has lost step with the
    // code.
    EXPECT_EQ(next, checked);
    EXPECT_TRUE(output) << "the line goes out through DOS's own console output (09h)";
    EXPECT_TRUE(exit) << "and the program ends with 4Ch";
}

// A case run without DOSRUN, and so without scripted keys; it is judged by its exit code, its
// output and the file.
DosCase direct(const char* arguments) {
    DosCase c;
    c.what = arguments;
    c.driven = false;
    c.arguments = arguments;
    c.file = sample_file_bytes();
    return c;
}

// With no argument the program would wait for keys, so on a 386 the menus
// run through DOSRUN instead, which needs a 386 itself.
std::vector<DosCase> processor_cases(bool refused) {
    // The order matters: the test looks up expected levels and results by index, with the menus
    // third.
    std::vector<DosCase> cases = {direct("/HC:\\NEW"), direct("/X")};
    if (refused) {
        cases.push_back(direct(""));
    } else {
        DosCase menus;
        menus.what = "the menus, left with Esc";
        menus.file = sample_file_bytes();
        menus.keys = {KEY_ESC};
        cases.push_back(menus);
    }
    return cases;
}

class ProcessorType : public ::testing::TestWithParam<const char*> {};

// One emulator session runs all the cases for a processor type. Below the 386 each must end in the
// same refusal, whatever its arguments; on the 386 each has its own outcome.
TEST_P(ProcessorType, BelowThe386OneLineAndItsExitCode) {
    const std::string cputype = GetParam();
    const bool refused = cputype != "386";
    const std::vector<DosCase> cases = processor_cases(refused);
    DosboxRun run = run_session(Emulator::DOSBOX_X, "svga_s3", cases, cputype);
    ASSERT_EQ(run.end, SessionEnd::ENDED) << run.log;
    // Results are indexed alongside the cases below, so a short list has to stop the test here.
    ASSERT_EQ(run.results.size(), cases.size());
    // Used on the 386 only: the path stored, the invalid option, and the menus left with Esc.
    const std::string expected_levels[] = {"0", "100", "0"};
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        const DosResult& r = run.results[i];
        const std::string out(r.out.begin(), r.out.end());
        if (refused) {
            EXPECT_EQ(r.errorlevel, std::to_string(EXIT_PROCESSOR));
            EXPECT_EQ(out, REFUSAL);
            EXPECT_EQ(r.file, cases[i].file) << "nothing is written";
        } else {
            EXPECT_EQ(r.errorlevel, expected_levels[i]);
            EXPECT_EQ(out.find("80386"), std::string::npos);
        }
    }
    if (!refused) {
        EXPECT_NE(run.results[0].file, cases[0].file) << "the path was stored";
        EXPECT_EQ(run.results[2].state.exit_code, 0);
        // The script holds Esc alone, so one key taken means that the menus ended on it. The 4000
        // bytes are 80 by 25 cells of a character and an attribute.
        EXPECT_EQ(run.results[2].state.keys_taken, 1u);
        EXPECT_EQ(run.results[2].screen.size(), 4000u);
    }
}

// The 286 and the 386 stand on either side of the limit.
INSTANTIATE_TEST_SUITE_P(DosboxX, ProcessorType, ::testing::Values("8086", "286", "386"),
                         [](const auto& p) { return std::string("cputype_") + p.param; });

}  // namespace
