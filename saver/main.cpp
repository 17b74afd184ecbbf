// pelandra, the screen saver. The operating system starts it with a mode
// switch on its command line; Main dispatches it, and the program then runs
// until its last window is gone or a mode ends it.
#include "platform/forms/app.h"
#include "saver/mMain.h"
#include "saver/windows.h"

int main(int argc, char** argv) {
    SetCommandLine(argc, argv);
    App.SetTitle("Pelandra Screen Saver");
    Main();
    RunUntilNoWindowIsLoaded();
    return 0;
}
