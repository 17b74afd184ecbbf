// The frame a window manager gives the two dialogs: fixed-size windows with a
// title bar and a close button, which can be moved but not resized, maximised
// or minimised. What a manager offers for a window it lists in the window's
// _NET_WM_ALLOWED_ACTIONS, from the same reading of the window's hints that
// decides the buttons it draws.
//
// fluxbox takes the hints at their word. openbox keeps a minimise button on
// every ordinary window whatever its hints say (it ignores the Motif
// functions for its buttons); it still refuses resizing and maximising.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/dialog_program.h"

namespace {

struct FrameCase {
    const char* name;
    desktop::WindowManager window_manager;
    const char* program;
    const char* argument;  // nullptr: none
    std::vector<std::string> refused;
};

void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

const std::vector<std::string> kNoResizeNoMaximise{"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                                                   "_NET_WM_ACTION_MAXIMIZE_VERT"};
const std::vector<std::string> kCloseOnly{"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                                          "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_MINIMIZE"};

// The action names in xprop's line "_NET_WM_ALLOWED_ACTIONS(ATOM) = A, B".
std::vector<std::string> allowed_actions(const desktop::Display& display, const std::string& window) {
    std::string line = desktop::run({"xprop", "-id", window, "_NET_WM_ALLOWED_ACTIONS"}, display.environment()).output;
    std::vector<std::string> names;
    auto equals = line.find(" = ");
    if (equals == std::string::npos) return names;
    std::istringstream list(line.substr(equals + 3));
    for (std::string name; std::getline(list, name, ',');) {
        name.erase(0, name.find_first_not_of(" \n"));
        name.erase(name.find_last_not_of(" \n") + 1);
        if (!name.empty()) names.push_back(name);
    }
    return names;
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

class DialogFrame : public ::testing::TestWithParam<FrameCase> {};

TEST_P(DialogFrame, TheManagerOffersMovingAndClosingOnly) {
    const FrameCase& c = GetParam();
    dialogs::DialogProgram dialog(c.program, c.argument, c.window_manager);
    const desktop::Display& display = dialog.display();
    const std::string& window = dialog.window();
    ASSERT_FALSE(window.empty());
    // The manager lists the actions once it has taken the window on.
    std::vector<std::string> actions;
    for (int i = 0; i < 200 && !contains(actions, "_NET_WM_ACTION_CLOSE"); ++i) {
        if (i > 0) usleep(50000);
        actions = allowed_actions(display, window);
    }
    std::string listed;
    for (const std::string& name : actions) listed += name + " ";
    EXPECT_TRUE(contains(actions, "_NET_WM_ACTION_CLOSE")) << listed;
    EXPECT_TRUE(contains(actions, "_NET_WM_ACTION_MOVE")) << listed;
    for (const std::string& name : c.refused) EXPECT_FALSE(contains(actions, name)) << name << " in " << listed;
}

INSTANTIATE_TEST_SUITE_P(
    BothDialogs, DialogFrame,
    ::testing::Values(
        FrameCase{"SettingsUnderFluxbox", desktop::WindowManager::fluxbox, "pelandra", "/c", kCloseOnly},
        FrameCase{"MailerUnderFluxbox", desktop::WindowManager::fluxbox, "pelandrasend", nullptr, kCloseOnly},
        FrameCase{"SettingsUnderOpenbox", desktop::WindowManager::openbox, "pelandra", "/c", kNoResizeNoMaximise},
        FrameCase{"MailerUnderOpenbox", desktop::WindowManager::openbox, "pelandrasend", nullptr, kNoResizeNoMaximise}),
    [](const ::testing::TestParamInfo<FrameCase>& param) { return std::string(param.param.name); });

}  // namespace
