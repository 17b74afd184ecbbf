#include "saver/settings_file_lock.h"

namespace {

// 2^62: beyond the end of any file the profile services write.
constexpr DWORD kLockOffsetHigh = 0x40000000u;

}  // namespace

SettingsFileLock::SettingsFileLock(const std::string& sPath) {
    // Shared every way, so the profile services open the file as ever while
    // the lock is held.
    m_hFile = CreateFileA(sPath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (m_hFile == INVALID_HANDLE_VALUE) return;
    m_oPlace.Offset = 0;
    m_oPlace.OffsetHigh = kLockOffsetHigh;
    m_bHeld = LockFileEx(m_hFile, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &m_oPlace) != FALSE;
}

SettingsFileLock::~SettingsFileLock() {
    if (m_hFile == INVALID_HANDLE_VALUE) return;
    if (m_bHeld) UnlockFileEx(m_hFile, 0, 1, 0, &m_oPlace);
    CloseHandle(m_hFile);
}
