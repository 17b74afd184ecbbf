// The window backend in front of the real one while the program draws into
// a window that another program lends it (a screen-saver daemon's window,
// the preview area of its settings tool).
//
// Two things differ for that one window. Its size is the one the host last
// reported, so that a copy onto it does not first ask the window system for
// it. And a window too small for the scene is reduced by a whole factor:
// callers see it `factor` times wider and taller than it is and draw at that
// size; every rectangle they copy onto it lands in a picture of the whole
// window at that size, and the window gets the blocks of factor x factor
// pixels that the rectangle touches, each averaged into one pixel. Every
// other window, and every other call, goes to the backend underneath as it
// is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/soft_gdi/window_backend.h"

namespace pelandra::soft_gdi {

class HostWindowBackend final : public WindowBackend {
public:
    explicit HostWindowBackend(WindowBackend& inner) : m_inner(inner) {}

    // The lent window, its real drawable size and the factor it is reduced
    // by (1: not at all). Its picture at the callers' size starts black.
    void lend(HWND window, int width, int height, int factor);
    // The window is gone: it has no size any more.
    void withdraw();

    HWND window() const { return m_window; }
    int factor() const { return m_factor; }

    HWND desktop_window() override;
    bool client_size(HWND window, int& width, int& height) override;
    bool put_image(HWND window, int x, int y, int width, int height, const std::uint32_t* pixels, int stride) override;
    bool put_image_from(HWND window, int x, int y, int width, int height, const std::uint32_t* pixels, int stride,
                        SharedBlock* block) override;
    std::uint32_t* allocate_shared(std::size_t bytes, SharedBlock*& block) override;
    void release_shared(SharedBlock* block) override;
    void before_writing(SharedBlock* block) override;
    bool get_image(HWND window, int x, int y, int width, int height, std::uint32_t* pixels, int stride) override;

private:
    bool reduced(HWND window) const { return m_window != nullptr && window == m_window && m_factor > 1; }
    bool put_reduced(int x, int y, int width, int height, const std::uint32_t* pixels, int stride);

    WindowBackend& m_inner;
    HWND m_window = nullptr;
    int m_width = 0;  // real size
    int m_height = 0;
    int m_factor = 1;
    // The whole window at the callers' size, and the reduced blocks of one
    // rectangle on their way out; both sized when the window is lent, so no
    // copy allocates.
    std::vector<std::uint32_t> m_picture;
    std::vector<std::uint32_t> m_blocks;
};

}  // namespace pelandra::soft_gdi
