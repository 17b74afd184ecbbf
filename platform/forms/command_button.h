// A push button. Its Click runs when the user clicks it, or presses the space
// bar or Enter while it holds the focus; a window's cancel button also runs it
// when the user presses Escape, wherever the focus is.
#pragma once

#include <functional>
#include <string>

#include "platform/forms/control.h"

class CommandButton : public Control {
public:
    CommandButton();

    const std::string& Caption() const { return m_caption; }
    void SetCaption(const std::string& caption);

    // The window's handler, e.g. CmdClose.Click = [this] { CmdClose_Click(); };
    std::function<void()> Click;
    // Runs Click as a click by the user does.
    void PerformClick();

    bool Cancel() const { return m_cancel; }
    void SetCancel(bool cancel) { m_cancel = cancel; }

    bool can_take_focus() const override { return true; }
    ControlPeer* create_peer(int x, int y, int width, int height) override;

protected:
    void refresh_peer() override;

private:
    std::string m_caption;
    bool m_cancel = false;
};
