// The dirty rectangles miss nothing on the system's drawing services: after
// every frame the saver window, read back in its own process, equals the back
// buffer pixel for pixel, through hearts rising off the top of the screen and
// starting again below it.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <vector>

#include "saver/frmSaver.h"
#include "tests/windows/scene/surface_copy.h"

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
            if (frames > 1 && y > m_last_y[static_cast<std::size_t>(i)] && restarts++ == 0)
                m_first_restart_frame = frames;
            m_last_y[static_cast<std::size_t>(i)] = y;
        }
    }

    void check_window() {
        const int width = BackBuffer()->Width();
        const int height = BackBuffer()->Height();
        std::vector<std::uint32_t> stage = copy_pixels(BackBuffer()->hDC(), width, height);
        std::vector<std::uint32_t> shown = copy_pixels(hDC(), width, height);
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
