// The frame rate shown over the scene, as the XScreenSaver hacks show theirs
// when asked with --fps: "FPS: 50.0" in white on black in the bottom-left
// corner, worked out afresh every second and drawn after every frame, so the
// sprites that pass under it never cover it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win32.h"

class FrameRateLabel {
public:
    FrameRateLabel() = default;
    FrameRateLabel(const FrameRateLabel&) = delete;
    FrameRateLabel& operator=(const FrameRateLabel&) = delete;
    ~FrameRateLabel();

    // Counts a frame that has reached the window at tick `lNow` and draws
    // the label into the window's bottom-left corner; `lWindowHeight` in pixels.
    void FrameShown(HDC hWindowDC, std::int32_t lWindowHeight, DWORD lNow);

    // The label's text for a rate in frames per second.
    static std::string Text(double dRate);

private:
    void Render(const std::string& sText);

    HDC m_hDC = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOldBitmap = nullptr;
    DWORD m_lCountStart = 0;
    std::int32_t m_lFrames = 0;
    bool m_bCounting = false;
};
