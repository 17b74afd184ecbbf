// A picture file compiled into the program (GIF, BMP or PNG), as the build
// step pelandra_embed_picture() lays it down: the file's bytes, unchanged.
#pragma once

#include <cstddef>

struct EmbeddedPicture {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
};

// A window's picture drawn again at 1.5 and 2 times its designed size, for
// desktops that draw the windows larger; an empty picture where that size was
// not drawn.
struct LargerPictures {
    EmbeddedPicture one_and_a_half;
    EmbeddedPicture twice;
    bool any() const { return one_and_a_half.data != nullptr || twice.data != nullptr; }
};

// The picture for a window drawn `scale` times its designed size: the one
// drawn at the largest of 1, 1.5 and 2 that is not above the scale. A picture
// is never stretched, so between those sizes it stands smaller than its box.
inline const EmbeddedPicture& picture_for_scale(const EmbeddedPicture& designed, const LargerPictures& larger,
                                                double scale) {
    if (scale >= 2.0 && larger.twice.data != nullptr) return larger.twice;
    if (scale >= 1.5 && larger.one_and_a_half.data != nullptr) return larger.one_and_a_half;
    return designed;
}
