// The settings dialog's window as designed: size, place, border, the logo,
// the separator, the white ground, and the keyboard focus order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/settings_dialog_fixture.h"
#include "pelandra_config.h"

namespace settings {
namespace {

TEST_F(SettingsDialogTest, OpensCentredAtItsDesignedSizeAndCannotBeResized) {
    Start(SettingsFile("5"));
    desktop::Rect area = m_display->geometry(m_window);
    EXPECT_EQ(area.width, 203);
    EXPECT_EQ(area.height, 179);
    EXPECT_EQ(area.x, (1920 - 203) / 2);
    EXPECT_EQ(area.y, (1080 - 179) / 2);
    std::string hints = desktop::run({"xprop", "-id", m_window, "WM_NORMAL_HINTS"}, m_display->environment()).output;
    EXPECT_NE(hints.find("minimum size: 203 by 179"), std::string::npos) << hints;
    EXPECT_NE(hints.find("maximum size: 203 by 179"), std::string::npos) << hints;
    std::string icon = desktop::run({"xprop", "-id", m_window, "_NET_WM_ICON"}, m_display->environment()).output;
    EXPECT_NE(icon.find("Icon (32 x 32)"), std::string::npos) << icon.substr(0, 200);
}

TEST_F(SettingsDialogTest, ShowsTheLogoTheSeparatorOnWhite) {
    Start(SettingsFile("5"));
    int width = 0, height = 0;
    std::vector<std::uint32_t> logo = desktop::read_bitmap24(
        std::filesystem::path(PELANDRA_SOURCE_DIR) / "assets/pictures/settings_logo.bmp", width, height);
    ASSERT_EQ(width, 132);
    ASSERT_EQ(height, 76);
    EXPECT_EQ(m_display->pixels(m_window, {32, 16, width, height}), logo);

    // The separator runs along row 136 from 8 to 192, on the white ground.
    std::vector<std::uint32_t> above = m_display->pixels(m_window, {8, 135, 185, 1});
    std::vector<std::uint32_t> line = m_display->pixels(m_window, {9, 136, 183, 1});
    std::vector<std::uint32_t> below = m_display->pixels(m_window, {8, 137, 185, 1});
    EXPECT_EQ(above, std::vector<std::uint32_t>(185, 0xFFFFFF));
    EXPECT_EQ(below, std::vector<std::uint32_t>(185, 0xFFFFFF));
    for (std::uint32_t pixel : line) EXPECT_NE(pixel, 0xFFFFFFu);
    // The ground left of the logo and right of the bar.
    EXPECT_EQ(m_display->pixels(m_window, {2, 2, 20, 100}), std::vector<std::uint32_t>(2000, 0xFFFFFF));
    EXPECT_EQ(m_display->pixels(m_window, {170, 100, 30, 30}), std::vector<std::uint32_t>(900, 0xFFFFFF));
}

TEST_F(SettingsDialogTest, FocusWalksFromThePictureToCloseWebsiteBarAndBox) {
    Start(SettingsFile("5"));
    // The pointer rests on the dialog, away from its controls.
    m_display->xdotool({"mousemove", "--window", m_window, "10", "130"});
    m_display->key("Tab Tab Tab Up");  // Close, web site, the bar: one step up
    m_display->key("Tab");             // the box
    EXPECT_EQ(m_display->copy_focused_text(), "6");
    m_display->key("shift+Tab shift+Tab space");  // back past the bar to the web-site button
    EXPECT_EQ(m_browser->addresses(), std::vector<std::string>{pelandra::config::kVendorUrl});
    m_display->key("shift+Tab space");  // Close
    EXPECT_EQ(m_saver->wait_for_exit(10.0), 0);
    EXPECT_EQ(desktop::read_file(SettingsPath()), SettingsFile("6"));
}

}  // namespace
}  // namespace settings
