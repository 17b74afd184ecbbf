// A label: text that wraps at the label's width. In a caption a single "&"
// marks the access key (shown underlined) and "&&" shows one "&".
#pragma once

#include <string>

#include "platform/forms/control.h"

class Label : public Control {
public:
    Label();

    const std::string& Caption() const { return m_caption; }
    void SetCaption(const std::string& caption);
    // The text as it is drawn: "&&" becomes "&", a single "&" disappears.
    std::string DisplayText() const;

    bool WordWrap() const { return m_word_wrap; }
    void SetWordWrap(bool word_wrap);
    // False: the window shows through instead of the label's background.
    bool Opaque() const { return m_opaque; }
    void SetOpaque(bool opaque);
    Alignment GetAlignment() const { return m_alignment; }
    void SetAlignment(Alignment alignment);

    ControlPeer* create_peer(int x, int y, int width, int height) override;

protected:
    void refresh_peer() override;

private:
    std::string m_caption;
    bool m_word_wrap = true;
    bool m_opaque = true;
    Alignment m_alignment = Alignment::LeftJustify;
};
