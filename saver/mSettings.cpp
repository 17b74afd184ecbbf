#include "saver/mSettings.h"

#include "platform/forms/app.h"
#include "platform/runtime.h"
#include "platform/win32.h"
#include "saver/settings_location.h"

std::string SettingsFilePath() {
    // Beside the program, or with the installed pictures; in the user's own
    // settings folder when that folder cannot be written (settings_location.h).
    // Chosen once a run, with one probe of the folder: what a run reads at its
    // start it writes back to the same file at its end.
    static const std::string sPath = [] {
        const std::string sFolder = DataFolder();
        const std::string sLaidDown = ProgramFolderPath(sFolder, PathSeparator(), "pelandra.ini");
        if (FolderIsWritable(sFolder)) return sLaidDown;
        const std::string sOwn = UserSettingsFile(sLaidDown);
        return sOwn.empty() ? sLaidDown : sOwn;
    }();
    return sPath;
}

std::string AssetFolderPath() {
    const char sep = PathSeparator();
    if (InstalledApart()) return ProgramFolderPath(InstalledDataFolder(), sep, "");
    return ProgramFolderPath(App.Path(), sep, std::string("orvanesoftware") + sep + "pelandra" + sep);
}

std::string MailerPath() {
    const std::string sFolder = InstalledApart() ? InstalledMailerFolder() : App.Path();
    return ProgramFolderPath(sFolder, PathSeparator(), std::string("pelandrasend") + ExecutableSuffix());
}

void ReadSetting(const std::string& sSection, const std::string& sKey, std::string& sValue,
                 const std::string& sFilePath) {
    // The receiving buffer is 255 characters, as the file's readers have always
    // used: a longer value comes back cut to its first 254.
    sValue.assign(255, ' ');
    DWORD lCount = GetPrivateProfileStringA(sSection.c_str(), sKey.c_str(), "", sValue.data(), 255, sFilePath.c_str());
    sValue = rt::Left(sValue, static_cast<std::int32_t>(lCount));
}
