/*
 * Runs single messages, through the dialog keys for registered windows, and holds objects whose
 * release must wait until no handler is using them.
 */
#include "platform/win32/message_pump.h"

#include <set>
#include <utility>
#include <vector>

namespace pelandra::win32 {
namespace {

std::set<HWND>& dialog_windows() {
    static std::set<HWND> windows;
    return windows;
}

std::vector<std::pair<void (*)(void*), void*>>& retired() {
    static std::vector<std::pair<void (*)(void*), void*>> objects;
    return objects;
}

}  // namespace

void add_dialog_window(HWND window) { dialog_windows().insert(window); }
void remove_dialog_window(HWND window) { dialog_windows().erase(window); }

void dispatch(MSG& message) {
    HWND root = message.hwnd != nullptr ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    // The set holds top-level windows, so a control's message is matched by its root.
    // IsDialogMessageA has already dispatched what it accepts; going on would deliver it twice.
    if (root != nullptr && dialog_windows().count(root) != 0 && IsDialogMessageA(root, &message)) return;
    TranslateMessage(&message);
    DispatchMessageA(&message);
}

void retire(void (*release)(void*), void* object) { retired().emplace_back(release, object); }

void release_retired() {
    // The list is emptied before the calls, so a release that retires another object adds to a
    // fresh list and not to the one being walked.
    auto objects = std::move(retired());
    retired().clear();
    for (auto& [release, object] : objects) release(object);
}

}  // namespace pelandra::win32
