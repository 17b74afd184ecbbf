/*
 * Hands out shared-memory pixel blocks, sends rectangles of them to the server and holds back a
 * writer until the server is done reading. Each put marks its block with the request's serial; a
 * toolkit check later gives all marked blocks one common fence number. Before new pixels are
 * written, before_writing compares these marks with the server's progress, waits only if neither
 * proves the images read, and clears them.
 */
#include "platform/x11/shared_blocks.h"

#include <FL/Fl.H>
#include <X11/extensions/XShm.h>

#include <algorithm>
#include <utility>

#include "platform/x11/pixel_format.h"

namespace pelandra::x11 {

SharedBlocks::~SharedBlocks() {
    // The check holds a bare pointer to this object, so it must go first; it was added exactly
    // when the fence was made.
    if (m_fence) Fl::remove_check(fence_blocks, this);
}

std::uint32_t* SharedBlocks::allocate(std::size_t bytes, SharedBlock*& block) {
    block = nullptr;
    // Without a fence every write after an image would wait for the server.
    if (!m_fence) {
        m_fence = Fence::make(m_connection);
        if (!m_fence) return nullptr;
        Fl::add_check(fence_blocks, this);
    }
    std::optional<SharedSegment> segment =
        SharedSegment::attach(m_connection, bytes, SharedSegment::ServerAccess::Reads);
    if (!segment) return nullptr;
    auto* pixels = reinterpret_cast<std::uint32_t*>(segment->address());
    // The vector owns blocks through pointers, so the address handed out survives its growth.
    block = m_blocks.emplace_back(std::make_unique<SharedBlock>(std::move(*segment))).get();
    return pixels;
}

std::size_t SharedBlocks::total_bytes() const {
    std::size_t total = m_fence ? m_fence->bytes() : 0;
    for (const std::unique_ptr<SharedBlock>& block : m_blocks) total += block->segment.bytes();
    return total;
}

void SharedBlocks::release(SharedBlock* block) {
    std::erase_if(m_blocks, [block](const std::unique_ptr<SharedBlock>& owned) { return owned.get() == block; });
}

void SharedBlocks::put(const TransferTarget& target, GC gc, int x, int y, int width, int height,
                       const std::uint32_t* pixels, int stride, SharedBlock& block) {
    // The image is the whole block, its rows a surface row apart; the
    // rectangle is picked out of it by its offset.
    char* start = block.segment.address();
    // Counted in pixels, not bytes: with a stride of 100, offset 250 is column 50 of row 2.
    const auto offset = static_cast<std::size_t>(pixels - reinterpret_cast<const std::uint32_t*>(start));
    const auto row_pixels = static_cast<std::size_t>(stride);
    const int rows = static_cast<int>(block.segment.bytes() / 4 / row_pixels);
    XImage image;
    describe_image(image, m_connection, target.depth, target.visual, stride, rows, stride, start);
    image.obdata = reinterpret_cast<char*>(block.segment.info());
    // Read before the put, since NextRequest names the serial the put is about to get. An earlier
    // fence does not cover this image, so its number is dropped.
    block.last_image = NextRequest(m_connection);
    block.fence = 0;
    XShmPutImage(m_connection, target.id, gc, &image, static_cast<int>(offset % row_pixels),
                 static_cast<int>(offset / row_pixels), x, y, static_cast<unsigned>(width),
                 static_cast<unsigned>(height), False);
    ++m_counts.block_puts;
}

// Runs just before the toolkit flushes its requests and waits for events,
// which is where a frame's images leave: one fence after them all.
void SharedBlocks::fence_blocks(void* data) {
    auto* self = static_cast<SharedBlocks*>(data);
    auto unfenced = [](const std::unique_ptr<SharedBlock>& block) {
        return block->last_image != 0 && block->fence == 0;
    };
    if (std::none_of(self->m_blocks.begin(), self->m_blocks.end(), unfenced)) return;
    const std::uint32_t number = self->m_fence->send_next();
    for (const std::unique_ptr<SharedBlock>& block : self->m_blocks) {
        // Blocks already fenced keep their lower number, which is reached sooner.
        if (unfenced(block)) block->fence = number;
    }
}

void SharedBlocks::before_writing(SharedBlock* block) {
    if (block == nullptr || block->last_image == 0) return;
    // Both tests are local; a block not yet fenced can pass only by its serial.
    const bool read = (block->fence != 0 && m_fence->reached(block->fence)) ||
                      LastKnownRequestProcessed(m_connection) >= block->last_image;
    if (!read) {
        XSync(m_connection, False);
        ++m_counts.block_waits;
    }
    block->last_image = 0;
    block->fence = 0;
}

}  // namespace pelandra::x11
