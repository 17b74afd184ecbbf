// The graphics contexts that the image transfers draw with: one per depth,
// made with the first window of that depth and kept while the display is
// open, since any drawable of the depth may use it.
#pragma once

#include <X11/Xlib.h>

#include <map>

#include "platform/x11/graphics_context.h"

namespace pelandra::x11 {

class GraphicsContexts {
public:
    explicit GraphicsContexts(::Display* connection) : m_connection(connection) {}

    // The context for drawables of the depth of `drawable`; nullptr when the
    // server refuses to make one.
    GC for_depth(Drawable drawable, int depth);

private:
    ::Display* m_connection;
    std::map<int, GraphicsContext> m_by_depth;
};

}  // namespace pelandra::x11
