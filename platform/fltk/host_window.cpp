#include "platform/forms/host_window.h"

#include <FL/Fl.H>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/fltk/form_window.h"
#include "platform/fltk/hosting.h"
#include "platform/forms/app.h"
#include "platform/posix/end_signals.h"
#include "platform/soft_gdi/host_window_backend.h"
#include "platform/x11/host_window.h"
#include "platform/x11/windowing.h"

namespace x11 = pelandra::x11;
namespace soft_gdi = pelandra::soft_gdi;

namespace {

struct Hosting {
    Form* form = nullptr;
    std::unique_ptr<soft_gdi::HostWindowBackend> backend;
    unsigned long size_changes = 0;
};

Hosting g_hosting;

void follow_size(int width, int height) {
    ++g_hosting.size_changes;
    g_hosting.backend->lend(x11::host_window(), width, height);
    // The form's own window never reaches the server; its size is what the
    // form reads as its inner size.
    if (g_hosting.form->IsLoaded()) g_hosting.form->peer()->window->size(width, height);
}

void window_gone() {
    g_hosting.backend->withdraw();
    End();
}

// The program has nothing to let go of that the end of the process does not
// release: its shared-memory segments are marked for removal as soon as they
// are made, and the server frees what the connection held.
void end_signal_arrived(FL_SOCKET, void*) {
    const int signal_number = pelandra::posix::end_signal_received();
    if (signal_number == 0) End();
    pelandra::posix::end_by_signal(signal_number);
}

HostWindowResult host(Form& form, x11::HostWindowTaken taken) {
    if (taken == x11::HostWindowTaken::NoDisplay) {
        // Ends the program, saying which display it could not open.
        x11::open_display_or_end();
        return HostWindowResult::NoDisplay;
    }
    if (taken == x11::HostWindowTaken::NoSuchWindow) return HostWindowResult::NoSuchWindow;
    g_hosting.form = &form;
    if (!g_hosting.backend) {
        // In front of the windowing's own backend, which opening the display installed.
        g_hosting.backend = std::make_unique<soft_gdi::HostWindowBackend>(*soft_gdi::window_backend());
        soft_gdi::set_window_backend(g_hosting.backend.get());
    }
    follow_size(x11::host_window_width(), x11::host_window_height());
    form.set_host_window(x11::host_window());
    const int signals = pelandra::posix::watch_end_signals();
    if (signals >= 0) Fl::add_fd(signals, FL_READ, end_signal_arrived, nullptr);
    return HostWindowResult::Hosted;
}

x11::HostWindowWatch watch() { return x11::HostWindowWatch{follow_size, window_gone}; }

}  // namespace

bool HostWindowsExist() { return true; }

HostWindowResult HostFormInWindow(Form& form, HWND window) {
    return host(form, x11::take_host_window(window, watch()));
}

HostWindowResult HostFormInOwnWindow(Form& form, const std::string& title) {
    // The size of a small desktop.
    return host(form, x11::open_own_host_window(title.c_str(), 800, 600, watch()));
}

bool InHostWindow() { return g_hosting.form != nullptr; }

unsigned long HostWindowSizeChanges() { return g_hosting.size_changes; }

void EndInHostWindow(const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", App.EXEName().c_str(), message.c_str());
    // _Exit() runs no destructors or exit handlers, so open streams are flushed by hand first.
    std::fflush(nullptr);
    std::_Exit(1);
}

bool pelandra::fltk::hosted_screen_size(int& width, int& height) {
    if (g_hosting.form == nullptr) return false;
    width = x11::host_window_width();
    height = x11::host_window_height();
    return true;
}
