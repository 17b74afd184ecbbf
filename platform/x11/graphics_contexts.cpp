/*
 * Finds the context by depth or makes it on first use; a refusal is not stored, so the next call
 * tries again.
 */
#include "platform/x11/graphics_contexts.h"

#include <utility>

namespace pelandra::x11 {

GC GraphicsContexts::for_depth(Drawable drawable, int depth) {
    if (auto found = m_by_depth.find(depth); found != m_by_depth.end()) return found->second.get();
    GraphicsContext made(m_connection, drawable);
    if (!made) return nullptr;
    return m_by_depth.emplace(depth, std::move(made)).first->second.get();
}

}  // namespace pelandra::x11
