// The mailer as a person uses it: typing into its fields, Tab, Submit, the
// message boxes, Never Show and the title bar.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "dialogs/mailer_fixture.h"
#include "pelandra_config.h"

namespace mailer {
namespace {

std::string Address(const std::string& friends, const std::string& own, const std::string& first) {
    return std::string(pelandra::config::kVendorUrl) + "/emsoftware.php?s=8&te=" + friends + "&fe=" + own +
           "&n=" + first;
}

struct Placement {
    int screen_width, screen_height;
    int left, top;
};

void PrintTo(const Placement& p, std::ostream* os) { *os << p.screen_width << " x " << p.screen_height; }

class MailerPlacementTest : public MailerTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(MailerPlacementTest, OpensCentredWithTheRemainderToTheRightAndBottom) {
    const Placement& p = GetParam();
    Start(p.screen_width, p.screen_height);
    // Under load the server has now and then been seen to report the
    // window at 1, 20 in the first moments after it appeared; the placement
    // is judged once the window has settled.
    desktop::Rect area = m_display->geometry(m_window);
    const desktop::Rect first = area;
    for (int i = 0; i < 100 && (area.x != p.left || area.y != p.top); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        area = m_display->geometry(m_window);
    }
    EXPECT_EQ(area.width, 400);
    EXPECT_EQ(area.height, 489);
    EXPECT_EQ(area.x, p.left) << "first seen at " << first.x << ", " << first.y;
    EXPECT_EQ(area.y, p.top) << "first seen at " << first.x << ", " << first.y;
}

INSTANTIATE_TEST_SUITE_P(Screens, MailerPlacementTest,
                         ::testing::Values(Placement{1920, 1080, 760, 295}, Placement{1921, 1081, 760, 296},
                                           Placement{1025, 769, 312, 140}));

TEST_F(MailerTest, CannotBeResizedAndCarriesItsIcon) {
    Start();
    std::string hints = desktop::run({"xprop", "-id", m_window, "WM_NORMAL_HINTS"}, m_display->environment()).output;
    EXPECT_NE(hints.find("minimum size: 400 by 489"), std::string::npos) << hints;
    EXPECT_NE(hints.find("maximum size: 400 by 489"), std::string::npos) << hints;
    std::string icon = desktop::run({"xprop", "-id", m_window, "_NET_WM_ICON"}, m_display->environment()).output;
    EXPECT_NE(icon.find("Icon (32 x 32)"), std::string::npos) << icon.substr(0, 200);
}

TEST_F(MailerTest, ShowsThePictureInsideTheFrameAtItsDesignedPlace) {
    Start();
    int width = 0, height = 0;
    // The picture's ground is transparent: the window lays it on its face
    // colour, the classic 212, 208, 200 here.
    std::vector<std::uint32_t> expected = desktop::read_png_over(
        std::filesystem::path(PELANDRA_SOURCE_DIR) / "assets/pictures/mailer.png", 0xD4D0C8u, width, height);
    ASSERT_EQ(width, 108);
    ASSERT_EQ(height, 110);
    // The frame stands at 16, 77 and the picture at 248, 40 inside it.
    EXPECT_EQ(m_display->pixels(m_window, {16 + 248, 77 + 40, width, height}), expected);
    // Its ground is the face it is shown on: the corners inside the picture
    // match the frame's face just beside it.
    const std::uint32_t face = m_display->pixels(m_window, {16 + 248 - 2, 77 + 40 + height - 1, 1, 1}).at(0);
    EXPECT_EQ(m_display->pixels(m_window, {16 + 248, 77 + 40 + height - 1, 1, 1}).at(0), face);
    EXPECT_EQ(m_display->pixels(m_window, {16 + 248 + width - 1, 77 + 40 + height - 1, 1, 1}).at(0), face);
}

TEST_F(MailerTest, FocusStartsInFriendOneAndTabFollowsTheDesignedOrder) {
    Start();
    // No click: the typing lands where the window put the focus.
    m_display->type("a@b.c");
    m_display->key("Tab Tab Tab Tab Tab");  // friends 2 to 5, then the first name
    m_display->type("Ann");
    m_display->key("Tab Tab Tab");  // subject, message, own address
    m_display->type("me@x.org");
    m_display->key("Tab space");  // Submit
    EXPECT_EQ(m_mailer->wait_for_exit(10.0), 0);
    ASSERT_TRUE(m_mailer->wait_for_output_end()) << "the browser the mailer started is still running";
    EXPECT_EQ(m_browser->received(), std::vector<std::string>{Address("a@b.c,,,,", "me@x.org", "Ann")});
}

TEST_F(MailerTest, TabFromSubmitReachesNeverShow) {
    Start();
    m_display->type("a@b.c");
    // Friends 2 to 5, first name, subject, message, own address, Submit, Never Show.
    m_display->key("Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab space");
    EXPECT_EQ(m_mailer->wait_for_exit(10.0), 0);
    ASSERT_TRUE(m_mailer->wait_for_output_end()) << "a program the mailer started is still running";
    EXPECT_TRUE(m_browser->received().empty());
}

TEST_F(MailerTest, SubmitSendsEachTypedValueEncodedAndTrimmedOnceOnly) {
    Start();
    TypeInto(kFriend[0], " a b@c.d&x=1 ");
    TypeInto(kFriend[2], "f,g@h.i");
    TypeInto(kFirstName, "  Ann Lee  ");
    TypeInto(kYourEmail, "  me+1@x.org  ");
    // Subject and message are never sent, whatever they hold.
    TypeInto(kSubject, " changed&te=x");
    TypeInto(kMessage, "other text");
    // Two clicks in a row: the second finds the submission under way.
    m_display->xdotool({"mousemove", "--window", m_window, std::to_string(kSubmit.x), std::to_string(kSubmit.y),
                        "click", "--repeat", "2", "--delay", "1", "1"});
    EXPECT_EQ(m_mailer->wait_for_exit(10.0), 0);
    ASSERT_TRUE(m_mailer->wait_for_output_end()) << "the browser the mailer started is still running";
    std::vector<std::string> sent = m_browser->received();
    EXPECT_EQ(sent, std::vector<std::string>{Address("a%20b@c.d%26x%3D1,,f%2Cg@h.i,,", "me%2B1@x.org", "Ann%20Lee")});
    ExpectProgramFolderUntouched();
}

TEST_F(MailerTest, NeverShowEndsTheProgramAndSendsAndWritesNothing) {
    Start();
    TypeInto(kFriend[0], "a@b.c");
    TypeInto(kFirstName, "Ann");
    TypeInto(kYourEmail, "me@x.org");
    Click(kNeverShow);
    EXPECT_EQ(m_mailer->wait_for_exit(10.0), 0);
    ASSERT_TRUE(m_mailer->wait_for_output_end()) << "a program the mailer started is still running";
    EXPECT_TRUE(m_browser->received().empty());
    ExpectProgramFolderUntouched();
}

TEST_F(MailerTest, ASecondStartAfterNeverShowShowsTheDesignedTextsAgain) {
    Start();
    TypeInto(kSubject, " and more");
    TypeInto(kMessage, "changed");
    Click(kNeverShow);
    ASSERT_EQ(m_mailer->wait_for_exit(10.0), 0);
    ASSERT_TRUE(m_display->window_gone(m_window));

    m_mailer = std::make_unique<desktop::Process>(std::vector<std::string>{(m_program / "pelandrasend").string()},
                                                  m_display->environment({m_browser->environment_entry()}),
                                                  m_temp.path() / "mailer2.log");
    m_window = m_display->find_window(kCaption);
    ASSERT_FALSE(m_window.empty());
    EXPECT_EQ(TextOf(kSubject), "Happy Valentine's Day!");
    // The box holds its line break as the toolkit does, a bare line feed.
    EXPECT_EQ(TextOf(kMessage), std::string("Here's a little something to wish you a Happy Valentine's Day... "
                                            "Please download Pelandra Screen Saver from ") +
                                    pelandra::config::kVendorUrl + " .\n");
    ExpectProgramFolderUntouched();
}

TEST_F(MailerTest, TheWindowManagersCloseEndsItLikeNeverShow) {
    Start(1920, 1080, desktop::WindowManager::openbox);
    TypeInto(kFriend[0], "a@b.c");
    TypeInto(kFirstName, "Ann");
    TypeInto(kYourEmail, "me@x.org");
    // The window manager's own close key: it asks the window to close. A busy
    // manager may not have given the window the focus yet, so the key is
    // pressed again until the program has gone.
    std::optional<int> status;
    for (int attempt = 0; attempt < 5 && !status; ++attempt) {
        m_display->key("alt+F4");
        status = m_mailer->wait_for_exit(2.0);
    }
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(m_mailer->wait_for_output_end()) << "a program the mailer started is still running";
    EXPECT_TRUE(m_browser->received().empty());
    ExpectProgramFolderUntouched();
}

TEST_F(MailerTest, TheTitleBarsCloseButtonEndsItLikeNeverShow) {
    Start(1920, 1080, desktop::WindowManager::openbox);
    TypeInto(kFriend[0], "a@b.c");
    TypeInto(kFirstName, "Ann");
    TypeInto(kYourEmail, "me@x.org");
    m_display->click_title_bar_close(m_window);
    EXPECT_EQ(m_mailer->wait_for_exit(10.0), 0);
    ASSERT_TRUE(m_mailer->wait_for_output_end()) << "a program the mailer started is still running";
    EXPECT_TRUE(m_browser->received().empty());
    ExpectProgramFolderUntouched();
}

TEST_F(MailerTest, AddressBoxesTakeFiftyCharactersTheNameAny) {
    Start();
    const std::string sixty(60, 'x');
    TypeInto(kFriend[0], sixty);
    EXPECT_EQ(TextOf(kFriend[0]), sixty.substr(0, 50));
    TypeInto(kYourEmail, sixty);
    EXPECT_EQ(TextOf(kYourEmail), sixty.substr(0, 50));
    TypeInto(kFirstName, sixty);
    EXPECT_EQ(TextOf(kFirstName), sixty);
    EXPECT_EQ(TextOf(kSubject), "Happy Valentine's Day!");
}

}  // namespace
}  // namespace mailer
