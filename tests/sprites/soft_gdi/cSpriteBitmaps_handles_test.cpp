// cSpriteBitmaps when the software drawing services refuse a device context
// or a bitmap: whatever the sheet made on the way is released.
#include <gtest/gtest.h>

#include <functional>

#include "platform/soft_gdi/handle_limit.h"
#include "platform/soft_gdi/surface_access.h"
#include "sprites/cSpriteBitmaps.h"
#include "tests/sprites/sprite_test_support.h"

namespace {

// A sheet made while the system refuses each of its device contexts or
// bitmaps in turn, the temporary surface of a mask built from a colour among
// them: once the sheet is gone, nothing it made is left.
TEST(cSpriteBitmaps, ARefusedContextOrBitmapLeavesNothingBehindOnceTheSheetIsGone) {
    using namespace pelandra::soft_gdi;
    TempFolder folder;
    const std::string path = WriteBitmapFile(folder, "s.bmp", 4, 2, kSheet);
    const TestPicture picture(4, 2, kSheet);
    const TestPicture mask(4, 2, {kBlack, kWhite, kWhite, kBlack, kWhite, kWhite, kBlack, kWhite}, true);
    struct Way {
        const char* name;
        std::function<bool(cSpriteBitmaps&)> make;
    };
    const Way ways[] = {
        {"file, green", [&](cSpriteBitmaps& s) { return s.CreateFromFile(path, 1, 1, "", kGreen); }},
        {"file, white", [&](cSpriteBitmaps& s) { return s.CreateFromFile(path, 1, 1, "", kWhite); }},
        {"file and mask file", [&](cSpriteBitmaps& s) { return s.CreateFromFile(path, 1, 1, path, kGreen); }},
        {"picture, green", [&](cSpriteBitmaps& s) { return s.CreateFromPicture(&picture, 1, 1, nullptr, kGreen); }},
        {"picture and mask", [&](cSpriteBitmaps& s) { return s.CreateFromPicture(&picture, 1, 1, &mask, kGreen); }},
    };
    for (const Way& way : ways) {
        for (bool refuse_contexts : {true, false}) {
            int made = 0;
            for (std::size_t spare = 0; spare <= 6; ++spare) {
                SCOPED_TRACE(std::string(way.name) + (refuse_contexts ? ", contexts" : ", bitmaps") +
                             " to spare: " + std::to_string(spare));
                const std::size_t contexts = live_context_count();
                const std::size_t bitmaps = live_bitmap_count();
                {
                    cSpriteBitmaps sheet;
                    HandleLimits limits(refuse_contexts ? contexts + spare : kNoHandleLimit,
                                        refuse_contexts ? kNoHandleLimit : bitmaps + spare);
                    made += way.make(sheet) ? 1 : 0;
                }
                EXPECT_EQ(live_context_count(), contexts);
                EXPECT_EQ(live_bitmap_count(), bitmaps);
            }
            EXPECT_GT(made, 0);
            EXPECT_LT(made, 7);
        }
    }
}

}  // namespace
