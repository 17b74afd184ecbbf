#include "platform/fltk/picture_widget.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>

#include "platform/fltk/bevels.h"
#include "platform/fltk/look.h"
#include "platform/soft_gdi/surface_access.h"

namespace pelandra::fltk {

PictureWidget::PictureWidget(int x, int y, int w, int h, bool takes_focus)
    : Fl_Widget(x, y, w, h), m_takes_focus(takes_focus) {}

int PictureWidget::handle(int event) {
    switch (event) {
        case FL_PUSH:
            if (m_takes_focus && Fl::visible_focus()) take_focus();
            return m_takes_focus ? 1 : 0;
        case FL_FOCUS:
        case FL_UNFOCUS:
            if (!m_takes_focus) return 0;
            // The dotted mark shows a focus that the keyboard moved here. One
            // that the window gave the box as it opened, or that a click gave
            // it, is not marked, as the system's dialogs keep their focus marks
            // hidden until a key is used. Either way the mark is drawn afresh
            // or wiped at once, so it never stays behind when the focus moves.
            m_marked = event == FL_FOCUS && (Fl::event() == FL_KEYBOARD || Fl::event() == FL_SHORTCUT);
            redraw();
            return 1;
        default: return 0;
    }
}

void PictureWidget::show_pixels(int width, int height, std::vector<std::uint32_t> pixels) {
    m_width = width;
    m_height = height;
    m_pixels = std::move(pixels);
}

void PictureWidget::row_of_pixels(void* data, int x, int y, int w, uchar* out) {
    auto* self = static_cast<PictureWidget*>(data);
    // x and y count from the image's corner, and the stride may be wider than the part drawn.
    const std::uint32_t* row = self->m_rows + static_cast<std::ptrdiff_t>(y) * self->m_stride + x;
    for (int i = 0; i < w; ++i) {
        out[3 * i] = static_cast<uchar>(row[i] >> 16);
        out[3 * i + 1] = static_cast<uchar>(row[i] >> 8);
        out[3 * i + 2] = static_cast<uchar>(row[i]);
    }
}

void PictureWidget::draw() {
    fl_color(color());
    fl_rectf(x(), y(), w(), h());
    int width = m_width;
    int height = m_height;
    m_rows = m_pixels.empty() ? nullptr : m_pixels.data();
    m_stride = m_width;
    soft_gdi::SurfaceView view;
    if (m_dc != nullptr && soft_gdi::view_context(m_dc, view) && view.colour != nullptr) {
        width = view.width;
        height = view.height;
        m_rows = view.colour;
        m_stride = view.stride;
    }
    int inset = border ? 2 * line_width() : 0;
    int left = m_dc != nullptr ? 0 : m_left;
    int top = m_dc != nullptr ? 0 : m_top;
    width = std::min(width, w() - 2 * inset - left);
    height = std::min(height, h() - 2 * inset - top);
    if (m_rows != nullptr && width > 0 && height > 0) {
        fl_draw_image(row_of_pixels, this, x() + inset + left, y() + inset + top, width, height, 3);
    }
    m_rows = nullptr;
    if (border) draw_box(down_frame(), x(), y(), w(), h(), color());
    if (m_takes_focus && m_marked && Fl::focus() == this) draw_focus(FL_FLAT_BOX, x(), y(), w(), h());
}

}  // namespace pelandra::fltk
