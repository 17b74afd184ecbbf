// Tells the tests what a program file carries: its icon group 1, its
// version information and its description string (string 1), one line each:
//   icon 1|0
//   version MAJOR.MINOR.PATCH.BUILD
//   <name> <value>        for each of the version information's texts
//   string <text>
//   manifest <its text on one line>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/win32.h"

namespace {

void print_version_text(const std::vector<BYTE>& block, const char* name) {
    char* value = nullptr;
    UINT length = 0;
    std::string query = std::string("\\StringFileInfo\\040904B0\\") + name;
    if (VerQueryValueA(block.data(), query.c_str(), reinterpret_cast<void**>(&value), &length) && length > 0)
        std::printf("%s %s\n", name, value);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    HMODULE program = LoadLibraryExA(argv[1], nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (program == nullptr) return 1;
    std::printf("icon %d\n", FindResourceA(program, MAKEINTRESOURCEA(1), RT_GROUP_ICON) != nullptr ? 1 : 0);
    char text[256] = {};
    if (LoadStringA(program, 1, text, sizeof text) > 0) std::printf("string %s\n", text);
    if (HRSRC manifest = FindResourceA(program, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24))) {
        const char* bytes = static_cast<const char*>(LockResource(LoadResource(program, manifest)));
        std::string one_line(bytes != nullptr ? bytes : "", bytes != nullptr ? SizeofResource(program, manifest) : 0);
        for (char& c : one_line) {
            if (c == '\r' || c == '\n') c = ' ';
        }
        std::printf("manifest %s\n", one_line.c_str());
    }
    FreeLibrary(program);

    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeA(argv[1], &ignored);
    if (size == 0) return 0;
    std::vector<BYTE> block(size);
    if (!GetFileVersionInfoA(argv[1], 0, size, block.data())) return 0;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length) && fixed != nullptr)
        std::printf("version %lu.%lu.%lu.%lu\n", static_cast<unsigned long>(HIWORD(fixed->dwFileVersionMS)),
                    static_cast<unsigned long>(LOWORD(fixed->dwFileVersionMS)),
                    static_cast<unsigned long>(HIWORD(fixed->dwFileVersionLS)),
                    static_cast<unsigned long>(LOWORD(fixed->dwFileVersionLS)));
    for (const char* name : {"CompanyName", "FileDescription", "OriginalFilename", "ProductName", "ProductVersion"})
        print_version_text(block, name);
    return 0;
}
