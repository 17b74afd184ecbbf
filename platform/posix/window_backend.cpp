/*
 * Keeps one backend pointer for the whole process, null until set and not owned here.
 */
#include "platform/posix/window_backend.h"

namespace pelandra::posix {

namespace {
WindowBackend* g_backend = nullptr;
}

void set_window_backend(WindowBackend* backend) { g_backend = backend; }

WindowBackend* window_backend() { return g_backend; }

}  // namespace pelandra::posix
