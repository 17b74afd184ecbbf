#include "platform/x11/graphics_context.h"

#include <utility>

#include "platform/x11/display.h"

namespace pelandra::x11 {

GraphicsContext::GraphicsContext(::Display* connection, Drawable drawable) {
    ErrorTrap trap;
    GC gc = XCreateGC(connection, drawable, 0, nullptr);
    if (trap.failed()) {
        // The X library made its side of the context all the same.
        if (gc != nullptr) XFreeGC(connection, gc);
        return;
    }
    m_connection = connection;
    m_gc = gc;
}

GraphicsContext::GraphicsContext(GraphicsContext&& other) noexcept
    : m_connection(std::exchange(other.m_connection, nullptr)), m_gc(std::exchange(other.m_gc, nullptr)) {}

GraphicsContext::~GraphicsContext() {
    if (m_gc != nullptr) XFreeGC(m_connection, m_gc);
}

}  // namespace pelandra::x11
