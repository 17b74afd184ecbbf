// pelandrasend, the tell-a-friend mailer. Its only window is the start-up
// window; the program runs until that window is gone.
#include "email/FrmEmail.h"
#include "platform/forms.h"

int main(int argc, char** argv) {
    SetCommandLine(argc, argv);
    // The message boxes of the checks carry this title as their caption.
    App.SetTitle("Email");
    FrmEmail form;
    form.Show();
    RunMessageLoop();
    return 0;
}
