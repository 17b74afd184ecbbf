// The design of the mailer window: its look, the controls with their texts
// and limits, where each one stands, and the focus order.
#include "email/FrmEmail.h"

#include "embedded/kMailerIcon.h"
#include "embedded/kMailerPicture.h"
#include "embedded/kMailerPictureAt1_5.h"
#include "embedded/kMailerPictureAt2.h"
#include "pelandra_config.h"

namespace {

constexpr COLORREF kDarkBlue = 0xC00000;  // red 0, green 0, blue 192
// Holds for the five friend boxes and the user's own address; the first name, subject and message
// boxes get no limit here.
constexpr std::int32_t kAddressLimit = 50;

// The two headings use the dialog face in bold at its exact design size.
const FontSpec kHeadingFont{"MS Sans Serif", 8.25f, true};

void limit(TextBox& box, std::int32_t length) { box.SetMaxLength(length); }

}  // namespace

// The address comes from the constant that CommandSubmit_Click also submits to, so changing
// kVendorUrl changes both. The blank before the full stop keeps the stop from running into the
// address.
std::string default_message_text() {
    return std::string(
               "Here's a little something to wish you a Happy Valentine's Day... Please download "
               "Pelandra Screen Saver from ") +
           pelandra::config::kVendorUrl + " .\r\n";
}

// Form_Load centres the window by its width and height, so the size has to be set here, before
// loading.
FrmEmail::FrmEmail() { design(); }

void FrmEmail::design() {
    SetCaption("Pelandra Screen Saver");
    SetClassName("PelandraSend");
    SetBorderStyle(BorderStyle::FixedSingle);
    SetBackColor(vbButtonFace);
    SetClientSize(400, 489);
    SetIcon(kMailerIcon);

    LabelEmail.SetCaption(kAppealText);
    LabelEmail.SetForeColor(kDarkBlue);
    Frame1.SetCaption("");
    CommandNeverShow.SetCaption("Never Show");
    // Escape ends the mailer as Never Show does.
    CommandNeverShow.SetCancel(true);
    LabelSubmit.SetCaption("Please click Submit only once. It takes a couple seconds to process.");
    CommandSubmit.SetCaption("Submit");

    LabelFriends.SetCaption("Your Friends E-mail ");
    LabelFriends.SetFont(kHeadingFont);
    // CommandSubmit_Click passes these same words to CheckEmailAddress, which starts its messages
    // with them, as in "Friend 1 does not contain a '@' in the e-mail address." A caption changed
    // here has to be changed there too.
    LabelFriend1.SetCaption("Friend 1");
    LabelFriend2.SetCaption("Friend 2");
    LabelFriend3.SetCaption("Friend 3");
    LabelFriend4.SetCaption("Friend 4");
    LabelFriend5.SetCaption("Friend 5");
    for (TextBox* box : {&TextFriend1, &TextFriend2, &TextFriend3, &TextFriend4, &TextFriend5})
        limit(*box, kAddressLimit);
    ImageEmail.SetPicture(kMailerPicture);
    ImageEmail.SetLargerPictures({kMailerPictureAt1_5, kMailerPictureAt2});

    LabelMess.SetCaption("Your Message ");
    LabelMess.SetFont(kHeadingFont);
    LabelFirstName.SetCaption("First name");
    LabelSubject.SetCaption("Subject");
    TextSubject.SetText("Happy Valentine's Day!");
    LabelMessage.SetCaption("Message");
    // The default text ends in a line break, so the box is made multi-line before the text goes
    // in.
    TextMessage.SetMultiLine(true);
    TextMessage.SetText(default_message_text());
    LabelYourEmail.SetCaption("Your e-mail");
    limit(TextYourEmail, kAddressLimit);

    // Both handlers keep a pointer to this form, so the form must stay where it was built while
    // its buttons can be clicked.
    CommandSubmit.Click = [this] { CommandSubmit_Click(); };
    CommandNeverShow.Click = [this] { CommandNeverShow_Click(); };

    // Each row gives left, top, width and height; rows naming Frame1 count from the frame, not the
    // window. TextFriend1 at 72, 40 thus stands near 88, 117 in the window. The lowest framed box
    // ends at 328 + 19 = 347, within the frame's 361.
    SetLayout({
        {LabelEmail, 16, 8, 367, 65},
        {Frame1, 16, 77, 369, 361},
        {LabelFriends, 16, 16, 169, 17, &Frame1},
        {LabelFriend1, 16, 42, 49, 17, &Frame1},
        {TextFriend1, 72, 40, 161, 19, &Frame1},
        {LabelFriend2, 16, 67, 49, 17, &Frame1},
        {TextFriend2, 72, 64, 161, 19, &Frame1},
        {LabelFriend3, 16, 91, 57, 17, &Frame1},
        {TextFriend3, 72, 88, 161, 19, &Frame1},
        {LabelFriend4, 16, 115, 57, 17, &Frame1},
        {TextFriend4, 72, 112, 161, 19, &Frame1},
        {LabelFriend5, 16, 139, 57, 17, &Frame1},
        {TextFriend5, 72, 136, 161, 19, &Frame1},
        {ImageEmail, 248, 40, 108, 110, &Frame1},
        {LabelMess, 16, 168, 129, 17, &Frame1},
        {LabelFirstName, 16, 193, 57, 17, &Frame1},
        {TextFirstName, 80, 192, 265, 19, &Frame1},
        {LabelSubject, 16, 218, 49, 17, &Frame1},
        {TextSubject, 80, 216, 265, 19, &Frame1},
        {LabelMessage, 16, 240, 57, 17, &Frame1},
        {TextMessage, 80, 240, 265, 83, &Frame1},
        {LabelYourEmail, 16, 330, 57, 17, &Frame1},
        {TextYourEmail, 80, 328, 265, 19, &Frame1},
        {CommandNeverShow, 16, 448, 89, 25},
        {LabelSubmit, 120, 448, 185, 33},
        {CommandSubmit, 312, 448, 73, 25},
    });
    // Submit comes before Never Show although it stands to its right, so Tab from the last box
    // reaches Submit first.
    SetTabOrder({&TextFriend1, &TextFriend2, &TextFriend3, &TextFriend4, &TextFriend5, &TextFirstName, &TextSubject,
                 &TextMessage, &TextYourEmail, &CommandSubmit, &CommandNeverShow});
}
