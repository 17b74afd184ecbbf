// The saver's full-screen window as the shipped program runs it, which
// reports on its standard output what the scene believes of the screen: the
// window units per pixel, the back buffer's size, the scale and the size of
// each kind of sprite, and where each heart starts. With --check-frames N it
// also reads the window back from the X server after each of the first N
// frames and counts the frames in which it differs from the back buffer. It
// animates until it is ended; the tests read its pixels meanwhile.
//
//   screen <twips per pixel x> <y> <back buffer width> <height>
//   scale <scale> <heart w h> <ribbon w h> <caption w h> <logo w h> <title w h>
//   heart <x> <width>           one line for each fresh start of a heart
//   ready                       after the fifth frame
//   checked <frames> <frames that differed> <fresh starts after the first frame>
//                               after the checked frames
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/forms.h"
#include "platform/soft_gdi/surface_access.h"
#include "saver/frmSaver.h"
#include "support/x_client.h"

void sync_saver_connection();

namespace {

class ProbeSaver final : public frmSaver {
public:
    explicit ProbeSaver(int check_frames) : m_check_frames(check_frames) {}

protected:
    void FrameShown() override {
        ++m_frames;
        if (m_last_y.empty()) m_last_y.assign(static_cast<std::size_t>(HeartCount()) + 1, 0);
        for (std::int32_t i = 1; i <= HeartCount(); ++i) {
            const cSprite& heart = Heart(i);
            // A heart moves up; a move down is a fresh start below the screen.
            if (m_frames == 1 || heart.Y() > m_last_y[static_cast<std::size_t>(i)]) {
                std::printf("heart %d %d\n", heart.X(), heart.Width());
                if (m_frames > 1) ++m_restarts;
            }
            m_last_y[static_cast<std::size_t>(i)] = heart.Y();
        }
        if (m_frames <= m_check_frames) {
            if (!window_shows_back_buffer()) ++m_differing;
            if (m_frames == m_check_frames) std::printf("checked %d %d %d\n", m_frames, m_differing, m_restarts);
        }
        if (m_frames == 5) {
            std::printf("screen %g %g %d %d\n", static_cast<double>(Screen.TwipsPerPixelX()),
                        static_cast<double>(Screen.TwipsPerPixelY()), BackBuffer()->Width(), BackBuffer()->Height());
            std::printf("scale %s", Viewport().cScale.Text().c_str());
            for (const cSprite* sprite : {&Heart(1), &Ribbon(1), &Caption(1), &Logo(), &Title()})
                std::printf(" %d %d", sprite->Width(), sprite->Height());
            std::printf("\nready\n");
        }
        std::fflush(stdout);
    }

private:
    bool window_shows_back_buffer() {
        sync_saver_connection();
        pelandra::soft_gdi::SurfaceView stage;
        if (!pelandra::soft_gdi::view_context(BackBuffer()->hDC(), stage)) return false;
        const std::vector<std::uint32_t> shown =
            m_x.read_pixels(reinterpret_cast<unsigned long>(hWnd()), 0, 0, stage.width, stage.height);
        if (shown.size() != static_cast<std::size_t>(stage.width) * stage.height) return false;
        for (int row = 0; row < stage.height; ++row) {
            const std::uint32_t* line = stage.colour + static_cast<std::size_t>(row) * stage.stride;
            for (int col = 0; col < stage.width; ++col)
                if ((line[col] & 0xFFFFFFu) != shown[static_cast<std::size_t>(row) * stage.width + col]) return false;
        }
        return true;
    }

    int m_check_frames;
    int m_frames = 0;
    int m_differing = 0;
    int m_restarts = 0;
    std::vector<std::int32_t> m_last_y;
    desktop::XClient m_x;
};

}  // namespace

int main(int argc, char** argv) {
    int check_frames = 0;
    if (argc == 3 && std::strcmp(argv[1], "--check-frames") == 0) check_frames = std::atoi(argv[2]);
    SetCommandLine(1, argv);
    App.SetTitle("Pelandra Screen Saver");
    ProbeSaver saver(check_frames);
    saver.Load();
    return 0;
}
