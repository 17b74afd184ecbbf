// cBitmap on the software drawing services, which refuse a negative size
// (the system's own services take its magnitude instead).
#include <gtest/gtest.h>

#include "sprites/cBitmap.h"
#include "tests/sprites/sprite_test_support.h"

namespace {

TEST(cBitmap, ANegativeSizeFailsAndTheLastSuccessfulSizeStays) {
    cBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateAtSize(3, 2));
    EXPECT_FALSE(bitmap.CreateAtSize(-1, 2));
    EXPECT_EQ(bitmap.Width(), 3);
}

}  // namespace
