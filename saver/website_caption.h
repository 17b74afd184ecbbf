// The caption of the settings dialog's web-site button: "Visit " and the
// vendor's domain, which a long domain would run out of the button's
// designed box; the text is then set smaller, and only where even the
// smallest readable size does not fit does the button name no domain.
#pragma once

#include <string>

#include "platform/forms.h"

struct WebsiteCaption {
    std::string text;
    float points;  // the font size the text is shown at
};

// The caption for `sDomain` on `oButton`, whose text may take `fWidth` window
// units: at the button's own font size when it fits there, otherwise at the
// largest smaller size (in half points, down to 6) at which it fits, measured
// by the runtime in the button's face; "Visit web site" at the button's own
// size when it fits at none of them.
WebsiteCaption website_caption(const Control& oButton, const std::string& sDomain, float fWidth);
