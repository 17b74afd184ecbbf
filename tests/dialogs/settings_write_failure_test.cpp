// A settings file that cannot be written: Close tells the user, in a warning
// box of the dialog's own kind, which file could not be written and the
// system's reason, then ends as always, the file as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "dialogs/settings_dialog_fixture.h"

namespace settings {
namespace {

struct LockCase {
    const char* name;
    bool lock_folder;  // false: the file itself is read-only
};

// A program folder that cannot be written sends the settings to the user's
// own file; a user settings folder that cannot be made leaves the folder's
// file as the one to write.
const char* kNoUserSettingsFolder = "XDG_CONFIG_HOME=/dev/null/config";

void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }

class SettingsWriteFailure : public SettingsDialogTest, public ::testing::WithParamInterface<LockCase> {
protected:
    // The box's inner area and its pixels; then its OK button is pressed.
    std::vector<std::uint32_t> CaptureAndClose(const std::string& box, desktop::Rect& area) {
        area = m_display->geometry(box);
        std::vector<std::uint32_t> pixels = m_display->pixels(box, {0, 0, area.width, area.height});
        m_display->click(box, area.width / 2, area.height - 12 - 11);
        EXPECT_TRUE(m_display->window_gone(box));
        return pixels;
    }

    // The window of that caption that is not the dialog itself.
    std::string OtherWindow(const std::string& caption, double seconds) const {
        for (const std::string& id : m_display->find_windows(caption, seconds))
            if (id != m_window) return id;
        return {};
    }
};

TEST_P(SettingsWriteFailure, CloseTellsWhichFileAndWhyThenEnds) {
    const LockCase& c = GetParam();
    Start(SettingsFile("5"), desktop::WindowManager::none, {kNoUserSettingsFolder});
    const std::string before = desktop::read_file(SettingsPath());
    chmod((c.lock_folder ? m_program : SettingsPath()).c_str(), c.lock_folder ? 0555 : 0444);
    Click(kUpArrow);
    ASSERT_EQ(Amount(), "6");
    Click(kClose);

    // The box comes up beside the dialog, or the program ends without one.
    std::string box;
    while (box.empty() && m_saver->running()) box = OtherWindow(kCaption, 1.0);
    ASSERT_FALSE(box.empty()) << "Close showed no message; the program "
                              << (m_saver->wait_for_exit(0) ? "ended" : "still runs");
    EXPECT_TRUE(m_saver->running()) << "the program did not wait for the message";
    desktop::Rect shown_area;
    std::vector<std::uint32_t> shown = CaptureAndClose(box, shown_area);
    EXPECT_EQ(m_saver->wait_for_exit(10.0), 0);
    chmod(m_program.c_str(), 0755);
    EXPECT_EQ(desktop::read_file(SettingsPath()), before);

    const std::string expected =
        "The amount of hearts could not be saved to " + SettingsPath().string() + ": " + std::strerror(EACCES) + ".";
    desktop::Process reference({MSGBOX_REFERENCE, expected, kCaption, "warning"}, m_display->environment(),
                               m_temp.path() / "ref.log");
    std::string reference_box = m_display->find_window(kCaption);
    ASSERT_FALSE(reference_box.empty());
    desktop::Rect expected_area;
    std::vector<std::uint32_t> wanted = CaptureAndClose(reference_box, expected_area);
    EXPECT_EQ(shown_area.width, expected_area.width);
    EXPECT_EQ(shown_area.height, expected_area.height);
    EXPECT_TRUE(shown == wanted) << "the box does not show \"" << expected << "\"";
    EXPECT_EQ(reference.wait_for_exit(10.0), 0);
}

INSTANTIATE_TEST_SUITE_P(Locked, SettingsWriteFailure,
                         ::testing::Values(LockCase{"ReadOnlyFile", false},
                                           LockCase{"ReadOnlyFolderAndNoUserFolder", true}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace settings
