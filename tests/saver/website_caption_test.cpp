// The settings dialog's web-site button: "Visit " and the vendor's domain,
// set smaller where it would not fit the button's designed width, measured
// by the runtime itself (on Linux FLTK's, on Windows the system's).
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "pelandra_config.h"
#include "saver/frmSettings.h"
#include "saver/website_caption.h"

namespace {

// The web-site button's caption with the runtime's own measure: the width
// its text may take is that of the button's designed 105 pixels less the
// bevel, the focus mark's pixel and a pixel of air, 4 pixels each side, at
// 15 window units a pixel.
constexpr float kCaptionWidth = 97 * 15.0f;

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
}

}  // namespace
