// The mailer's only window: it thanks the user, asks for up to five friends'
// e-mail addresses, the user's first name and own address, and either submits
// them through the vendor's web site (Submit) or simply ends (Never Show).
// Every way out of the window ends the program; nothing is remembered.
#pragma once

#include <cstdint>
#include <string>

#include "platform/forms.h"

// The texts the window shows and the messages of its checks.
inline constexpr const char* kAppealText =
    "Thank-you for enjoying our screen saver. We only ask one favor... Please recommend this screen "
    "saver to your friends && family so we can keep this screen saver free from ads. A lot of work "
    "has been put into our screen savers and we would like to keep them free. Thanks for your "
    "support. This message will only appear once.";
inline constexpr const char* kNoFriendMessage =
    "You forgot a friend's e-mail address. Please enter at least one valid e-mail address. Thanks.";
inline constexpr const char* kNoOwnAddressMessage =
    "You forgot to enter your e-mail address. Please enter a valid e-mail address. Thanks.";
inline constexpr const char* kNoAtSignMessage = " does not contain a '@' in the e-mail address.";
inline constexpr const char* kNoFullStopMessage = " does not contain a '.' in the e-mail address.";
inline constexpr const char* kNoFirstNameMessage = "You forgot to enter your first name.";
// A submission whose address the browser did not take: the system's reason
// and a full stop follow.
inline constexpr const char* kNotOpenedMessage = "The web page could not be opened: ";

// The default text of the message box, ending with the vendor's address.
std::string default_message_text();

class FrmEmail : public Form {
public:
    FrmEmail();

    void Form_Load() override;
    void CommandSubmit_Click();
    void CommandNeverShow_Click();
    void Form_Unload(std::int16_t& Cancel) override;

    Label LabelEmail;
    Frame Frame1;
    Label LabelFriends;
    Label LabelFriend1;
    TextBox TextFriend1;
    Label LabelFriend2;
    TextBox TextFriend2;
    Label LabelFriend3;
    TextBox TextFriend3;
    Label LabelFriend4;
    TextBox TextFriend4;
    Label LabelFriend5;
    TextBox TextFriend5;
    Image ImageEmail;
    Label LabelMess;
    Label LabelFirstName;
    TextBox TextFirstName;
    Label LabelSubject;
    TextBox TextSubject;
    Label LabelMessage;
    TextBox TextMessage;
    Label LabelYourEmail;
    TextBox TextYourEmail;
    CommandButton CommandNeverShow;
    Label LabelSubmit;
    CommandButton CommandSubmit;

protected:
    // The message box of the checks. The tests of the checks read the
    // messages here instead of waiting in a modal box.
    virtual void show_message(const std::string& sText);
    // The warning box of a submission the browser did not take.
    virtual void show_warning(const std::string& sText);

    bool m_bAddressError = false;
    bool m_bSubmitted = false;

private:
    void design();
    void CheckEmailAddress(const std::string& sAddress, const std::string& sLabel);
    std::int32_t OpenWebAddress(const std::string& sAddress);
};
