// The mailer window's designed texts, fonts and limits, read from the
// window object as the program builds it.
#include <gtest/gtest.h>

#include <string>

#include "email/FrmEmail.h"
#include "pelandra_config.h"

namespace {

TEST(MailerDesignTest, AppealTextShowsOneAmpersandBetweenFriendsAndFamily) {
    FrmEmail form;
    // DisplayText is the text as drawn, while Caption keeps the text as set. In a caption a single
    // ampersand marks an access key and a doubled one draws as "&", so the ampersand is checked on
    // the drawn text.
    const std::string shown = form.LabelEmail.DisplayText();
    EXPECT_NE(shown.find("to your friends & family so we"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("&&"), std::string::npos);
    // Position 0 means the caption begins with this sentence; the rest of the wording is left
    // open.
    EXPECT_EQ(form.LabelEmail.Caption().find("Thank-you for enjoying our screen saver. "), 0u);
    EXPECT_EQ(form.LabelEmail.ForeColor(), 0xC00000u);
}

TEST(MailerDesignTest, DefaultSubjectAndMessageCarryTheVendorsAddress) {
    FrmEmail form;
    EXPECT_EQ(form.TextSubject.Text(), "Happy Valentine's Day!");
    // The whole text is compared, so the blank before the full stop and the closing line break
    // count too. The address comes from the configuration, so another vendor address needs no
    // change here.
    EXPECT_EQ(form.TextMessage.Text(),
              std::string("Here's a little something to wish you a Happy Valentine's Day... Please download "
                          "Pelandra Screen Saver from ") +
                  pelandra::config::kVendorUrl + " .\r\n");
    EXPECT_TRUE(form.TextMessage.MultiLine());
}

TEST(MailerDesignTest, HeadingsAreBoldWithTheirTrailingBlank) {
    FrmEmail form;
    EXPECT_EQ(form.LabelFriends.Caption(), "Your Friends E-mail ");
    EXPECT_EQ(form.LabelMess.Caption(), "Your Message ");
    for (const Label* heading : {&form.LabelFriends, &form.LabelMess}) {
        EXPECT_TRUE(heading->FontBold());
        EXPECT_FLOAT_EQ(heading->Font().Size, 8.25f);
    }
    // A plain label as the counterpart: bold belongs to the two headings, not to every label on
    // the form.
    EXPECT_FALSE(form.LabelFriend1.FontBold());
}

TEST(MailerDesignTest, AddressBoxesTakeFiftyCharactersAndTheOthersAny) {
    FrmEmail form;
    for (const TextBox* box : {&form.TextFriend1, &form.TextFriend2, &form.TextFriend3, &form.TextFriend4,
                               &form.TextFriend5, &form.TextYourEmail})
        EXPECT_EQ(box->MaxLength(), 50);
    // A MaxLength of 0 means no limit, not an empty box.
    for (const TextBox* box : {&form.TextFirstName, &form.TextSubject, &form.TextMessage})
        EXPECT_EQ(box->MaxLength(), 0);
}

TEST(MailerDesignTest, ButtonsAndLabelsCarryTheirTexts) {
    FrmEmail form;
    EXPECT_EQ(form.Caption(), "Pelandra Screen Saver");
    EXPECT_EQ(form.CommandSubmit.Caption(), "Submit");
    EXPECT_EQ(form.CommandNeverShow.Caption(), "Never Show");
    EXPECT_EQ(form.LabelSubmit.Caption(), "Please click Submit only once. It takes a couple seconds to process.");
    // Paired with texts by index, so both lists must keep the same order and length: entry 5 is
    // LabelFirstName with "First name". LabelMessage is the field's label, not the heading
    // LabelMess.
    const Label* labels[] = {&form.LabelFriend1, &form.LabelFriend2, &form.LabelFriend3,
                             &form.LabelFriend4, &form.LabelFriend5, &form.LabelFirstName,
                             &form.LabelSubject, &form.LabelMessage, &form.LabelYourEmail};
    const char* texts[] = {"Friend 1",   "Friend 2", "Friend 3", "Friend 4",   "Friend 5",
                           "First name", "Subject",  "Message",  "Your e-mail"};
    for (std::size_t i = 0; i < std::size(texts); ++i) EXPECT_EQ(labels[i]->Caption(), texts[i]);
    EXPECT_TRUE(form.Frame1.Caption().empty());
}

}  // namespace
