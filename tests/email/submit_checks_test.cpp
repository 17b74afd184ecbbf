// The checks of Submit, in their order, with the exact messages. The window
// is not loaded: its boxes hold their texts all the same, and the messages
// are read where the window would show them. What a passing Submit does (the
// browser, the end of the program) is tested on the real program in
// tests/dialogs.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "email/FrmEmail.h"

namespace {

class CheckedFrmEmail : public FrmEmail {
public:
    std::vector<std::string> messages;
    using FrmEmail::m_bAddressError;
    using FrmEmail::m_bSubmitted;

    void Fill(const std::array<std::string, 5>& friends, const std::string& own, const std::string& first) {
        TextBox* boxes[] = {&TextFriend1, &TextFriend2, &TextFriend3, &TextFriend4, &TextFriend5};
        for (std::size_t i = 0; i < friends.size(); ++i) boxes[i]->SetText(friends[i]);
        TextYourEmail.SetText(own);
        TextFirstName.SetText(first);
    }

    std::vector<std::string> Texts() const {
        return {TextFriend1.Text(), TextFriend2.Text(),   TextFriend3.Text(),  TextFriend4.Text(),
                TextFriend5.Text(), TextYourEmail.Text(), TextFirstName.Text()};
    }

protected:
    void show_message(const std::string& sText) override { messages.push_back(sText); }
};

struct CheckCase {
    const char* name;
    std::array<std::string, 5> friends;
    std::string own;
    std::string first;
    std::string message;
    bool address_error;
};

const std::string kValid = "friend@example.org";

class SubmitCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(SubmitCheckTest, StopsAtTheFirstProblemWithOneMessageAndKeepsTheFields) {
    const CheckCase& c = GetParam();
    CheckedFrmEmail form;
    form.Fill(c.friends, c.own, c.first);
    std::vector<std::string> before = form.Texts();

    form.CommandSubmit_Click();

    EXPECT_EQ(form.messages, std::vector<std::string>{c.message});
    EXPECT_EQ(form.m_bAddressError, c.address_error);
    EXPECT_FALSE(form.m_bSubmitted);
    EXPECT_EQ(form.Texts(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Order, SubmitCheckTest,
    ::testing::Values(
        CheckCase{"NoFriendAtAll",
                  {"", "", "", "", ""},
                  "me@x.org",
                  "Ann",
                  "You forgot a friend's e-mail address. Please enter at least one valid e-mail address. Thanks.",
                  false},
        CheckCase{"FriendsOnlyBlanks",
                  {"  ", " ", "", "   ", " "},
                  "me@x.org",
                  "Ann",
                  "You forgot a friend's e-mail address. Please enter at least one valid e-mail address. Thanks.",
                  false},
        // The friend check comes first even when every other field is empty too.
        CheckCase{"NothingAtAll",
                  {"", "", "", "", ""},
                  "",
                  "",
                  "You forgot a friend's e-mail address. Please enter at least one valid e-mail address. Thanks.",
                  false},
        // No address is checked before the own address is there.
        CheckCase{"OwnAddressBlank",
                  {"no-at-sign", "", "", "", ""},
                  "   ",
                  "",
                  "You forgot to enter your e-mail address. Please enter a valid e-mail address. Thanks.",
                  false},
        // The own address is checked first; the friends are not checked then.
        CheckCase{"OwnAddressWithoutAtSign",
                  {"bad", "", "", "", ""},
                  "me.x.org",
                  "Ann",
                  "Your e-mail does not contain a '@' in the e-mail address.",
                  true},
        CheckCase{"OwnAddressWithoutFullStop",
                  {kValid, "", "", "", ""},
                  "me@xorg",
                  "Ann",
                  "Your e-mail does not contain a '.' in the e-mail address.",
                  true},
        CheckCase{"SecondFriendNamedFourthNotChecked",
                  {kValid, "a@bc", "", "worse", ""},
                  "me@x.org",
                  "Ann",
                  "Friend 2 does not contain a '.' in the e-mail address.",
                  true},
        CheckCase{"FifthFriendWithoutAtSign",
                  {"", "", "", "", "x.y"},
                  "me@x.org",
                  "Ann",
                  "Friend 5 does not contain a '@' in the e-mail address.",
                  true},
        // Blanks count as text for the address test: "a @" has its at sign
        // but no full stop.
        CheckCase{"FriendWithBlankAroundAtSign",
                  {" a @b ", "", "", "", ""},
                  "me@x.org",
                  "Ann",
                  "Friend 1 does not contain a '.' in the e-mail address.",
                  true},
        // The addresses are checked before the first name.
        CheckCase{"FirstNameBlank",
                  {"", "", kValid, "", ""},
                  "me@x.org",
                  "   ",
                  "You forgot to enter your first name.",
                  false},
        // An at sign and a full stop anywhere pass: here the stop stands
        // before the at sign.
        CheckCase{"FullStopBeforeAtSignPasses",
                  {"first.last@host", "", "", "", ""},
                  ".@",
                  "",
                  "You forgot to enter your first name.",
                  false}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(SubmitCheckTest, ASecondClickChecksAgainFromTheStart) {
    CheckedFrmEmail form;
    form.Fill({"bad", "", "", "", ""}, "me@x.org", "Ann");
    form.CommandSubmit_Click();
    ASSERT_EQ(form.messages.size(), 1u);
    EXPECT_TRUE(form.m_bAddressError);

    // Corrected, the address passes; the first name is the next problem.
    form.TextFriend1.SetText(kValid);
    form.TextFirstName.SetText("");
    form.CommandSubmit_Click();
    EXPECT_EQ(form.messages.back(), "You forgot to enter your first name.");
    EXPECT_FALSE(form.m_bAddressError);

    // And the same fault again gives its message again.
    form.TextFriend1.SetText("bad");
    form.CommandSubmit_Click();
    EXPECT_EQ(form.messages.back(), "Friend 1 does not contain a '@' in the e-mail address.");
    EXPECT_EQ(form.messages.size(), 3u);
}

TEST(SubmitCheckTest, IsIgnoredOnceASubmissionHasPassed) {
    CheckedFrmEmail form;
    form.m_bSubmitted = true;
    form.m_bAddressError = true;
    form.Fill({"", "", "", "", ""}, "", "");
    form.CommandSubmit_Click();
    EXPECT_TRUE(form.messages.empty());
    // Not even the error flag is touched: the click ends at its first step.
    EXPECT_TRUE(form.m_bAddressError);
}

}  // namespace
