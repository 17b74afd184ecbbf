// The settings dialog that edits the number of hearts. The scroll bar's
// position is the amount, mirrored over the bar's range so that the up arrow
// raises it; the box beside it shows the amount and is never read back.
// Closing the dialog, however it is closed, stores the amount and ends the
// program.
#pragma once

#include <cstdint>

#include "platform/forms.h"

class frmSettings : public Form {
public:
    frmSettings();

    void Form_Load() override;
    void Form_Unload(std::int16_t& Cancel) override;
    void VScrollHearts_Change();
    void CmdClose_Click();
    void CmdWebsite_Click();
    // "Visit " and the vendor's domain on the web-site button, set smaller
    // where the domain is long (website_caption.h). Runs on load.
    void fit_website_caption();

    PictureBox Picture1;
    Label LabelHearts;
    TextBox TextHearts;
    VScrollBar VScrollHearts;
    Line Line1;
    CommandButton CmdWebsite;
    CommandButton CmdClose;

private:
    // The amount as the bar stands: (Min + Max) - position.
    std::int16_t amount_of_bar() const;
    void place_unreadable_amount();
};
