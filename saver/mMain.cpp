#include "saver/mMain.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/forms/app.h"
#include "platform/forms/host_window.h"
#include "platform/runtime.h"
#include "platform/win32.h"
#include "saver/frmSaver.h"
#include "saver/hack_mode.h"
#include "saver/mCommandLine.h"
#include "saver/mPreview.h"
#include "saver/mScreenSaver.h"
#include "saver/mShared.h"
#include "saver/windows.h"

namespace {
constexpr std::uint32_t kHkeyFirstRoot = 0x80000000u;  // HKEY_CLASSES_ROOT
constexpr std::uint32_t kHkeyLastRoot = 0x80000006u;   // HKEY_DYN_DATA
constexpr std::uint32_t kHkeyCurrentUser = 0x80000001u;
constexpr DWORD kValueBufferSize = 255;
}  // namespace

ModeEntryPoints RealModeEntries() {
    return ModeEntryPoints{
        [] { ShowSettingsWindow(); },      [] { ShowPreview(); }, [] { StartSaver(); },
        [] { return App.PrevInstance(); }, [] { End(); },
    };
}

ModeEntryPoints& ModeEntries() {
    static ModeEntryPoints entries = RealModeEntries();
    return entries;
}

void Main() {
    // The XScreenSaver daemon and its settings tool start the saver with words
    // that begin with a dash (-root, -window-id ID); that form is read before
    // the Windows-style switches and never reaches their dispatch. Where no
    // such host exists, every command line goes to that dispatch.
    const std::vector<std::string> words = CommandArguments();
    if (ReadMode(words, Command(), HostWindowsExist()) == CommandMode::HostOptions) RunHack(words);

    CreateWindowObjects();
    ReadOSVersion();
    ReadPasswordFlag();
    RunMode(ModeText(Command()));
}

void ReadOSVersion() {
    OSVERSIONINFOA osInfo;
    std::memset(&osInfo, 0, sizeof osInfo);
    osInfo.dwOSVersionInfoSize = 148;
    GetVersionExA(&osInfo);
    g_lPlatformId = static_cast<std::int32_t>(osInfo.dwPlatformId);
}

void ReadPasswordFlag() {
    std::string sFlag = ReadRegistryValue(kHkeyCurrentUser, "Control Panel\\Desktop", "ScreenSaveUsePassword");
    try {
        g_iUsePassword = rt::CInt(rt::Val(sFlag));
    } catch (const rt::RuntimeError&) {
        // A number too large for the flag is still not zero: the user asked for
        // a password, so the session keeps asking for it.
        g_iUsePassword = 1;
    }
}

std::string ReadRegistryValue(std::uint32_t lRootKey, const std::string& sKeyPath, const std::string& sValueName) {
    if (lRootKey < kHkeyFirstRoot || lRootKey > kHkeyLastRoot) return "";

    HKEY hKey = nullptr;
    HKEY hRoot = reinterpret_cast<HKEY>(static_cast<UINT_PTR>(lRootKey));
    if (RegOpenKeyExA(hRoot, sKeyPath.c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS) return "";

    char sBuffer[kValueBufferSize + 1] = {};
    DWORD lSize = kValueBufferSize;
    DWORD lType = 0;
    if (RegQueryValueExA(hKey, sValueName.c_str(), nullptr, &lType, reinterpret_cast<LPBYTE>(sBuffer), &lSize) !=
        ERROR_SUCCESS) {
        RegCloseKey(hKey);
        return "";
    }

    std::string sResult(sBuffer, kValueBufferSize);
    if (lType == REG_DWORD) {
        // The number is formed in single precision, as the flag has always been
        // read, and written with at least three digits.
        auto byte_at = [&](int i) { return static_cast<float>(static_cast<unsigned char>(sBuffer[i])); };
        float fNumber = byte_at(0) + 256.0f * byte_at(1) + 65536.0f * byte_at(2) + 16777216.0f * byte_at(3);
        char sDigits[32];
        std::snprintf(sDigits, sizeof sDigits, "%03.0f", static_cast<double>(fNumber));
        sResult = sDigits;
    }
    // The text value's size counts its terminating zero; for a number the size
    // of 4 keeps three characters of its text.
    std::int32_t lKeep = lSize == 0 ? 0 : static_cast<std::int32_t>(lSize) - 1;
    sResult = rt::Left(sResult, lKeep);
    RegCloseKey(hKey);
    return sResult;
}

void RunMode(const std::string& sModeText) {
    const ModeEntryPoints& entries = ModeEntries();
    const CommandMode mode = ModeOfText(sModeText);

    if (mode == CommandMode::Settings) {
        entries.show_settings();
    } else if (mode == CommandMode::PasswordChange) {
        std::string sRaw = Command();
        std::int32_t lParent = ReadWindowHandle(sRaw.size() > 2 ? sRaw.substr(2) : "");
        PwdChangePasswordA("SCRSAVE", reinterpret_cast<HWND>(static_cast<INT_PTR>(lParent)), 0, 0);
    } else if (mode == CommandMode::Preview) {
        entries.show_preview();
    } else {
        // "/S", the empty command line and anything unknown start a session.
        if (entries.another_copy_running()) {
            entries.end_program();
            return;
        }
        entries.start_saver();
    }
}

void StartSaver() {
    ShowMouseCursor(false);
    SaverForm().Load();
    // Reached only when the window's start-up returned: after a failure whose
    // end the password check refused.
    SaverForm().Show();
}
