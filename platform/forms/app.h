// The program object of the forms runtime and the small system functions that
// go with it: the command line, starting a program, listing a file, ending.
#pragma once

#include <string>
#include <vector>

#include "platform/win32.h"

class AppObject {
public:
    // The folder holding the running program file. It ends without a path
    // separator, except for a root folder.
    std::string Path() const;
    // The program file's name without its folder, as the file is named: a
    // suffix it has (such as ".exe") stays.
    std::string EXEName() const;
    // The program's title, used to caption its message boxes.
    const std::string& Title() const { return m_title; }
    void SetTitle(std::string title) { m_title = std::move(title); }
    // True when another copy of this program is already running. The first
    // call decides; later calls give the same answer for the program's life.
    bool PrevInstance() const;
    // The module instance handle of the running program.
    HINSTANCE hInstance() const;

private:
    std::string m_title;
};

extern AppObject App;

// The command line after the program's own name, as the program received it.
std::string Command();
// The same command line as the words the program was given, one each.
std::vector<std::string> CommandArguments();
// Records the program's arguments; main() calls this before anything else.
void SetCommandLine(int argc, char** argv);

// The separator between folders in a path, and the suffix of program files.
char PathSeparator();
const char* ExecutableSuffix();
// The name a program's own folder in the user's settings folder takes, by
// the platform's custom: capitalised on Windows ("Pelandra", as Windows'
// programs name theirs), as given elsewhere (the lower-case names of
// ~/.config).
std::string UserFolderName(const std::string& name);

// Starts the program at `pathname` (a full path, no arguments, never through a
// shell) and does not wait for it. Raises the run-time error FileNotFound when
// it cannot be started. Returns the new process's id.
double Shell(const std::string& pathname, int windowstyle);

// Lists one file: `pathname` names a file in a folder; the result is the
// file's name when an ordinary, visible file of exactly that name (letter case
// included) is there, and the empty text otherwise.
std::string Dir(const std::string& pathname);

// Ends the program at once. Nothing after the call runs.
[[noreturn]] void End();
