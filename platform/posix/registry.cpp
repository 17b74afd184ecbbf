// The registry stand-in: an in-process store of keys and values. The program
// finds it empty (Linux keeps no screen-saver password flag there); only the
// tests' builds fill it.
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/posix/system_answers.h"
#include "platform/win32.h"

namespace pelandra::posix {
namespace {

struct RegistryValue {
    DWORD type = REG_NONE;
    std::vector<BYTE> bytes;
};

std::string folded(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// Keys and value names match without regard to letter case; a key path is
// the root's number, then the path with "\" between its parts.
std::string key_id(UINT_PTR root, std::string_view path) {
    while (!path.empty() && path.front() == '\\') path.remove_prefix(1);
    while (!path.empty() && path.back() == '\\') path.remove_suffix(1);
    return std::to_string(root) + "\\" + folded(path);
}

struct Registry {
    std::map<std::string, std::map<std::string, RegistryValue>> keys;
    // Open keys: handle number -> key id. Handle numbers count up from a base
    // far from the predefined roots and are never reused.
    std::map<UINT_PTR, std::string> open;
    UINT_PTR next_handle = 0x1000;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

bool is_root(UINT_PTR handle) { return handle >= 0x80000000u && handle <= 0x80000006u; }

void put(Registry& r, UINT_PTR root, const std::string& path, const std::string& name, RegistryValue value) {
    r.keys[key_id(root, path)][folded(name)] = std::move(value);
}

const std::string* open_key_id(HKEY key) {
    Registry& r = registry();
    auto it = r.open.find(reinterpret_cast<UINT_PTR>(key));
    return it == r.open.end() ? nullptr : &it->second;
}

}  // namespace
}  // namespace pelandra::posix

namespace pelandra::posix {

void registry_put(HKEY root, const std::string& key_path, const std::string& name, DWORD type,
                  std::vector<BYTE> bytes) {
    put(registry(), reinterpret_cast<UINT_PTR>(root), key_path, name, {type, std::move(bytes)});
}

void registry_clear() { registry().keys.clear(); }

int registry_open_keys() { return static_cast<int>(registry().open.size()); }

}  // namespace pelandra::posix

LONG RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD /*ulOptions*/, REGSAM /*samDesired*/, PHKEY phkResult) {
    using namespace pelandra::posix;
    if (phkResult == nullptr) return ERROR_INVALID_HANDLE;
    *phkResult = nullptr;
    Registry& r = registry();
    UINT_PTR handle = reinterpret_cast<UINT_PTR>(hKey);
    std::string id;
    if (is_root(handle)) {
        id = key_id(handle, lpSubKey != nullptr ? lpSubKey : "");
    } else if (const std::string* parent = open_key_id(hKey)) {
        id = *parent + (lpSubKey != nullptr && *lpSubKey != '\0' ? "\\" + folded(lpSubKey) : "");
    } else {
        return ERROR_INVALID_HANDLE;
    }
    if (r.keys.find(id) == r.keys.end()) return ERROR_FILE_NOT_FOUND;
    UINT_PTR opened = r.next_handle++;
    r.open[opened] = id;
    *phkResult = reinterpret_cast<HKEY>(opened);
    return ERROR_SUCCESS;
}

LONG RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD /*lpReserved*/, LPDWORD lpType, LPBYTE lpData,
                      LPDWORD lpcbData) {
    using namespace pelandra::posix;
    const std::string* id = open_key_id(hKey);
    if (id == nullptr) return ERROR_INVALID_HANDLE;
    auto& values = registry().keys[*id];
    auto it = values.find(folded(lpValueName != nullptr ? lpValueName : ""));
    if (it == values.end()) return ERROR_FILE_NOT_FOUND;
    const RegistryValue& value = it->second;
    if (lpType != nullptr) *lpType = value.type;
    DWORD needed = static_cast<DWORD>(value.bytes.size());
    if (lpData == nullptr) {
        if (lpcbData != nullptr) *lpcbData = needed;
        return ERROR_SUCCESS;
    }
    if (lpcbData == nullptr) return ERROR_INVALID_HANDLE;
    if (*lpcbData < needed) {
        *lpcbData = needed;
        return ERROR_MORE_DATA;
    }
    if (needed > 0) std::memcpy(lpData, value.bytes.data(), needed);
    *lpcbData = needed;
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY hKey) {
    using namespace pelandra::posix;
    UINT_PTR handle = reinterpret_cast<UINT_PTR>(hKey);
    if (is_root(handle)) return ERROR_SUCCESS;
    return registry().open.erase(handle) == 1 ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}
