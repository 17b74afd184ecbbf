// The widget of picture boxes and images: shows 0x00RRGGBB pixels, either its
// own copy or, for a picture box, the current pixels of its memory device
// context, so that whatever is drawn on the box's hDC shows after a repaint.
#pragma once

#include <FL/Fl_Widget.H>

#include <cstdint>
#include <vector>

#include "platform/fltk/peer.h"
#include "platform/win32.h"

namespace pelandra::fltk {

class PictureWidget final : public Fl_Widget, public ControlPeer {
public:
    PictureWidget(int x, int y, int w, int h, bool takes_focus);

    Fl_Widget* widget() override { return this; }
    int handle(int event) override;

    // What to show: a memory device context (a picture box), or pixels.
    void show_context(HDC dc) { m_dc = dc; }
    void show_pixels(int width, int height, std::vector<std::uint32_t> pixels);
    // Where the pixels stand in the widget; the top-left corner unless told.
    void place_pixels(int left, int top) {
        m_left = left;
        m_top = top;
    }
    bool border = false;

protected:
    void draw() override;

private:
    static void row_of_pixels(void* data, int x, int y, int w, uchar* out);

    bool m_takes_focus;
    bool m_marked = false;  // the focus came from the keyboard
    HDC m_dc = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_left = 0;
    int m_top = 0;
    std::vector<std::uint32_t> m_pixels;
    // Valid during one draw().
    const std::uint32_t* m_rows = nullptr;
    int m_stride = 0;
};

}  // namespace pelandra::fltk
