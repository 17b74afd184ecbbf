/*
 * Draws a vertical scroll bar and turns mouse, keyboard and timer events into changes of its
 * VScrollBar. The widget stores no value: it passes steps to the owner's scroll_by, and works out
 * the thumb from Value, Min and Max whenever it needs it. A press picks a part, which then decides
 * whether dragging or repeating applies until the release. move_to stores a new value, asks for a
 * redraw and runs the Change handler.
 */
#include "platform/forms/vscroll_bar.h"

#include <FL/Fl.H>
#include <FL/Fl_Widget.H>
#include <FL/fl_draw.H>

#include <algorithm>

#include "platform/fltk/bevels.h"
#include "platform/fltk/look.h"
#include "platform/fltk/peer.h"
#include "platform/runtime.h"

namespace pelandra::fltk {
namespace {

// PageUp and PageDown are the stretches of track above and below the thumb.
enum class Part { Nothing, UpArrow, DownArrow, PageUp, PageDown, Thumb };

// A scroll bar of the classic kind: two arrow buttons, a track and a thumb.
// A bar too short for a thumb (the designs use one 19 pixels high) keeps its
// arrows, each taking half of the height, as the dialogs it comes from do.
class ScrollWidget final : public Fl_Widget, public ControlPeer {
public:
    ScrollWidget(VScrollBar& owner, int x, int y, int w, int h) : Fl_Widget(x, y, w, h), m_owner(owner) {}
    // The pending timer holds a bare pointer to this widget and would otherwise fire after it is
    // gone.
    ~ScrollWidget() override { Fl::remove_timeout(repeat, this); }

    Fl_Widget* widget() override { return this; }

    int handle(int event) override {
        switch (event) {
            case FL_PUSH: {
                if (Fl::visible_focus()) take_focus();
                m_pressed = part_at(Fl::event_y());
                if (m_pressed == Part::Thumb) {
                    // Remembers where the thumb was gripped, so it does not jump to put its top
                    // under the pointer.
                    m_drag_offset = Fl::event_y() - thumb_top();
                } else if (m_pressed != Part::Nothing) {
                    act(m_pressed);
                    // The first step is immediate; the longer wait before repeating lets a short
                    // click make just one.
                    Fl::add_timeout(0.4, repeat, this);
                }
                redraw();
                return 1;
            }
            case FL_DRAG:
                if (m_pressed == Part::Thumb) drag_to(Fl::event_y());
                return 1;
            case FL_RELEASE:
                Fl::remove_timeout(repeat, this);
                m_pressed = Part::Nothing;
                redraw();
                return 1;
            case FL_FOCUS:
            case FL_UNFOCUS: redraw(); return Fl::visible_focus() ? 1 : 0;
            case FL_KEYBOARD: return key(Fl::event_key());
            default: return Fl_Widget::handle(event);
        }
    }

protected:
    void draw() override {
        int a = arrow_size();
        fl_color(fl_color_average(color(), FL_WHITE, 0.5f));
        fl_rectf(x(), y(), w(), h());
        draw_arrow(y(), a, true, m_pressed == Part::UpArrow);
        draw_arrow(y() + h() - a, a, false, m_pressed == Part::DownArrow);
        int length = thumb_length();
        if (length > 0) {
            draw_box(up_box(), x(), thumb_top(), w(), length, color());
            // The focus mark goes on the thumb, or round the whole bar when there is no thumb.
            if (Fl::focus() == this) draw_focus(up_box(), x(), thumb_top(), w(), length);
        } else if (Fl::focus() == this) {
            draw_focus(up_box(), x(), y(), w(), h());
        }
    }

private:
    // Half the height is the limit, so the arrows never overlap: a bar 17 wide and 19 high gets
    // arrows of 9 and a track of 1.
    int arrow_size() const { return std::min(w(), h() / 2); }
    int track_length() const { return h() - 2 * arrow_size(); }
    int thumb_length() const {
        int track = track_length();
        // 0 means no thumb, which draw and part_at both test for. A bar 17 wide and 200 high has a
        // track of 166 and a square thumb of 17.
        return track >= to_window_pixels(6) ? std::min(w(), track) : 0;
    }
    double fraction() const {
        int span = m_owner.Max() - m_owner.Min();
        // Also works with Max below Min, as both differences are then negative: Min 100, Max 0 and
        // Value 75 give 0.25. An empty range puts the thumb at the top.
        return span == 0 ? 0.0 : static_cast<double>(m_owner.Value() - m_owner.Min()) / span;
    }
    int thumb_top() const {
        int free = track_length() - thumb_length();
        // The thumb's top can move only over the track less the thumb's own length. With 149
        // pixels free and a fraction of 0.25 it stands 37 below the upper arrow.
        return y() + arrow_size() + static_cast<int>(fraction() * free + 0.5);
    }

    Part part_at(int py) const {
        int a = arrow_size();
        if (py < y() + a) return Part::UpArrow;
        if (py >= y() + h() - a) return Part::DownArrow;
        int length = thumb_length();
        // Without a thumb the gap between the arrows does nothing when pressed.
        if (length == 0) return Part::Nothing;
        if (py < thumb_top()) return Part::PageUp;
        if (py >= thumb_top() + length) return Part::PageDown;
        return Part::Thumb;
    }

    void act(Part part) {
        switch (part) {
            case Part::UpArrow: m_owner.scroll_by(-m_owner.SmallChange()); break;
            case Part::DownArrow: m_owner.scroll_by(m_owner.SmallChange()); break;
            case Part::PageUp: m_owner.scroll_by(-m_owner.LargeChange()); break;
            case Part::PageDown: m_owner.scroll_by(m_owner.LargeChange()); break;
            default: break;
        }
    }

    // Holding a button down repeats its step, as long as the pointer stays on
    // that part of the bar.
    static void repeat(void* data) {
        auto* self = static_cast<ScrollWidget*>(data);
        // Returning without setting the timer again ends the repetition.
        if (self->m_pressed == Part::Nothing || self->m_pressed == Part::Thumb) return;
        // Off the pressed part the step is skipped but the timer runs on, so stepping resumes when
        // the pointer returns. Paging also halts once the thumb arrives under the pointer, as
        // part_at then answers Thumb.
        if (self->part_at(Fl::event_y()) == self->m_pressed) self->act(self->m_pressed);
        Fl::repeat_timeout(0.05, repeat, data);
    }

    void drag_to(int py) {
        int free = track_length() - thumb_length();
        // A thumb that fills the track cannot move, and the division below needs a free length
        // above zero.
        if (free <= 0) return;
        // The clamp holds the thumb at an end when the pointer goes past it. With the bar at y 0,
        // arrows of 17, a grip offset of 5 and 149 free, a pointer at 96 gives 74/149, which is
        // value 50 in a range of 0 to 100.
        double f = std::clamp(static_cast<double>(py - m_drag_offset - y() - arrow_size()) / free, 0.0, 1.0);
        int value = m_owner.Min() + static_cast<int>(f * (m_owner.Max() - m_owner.Min()) + (f >= 0 ? 0.5 : -0.5));
        // scroll_by takes a distance, not a position. The sign is turned when Max is below Min, so
        // that a positive amount means towards Max in both cases.
        m_owner.scroll_by((value - m_owner.Value()) * (m_owner.Max() >= m_owner.Min() ? 1 : -1));
    }

    int key(int code) {
        switch (code) {
            case FL_Up: m_owner.scroll_by(-m_owner.SmallChange()); return 1;
            case FL_Down: m_owner.scroll_by(m_owner.SmallChange()); return 1;
            case FL_Page_Up: m_owner.scroll_by(-m_owner.LargeChange()); return 1;
            case FL_Page_Down: m_owner.scroll_by(m_owner.LargeChange()); return 1;
            // 65536 exceeds the distance between any two 16-bit values, so Home and End reach past
            // either end and rely on scroll_by to stop there.
            case FL_Home: m_owner.scroll_by(-65536); return 1;
            case FL_End: m_owner.scroll_by(65536); return 1;
            // 0 tells FLTK the key was not used, so it can offer it elsewhere.
            default: return 0;
        }
    }

    void draw_arrow(int top, int size, bool up, bool pressed) {
        draw_box(pressed ? down_box() : up_box(), x(), top, w(), size, color());
        fl_color(active_r() ? FL_BLACK : fl_inactive(FL_BLACK));
        // A pressed arrow shifts one pixel right and down, following its sunken button.
        int cx = x() + w() / 2 + (pressed ? 1 : 0);
        int cy = top + size / 2 + (pressed ? 1 : 0);
        // A button of 17 gives a half width of 4; the upward arrow's base then lies 2 below the
        // centre and its tip 3 above.
        int half = std::max(1, std::min(w(), size) / 4);
        if (up) {
            fl_polygon(cx - half, cy + half / 2, cx + half, cy + half / 2, cx, cy - half / 2 - 1);
        } else {
            fl_polygon(cx - half, cy - half / 2, cx + half, cy - half / 2, cx, cy + half / 2 + 1);
        }
    }

    // Must outlive the widget, which reads it on every draw.
    VScrollBar& m_owner;
    Part m_pressed = Part::Nothing;
    int m_drag_offset = 0;
};

}  // namespace
}  // namespace pelandra::fltk

using namespace pelandra::fltk;

void VScrollBar::move_to(std::int16_t value) {
    // Setting the same value again neither redraws nor runs Change.
    if (value == m_value) return;
    m_value = value;
    if (Fl_Widget* widget = widget_of(*this)) widget->redraw();
    // A copy, so a handler that assigns Change anew does not destroy the function being run.
    std::function<void()> handler = Change;
    if (handler) handler();
}

ControlPeer* VScrollBar::create_peer(int x, int y, int width, int height) {
    const WindowRect at = to_window_rect(x, y, width, height);
    m_peer = new ScrollWidget(*this, at.x, at.y, at.w, at.h);
    refresh_peer();
    return m_peer;
}

void VScrollBar::refresh_peer() { Control::refresh_peer(); }
