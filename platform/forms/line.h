// A line between two points of the window, one pixel wide. In a layout table
// the four numbers of a line are X1, Y1, X2, Y2.
#pragma once

#include "platform/forms/control.h"

class Line : public Control {
public:
    Line();

    COLORREF BorderColor() const { return m_border_color; }
    void SetBorderColor(COLORREF color);

    ControlPeer* create_peer(int x, int y, int width, int height) override;

protected:
    void refresh_peer() override;

private:
    COLORREF m_border_color = 0x80000008u;  // the system's window text colour
};
