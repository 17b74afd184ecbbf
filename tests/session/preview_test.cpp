// Preview mode paints the still picture into a window of another process,
// whose id the command line gives, and ends.
#include <FL/Fl_GIF_Image.H>
#include <FL/Fl_RGB_Image.H>

#include "session_fixture.h"

namespace session_test {
namespace {

constexpr int kPictureWidth = 151;
constexpr int kPictureHeight = 119;
constexpr std::uint32_t kWindowColour = 0x3366CC;

// The preview picture as the file holds it, 0x00RRGGBB.
std::vector<std::uint32_t> preview_picture() {
    Fl_GIF_Image gif(PELANDRA_SOURCE_DIR "/assets/pictures/preview.gif");
    // The toolkit reads a GIF as a pixmap; as colour rows it compares pixel by pixel.
    Fl_RGB_Image rows(&gif, FL_BLACK);
    std::vector<std::uint32_t> pixels;
    if (rows.w() != kPictureWidth || rows.h() != kPictureHeight || rows.count() != 1) return pixels;
    const int depth = rows.d();
    const auto* data = reinterpret_cast<const unsigned char*>(rows.data()[0]);
    for (int i = 0; i < kPictureWidth * kPictureHeight; ++i) {
        const unsigned char* p = data + static_cast<std::ptrdiff_t>(i) * depth;
        std::uint32_t rgb = depth >= 3 ? (std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2])
                                       : (std::uint32_t{p[0]} * 0x010101u);
        pixels.push_back(rgb);
    }
    return pixels;
}

class Preview : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        ASSERT_TRUE(x().connected());
        m_picture = preview_picture();
        ASSERT_EQ(m_picture.size(), static_cast<std::size_t>(kPictureWidth * kPictureHeight));
    }

    std::vector<std::uint32_t> picture_area(unsigned long window) {
        return x().read_pixels(window, 0, 0, kPictureWidth, kPictureHeight);
    }

    std::vector<std::uint32_t> m_picture;
};

TEST_F(Preview, PaintsThePictureIntoTheTopLeftCornerOfTheGivenWindow) {
    for (const std::string& form : {std::string("/p "), std::string("/P:"), std::string("/p9")}) {
        // A window of this test process stands for the display settings' one.
        unsigned long window = x().create_window(100, 80, 200, 150, kWindowColour);
        ASSERT_NE(window, 0u);
        ASSERT_NE(picture_area(window), m_picture);
        start(form + std::to_string(window));  // "/p9<id>": the third character is dropped
        EXPECT_EQ(exit_status(), 0) << form;
        EXPECT_EQ(picture_area(window), m_picture) << form;
        // Beyond the 160 x 120 block the window keeps its own colour.
        auto outside = x().read_pixels(window, 170, 130, 20, 10);
        EXPECT_EQ(outside, std::vector<std::uint32_t>(200, kWindowColour)) << form;
        x().destroy_window(window);
    }
}

// A handle that names no window, 0 and a text that is no number among them,
// ends the program without painting anything: 0 would be the whole screen.
TEST_F(Preview, AHandleThatNamesNoWindowEndsQuietlyAndPaintsNothing) {
    for (const char* command_line :
         {"/p 4000000000", "/p 123456789", "/p 99999999999999999999", "/p -1e12", "/p 0", "/p:0", "/p abc", "/p"}) {
        start(command_line);
        EXPECT_EQ(exit_status(), 0) << command_line;
        EXPECT_NE(picture_area(x().root()), m_picture) << command_line << " painted the screen's corner";
    }
}

TEST_F(Preview, IsPaintedWhileAFullScreenSessionRuns) {
    ASSERT_NE(start_session(), 0u);
    unsigned long window = x().create_window(300, 200, 200, 150, kWindowColour);
    desktop::Process preview({folder().file("pelandra"), "/p " + std::to_string(window)}, screen().environment(),
                             folder().file("preview.log"));
    auto status = preview.wait_for_exit(10);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0);
    EXPECT_EQ(picture_area(window), m_picture);
    EXPECT_TRUE(frames_shown()) << "the preview ended the session";
    EXPECT_TRUE(program().running());
}

}  // namespace
}  // namespace session_test
