// The session's full-screen window carries a name and a class, with a window
// manager and without one, so that tools (xdotool search, xprop) and the
// rules of a compositor can find it.
#include <gtest/gtest.h>
// After GoogleTest: Xlib's None and Bool macros would break it.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <string>

#include "session_fixture.h"

namespace session_test {
namespace {

struct NameAndClass {
    std::string name;      // WM_NAME
    std::string net_name;  // _NET_WM_NAME
    std::string instance;  // WM_CLASS, both parts
    std::string class_name;
};

std::string text_property(::Display* connection, Window window, Atom property) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string text;
    if (XGetWindowProperty(connection, window, property, 0, 1024, False, AnyPropertyType, &type, &format, &count,
                           &after, &data) == Success &&
        data != nullptr && format == 8)
        text.assign(reinterpret_cast<const char*>(data), count);
    if (data != nullptr) XFree(data);
    return text;
}

// The shown window with a class that covers width x height pixels, searched
// from `window` down: the saver's own window, at the top without a window
// manager, inside the manager's frame with one.
bool find_classed(::Display* connection, Window window, int width, int height, NameAndClass& found) {
    XWindowAttributes attributes{};
    XClassHint hint{};
    if (XGetWindowAttributes(connection, window, &attributes) != 0 && attributes.map_state == IsViewable &&
        attributes.width >= width && attributes.height >= height && XGetClassHint(connection, window, &hint) != 0) {
        found.instance = hint.res_name != nullptr ? hint.res_name : "";
        found.class_name = hint.res_class != nullptr ? hint.res_class : "";
        if (hint.res_name != nullptr) XFree(hint.res_name);
        if (hint.res_class != nullptr) XFree(hint.res_class);
        found.name = text_property(connection, window, XA_WM_NAME);
        found.net_name = text_property(connection, window, XInternAtom(connection, "_NET_WM_NAME", False));
        return true;
    }
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    bool any = false;
    if (XQueryTree(connection, window, &root, &parent, &children, &count) != 0) {
        for (unsigned int i = count; i > 0 && !any; --i)
            any = find_classed(connection, children[i - 1], width, height, found);
    }
    if (children != nullptr) XFree(children);
    return any;
}

class SessionWindowName : public SessionTest, public ::testing::WithParamInterface<desktop::WindowManager> {
protected:
    SessionWindowName() : SessionTest(800, 600, GetParam()) {}
};

TEST_P(SessionWindowName, TheFullScreenWindowIsNamedPelandraAndHasAClass) {
    ASSERT_NE(start_session(), 0u) << output();
    ::Display* connection = XOpenDisplay(display().c_str());
    ASSERT_NE(connection, nullptr);
    NameAndClass found;
    const bool classed = find_classed(connection, DefaultRootWindow(connection), m_width, m_height, found);
    XCloseDisplay(connection);
    ASSERT_TRUE(classed) << "no window with a class covers the screen";
    EXPECT_EQ(found.name, "Pelandra");
    EXPECT_EQ(found.net_name, "Pelandra");
    EXPECT_EQ(found.instance, "PelandraSaver");
    EXPECT_EQ(found.class_name, "PelandraSaver");
    // The one xdotool finds by that class is the session's.
    EXPECT_NE(xdo({"search", "--onlyvisible", "--class", "PelandraSaver"}), "");
    xdo({"key", "a"});
    EXPECT_EQ(exit_status(), 0);
}

INSTANTIATE_TEST_SUITE_P(Desktops, SessionWindowName,
                         ::testing::Values(desktop::WindowManager::none, desktop::WindowManager::openbox),
                         [](const ::testing::TestParamInfo<desktop::WindowManager>& param_info) {
                             return param_info.param == desktop::WindowManager::none ? std::string("NoWindowManager")
                                                                                     : std::string("Openbox");
                         });

}  // namespace
}  // namespace session_test
