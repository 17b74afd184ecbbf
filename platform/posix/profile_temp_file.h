// The one temporary file of the settings writers.
//
// A write fills "<file>.tmp" beside the file and renames it over the file, so
// that a writer killed at any moment leaves the old or the new file whole.
// Every writer uses that same name and holds an exclusive lock on the
// temporary file while it fills it: a second writer waits for the first, a
// file left behind by a killed writer is taken over and filled afresh by the
// next one, and no writer ever removes or truncates a file that another
// running writer still fills. So at most one temporary file exists, and only
// after a writer was killed.
#pragma once

#include <string>

namespace pelandra::posix {

class ProfileTempFile {
public:
    // Opens and locks the temporary file of `target`, waiting while another
    // writer holds it. locked() tells whether that succeeded.
    explicit ProfileTempFile(std::string target);
    // Removes the temporary file unless it was renamed over the target.
    ~ProfileTempFile();
    ProfileTempFile(const ProfileTempFile&) = delete;
    ProfileTempFile& operator=(const ProfileTempFile&) = delete;

    bool locked() const { return m_fd >= 0; }

    // Fills the temporary file with `content`, with the target's permissions,
    // and renames it over the target. False when any step fails.
    bool commit(const std::string& content);

private:
    std::string m_target;
    std::string m_path;
    int m_fd = -1;
    bool m_committed = false;
};

}  // namespace pelandra::posix
