#include "fuzz/support/scratch_file.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "fuzz/support/property.h"

namespace pelandra::fuzz {

namespace {

std::string folder_base() {
    // /dev/shm is memory-backed on Linux; elsewhere the usual temporary folder.
    if (access("/dev/shm", W_OK) == 0) return "/dev/shm";
    const char* tmp = std::getenv("TMPDIR");
    return tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
}

constexpr std::string_view kFolderPrefix = "pelandra-fuzz-";

// A crash ends a target at once, before its folder can go; the next target to
// start removes the folders of processes that no longer run. The folder's
// name holds its process's id for that.
void remove_folders_of_ended_processes(const std::string& base) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(base, error)) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, kFolderPrefix.size(), kFolderPrefix) != 0) continue;
        const long pid = std::strtol(name.c_str() + kFolderPrefix.size(), nullptr, 10);
        if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
            std::filesystem::remove_all(entry.path(), error);
        }
    }
}

}  // namespace

ScratchFile::ScratchFile(std::string_view name) {
    const std::string base = folder_base();
    remove_folders_of_ended_processes(base);
    std::string folder = base + "/" + std::string(kFolderPrefix) + std::to_string(getpid()) + "-XXXXXX";
    if (mkdtemp(folder.data()) == nullptr) property_failed("the scratch folder can be made");
    m_folder = folder;
    m_path = m_folder + "/" + std::string(name);
}

ScratchFile::~ScratchFile() {
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

void ScratchFile::write(std::string_view bytes) const {
    std::FILE* file = std::fopen(m_path.c_str(), "wb");
    if (file == nullptr) property_failed("the scratch file can be written");
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    bool closed = std::fclose(file) == 0;
    if (!written || !closed) property_failed("the scratch file can be written");
}

void ScratchFile::remove() const { std::remove(m_path.c_str()); }

}  // namespace pelandra::fuzz
