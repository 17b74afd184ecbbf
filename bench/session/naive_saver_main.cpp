// pelandra-naive-saver: the whole-screen peer of the session benchmark. It is
// placed in a program folder beside the saver, so that it reads the same
// settings file and pictures, and runs until a key or button ends it or the
// benchmark stops it.
#include "bench/session/naive_saver.h"
#include "platform/forms.h"

int main(int argc, char** argv) {
    SetCommandLine(argc, argv);
    App.SetTitle("Pelandra naive saver");
    NaiveSaver form;
    form.Load();
    RunMessageLoop();
    return 0;
}
