// The PSP's command tail split into the arguments the entry gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos/command_tail.h"

namespace {

// A tail as DOS leaves it: the length byte, the text, then a CR.
std::vector<std::string> split(const std::string& text, int length = -1) {
    // The zero-filled buffer means that text past the CR, or a length longer than the text, meets
    // known bytes.
    std::vector<uint8_t> tail(COMMAND_TAIL_BYTES, 0);
    // Without an explicit length the byte counts the text; passing one lets a test claim fewer or
    // more characters than it wrote.
    tail[0] = static_cast<uint8_t>(length >= 0 ? length : static_cast<int>(text.size()));
    for (size_t i = 0; i < text.size() && i + 1 < tail.size(); ++i)
        tail[1 + i] = static_cast<uint8_t>(text[i]);
    // A text that fills the buffer leaves no room for the CR, so the length byte alone has to end
    // it.
    if (text.size() + 1 < tail.size()) tail[1 + text.size()] = '\r';
    CommandLine line;
    split_command_tail(tail.data(), &line);
    EXPECT_STREQ(line.argv[0], "");
    EXPECT_EQ(line.argv[line.argc], nullptr);
    return std::vector<std::string>(line.argv + 1, line.argv + line.argc);
}

using Words = std::vector<std::string>;

TEST(CommandTail, SplitsAtBlanksAndKeepsCase) {
    EXPECT_EQ(split(""), Words{});
    EXPECT_EQ(split("   "), Words{});
    EXPECT_EQ(split(" /HC:\\Tools"), Words{"/HC:\\Tools"});
    EXPECT_EQ(split(" /hd:\\x  second\tthird "), (Words{"/hd:\\x", "second", "third"}));
}

TEST(CommandTail, EndsAtItsLengthOrAtACarriageReturn) {
    // A length of 3 covers the blank and "/H"; ABC lies in the buffer but past the end.
    EXPECT_EQ(split(" /HABC", 3), Words{"/H"});
    // Here the length covers all six characters, so only the CR can stop the split before B.
    EXPECT_EQ(split(" /HA\rB", 6), Words{"/HA"});
}

TEST(CommandTail, TheLongestTailsFit) {
    std::string words;
    // 63 times "a " gives 126 characters.
    for (int i = 0; i < 63; ++i) words += "a ";
    words += "b";  // 127 characters, 64 words
    Words split_words = split(words);
    ASSERT_EQ(split_words.size(), 64u);
    EXPECT_EQ(split_words.back(), "b");

    const std::string one_word(127, 'x');
    EXPECT_EQ(split(one_word), Words{one_word});
    EXPECT_EQ(split(one_word + "yyy", 200), Words{one_word}) << "a length past 127 is cut there";
}

}  // namespace
