// The frame read back on Linux: the window from the X server over the tests'
// own connection, once the saver's connection has delivered the frame, and
// the back buffer straight from the drawing services' memory.
#include "tests/scene/frame_read_back.h"

#include <gtest/gtest.h>

#include <cstddef>

#include "platform/soft_gdi/surface_access.h"
#include "support/x_client.h"

void sync_saver_connection();

namespace scene_test {

struct FrameReadBack::Reader {
    desktop::XClient x;
};

FrameReadBack::FrameReadBack() : m_reader(std::make_unique<Reader>()) {}
FrameReadBack::~FrameReadBack() = default;

void FrameReadBack::read(frmSaver& saver, int width, int height, std::vector<std::uint32_t>& shown,
                         std::vector<std::uint32_t>& back_buffer) {
    sync_saver_connection();  // everything this frame sent has arrived
    pelandra::soft_gdi::SurfaceView stage;
    ASSERT_TRUE(pelandra::soft_gdi::view_context(saver.BackBuffer()->hDC(), stage));
    ASSERT_EQ(stage.bits_per_pixel, 32);
    ASSERT_EQ(stage.width, width);
    ASSERT_EQ(stage.height, height);
    back_buffer.clear();
    back_buffer.reserve(static_cast<std::size_t>(width) * height);
    for (int row = 0; row < height; ++row) {
        const std::uint32_t* line = stage.colour + static_cast<std::size_t>(row) * stage.stride;
        for (int col = 0; col < width; ++col) back_buffer.push_back(line[col] & 0xFFFFFFu);
    }
    shown = m_reader->x.read_pixels(reinterpret_cast<unsigned long>(saver.hWnd()), 0, 0, width, height);
}

}  // namespace scene_test
