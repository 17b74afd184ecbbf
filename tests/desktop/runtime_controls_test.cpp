// The controls' behaviour that needs no window: the scroll bar's position
// rules and change event, the label's ampersands, the key codes.
#include <gtest/gtest.h>

#include "platform/forms.h"
#include "platform/fltk/keycodes.h"
#include "platform/runtime.h"

#include <FL/Enumerations.H>

namespace {

// Checks control logic that needs no display: scroll bar positions, label captions, and the
// translation of FLTK keys and buttons to Windows codes. Bar records each position that Change
// reports; its handler is assigned last, so the setup leaves the list empty. The handler captures
// this, so a Bar must stay where it was built.
struct Bar {
    VScrollBar bar;
    std::vector<int> changes;
    Bar(std::int16_t min, std::int16_t max, std::int16_t value) {
        bar.SetMin(min);
        bar.SetMax(max);
        bar.SetValue(value);
        bar.Change = [this] { changes.push_back(bar.Value()); };
    }
};

TEST(VScrollBar, ChangeRunsAtOnceWhenThePositionChangesFromCode) {
    Bar b(1, 20, 10);
    b.bar.SetValue(16);
    EXPECT_EQ(b.changes, std::vector<int>{16});
    b.bar.SetValue(16);  // the same position: no change
    EXPECT_EQ(b.changes, std::vector<int>{16});
}

TEST(VScrollBar, APositionOutsideMinToMaxIsAnErrorAndKeepsThePosition) {
    struct Case {
        std::int16_t min, max, value;
    };
    // A reversed range, 20 to 1, holds the same positions as 1 to 20, so 0 and 21 are refused
    // there too.
    for (const Case& c : {Case{1, 20, 0}, Case{1, 20, 21}, Case{1, 20, -32768}, Case{20, 1, 0}, Case{20, 1, 21}}) {
        Bar b(c.min, c.max, c.min);
        try {
            b.bar.SetValue(c.value);
            ADD_FAILURE() << "no error for " << c.value;
        } catch (const rt::RuntimeError& error) {
            EXPECT_EQ(error.kind(), rt::ErrorKind::Overflow);
        }
        // The check has to come before the position is stored and before Change runs.
        EXPECT_EQ(b.bar.Value(), c.min);
        EXPECT_TRUE(b.changes.empty());
    }
}

TEST(VScrollBar, StepsStopAtTheEndsInEitherDirectionOfTheRange) {
    struct Case {
        std::int16_t min, max, start;
        int steps;
        std::int16_t expected;
    };
    // A step goes from min towards max, so in 20 to 1 one step from 10 gives 9. Overshooting stops
    // at the end without an error: 19 plus 5 gives 20.
    for (const Case& c : {Case{1, 20, 10, -1, 9}, Case{1, 20, 10, 1, 11}, Case{1, 20, 1, -1, 1}, Case{1, 20, 20, 1, 20},
                          Case{1, 20, 19, 5, 20}, Case{20, 1, 10, 1, 9}, Case{20, 1, 2, 3, 1}}) {
        Bar b(c.min, c.max, c.start);
        b.bar.scroll_by(c.steps);
        EXPECT_EQ(b.bar.Value(), c.expected) << c.min << ".." << c.max << " from " << c.start;
        // Several steps in one call make a single change, and a bar already at its end makes none.
        EXPECT_EQ(b.changes.size(), c.start == c.expected ? 0u : 1u);
    }
}

TEST(VScrollBar, ARangeThatNoLongerHoldsThePositionMovesIt) {
    Bar b(1, 20, 15);
    // Unlike SetValue, shrinking the range raises no error: 15 is pulled to 12 and reported.
    b.bar.SetMax(12);
    EXPECT_EQ(b.bar.Value(), 12);
    EXPECT_EQ(b.changes, std::vector<int>{12});
}

TEST(Label, DoubledAmpersandsShowAsOneAndSingleOnesMarkTheAccessKey) {
    struct Case {
        const char* caption;
        const char* shown;
    };
    // Pairs are taken from the left: in a&&&b the first two give one ampersand and the third marks
    // b.
    for (const Case& c : {Case{"friends && family", "friends & family"}, Case{"&Close", "Close"}, Case{"a&&&b", "a&b"},
                          Case{"end&", "end"}, Case{"plain", "plain"}, Case{"", ""}}) {
        Label label;
        label.SetCaption(c.caption);
        EXPECT_EQ(label.DisplayText(), c.shown) << c.caption;
        EXPECT_EQ(label.Caption(), c.caption);
    }
}

TEST(KeyCodes, ToolkitKeysBecomeVirtualKeyCodes) {
    using pelandra::fltk::key_code_for;
    struct Case {
        int key;
        std::int16_t code;
    };
    // Letters take their upper-case code, so 'a' (97) becomes 65, and keypad 5 becomes 96 + 5 =
    // 101.
    for (const Case& c : {Case{'a', 65}, Case{'z', 90}, Case{'0', 48}, Case{' ', 32}, Case{FL_Escape, 27},
                          Case{FL_Enter, 13}, Case{FL_F + 1, 112}, Case{FL_F + 12, 123}, Case{FL_Left, 37},
                          Case{FL_Down, 40}, Case{FL_Shift_L, 16}, Case{FL_Control_R, 17}, Case{FL_Alt_L, 18},
                          Case{FL_KP + '5', 101}, Case{FL_Delete, 46}, Case{';', 186}, Case{'/', 191}}) {
        EXPECT_EQ(key_code_for(c.key), c.code) << c.key;
    }
    EXPECT_NE(key_code_for(0xfe03), 0);  // a key without a code still counts as a key
}

TEST(KeyCodes, ShiftStatesAndButtons) {
    using namespace pelandra::fltk;
    // Shift counts 1, Ctrl 2 and Alt 4, so Shift with Alt is 5.
    EXPECT_EQ(shift_for(FL_SHIFT | FL_ALT), 5);
    EXPECT_EQ(shift_for(FL_CTRL), 2);
    EXPECT_EQ(button_for(FL_LEFT_MOUSE), 1);
    EXPECT_EQ(button_for(FL_RIGHT_MOUSE), 2);
    // Buttons are bits, so the middle one is 4 and left with right held is 1 + 2 = 3.
    EXPECT_EQ(button_for(FL_MIDDLE_MOUSE), 4);
    EXPECT_EQ(buttons_held_for(FL_BUTTON1 | FL_BUTTON3), 3);
}

}  // namespace
