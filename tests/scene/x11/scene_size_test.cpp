// The scene fills the screen exactly on every size of screen and whatever
// physical resolution the server reports: the window units per pixel follow
// the desktop's logical resolution (the Xft.dpi resource, else 96 dots per
// inch), never the monitor's size. The saver itself runs on a server of the
// case's size and resolution; its logo and title are read back from the
// screen, and it reports where its hearts start.
#include <gtest/gtest.h>
// After GoogleTest: Xlib's None and Bool macros would break it.
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/desktop.h"

namespace {

struct SizeCase {
    const char* name;
    int width;
    int height;
    int server_dpi;
    const char* xft_dpi;  // nullptr: the resource is not set
    double twips_per_pixel;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

constexpr std::uint32_t kTransparent = 0x00FF00;

struct Report {
    double twips_x = 0, twips_y = 0;
    int buffer_width = 0, buffer_height = 0;
    std::vector<std::pair<int, int>> hearts;  // x, width
    bool ready = false;
};

Report ReadReport(const std::filesystem::path& log) {
    Report report;
    std::istringstream lines(desktop::read_file(log));
    for (std::string line; std::getline(lines, line);) {
        int x = 0, width = 0;
        if (std::sscanf(line.c_str(), "heart %d %d", &x, &width) == 2) report.hearts.emplace_back(x, width);
        std::sscanf(line.c_str(), "screen %lf %lf %d %d", &report.twips_x, &report.twips_y, &report.buffer_width,
                    &report.buffer_height);
        if (line == "ready") report.ready = true;
    }
    return report;
}

// The picture's pixels that are not transparent, compared with the screen's
// at the picture's place; the number that differ.
int Mismatches(const desktop::Display& display, const std::string& root, const std::filesystem::path& picture, int left,
               int top) {
    int width = 0, height = 0;
    std::vector<std::uint32_t> expected = desktop::read_bitmap24(picture, width, height);
    std::vector<std::uint32_t> shown = display.pixels(root, {left, top, width, height});
    if (shown.size() != expected.size()) return width * height;
    int differ = 0;
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (expected[i] != kTransparent && expected[i] != shown[i]) ++differ;
    return differ;
}

class SceneSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SceneSize, LogoInTheCornerTitleCentredHeartsOnTheScreen) {
    const SizeCase& c = GetParam();
    desktop::TempFolder work;
    desktop::Display display(c.width, c.height, desktop::WindowManager::none, work.path(), c.server_dpi);
    // A desktop always has clients; without one the server would reset when
    // xrdb leaves, and forget the resources xrdb set.
    // The server may be resetting after the harness's own first client left:
    // a connection is refused for that moment.
    std::unique_ptr<::Display, int (*)(::Display*)> session(nullptr, XCloseDisplay);
    for (int attempt = 0; attempt < 100 && !session; ++attempt) {
        session.reset(XOpenDisplay(display.name().c_str()));
        if (!session) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_NE(session, nullptr);
    if (c.xft_dpi != nullptr) {
        desktop::write_file(work.path() / "resources", std::string("Xft.dpi: ") + c.xft_dpi + "\n");
        ASSERT_EQ(
            desktop::run({"xrdb", "-merge", (work.path() / "resources").string()}, display.environment()).exit_code, 0);
    }
    const std::filesystem::path log = work.path() / "probe.log";
    desktop::Process probe({SCENE_PROBE_PATH}, display.environment(), log);
    Report report;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!(report = ReadReport(log)).ready) {
        ASSERT_TRUE(probe.running()) << "the saver ended before its fifth frame:\n" << desktop::read_file(log);
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no fifth frame within a minute";
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }

    EXPECT_DOUBLE_EQ(report.twips_x, c.twips_per_pixel);
    EXPECT_DOUBLE_EQ(report.twips_y, c.twips_per_pixel);
    EXPECT_EQ(report.buffer_width, c.width);
    EXPECT_EQ(report.buffer_height, c.height);
    ASSERT_EQ(report.hearts.size(), 20u) << "each of the 20 hearts starts once on the first frame";
    for (const auto& [x, width] : report.hearts) {
        EXPECT_GE(x, 0);
        EXPECT_LE(x + width, c.width) << "a heart starts beyond the right edge";
    }

    const std::filesystem::path assets =
        std::filesystem::path(SCENE_PROBE_PATH).parent_path() / "orvanesoftware/pelandra";
    int logo_width = 0, logo_height = 0, title_width = 0, title_height = 0;
    desktop::read_bitmap24(assets / "logo.bmp", logo_width, logo_height);
    desktop::read_bitmap24(assets / "title.bmp", title_width, title_height);
    const std::string root = std::to_string(DefaultRootWindow(session.get()));
    // The logo's bottom-right pixel is the screen's; the title stands at the
    // top, as near the centre as whole pixels allow.
    EXPECT_EQ(Mismatches(display, root, assets / "logo.bmp", c.width - logo_width, c.height - logo_height), 0)
        << "the logo is not in the bottom-right corner";
    EXPECT_EQ(Mismatches(display, root, assets / "title.bmp", (c.width - title_width) / 2, 0), 0)
        << "the title is not centred";
}

INSTANTIATE_TEST_SUITE_P(Screens, SceneSize,
                         ::testing::Values(SizeCase{"S1280x1024At75", 1280, 1024, 75, nullptr, 15},
                                           SizeCase{"S1280x1024At100", 1280, 1024, 100, nullptr, 15},
                                           SizeCase{"S1280x1024At96", 1280, 1024, 96, nullptr, 15},
                                           SizeCase{"S1920x1080At75", 1920, 1080, 75, nullptr, 15},
                                           SizeCase{"S1920x1080At100", 1920, 1080, 100, nullptr, 15},
                                           SizeCase{"S1920x1080At96", 1920, 1080, 96, nullptr, 15},
                                           SizeCase{"S3840x2160At75", 3840, 2160, 75, nullptr, 15},
                                           SizeCase{"S3840x2160At100", 3840, 2160, 100, nullptr, 15},
                                           SizeCase{"S3840x2160At96", 3840, 2160, 96, nullptr, 15},
                                           // A desktop scaled by its user: 120, 144 and 192 dots
                                           // per inch are 12, 10 and 7.5 window units per pixel,
                                           // 1440 divided by the resolution. Where that is no
                                           // whole number the scene still fills the screen to
                                           // the pixel.
                                           SizeCase{"S1920x1080At100Xft120", 1920, 1080, 100, "120", 12},
                                           SizeCase{"S1920x1080At96Xft144", 1920, 1080, 96, "144", 10},
                                           SizeCase{"S1920x1080At96Xft192", 1920, 1080, 96, "192", 7.5},
                                           SizeCase{"S1280x1024At96Xft100", 1280, 1024, 96, "100", 1440.0 / 100}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
