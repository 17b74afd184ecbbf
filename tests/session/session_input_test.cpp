// Under a window manager, with another program's window holding the focus,
// the session still owns the keyboard and the pointer: every key ends it. A
// message box shown during the session gets the keys, and the session has
// them back if it goes on.
#include <gtest/gtest.h>
// After GoogleTest: Xlib's None and Bool macros would break it.
#include <X11/Xlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <ostream>
#include <sstream>

#include "session_fixture.h"

namespace session_test {
namespace {

class SessionUnderWindowManager : public SessionTest {
protected:
    SessionUnderWindowManager() : SessionTest(800, 600, desktop::WindowManager::openbox) {}

    // Whether a program holds the keyboard: the test's own connection asks
    // for it and is refused (and lets it go at once when it gets it).
    bool keyboard_held_by_another_client() const {
        ::Display* connection = XOpenDisplay(display().c_str());
        if (connection == nullptr) return false;
        int result =
            XGrabKeyboard(connection, DefaultRootWindow(connection), False, GrabModeAsync, GrabModeAsync, CurrentTime);
        if (result == GrabSuccess) XUngrabKeyboard(connection, CurrentTime);
        XCloseDisplay(connection);
        return result == AlreadyGrabbed;
    }

    bool wait_until_keyboard_held(double seconds = 10.0) const {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!keyboard_held_by_another_client()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            sleep_ms(50);
        }
        return true;
    }

    // Another program's window, given the focus by the window manager.
    void focus_another_window() {
        if (!m_other) {
            m_other = std::make_unique<desktop::Process>(
                std::vector<std::string>{"xmessage", "-geometry", "+20+20", "another program"}, screen().environment(),
                work() / "xmessage.log");
            m_other_window = screen().find_window("xmessage");
            ASSERT_FALSE(m_other_window.empty()) << "the other program's window did not appear";
        }
        xdo({"windowactivate", "--sync", m_other_window});
        std::string focus = xdo({"getwindowfocus"});
        ASSERT_FALSE(focus.empty());
        // The focus is on the other window or inside it.
        std::string tree =
            desktop::run({"xwininfo", "-children", "-id", m_other_window}, screen().environment()).output;
        const std::string focused = std::to_string(std::stoul(focus));
        std::ostringstream hex;
        hex << "0x" << std::hex << std::stoul(focus);
        ASSERT_TRUE(focused == m_other_window || tree.find(hex.str()) != std::string::npos)
            << "the focus is on " << focus << ", not on the other window " << m_other_window;
    }

    std::unique_ptr<desktop::Process> m_other;
    std::string m_other_window;
};

TEST_F(SessionUnderWindowManager, EachKeyEndsTheSessionThoughAnotherWindowHadTheFocus) {
    for (const char* key : {"x", "a", "Escape", "space", "Return"}) {
        folder().write_settings(kDefaultSettings);
        focus_another_window();
        ASSERT_NE(start_session(), 0u) << key;
        EXPECT_TRUE(wait_until_keyboard_held()) << "the session did not take the keyboard";
        xdo({"key", key});
        EXPECT_EQ(exit_status(), 0) << key << " did not end the session";
        EXPECT_EQ(setting(folder().settings(), "appcurrent"), "1") << key;
    }
}

TEST_F(SessionUnderWindowManager, AMessageDuringTheSessionGetsTheKeys) {
    // Without its logo the session shows and then fails in its first frame:
    // the missing-files message comes up over the running session.
    std::filesystem::remove(folder().asset("logo.bmp"));
    focus_another_window();
    start();
    unsigned long box = window_named("Pelandra Screen Saver");
    ASSERT_NE(box, 0u) << "no message box";
    ASSERT_TRUE(screen().wait_until_drawn(std::to_string(box)));
    xdo({"key", "Return"});
    EXPECT_EQ(exit_status(), 0) << "Return did not reach the message box";
    EXPECT_EQ(setting(folder().settings(), "appcurrent"), "1");
}

// Refused by the password check after its message, the session goes on and
// holds the keyboard again.
TEST_F(SessionUnderWindowManager, ASessionThatGoesOnAfterItsMessageTakesTheKeyboardBack) {
    std::filesystem::remove(folder().asset("logo.bmp"));
    const std::string registry = folder().file("registry.txt");
    desktop::write_file(registry, "0x80000001\tControl Panel\\Desktop\tScreenSaveUsePassword\tsz\t1\n");
    focus_another_window();
    start("/s", {"PELANDRA_TEST_PLATFORM_ID=1", "PELANDRA_TEST_PASSWORD=refuse", "PELANDRA_TEST_ONLINE=0",
                 "PELANDRA_TEST_REGISTRY=" + registry});
    unsigned long box = window_named("Pelandra Screen Saver");
    ASSERT_NE(box, 0u) << "no message box";
    ASSERT_TRUE(screen().wait_until_drawn(std::to_string(box)));
    EXPECT_FALSE(keyboard_held_by_another_client()) << "the session kept the keyboard from its message";
    xdo({"key", "Return"});
    ASSERT_TRUE(screen().window_gone(std::to_string(box))) << "Return did not reach the message box";
    EXPECT_TRUE(program().running()) << "the refused end ended the session";
    EXPECT_TRUE(wait_until_keyboard_held()) << "the session that goes on did not take the keyboard back";
}

}  // namespace
}  // namespace session_test
