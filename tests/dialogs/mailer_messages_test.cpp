// The five messages of Submit on the real window: each one shown in a box
// captioned "Email" whose pixels equal a box showing the expected text, the
// window kept open with its fields as typed.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/mailer_fixture.h"
#include "pelandra_config.h"

namespace mailer {
namespace {

// One row of the table of checks: what is typed before Submit and the text the box must then show.
// An empty own address or first name means that field is never clicked, and it is not read back
// afterwards either.
struct MessageCase {
    const char* name;
    // The index counts from 0 into kFriend, while the messages count from 1: index 1 is the box
    // called "Friend 2".
    std::vector<std::pair<int, std::string>> friends;  // index, typed text
    std::string own;
    std::string first;
    std::string message;
};

// GoogleTest finds this by the argument's namespace and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }

// MailerTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class MailerMessageTest : public MailerTest, public ::testing::WithParamInterface<MessageCase> {
protected:
    // The box's inner area, its pixels, and a click on its OK button.
    std::vector<std::uint32_t> CaptureAndClose(const std::string& box) {
        desktop::Rect area = m_display->geometry(box);
        m_box_size = {area.width, area.height};
        // The pixels are read before the click, since the click closes the box.
        std::vector<std::uint32_t> pixels = m_display->pixels(box, {0, 0, area.width, area.height});
        // The click lands in the middle, 23 pixels above the bottom edge: in a box 300 by 100 it
        // goes to 150, 77.
        m_display->click(box, area.width / 2, area.height - 12 - 11);
        // The reference box is looked up by the same caption, so the first box must be gone or it
        // could be found again. An ASSERT cannot stand here, because the function returns a value.
        EXPECT_TRUE(m_display->window_gone(box));
        return pixels;
    }

    // The size of the box captured last, overwritten by each CaptureAndClose. It is compared as
    // well because equal pixel lists do not prove equal shapes: 20 by 30 and 30 by 20 both give
    // 600 pixels.
    std::pair<int, int> m_box_size{0, 0};
};

TEST_P(MailerMessageTest, ShowsItsMessageAndKeepsTheWindowAsItWas) {
    const MessageCase& c = GetParam();
    Start();
    for (const auto& [index, text] : c.friends) TypeInto(kFriend[index], text);
    if (!c.own.empty()) TypeInto(kYourEmail, c.own);
    if (!c.first.empty()) TypeInto(kFirstName, c.first);
    Click(kSubmit);

    std::string box = m_display->find_window("Email");
    ASSERT_FALSE(box.empty()) << "no message box captioned Email; the windows are:\n"
                              << desktop::run({"xwininfo", "-root", "-tree"}, m_display->environment()).output;
    std::vector<std::uint32_t> shown = CaptureAndClose(box);
    // Copied now, before the capture of the reference box replaces it.
    std::pair<int, int> shown_size = m_box_size;

    // The reference runs on the mailer's own display, so both boxes are drawn under the same
    // conditions and can be compared pixel by pixel.
    desktop::Process reference({MSGBOX_REFERENCE, c.message}, m_display->environment(), m_temp.path() / "ref.log");
    std::string reference_box = m_display->find_window("Email");
    ASSERT_FALSE(reference_box.empty());
    std::vector<std::uint32_t> expected = CaptureAndClose(reference_box);
    EXPECT_EQ(shown_size, m_box_size);
    // Compared inside EXPECT_TRUE so that a failure names the message instead of dumping two pixel
    // lists.
    EXPECT_TRUE(shown == expected) << "the box does not show \"" << c.message << "\"";
    EXPECT_EQ(reference.wait_for_exit(10.0), 0);

    ASSERT_TRUE(m_mailer->running());
    // The typed fields read back as typed. (An empty box has nothing to copy,
    // so the fields left empty are not read.)
    for (const auto& [index, text] : c.friends) EXPECT_EQ(TextOf(kFriend[index]), text);
    if (!c.own.empty()) {
        EXPECT_EQ(TextOf(kYourEmail), c.own);
    }
    if (!c.first.empty()) {
        EXPECT_EQ(TextOf(kFirstName), c.first);
    }
    // Nothing was opened: the mailer is ended with Never Show, which opens
    // nothing, and once it and all it started have gone, no address came.
    Click(kNeverShow);
    EXPECT_EQ(m_mailer->wait_for_exit(10.0), 0);
    ASSERT_TRUE(m_mailer->wait_for_output_end()) << "a program the mailer started is still running";
    EXPECT_TRUE(m_browser->received().empty());
}

// Several rows hold more than one mistake and so pin the order of the checks. "NoOwnAddress" lacks
// the first name too, yet the address is reported; "bad" is no valid friend, yet the own address
// without '@' comes first; of "a@bc" and "zzz" the earlier box is named. Three blanks count as no
// friend.
INSTANTIATE_TEST_SUITE_P(
    Checks, MailerMessageTest,
    ::testing::Values(
        MessageCase{"NoFriend",
                    {{1, "   "}},
                    "me@x.org",
                    "Ann",
                    "You forgot a friend's e-mail address. Please enter at least one valid e-mail address. Thanks."},
        MessageCase{"NoOwnAddress",
                    {{1, "a@b.c"}},
                    "",
                    "",
                    "You forgot to enter your e-mail address. Please enter a valid e-mail address. Thanks."},
        MessageCase{"OwnAddressWithoutAtSign",
                    {{0, "bad"}},
                    "me.x.org",
                    "Ann",
                    "Your e-mail does not contain a '@' in the e-mail address."},
        MessageCase{"SecondFriendWithoutFullStop",
                    {{0, "a@b.c"}, {1, "a@bc"}, {3, "zzz"}},
                    "me@x.org",
                    "Ann",
                    "Friend 2 does not contain a '.' in the e-mail address."},
        MessageCase{"NoFirstName", {{4, "e@f.g"}}, "me@x.org", "", "You forgot to enter your first name."}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// The first Submit fails only for the missing first name; the second must use the fields kept from
// before.
TEST_F(MailerTest, SubmitAfterAFailedCheckChecksAgainAndSends) {
    Start();
    TypeInto(kFriend[1], "a@b.c");
    TypeInto(kYourEmail, "me@x.org");
    Click(kSubmit);
    std::string box = m_display->find_window("Email");
    ASSERT_FALSE(box.empty());
    desktop::Rect area = m_display->geometry(box);
    m_display->click(box, area.width / 2, area.height - 12 - 11);
    ASSERT_TRUE(m_display->window_gone(box));

    TypeInto(kFirstName, "Ann");
    Click(kSubmit);
    EXPECT_EQ(m_mailer->wait_for_exit(10.0), 0);
    ASSERT_TRUE(m_mailer->wait_for_output_end()) << "the browser the mailer started is still running";
    EXPECT_EQ(m_browser->received(), std::vector<std::string>{std::string(pelandra::config::kVendorUrl) +
                                                              "/emsoftware.php?s=8&te=,a@b.c,,,&fe=me@x.org&n=Ann"});
}

// A browser that cannot start: the mailer says so in a warning box of its
// own caption, keeps its window as typed, and a second Submit tries again.
TEST_F(MailerTest, ABrowserThatCannotStartIsToldAndTheWindowStays) {
    // Must be set before Start, which reads it when it builds the mailer's environment.
    m_browser_entry = "BROWSER=" + (m_temp.path() / "no-such-browser").string();
    Start();
    TypeInto(kFriend[2], "a@b.c");
    TypeInto(kFirstName, "Ann");
    TypeInto(kYourEmail, "me@x.org");
    const std::string expected =
        "The web page could not be opened: No application is associated with the specified file for this operation.";
    // Nothing is typed again between the two rounds, so the second one also proves that the fields
    // survived the first.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Click(kSubmit);
        std::string box = m_display->find_window("Email");
        ASSERT_FALSE(box.empty()) << "Submit showed no message; the mailer "
                                  << (m_mailer->running() ? "still runs" : "ended");
        desktop::Rect area = m_display->geometry(box);
        std::vector<std::uint32_t> shown = m_display->pixels(box, {0, 0, area.width, area.height});
        m_display->click(box, area.width / 2, area.height - 12 - 11);
        ASSERT_TRUE(m_display->window_gone(box));

        // The caption passed here is the one the lookup below searches for.
        desktop::Process reference({MSGBOX_REFERENCE, expected, "Email", "warning"}, m_display->environment(),
                                   m_temp.path() / "ref.log");
        std::string reference_box = m_display->find_window("Email");
        ASSERT_FALSE(reference_box.empty());
        desktop::Rect expected_area = m_display->geometry(reference_box);
        std::vector<std::uint32_t> wanted =
            m_display->pixels(reference_box, {0, 0, expected_area.width, expected_area.height});
        m_display->click(reference_box, expected_area.width / 2, expected_area.height - 12 - 11);
        ASSERT_TRUE(m_display->window_gone(reference_box));
        EXPECT_EQ(reference.wait_for_exit(10.0), 0);
        EXPECT_EQ(area.width, expected_area.width);
        EXPECT_EQ(area.height, expected_area.height);
        EXPECT_TRUE(shown == wanted) << "the box does not show \"" << expected << "\"";

        ASSERT_TRUE(m_mailer->running());
        EXPECT_EQ(TextOf(kFriend[2]), "a@b.c");
        EXPECT_EQ(TextOf(kFirstName), "Ann");
        EXPECT_EQ(TextOf(kYourEmail), "me@x.org");
    }
    Click(kNeverShow);
    EXPECT_EQ(m_mailer->wait_for_exit(10.0), 0);
}

}  // namespace
}  // namespace mailer
