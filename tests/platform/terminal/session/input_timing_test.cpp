// The Esc delay and the quiet time, on a clock the test gives.
#include "platform/terminal/session/input_timing.h"

#include <gtest/gtest.h>
#include <string.h>

#include <string>
#include <vector>

#include "platform/keyboard.h"

namespace terminal {
namespace {

struct Input {
    InputTiming timing;
    // Bytes read at a time, then decoded as the host does after a read.
    void came(const std::string& bytes, long long at) {
        memcpy(timing.bytes + timing.byte_count, bytes.data(), bytes.size());
        input_bytes_came(&timing, bytes.size(), at);
        decode(at);
    }
    // A wait that ended at a time, with no byte.
    void decode(long long at) {
        size_t first = 0;
        bool repaint = false;
        input_decode(&timing, at, &first, &repaint);
    }
    std::vector<uint16_t> keys(bool in_field = false) {
        std::vector<uint16_t> taken;
        while (key_queue_ready(&timing.queue, in_field)) taken.push_back(key_queue_take(&timing.queue));
        return taken;
    }
};

TEST(InputTiming, ALoneEscWaitsTheDelayThenIsEsc) {
    Input input;
    input.came("\x1b", 1000);
    EXPECT_TRUE(input.keys().empty());
    EXPECT_EQ(input_wait_ms(input.timing, 1030, true), 70) << "the wait ends with the delay";
    input.decode(1099);
    EXPECT_TRUE(input.keys().empty());
    input.decode(1100);
    EXPECT_EQ(input.keys(), std::vector<uint16_t>({KEY_ESC}));
}

// The delay runs from when the bytes began to wait, not from the last one.
TEST(InputTiming, ASequenceWithinTheDelayIsItsKey) {
    Input input;
    input.came("\x1b", 1000);
    input.came("[", 1050);
    input.decode(1099);
    EXPECT_TRUE(input.keys().empty());
    input.came("A", 1099);
    EXPECT_EQ(input.keys(), std::vector<uint16_t>({KEY_UP}));
    input.came("\x1b", 2000);
    input.came("[", 2090);
    input.decode(2100);
    EXPECT_EQ(input.keys(), std::vector<uint16_t>({0x1A00})) << "ESC [ as the delay leaves it: Alt+[";
}

TEST(InputTiming, TheDelayIsEscDelayWhereItIsSet) {
    const struct {
        const char* text;
        int delay;
    } cases[] = {{nullptr, 100}, {"25", 25}, {"0", 0}, {"10000", 10000}, {"10001", 100},
                 {"-1", 100},    {"", 100},  {"5x", 100}};
    for (const auto& c : cases) EXPECT_EQ(escape_delay_from(c.text), c.delay) << (c.text ? c.text : "unset");
    Input input;
    input.timing.escape_delay_ms = 25;
    input.came("\x1b", 0);
    input.decode(25);
    EXPECT_EQ(input.keys(), std::vector<uint16_t>({KEY_ESC}));
}

// The rest of a report that comes after the delay, within the quiet time,
// is no keys; after the quiet time what comes is typed.
TEST(InputTiming, TheQuietTimeEndsACutSequence) {
    Input input;
    input.came("\x1b", 0);
    input.decode(100);
    EXPECT_EQ(input.keys(), std::vector<uint16_t>({KEY_ESC}));
    EXPECT_EQ(input_wait_ms(input.timing, 100, true), INPUT_QUIET_MS - 100) << "a cut waits for the quiet";
    input.came("[<0;40;15M", 400);
    EXPECT_TRUE(input.keys().empty());
    input.came("\x1b", 2000);
    input.decode(2100);
    input.decode(2749);
    input.decode(2750);
    EXPECT_EQ(input_wait_ms(input.timing, 2750, true), WAIT_FOR_EVER) << "nothing runs after the quiet";
    input.came("[A", 2800);
    EXPECT_EQ(input.keys(), std::vector<uint16_t>({KEY_ESC, 0x1A5B, 0x1E41}));
}

// A paste quiet for 0.75 s is over, but its text stays text for a field.
TEST(InputTiming, TheQuietTimeStallsAPaste) {
    Input input;
    input.came("\x1b[200~RY", 0);
    EXPECT_EQ(input_wait_ms(input.timing, 500, true), 250);
    input.decode(749);
    EXPECT_TRUE(input.timing.queue.stream.pasting);
    input.decode(750);
    EXPECT_FALSE(input.timing.queue.stream.pasting);
    EXPECT_TRUE(input.timing.queue.stream.stalled);
    input.came("SY", 5000);
    EXPECT_TRUE(input.keys().empty());
    input.came("\r", 5001);
    EXPECT_EQ(input.keys(), std::vector<uint16_t>({KEY_ENTER}));
}

// With nothing pending a blocking wait has no end of its own, and a
// wait that only looks does not wait.
TEST(InputTiming, NothingPendingWaitsForEver) {
    Input input;
    EXPECT_EQ(input_wait_ms(input.timing, 0, true), WAIT_FOR_EVER);
    EXPECT_EQ(input_wait_ms(input.timing, 0, false), 0);
    input.came("ab", 10);
    EXPECT_EQ(input_wait_ms(input.timing, 10, true), WAIT_FOR_EVER);
    input.came("\x1b", 20);
    EXPECT_EQ(input_wait_ms(input.timing, 200, true), 0) << "a delay run out is no wait";
}

}  // namespace
}  // namespace terminal
