// The keys of a desktop's dialogs: Escape closes the settings dialog as Close
// does (the shown amount is stored) and the mailer as Never Show does (nothing
// sent, nothing written); Return presses the button that has the focus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/mailer_fixture.h"
#include "dialogs/settings_dialog_fixture.h"
#include "pelandra_config.h"

namespace {

using mailer::MailerTest;
using settings::SettingsDialogTest;

TEST_F(SettingsDialogTest, EscapeClosesAndStoresTheShownAmount) {
    Start(settings::SettingsFile("5"));
    Click(settings::kUpArrow);
    ASSERT_EQ(Amount(), "6");
    m_display->key("Escape");
    EXPECT_EQ(m_saver->wait_for_exit(10.0), 0);
    EXPECT_EQ(desktop::read_file(SettingsPath()), settings::SettingsFile("6"));
}

TEST_F(SettingsDialogTest, ReturnPressesTheFocusedButton) {
    Start(settings::SettingsFile("5"));
    m_display->xdotool({"mousemove", "--window", m_window, "10", "130"});
    m_display->key("Tab Tab Return");  // from the picture past Close to the web-site button
    EXPECT_EQ(m_browser->addresses(), std::vector<std::string>{pelandra::config::kVendorUrl});
    ASSERT_TRUE(m_saver->running()) << "the web-site button closed the dialog";
    m_display->key("shift+Tab Return");  // Close
    EXPECT_EQ(m_saver->wait_for_exit(10.0), 0);
    EXPECT_EQ(desktop::read_file(SettingsPath()), settings::SettingsFile("5"));
}

TEST_F(MailerTest, EscapeEndsItLikeNeverShowWhereverTheFocusIs) {
    Start();
    m_display->type("a@b.c");  // the focus is in the first address box
    m_display->key("Tab Tab Tab Tab Tab");
    m_display->type("Ann");
    m_display->key("Escape");
    EXPECT_EQ(m_mailer->wait_for_exit(10.0), 0);
    EXPECT_TRUE(m_browser->addresses(1, 1.0).empty());
    ExpectProgramFolderUntouched();
}

TEST_F(MailerTest, ReturnPressesTheFocusedButton) {
    Start();
    m_display->type("a@b.c");
    m_display->key("Tab Tab Tab Tab Tab");
    m_display->type("Ann");
    m_display->key("Tab Tab Tab");  // subject, message, own address
    m_display->type("me@x.org");
    m_display->key("Tab Return");  // Submit
    EXPECT_EQ(m_mailer->wait_for_exit(10.0), 0);
    EXPECT_EQ(m_browser->addresses().size(), 1u);
}

}  // namespace
