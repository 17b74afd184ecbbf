#include "platform/x11/window_backend_x11.h"

#include <algorithm>

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/extensions/XShm.h>

#include "platform/x11/display.h"
#include "platform/x11/graphics_contexts.h"
#include "platform/x11/pixel_format.h"
#include "platform/x11/plain_transfer.h"
#include "platform/x11/shared_blocks.h"
#include "platform/x11/shm_ring.h"
#include "platform/x11/transfer_target.h"
#include "platform/x11/window_id.h"

namespace pelandra::x11 {

X11WindowBackend::X11WindowBackend(::Display* connection)
    : m_connection(connection),
      m_formats(std::make_unique<PixmapFormats>(connection)),
      m_contexts(std::make_unique<GraphicsContexts>(connection)),
      m_blocks(std::make_unique<SharedBlocks>(connection, m_counts)) {}

// Each part lets go of its side at once and queues the release of the
// server's side, which the server executes after every image still on its
// way. No round trip waits for that: this runs as the program ends, when
// the server may be gone already (a test's private server often is), and
// the X library ends a program that finds its connection broken. Requests
// that never leave are released by the server with the connection.
X11WindowBackend::~X11WindowBackend() {
    m_blocks.reset();
    m_ring.reset();
    m_contexts.reset();
}

HWND X11WindowBackend::desktop_window() { return to_hwnd(DefaultRootWindow(m_connection)); }

bool X11WindowBackend::describe(HWND window, TransferTarget& target) {
    target.id = to_xid(window);
    if (target.id == 0) return false;
    if (target.id == DefaultRootWindow(m_connection)) {
        target.depth = DefaultDepth(m_connection, DefaultScreen(m_connection));
        target.visual = DefaultVisual(m_connection, DefaultScreen(m_connection));
        target.width = DisplayWidth(m_connection, DefaultScreen(m_connection));
        target.height = DisplayHeight(m_connection, DefaultScreen(m_connection));
    } else if (Fl_Window* ours = fl_find(target.id); ours != nullptr) {
        // Our own windows: the toolkit knows their size, which spares a round
        // trip to the server for every rectangle of a frame.
        target.ours = true;
        target.depth = fl_visual->depth;
        target.visual = fl_visual->visual;
        target.width = ours->w();
        target.height = ours->h();
    } else {
        XWindowAttributes attributes;
        ErrorTrap trap;
        Status ok = XGetWindowAttributes(m_connection, target.id, &attributes);
        if (trap.failed() || ok == 0) return false;
        target.depth = attributes.depth;
        target.visual = attributes.visual;
        target.width = attributes.width;
        target.height = attributes.height;
    }
    target.native_format = m_formats->takes_native_pixels(target.depth, target.visual);
    return true;
}

bool X11WindowBackend::client_size(HWND window, int& width, int& height) {
    TransferTarget target;
    if (!describe(window, target)) return false;
    width = target.width;
    height = target.height;
    return true;
}

bool X11WindowBackend::put_image(HWND window, int x, int y, int width, int height, const std::uint32_t* pixels,
                                 int stride) {
    return put_image_from(window, x, y, width, height, pixels, stride, nullptr);
}

bool X11WindowBackend::put_image_from(HWND window, int x, int y, int width, int height, const std::uint32_t* pixels,
                                      int stride, SharedBlock* block) {
    if (width <= 0 || height <= 0) return true;
    TransferTarget target;
    if (!describe(window, target)) return false;
    GC gc = m_contexts->for_depth(target.id, target.depth);
    bool sent = false;
    if (gc == nullptr) {
        // Nothing can be drawn into the window.
    } else if (block != nullptr && m_shm_allowed && target.native_format && target.depth == 24) {
        // The server reads the rectangle where it lies, in the surface's segment.
        m_blocks->put(target, gc, x, y, width, height, pixels, stride, *block);
        sent = true;
    } else if (ShmRing* ring = target.native_format ? ring_for(target) : nullptr;
               ring != nullptr && static_cast<std::size_t>(width) * height * 4 <= ring->size()) {
        ring->put(target, gc, x, y, width, height, pixels, stride);
        sent = true;
    } else if (put_plain(m_connection, gc, *m_formats, target, x, y, width, height, pixels, stride)) {
        ++m_counts.plain_puts;
        sent = true;
    }
    // A copy onto a window of another program (the preview) or onto the
    // screen is complete when the call returns: the program that made the
    // window may look at it at once, and this program usually ends next.
    // Copies onto our own windows go out with the next event wait, which
    // every frame has, so a frame's rectangles leave in one write.
    if (!target.ours) XSync(m_connection, False);
    return sent;
}

bool X11WindowBackend::get_image(HWND window, int x, int y, int width, int height, std::uint32_t* pixels, int stride) {
    if (width <= 0 || height <= 0) return true;
    TransferTarget target;
    if (!describe(window, target)) return false;
    return read_plain(m_connection, target, x, y, width, height, pixels, stride);
}

bool X11WindowBackend::shared_memory_active() {
    if (!m_shm_allowed) return false;
    if (!m_shm_known) {
        m_shm_known = true;
        m_shm_offered = XShmQueryExtension(m_connection) != False;
    }
    return m_shm_offered;
}

// The program's shared memory, the surfaces' blocks and the ring together,
// stays within two frames of the largest window it draws in: the ring gets
// what the blocks leave of that, rounded down to whole pages. A frame's
// changed rectangles are a small part of one frame, so a lap of the ring
// still spans several frames; in a preview, whose picture lies in ordinary
// memory, the ring holds two frames and so the first full copy of the
// window whole. Memory so grows with the window, not with the screen: a
// preview of 200 x 150 holds a quarter of a megabyte, not four screens.
// Where nothing is left for it (or less than a page), rectangles go
// through the plain protocol.
ShmRing* X11WindowBackend::ring_for(const TransferTarget& target) {
    if (!shared_memory_active()) return nullptr;
    constexpr std::size_t kPage = 4096;
    const std::size_t frame = static_cast<std::size_t>(target.width) * static_cast<std::size_t>(target.height) * 4;
    m_largest_frame = std::max(m_largest_frame, frame);
    const std::size_t blocks = m_blocks->total_bytes();
    const std::size_t room = 2 * m_largest_frame > blocks ? 2 * m_largest_frame - blocks : 0;
    const std::size_t wanted = room / kPage * kPage;
    if (m_ring != nullptr && m_ring->size() == wanted) return m_ring.get();
    // A size the system refused once is not asked for again, nor any larger.
    if (m_ring_refused != 0 && wanted >= m_ring_refused) return nullptr;
    // The old ring's segment stays attached on the server until the server
    // has executed every image sent from it, so it may go at once.
    m_ring.reset();
    if (wanted == 0) return nullptr;
    m_ring = ShmRing::make(m_connection, m_counts, wanted);
    if (m_ring == nullptr) m_ring_refused = wanted;
    return m_ring.get();
}

std::size_t X11WindowBackend::ring_bytes() const { return m_ring != nullptr ? m_ring->size() : 0; }

void X11WindowBackend::set_shared_memory_allowed(bool allowed) { m_shm_allowed = allowed; }

std::uint32_t* X11WindowBackend::allocate_shared(std::size_t bytes, SharedBlock*& block) {
    block = nullptr;
    // A block only pays when the server can read the pixels as they are;
    // otherwise every image of it would be converted on the way anyway.
    if (!m_shm_allowed || !XShmQueryExtension(m_connection) ||
        DefaultDepth(m_connection, DefaultScreen(m_connection)) != 24 ||
        !m_formats->takes_native_pixels(24, DefaultVisual(m_connection, DefaultScreen(m_connection)))) {
        return nullptr;
    }
    return m_blocks->allocate(bytes, block);
}

void X11WindowBackend::release_shared(SharedBlock* block) {
    if (block != nullptr) m_blocks->release(block);
}

void X11WindowBackend::before_writing(SharedBlock* block) { m_blocks->before_writing(block); }

}  // namespace pelandra::x11
