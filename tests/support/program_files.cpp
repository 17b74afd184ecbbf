// The program folders and the whole-file helpers.
#include "support/program_files.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace desktop {

std::filesystem::path build_program_folder() {
    // A variable that is set but empty counts as unset, and the folder compiled in is used.
    const char* folder = std::getenv("PELANDRA_BIN_DIR");
    return folder != nullptr && *folder != '\0' ? std::filesystem::path(folder)
                                                : std::filesystem::path(PELANDRA_BIN_DIR);
}

std::filesystem::path release_program_folder() { return std::filesystem::path(PELANDRA_RELEASE_BIN_DIR); }

// A file that cannot be opened reads as an empty string, which is how a record nobody has written
// yet yields no lines.
std::string read_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// Old content is dropped, and the stream closes on return, so the file can be used right after the
// call.
void write_file(const std::filesystem::path& file, const std::string& content) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << content;
}

}  // namespace desktop
