#include "platform/forms/form.h"

// The members that only keep the control's own state and call on; the
// forms runtime of each platform defines the ones that reach its windows.

void Form::SetLayout(std::initializer_list<LayoutEntry> rows) {
    m_layout = std::vector<LayoutEntry>(rows);
    for (LayoutEntry& row : m_layout) row.control.attach(this);
}

void Form::SetTabOrder(std::initializer_list<Control*> order) { m_tab_order.assign(order.begin(), order.end()); }

void Form::SetWindowState(WindowState state) {
    m_window_state = state;
    apply_window_state();
}

void Form::deliver_close_request() { Unload(); }

void Form::Unload() {
    if (!IsLoaded()) return;
    std::int16_t cancel = 0;
    Form_Unload(cancel);
    if (cancel != 0 || !IsLoaded()) return;
    release_window();
}
