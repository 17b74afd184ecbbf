// The saver window as it shows after a frame, and its back buffer, read back
// by each system's own means (x11/: the window from the X server, the back
// buffer from the drawing services' memory; win32/: both by a block copy in
// the test's own process).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "saver/frmSaver.h"

namespace scene_test {

class FrameReadBack {
public:
    FrameReadBack();
    ~FrameReadBack();
    FrameReadBack(const FrameReadBack&) = delete;
    FrameReadBack& operator=(const FrameReadBack&) = delete;

    // The window as shown and the back buffer, `width` x `height` pixels from
    // their top left corners as 0x00RRGGBB rows, once everything the frame
    // drew has reached the window. A copy that cannot be made fails the test or
    // comes back empty.
    void read(frmSaver& saver, int width, int height, std::vector<std::uint32_t>& shown,
              std::vector<std::uint32_t>& back_buffer);

private:
    // What the system's means keep from frame to frame (on Linux, the tests'
    // own connection to the X server).
    struct Reader;
    std::unique_ptr<Reader> m_reader;
};

}  // namespace scene_test
