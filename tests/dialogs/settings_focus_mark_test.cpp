// The settings dialog shows one focus mark at most, on the control that has
// the focus, however often it is started under a window manager and however
// Tab moves the focus: the logo is marked only once the keyboard has put the
// focus there, and its mark goes when the focus leaves.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "dialogs/settings_dialog_fixture.h"

namespace settings {
namespace {

// Where each control that can show a focus mark stands (window pixels).
struct Area {
    int left, top, width, height;
};
constexpr Area kLogo{32, 16, 132, 76};
constexpr Area kCloseButton{120, 144, 73, 25};
constexpr Area kWebsiteButton{8, 144, 105, 25};

class SettingsFocusMark : public SettingsDialogTest, public ::testing::WithParamInterface<int> {
protected:
    // The logo is marked when its outer ring of pixels is not the logo's own.
    bool LogoMarked() const {
        int width = 0, height = 0;
        const std::vector<std::uint32_t> logo = desktop::read_bitmap24(
            std::filesystem::path(PELANDRA_SOURCE_DIR) / "assets/pictures/settings_logo.bmp", width, height);
        const std::vector<std::uint32_t> shown =
            m_display->pixels(m_window, {kLogo.left, kLogo.top, kLogo.width, kLogo.height});
        if (shown.size() != logo.size()) return true;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const bool ring = x == 0 || y == 0 || x == width - 1 || y == height - 1;
                const std::size_t i = static_cast<std::size_t>(y) * width + x;
                if (ring && shown[i] != logo[i]) return true;
            }
        }
        return false;
    }

    // A button is marked when the ring just inside its bevel, where the mark
    // is drawn, is not all of the button's face colour.
    bool ButtonMarked(const Area& button) const {
        const std::vector<std::uint32_t> shown =
            m_display->pixels(m_window, {button.left, button.top, button.width, button.height});
        if (shown.size() != static_cast<std::size_t>(button.width) * button.height) return true;
        auto at = [&](int x, int y) { return shown[static_cast<std::size_t>(y) * button.width + x]; };
        const std::uint32_t face = at(4, 4);
        const int right = button.width - 4, bottom = button.height - 4;
        for (int x = 2; x <= right; ++x)
            if (at(x, 2) != face || at(x, bottom) != face) return true;
        for (int y = 2; y <= bottom; ++y)
            if (at(2, y) != face || at(right, y) != face) return true;
        return false;
    }

    // Which of logo, Close and web-site button are marked, as three letters
    // (L, C, W, or - for one without a mark).
    std::string Marks() const {
        return std::string(LogoMarked() ? "L" : "-") + (ButtonMarked(kCloseButton) ? "C" : "-") +
               (ButtonMarked(kWebsiteButton) ? "W" : "-");
    }

    // Waits, a few seconds at most, for the marks to be as expected; the marks
    // last seen.
    std::string MarksBecome(const std::string& expected) const {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        std::string seen = Marks();
        while (seen != expected && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            seen = Marks();
        }
        return seen;
    }
};

TEST_P(SettingsFocusMark, OneMarkAtMostFollowsTheFocus) {
    Start(SettingsFile("5"), desktop::WindowManager::openbox);
    // The pointer rests on the dialog, away from its controls.
    m_display->xdotool({"mousemove", "--window", m_window, "10", "130"});
    // The window gives the logo the focus as it opens: no key put it there.
    // Whether the dialog's first picture was drawn before or after that is
    // up to the moment; a repaint of the whole screen draws it afresh with
    // the focus in place.
    ASSERT_EQ(desktop::run({"xrefresh"}, m_display->environment()).exit_code, 0);
    EXPECT_EQ(MarksBecome("---"), "---") << "as the dialog opened";
    m_display->key("Tab");
    EXPECT_EQ(MarksBecome("-C-"), "-C-") << "after Tab to Close";
    m_display->key("Tab");
    EXPECT_EQ(MarksBecome("--W"), "--W") << "after Tab to the web-site button";
    m_display->key("shift+Tab shift+Tab");
    EXPECT_EQ(MarksBecome("L--"), "L--") << "after shift+Tab back to the logo";
}

// The stale mark showed on some starts only, so the dialog is started a few
// times.
INSTANTIATE_TEST_SUITE_P(Starts, SettingsFocusMark, ::testing::Range(0, 4));

}  // namespace
}  // namespace settings
