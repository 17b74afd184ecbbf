#include "platform/forms/command_button.h"

#include <functional>

// The members that only keep the control's own state and call on; the
// forms runtime of each platform defines the ones that reach its windows.

CommandButton::CommandButton() = default;

void CommandButton::SetCaption(const std::string& caption) {
    m_caption = caption;
    refresh_peer();
}

void CommandButton::PerformClick() {
    // A copy: the handler may unload the window, and with it this button's
    // peer, while it runs.
    std::function<void()> handler = Click;
    if (handler) handler();
}
