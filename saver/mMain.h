// The saver's entry: reads the two facts the end of a session depends on
// (the platform family and the screen-saver password flag) and dispatches on
// the command line to the settings dialog, the password change, the preview
// or a full-screen session.
#pragma once

#include <cstdint>
#include <string>

void Main();
void ReadOSVersion();
void ReadPasswordFlag();
std::string ReadRegistryValue(std::uint32_t lRootKey, const std::string& sKeyPath, const std::string& sValueName);
void RunMode(const std::string& sModeText);
void StartSaver();

// The places a mode leads to. The program uses the real ones; tests put
// recording ones in their place to see where each command line goes.
struct ModeEntryPoints {
    void (*show_settings)();         // load and show the settings dialog
    void (*show_preview)();          // paint the preview and end
    void (*start_saver)();           // StartSaver
    bool (*another_copy_running)();  // the previous-instance test
    void (*end_program)();           // end at once
};
ModeEntryPoints& ModeEntries();
ModeEntryPoints RealModeEntries();
