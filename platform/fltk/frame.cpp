/*
 * Draws a captioned border and holds other controls inside it. create_peer() builds a toolkit
 * group at the scaled place, and refresh_peer() copies in the caption that draw() reads. Widgets
 * constructed between begin_children() and end_children() become the group's children.
 */
#include "platform/forms/frame.h"

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/fl_draw.H>

#include "platform/fltk/bevels.h"
#include "platform/fltk/look.h"
#include "platform/fltk/peer.h"

namespace pelandra::fltk {
namespace {

// An etched border with the caption breaking its top edge, like the group
// boxes of the dialogs the designs come from.
class FrameWidget final : public Fl_Group, public ControlPeer {
public:
    FrameWidget(int x, int y, int w, int h) : Fl_Group(x, y, w, h) {
        box(FL_NO_BOX);
        // Constructing an Fl_Group makes it the current group; without end(), widgets created next
        // would land in this frame.
        end();
    }

    Fl_Widget* widget() override { return this; }
    std::string caption;

protected:
    void draw() override {
        // When only children are damaged, the border stays as it is and draw_children() redraws
        // just those children.
        if (damage() & ~FL_DAMAGE_CHILD) {
            fl_color(color());
            fl_rectf(x(), y(), w(), h());
            fl_font(labelfont(), labelsize());
            int text_h = caption.empty() ? 0 : fl_height();
            // A caption 14 high moves the border's top down by 7 and shortens it by 7, so the
            // bottom edge stays put.
            int top = y() + text_h / 2;
            fl_draw_box(engraved_frame(), x(), top, w(), h() - (top - y()), color());
            if (!caption.empty()) {
                // The caption breaks the border a few designed pixels in.
                int text_w = static_cast<int>(fl_width(caption.c_str())) + to_window_pixels(4);
                fl_color(color());
                // At 96 dots per inch a caption 50 wide clears 6 to 60 and is drawn from 8 to 58,
                // leaving a gap of 2 on each side.
                fl_rectf(x() + to_window_pixels(6), y(), text_w, text_h);
                fl_color(labelcolor());
                fl_draw(caption.c_str(), x() + to_window_pixels(8), y(), text_w, text_h,
                        FL_ALIGN_LEFT | FL_ALIGN_INSIDE, nullptr, 0);
            }
        }
        draw_children();
    }
};

}  // namespace
}  // namespace pelandra::fltk

using namespace pelandra::fltk;

ControlPeer* Frame::create_peer(int x, int y, int width, int height) {
    const WindowRect at = to_window_rect(x, y, width, height);
    m_peer = new FrameWidget(at.x, at.y, at.w, at.h);
    refresh_peer();
    return m_peer;
}

void Frame::begin_children() {
    if (auto* group = static_cast<FrameWidget*>(widget_of(*this))) group->begin();
}

void Frame::end_children() {
    if (auto* group = static_cast<FrameWidget*>(widget_of(*this))) group->end();
}

void Frame::refresh_peer() {
    Control::refresh_peer();
    if (auto* group = static_cast<FrameWidget*>(widget_of(*this))) group->caption = m_caption;
}
