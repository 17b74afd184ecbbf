// Without a display to open (DISPLAY unset, empty, or naming no server),
// both programs say so in their own words, naming the display, and end with
// status 1 in every mode that needs one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "session_support.h"
#include "support/process.h"

namespace session_test {
namespace {

// A display number that no server on this machine has.
std::string unused_display() {
    for (int number = 5000;; ++number) {
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number)) &&
            !std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock"))
            return ":" + std::to_string(number);
    }
}

TEST(NoDisplay, BothProgramsSayWhichDisplayTheyCannotOpenAndEndWithStatus1) {
    ProgramFolder folder("[settings]\nscHeartAmt=3\n");
    std::filesystem::copy_file(desktop::build_program_folder() / "pelandrasend", folder.file("pelandrasend"));
    const std::string unused = unused_display();
    struct DisplayCase {
        const char* what;
        std::vector<std::string> environment;
        std::string reason;
    };
    const DisplayCase displays[] = {
        {"unset", {}, "cannot open a display: DISPLAY is not set; set DISPLAY to an X display\n"},
        {"empty", {"DISPLAY="}, "cannot open a display: DISPLAY is empty; set DISPLAY to an X display\n"},
        {"no server",
         {"DISPLAY=" + unused},
         "cannot open the display \"" + unused + "\"; set DISPLAY to an X display\n"},
    };
    const std::vector<std::vector<std::string>> runs = {
        {"pelandra", "/s"},
        {"pelandra"},
        {"pelandra", "/c"},
        {"pelandra", "/p", "1234"},
        {"pelandra", "-root"},
        {"pelandra", "-window"},
        {"pelandra", "-window-id", "0x400001"},
        {"pelandrasend"},
    };
    for (const DisplayCase& display : displays) {
        std::vector<std::string> environment{"PATH=/usr/bin:/bin", "HOME=" + folder.path()};
        environment.insert(environment.end(), display.environment.begin(), display.environment.end());
        for (std::vector<std::string> argv : runs) {
            const std::string program = argv.front();
            std::string shown;
            for (const std::string& word : argv) shown += word + " ";
            SCOPED_TRACE(shown + "with DISPLAY " + display.what);
            argv.front() = folder.file(program);
            const desktop::Outcome outcome = desktop::run_to_end(argv, environment);
            EXPECT_EQ(outcome.exit_code, 1);
            EXPECT_EQ(outcome.err, program + ": " + display.reason);
            EXPECT_EQ(outcome.out, "");
        }
    }
    // Nothing was written beside the programs.
    EXPECT_EQ(folder.settings(), "[settings]\nscHeartAmt=3\n");
}

}  // namespace
}  // namespace session_test
