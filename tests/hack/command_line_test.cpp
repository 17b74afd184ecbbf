// The command lines of the XScreenSaver form, one table, against a window
// made ready by the test: each either draws the scene there or ends with its
// answer on the right stream, leaving the window alone.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "hack_support.h"

namespace hack_test {
namespace {

// Runs the saver as a child process, one command line after another, and judges it from outside:
// by its exit code, by what it prints and by the pixels of a window the test made on a private
// display. The fixture holds the display, the connection to it, the program's folder and the
// background picture. A table row passes through expand and environment to become arguments and
// environment entries, and the pixel readers then look at the window. Each row gets a fresh window
// in one plain colour, and that colour still being everywhere is what counts as left alone.
constexpr std::uint32_t kHostColour = 0x405060;
constexpr int kWidth = 640;
constexpr int kHeight = 480;

class CommandLineTest : public ::testing::Test {
protected:
    CommandLineTest()
        : m_display(kWidth, kHeight, desktop::WindowManager::none, m_work.path()), m_x(m_display.name()) {}

    // The checks stand here and not in the constructor because ASSERT_TRUE returns from a void
    // function, and a fatal failure in SetUp keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(m_x.connected());
        ASSERT_TRUE(m_background.loaded());
    }

    // The words with {W} standing for the ready-made window in hexadecimal,
    // {D} for it in decimal and {GONE} for a window that no longer exists.
    std::vector<std::string> expand(const std::vector<std::string>& words, unsigned long window,
                                    unsigned long gone) const {
        // The program itself is the first argument. A placeholder is replaced only where it is the
        // whole word, so "x{W}" would be passed on as it stands.
        std::vector<std::string> out{m_folder.program()};
        for (const std::string& word : words) {
            if (word == "{W}")
                out.push_back(hex(window));
            else if (word == "{D}")
                out.push_back(std::to_string(window));
            else if (word == "{GONE}")
                out.push_back(hex(gone));
            else
                out.push_back(word);
        }
        return out;
    }

    // A saver that still draws is ended by SIGTERM, and ends by that signal,
    // having printed `err` on its error stream (nothing where it is empty).
    void end_by_sigterm(desktop::Process& saver, const std::string& err) {
        EXPECT_TRUE(saver.running());
        kill(saver.pid(), SIGTERM);
        EXPECT_EQ(saver.wait_for_exit(10.0), std::optional<int>(-SIGTERM));
        const std::string printed = desktop::read_file(m_work.path() / "saver.log");
        if (err.empty()) {
            EXPECT_EQ(printed, "");
        } else {
            EXPECT_NE(printed.find(err), std::string::npos) << printed;
        }
        std::filesystem::remove(m_work.path() / "saver.log");
    }

    // The entry comes with its equals sign, so "XSCREENSAVER_WINDOW=" has only the window in
    // hexadecimal added behind it.
    std::vector<std::string> environment(const std::string& entry, unsigned long window) const {
        if (entry.empty()) return m_display.environment();
        return m_display.environment({entry + hex(window)});
    }

    bool shows_scene(unsigned long window) {
        return eventually(
            [&] {
                return m_background.share_matching(m_x.read_pixels(window, 0, 0, kWidth, kHeight), 0, 0, kWidth,
                                                   kHeight, "1") > 0.5;
            },
            15.0);
    }

    bool untouched(unsigned long window) {
        std::vector<std::uint32_t> pixels = m_x.read_pixels(window, 0, 0, kWidth, kHeight);
        // all_of is true for an empty range, so without the first test a failed read would pass as
        // an untouched window.
        return !pixels.empty() &&
               std::all_of(pixels.begin(), pixels.end(), [](std::uint32_t p) { return p == kHostColour; });
    }

    // The frame-rate label: white letters on black in the bottom-left corner.
    bool shows_frame_rate(unsigned long window) {
        return eventually(
            [&] {
                // The patch covers rows 458 to 479 and is 128 x 22 = 2816 pixels. White and black
                // together must make up all of them, so one scene pixel in it fails the test, and
                // more than 100 white ones rule out a patch that is merely black.
                std::vector<std::uint32_t> label = m_x.read_pixels(window, 0, kHeight - 22, 128, 22);
                const auto white = std::count(label.begin(), label.end(), 0xFFFFFFu);
                const auto black = std::count(label.begin(), label.end(), 0x000000u);
                return !label.empty() && white > 100 && white + black == static_cast<long>(label.size());
            },
            10.0);
    }

    // The order of these members matters: m_display is built with the path of m_work, and m_x with
    // the name of m_display. Destruction runs the other way, so the folder outlasts the display
    // and the display outlasts the connection.
    desktop::TempFolder m_work;
    desktop::Display m_display;
    XSide m_x;
    SaverFolder m_folder{kHackSettings};
    Background m_background;
};

enum class Expect { Draws, DrawsWithFrameRate, Ends };

// The exit code and the standard output are compared only for rows that end by themselves; a row
// that draws must always exit with 0 once it is told to stop.
struct Case {
    std::vector<std::string> words;
    std::string environment;  // an entry whose value is the window, or none
    Expect expect;
    int exit_code = 0;
    std::string out = {};  // what the standard output holds (Ends), or ""
    std::string err = {};  // what the error stream holds, or ""
};

TEST_F(CommandLineTest, EachCommandLineDrawsInTheReadyWindowOrAnswersAndLeavesItAlone) {
    const std::string version = "pelandra 1.0.0\n";
    const Case cases[] = {
        {{"-window-id", "{W}"}, "", Expect::Draws},
        {{"--window-id", "{D}"}, "", Expect::Draws},
        {{"-root"}, "XSCREENSAVER_WINDOW=", Expect::Draws},
        // The settings tool's preview: both, and the window named wins.
        {{"--root", "--window-id", "{W}"}, "", Expect::Draws},
        {{"-window-id", "{W}", "-visual", "TrueColor", "-install", "-noinstall", "-mono", "-geometry", "10x10+0+0"},
         "",
         Expect::Draws},
        {{"-window-id", "{W}", "-hearts", "30"}, "", Expect::Draws, 0, "", "30 is taken as 20"},
        {{"-window-id", "{W}", "--hearts", "0"}, "", Expect::Draws, 0, "", "0 is taken as 1"},
        {{"-window-id", "{W}", "-fps"}, "", Expect::DrawsWithFrameRate},
        {{"--help"}, "", Expect::Ends, 0, "Usage: pelandra", ""},
        {{"-h"}, "", Expect::Ends, 0, "Usage: pelandra", ""},
        {{"-root", "--version"}, "", Expect::Ends, 0, version, ""},
        {{"-bogus"}, "", Expect::Ends, 1, "", "unrecognised option: -bogus"},
        {{"-s"}, "", Expect::Ends, 1, "", "unrecognised option: -s"},
        {{"-window-id"}, "", Expect::Ends, 1, "", "Usage: pelandra"},
        {{"-window-id", "0xzz"}, "", Expect::Ends, 1, "", "0xzz"},
        {{"-hearts", "ten", "-window-id", "{W}"}, "", Expect::Ends, 1, "", "ten"},
        {{"-window-id", "{GONE}"}, "", Expect::Ends, 1, "", "there is no window"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& word : c.words) line += word + " ";
        SCOPED_TRACE(line + (c.environment.empty() ? "" : "with " + c.environment + "..."));
        const unsigned long gone = m_x.create_window(10, 10, kHostColour);
        m_x.destroy_window(gone);
        const unsigned long window = m_x.create_window(kWidth, kHeight, kHostColour);
        const std::vector<std::string> argv = expand(c.words, window, gone);
        const std::vector<std::string> env = environment(c.environment, window);

        if (c.expect == Expect::Ends) {
            Outcome outcome = run_to_end(argv, env);
            EXPECT_EQ(outcome.exit_code, c.exit_code);
            if (c.out.empty()) {
                EXPECT_EQ(outcome.out, "");
            } else {
                EXPECT_NE(outcome.out.find(c.out), std::string::npos) << outcome.out;
            }
            if (c.err.empty()) {
                EXPECT_EQ(outcome.err, "");
            } else {
                EXPECT_NE(outcome.err.find(c.err), std::string::npos) << outcome.err;
            }
            EXPECT_TRUE(untouched(window));
        } else {
            desktop::Process saver(argv, env, m_work.path() / "saver.log");
            EXPECT_TRUE(shows_scene(window)) << desktop::read_file(m_work.path() / "saver.log");
            if (c.expect == Expect::DrawsWithFrameRate) {
                EXPECT_TRUE(shows_frame_rate(window));
            }
            end_by_sigterm(saver, c.err);
        }
        m_x.destroy_window(window);
    }
}

// A value of $XSCREENSAVER_WINDOW that names no window to draw in, as the
// daemon's own display modes take it: text that is no window id gives the
// root window, an id of no window ends the program; either is said on the
// error stream. Blanks around an id do not count.
TEST_F(CommandLineTest, AnEnvironmentWindowThatNamesNoWindowIsSaidOnTheErrorStream) {
    enum class Where { Root, ReadyWindow, Ends };
    struct EnvCase {
        std::string value;  // {W}: the ready window, {GONE}: a window that no longer exists
        Where where;
        std::string err;
    };
    const EnvCase cases[] = {
        {"abc", Where::Root, "$XSCREENSAVER_WINDOW is \"abc\", not a window id; drawing on the root window"},
        {"12abc", Where::Root, "\"12abc\", not a window id"},
        {" {W}\n", Where::ReadyWindow, ""},
        {"{GONE}", Where::Ends, "($XSCREENSAVER_WINDOW) to draw in"},
        {"0x100000000", Where::Ends, "$XSCREENSAVER_WINDOW is \"0x100000000\": there is no window"},
        {"0", Where::Ends, "$XSCREENSAVER_WINDOW is \"0\": there is no window"},
    };
    for (const EnvCase& c : cases) {
        SCOPED_TRACE("XSCREENSAVER_WINDOW=" + c.value);
        const unsigned long gone = m_x.create_window(10, 10, kHostColour);
        m_x.destroy_window(gone);
        // The root window is read through the windows over it: none then.
        const unsigned long window = c.where == Where::Root ? 0 : m_x.create_window(kWidth, kHeight, kHostColour);
        // What a case before drew on the root window is cleared away.
        m_x.clear(m_x.root());
        std::string value = c.value;
        for (auto [mark, id] : {std::pair{std::string("{W}"), window}, std::pair{std::string("{GONE}"), gone}}) {
            if (const std::size_t at = value.find(mark); at != std::string::npos)
                value.replace(at, mark.size(), hex(id));
        }
        const std::vector<std::string> argv{m_folder.program(), "-root"};
        const std::vector<std::string> env = m_display.environment({"XSCREENSAVER_WINDOW=" + value});
        if (c.where == Where::Ends) {
            Outcome outcome = run_to_end(argv, env);
            EXPECT_EQ(outcome.exit_code, 1);
            EXPECT_NE(outcome.err.find(c.err), std::string::npos) << outcome.err;
            EXPECT_TRUE(untouched(window));
        } else {
            desktop::Process saver(argv, env, m_work.path() / "saver.log");
            EXPECT_TRUE(shows_scene(c.where == Where::Root ? m_x.root() : window))
                << desktop::read_file(m_work.path() / "saver.log");
            end_by_sigterm(saver, c.err);
        }
        if (window != 0) m_x.destroy_window(window);
    }
}

TEST_F(CommandLineTest, TheNumberOfHeartsOnTheCommandLineStandsInForTheSettingsFiles) {
    // A settings file without the number: the scene cannot be set up from it...
    desktop::write_file(m_folder.file("pelandra.ini"), "[applic]\nappdisplay=1\nappcurrent=0\nappalert=5\n");
    const unsigned long window = m_x.create_window(kWidth, kHeight, kHostColour);
    Outcome without = run_to_end({m_folder.program(), "-window-id", hex(window)}, m_display.environment());
    EXPECT_EQ(without.exit_code, 1);
    EXPECT_NE(without.err.find("One or more files are missing from application"), std::string::npos) << without.err;

    // ...but with the number given for the run it can, and the file stays as it was.
    desktop::Process saver({m_folder.program(), "-window-id", hex(window), "-hearts", "4"}, m_display.environment(),
                           m_work.path() / "saver.log");
    EXPECT_TRUE(shows_scene(window)) << desktop::read_file(m_work.path() / "saver.log");
    kill(saver.pid(), SIGTERM);
    EXPECT_EQ(saver.wait_for_exit(10.0), std::optional<int>(-SIGTERM));
    EXPECT_EQ(desktop::read_file(m_folder.file("pelandra.ini")), "[applic]\nappdisplay=1\nappcurrent=0\nappalert=5\n");
}

}  // namespace
}  // namespace hack_test
