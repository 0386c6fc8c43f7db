// The retrace wait of the character writers must end at once on a terminal.
#include <gtest/gtest.h>

#include "platform/video.h"

namespace {

// The wait the writers make before each store: out of a retrace, then into the next.
int reads_for_one_wait() {
    int reads = 0;
    disable_interrupts();
    while (++reads < 100 && (read_cga_status() & 0x01) != 0) {
    }
    while (++reads < 100 && (read_cga_status() & 0x01) == 0) {
    }
    enable_interrupts();
    return reads;
}

TEST(Retrace, EveryWaitEndsWithinThreeReads) {
    for (int cell = 0; cell < 4000; ++cell) ASSERT_LE(reads_for_one_wait(), 3) << cell;
}

}  // namespace
