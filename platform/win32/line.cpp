#include "platform/forms/line.h"

#include <algorithm>
#include <cstdlib>

#include "platform/forms/colors.h"
#include "platform/win32/dpi.h"
#include "platform/win32/look.h"
#include "platform/win32/peer.h"
#include "platform/win32/window_classes.h"

using namespace pelandra::win32;

namespace {

// Covers the bounding box of the line, on the window's colour, and lets the
// pointer through to the window.
struct LinePeer final : ControlPeer {
    LinePeer(Line& line, COLORREF window_background, int x1, int y1, int x2, int y2)
        : ControlPeer(line), background(window_background), from_x(x1), from_y(y1), to_x(x2), to_y(y2) {}
    COLORREF background;
    int from_x, from_y, to_x, to_y;
};

LRESULT CALLBACK line_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* peer = reinterpret_cast<LinePeer*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    switch (message) {
        case WM_NCHITTEST: return HTTRANSPARENT;
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: {
            PAINTSTRUCT paint{};
            HDC dc = BeginPaint(window, &paint);
            if (peer != nullptr) {
                RECT area{};
                GetClientRect(window, &area);
                FillRect(dc, &area, brush_for(peer->background));
                // The ends at the window's resolution; the line stays one
                // pixel wide.
                const int dpi = layout_dpi_of(peer->owner);
                const int from_x = at_dpi(peer->from_x, dpi), from_y = at_dpi(peer->from_y, dpi);
                const int to_x = at_dpi(peer->to_x, dpi), to_y = at_dpi(peer->to_y, dpi);
                int left = std::min(from_x, to_x);
                int top = std::min(from_y, to_y);
                COLORREF colour = ResolveColor(static_cast<Line&>(peer->owner).BorderColor());
                HPEN pen = CreatePen(PS_SOLID, 1, colour);
                HGDIOBJ previous = SelectObject(dc, pen);
                MoveToEx(dc, from_x - left, from_y - top, nullptr);
                LineTo(dc, to_x - left, to_y - top);
                // The system's line leaves out its last point; the design's
                // line ends on it.
                SetPixel(dc, to_x - left, to_y - top, colour);
                SelectObject(dc, previous);
                DeleteObject(pen);
            }
            EndPaint(window, &paint);
            return 0;
        }
        default: return DefWindowProcA(window, message, wparam, lparam);
    }
}

}  // namespace

// For a line the layout's numbers are the two end points, already made
// window-relative by the form.
ControlPeer* Line::create_peer(int x, int y, int width, int height) {
    auto* peer = new LinePeer(*this, build_target().background, x, y, width, height);
    const char* window_class = register_child_class("PelandraLine", line_procedure);
    // The extra pixel makes room for both ends. From (10, 40) to (50, 20) the window sits at (10,
    // 20) and is 41 by 21; inside it the line runs from (0, 20) to (40, 0).
    create_child(*peer, window_class, "", 0, 0, std::min(x, width), std::min(y, height), std::abs(width - x) + 1,
                 std::abs(height - y) + 1);
    // Messages sent while the window is being created come before this, which is why
    // line_procedure tests for a null peer.
    if (peer->hwnd != nullptr) SetWindowLongPtrA(peer->hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(peer));
    m_peer = peer;
    refresh_peer();
    return m_peer;
}

void Line::refresh_peer() { Control::refresh_peer(); }
