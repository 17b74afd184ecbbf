// Where the preview's picture goes in a window of the host's: whole, as
// large as fits, centred.
#include <gtest/gtest.h>

#include "platform/forms/picture_in_window.h"

namespace {

struct FitCase {
    int window_width, window_height;
    PictureFit expected;
};

TEST(PictureFit, TheWholePictureAsLargeAsFitsCentred) {
    const FitCase cases[] = {
        {152, 112, {5, 0, 142, 112}},                                  // the usual preview: the height decides
        {151, 119, {0, 0, 151, 119}},                                  // the picture's own size
        {302, 238, {0, 0, 302, 238}},                                  // twice as large
        {302, 119, {75, 0, 151, 119}}, {151, 300, {0, 90, 151, 119}},  // the width decides
        {100, 75, {2, 0, 95, 75}},                                     // 95.2 rounds to 95, the odd pixel to the right
        {1, 1, {0, 0, 1, 1}},          {500, 1, {249, 0, 1, 1}},       // never thinner than one pixel
        {0, 112, {0, 0, 0, 0}},
    };
    for (const FitCase& c : cases) {
        const PictureFit fit = FitPictureInWindow(151, 119, c.window_width, c.window_height);
        EXPECT_EQ((std::vector<int>{fit.x, fit.y, fit.width, fit.height}),
                  (std::vector<int>{c.expected.x, c.expected.y, c.expected.width, c.expected.height}))
            << c.window_width << " x " << c.window_height;
    }
}

}  // namespace
