// What the image transfers to the X server have done so far, for tests and
// benchmarks.
#pragma once

namespace pelandra::x11 {

struct TransferCounts {
    unsigned long shared_puts = 0;
    unsigned long plain_puts = 0;
    unsigned long ring_syncs = 0;
    // Images sent straight from a surface's shared block, and the times a
    // write into such a block had to wait for the server to read it first.
    unsigned long block_puts = 0;
    unsigned long block_waits = 0;
};

}  // namespace pelandra::x11
