// The registry stand-in: an in-process store of keys and values. The program
// finds it empty (Linux keeps no screen-saver password flag there); tests fill
// it through the seam, or through the seam's file for a real process.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/posix/env_seam.h"
#include "platform/posix/test_seam.h"
#include "platform/win32.h"

namespace pelandra::posix {
namespace {

struct RegistryValue {
    DWORD type = REG_NONE;
    // Holds exactly what RegQueryValueExA copies out, and its size is the count reported there, so
    // a string's terminating zero has to be stored as well.
    std::vector<BYTE> bytes;
};

// Lowers only ASCII A to Z, independent of the locale; other bytes pass through and must match
// exactly.
std::string folded(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// Keys and value names match without regard to letter case; a key path is
// the root's number, then the path with "\" between its parts.
std::string key_id(UINT_PTR root, std::string_view path)
{
    while (!path.empty() && path.front() == '\\') path.remove_prefix(1);
    while (!path.empty() && path.back() == '\\') path.remove_suffix(1);
    // Root 0x80000001 with "\Control Panel\Desktop\" becomes "2147483649\control panel\desktop":
    // the root is written in decimal and the outer backslashes are gone.
    return std::to_string(root) + "\\" + folded(path);
}

struct Registry {
    // Key id, then folded value name. Both levels are looked up by folded text, so an entry added
    // without folding could not be found.
    std::map<std::string, std::map<std::string, RegistryValue>> keys;
    // Open keys: handle number -> key id. Handle numbers count up from a base
    // far from the predefined roots and are never reused.
    std::map<UINT_PTR, std::string> open;
    UINT_PTR next_handle = 0x1000;
    bool seeded = false;
};

void seed_from_file(Registry& registry);

Registry& registry()
{
    static Registry instance;
    if (!instance.seeded) {
        // Set before the file is read, so seeding is tried once per process even when the variable
        // is unset or the file cannot be opened.
        instance.seeded = true;
        seed_from_file(instance);
    }
    return instance;
}

bool is_root(UINT_PTR handle) { return handle >= 0x80000000u && handle <= 0x80000006u; }

// Creates the key if it is absent and replaces a value of the same folded name. Only the full path
// gets an entry, not its parent paths.
void put(Registry& r, UINT_PTR root, const std::string& path, const std::string& name, RegistryValue value)
{
    r.keys[key_id(root, path)][folded(name)] = std::move(value);
}

RegistryValue text_value(const std::string& text)
{
    RegistryValue v;
    v.type = REG_SZ;
    v.bytes.assign(text.begin(), text.end());
    v.bytes.push_back(0);
    return v;
}

RegistryValue dword_value(DWORD number)
{
    RegistryValue v;
    v.type = REG_DWORD;
    // Lowest byte first, as Windows stores a REG_DWORD: 0x12345678 becomes 78 56 34 12.
    for (int i = 0; i < 4; ++i) v.bytes.push_back(static_cast<BYTE>((number >> (8 * i)) & 0xFFu));
    return v;
}

// One value per line: root, key path, name, kind (sz, dword, binary), value;
// separated by tabs. Binary values are written as hex bytes.
void seed_from_file(Registry& r)
{
    auto file = seam_variable("PELANDRA_TEST_REGISTRY");
    if (!file) return;
    std::ifstream in(*file);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::size_t start = 0;
        // Splits by hand so that empty fields survive: two tabs in a row yield an empty string,
        // which lets a line carry an empty value name.
        for (;;) {
            std::size_t tab = line.find('\t', start);
            fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
            if (tab == std::string::npos) break;
            start = tab + 1;
        }
        // Exactly four tabs are needed; blank lines, and lines whose value itself contains a tab,
        // are skipped silently.
        if (fields.size() != 5) continue;
        // Base 0 accepts both 0x80000001 and 2147483649 for the same root.
        UINT_PTR root = std::strtoul(fields[0].c_str(), nullptr, 0);
        const std::string& kind = fields[3];
        if (kind == "sz") {
            put(r, root, fields[1], fields[2], text_value(fields[4]));
        } else if (kind == "dword") {
            put(r, root, fields[1], fields[2], dword_value(static_cast<DWORD>(std::strtoul(fields[4].c_str(), nullptr, 0))));
        } else if (kind == "binary") {
            RegistryValue v;
            v.type = REG_BINARY;
            // Two digits make one byte, so "0aff" gives 0A FF; a single digit left at the end is
            // ignored.
            for (std::size_t i = 0; i + 1 < fields[4].size(); i += 2)
                v.bytes.push_back(static_cast<BYTE>(std::strtoul(fields[4].substr(i, 2).c_str(), nullptr, 16)));
            put(r, root, fields[1], fields[2], std::move(v));
        }
    }
}

// Returns null for a handle that is not open, predefined roots included. The pointer refers into
// the map and stays valid until that handle is closed; opening other keys does not disturb it.
const std::string* open_key_id(HKEY key)
{
    Registry& r = registry();
    auto it = r.open.find(reinterpret_cast<UINT_PTR>(key));
    return it == r.open.end() ? nullptr : &it->second;
}

}  // namespace
}  // namespace pelandra::posix

namespace pelandra::test_seam {

void registry_clear()
{
    // Going through registry() makes any seeding happen before the clearing, so the file cannot
    // refill the store later. Handles already open stay open and are still counted.
    auto& r = posix::registry();
    r.keys.clear();
}

void registry_set_string(HKEY root, const std::string& key_path, const std::string& name, const std::string& value)
{
    posix::put(posix::registry(), reinterpret_cast<UINT_PTR>(root), key_path, name, posix::text_value(value));
}

void registry_set_dword(HKEY root, const std::string& key_path, const std::string& name, DWORD value)
{
    posix::put(posix::registry(), reinterpret_cast<UINT_PTR>(root), key_path, name, posix::dword_value(value));
}

void registry_set_raw(HKEY root, const std::string& key_path, const std::string& name, DWORD type,
                      const std::vector<BYTE>& bytes)
{
    posix::put(posix::registry(), reinterpret_cast<UINT_PTR>(root), key_path, name, {type, bytes});
}

int registry_open_keys() { return static_cast<int>(posix::registry().open.size()); }

}  // namespace pelandra::test_seam

LONG RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD /*ulOptions*/, REGSAM /*samDesired*/, PHKEY phkResult)
{
    using namespace pelandra::posix;
    if (phkResult == nullptr) return ERROR_INVALID_HANDLE;
    *phkResult = nullptr;
    Registry& r = registry();
    UINT_PTR handle = reinterpret_cast<UINT_PTR>(hKey);
    std::string id;
    if (is_root(handle)) {
        id = key_id(handle, lpSubKey != nullptr ? lpSubKey : "");
    } else if (const std::string* parent = open_key_id(hKey)) {
        // An opened key's id already holds the root number and folded path, so only the subkey is
        // appended; a null or empty subkey opens the same key again under a new handle.
        id = *parent + (lpSubKey != nullptr && *lpSubKey != '\0' ? "\\" + folded(lpSubKey) : "");
    } else {
        return ERROR_INVALID_HANDLE;
    }
    // Looked up with find, since indexing the map would create the missing key.
    if (r.keys.find(id) == r.keys.end()) return ERROR_FILE_NOT_FOUND;
    // The first key opened gets 0x1000, the next 0x1001, even if the first has been closed by
    // then.
    UINT_PTR opened = r.next_handle++;
    r.open[opened] = id;
    *phkResult = reinterpret_cast<HKEY>(opened);
    return ERROR_SUCCESS;
}

LONG RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD /*lpReserved*/, LPDWORD lpType, LPBYTE lpData,
                      LPDWORD lpcbData)
{
    using namespace pelandra::posix;
    const std::string* id = open_key_id(hKey);
    if (id == nullptr) return ERROR_INVALID_HANDLE;
    auto& values = registry().keys[*id];
    auto it = values.find(folded(lpValueName != nullptr ? lpValueName : ""));
    if (it == values.end()) return ERROR_FILE_NOT_FOUND;
    const RegistryValue& value = it->second;
    if (lpType != nullptr) *lpType = value.type;
    DWORD needed = static_cast<DWORD>(value.bytes.size());
    // Without a buffer this is a size query: the caller learns the byte count, allocates, and
    // calls again.
    if (lpData == nullptr) {
        if (lpcbData != nullptr) *lpcbData = needed;
        return ERROR_SUCCESS;
    }
    if (lpcbData == nullptr) return ERROR_INVALID_HANDLE;
    // Nothing is copied in part. For the text "ab", 3 bytes with its zero, a 2-byte buffer is left
    // untouched, the count becomes 3 and the type has already been written.
    if (*lpcbData < needed) {
        *lpcbData = needed;
        return ERROR_MORE_DATA;
    }
    // An empty vector may return a null data pointer, which memcpy must not be given.
    if (needed > 0) std::memcpy(lpData, value.bytes.data(), needed);
    *lpcbData = needed;
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY hKey)
{
    using namespace pelandra::posix;
    UINT_PTR handle = reinterpret_cast<UINT_PTR>(hKey);
    // Roots are never entered in the open map, so closing one succeeds and changes nothing.
    if (is_root(handle)) return ERROR_SUCCESS;
    // erase returns how many entries it removed, so closing the same handle twice reports
    // ERROR_INVALID_HANDLE the second time.
    return registry().open.erase(handle) == 1 ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}
