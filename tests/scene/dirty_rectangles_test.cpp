// The dirty rectangles miss nothing: after every frame the window, read back
// from the X server, equals the back buffer pixel for pixel, through hearts
// rising off the top of the screen and starting again below it.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <vector>

#include "platform/soft_gdi/surface_access.h"
#include "saver/frmSaver.h"
#include "support/x_client.h"

void sync_saver_connection();

namespace {

struct SessionOver {};

class CheckedSaver : public frmSaver {
public:
    int frames = 0;
    int mismatched_frames = 0;
    int restarts = 0;
    std::string first_mismatch;

protected:
    void FrameShown() override {
        ++frames;
        count_restarts();
        sync_saver_connection();  // everything this frame sent has arrived
        check_window();
        // Enough frames for restarts to happen, and a while after them.
        if ((restarts >= 3 && frames >= m_first_restart_frame + 60) || frames >= 2500) throw SessionOver{};
    }

private:
    void count_restarts() {
        if (m_last_y.empty()) m_last_y.assign(static_cast<std::size_t>(HeartCount()) + 1, 0);
        for (std::int32_t i = 1; i <= HeartCount(); ++i) {
            std::int32_t y = Heart(i).Y();
            if (frames == 1 || y > m_last_y[static_cast<std::size_t>(i)]) {
                if (frames > 1 && restarts++ == 0) m_first_restart_frame = frames;
                check_fresh_start(Heart(i));
            }
            m_last_y[static_cast<std::size_t>(i)] = y;
        }
    }

    // A heart placed anew: a cell of its six, rising 1 to 4 pixels a frame,
    // its whole width on the screen, its top edge up to 350 pixels below it.
    void check_fresh_start(const cSprite& heart) {
        const int width = BackBuffer()->Width();
        const int height = BackBuffer()->Height();
        EXPECT_GE(heart.Cell(), 1);
        EXPECT_LE(heart.Cell(), 6);
        EXPECT_GE(heart.YDir(), -4);
        EXPECT_LE(heart.YDir(), -1);
        EXPECT_EQ(heart.XDir(), 0);
        EXPECT_GE(heart.X(), 0);
        EXPECT_LE(heart.X(), width - heart.Width());
        EXPECT_GE(heart.Y(), height + (frames == 1 ? heart.YDir() : 0));
        EXPECT_LE(heart.Y(), height + 350);
    }

    void check_window() {
        pelandra::soft_gdi::SurfaceView stage;
        ASSERT_TRUE(pelandra::soft_gdi::view_context(BackBuffer()->hDC(), stage));
        ASSERT_EQ(stage.bits_per_pixel, 32);
        std::vector<std::uint32_t> shown =
            m_x.read_pixels(reinterpret_cast<unsigned long>(hWnd()), 0, 0, stage.width, stage.height);
        ASSERT_EQ(shown.size(), static_cast<std::size_t>(stage.width) * stage.height);
        for (int row = 0; row < stage.height; ++row) {
            for (int col = 0; col < stage.width; ++col) {
                std::uint32_t expected = stage.colour[static_cast<std::size_t>(row) * stage.stride + col] & 0xFFFFFFu;
                std::uint32_t seen = shown[static_cast<std::size_t>(row) * stage.width + col];
                if (expected != seen) {
                    if (mismatched_frames++ == 0) {
                        std::ostringstream where;
                        where << "frame " << frames << " at (" << col << ", " << row << "): window " << std::hex << seen
                              << ", back buffer " << expected;
                        first_mismatch = where.str();
                    }
                    return;
                }
            }
        }
    }

    desktop::XClient m_x;
    std::vector<std::int32_t> m_last_y;
    int m_first_restart_frame = 0;
};

TEST(DirtyRectangles, TheWindowEqualsTheBackBufferAfterEveryFrame) {
    CheckedSaver saver;
    try {
        saver.Load();
    } catch (const SessionOver&) {}
    EXPECT_EQ(saver.HeartCount(), 20);
    EXPECT_GE(saver.restarts, 3) << "no heart left the top within " << saver.frames << " frames";
    EXPECT_EQ(saver.mismatched_frames, 0) << saver.first_mismatch;
    EXPECT_GT(saver.frames, 100);
}

}  // namespace
