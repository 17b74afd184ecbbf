// The saver drawing into windows that another program (this test) owns, as
// the XScreenSaver daemon and its settings tool lend theirs: it draws the
// scene there and keeps animating, follows the window's size, ends quietly
// when the window goes or an end signal comes, and makes no window of its
// own. No daemon is needed for that: the test is the host.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "hack_support.h"

namespace hack_test {
namespace {

constexpr std::uint32_t kHostColour = 0x203040;

class HostWindowTest : public ::testing::Test {
protected:
    HostWindowTest() : m_display(800, 600, desktop::WindowManager::none, m_work.path()), m_x(m_display.name()) {}

    void SetUp() override {
        ASSERT_TRUE(m_x.connected());
        ASSERT_TRUE(m_background.loaded());
    }

    std::unique_ptr<desktop::Process> start(const std::vector<std::string>& arguments,
                                            const std::vector<std::string>& environment = {},
                                            const std::string& log = "saver.log") {
        std::vector<std::string> argv{m_folder.program()};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return std::make_unique<desktop::Process>(argv, m_display.environment(environment), m_work.path() / log);
    }

    std::string log(const std::string& name = "saver.log") const { return desktop::read_file(m_work.path() / name); }

    // The whole window shows the scene at the window's scale: most of it is
    // the background drawn for that scale.
    bool shows_scene(unsigned long window, int width, int height, double seconds = 15.0) {
        const std::string scale = scale_for(width, height);
        return eventually(
            [&] {
                return m_background.share_matching(m_x.read_pixels(window, 0, 0, width, height), 0, 0, width, height,
                                                   scale) > 0.5;
            },
            seconds);
    }

    // A rectangle of the window shows the background, as after a rebuild
    // at the window's new size.
    bool shows_background(unsigned long window, int x, int y, int width, int height, const std::string& scale,
                          double seconds = 15.0) {
        return eventually(
            [&] {
                return m_background.share_matching(m_x.read_pixels(window, x, y, width, height), x, y, width, height,
                                                   scale) > 0.5;
            },
            seconds);
    }

    // The picture moves on: a grab differs from the one before it.
    bool animates(unsigned long window, int width, int height, double seconds = 10.0) {
        std::vector<std::uint32_t> before = m_x.read_pixels(window, 0, 0, width, height);
        return eventually([&] { return !before.empty() && m_x.read_pixels(window, 0, 0, width, height) != before; },
                          seconds);
    }

    // The logo in the bottom-right corner and the title at the top centre
    // of a window of this size, both drawn for the window's scale (the title
    // only where it fits the window's width).
    bool shows_corners(unsigned long window, int width, int height, double seconds = 15.0) {
        const FixedPicture logo("logo.bmp", scale_for(width, height));
        const FixedPicture title("title.bmp", scale_for(width, height));
        return eventually(
            [&] {
                return logo.shown_at(m_x, window, width - logo.width(), height - logo.height()) &&
                       (title.width() > width || title.shown_at(m_x, window, (width - title.width()) / 2, 0));
            },
            seconds);
    }

    // No pixel of the window is left in its owner's colour.
    bool painted_all_over(unsigned long window, int width, int height, double seconds = 15.0) {
        return eventually(
            [&] {
                std::vector<std::uint32_t> pixels = m_x.read_pixels(window, 0, 0, width, height);
                return !pixels.empty() && std::find(pixels.begin(), pixels.end(), kHostColour) == pixels.end();
            },
            seconds);
    }

    bool leaves_no_shared_memory(pid_t pid) {
        return eventually([&] { return shared_memory_segments_of(pid) == 0; }, 10.0);
    }

    desktop::TempFolder m_work;
    desktop::Display m_display;
    XSide m_x;
    SaverFolder m_folder{kHackSettings};
    Background m_background;
};

TEST_F(HostWindowTest, DrawsInAWindowOfAnotherProgramFollowsItsSizeAndEndsWhenItIsDestroyed) {
    unsigned long window = m_x.create_window(640, 480, kHostColour);
    auto saver = start({"-window-id", hex(window)});
    ASSERT_TRUE(shows_scene(window, 640, 480)) << log();
    EXPECT_TRUE(shows_corners(window, 640, 480));
    EXPECT_TRUE(animates(window, 640, 480));
    // It lasts: the settings tool counts a preview that ends within 2 s as failed.
    sleep_ms(3000);
    EXPECT_TRUE(saver->running());
    EXPECT_TRUE(animates(window, 640, 480));
    EXPECT_EQ(m_x.windows_created_by(saver->pid()), std::optional<int>(0));

    // Larger: the scene is built again for the new size, its logo in the new
    // bottom-right corner, its title at the new top centre, and the strips
    // that the window gained show the background.
    m_x.resize(window, 780, 560);
    EXPECT_TRUE(shows_corners(window, 780, 560));
    EXPECT_TRUE(shows_background(window, 640, 100, 140, 300, "1")) << "the new strip at the right";
    EXPECT_TRUE(shows_scene(window, 780, 560));
    EXPECT_TRUE(animates(window, 780, 560));
    // Smaller again.
    m_x.resize(window, 700, 500);
    EXPECT_TRUE(shows_corners(window, 700, 500));

    const pid_t pid = saver->pid();
    m_x.destroy_window(window);
    EXPECT_EQ(saver->wait_for_exit(10.0), std::optional<int>(0));
    EXPECT_TRUE(leaves_no_shared_memory(pid));
    // Nothing printed while all was well: no trace, no X errors.
    EXPECT_EQ(log(), "");
}

TEST_F(HostWindowTest, EachEndSignalEndsItByThatSignalAndLeavesNoSharedMemory) {
    for (int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal_number);
        unsigned long window = m_x.create_window(640, 480, kHostColour);
        auto saver = start({"--root"}, {"XSCREENSAVER_WINDOW=" + hex(window)});
        ASSERT_TRUE(shows_scene(window, 640, 480)) << log();
        const pid_t pid = saver->pid();
        EXPECT_GT(shared_memory_segments_of(pid), 0) << "the transfer through shared memory is in use";
        kill(pid, signal_number);
        // Ended by the signal itself, as a program that does not catch it.
        EXPECT_EQ(saver->wait_for_exit(10.0), std::optional<int>(-signal_number));
        EXPECT_TRUE(leaves_no_shared_memory(pid));
        // The window stays as the saver left it; it belongs to its owner.
        EXPECT_FALSE(m_x.read_pixels(window, 0, 0, 10, 10).empty());
        m_x.destroy_window(window);
    }
}

TEST_F(HostWindowTest, TwoCopiesEachInTheWindowOfItsEnvironmentBothRun) {
    // As the daemon runs one copy per monitor.
    unsigned long left = m_x.create_window(640, 480, kHostColour);
    unsigned long right = m_x.create_window(640, 480, kHostColour);
    auto first = start({"-root"}, {"XSCREENSAVER_WINDOW=" + hex(left)}, "first.log");
    auto second = start({"-root"}, {"XSCREENSAVER_WINDOW=" + hex(right)}, "second.log");
    EXPECT_TRUE(shows_scene(left, 640, 480)) << log("first.log");
    EXPECT_TRUE(shows_scene(right, 640, 480)) << log("second.log");
    EXPECT_TRUE(animates(left, 640, 480));
    EXPECT_TRUE(animates(right, 640, 480));
    EXPECT_TRUE(first->running());
    EXPECT_TRUE(second->running());
}

TEST_F(HostWindowTest, APreviewAreaShowsTheSceneAtItsOwnSizeAndAnimatesUntilItsOwnerEndsIt) {
    // The settings tool's preview area, and the smallest one it may have:
    // the scene drawn at half and a quarter of its size, with the pictures
    // drawn for that scale.
    for (auto [width, height, scale] : {std::tuple{565, 317, "0.5"}, std::tuple{100, 75, "0.25"}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        ASSERT_EQ(scale_for(width, height), scale);
        unsigned long window = m_x.create_window(width, height, kHostColour);
        auto saver = start({"--root", "--window-id", hex(window)});
        EXPECT_TRUE(shows_scene(window, width, height)) << log();
        EXPECT_TRUE(shows_corners(window, width, height));
        EXPECT_TRUE(animates(window, width, height));
        sleep_ms(2500);
        EXPECT_TRUE(saver->running());
        EXPECT_TRUE(animates(window, width, height));
        kill(saver->pid(), SIGTERM);
        EXPECT_TRUE(saver->wait_for_exit(10.0).has_value());
        m_x.destroy_window(window);
    }
}

TEST_F(HostWindowTest, APreviewAreaMadeLargeShowsTheSceneAtScaleOne) {
    unsigned long window = m_x.create_window(565, 317, kHostColour);
    auto saver = start({"-window-id", hex(window)});
    ASSERT_TRUE(shows_scene(window, 565, 317)) << log();
    const FixedPicture logo("logo.bmp");
    EXPECT_FALSE(logo.shown_at(m_x, window, 565 - logo.width(), 317 - logo.height())) << "at scale 1";
    m_x.resize(window, 700, 500);
    EXPECT_TRUE(shows_corners(window, 700, 500));
    EXPECT_TRUE(shows_scene(window, 700, 500));
}

// A window whose size changes is drawn afresh, whole, at its new size and
// the scale for it (a preview grown to a screen's size, a screen shrunk to a
// preview's), also after a shrink and a grow back that the saver sees
// together between two frames. The test fills the
// window with its own colour just before the resize; the frames alone would
// paint over only the few places where the one heart passes.
struct Resize {
    const char* name;
    int from_width, from_height;
    int to_width, to_height;
    bool and_back;  // resized to the second size and at once back to the first
};

class HostWindowResize : public HostWindowTest, public ::testing::WithParamInterface<Resize> {};

TEST_P(HostWindowResize, DrawsTheWholeWindowAtItsNewSize) {
    const Resize& r = GetParam();
    desktop::write_file(m_folder.file("pelandra.ini"),
                        "[settings]\nscHeartAmt=1\n\n[applic]\nappdisplay=1\nappcurrent=0\nappalert=5\n");
    unsigned long window = m_x.create_window(r.from_width, r.from_height, kHostColour);
    auto saver = start({"-window-id", hex(window)});
    ASSERT_TRUE(painted_all_over(window, r.from_width, r.from_height)) << log();
    m_x.clear(window);
    m_x.resize(window, r.to_width, r.to_height);
    int width = r.to_width;
    int height = r.to_height;
    if (r.and_back) {
        m_x.resize(window, r.from_width, r.from_height);
        width = r.from_width;
        height = r.from_height;
    }
    EXPECT_TRUE(painted_all_over(window, width, height)) << log();
    EXPECT_TRUE(shows_scene(window, width, height));
    EXPECT_TRUE(shows_corners(window, width, height));
    EXPECT_TRUE(animates(window, width, height));
    EXPECT_TRUE(saver->running());
}

const Resize kResizes[] = {
    {"grow_200x150_to_800x600", 200, 150, 800, 600, false}, {"grow_320x240_to_640x480", 320, 240, 640, 480, false},
    {"grow_100x75_to_700x525", 100, 75, 700, 525, false},   {"shrink_640x480_to_320x240", 640, 480, 320, 240, false},
    {"shrink_640x480_and_back", 640, 480, 320, 240, true},
};

INSTANTIATE_TEST_SUITE_P(Sizes, HostWindowResize, ::testing::ValuesIn(kResizes),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(HostWindowTest, AWindowOfAnotherVisualAndColourMapGetsTheSceneInItsOwnPixels) {
    unsigned long window = m_x.create_deep_window(640, 480, kHostColour);
    if (window == 0) GTEST_SKIP() << "the server has no visual of 32 bits";
    auto saver = start({"-window-id", hex(window)});
    EXPECT_TRUE(shows_scene(window, 640, 480)) << log();
    EXPECT_TRUE(shows_corners(window, 640, 480));
    EXPECT_TRUE(animates(window, 640, 480));
    EXPECT_EQ(log(), "");
}

TEST_F(HostWindowTest, WithoutAWindowGivenItDrawsOnTheRootWindow) {
    auto saver = start({"-root"});
    EXPECT_TRUE(shows_scene(m_x.root(), 800, 600)) << log();
    EXPECT_TRUE(animates(m_x.root(), 800, 600));
    EXPECT_EQ(m_x.windows_created_by(saver->pid()), std::optional<int>(0));
}

TEST_F(HostWindowTest, AWindowOfItsOwnEndsWithQOrTheWindowManagersClose) {
    for (const std::string& ending : {std::string("q"), std::string("Escape"), std::string("close")}) {
        SCOPED_TRACE(ending);
        auto saver = start({"-window"});
        unsigned long window = 0;
        ASSERT_TRUE(eventually([&] { return (window = m_x.top_level_named("Pelandra Screen Saver")) != 0; }, 10.0));
        ASSERT_TRUE(shows_scene(window, 800, 600)) << log();
        EXPECT_EQ(m_x.windows_created_by(saver->pid()), std::optional<int>(1));
        if (ending == "close") {
            m_x.request_close(window);
        } else {
            m_display.xdotool({"key", "--window", std::to_string(window), ending});
        }
        EXPECT_EQ(saver->wait_for_exit(10.0), std::optional<int>(0));
    }
}

TEST(HostWindowManager, AWindowOfItsOwnShowsTheSceneInTheFrameOfAWindowManager) {
    desktop::TempFolder work;
    desktop::Display display(1024, 768, desktop::WindowManager::openbox, work.path());
    XSide x(display.name());
    ASSERT_TRUE(x.connected());
    SaverFolder folder(kHackSettings);
    Background background;
    desktop::Process saver({folder.program(), "--window"}, display.environment(), work.path() / "saver.log");
    unsigned long window = 0;
    ASSERT_TRUE(eventually([&] { return (window = x.window_named("Pelandra Screen Saver")) != 0; }, 15.0))
        << desktop::read_file(work.path() / "saver.log");
    const std::string found = std::to_string(window);
    int width = 0, height = 0;
    ASSERT_TRUE(x.size(window, width, height));
    EXPECT_TRUE(eventually(
        [&] {
            return background.share_matching(x.read_pixels(window, 0, 0, width, height), 0, 0, width, height,
                                             scale_for(width, height)) > 0.5;
        },
        15.0))
        << desktop::read_file(work.path() / "saver.log");
    display.xdotool({"key", "--window", found, "q"});
    EXPECT_EQ(saver.wait_for_exit(10.0), std::optional<int>(0));
}

TEST_F(HostWindowTest, MissingPicturesAreReportedOnTheErrorStreamNotInAWindow) {
    std::filesystem::remove(m_folder.file("orvanesoftware/pelandra/background.bmp"));
    unsigned long window = m_x.create_window(640, 480, kHostColour);
    Outcome outcome = run_to_end({m_folder.program(), "-window-id", hex(window)}, m_display.environment());
    EXPECT_EQ(outcome.exit_code, 1);
    EXPECT_NE(outcome.err.find("One or more files are missing from application"), std::string::npos) << outcome.err;
    EXPECT_EQ(m_x.top_level_named("Pelandra Screen Saver"), 0u);
}

}  // namespace
}  // namespace hack_test
