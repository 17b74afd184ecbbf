// A window backend that records every rectangle copied onto its one window,
// so that tests can count and place copies, also those the area clips away.
#pragma once

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/soft_gdi/window_backend.h"
#include "platform/win32.h"

// Stands in as the window backend while it lives and, instead of drawing, notes the target
// rectangle of each image put onto the window, in call order.
struct CopyRecord {
    int x, y, width, height;
    bool operator==(const CopyRecord&) const = default;
};

class RecordingWindow : public pelandra::soft_gdi::WindowBackend {
public:
    RecordingWindow(int width, int height)
        : m_width(width), m_height(height), m_previous(pelandra::soft_gdi::window_backend()) {
        // The backend is shared by the whole program. The initialiser list has already saved the
        // previous one, which the destructor puts back, so nested recorders must end in reverse
        // order.
        pelandra::soft_gdi::set_window_backend(this);
    }
    ~RecordingWindow() override { pelandra::soft_gdi::set_window_backend(m_previous); }
    RecordingWindow(const RecordingWindow&) = delete;
    RecordingWindow& operator=(const RecordingWindow&) = delete;

    HWND window() const { return reinterpret_cast<HWND>(std::uintptr_t{0x700}); }
    const std::vector<CopyRecord>& copies() const { return m_copies; }

    HWND desktop_window() override { return window(); }
    bool client_size(HWND, int& width, int& height) override {
        width = m_width;
        height = m_height;
        return true;
    }
    // Keeps the rectangle as it arrives, unclipped, and drops the pixels.
    bool put_image(HWND, int x, int y, int width, int height, const std::uint32_t*, int) override {
        m_copies.push_back({x, y, width, height});
        return true;
    }
    // Reports success but leaves the caller's buffer as it was.
    bool get_image(HWND, int, int, int, int, std::uint32_t*, int) override { return true; }

private:
    int m_width;
    int m_height;
    std::vector<CopyRecord> m_copies;
    pelandra::soft_gdi::WindowBackend* m_previous;
};
