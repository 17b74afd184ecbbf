// One full-screen session per display, whatever the display's name: a copy
// started while a session runs on ":N" ends at once when it is started on
// ":N.0" or "unix:N", the same X server under other names.
#include "session_fixture.h"
#include "support/process.h"

namespace session_test {
namespace {

class PreviousInstance : public SessionTest {};

TEST_F(PreviousInstance, ASecondSessionUnderAnotherNameOfTheDisplayEndsAtOnce) {
    ASSERT_NE(start_session(), 0u) << output();
    for (const std::string& name : {display() + ".0", "unix" + display()}) {
        SCOPED_TRACE(name);
        std::vector<std::string> env = screen().environment();
        for (std::string& entry : env) {
            if (entry.rfind("DISPLAY=", 0) == 0) entry = "DISPLAY=" + name;
        }
        const desktop::Outcome second = desktop::run_to_end({folder().file("pelandra"), "/s"}, env, 15.0);
        EXPECT_EQ(second.exit_code, 0) << "the second copy did not end: " << second.err;
        EXPECT_TRUE(program().running());
    }
    EXPECT_TRUE(frames_shown());
    xdo({"key", "a"});
    EXPECT_EQ(exit_status(), 0);
}

}  // namespace
}  // namespace session_test
