#include "saver/website_caption.h"

namespace {
// Smaller than this the caption would be hard to read at all.
constexpr float kSmallestPoints = 6.0f;
constexpr float kPointStep = 0.5f;
}  // namespace

WebsiteCaption website_caption(const Control& oButton, const std::string& sDomain, float fWidth) {
    const std::string sVisit = "Visit " + sDomain;
    const float fDesigned = oButton.Font().Size;
    for (float fPoints = fDesigned; fPoints >= kSmallestPoints; fPoints -= kPointStep) {
        if (oButton.TextWidth(sVisit, fPoints) <= fWidth) return {sVisit, fPoints};
    }
    return {"Visit web site", fDesigned};
}
