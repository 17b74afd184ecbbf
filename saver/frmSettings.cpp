#include "saver/frmSettings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "embedded/kSettingsIconPicture.h"
#include "embedded/kSettingsLogoPicture.h"
#include "embedded/kSettingsLogoPictureAt1_5.h"
#include "embedded/kSettingsLogoPictureAt2.h"
#include "pelandra_config.h"
#include "platform/forms/failure_reason.h"
#include "platform/runtime.h"
#include "platform/win32.h"
#include "saver/mScreenSaver.h"
#include "saver/mSettings.h"
#include "saver/mShared.h"
#include "saver/website_caption.h"

namespace {
// The web-site button's designed width in the design's pixels (at 96 dots
// per inch, 15 window units each), less on either side its bevel of two
// pixels, the pixel its focus mark is drawn on and a pixel of air.
constexpr float kTwipsPerDesignPixel = 15.0f;
constexpr float kWebsiteTextWidth = (105.0f - 2 * 4.0f) * kTwipsPerDesignPixel;
}  // namespace

frmSettings::frmSettings() {
    SetCaption("Pelandra Screen Saver");
    SetClassName("PelandraSettings");
    SetBorderStyle(BorderStyle::FixedSingle);
    SetBackColor(0xFFFFFF);
    SetClientSize(203, 179);
    SetStartUpPosition(StartUpPosition::CenterScreen);
    SetIcon(kSettingsIconPicture);

    Picture1.SetBackColor(0xFFFFFF);
    Picture1.SetBorderStyle(false);
    Picture1.SetPicture(kSettingsLogoPicture);
    Picture1.SetLargerPictures({kSettingsLogoPictureAt1_5, kSettingsLogoPictureAt2});
    LabelHearts.SetCaption("Amount of Hearts");
    LabelHearts.SetBackColor(0xFFFFFF);
    TextHearts.SetLocked(true);
    TextHearts.SetAlignment(Alignment::Center);
    TextHearts.SetMaxLength(3);
    // The range is set here once; every conversion reads it back from the bar.
    VScrollHearts.SetMin(1);
    VScrollHearts.SetMax(20);
    VScrollHearts.SetValue(10);
    VScrollHearts.SetSmallChange(1);
    VScrollHearts.SetLargeChange(1);
    // The design's caption; the load sets it smaller where it would not fit.
    CmdWebsite.SetCaption(std::string("Visit ") + pelandra::config::kVendorDomain);
    CmdClose.SetCaption("Close");
    // Escape closes the dialog as Close does, and so stores the shown amount.
    CmdClose.SetCancel(true);

    VScrollHearts.Change = [this] { VScrollHearts_Change(); };
    CmdWebsite.Click = [this] { CmdWebsite_Click(); };
    CmdClose.Click = [this] { CmdClose_Click(); };

    SetLayout({
        {Picture1, 32, 16, 132, 76},
        {LabelHearts, 24, 106, 89, 17},
        {TextHearts, 120, 104, 25, 19},
        {VScrollHearts, 144, 104, 17, 19},
        {Line1, 8, 136, 192, 136},
        {CmdWebsite, 8, 144, 105, 25},
        {CmdClose, 120, 144, 73, 25},
    });
    SetTabOrder({&Picture1, &CmdClose, &CmdWebsite, &VScrollHearts, &TextHearts});
}

void frmSettings::Form_Load() {
    fit_website_caption();
    std::string path = SettingsFilePath();
    ReadSetting("settings", "scHeartAmt", g_sHeartAmount, path);
    TextHearts.SetText(g_sHeartAmount);
    try {
        std::int16_t ends = rt::Add16(VScrollHearts.Max(), VScrollHearts.Min());
        double amount = rt::CDbl(g_sHeartAmount);
        // A new position makes the bar report the change at once, and the
        // handler rewrites the box; the stored amount that maps onto the
        // designed position leaves the box with the text as it was read.
        VScrollHearts.SetValue(rt::CInt(static_cast<double>(ends) - amount));
    } catch (const rt::RuntimeError&) {
        place_unreadable_amount();
    }
}

// A stored amount that gives no position must not keep the dialog from
// opening. A number beyond either end stands at that end, the way the user
// would find the bar after pushing it all the way; a text that is no number
// at all (an absent key reads as the empty text) leaves the bar where the
// design put it. Either way the box then shows the amount the bar stands for,
// and Close stores that.
void frmSettings::place_unreadable_amount() {
    std::int16_t low = std::min(VScrollHearts.Min(), VScrollHearts.Max());
    std::int16_t high = std::max(VScrollHearts.Min(), VScrollHearts.Max());
    if (rt::IsNumeric(g_sHeartAmount)) {
        double ends = static_cast<double>(VScrollHearts.Min()) + VScrollHearts.Max();
        double position = rt::RoundHalfEven(ends - rt::CDbl(g_sHeartAmount));
        VScrollHearts.SetValue(position < low ? low : high);
    }
    VScrollHearts_Change();
}

void frmSettings::fit_website_caption() {
    // Measured once the window stands, so in the sizes the screen draws.
    const WebsiteCaption caption = website_caption(CmdWebsite, pelandra::config::kVendorDomain, kWebsiteTextWidth);
    FontSpec font = CmdWebsite.Font();
    font.Size = caption.points;
    CmdWebsite.SetFont(font);
    CmdWebsite.SetCaption(caption.text);
}

std::int16_t frmSettings::amount_of_bar() const {
    return rt::Sub16(rt::Add16(VScrollHearts.Min(), VScrollHearts.Max()), VScrollHearts.Value());
}

void frmSettings::VScrollHearts_Change() { TextHearts.SetText(rt::CStr(amount_of_bar())); }

void frmSettings::CmdClose_Click() { Unload(); }

void frmSettings::CmdWebsite_Click() {
    // The dialog stays open; a browser that does not start is not reported.
    OpenWebAddress(pelandra::config::kVendorUrl);
}

void frmSettings::Form_Unload(std::int16_t& Cancel) {
    (void)Cancel;
    // The amount is stored on every close, changed or not, in its plain
    // decimal form: a stored "05" comes back as "5".
    g_sHeartAmount = rt::CStr(amount_of_bar());
    std::string path = SettingsFilePath();
    if (!WritePrivateProfileStringA("settings", "scHeartAmt", g_sHeartAmount.c_str(), path.c_str())) {
        // The user chose an amount and would otherwise believe it kept.
        const std::string sReason = pelandra::system_reason(GetLastError());
        MsgBox("The amount of hearts could not be saved to " + path + ": " + sReason + ".", vbExclamation);
    }
    End();
}
