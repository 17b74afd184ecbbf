// The saver's full-screen window as the shipped program runs it, which
// reports on its standard output what the scene believes of the screen: the
// window units per pixel, the back buffer's size, and where each heart
// starts. It animates until it is ended; the tests read its pixels meanwhile.
//
//   screen <twips per pixel x> <y> <back buffer width> <height>
//   heart <x> <width>           one line for each fresh start of a heart
//   ready                       after the fifth frame
#include <cstdio>

#include "platform/forms.h"
#include "saver/frmSaver.h"

namespace {

class ProbeSaver final : public frmSaver {
protected:
    void FrameShown() override {
        ++m_frames;
        if (m_last_y.empty()) m_last_y.assign(static_cast<std::size_t>(HeartCount()) + 1, 0);
        for (std::int32_t i = 1; i <= HeartCount(); ++i) {
            const cSprite& heart = Heart(i);
            // A heart moves up; a move down is a fresh start below the screen.
            if (m_frames == 1 || heart.Y() > m_last_y[static_cast<std::size_t>(i)])
                std::printf("heart %d %d\n", heart.X(), heart.Width());
            m_last_y[static_cast<std::size_t>(i)] = heart.Y();
        }
        if (m_frames == 5) {
            std::printf("screen %g %g %d %d\nready\n", static_cast<double>(Screen.TwipsPerPixelX()),
                        static_cast<double>(Screen.TwipsPerPixelY()), BackBuffer()->Width(), BackBuffer()->Height());
        }
        std::fflush(stdout);
    }

private:
    int m_frames = 0;
    std::vector<std::int32_t> m_last_y;
};

}  // namespace

int main(int argc, char** argv) {
    SetCommandLine(argc, argv);
    App.SetTitle("Pelandra Screen Saver");
    ProbeSaver saver;
    saver.Load();
    return 0;
}
