/*
 * Registers a window class the first time its name is seen and remembers the name in a static set.
 * A later call with the same name leaves the first procedure in place.
 */
#include "platform/win32/window_classes.h"

#include <set>
#include <string>

namespace pelandra::win32 {

const char* register_child_class(const char* name, WNDPROC procedure) {
    static std::set<std::string> registered;
    if (registered.insert(name).second) {
        WNDCLASSEXA window_class{};
        window_class.cbSize = sizeof window_class;
        window_class.lpfnWndProc = procedure;
        window_class.hInstance = GetModuleHandleA(nullptr);
        window_class.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        window_class.lpszClassName = name;
        RegisterClassExA(&window_class);
    }
    return name;
}

}  // namespace pelandra::win32
