// The dirty rectangles miss nothing: after every frame the window, read back
// as it shows (from the X server on Linux, by the system's block copy in the
// saver's own process on Windows), equals the back buffer pixel for pixel,
// through hearts rising off the top of the screen and starting again below it.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "platform/win32.h"
#include "saver/frmSaver.h"
#include "tests/scene/frame_read_back.h"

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
        const int width = BackBuffer()->Width();
        const int height = BackBuffer()->Height();
        std::vector<std::uint32_t> shown;
        std::vector<std::uint32_t> stage;
        m_read_back.read(*this, width, height, shown, stage);
        ASSERT_EQ(stage.size(), static_cast<std::size_t>(width) * height);
        ASSERT_EQ(shown.size(), stage.size());
        if (shown == stage) return;
        if (mismatched_frames++ == 0) {
            for (std::size_t i = 0; i < stage.size(); ++i) {
                if (stage[i] == shown[i]) continue;
                std::ostringstream where;
                where << "frame " << frames << " at (" << i % width << ", " << i / width << "): window " << std::hex
                      << shown[i] << ", back buffer " << stage[i];
                first_mismatch = where.str();
                break;
            }
        }
    }

    scene_test::FrameReadBack m_read_back;
    std::vector<std::int32_t> m_last_y;
    int m_first_restart_frame = 0;
};

TEST(DirtyRectangles, TheWindowEqualsTheBackBufferAfterEveryFrame) {
    CheckedSaver saver;
    try {
        saver.Load();
    } catch (const SessionOver&) {}
    EXPECT_EQ(saver.HeartCount(), 20);
    ASSERT_NE(saver.BackBuffer(), nullptr);
    EXPECT_EQ(saver.BackBuffer()->Width(), GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(saver.BackBuffer()->Height(), GetSystemMetrics(SM_CYSCREEN));
    EXPECT_GE(saver.restarts, 3) << "no heart left the top within " << saver.frames << " frames";
    EXPECT_EQ(saver.mismatched_frames, 0) << saver.first_mismatch;
    EXPECT_GT(saver.frames, 100);
}

}  // namespace
