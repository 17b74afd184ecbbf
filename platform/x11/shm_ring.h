// The ring of shared memory that rectangles of ordinary memory go out
// through: each image is copied into the ring and the server reads it from
// there, which spares the protocol's copy of every pixel through the socket.
#pragma once

#include <X11/Xlib.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/x11/shared_segment.h"
#include "platform/x11/transfer_counts.h"
#include "platform/x11/transfer_target.h"

namespace pelandra::x11 {

class ShmRing {
public:
    // A ring of `bytes`; nullptr when the server has no MIT-SHM or the
    // system refuses the memory.
    static std::unique_ptr<ShmRing> make(::Display* connection, TransferCounts& counts, std::size_t bytes);

    // Takes the segment that make() attached; use make().
    ShmRing(::Display* connection, SharedSegment segment, TransferCounts& counts);
    ShmRing(const ShmRing&) = delete;
    ShmRing& operator=(const ShmRing&) = delete;
    ~ShmRing();

    // The largest image, in bytes, that the ring holds.
    std::size_t size() const { return m_segment.bytes(); }

    // Copies the rectangle into the ring and sends it from there. The
    // target takes pixels as they are; the rectangle fits into size().
    void put(const TransferTarget& target, GC gc, int x, int y, int width, int height, const std::uint32_t* pixels,
             int stride);

private:
    bool claim_halves(std::size_t offset, std::size_t bytes, bool wrapped);
    void note_image(std::size_t offset, std::size_t bytes, bool fence, unsigned long serial);
    static int swallow_completion(void* event, void* ring);

    ::Display* m_connection;
    SharedSegment m_segment;
    TransferCounts& m_counts;
    // The event type of the completions that the ring asks for.
    int m_completion_type;
    std::size_t m_used = 0;
    // The ring is used in two halves. A half is written again only once the
    // server has executed every image that it holds: the first image placed
    // after leaving a half asks for a completion event, and the serial of its
    // request, kept here, says when the half is free (0: nothing pending).
    unsigned long m_half_fence[2] = {0, 0};
    // Whether a half holds images that no such request follows yet.
    bool m_half_unfenced[2] = {false, false};
    // The half in which the last image ended, -1 before the first.
    int m_current_half = -1;
};

}  // namespace pelandra::x11
