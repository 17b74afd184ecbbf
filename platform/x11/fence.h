// How far the X server has got with the images sent from shared blocks,
// known without asking it. The fence is a one-pixel pixmap whose pixels are
// shared memory that the server writes: filling it with the next fence
// number is a request like any other, executed after every image sent
// before it, and once the number shows in the memory those images have all
// been read. Reading it costs no round trip, no event and no wake-up.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <memory>

#include "platform/x11/graphics_context.h"
#include "platform/x11/server_pixmap.h"
#include "platform/x11/shared_segment.h"

namespace pelandra::x11 {

class Fence {
public:
    // nullptr when the server cannot make pixmaps in shared memory.
    static std::unique_ptr<Fence> make(::Display* connection);

    // Takes the parts that make() made; use make().
    Fence(::Display* connection, SharedSegment segment, ServerPixmap pixmap, GraphicsContext gc);
    Fence(const Fence&) = delete;
    Fence& operator=(const Fence&) = delete;
    ~Fence() = default;

    // Sends the next fence number after everything sent so far, and gives it.
    std::uint32_t send_next();
    // Whether the server has got past the number's request.
    bool reached(std::uint32_t number) const;
    // The shared memory that the fence holds.
    std::size_t bytes() const { return m_segment.bytes(); }

private:
    ::Display* m_connection;
    // Declared in the order of making, so that they go in reverse.
    SharedSegment m_segment;
    ServerPixmap m_pixmap;
    GraphicsContext m_gc;
    const volatile std::uint32_t* m_word;
    std::uint32_t m_last = 0;
};

}  // namespace pelandra::x11
