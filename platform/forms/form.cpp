#include "platform/forms/form.h"

#include <algorithm>
#include <cstddef>
#include <map>

#include "platform/forms/frame.h"
#include "platform/forms/line.h"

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

void Form::create_control_peers(const std::function<void(const LayoutEntry&, ControlPeer*)>& made) {
    std::map<const Control*, std::size_t> focus_rank;
    for (std::size_t i = 0; i < m_tab_order.size(); ++i) focus_rank.emplace(m_tab_order[i], i);
    auto rank_of = [&](const Control* control) {
        auto found = focus_rank.find(control);
        return found != focus_rank.end() ? found->second : m_tab_order.size();
    };
    // A frame comes where its first control stands in the focus order, so
    // that Tab walks through the frame's controls in their designed place.
    auto group_rank = [&](const LayoutEntry& row) {
        std::size_t rank = rank_of(&row.control);
        for (const LayoutEntry& inner : m_layout) {
            if (inner.container == &row.control) rank = std::min(rank, rank_of(&inner.control));
        }
        return rank;
    };
    std::vector<const LayoutEntry*> top;
    for (const LayoutEntry& row : m_layout) {
        if (row.container == nullptr) top.push_back(&row);
    }
    std::stable_sort(top.begin(), top.end(),
                     [&](const LayoutEntry* a, const LayoutEntry* b) { return group_rank(*a) < group_rank(*b); });

    // A Line's four numbers are its two ends, so both move with the frame.
    auto place = [&](const LayoutEntry& row, int dx, int dy) {
        ControlPeer* peer = nullptr;
        if (dynamic_cast<Line*>(&row.control) != nullptr) {
            peer = row.control.create_peer(row.left + dx, row.top + dy, row.width + dx, row.height + dy);
        } else {
            peer = row.control.create_peer(row.left + dx, row.top + dy, row.width, row.height);
        }
        made(row, peer);
    };
    for (const LayoutEntry* row : top) {
        place(*row, 0, 0);
        auto* frame = dynamic_cast<Frame*>(&row->control);
        if (frame == nullptr) continue;
        std::vector<const LayoutEntry*> inner;
        for (const LayoutEntry& candidate : m_layout) {
            if (candidate.container == &row->control) inner.push_back(&candidate);
        }
        std::stable_sort(inner.begin(), inner.end(), [&](const LayoutEntry* a, const LayoutEntry* b) {
            return rank_of(&a->control) < rank_of(&b->control);
        });
        frame->begin_children();
        for (const LayoutEntry* child : inner) place(*child, row->left, row->top);
        frame->end_children();
    }
}
