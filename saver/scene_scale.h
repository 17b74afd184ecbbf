// The scale a scene is drawn at, and every length of the scene derived from
// it. A window gets one scale, from its size and the display's logical
// resolution: a large or dense screen gets larger pictures, drawn for that
// size, and every distance between them grows with them, so that the scene
// looks on a 4K screen as it does on full HD. The scene's code keeps the
// lengths it has at scale 1 and reads them from here.
//
// Scales are whole quarters (0.25, 0.5, 1, 1.5, 2, 3), so that every length
// is a whole number of quarter pixels and a fractional speed can be carried
// exactly from frame to frame.
#pragma once

#include <cstdint>
#include <string>

class SceneScale {
public:
    // Scale 1: every length as it is.
    SceneScale() = default;

    // The scale for a window of this size in pixels on a display of this
    // logical resolution (dots per inch; 96 is scale 1). A window of at
    // least 640 x 480 takes the largest of 1, 1.5, 2 and 3 not above the
    // larger of its height / 1080 and the resolution / 96. A smaller window,
    // a settings tool's preview, shows what a screen of twice its size
    // shows, at 0.5, or of four times its size, at 0.25, when twice would
    // still be below 640 x 480.
    static SceneScale ForWindow(std::int32_t lWidth, std::int32_t lHeight, std::int32_t lDotsPerInch);

    // The scale in quarters: 1, 2, 4, 6, 8 or 12.
    std::int32_t Quarters() const { return m_lQuarters; }
    bool IsOne() const { return m_lQuarters == 4; }
    // As written in the names of the pictures drawn for it: "0.25", "0.5",
    // "1", "1.5", "2", "3".
    std::string Text() const;
    // The picture drawn for this scale: "heartballon.bmp" becomes
    // "heartballon@1.5x.bmp"; at scale 1 the name stays as it is.
    std::string PictureName(const std::string& sName) const;

    // A length at scale 1 at this scale, halves rounded up.
    std::int32_t Length(std::int32_t lAtOne) const;

    // The scene's own lengths, each the one at scale 1 scaled.
    std::int32_t RibbonLeft() const { return Length(33); }    // ribbon's left edge right of the heart's
    std::int32_t RibbonOverlap() const { return Length(2); }  // ribbon over the heart's bottom
    std::int32_t CaptionGap() const { return Length(2); }     // between ribbon and caption
    std::int32_t StartDepth() const { return Length(350); }   // a fresh heart's top at most this far below
    // The pixels a heart rises in one frame at lSpeed pixels a frame at
    // scale 1 (negative: up). lCarry holds the quarter pixels not yet moved
    // and goes from one frame to the next, so that over any number of
    // frames the heart rises exactly the scaled distance, to the pixel
    // below: 1.5 x 1 pixel is 3 pixels every 2 frames.
    std::int32_t Rise(std::int32_t lSpeed, std::int32_t& lCarry) const;

    bool operator==(const SceneScale& other) const { return m_lQuarters == other.m_lQuarters; }

private:
    explicit SceneScale(std::int32_t lQuarters) : m_lQuarters(lQuarters) {}

    std::int32_t m_lQuarters = 4;
};
