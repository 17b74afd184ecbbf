// The frame read back on Windows: the window's and the back buffer's device
// contexts copied by the system's block copy, in the saver's own process.
#include "tests/scene/frame_read_back.h"

#include "tests/scene/win32/surface_copy.h"

namespace scene_test {

// The block copy needs nothing kept between frames.
struct FrameReadBack::Reader {};

FrameReadBack::FrameReadBack() = default;
FrameReadBack::~FrameReadBack() = default;

void FrameReadBack::read(frmSaver& saver, int width, int height, std::vector<std::uint32_t>& shown,
                         std::vector<std::uint32_t>& back_buffer) {
    back_buffer = copy_pixels(saver.BackBuffer()->hDC(), width, height);
    shown = copy_pixels(saver.hDC(), width, height);
}

}  // namespace scene_test
