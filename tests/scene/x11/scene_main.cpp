// Every scene test runs on an X server of its own, started before anything
// in this process connects to a display.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

#include "platform/forms/app.h"
#include "support/desktop.h"

namespace {
std::unique_ptr<desktop::TempFolder> g_work;
std::unique_ptr<desktop::Display> g_display;
}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    try {
        g_work = std::make_unique<desktop::TempFolder>();
        g_display = std::make_unique<desktop::Display>(640, 480, desktop::WindowManager::none, g_work->path());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    setenv("DISPLAY", g_display->name().c_str(), 1);
    App.SetTitle("Pelandra Screen Saver");
    int result = RUN_ALL_TESTS();
    g_display.reset();
    g_work.reset();
    return result;
}
