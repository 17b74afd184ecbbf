/*
 * Stands between the drawing code and another backend, and answers just one question itself: the
 * client size of the lent window. lend stores that window and its size, withdraw clears both, and
 * client_size reads them. The other calls go to m_inner with their arguments unchanged, so a block
 * from allocate_shared is the inner backend's block.
 */
#include "platform/soft_gdi/host_window_backend.h"

#include <algorithm>

namespace pelandra::soft_gdi {

void HostWindowBackend::lend(HWND window, int width, int height) {
    m_window = window;
    // Negative sizes are stored as 0: lend(window, -5, 480) makes client_size report 0 x 480.
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
}

void HostWindowBackend::withdraw() { lend(nullptr, 0, 0); }

HWND HostWindowBackend::desktop_window() { return m_inner.desktop_window(); }

bool HostWindowBackend::client_size(HWND window, int& width, int& height) {
    // The null test is needed after withdraw: a null argument would otherwise equal the null
    // m_window and be reported as a 0 x 0 window.
    if (m_window == nullptr || window != m_window) return m_inner.client_size(window, width, height);
    width = m_width;
    height = m_height;
    return true;
}

bool HostWindowBackend::put_image(HWND window, int x, int y, int width, int height, const std::uint32_t* pixels,
                                  int stride) {
    return m_inner.put_image(window, x, y, width, height, pixels, stride);
}

bool HostWindowBackend::put_image_from(HWND window, int x, int y, int width, int height, const std::uint32_t* pixels,
                                       int stride, SharedBlock* block) {
    return m_inner.put_image_from(window, x, y, width, height, pixels, stride, block);
}

std::uint32_t* HostWindowBackend::allocate_shared(std::size_t bytes, SharedBlock*& block) {
    return m_inner.allocate_shared(bytes, block);
}

void HostWindowBackend::release_shared(SharedBlock* block) { m_inner.release_shared(block); }

void HostWindowBackend::before_writing(SharedBlock* block) { m_inner.before_writing(block); }

bool HostWindowBackend::get_image(HWND window, int x, int y, int width, int height, std::uint32_t* pixels, int stride) {
    return m_inner.get_image(window, x, y, width, height, pixels, stride);
}

}  // namespace pelandra::soft_gdi
