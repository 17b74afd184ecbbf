// The settings dialog's mirror between bar and amount, in process: the range
// is read from the bar at every conversion, so a bar with another range (or
// one turned upside down) still shows (Min + Max) - position.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "pelandra_config.h"
#include "saver/frmSettings.h"

namespace {

struct MirrorCase {
    std::int16_t min, max, position;
    std::string shown;
};

void PrintTo(const MirrorCase& c, std::ostream* os) { *os << c.min << ".." << c.max << " at " << c.position; }

class SettingsMirrorTest : public ::testing::TestWithParam<MirrorCase> {};

TEST_P(SettingsMirrorTest, TheBoxShowsTheBarsMirrorImage) {
    const MirrorCase& c = GetParam();
    frmSettings form;
    // From the designed 1..20 each of these ranges is reached with every
    // intermediate position allowed and every sum within 16 bits.
    form.VScrollHearts.SetMin(c.min);
    form.VScrollHearts.SetMax(c.max);
    form.VScrollHearts.SetValue(c.position);
    form.VScrollHearts_Change();
    EXPECT_EQ(form.TextHearts.Text(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Ranges, SettingsMirrorTest,
                         ::testing::Values(MirrorCase{1, 20, 16, "5"}, MirrorCase{1, 20, 1, "20"},
                                           MirrorCase{1, 20, 20, "1"}, MirrorCase{1, 30, 10, "21"},
                                           MirrorCase{20, 1, 5, "16"}, MirrorCase{-5, 5, 5, "-5"}));

TEST(SettingsMirrorTest, EveryMoveOfTheBarRewritesTheBox) {
    frmSettings form;
    ASSERT_EQ(form.VScrollHearts.Value(), 10);
    form.VScrollHearts.SetValue(16);
    EXPECT_EQ(form.TextHearts.Text(), "5");
    form.VScrollHearts.scroll_by(-1);  // the up arrow
    EXPECT_EQ(form.TextHearts.Text(), "6");
}

TEST(SettingsDesignTest, ControlsCarryTheirTextsAndSettings) {
    frmSettings form;
    EXPECT_EQ(form.Caption(), "Pelandra Screen Saver");
    EXPECT_EQ(form.LabelHearts.Caption(), "Amount of Hearts");
    EXPECT_EQ(form.LabelHearts.BackColor(), 0xFFFFFFu);
    EXPECT_EQ(form.Picture1.BackColor(), 0xFFFFFFu);
    EXPECT_EQ(form.CmdClose.Caption(), "Close");
    EXPECT_EQ(form.CmdWebsite.Caption(), std::string("Visit ") + pelandra::config::kVendorDomain);
    EXPECT_TRUE(form.TextHearts.Locked());
    EXPECT_EQ(form.TextHearts.GetAlignment(), Alignment::Center);
    EXPECT_EQ(form.TextHearts.MaxLength(), 3);
    EXPECT_EQ(form.VScrollHearts.Min(), 1);
    EXPECT_EQ(form.VScrollHearts.Max(), 20);
    EXPECT_EQ(form.VScrollHearts.Value(), 10);
    EXPECT_EQ(form.VScrollHearts.SmallChange(), 1);
    EXPECT_EQ(form.VScrollHearts.LargeChange(), 1);
}

}  // namespace
