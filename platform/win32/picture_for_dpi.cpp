// The version of a window's picture drawn for the window's resolution: drawn
// at that size rather than stretched, so it stays sharp.
#include <algorithm>
#include <utility>

#include "platform/win32/dpi.h"
#include "platform/win32/picture_decoder.h"

namespace pelandra::win32 {

bool decode_picture_for_dpi(const EmbeddedPicture& source, const LargerPictures& larger, int dpi, COLORREF background,
                            DecodedPicture& picture, POINT& offset) {
    offset = POINT{0, 0};
    DecodedPicture at_1;
    if (!decode_picture(source, background, false, at_1)) return false;
    // A larger version that is missing or unreadable leaves the picture at 1.
    const bool larger_decoded = (dpi >= 192 && decode_picture(larger.twice, background, false, picture)) ||
                                (dpi >= 144 && decode_picture(larger.one_and_a_half, background, false, picture));
    if (!larger_decoded) picture = std::move(at_1);
    const int place_width = at_dpi(larger_decoded ? at_1.width : picture.width, dpi);
    const int place_height = at_dpi(larger_decoded ? at_1.height : picture.height, dpi);
    offset.x = std::max(0, (place_width - picture.width) / 2);
    offset.y = std::max(0, (place_height - picture.height) / 2);
    return true;
}

}  // namespace pelandra::win32
