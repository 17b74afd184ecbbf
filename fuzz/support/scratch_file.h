// A file on disk that a target rewrites with every input, for the readers
// that take a path rather than bytes. It lives in a folder of its own, in
// memory-backed storage where the machine has some (so the writer's sync to
// disk costs next to nothing), and the folder goes when the object does.
#pragma once

#include <string>
#include <string_view>

namespace pelandra::fuzz {

class ScratchFile {
public:
    explicit ScratchFile(std::string_view name);
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::string& path() const { return m_path; }
    // Replaces the file's contents with `bytes`.
    void write(std::string_view bytes) const;
    // Removes the file, so a reader or writer meets a missing file.
    void remove() const;

private:
    std::string m_folder;
    std::string m_path;
};

}  // namespace pelandra::fuzz
