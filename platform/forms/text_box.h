// A text box: one line or several, editable or locked, with a length limit.
#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/control.h"

class TextBox : public Control {
public:
    TextBox();

    // The text as the program sees it: line breaks of a multi-line box are
    // carriage return and line feed. Setting it from code is not limited by
    // MaxLength; only typing is.
    std::string Text() const;
    void SetText(const std::string& text);

    // A locked box shows its text and takes the focus but cannot be edited.
    bool Locked() const { return m_locked; }
    void SetLocked(bool locked);
    // The most characters the user can type; 0 is no limit.
    std::int32_t MaxLength() const { return m_max_length; }
    void SetMaxLength(std::int32_t max_length);
    // Design-time only: several lines, wrapped at the box's width.
    bool MultiLine() const { return m_multi_line; }
    void SetMultiLine(bool multi_line) { m_multi_line = multi_line; }
    Alignment GetAlignment() const { return m_alignment; }
    void SetAlignment(Alignment alignment);

    bool can_take_focus() const override { return true; }
    ControlPeer* create_peer(int x, int y, int width, int height) override;

protected:
    void refresh_peer() override;

private:
    std::string m_text;
    bool m_locked = false;
    std::int32_t m_max_length = 0;
    bool m_multi_line = false;
    Alignment m_alignment = Alignment::LeftJustify;
};
