// The amount in the settings dialog: what it shows for a stored amount, what
// the arrows do, and what Close writes back into the settings file.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "dialogs/settings_dialog_fixture.h"
#include "pelandra_config.h"

namespace settings {
namespace {

enum class Arrow { Up, Down };

struct AmountCase {
    const char* name;
    std::optional<std::string> stored;  // nullopt: no "scHeartAmt" line
    std::string shown;
    std::vector<std::pair<Arrow, std::string>> clicks;  // arrow, amount shown after it
    std::string written;
};

void PrintTo(const AmountCase& c, std::ostream* os) { *os << c.name; }

class SettingsAmountTest : public SettingsDialogTest, public ::testing::WithParamInterface<AmountCase> {};

TEST_P(SettingsAmountTest, ShowsTheStoredAmountFollowsTheArrowsAndWritesItBack) {
    const AmountCase& c = GetParam();
    Start(SettingsFile(c.stored));
    EXPECT_EQ(Amount(), c.shown);
    for (const auto& [arrow, shown] : c.clicks) {
        Click(arrow == Arrow::Up ? kUpArrow : kDownArrow);
        EXPECT_EQ(Amount(), shown);
    }
    CloseAndWait();
    // Only the amount's line changes; every other byte stays.
    EXPECT_EQ(desktop::read_file(SettingsPath()), SettingsFile(c.written));
}

INSTANTIATE_TEST_SUITE_P(
    Stored, SettingsAmountTest,
    ::testing::Values(AmountCase{"Five", "5", "5", {{Arrow::Up, "6"}}, "6"},
                      AmountCase{"TwentyAtTheTop", "20", "20", {{Arrow::Up, "20"}, {Arrow::Down, "19"}}, "19"},
                      AmountCase{"OneAtTheBottom", "1", "1", {{Arrow::Down, "1"}, {Arrow::Up, "2"}}, "2"},
                      AmountCase{"ElevenStandsAtTheDesignedPosition", "11", "11", {}, "11"},
                      // No change notification for the designed position: the box keeps the
                      // text as read, and Close writes the amount the bar stands for.
                      AmountCase{"ElevenWithAFractionShownAsRead", "11.0", "11.0", {}, "11"},
                      AmountCase{"ElevenAsReadThenMoved", "11.0", "11.0", {{Arrow::Up, "12"}}, "12"},
                      AmountCase{"SevenAndAHalfRoundsToSeven", "7.5", "7", {}, "7"},
                      AmountCase{"EightAndAHalfRoundsToNine", "8.5", "9", {}, "9"},
                      AmountCase{"LeadingZeroWrittenPlain", "05", "5", {}, "5"},
                      // Amounts that give no position: a number beyond an end stands at
                      // that end, anything else at the designed position (amount 11).
                      AmountCase{"KeyAbsent", std::nullopt, "11", {{Arrow::Up, "12"}}, "12"},
                      AmountCase{"Empty", "", "11", {}, "11"}, AmountCase{"NotANumber", "abc", "11", {}, "11"},
                      AmountCase{"Zero", "0", "1", {}, "1"}, AmountCase{"Negative", "-3", "1", {{Arrow::Up, "2"}}, "2"},
                      AmountCase{"TwentyFive", "25", "20", {{Arrow::Down, "19"}}, "19"},
                      AmountCase{"BeyondSixteenBits", "32767", "20", {}, "20"},
                      AmountCase{"JustAboveTwenty", "20.6", "20", {}, "20"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(SettingsDialogTest, WithoutASettingsFileOpensAtElevenAndCreatesTheFile) {
    Start(std::nullopt);
    EXPECT_EQ(Amount(), "11");
    CloseAndWait();
    std::string written = desktop::read_file(SettingsPath());
    EXPECT_EQ(written.find("[settings]"), 0u) << written;
    EXPECT_NE(written.find("scHeartAmt=11"), std::string::npos) << written;
}

TEST_F(SettingsDialogTest, ClosingFromTheTitleBarWritesTheAmountToo) {
    Start(SettingsFile("5"), desktop::WindowManager::openbox);
    Click(kUpArrow);
    Click(kUpArrow);
    EXPECT_EQ(Amount(), "7");
    m_display->click_title_bar_close(m_window);
    EXPECT_EQ(m_saver->wait_for_exit(10.0), 0);
    EXPECT_EQ(desktop::read_file(SettingsPath()), SettingsFile("7"));
}

TEST_F(SettingsDialogTest, WebsiteButtonOpensTheVendorsAddressAndTheDialogStays) {
    Start(SettingsFile("5"));
    Click(kWebsite);
    EXPECT_EQ(m_browser->addresses(), std::vector<std::string>{pelandra::config::kVendorUrl});
    // The dialog stays: it answers the arrow after the web-site button.
    Click(kUpArrow);
    EXPECT_EQ(Amount(), "6");
    EXPECT_TRUE(m_saver->running());
    EXPECT_FALSE(m_display->find_window(kCaption, 1.0).empty());
    CloseAndWait();
    EXPECT_EQ(desktop::read_file(SettingsPath()), SettingsFile("6"));
    ASSERT_TRUE(m_saver->wait_for_output_end()) << "the browser the dialog started is still running";
    EXPECT_EQ(m_browser->received().size(), 1u);
}

}  // namespace
}  // namespace settings
