// The profile files: any bytes as a settings file on disk, read through
// GetPrivateProfileStringA with and without a null section or key and at
// buffer sizes taken from the input, then one write through
// WritePrivateProfileStringA and the reads that must agree with it.
//
// The input is: one byte of choices, two buffer sizes (16 bits each), the
// section, key, value and default texts (each ended by a zero byte), and then
// the file's contents.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz/support/fuzz_input.h"
#include "fuzz/support/property.h"
#include "fuzz/support/scratch_file.h"
#include "platform/stand_in/win32_system.h"

using pelandra::fuzz::FuzzInput;
using pelandra::fuzz::require;
using pelandra::fuzz::ScratchFile;

namespace {

// Buffer sizes the input chooses run up to this; the smallest ones, where
// results are cut, matter most.
constexpr std::uint16_t kBufferSizeMask = 0x07FF;

enum class WriteKind { SetValue, DeleteKey, DeleteSection };

struct Reading {
    DWORD count = 0;
    std::string buffer;  // the whole buffer after the call
};

// Reads into a buffer of exactly `size` bytes, so that a byte written past
// it is a write past an allocation.
Reading read(const ScratchFile& file, const char* section, const char* key, const char* fallback, DWORD size) {
    std::unique_ptr<char[]> buffer(new char[size]);
    std::memset(buffer.get(), 0x5A, size);
    Reading reading;
    reading.count = GetPrivateProfileStringA(section, key, fallback, buffer.get(), size, file.path().c_str());
    reading.buffer.assign(buffer.get(), size);
    return reading;
}

// A buffer that no answer from this file can fill: every name or value is a
// part of one line of the file or of the default.
DWORD roomy_size(std::string_view contents, std::string_view fallback) {
    return static_cast<DWORD>(contents.size() + fallback.size() + 2);
}

// One value, cut to the buffer, as the reading in a roomy buffer gave it.
void check_value_cut(const Reading& whole, const Reading& cut, DWORD size) {
    require(whole.count < whole.buffer.size() && whole.buffer[whole.count] == '\0',
            "a value read into a roomy buffer is whole and terminated");
    if (size == 0) {
        require(cut.count == 0, "a value read into no buffer at all counts nothing");
        return;
    }
    DWORD expected = std::min<DWORD>(whole.count, size - 1);
    require(cut.count == expected, "a value is cut to the buffer's size less one");
    require(cut.buffer.compare(0, expected, whole.buffer, 0, expected) == 0, "a cut value is the value's start");
    require(cut.buffer[expected] == '\0', "a cut value is terminated");
}

// A list of names (sections or keys), cut to the buffer, as the reading in a
// roomy buffer gave it: whole when it fits with its final zero, otherwise its
// start followed by two zeros, counted as the size less two.
void check_list_cut(const Reading& whole, const Reading& cut, DWORD size) {
    require(whole.count + 1 < whole.buffer.size() && whole.buffer[whole.count] == '\0',
            "a list read into a roomy buffer is whole and ends in a zero");
    require(whole.count == 0 || whole.buffer[whole.count - 1] == '\0', "every name of a list is terminated");
    if (size == 0) {
        require(cut.count == 0, "a list read into no buffer at all counts nothing");
        return;
    }
    if (size == 1) {
        require(cut.count == 0 && cut.buffer[0] == '\0', "a list read into one byte is empty");
        return;
    }
    if (whole.count + 1 <= size) {
        require(cut.count == whole.count, "a list that fits is counted whole");
        require(cut.buffer.compare(0, whole.count + 1, whole.buffer, 0, whole.count + 1) == 0,
                "a list that fits is given whole");
        return;
    }
    require(cut.count == size - 2, "a list cut to the buffer counts the size less two");
    require(cut.buffer.compare(0, size - 2, whole.buffer, 0, size - 2) == 0, "a cut list is the list's start");
    require(cut.buffer[size - 2] == '\0' && cut.buffer[size - 1] == '\0', "a cut list ends in two zeros");
}

std::vector<std::string> names_of(const Reading& list) {
    std::vector<std::string> names;
    std::size_t at = 0;
    while (at < list.count) {
        std::size_t end = list.buffer.find('\0', at);
        names.emplace_back(list.buffer, at, end - at);
        at = end + 1;
    }
    return names;
}

std::string lower(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return result;
}

// How often a list holds a name, without regard to letter case.
std::size_t occurrences(const Reading& list, std::string_view name) {
    std::size_t count = 0;
    for (const std::string& listed : names_of(list)) {
        if (lower(listed) == lower(name)) ++count;
    }
    return count;
}

// Every value the file holds, as the reader finds it: the sections listed,
// the keys of each listed, each key's value read. Names are compared without
// regard to letter case, so they are kept in lower case.
using Settings = std::map<std::pair<std::string, std::string>, std::string>;

Settings settings_of(const ScratchFile& file, DWORD size) {
    Settings settings;
    for (const std::string& section : names_of(read(file, nullptr, nullptr, "", size))) {
        for (const std::string& key : names_of(read(file, section.c_str(), nullptr, "", size))) {
            auto name = std::make_pair(lower(section), lower(key));
            if (settings.count(name) != 0) continue;  // a repeated key: the first one counts
            Reading value = read(file, section.c_str(), key.c_str(), "", size);
            settings[name] = value.buffer.substr(0, value.count);
        }
    }
    return settings;
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// A value that reads back exactly as written: no blanks and no quotes at its
// ends, which the reader takes off.
bool is_plain(std::string_view value) {
    if (value.empty()) return true;
    for (char end : {value.front(), value.back()}) {
        if (is_blank(end) || end == '"' || end == '\'') return false;
    }
    return true;
}

// How the reader reads a value line holding `value` in a file of its own.
std::string value_in_own_file(std::string_view value) {
    static const ScratchFile reference("reference.ini");
    reference.write("[reference]\nvalue=" + std::string(value) + "\n");
    Reading reading = read(reference, "reference", "value", "", static_cast<DWORD>(value.size() + 2));
    return reading.buffer.substr(0, reading.count);
}

std::string file_contents(const ScratchFile& file) {
    std::FILE* in = std::fopen(file.path().c_str(), "rb");
    if (in == nullptr) return {};
    std::string contents;
    char chunk[4096];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0) contents.append(chunk, got);
    std::fclose(in);
    return contents;
}

void check_reads(const ScratchFile& file, std::string_view contents, const std::string& section, const std::string& key,
                 const std::string& fallback, DWORD size_a, DWORD size_b) {
    const DWORD roomy = roomy_size(contents, fallback);
    const char* sections[2] = {section.c_str(), nullptr};
    const char* keys[2] = {key.c_str(), nullptr};
    for (const char* s : sections) {
        for (const char* k : keys) {
            Reading whole = read(file, s, k, fallback.c_str(), roomy);
            for (DWORD size : {size_a, size_b}) {
                Reading cut = read(file, s, k, fallback.c_str(), size);
                if (s != nullptr && k != nullptr) {
                    check_value_cut(whole, cut, size);
                } else {
                    check_list_cut(whole, cut, size);
                }
            }
        }
    }
}

void check_write(const ScratchFile& file, WriteKind kind, const std::string& section, const std::string& key,
                 const std::string& value) {
    const std::string before_bytes = file_contents(file);
    const DWORD roomy = roomy_size(before_bytes, value) + static_cast<DWORD>(section.size() + key.size() + 8);
    const Settings before = settings_of(file, roomy);
    // A write or a deletion reaches the first of the section's (or key's)
    // lines; when the file holds the section or the key more than once, a
    // deleted one may give way to the next.
    const bool held_twice = occurrences(read(file, nullptr, nullptr, "", roomy), section) > 1 ||
                            occurrences(read(file, section.c_str(), nullptr, "", roomy), key) > 1;

    const char* key_arg = kind == WriteKind::DeleteSection ? nullptr : key.c_str();
    const char* value_arg = kind == WriteKind::SetValue ? value.c_str() : nullptr;
    if (WritePrivateProfileStringA(section.c_str(), key_arg, value_arg, file.path().c_str()) == FALSE) {
        require(file_contents(file) == before_bytes, "a refused write leaves the file as it was");
        return;
    }

    const Settings after = settings_of(file, roomy);
    const std::string written_section = lower(section);
    const std::string written_key = lower(key);
    auto is_written = [&](const std::pair<std::string, std::string>& name) {
        if (name.first != written_section) return false;
        return kind == WriteKind::DeleteSection || name.second == written_key;
    };
    for (const auto& [name, old_value] : before) {
        if (is_written(name)) continue;
        auto found = after.find(name);
        require(found != after.end(), "a write keeps every other setting");
        require(found->second == old_value, "a write keeps every other setting's value");
    }
    for (const auto& entry : after) {
        require(before.count(entry.first) != 0 || is_written(entry.first), "a write adds no other setting");
    }

    Reading back = read(file, section.c_str(), key.c_str(), "(missing)", roomy);
    std::string read_back = back.buffer.substr(0, back.count);
    if (kind == WriteKind::SetValue) {
        if (is_plain(value)) require(read_back == value, "a value written reads back as written");
        require(read_back == value_in_own_file(value), "a value written reads back as it reads in a file of its own");
    } else if (!held_twice) {
        require(read_back == "(missing)", "a deleted setting reads as missing");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFile file("pelandra.ini");
    FuzzInput input(data, size);
    const std::uint8_t choices = input.byte();
    const DWORD size_a = input.u16() & kBufferSizeMask;
    const DWORD size_b = input.u16() & kBufferSizeMask;
    const std::string section = input.text();
    const std::string key = input.text();
    const std::string value = input.text();
    const std::string fallback = input.text();
    const std::string_view contents = input.rest();

    // One input in eight meets no file at all: reads give the default or an
    // empty list, and a write makes the file.
    const bool no_file = (choices & 0x07) == 0x07;
    if (no_file) {
        file.remove();
    } else {
        file.write(contents);
    }
    check_reads(file, no_file ? std::string_view() : contents, section, key, fallback, size_a, size_b);

    const WriteKind kind = (choices >> 3) % 4 == 1   ? WriteKind::DeleteKey
                           : (choices >> 3) % 4 == 2 ? WriteKind::DeleteSection
                                                     : WriteKind::SetValue;
    check_write(file, kind, section, key, value);
    return 0;
}
