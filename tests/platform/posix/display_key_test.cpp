// The previous-instance test keys on the X server a display name reaches,
// not on the name's text.
#include <gtest/gtest.h>

#include <string>

#include "platform/posix/display_key.h"
#include "tests/platform/posix/instance_probe.h"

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
    instance_probe::Holder holder(":47");
    ASSERT_TRUE(holder.holding());
    EXPECT_FALSE(holder.found_another());
    EXPECT_TRUE(instance_probe::another_copy_running(":47.0"));
    EXPECT_TRUE(instance_probe::another_copy_running("unix:47"));
    EXPECT_FALSE(instance_probe::another_copy_running(":48.0"));
}

}  // namespace
