// Shows one message box as the mailer would, captioned "Email", with the text
// given on the command line; the desktop tests compare its pixels with those
// of the mailer's own message box, so the text is compared exactly.
#include <string>

#include "platform/forms.h"

int main(int argc, char** argv)
{
    SetCommandLine(argc, argv);
    App.SetTitle("Email");
    MsgBox(argc > 1 ? argv[1] : "", vbOKOnly);
    // Ends as the programs do, at once, without the toolkit's and the font
    // library's clean-up (which a sanitizer build would report as leaks).
    End();
}
