// The tell-a-friend schedule: after a number of full-screen sessions the saver
// starts its companion mailer once, and records in the settings file that it
// did, so the mailer is never offered again.
//
// Section "applic" holds the schedule: "appdisplay" is "1" while the mailer may
// still be offered, "appcurrent" counts the ended sessions, and the mailer is
// due once that count reaches "appalert".
#pragma once

// True when the mailer is due; counts the session when it is not yet due.
bool IsMailerDue();

bool IsOnline();

// The step run at the end of every full-screen session: starts the mailer when
// it is due and the machine is online, and marks it as offered.
void RunTellAFriend();
