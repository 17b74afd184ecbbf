// A frame: a bordered group with an optional caption. Controls laid out with
// the frame as their container take their positions from its top-left corner.
#pragma once

#include <string>

#include "platform/forms/control.h"

class Frame : public Control {
public:
    Frame();

    const std::string& Caption() const { return m_caption; }
    void SetCaption(const std::string& caption);

    ControlPeer* create_peer(int x, int y, int width, int height) override;
    // Starts and ends placing the frame's own controls inside it.
    void begin_children();
    void end_children();

protected:
    void refresh_peer() override;

private:
    std::string m_caption;
};
