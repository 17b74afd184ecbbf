// The program-wide state that several of the saver's modules share: the two
// facts about the machine that decide password mode, read once at start-up,
// and the last texts read from or written to the settings keys. This module
// depends on no other module of the saver, so any of them can use it without
// reaching into another.
#pragma once

#include <cstdint>
#include <string>

// The platform id the version query reported: 2 is the NT family, 1 the 9x
// family, 0 when the query failed.
extern std::int32_t g_lPlatformId;
// The screen-saver password flag; non-zero when the user asked for a password.
extern std::int16_t g_iUsePassword;

// Password mode: the program itself verifies the password and switches the
// system state that goes with it. Never on the NT family.
bool IsPasswordMode();

// The last texts read from or written to the keys "scHeartAmt", "appcurrent",
// "appalert" and "appdisplay"; empty until then.
extern std::string g_sHeartAmount;
extern std::string g_sAppCurrent;
extern std::string g_sAppAlert;
extern std::string g_sAppDisplay;
