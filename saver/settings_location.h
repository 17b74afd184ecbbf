// Where the saver finds its pictures, its settings file and its mailer, in
// the two ways it is laid down: as one program folder (the settings file,
// the asset folder and the mailer beside the program), or installed for the
// XScreenSaver daemon (the program in libexec/xscreensaver, the pictures and
// the default settings file in share/pelandra, the mailer in bin), found
// from the program's own folder, so that the installed tree can be moved.
//
// A user may not be able to write an installed copy's folder (nor, on
// Windows, a program folder such as C:\Windows\System32). The settings then
// live in a file of the user's own, pelandra.ini in the program's folder of
// the user's settings folder (~/.config/pelandra, or under $XDG_CONFIG_HOME;
// %APPDATA%\Pelandra), made from the default settings file on first use and
// kept from then on. A folder that can be written keeps its own settings
// file, as it always has.
#pragma once

#include <string>

// The path rule on its own, for a given program folder: the folder, a
// separator unless it already ends with one, then the tail.
std::string ProgramFolderPath(const std::string& sFolder, char cSeparator, const std::string& sTail);

// The folder that holds the laid-down pictures and settings file: the
// program folder, or the installed data folder when the pictures are not
// beside the program but there.
std::string DataFolder();

// True when the pictures are not beside the program but in the installed
// data folder.
bool InstalledApart();

// The installed data folder and the installed mailer's folder, as paths
// from the program folder (they may hold "..").
std::string InstalledDataFolder();
std::string InstalledMailerFolder();

// True when a file can be made in the folder.
bool FolderIsWritable(const std::string& sFolder);

// The user's own settings file, made from `sDefaults` when it is not there
// yet; empty when the user's settings folder cannot be found or made.
std::string UserSettingsFile(const std::string& sDefaults);
