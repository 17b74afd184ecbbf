// The settings dialog's mirror between bar and amount, in process: the range
// is read from the bar at every conversion, so a bar with another range (or
// one turned upside down) still shows (Min + Max) - position.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "pelandra_config.h"
#include "saver/frmSettings.h"
#include "saver/website_caption.h"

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

// The web-site button's caption with the runtime's own measure: the width
// its text may take is that of the button's designed 105 pixels less the
// bevel and a pixel of air, 3 pixels each side, at 15 window units a pixel.
constexpr float kCaptionWidth = 99 * 15.0f;

struct CaptionCase {
    const char* domain;
    bool names_domain;
};

void PrintTo(const CaptionCase& c, std::ostream* os) { *os << c.domain; }

class WebsiteCaptionTest : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(WebsiteCaptionTest, TakesTheLargestSizeThatFitsOrNamesNoDomain) {
    const CaptionCase& c = GetParam();
    frmSettings form;
    const Control& button = form.CmdWebsite;
    const std::string visit = std::string("Visit ") + c.domain;
    ASSERT_GT(button.TextWidth(visit, 8.0f), 0.0f) << "no screen to measure on";
    // The measure grows with the text and with the size.
    EXPECT_GT(button.TextWidth(visit + "x", 8.0f), button.TextWidth(visit, 8.0f));
    EXPECT_GT(button.TextWidth(visit, 8.0f), button.TextWidth(visit, 6.0f));

    const WebsiteCaption caption = website_caption(button, c.domain, kCaptionWidth);
    if (!c.names_domain) {
        EXPECT_EQ(caption.text, "Visit web site");
        EXPECT_EQ(caption.points, button.Font().Size);
        EXPECT_GT(button.TextWidth(visit, 6.0f), kCaptionWidth);
        return;
    }
    EXPECT_EQ(caption.text, visit);
    EXPECT_GE(caption.points, 6.0f);
    EXPECT_LE(caption.points, button.Font().Size);
    EXPECT_LE(button.TextWidth(visit, caption.points), kCaptionWidth);
    // Half a point larger would not fit, unless it is the dialog's own size.
    if (caption.points < button.Font().Size) {
        EXPECT_GT(button.TextWidth(visit, caption.points + 0.5f), kCaptionWidth);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Domains, WebsiteCaptionTest,
    ::testing::Values(CaptionCase{"ab.io", true}, CaptionCase{"www.example.com", true},
                      CaptionCase{"downloads.a-very-long-vendor-name-for-screen-savers.example.com", false}));

TEST(WebsiteCaptionTest, ShortDomainKeepsTheDialogsSizeAndTheLoadSetsTheButton) {
    frmSettings form;
    const WebsiteCaption short_one = website_caption(form.CmdWebsite, "ab.io", kCaptionWidth);
    EXPECT_EQ(short_one.text, "Visit ab.io");
    EXPECT_EQ(short_one.points, 8.0f);

    // The build's own vendor address, as the dialog shows it on load.
    const WebsiteCaption expected = website_caption(form.CmdWebsite, pelandra::config::kVendorDomain, kCaptionWidth);
    form.fit_website_caption();
    EXPECT_EQ(form.CmdWebsite.Caption(), expected.text);
    EXPECT_EQ(form.CmdWebsite.Font().Size, expected.points);
    EXPECT_EQ(form.CmdWebsite.Caption(), std::string("Visit ") + pelandra::config::kVendorDomain);
}

}  // namespace
