// Shows one message box as a program would, with the text given on the
// command line, captioned "Email" (the mailer's title) unless a caption
// follows, and with the warning sign when "warning" comes third; the desktop
// tests compare its pixels with those of a program's own message box, so the
// text is compared exactly.
#include <string>

#include "platform/forms.h"

int main(int argc, char** argv) {
    SetCommandLine(argc, argv);
    App.SetTitle(argc > 2 ? argv[2] : "Email");
    const bool warning = argc > 3 && std::string(argv[3]) == "warning";
    MsgBox(argc > 1 ? argv[1] : "", warning ? vbExclamation : vbOKOnly);
    // Ends as the programs do, at once, without the toolkit's and the font
    // library's clean-up (which a sanitizer build would report as leaks).
    End();
}
