#include "saver/settings_location.h"

#include "pelandra_config.h"
#include "platform/forms/app.h"
#include "platform/win32.h"
#include "platform/runtime.h"

std::string ProgramFolderPath(const std::string& sFolder, char cSeparator, const std::string& sTail) {
    std::string sPath = sFolder;
    if (rt::Right(sPath, 1) != std::string(1, cSeparator)) sPath += cSeparator;
    return sPath + sTail;
}

namespace {

// The configured relative path, with the platform's separator.
std::string with_separators(std::string sPath) {
    const char sep = PathSeparator();
    for (char& c : sPath) {
        if (c == '/') c = sep;
    }
    return sPath;
}

std::string beside_program(const std::string& sTail) { return ProgramFolderPath(App.Path(), PathSeparator(), sTail); }

}  // namespace

std::string InstalledDataFolder() { return beside_program(with_separators(pelandra::config::kDataFromProgram)); }

std::string InstalledMailerFolder() { return beside_program(with_separators(pelandra::config::kMailerFromProgram)); }

bool InstalledApart() {
    // The way the program is laid down does not change while it runs.
    static const bool bApart = [] {
        const char sep = PathSeparator();
        const std::string sBeside = beside_program(std::string("orvanesoftware") + sep + "pelandra" + sep);
        if (Dir(sBeside + "background.bmp") == "background.bmp") return false;
        return Dir(ProgramFolderPath(InstalledDataFolder(), sep, "background.bmp")) == "background.bmp";
    }();
    return bApart;
}

std::string DataFolder() { return InstalledApart() ? InstalledDataFolder() : App.Path(); }

bool FolderIsWritable(const std::string& sFolder) {
    char sProbe[MAX_PATH] = {};
    if (GetTempFileNameA(sFolder.c_str(), "pel", 0, sProbe) == 0) return false;
    // The call can report a name without having made the file (Wine does so
    // in a folder it may not write): only a file that is really there shows
    // that the folder takes new files.
    const std::string sPath = sProbe;
    const std::size_t lSeparator = sPath.find_last_of(PathSeparator());
    const std::string sName = lSeparator == std::string::npos ? sPath : sPath.substr(lSeparator + 1);
    if (sName.empty() || Dir(sPath) != sName) return false;
    DeleteFileA(sProbe);
    return true;
}

std::string UserSettingsFile(const std::string& sDefaults) {
    char sFolder[MAX_PATH] = {};
    if (SHGetFolderPathA(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, sFolder) != S_OK) return "";
    const std::string sOwn = ProgramFolderPath(sFolder, PathSeparator(), UserFolderName("pelandra"));
    CreateDirectoryA(sOwn.c_str(), nullptr);
    const std::string sFile = ProgramFolderPath(sOwn, PathSeparator(), "pelandra.ini");
    if (Dir(sFile) != "pelandra.ini") {
        // Made once, from the defaults laid down with the program; a file
        // that is there already is the user's and stays as it is.
        CopyFileA(sDefaults.c_str(), sFile.c_str(), TRUE);
    }
    if (Dir(sFile) == "pelandra.ini") return sFile;
    // Without defaults to copy, the first setting written makes the file.
    return FolderIsWritable(sOwn) ? sFile : "";
}
