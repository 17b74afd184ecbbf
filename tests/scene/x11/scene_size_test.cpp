// The scene fills the screen exactly on every size of screen and whatever
// physical resolution the server reports: the window units per pixel follow
// the desktop's logical resolution (the Xft.dpi resource, else 96 dots per
// inch), never the monitor's size, and so does the scale the scene is drawn
// at, with the screen's height. The saver itself runs on a server of the
// case's size and resolution; its logo and title are read back from the
// screen and compared with the pictures drawn for its scale, and it reports
// where its hearts start and the size of each kind of sprite.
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

namespace fs = std::filesystem;

struct SizeCase {
    const char* name;
    int width;
    int height;
    int server_dpi;
    const char* xft_dpi;  // nullptr: the resource is not set
    double twips_per_pixel;
    const char* scale;
    // Frames after each of which the probe compares the whole window with
    // its back buffer (0: none); enough for hearts to cross the screen.
    int check_frames = 0;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

constexpr std::uint32_t kTransparent = 0x00FF00;

struct Report {
    double twips_x = 0, twips_y = 0;
    int buffer_width = 0, buffer_height = 0;
    std::string scale;
    std::vector<int> sprite_sizes;            // width and height of heart, ribbon, caption, logo, title
    std::vector<std::pair<int, int>> hearts;  // x, width, until ready
    int checked = 0, differing = 0, restarts = 0;
    bool ready = false;
};

Report ReadReport(const fs::path& log) {
    Report report;
    std::istringstream lines(desktop::read_file(log));
    for (std::string line; std::getline(lines, line);) {
        int x = 0, width = 0;
        // The starts of the first five frames.
        if (!report.ready && std::sscanf(line.c_str(), "heart %d %d", &x, &width) == 2)
            report.hearts.emplace_back(x, width);
        std::sscanf(line.c_str(), "screen %lf %lf %d %d", &report.twips_x, &report.twips_y, &report.buffer_width,
                    &report.buffer_height);
        if (line.rfind("scale ", 0) == 0) {
            std::istringstream fields(line.substr(6));
            fields >> report.scale;
            for (int size = 0; fields >> size;) report.sprite_sizes.push_back(size);
        }
        std::sscanf(line.c_str(), "checked %d %d %d", &report.checked, &report.differing, &report.restarts);
        if (line == "ready") report.ready = true;
    }
    return report;
}

// The picture's pixels that are not transparent, compared with the screen's
// at the picture's place; the number that differ.
int Mismatches(const desktop::Display& display, const std::string& root, const fs::path& picture, int left, int top) {
    int width = 0, height = 0;
    std::vector<std::uint32_t> expected = desktop::read_bitmap24(picture, width, height);
    std::vector<std::uint32_t> shown = display.pixels(root, {left, top, width, height});
    if (shown.size() != expected.size()) return width * height;
    int differ = 0;
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (expected[i] != kTransparent && expected[i] != shown[i]) ++differ;
    return differ;
}

// The picture drawn for the scale: "logo.bmp" at 2 is "logo@2x.bmp".
std::string Drawn(const std::string& name, const std::string& scale) {
    if (scale == "1") return name;
    return name.substr(0, name.size() - 4) + "@" + scale + "x.bmp";
}

// One cell's width and height of each sprite sheet drawn for the scale:
// heart (6 across), ribbon, caption (7 down), logo, title.
std::vector<int> CellSizes(const fs::path& assets, const std::string& scale) {
    std::vector<int> sizes;
    for (auto [name, across, down] :
         {std::tuple{"heartballon.bmp", 6, 1}, std::tuple{"ribbon.bmp", 1, 1}, std::tuple{"caption.bmp", 1, 7},
          std::tuple{"logo.bmp", 1, 1}, std::tuple{"title.bmp", 1, 1}}) {
        int width = 0, height = 0;
        desktop::read_bitmap24(assets / Drawn(name, scale), width, height);
        sizes.push_back(width / across);
        sizes.push_back(height / down);
    }
    return sizes;
}

// A server of the case's size with the case's resources, and the probe
// started on it from `program`; the probe's report once it is ready.
class ProbeRun {
public:
    explicit ProbeRun(const SizeCase& c)
        : m_display(c.width, c.height, desktop::WindowManager::none, m_work.path(), c.server_dpi), m_case(c) {}

    void start(const fs::path& program) {
        // A desktop always has clients; without one the server would reset
        // when xrdb leaves, and forget the resources xrdb set. The server may
        // be resetting after the harness's own first client left: a
        // connection is refused for that moment.
        for (int attempt = 0; attempt < 100 && !m_session; ++attempt) {
            m_session.reset(XOpenDisplay(m_display.name().c_str()));
            if (!m_session) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ASSERT_NE(m_session, nullptr);
        if (m_case.xft_dpi != nullptr) {
            desktop::write_file(m_work.path() / "resources", std::string("Xft.dpi: ") + m_case.xft_dpi + "\n");
            ASSERT_EQ(desktop::run({"xrdb", "-merge", (m_work.path() / "resources").string()}, m_display.environment())
                          .exit_code,
                      0);
        }
        std::vector<std::string> argv{program.string()};
        if (m_case.check_frames > 0) argv.insert(argv.end(), {"--check-frames", std::to_string(m_case.check_frames)});
        m_probe = std::make_unique<desktop::Process>(argv, m_display.environment(), log());
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        while (!(m_report = ReadReport(log())).ready ||
               (m_case.check_frames > 0 && m_report.checked < m_case.check_frames)) {
            ASSERT_TRUE(m_probe->running()) << "the saver ended early:\n" << desktop::read_file(log());
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "not ready within 90 s";
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }

    fs::path log() const { return m_work.path() / "probe.log"; }
    const Report& report() const { return m_report; }
    const desktop::Display& display() const { return m_display; }
    std::string root() const { return std::to_string(DefaultRootWindow(m_session.get())); }
    const desktop::TempFolder& work() const { return m_work; }

private:
    desktop::TempFolder m_work;
    desktop::Display m_display;
    SizeCase m_case;
    std::unique_ptr<::Display, int (*)(::Display*)> m_session{nullptr, XCloseDisplay};
    std::unique_ptr<desktop::Process> m_probe;
    Report m_report;
};

class SceneSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SceneSize, LogoInTheCornerTitleCentredHeartsOnTheScreenAllAtTheScale) {
    const SizeCase& c = GetParam();
    ProbeRun run(c);
    ASSERT_NO_FATAL_FAILURE(run.start(SCENE_PROBE_PATH));
    const Report& report = run.report();

    EXPECT_DOUBLE_EQ(report.twips_x, c.twips_per_pixel);
    EXPECT_DOUBLE_EQ(report.twips_y, c.twips_per_pixel);
    EXPECT_EQ(report.buffer_width, c.width);
    EXPECT_EQ(report.buffer_height, c.height);
    ASSERT_EQ(report.scale, c.scale);
    const fs::path assets = fs::path(SCENE_PROBE_PATH).parent_path() / "orvanesoftware/pelandra";
    EXPECT_EQ(report.sprite_sizes, CellSizes(assets, c.scale)) << "sprites of the pictures drawn for the scale";
    ASSERT_EQ(report.hearts.size(), 20u) << "each of the 20 hearts starts once on the first frame";
    for (const auto& [x, width] : report.hearts) {
        EXPECT_GE(x, 0);
        EXPECT_LE(x + width, c.width) << "a heart starts beyond the right edge";
    }
    if (c.check_frames > 0) {
        EXPECT_EQ(report.differing, 0) << "frames whose window differs from the back buffer";
        EXPECT_GE(report.restarts, 1) << "no heart crossed the screen in the frames checked";
    }

    const fs::path logo = assets / Drawn("logo.bmp", c.scale);
    const fs::path title = assets / Drawn("title.bmp", c.scale);
    int logo_width = 0, logo_height = 0, title_width = 0, title_height = 0;
    desktop::read_bitmap24(logo, logo_width, logo_height);
    desktop::read_bitmap24(title, title_width, title_height);
    // The logo's bottom-right pixel is the screen's; the title stands at the
    // top, as near the centre as whole pixels allow.
    EXPECT_EQ(Mismatches(run.display(), run.root(), logo, c.width - logo_width, c.height - logo_height), 0)
        << "the logo is not in the bottom-right corner";
    EXPECT_EQ(Mismatches(run.display(), run.root(), title, (c.width - title_width) / 2, 0), 0)
        << "the title is not centred";
}

INSTANTIATE_TEST_SUITE_P(Screens, SceneSize,
                         ::testing::Values(SizeCase{"S1280x1024At75", 1280, 1024, 75, nullptr, 15, "1"},
                                           SizeCase{"S1280x1024At100", 1280, 1024, 100, nullptr, 15, "1"},
                                           SizeCase{"S1280x1024At96", 1280, 1024, 96, nullptr, 15, "1"},
                                           SizeCase{"S1920x1080At75", 1920, 1080, 75, nullptr, 15, "1"},
                                           SizeCase{"S1920x1080At100", 1920, 1080, 100, nullptr, 15, "1"},
                                           SizeCase{"S1920x1080At96", 1920, 1080, 96, nullptr, 15, "1"},
                                           // Twice full HD's height: twice its lengths.
                                           SizeCase{"S3840x2160At75", 3840, 2160, 75, nullptr, 15, "2"},
                                           SizeCase{"S3840x2160At100", 3840, 2160, 100, nullptr, 15, "2"},
                                           SizeCase{"S3840x2160At96", 3840, 2160, 96, nullptr, 15, "2"},
                                           // A desktop scaled by its user: 120, 144 and 192 dots
                                           // per inch are 12, 10 and 7.5 window units per pixel,
                                           // 1440 divided by the resolution. Where that is no
                                           // whole number the scene still fills the screen to
                                           // the pixel.
                                           SizeCase{"S1920x1080At100Xft120", 1920, 1080, 100, "120", 12, "1"},
                                           SizeCase{"S1920x1080At96Xft144", 1920, 1080, 96, "144", 10, "1.5"},
                                           SizeCase{"S1920x1080At96Xft192", 1920, 1080, 96, "192", 7.5, "2"},
                                           SizeCase{"S1280x1024At96Xft100", 1280, 1024, 96, "100", 1440.0 / 100, "1"},
                                           // Every frame shown whole at the scales of a dense
                                           // desktop and of screens smaller than 640 x 480.
                                           SizeCase{"S1920x1080At96Xft288", 1920, 1080, 96, "288", 5, "3", 400},
                                           SizeCase{"S1024x768At96Xft144", 1024, 768, 96, "144", 10, "1.5", 400},
                                           SizeCase{"S320x240At96", 320, 240, 96, nullptr, 15, "0.5", 400},
                                           SizeCase{"S200x150At96", 200, 150, 96, nullptr, 15, "0.25", 400}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// A screen whose scale has a picture missing gets the scene at scale 1.
TEST(SceneSizeFallback, APictureMissingForTheScaleGivesScaleOne) {
    const SizeCase c{"S3840x2160At96", 3840, 2160, 96, nullptr, 15, "2"};
    ProbeRun run(c);
    const fs::path folder = run.work().path() / "program";
    fs::create_directories(folder);
    fs::copy_file(SCENE_PROBE_PATH, folder / "scene_probe");
    fs::permissions(folder / "scene_probe", fs::perms::owner_all);
    const fs::path built = fs::path(SCENE_PROBE_PATH).parent_path();
    fs::copy(built / "orvanesoftware", folder / "orvanesoftware", fs::copy_options::recursive);
    fs::copy_file(built / "pelandra.ini", folder / "pelandra.ini");
    ASSERT_TRUE(fs::remove(folder / "orvanesoftware/pelandra/caption@2x.bmp"));
    ASSERT_NO_FATAL_FAILURE(run.start(folder / "scene_probe"));
    EXPECT_EQ(run.report().scale, "1");
    EXPECT_EQ(run.report().sprite_sizes, CellSizes(folder / "orvanesoftware/pelandra", "1"));
    EXPECT_EQ(run.report().buffer_width, 3840);
    const fs::path logo = folder / "orvanesoftware/pelandra/logo.bmp";
    int logo_width = 0, logo_height = 0;
    desktop::read_bitmap24(logo, logo_width, logo_height);
    EXPECT_EQ(Mismatches(run.display(), run.root(), logo, 3840 - logo_width, 2160 - logo_height), 0);
}

}  // namespace
