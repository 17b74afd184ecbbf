// Surfaces whose pixels live in shared memory of their own, which the X
// server reads in place: an image of one of their rectangles goes out with
// no copy on this side, and the server reads it while it executes the
// request. So a block may be written again only once the server has read
// every image sent from it; the fence tells when that is.
#pragma once

#include <X11/Xlib.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/soft_gdi/window_backend.h"
#include "platform/x11/fence.h"
#include "platform/x11/shared_segment.h"
#include "platform/x11/transfer_counts.h"
#include "platform/x11/transfer_target.h"

// A surface's pixels in a segment that the server has attached.
struct pelandra::soft_gdi::WindowBackend::SharedBlock {
    explicit SharedBlock(pelandra::x11::SharedSegment pixels) : segment(std::move(pixels)) {}

    pelandra::x11::SharedSegment segment;
    // The serial of the newest image sent from the block; 0 once the server
    // is known to have executed every one.
    unsigned long last_image = 0;
    // The number of the fence sent after its newest image; 0 when none has
    // been sent since.
    std::uint32_t fence = 0;
};

namespace pelandra::x11 {

class SharedBlocks {
public:
    using SharedBlock = soft_gdi::WindowBackend::SharedBlock;

    SharedBlocks(::Display* connection, TransferCounts& counts) : m_connection(connection), m_counts(counts) {}
    SharedBlocks(const SharedBlocks&) = delete;
    SharedBlocks& operator=(const SharedBlocks&) = delete;
    ~SharedBlocks();

    // A block of `bytes`, all 0, and its pixels; nullptr when the server or
    // the system refuses one. The caller has made sure that the server reads
    // the screen's pixels as they are.
    std::uint32_t* allocate(std::size_t bytes, SharedBlock*& block);
    // The shared memory of every block there is, and of their fence.
    std::size_t total_bytes() const;
    void release(SharedBlock* block);

    // Sends the rectangle of the block whose top-left pixel is `pixels`, its
    // rows `stride` pixels apart, to the target, which takes pixels as they
    // are and has a depth of 24.
    void put(const TransferTarget& target, GC gc, int x, int y, int width, int height, const std::uint32_t* pixels,
             int stride, SharedBlock& block);

    // Returns once the server has read every image sent from the block.
    void before_writing(SharedBlock* block);

private:
    static void fence_blocks(void* blocks);

    ::Display* m_connection;
    TransferCounts& m_counts;
    // The surfaces' blocks that are alive, and the fence that tells how far
    // the server has got with their images: made with the first block and
    // kept while the display is open.
    std::vector<std::unique_ptr<SharedBlock>> m_blocks;
    std::unique_ptr<Fence> m_fence;
};

}  // namespace pelandra::x11
