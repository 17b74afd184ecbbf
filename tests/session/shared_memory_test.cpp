// A session sends its frames through System V shared memory that the X
// server reads: the back buffer lives in a segment of its own. None of it may
// outlive the session, however the program ends.
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "session_fixture.h"

namespace session_test {
namespace {

// The fields of every line of an `ipcs` listing whose field `id_field` is a
// number (the segment id), by that id: the headings have none.
std::map<std::string, std::vector<std::string>> ipcs_lines(const std::vector<std::string>& arguments,
                                                           std::size_t id_field) {
    std::vector<std::string> command = {"ipcs"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const desktop::CommandResult listing = desktop::run(command, {"PATH=/usr/bin:/bin", "LANG=C"});
    EXPECT_EQ(listing.exit_code, 0) << "ipcs";
    std::map<std::string, std::vector<std::string>> lines;
    std::istringstream text(listing.output);
    for (std::string line; std::getline(text, line);) {
        std::istringstream split(line);
        std::vector<std::string> fields;
        for (std::string field; split >> field;) fields.push_back(field);
        if (fields.size() <= id_field) continue;
        const std::string& id = fields[id_field];
        if (id.find_first_not_of("0123456789") != std::string::npos) continue;
        lines[id] = fields;
    }
    return lines;
}

// The segments that the process created and that still exist, by id, with
// the number of processes attached to each: the creator from `ipcs -m -p`
// (shmid owner cpid lpid), the attachments from `ipcs -m` (key shmid owner
// perms bytes nattch status).
std::map<std::string, int> segments_made_by(pid_t pid) {
    const auto creators = ipcs_lines({"-m", "-p"}, 0);
    const auto segments = ipcs_lines({"-m"}, 1);
    std::map<std::string, int> made;
    for (const auto& [id, fields] : creators) {
        if (fields.size() < 3 || fields[2] != std::to_string(pid)) continue;
        const auto found = segments.find(id);
        if (found == segments.end() || found->second.size() < 6) continue;  // gone in between
        made[id] = std::stoi(found->second[5]);
    }
    return made;
}

// Waits until no process, the X server included, is attached to any segment
// the process made: the server lets go of a client's segments only once it
// has noticed that the client is gone. False after ten seconds.
bool detached_everywhere(pid_t pid) {
    for (int i = 0; i < 500; ++i) {
        bool attached = false;
        for (const auto& entry : segments_made_by(pid)) attached = attached || entry.second > 0;
        if (!attached) return true;
        sleep_ms(20);
    }
    return false;
}

class SessionSharedMemory : public SessionTest {};

TEST_F(SessionSharedMemory, NoSegmentOutlivesASessionThatEndsNormally) {
    ASSERT_NE(start_session(), 0u);
    const pid_t saver = program().pid();
    // The back buffer, the size of the screen, is shared with the server.
    ASSERT_FALSE(segments_made_by(saver).empty()) << "the session used no shared memory: this shows nothing";
    xdo({"key", "a"});
    ASSERT_EQ(exit_status(), 0);
    ASSERT_TRUE(detached_everywhere(saver)) << "the X server still holds the ended session's segments";
    // What is left now nobody uses and nobody can remove but by its id: a
    // segment that was never marked for removal.
    std::vector<std::string> left;
    for (const auto& entry : segments_made_by(saver)) left.push_back(entry.first);
    EXPECT_EQ(left, std::vector<std::string>{}) << "segments left behind";
    // They would stay until the machine restarts.
    for (const std::string& id : left) desktop::run({"ipcrm", "-m", id}, {"PATH=/usr/bin:/bin"});
}

}  // namespace
}  // namespace session_test
