// Every scene test runs on an X server of its own, started before anything
// in this process connects to a display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/forms/app.h"
#include "session_support.h"

namespace {
std::unique_ptr<session_test::PrivateDisplay> g_display;
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    g_display = std::make_unique<session_test::PrivateDisplay>(640, 400);
    if (!g_display->ok()) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }
    setenv("DISPLAY", g_display->name().c_str(), 1);
    App.SetTitle("Pelandra Screen Saver");
    int result = RUN_ALL_TESTS();
    g_display.reset();
    return result;
}
