#include "fuzz/support/scratch_file.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

}  // namespace

ScratchFile::ScratchFile(std::string_view name) {
    std::string folder = folder_base() + "/pelandra-fuzz-XXXXXX";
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
