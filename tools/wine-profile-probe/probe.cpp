// Asks Windows' own profile reading (here Wine's kernel32) what
// GetPrivateProfileStringA answers, so that the stand-in's answers can be
// checked against it. A developer's tool, built and run by hand:
//
//   x86_64-w64-mingw32-g++-posix -std=c++20 -static -o probe.exe probe.cpp
//   printf 'settings|scHeartAmt|255\n' |
//       WINEPREFIX=/tmp/probe-prefix WINEDEBUG=-all xvfb-run -a wine probe.exe 'Z:\tmp\pelandra.ini'
//
// Usage: probe.exe FILE [W] < CASES
// With W the cases go through GetPrivateProfileStringW instead (names are
// plain ASCII and are widened as they stand), which shows what Windows'
// profile code answers before any conversion to single-byte text.
// Each line of CASES is "section|key|size"; "(null)" stands for a null
// section or key. For each case one line is printed: the result, then the
// buffer's first size + 2 bytes (the two beyond the buffer show whether the
// call wrote past it), with a zero byte as \0 and an untouched byte as #.
// A line "=section|key|value" writes instead, with WritePrivateProfileStringA
// ("(null)" again for a null key or value), and prints the result and the
// file's bytes after it, with CR as \r and LF as \n.
#include <windows.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> split(const std::string& line, char separator) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = line.find(separator, start);
        fields.push_back(line.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return fields;
        start = at + 1;
    }
}

const char* name_or_null(const std::string& field) { return field == "(null)" ? nullptr : field.c_str(); }

std::wstring widened(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// The wide call, its buffer shown one character a byte.
DWORD read_wide(const std::string& section, const std::string& key, const char* file, DWORD size, std::string& shown) {
    const std::wstring wide_section = widened(section);
    const std::wstring wide_key = widened(key);
    const std::wstring wide_file = widened(file);
    std::wstring buffer(size + 2, L'#');
    const DWORD count = GetPrivateProfileStringW(section == "(null)" ? nullptr : wide_section.c_str(),
                                                 key == "(null)" ? nullptr : wide_key.c_str(), L"dflt", buffer.data(),
                                                 size, wide_file.c_str());
    shown.assign(buffer.begin(), buffer.end());
    return count;
}

// The file's bytes, line ends and zeros shown.
std::string file_bytes(const char* path) {
    std::string shown;
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return "(no file)";
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        if (c == '\r') {
            shown += "\\r";
        } else if (c == '\n') {
            shown += "\\n";
        } else if (c == 0) {
            shown += "\\0";
        } else {
            shown += static_cast<char>(c);
        }
    }
    std::fclose(file);
    return shown;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s FILE [W] < CASES\n", argv[0]);
        return 2;
    }
    const bool wide = argc == 3 && std::string(argv[2]) == "W";
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line.front() == '=') {
            std::vector<std::string> fields = split(line.substr(1), '|');
            if (fields.size() != 3) continue;
            const BOOL written = WritePrivateProfileStringA(fields[0].c_str(), name_or_null(fields[1]),
                                                            name_or_null(fields[2]), argv[1]);
            // Wine keeps the file's content in memory and writes it out when
            // asked to flush.
            WritePrivateProfileStringA(nullptr, nullptr, nullptr, argv[1]);
            std::printf("=%s|%s|%s -> %d [%s]\n", fields[0].c_str(), fields[1].c_str(), fields[2].c_str(), written,
                        file_bytes(argv[1]).c_str());
            continue;
        }
        std::vector<std::string> fields = split(line, '|');
        if (fields.size() != 3) continue;
        const DWORD size = static_cast<DWORD>(std::stoul(fields[2]));
        std::string buffer(size + 2, '#');
        DWORD count = 0;
        if (wide) {
            count = read_wide(fields[0], fields[1], argv[1], size, buffer);
        } else {
            count = GetPrivateProfileStringA(name_or_null(fields[0]), name_or_null(fields[1]), "dflt", buffer.data(),
                                             size, argv[1]);
        }
        std::string shown;
        for (char c : buffer) shown += c == '\0' ? std::string("\\0") : std::string(1, c);
        std::printf("%s|%s|%lu -> %lu [%s]\n", fields[0].c_str(), fields[1].c_str(), static_cast<unsigned long>(size),
                    static_cast<unsigned long>(count), shown.c_str());
    }
    return 0;
}
