// The toolkit window behind a Form: it turns the toolkit's pointer and key
// events into the form's handlers and its close request into an unload.
#pragma once

#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Window.H>

#include <memory>

#include "platform/forms/form.h"

namespace pelandra::fltk {

class FormWindow final : public Fl_Window {
public:
    FormWindow(Form& form, int w, int h);
    int handle(int event) override;

private:
    bool pointer_over_control() const;
    bool focus_in_control() const;
    void mouse_move();

    Form& m_form;
};

}  // namespace pelandra::fltk

struct FormPeer {
    pelandra::fltk::FormWindow* window = nullptr;  // owned
    HDC dc = nullptr;
    std::unique_ptr<Fl_RGB_Image> icon;
    bool ever_shown = false;
};
