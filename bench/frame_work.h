// The pixel work of one saver frame, shared by the frame benchmark on Linux
// and its run under Wine: 20 heart assemblies (heart 81 x 82, ribbon 15 x 58,
// caption 161 x 34) rising 1 to 4 pixels a frame over a 1920 x 1080 back
// buffer, with the logo (207 x 74) and the title (570 x 70). Every frame
// restores every sprite's background, stores the background at its new place
// and draws it through its mask, in the saver's order.
//
// EngineFrames does this with the sprite sheets and block copies the saver
// uses; BareLoopFrames does the same copies over plain arrays with the
// simplest loops (memcpy, OR, AND), with no handles, contexts or clipping:
// the cost of the memory work alone. Staging to the window is left out of
// both.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "sprites/cSpriteBitmaps.h"
#include "sprites/mGDI.h"

namespace frame_work {

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;

struct Placement;
class Motion;

class EngineFrames {
public:
    EngineFrames();
    ~EngineFrames();
    EngineFrames(const EngineFrames&) = delete;
    EngineFrames& operator=(const EngineFrames&) = delete;
    // False when a sheet could not be made.
    bool ready() const { return m_ready; }
    // Moves the scene on by one frame and does its pixel work.
    void Advance();

private:
    bool m_ready = false;
    std::vector<std::unique_ptr<cSpriteBitmaps>> m_sheets;
    DCBitmap m_stage;
    std::vector<DCBitmap> m_stores;
    std::unique_ptr<Motion> m_motion;
};

class BareLoopFrames {
public:
    BareLoopFrames();
    ~BareLoopFrames();
    BareLoopFrames(const BareLoopFrames&) = delete;
    BareLoopFrames& operator=(const BareLoopFrames&) = delete;
    void Advance();

private:
    std::vector<std::uint32_t> m_stage;
    std::vector<std::vector<std::uint32_t>> m_pictures, m_masks, m_stores;
    std::unique_ptr<Motion> m_motion;
};

}  // namespace frame_work
