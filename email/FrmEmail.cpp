// The mailer window's handlers: centring on load, the checks and the
// submission of Submit, and the ways out, which all end the program.
#include "email/FrmEmail.h"

#include <array>

#include "email/submission_address.h"
#include "pelandra_config.h"
#include "platform/forms/failure_reason.h"
#include "platform/runtime.h"
#include "platform/win32.h"

namespace {

// Where a window edge goes so that the window stands centred: the space left
// is rounded to whole window units and halved, dropping the remainder, so an
// odd unit ends up on the right or at the bottom.
float centred_edge(float screen_size, float window_size) {
    return static_cast<float>(rt::Div32(rt::CLng(screen_size - window_size), 2));
}

}  // namespace

void FrmEmail::Form_Load() {
    m_bSubmitted = false;
    // The design's start position is not relied on: the window puts itself
    // in the middle of the screen, whatever the toolkit would choose.
    SetLeft(centred_edge(Screen.Width(), Width()));
    SetTop(centred_edge(Screen.Height(), Height()));
}

void FrmEmail::CommandSubmit_Click() {
    // Clicks that arrive while a passed submission is being handed over are
    // ignored, so the friends get one mail however often Submit is pressed.
    if (m_bSubmitted) return;
    m_bAddressError = false;

    std::string all_friends =
        TextFriend1.Text() + TextFriend2.Text() + TextFriend3.Text() + TextFriend4.Text() + TextFriend5.Text();
    if (rt::Trim(all_friends).empty()) {
        show_message(kNoFriendMessage);
        return;
    }
    if (rt::Trim(TextYourEmail.Text()).empty()) {
        show_message(kNoOwnAddressMessage);
        return;
    }

    // The user's own address is checked first, then the friends in order. At
    // most one address message per click: once a check fails, the later
    // fields are left for the next click.
    CheckEmailAddress(TextYourEmail.Text(), "Your e-mail");
    const std::array<std::pair<TextBox*, const char*>, 5> friends{{
        {&TextFriend1, "Friend 1"},
        {&TextFriend2, "Friend 2"},
        {&TextFriend3, "Friend 3"},
        {&TextFriend4, "Friend 4"},
        {&TextFriend5, "Friend 5"},
    }};
    for (const auto& [box, label] : friends) {
        if (!m_bAddressError) CheckEmailAddress(box->Text(), label);
    }
    if (m_bAddressError) return;

    if (rt::Trim(TextFirstName.Text()).empty()) {
        show_message(kNoFirstNameMessage);
        return;
    }

    m_bSubmitted = true;
    // The user sees the values that are sent: the boxes are trimmed first,
    // and the address takes them from the boxes.
    TextYourEmail.SetText(rt::Trim(TextYourEmail.Text()));
    TextFirstName.SetText(rt::Trim(TextFirstName.Text()));

    std::string friends_list = build_friends_list(
        {TextFriend1.Text(), TextFriend2.Text(), TextFriend3.Text(), TextFriend4.Text(), TextFriend5.Text()});
    std::string address = build_submission_address(pelandra::config::kVendorUrl, friends_list, TextYourEmail.Text(),
                                                   TextFirstName.Text());
    std::int32_t lResult = OpenWebAddress(address);
    if (lResult <= 32) {
        // Nothing reached the web site. The window stays with everything
        // typed, and Submit may be pressed again once a browser can start.
        m_bSubmitted = false;
        show_warning(kNotOpenedMessage + pelandra::shell_execute_reason(lResult) + ".");
        return;
    }
    Unload();
}

void FrmEmail::CheckEmailAddress(const std::string& sAddress, const std::string& sLabel) {
    // A blank friend field is allowed; the handler has already made sure that
    // some friend was given.
    if (rt::Trim(sAddress).empty()) return;
    if (sAddress.find('@') == std::string::npos) {
        show_message(sLabel + kNoAtSignMessage);
        m_bAddressError = true;
        return;
    }
    if (sAddress.find('.') == std::string::npos) {
        show_message(sLabel + kNoFullStopMessage);
        m_bAddressError = true;
    }
}

void FrmEmail::CommandNeverShow_Click() { Unload(); }

void FrmEmail::Form_Unload(std::int16_t& Cancel) {
    (void)Cancel;
    // Nothing is written anywhere: whether the mailer comes again is the
    // saver's decision alone.
    End();
}

void FrmEmail::show_message(const std::string& sText) { MsgBox(sText, vbOKOnly); }

void FrmEmail::show_warning(const std::string& sText) { MsgBox(sText, vbExclamation); }

std::int32_t FrmEmail::OpenWebAddress(const std::string& sAddress) {
    // No owner window and no verb: the system's default action for a web
    // address, which is the user's browser.
    HINSTANCE result = ShellExecuteA(nullptr, nullptr, sAddress.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return static_cast<std::int32_t>(reinterpret_cast<INT_PTR>(result));
}
