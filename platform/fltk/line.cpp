#include "platform/forms/line.h"

#include <FL/Fl_Widget.H>
#include <FL/fl_draw.H>

#include <algorithm>

#include "platform/fltk/look.h"
#include "platform/fltk/peer.h"

namespace pelandra::fltk {
namespace {

// Covers the bounding box of the line and draws only the line itself.
class LineWidget final : public Fl_Widget, public ControlPeer {
public:
    // A line wider than a pixel stands across its path, so its box reaches
    // that far beyond both ends.
    LineWidget(int x1, int y1, int x2, int y2, int width)
        : Fl_Widget(std::min(x1, x2) - (width - 1), std::min(y1, y2) - (width - 1), std::abs(x2 - x1) + 2 * width - 1,
                    std::abs(y2 - y1) + 2 * width - 1),
          m_x1(x1),
          m_y1(y1),
          m_x2(x2),
          m_y2(y2),
          m_width(width) {}

    Fl_Widget* widget() override { return this; }
    int handle(int) override { return 0; }
    Fl_Color line_color = FL_BLACK;

protected:
    void draw() override {
        fl_color(line_color);
        fl_line_style(FL_SOLID, m_width);
        fl_line(m_x1, m_y1, m_x2, m_y2);
        fl_line_style(0);
    }

private:
    int m_x1, m_y1, m_x2, m_y2;
    int m_width;
};

}  // namespace
}  // namespace pelandra::fltk

using namespace pelandra::fltk;

// For a line the layout's numbers are the two end points, already made
// window-relative by the form; the line is as wide as a designed pixel.
ControlPeer* Line::create_peer(int x, int y, int width, int height) {
    m_peer = new LineWidget(to_window_pixels(x), to_window_pixels(y), to_window_pixels(width), to_window_pixels(height),
                            line_width());
    refresh_peer();
    return m_peer;
}

void Line::refresh_peer() {
    Control::refresh_peer();
    if (auto* widget = static_cast<LineWidget*>(widget_of(*this))) {
        widget->line_color = to_fl_color(m_border_color);
    }
}
