// The lock of a settings file, held while a read of a key and the write that
// depends on it must be one step for every process that uses the same file:
// two sessions ending at the same moment each count their session end.
//
// It is one byte far beyond any settings file's end, locked exclusively, so
// it never keeps a reader or a writer of the file's content out; only other
// holders of this lock wait. Without a file to lock (none there yet, or one
// that cannot be opened) nothing is held, and the caller goes on unlocked.
#pragma once

#include <string>

#include "platform/win32.h"

class SettingsFileLock {
public:
    // Waits until the lock of the file at sPath is held.
    explicit SettingsFileLock(const std::string& sPath);
    ~SettingsFileLock();
    SettingsFileLock(const SettingsFileLock&) = delete;
    SettingsFileLock& operator=(const SettingsFileLock&) = delete;

    bool held() const { return m_bHeld; }

private:
    HANDLE m_hFile = INVALID_HANDLE_VALUE;
    OVERLAPPED m_oPlace{};
    bool m_bHeld = false;
};
