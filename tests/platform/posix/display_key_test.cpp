// The previous-instance test keys on the X server a display name reaches,
// not on the name's text.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/forms/app.h"
#include "platform/posix/display_key.h"

namespace {

using pelandra::posix::display_server_key;

TEST(DisplayServerKey, NamesOfOneServerGiveOneKey) {
    struct Row {
        const char* display;
        const char* key;
    };
    const Row rows[] = {
        {":0", ":0"},
        {":0.0", ":0"},
        {":0.1", ":0"},
        {":12.3", ":12"},
        {":007", ":7"},
        {"unix:0", ":0"},
        {"localhost:0.0", ":0"},
        {"LocalHost:0", ":0"},
        {"127.0.0.1:0", ":0"},
        {"::1:0", ":0"},
        {"[::1]:0.0", ":0"},
        {"unix/:0", ":0"},
        {"tcp/localhost:3.1", ":3"},
        {"example.org:0.0", "example.org:0"},
        {"Example.org:1", "example.org:1"},
        {"10.0.0.2:5", "10.0.0.2:5"},
        {"", ""},
        {"not a display", "not a display"},
        {":x", ":x"},
    };
    for (const Row& row : rows) EXPECT_EQ(display_server_key(row.display), row.key) << row.display;
    EXPECT_NE(display_server_key(":0"), display_server_key(":1"));
    EXPECT_NE(display_server_key(":0"), display_server_key("example.org:0"));
}

// A process that holds the program's name on DISPLAY=:47, then one on
// DISPLAY=:47.0 (the same server) and one on :48 (another): the first finds
// the copy, the second does not.
TEST(DisplayServerKey, ASessionOnTheSameServerUnderAnotherNameIsSeen) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        setenv("DISPLAY", ":47", 1);
        char c = App.PrevInstance() ? 'y' : 'n';
        [[maybe_unused]] auto n = write(ready[1], &c, 1);
        pause();
        _exit(0);
    }
    char first = 0;
    ASSERT_EQ(read(ready[0], &first, 1), 1);
    EXPECT_EQ(first, 'n');

    auto another_running_on = [](const char* display) {
        pid_t child = fork();
        if (child == 0) {
            setenv("DISPLAY", display, 1);
            _exit(App.PrevInstance() ? 1 : 0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 1;
    };
    EXPECT_TRUE(another_running_on(":47.0"));
    EXPECT_TRUE(another_running_on("unix:47"));
    EXPECT_FALSE(another_running_on(":48.0"));
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
}

}  // namespace
