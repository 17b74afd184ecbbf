/*
 * Counts the registry keys this process holds open by walking the system's handle table and asking
 * for the type of each of its own handles. start_counting_keys stores a baseline and
 * keys_opened_since_start subtracts it from a fresh count. A handle table that cannot be read
 * counts as 0 keys.
 */
#include "platform/win32/test_seam/key_handles.h"

#include <windows.h>

#include <cwchar>
#include <vector>

namespace pelandra::win32::test_seam {
namespace {

// The system's list of open handles, as ntdll reports it (information class
// 16), and the type of one handle (object information class 2).
struct HandleEntry {
    // The query's buffer is read in place through these structs, so the order and size of the
    // fields must match what the system writes.
    ULONG owner;
    BYTE type;
    BYTE flags;
    USHORT value;
    PVOID object;
    ULONG access;
};
struct HandleList {
    ULONG count;
    // The first of `count` entries that lie one after another in the buffer.
    HandleEntry entries[1];
};
struct TypeName {
    USHORT length;
    USHORT maximum;
    PWSTR text;
};
using QuerySystem = LONG(WINAPI*)(ULONG, PVOID, ULONG, PULONG);
using QueryObject = LONG(WINAPI*)(HANDLE, ULONG, PVOID, ULONG, PULONG);

template <typename Function>
Function ntdll_function(const char* name) {
    FARPROC found = GetProcAddress(GetModuleHandleA("ntdll.dll"), name);
    return reinterpret_cast<Function>(reinterpret_cast<INT_PTR>(found));
}

bool is_key(HANDLE handle) {
    static const QueryObject query = ntdll_function<QueryObject>("NtQueryObject");
    if (query == nullptr) return false;
    alignas(8) BYTE buffer[1024] = {};
    ULONG length = 0;
    if (query(handle, 2, buffer, sizeof buffer, &length) < 0) return false;
    const auto* name = reinterpret_cast<const TypeName*>(buffer);
    // The length is in bytes and leaves out any terminator: 3 characters of 2 bytes make 6.
    return name->text != nullptr && name->length == 3 * sizeof(wchar_t) && std::wcsncmp(name->text, L"Key", 3) == 0;
}

int open_keys() {
    static const QuerySystem query = ntdll_function<QuerySystem>("NtQuerySystemInformation");
    if (query == nullptr) return 0;
    std::vector<BYTE> buffer(1 << 16);
    for (;;) {
        ULONG needed = 0;
        LONG status = query(16, buffer.data(), static_cast<ULONG>(buffer.size()), &needed);
        if (status >= 0) break;
        // Each failed query doubles the buffer, from 64 KiB up to a last try with 128 MiB.
        if (buffer.size() > (1u << 26)) return 0;
        buffer.resize(buffer.size() * 2);
    }
    const auto* list = reinterpret_cast<const HandleList*>(buffer.data());
    const ULONG self = GetCurrentProcessId();
    int keys = 0;
    for (ULONG i = 0; i < list->count; ++i) {
        const HandleEntry& entry = list->entries[i];
        // A handle's value has meaning only inside its own process, so the owner is compared
        // before the type is asked for.
        if (entry.owner == self && is_key(reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(entry.value)))) ++keys;
    }
    return keys;
}

int& starting_point() {
    static int keys = 0;
    return keys;
}

}  // namespace

void start_counting_keys() {
    const HKEY roots[] = {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER,   HKEY_LOCAL_MACHINE,
                          HKEY_USERS,        HKEY_CURRENT_CONFIG, HKEY_DYN_DATA};
    for (HKEY root : roots) {
        HKEY key = nullptr;
        if (RegOpenKeyExA(root, "", 0, KEY_READ, &key) == ERROR_SUCCESS) RegCloseKey(key);
    }
    starting_point() = open_keys();
}

// Negative when keys that were open at the start have been closed since.
int keys_opened_since_start() { return open_keys() - starting_point(); }

}  // namespace pelandra::win32::test_seam
