// See preview_probe.cpp.
#pragma once

#include "platform/win32.h"

// Keeps one window at a time: a later call replaces the earlier; out_path is copied and must not
// be null.
__declspec(dllexport) void watch_window_at_exit(HWND window, int width, int height, const char* out_path);
