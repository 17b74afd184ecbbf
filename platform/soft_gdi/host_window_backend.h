// The window backend in front of the real one while the program draws into
// a window that another program lends it (a screen-saver daemon's window,
// the preview area of its settings tool).
//
// The lent window's size is the one the host last reported, so that a copy
// onto it does not first ask the window system for it. Every other window,
// and every other call, goes to the backend underneath as it is.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/soft_gdi/window_backend.h"

namespace pelandra::soft_gdi {

class HostWindowBackend final : public WindowBackend {
public:
    explicit HostWindowBackend(WindowBackend& inner) : m_inner(inner) {}

    // The lent window and its drawable size.
    void lend(HWND window, int width, int height);
    // The window is gone: it has no size any more.
    void withdraw();

    HWND window() const { return m_window; }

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
    WindowBackend& m_inner;
    HWND m_window = nullptr;
    int m_width = 0;
    int m_height = 0;
};

}  // namespace pelandra::soft_gdi
