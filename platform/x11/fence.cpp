/*
 * Follows the server's progress through the request stream: send_next() draws a number into a
 * shared one-pixel pixmap, and reached() compares the number now in that memory with the one asked
 * about. make() returns a fence only when the server supports shared pixmaps and has accepted the
 * pixmap and its context.
 */
#include "platform/x11/fence.h"

#include <X11/extensions/XShm.h>

#include <cstddef>
#include <utility>

#include "platform/x11/display.h"

namespace pelandra::x11 {

namespace {

// Fence numbers are pixel values of 24 bits, so they are compared by their
// difference in 24 bits.
constexpr std::uint32_t kFenceMask = 0xFFFFFFu;

}  // namespace

std::unique_ptr<Fence> Fence::make(::Display* connection) {
    int major = 0;
    int minor = 0;
    Bool pixmaps = False;
    if (!XShmQueryVersion(connection, &major, &minor, &pixmaps) || !pixmaps ||
        XShmPixmapFormat(connection) != ZPixmap) {
        return nullptr;
    }
    constexpr std::size_t kPageBytes = 4096;
    std::optional<SharedSegment> segment =
        SharedSegment::attach(connection, kPageBytes, SharedSegment::ServerAccess::Writes);
    if (!segment) return nullptr;
    ErrorTrap trap;
    ServerPixmap pixmap(connection, XShmCreatePixmap(connection, DefaultRootWindow(connection), segment->address(),
                                                     segment->info(), 1, 1, 24));
    GraphicsContext gc(connection, pixmap.get());
    // XShmCreatePixmap gives an id without waiting for the server, so a refusal shows only here.
    if (trap.failed() || !gc) return nullptr;
    return std::make_unique<Fence>(connection, std::move(*segment), std::move(pixmap), std::move(gc));
}

Fence::Fence(::Display* connection, SharedSegment segment, ServerPixmap pixmap, GraphicsContext gc)
    : m_connection(connection),
      m_segment(std::move(segment)),
      m_pixmap(std::move(pixmap)),
      m_gc(std::move(gc)),
      m_word(reinterpret_cast<const volatile std::uint32_t*>(m_segment.address())) {}

std::uint32_t Fence::send_next() {
    // The counter goes from 0xFFFFFF to 1, skipping 0. The drawing requests wait in Xlib's buffer
    // until something flushes it.
    m_last = (m_last + 1) & kFenceMask;
    if (m_last == 0) m_last = 1;
    XSetForeground(m_connection, m_gc.get(), m_last);
    XFillRectangle(m_connection, m_pixmap.get(), m_gc.get(), 0, 0, 1, 1);
    return m_last;
}

bool Fence::reached(std::uint32_t number) const {
    const std::uint32_t shown = *m_word & kFenceMask;
    // A difference below half the range counts as passed: 1 shown against number 0xFFFFFF gives 2,
    // reached; 3 against 5 gives 0xFFFFFE, not reached.
    return ((shown - number) & kFenceMask) < (kFenceMask / 2);
}

}  // namespace pelandra::x11
