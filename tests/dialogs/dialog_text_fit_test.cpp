// Every label and button text of the two dialogs stands inside its designed
// box: no letter is cut at the box's edge. A cut text runs into the edge, so
// the box's last column inside (inside a button's bevel) holds
// ink where a whole text leaves the ground colour.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "dialogs/dialog_program.h"

namespace {

enum class Kind { Label, Button };

struct Box {
    const char* name;
    Kind kind;
    int left, top, width, height;  // in the window's inner area
    bool wraps;                    // a label of several lines: its last row is checked too
};

struct DialogCase {
    const char* name;
    const char* program;
    const char* argument;  // nullptr: none
    const char* keys;      // moves the focus off every button, whose mark would stand at the bevel
    std::vector<Box> boxes;
};

void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.name; }

class DialogTextFit : public ::testing::TestWithParam<DialogCase> {};

TEST_P(DialogTextFit, NoTextIsCutAtTheEdgeOfItsBox) {
    const DialogCase& c = GetParam();
    dialogs::DialogProgram dialog(c.program, c.argument, desktop::WindowManager::none);
    const desktop::Display& display = dialog.display();
    const std::string& window = dialog.window();
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(display.wait_until_drawn(window));
    // Away from every control, so that none is drawn lit.
    display.xdotool({"mousemove", "--window", window, "2", "2"});
    if (*c.keys != '\0') display.key(c.keys);
    ASSERT_TRUE(display.wait_until_drawn(window));

    for (const Box& box : c.boxes) {
        // A button's bevel takes its outer two pixels, where the toolkit cuts
        // a text that does not fit; its text stands in the middle rows.
        const int inset = box.kind == Kind::Button ? 2 : 0;
        const int first_row = box.kind == Kind::Button ? box.height / 2 - 5 : 0;
        const int rows = box.kind == Kind::Button ? 10 : box.height;
        const std::vector<std::uint32_t> pixels = display.pixels(window, {box.left, box.top, box.width, box.height});
        ASSERT_EQ(pixels.size(), static_cast<std::size_t>(box.width) * box.height);
        auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * box.width + x]; };
        const std::uint32_t ground = at(inset, first_row);
        auto column_clear = [&](int x) {
            for (int y = first_row; y < first_row + rows; ++y)
                if (at(x, y) != ground) return false;
            return true;
        };
        EXPECT_TRUE(column_clear(box.width - 1 - inset)) << box.name << ": the text reaches the right edge";
        if (box.kind == Kind::Button) {
            EXPECT_TRUE(column_clear(inset)) << box.name << ": the text reaches the left edge";
        }
        if (box.wraps) {
            bool clear = true;
            for (int x = 0; x < box.width; ++x) clear = clear && at(x, box.height - 1) == ground;
            EXPECT_TRUE(clear) << box.name << ": the text reaches the bottom";
        }
    }
    EXPECT_TRUE(dialog.process().running());
}

// The mailer's frame stands at 16, 77; the controls inside it are placed
// from there.
constexpr int kFx = 16, kFy = 77;

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogTextFit,
                         ::testing::Values(DialogCase{"Settings",
                                                      "pelandra",
                                                      "/c",
                                                      "Tab Tab Tab",  // from the picture past both buttons to the bar
                                                      {{"LabelHearts", Kind::Label, 24, 106, 89, 17, false},
                                                       {"CmdWebsite", Kind::Button, 8, 144, 105, 25, false},
                                                       {"CmdClose", Kind::Button, 120, 144, 73, 25, false}}},
                                           DialogCase{
                                               "Mailer",
                                               "pelandrasend",
                                               nullptr,
                                               "",  // the focus starts in the first address box
                                               {{"LabelEmail", Kind::Label, 16, 8, 367, 65, true},
                                                {"CommandNeverShow", Kind::Button, 16, 448, 89, 25, false},
                                                {"LabelSubmit", Kind::Label, 120, 448, 185, 33, true},
                                                {"CommandSubmit", Kind::Button, 312, 448, 73, 25, false},
                                                {"LabelFriends", Kind::Label, kFx + 16, kFy + 16, 169, 17, false},
                                                {"LabelFriend1", Kind::Label, kFx + 16, kFy + 42, 49, 17, false},
                                                {"LabelFriend2", Kind::Label, kFx + 16, kFy + 67, 49, 17, false},
                                                {"LabelFriend3", Kind::Label, kFx + 16, kFy + 91, 57, 17, false},
                                                {"LabelFriend4", Kind::Label, kFx + 16, kFy + 115, 57, 17, false},
                                                {"LabelFriend5", Kind::Label, kFx + 16, kFy + 139, 57, 17, false},
                                                {"LabelMess", Kind::Label, kFx + 16, kFy + 168, 129, 17, false},
                                                {"LabelFirstName", Kind::Label, kFx + 16, kFy + 193, 57, 17, false},
                                                {"LabelSubject", Kind::Label, kFx + 16, kFy + 218, 49, 17, false},
                                                {"LabelMessage", Kind::Label, kFx + 16, kFy + 240, 57, 17, false},
                                                {"LabelYourEmail", Kind::Label, kFx + 16, kFy + 330, 57, 17, false}}}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
