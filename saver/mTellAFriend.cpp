#include "saver/mTellAFriend.h"

#include <cstdint>

#include "platform/forms/app.h"
#include "platform/runtime.h"
#include "platform/win32.h"
#include "saver/mSettings.h"
#include "saver/mShared.h"
#include "saver/settings_file_lock.h"

bool IsMailerDue() { return IsMailerDue(SettingsFilePath()); }

bool IsMailerDue(const std::string& sSettingsPath) {
    // Every step passes over a run-time error and goes on with the next one,
    // so a schedule that cannot be read counts as due rather than blocking.
    bool bDue = false;
    // Sessions ending at the same moment on one settings file each count:
    // none reads the count between another's read and its write back.
    const SettingsFileLock oLock(sSettingsPath);
    ReadSetting("applic", "appcurrent", g_sAppCurrent, sSettingsPath);
    ReadSetting("applic", "appalert", g_sAppAlert, sSettingsPath);
    ReadSetting("applic", "appdisplay", g_sAppDisplay, sSettingsPath);
    if (g_sAppDisplay != "1") return bDue;

    bool bCounting = false;
    try {
        std::int16_t iCurrent = rt::CInt(g_sAppCurrent);
        std::int16_t iAlert = rt::CInt(g_sAppAlert);
        bCounting = iCurrent < iAlert;
    } catch (const rt::RuntimeError&) {
        bCounting = false;
    }
    if (!bCounting) {
        bDue = true;
        return bDue;
    }

    try {
        g_sAppCurrent = rt::CStr(rt::CDbl(g_sAppCurrent) + 1.0);
    } catch (const rt::RuntimeError&) {
        // Cannot happen after a passing comparison; the write below then
        // stores the text as it was read.
    }
    WritePrivateProfileStringA("applic", "appcurrent", g_sAppCurrent.c_str(), sSettingsPath.c_str());
    return bDue;
}

bool IsOnline() {
    DWORD lFlags = 0;
    return (InternetGetConnectedState(&lFlags, 0) & 0xFFFF) != 0;
}

void RunTellAFriend() { RunTellAFriend(SettingsFilePath(), MailerPath()); }

void RunTellAFriend(const std::string& sSettingsPath, const std::string& sMailerPath) {
    if (!IsMailerDue(sSettingsPath)) return;
    if (!IsOnline()) return;
    try {
        Shell(sMailerPath, 1);
    } catch (const rt::RuntimeError&) {
        // A missing mailer is not the user's concern; the marker below stops
        // every later session from trying again.
    }
    WritePrivateProfileStringA("applic", "appdisplay", "0", sSettingsPath.c_str());
}
