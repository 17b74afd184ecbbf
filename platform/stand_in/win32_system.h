// System services of the stand-in: profile files, the registry, the version,
// the tick count, the password dialogs, the shell and the online test.
#pragma once

#include <cstdarg>

#include "platform/stand_in/win32_types.h"

// ---- Last error ---------------------------------------------------------------
// The calling thread's code of the last failure a service reported, and its
// text. The stand-in's services give the system's reason for a failure as
// the nearest Windows code; a reason Windows has no code for keeps its own
// number under the code bit that Windows leaves to applications.
DWORD GetLastError();
void SetLastError(DWORD dwErrCode);
#define FORMAT_MESSAGE_IGNORE_INSERTS 0x00000200u
#define FORMAT_MESSAGE_FROM_SYSTEM 0x00001000u
// Only FORMAT_MESSAGE_FROM_SYSTEM with FORMAT_MESSAGE_IGNORE_INSERTS: the
// system's text for the code, ending in a line break as on Windows, and its
// length; 0 when the code has none or the buffer cannot hold it all.
DWORD FormatMessageA(DWORD dwFlags, LPCVOID lpSource, DWORD dwMessageId, DWORD dwLanguageId, LPSTR lpBuffer,
                     DWORD nSize, va_list* Arguments);

// ---- Profile files ----------------------------------------------------------
DWORD GetPrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString,
                               DWORD nSize, LPCSTR lpFileName);
BOOL WritePrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString, LPCSTR lpFileName);

// ---- Registry -----------------------------------------------------------------
#define HKEY_CLASSES_ROOT ((HKEY)(UINT_PTR)0x80000000u)
#define HKEY_CURRENT_USER ((HKEY)(UINT_PTR)0x80000001u)
#define HKEY_LOCAL_MACHINE ((HKEY)(UINT_PTR)0x80000002u)
#define HKEY_USERS ((HKEY)(UINT_PTR)0x80000003u)
#define HKEY_PERFORMANCE_DATA ((HKEY)(UINT_PTR)0x80000004u)
#define HKEY_CURRENT_CONFIG ((HKEY)(UINT_PTR)0x80000005u)
#define HKEY_DYN_DATA ((HKEY)(UINT_PTR)0x80000006u)
#define KEY_READ 0x20019u
#define KEY_QUERY_VALUE 0x0001u
#define REG_NONE 0u
#define REG_SZ 1u
#define REG_EXPAND_SZ 2u
#define REG_BINARY 3u
#define REG_DWORD 4u

LONG RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, PHKEY phkResult);
LONG RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                      LPDWORD lpcbData);
LONG RegCloseKey(HKEY hKey);

// ---- Version ----------------------------------------------------------------
#define VER_PLATFORM_WIN32s 0
#define VER_PLATFORM_WIN32_WINDOWS 1
#define VER_PLATFORM_WIN32_NT 2

struct OSVERSIONINFOA {
    DWORD dwOSVersionInfoSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    char szCSDVersion[128];
};
using LPOSVERSIONINFOA = OSVERSIONINFOA*;
static_assert(sizeof(OSVERSIONINFOA) == 148);

BOOL GetVersionExA(LPOSVERSIONINFOA lpVersionInformation);

// ---- Tick count -------------------------------------------------------------
DWORD GetTickCount();

// ---- Password dialogs -----------------------------------------------------------
// The 9x family's dialogs. Linux has none: the desktop's own screen locker keeps
// the password, so these fail unless a test has given them an answer.
BOOL VerifyScreenSavePwd(HWND hwnd);
DWORD PwdChangePasswordA(LPCSTR lpcRegkeyname, HWND hwnd, DWORD uiReserved1, DWORD uiReserved2);

// ---- Shell and network ------------------------------------------------------------
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
// ShellExecuteA's results of 32 or less, where they differ from the error
// codes of the same numbers.
#define SE_ERR_SHARE 26
#define SE_ERR_ASSOCINCOMPLETE 27
#define SE_ERR_DDETIMEOUT 28
#define SE_ERR_DDEFAIL 29
#define SE_ERR_DDEBUSY 30
#define SE_ERR_NOASSOC 31
#define SE_ERR_DLLNOTFOUND 32
HINSTANCE ShellExecuteA(HWND hwnd, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters, LPCSTR lpDirectory,
                        int nShowCmd);
BOOL InternetGetConnectedState(LPDWORD lpdwFlags, DWORD dwReserved);

// ---- Files and folders ------------------------------------------------------------
using HRESULT = LONG;
#define S_OK ((HRESULT)0)
#define E_FAIL ((HRESULT)0x80004005u)
#define MAX_PATH 260
#define CSIDL_APPDATA 0x001A
#define CSIDL_FLAG_CREATE 0x8000

// The user's folder for the settings of programs: %APPDATA% on Windows; here
// $XDG_CONFIG_HOME when it is an absolute path, else ~/.config. With
// CSIDL_FLAG_CREATE the folder is made when it is missing.
HRESULT SHGetFolderPathA(HWND hwnd, int csidl, HANDLE hToken, DWORD dwFlags, LPSTR pszPath);
// FALSE when the folder exists already or cannot be made.
BOOL CreateDirectoryA(LPCSTR lpPathName, LPVOID lpSecurityAttributes);
// The copy can be written by its owner, whatever the original's attributes.
BOOL CopyFileA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, BOOL bFailIfExists);
// With uUnique 0, makes a new empty file of a unique name in the folder and
// returns a non-zero number; 0 when no file can be made there (a folder that
// is read-only refuses it even for the administrator, as for profile files).
UINT GetTempFileNameA(LPCSTR lpPathName, LPCSTR lpPrefixString, UINT uUnique, LPSTR lpTempFileName);
BOOL DeleteFileA(LPCSTR lpFileName);

// ---- File handles and locks ---------------------------------------------------
// Only what the settings file's lock needs: an existing file opened for
// reading, without waiting for a named pipe's writer, and an exclusive lock
// on it that waits until it is granted.
struct OVERLAPPED {
    UINT_PTR Internal;
    UINT_PTR InternalHigh;
    DWORD Offset;
    DWORD OffsetHigh;
    HANDLE hEvent;
};
using LPOVERLAPPED = OVERLAPPED*;
using LPSECURITY_ATTRIBUTES = LPVOID;
#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)
#define GENERIC_READ 0x80000000u
#define FILE_SHARE_READ 0x00000001u
#define FILE_SHARE_WRITE 0x00000002u
#define FILE_SHARE_DELETE 0x00000004u
#define OPEN_EXISTING 3u
#define FILE_ATTRIBUTE_NORMAL 0x00000080u
#define LOCKFILE_FAIL_IMMEDIATELY 0x00000001u
#define LOCKFILE_EXCLUSIVE_LOCK 0x00000002u

// Opens an existing file for reading (GENERIC_READ, OPEN_EXISTING); the
// sharing, attributes and template are not looked at.
HANDLE CreateFileA(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                   LPSECURITY_ATTRIBUTES lpSecurityAttributes, DWORD dwCreationDisposition, DWORD dwFlagsAndAttributes,
                   HANDLE hTemplateFile);
// The profile writers replace a file by renaming a new one over it, so a lock
// held on the file's own bytes would be left behind on the old file by the
// next write. A lock here is therefore the lock of the file's name: it is held
// on the folder that holds the file, whatever range is asked for, and it
// keeps every other holder of a lock in that folder waiting (or failing, with
// LOCKFILE_FAIL_IMMEDIATELY) until it is released or its handle closed.
BOOL LockFileEx(HANDLE hFile, DWORD dwFlags, DWORD dwReserved, DWORD nNumberOfBytesToLockLow,
                DWORD nNumberOfBytesToLockHigh, LPOVERLAPPED lpOverlapped);
BOOL UnlockFileEx(HANDLE hFile, DWORD dwReserved, DWORD nNumberOfBytesToUnlockLow, DWORD nNumberOfBytesToUnlockHigh,
                  LPOVERLAPPED lpOverlapped);
BOOL CloseHandle(HANDLE hObject);

// ---- Module -------------------------------------------------------------------
HINSTANCE GetModuleHandleA(LPCSTR lpModuleName);

// ---- Developer trace ------------------------------------------------------------
// Reaches an attached debugger, one line per text; without one it is dropped.
void OutputDebugStringA(LPCSTR lpOutputString);
