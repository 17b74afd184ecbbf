// A vertical scroll bar. Min is at the top end, Max at the bottom end (either
// may be the larger). An arrow click moves the position by SmallChange, a
// click into the bar above or below the thumb by LargeChange. Change runs at
// once whenever the position changes, from the user or from code.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/forms/control.h"

class VScrollBar : public Control {
public:
    VScrollBar();

    std::int16_t Min() const { return m_min; }
    void SetMin(std::int16_t min);
    std::int16_t Max() const { return m_max; }
    void SetMax(std::int16_t max);
    // The position. A value outside Min..Max raises the run-time error
    // rt::ErrorKind::Overflow and leaves the position as it was.
    std::int16_t Value() const { return m_value; }
    void SetValue(std::int16_t value);
    std::int16_t SmallChange() const { return m_small_change; }
    void SetSmallChange(std::int16_t step) { m_small_change = step; }
    std::int16_t LargeChange() const { return m_large_change; }
    void SetLargeChange(std::int16_t step) { m_large_change = step; }

    // The window's handler, e.g. VScrollHearts.Change = [this] { VScrollHearts_Change(); };
    std::function<void()> Change;

    // Moves the position by `steps` units toward Max (negative: toward Min),
    // stopping at the ends; what a click does.
    void scroll_by(int steps);

    bool can_take_focus() const override { return true; }
    ControlPeer* create_peer(int x, int y, int width, int height) override;

protected:
    void refresh_peer() override;

private:
    void move_to(std::int16_t value);

    std::int16_t m_min = 0;
    std::int16_t m_max = 32767;
    std::int16_t m_value = 0;
    std::int16_t m_small_change = 1;
    std::int16_t m_large_change = 1;
};
