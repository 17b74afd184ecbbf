// The last error of the calling thread, and the system's text for a code.
#include "platform/posix/last_error.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/win32.h"

namespace pelandra::posix {
namespace {

thread_local DWORD t_last_error = ERROR_SUCCESS;

// Windows leaves the codes with this bit set to applications; the system
// never uses them, so a reason of this system without a Windows code can be
// carried there without being taken for another.
constexpr DWORD kOwnReasonBit = 0x20000000u;

struct Pairing {
    int error_number;
    DWORD code;
};

// The errno values the services meet, with the Windows code of the same
// meaning. Where two codes share one errno, the first is its text's source.
constexpr Pairing kPairings[] = {
    {EACCES, ERROR_ACCESS_DENIED},
    {EPERM, ERROR_ACCESS_DENIED},
    {ENOENT, ERROR_FILE_NOT_FOUND},
    {ENOENT, ERROR_PATH_NOT_FOUND},
    {ENOTDIR, ERROR_PATH_NOT_FOUND},
    {EMFILE, ERROR_TOO_MANY_OPEN_FILES},
    {ENFILE, ERROR_TOO_MANY_OPEN_FILES},
    {ENOMEM, ERROR_NOT_ENOUGH_MEMORY},
    {EROFS, ERROR_WRITE_PROTECT},
    {EEXIST, ERROR_FILE_EXISTS},
    {EINVAL, ERROR_INVALID_PARAMETER},
    {ENOSPC, ERROR_DISK_FULL},
    {ENAMETOOLONG, ERROR_FILENAME_EXCED_RANGE},
};

// Codes of reasons that no errno stands for, with the system's text for them.
struct OwnText {
    DWORD code;
    const char* text;
};
constexpr OwnText kOwnTexts[] = {
    {ERROR_NO_ASSOCIATION, "No application is associated with the specified file for this operation."},
};

// The errno whose text is the code's; 0 when the code is none of ours.
int error_number_for(DWORD code) {
    if ((code & kOwnReasonBit) != 0) return static_cast<int>(code & ~kOwnReasonBit);
    for (const Pairing& pairing : kPairings) {
        if (pairing.code == code) return pairing.error_number;
    }
    return 0;
}

}  // namespace

DWORD error_code_for(int error_number) {
    for (const Pairing& pairing : kPairings) {
        if (pairing.error_number == error_number) return pairing.code;
    }
    return error_number > 0 ? kOwnReasonBit | static_cast<DWORD>(error_number) : ERROR_SUCCESS;
}

void set_last_error_from(int error_number) { SetLastError(error_code_for(error_number)); }

}  // namespace pelandra::posix

DWORD GetLastError() { return pelandra::posix::t_last_error; }

void SetLastError(DWORD dwErrCode) { pelandra::posix::t_last_error = dwErrCode; }

DWORD FormatMessageA(DWORD dwFlags, LPCVOID lpSource, DWORD dwMessageId, DWORD dwLanguageId, LPSTR lpBuffer,
                     DWORD nSize, va_list* Arguments) {
    (void)lpSource;
    (void)dwLanguageId;
    (void)Arguments;
    constexpr DWORD kSupported = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    const char* own_text = nullptr;
    for (const pelandra::posix::OwnText& own : pelandra::posix::kOwnTexts) {
        if (own.code == dwMessageId) own_text = own.text;
    }
    int error_number = pelandra::posix::error_number_for(dwMessageId);
    if (dwFlags != kSupported || lpBuffer == nullptr || (error_number == 0 && own_text == nullptr)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::string text = std::string(own_text != nullptr ? own_text : std::strerror(error_number)) + "\r\n";
    if (text.size() + 1 > nSize) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(lpBuffer, text.c_str(), text.size() + 1);
    return static_cast<DWORD>(text.size());
}
