// The tell-a-friend schedule: after a number of full-screen sessions the saver
// starts its companion mailer once, and records in the settings file that it
// did, so the mailer is never offered again.
//
// Section "applic" holds the schedule: "appdisplay" is "1" while the mailer may
// still be offered, "appcurrent" counts the ended sessions, and the mailer is
// due once that count reaches "appalert".
#pragma once

#include <string>

// True when the mailer is due; counts the session when it is not yet due.
// Reads and writes the settings file beside the program.
bool IsMailerDue();
// The same decision on the settings file at sSettingsPath.
bool IsMailerDue(const std::string& sSettingsPath);

bool IsOnline();

// The step run at the end of every full-screen session: starts the mailer when
// it is due and the machine is online, and marks it as offered. The mailer and
// the settings file are the ones beside the program.
void RunTellAFriend();
// The same step with the settings file and the mailer at the given paths.
void RunTellAFriend(const std::string& sSettingsPath, const std::string& sMailerPath);
