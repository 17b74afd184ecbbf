// A program built for the tests takes the seam's answers from its
// environment (see platform/test_seam.h), before main runs, so that a test
// can drive the real program as a user would and still choose what the
// system answers.
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/test_seam.h"

namespace pelandra::test_seam {
namespace {

std::optional<std::string> variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

std::vector<std::string> tab_fields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return fields;
        start = tab + 1;
    }
}

// One value per line: root, key path, name, kind (sz, dword, binary), value;
// separated by tabs. Binary values are written as hex bytes.
void seed_registry(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> fields = tab_fields(line);
        if (fields.size() != 5) continue;
        HKEY root = reinterpret_cast<HKEY>(static_cast<UINT_PTR>(std::strtoul(fields[0].c_str(), nullptr, 0)));
        const std::string& kind = fields[3];
        if (kind == "sz") {
            registry_set_string(root, fields[1], fields[2], fields[4]);
        } else if (kind == "dword") {
            registry_set_dword(root, fields[1], fields[2],
                               static_cast<DWORD>(std::strtoul(fields[4].c_str(), nullptr, 0)));
        } else if (kind == "binary") {
            std::vector<BYTE> bytes;
            for (std::size_t i = 0; i + 1 < fields[4].size(); i += 2)
                bytes.push_back(static_cast<BYTE>(std::strtoul(fields[4].substr(i, 2).c_str(), nullptr, 16)));
            registry_set_raw(root, fields[1], fields[2], REG_BINARY, bytes);
        }
    }
}

const bool kEnvironmentRead = [] {
    if (auto id = variable("PELANDRA_TEST_PLATFORM_ID"))
        set_platform_id(static_cast<DWORD>(std::strtoul(id->c_str(), nullptr, 10)));
    if (auto answer = variable("PELANDRA_TEST_PASSWORD")) {
        if (*answer == "accept") set_password_answer(true);
        if (*answer == "refuse") set_password_answer(false);
    }
    if (auto online = variable("PELANDRA_TEST_ONLINE")) set_online(*online == "1");
    if (auto offset = variable("PELANDRA_TEST_TICK_OFFSET"))
        set_tick_offset(std::strtoll(offset->c_str(), nullptr, 10));
    if (auto registry = variable("PELANDRA_TEST_REGISTRY")) seed_registry(*registry);
    return true;
}();

}  // namespace
}  // namespace pelandra::test_seam
