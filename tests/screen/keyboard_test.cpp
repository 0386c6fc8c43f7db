/*
 * Feeds scripted key codes to the keyboard layer and checks what waiting, polling and looking do
 * to the queue. Tests push keys first and then read them, using the pending count to tell a key
 * that was taken from one only seen. The last two run code inside memory_run, which can end a loop
 * that would otherwise wait for ever.
 */
#include <vector>

#include "platform/memory/run.h"
#include "screen/input.h"
#include "screen/keyboard.h"
#include "screen_fixture.h"

namespace {

using Keyboard = ScreenTest;

TEST_F(Keyboard, TypedAheadKeysComeInOrderAsTheBiosGaveThem) {
    memory_push_keys({KEY_ENTER, 0x1E61, KEY_SHIFT_TAB, 0x4838});
    EXPECT_EQ(wait_key(), KEY_ENTER);
    EXPECT_EQ(wait_key(), 0x1E61);
    EXPECT_EQ(wait_key(), KEY_SHIFT_TAB);
    EXPECT_EQ(wait_key(), 0x4838);  // keypad 8 with Num Lock: still scan code Up
    EXPECT_EQ(memory_keys_pending(), 0u);
}

TEST_F(Keyboard, ZeroCodeIsTakenAndNotReported) {
    memory_push_keys({0x0000, KEY_TAB});
    // KEY_NONE is also the answer for an empty queue, so the pending count has to prove that the
    // zero was removed.
    EXPECT_EQ(poll_key(), KEY_NONE);
    EXPECT_EQ(memory_keys_pending(), 1u);
    EXPECT_EQ(poll_key(), KEY_TAB);

    memory_push_keys({0x0000, 0x0000, KEY_ESC});
    EXPECT_EQ(wait_key(), KEY_ESC);  // waits past the zeros
}

TEST_F(Keyboard, ReadyOnlyLooksAndPollOnlyTakesWhatIsThere) {
    EXPECT_FALSE(key_ready());
    EXPECT_EQ(poll_key(), KEY_NONE);
    memory_push_keys({KEY_DOWN});
    EXPECT_TRUE(key_ready());
    EXPECT_TRUE(key_ready());
    EXPECT_EQ(memory_keys_pending(), 1u);
    EXPECT_EQ(poll_key(), KEY_DOWN);
    EXPECT_FALSE(key_ready());
}

// A whole-program run that keeps waiting for keys ends once the script is used up.
TEST_F(Keyboard, WaitingOnAnEmptyScriptEndsTheRun) {
    // Static because the lambda must stay captureless to convert to a plain function pointer;
    // cleared because it outlives a repeated run of the test.
    static std::vector<KeyCode> seen;
    seen.clear();
    memory_push_keys({KEY_F1, KEY_ESC});
    int result = memory_run(
        [](void*) {
            for (;;) seen.push_back(wait_key());
        },
        nullptr);
    EXPECT_EQ(result, RUN_KEYS_EXHAUSTED);
    EXPECT_EQ(seen, (std::vector<KeyCode>{KEY_F1, KEY_ESC}));
    EXPECT_FALSE(memory_run_active());
}

TEST_F(Keyboard, AFewEmptyChecksInsideARunDoNotEndIt) {
    int result = memory_run(
        [](void*) {
            // One check short of the limit, so the key pushed next must still arrive and the run
            // ends with 7.
            for (int i = 0; i < MEMORY_EMPTY_KEY_CHECKS - 1; ++i) key_ready();
            memory_push_keys({KEY_ENTER});
            if (wait_key() == KEY_ENTER) memory_end_run(7);
        },
        nullptr);
    EXPECT_EQ(result, 7);
}

}  // namespace
