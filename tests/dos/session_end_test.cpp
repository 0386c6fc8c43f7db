// How the runner's leavings tell a crash of DOSBox-X, which earns one more
// attempt, from a session that ended or ran out of time, which never does.
#include <gtest/gtest.h>

#include "dosbox_session.h"

namespace {

struct Case {
    const char* what;
    std::optional<std::string> result;
    int exit_code;
    SessionEnd expected;
};

TEST(SessionEnd, OnlyANodeThatEndedWithoutItsResultCrashed) {
    const Case cases[] = {
        {"ended", std::string("ended\n"), 0, SessionEnd::ENDED},
        {"the runner's own limit", std::string("time limit\n"), 0, SessionEnd::TIME_LIMIT},
        {"killed at the test's limit", std::nullopt, -1, SessionEnd::TIME_LIMIT},
        {"a WebAssembly trap: node's stack trace, exit 1", std::nullopt, 1, SessionEnd::CRASHED},
        {"ended by a signal", std::nullopt, 128 + 6, SessionEnd::CRASHED},
        {"no result although node said 0", std::nullopt, 0, SessionEnd::CRASHED},
        {"a result after a nonzero exit still counts", std::string("ended\n"), 1, SessionEnd::ENDED},
    };
    for (const Case& c : cases) EXPECT_EQ(session_end(c.result, c.exit_code), c.expected) << c.what;
}

}  // namespace
