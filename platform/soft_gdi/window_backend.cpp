/*
 * Holds the one process-wide backend pointer, null until a backend is installed.
 */
#include "platform/soft_gdi/window_backend.h"

namespace pelandra::soft_gdi {

namespace {
WindowBackend* g_backend = nullptr;
}

void set_window_backend(WindowBackend* backend) { g_backend = backend; }

WindowBackend* window_backend() { return g_backend; }

}  // namespace pelandra::soft_gdi
