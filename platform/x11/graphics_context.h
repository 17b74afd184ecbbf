// A graphics context on the X server, freed when its owner goes.
#pragma once

#include <X11/Xlib.h>

namespace pelandra::x11 {

class GraphicsContext {
public:
    // Makes a context for drawables of the depth of `drawable`; empty when
    // the server refuses (the drawable is gone, say).
    GraphicsContext(::Display* connection, Drawable drawable);
    GraphicsContext(GraphicsContext&& other) noexcept;
    GraphicsContext& operator=(GraphicsContext&&) = delete;
    GraphicsContext(const GraphicsContext&) = delete;
    GraphicsContext& operator=(const GraphicsContext&) = delete;
    ~GraphicsContext();

    GC get() const { return m_gc; }
    explicit operator bool() const { return m_gc != nullptr; }

private:
    ::Display* m_connection = nullptr;
    GC m_gc = nullptr;
};

}  // namespace pelandra::x11
