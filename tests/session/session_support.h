// What the session tests add to the shared desktop harness: a program folder
// of the test's own with the saver, its pictures and a settings file; finding
// the saver's full-screen window; reading a key back from the settings file.
#pragma once

#include <string>

#include "support/desktop.h"
#include "support/x_client.h"

namespace session_test {

// A fresh program folder: the saver, the pictures and a settings file.
class ProgramFolder {
public:
    explicit ProgramFolder(const std::string& settings);

    std::string path() const { return m_folder.path().string(); }
    std::string file(const std::string& name) const { return (m_folder.path() / name).string(); }
    std::string asset(const std::string& name) const { return file("orvanesoftware/pelandra/" + name); }
    std::string settings() const { return desktop::read_file(file("pelandra.ini")); }
    void write_settings(const std::string& content) const { desktop::write_file(file("pelandra.ini"), content); }
    // A stand-in mailer that notes each start, with the path it was started by
    // and its number of arguments, in the file "mailer-started".
    void install_recording_mailer() const;

private:
    desktop::TempFolder m_folder;
};

// The topmost shown window of another program that covers at least width x
// height pixels (the saver's full-screen window, inside the window manager's
// frame when there is one); 0 when there is none.
unsigned long covering_window(desktop::XClient& x, int width, int height);

void sleep_ms(int milliseconds);

// The value of a key in a settings file's text ("" when absent).
std::string setting(const std::string& settings_text, const std::string& key);

}  // namespace session_test
