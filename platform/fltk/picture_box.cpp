/*
 * Builds a picture box's widget and the in-memory surface it shows. create_peer sizes the surface,
 * composes background and picture in a plain pixel array, then turns that array into a bitmap
 * selected into a memory device context, which the widget reads whenever it paints. ScaleWidth and
 * ScaleHeight measure the same surface, so both give 0 until create_peer has run.
 */
#include "platform/forms/picture_box.h"

#include <algorithm>

#include "platform/forms/colors.h"
#include "platform/forms/picture_box_surface.h"
#include "platform/fltk/look.h"
#include "platform/fltk/picture_decoder.h"
#include "platform/fltk/picture_widget.h"
#include "platform/soft_gdi/surface_access.h"

using namespace pelandra::fltk;

float PictureBox::ScaleWidth() const { return m_surface ? m_surface->width * twips_per_pixel_x() : 0.0f; }

float PictureBox::ScaleHeight() const { return m_surface ? m_surface->height * twips_per_pixel_y() : 0.0f; }

ControlPeer* PictureBox::create_peer(int x, int y, int width, int height) {
    const WindowRect at = to_window_rect(x, y, width, height);
    auto* widget = new PictureWidget(at.x, at.y, at.w, at.h, true);
    widget->border = m_border;
    m_peer = widget;

    // The box's own surface: its background colour with the picture, as
    // large as the box's inner area.
    m_surface = std::make_unique<Surface>();
    int inset = m_border ? 2 * line_width() : 0;
    // The inset matches the one PictureWidget::draw() leaves for the border. At least one pixel
    // stays, so a box smaller than its border still gets a bitmap.
    m_surface->width = std::max(1, at.w - 2 * inset);
    m_surface->height = std::max(1, at.h - 2 * inset);
    COLORREF back = ResolveColor(BackColor());
    // COLORREF keeps red in the low byte, the pixels keep it in the high one: 0x00112233 becomes
    // 0x00332211.
    std::uint32_t fill = ((back & 0xFF) << 16) | (back & 0xFF00) | ((back >> 16) & 0xFF);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(m_surface->width) * m_surface->height, fill);
    DecodedPicture picture;
    if (decode_picture(picture_for_scale(m_source, m_larger, design_scale()), BackColor(), picture)) {
        int w = std::min(picture.width, m_surface->width);
        int h = std::min(picture.height, m_surface->height);
        // A picture drawn for the window's scale fills the box but for what
        // rounding leaves over, which is shared out on both sides.
        int left = m_larger.any() ? (m_surface->width - w) / 2 : 0;
        int top = m_larger.any() ? (m_surface->height - h) / 2 : 0;
        for (int row = 0; row < h; ++row) {
            // Source rows are picture.width apart even when only w pixels are copied, so a picture
            // too wide is cut at the right.
            std::copy_n(picture.pixels.begin() + static_cast<std::ptrdiff_t>(row) * picture.width, w,
                        pixels.begin() + static_cast<std::ptrdiff_t>(row + top) * m_surface->width + left);
        }
        HBITMAP held = pelandra::soft_gdi::create_colour_bitmap(picture.width, picture.height, picture.pixels.data(),
                                                                picture.width);
        if (held != nullptr) m_surface->picture = std::make_unique<pelandra::forms::HeldPicture>(held);
    }
    m_surface->dc = CreateCompatibleDC(nullptr);
    m_surface->bitmap =
        pelandra::soft_gdi::create_colour_bitmap(m_surface->width, m_surface->height, pixels.data(), m_surface->width);
    if (m_surface->dc != nullptr && m_surface->bitmap != nullptr) {
        // The context's first bitmap is kept because GDI wants it selected back before the context
        // is deleted.
        m_surface->old_bitmap = SelectObject(m_surface->dc, m_surface->bitmap);
    }
    widget->show_context(m_surface->dc);
    refresh_peer();
    return m_peer;
}
