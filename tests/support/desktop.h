// What the desktop tests need to use the real programs as a person does:
// programs started with a chosen environment, a private X server with
// xdotool, a connection of the test's own to the server, the program folders,
// the recording browser and the small file helpers.
#pragma once

#include "support/bitmap_file.h"
#include "support/display.h"
#include "support/process.h"
#include "support/program_files.h"
#include "support/recording_browser.h"
#include "support/temp_folder.h"

namespace desktop {

// A fresh folder for one test, removed afterwards.
using ::TempFolder;

}  // namespace desktop
