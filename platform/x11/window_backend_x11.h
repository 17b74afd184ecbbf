// The window backend of the drawing services on X11: window device contexts
// send their pixels to the X server, with MIT-SHM when the server offers it:
// large surfaces live in shared memory of their own and go out from there,
// the rest through a ring of shared memory. The display state makes the one
// backend when it opens the display and releases it, with every resource it
// holds on the server, before the connection closes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/soft_gdi/window_backend.h"
#include "platform/x11/transfer_counts.h"

// The X library's connection, kept opaque here.
struct _XDisplay;

namespace pelandra::x11 {

class PixmapFormats;
class GraphicsContexts;
class ShmRing;
class SharedBlocks;
struct TransferTarget;

class X11WindowBackend final : public soft_gdi::WindowBackend {
public:
    explicit X11WindowBackend(_XDisplay* connection);
    X11WindowBackend(const X11WindowBackend&) = delete;
    X11WindowBackend& operator=(const X11WindowBackend&) = delete;
    ~X11WindowBackend() override;

    HWND desktop_window() override;
    bool client_size(HWND window, int& width, int& height) override;
    bool put_image(HWND window, int x, int y, int width, int height, const std::uint32_t* pixels, int stride) override;
    bool get_image(HWND window, int x, int y, int width, int height, std::uint32_t* pixels, int stride) override;
    bool put_image_from(HWND window, int x, int y, int width, int height, const std::uint32_t* pixels, int stride,
                        SharedBlock* block) override;
    std::uint32_t* allocate_shared(std::size_t bytes, SharedBlock*& block) override;
    void release_shared(SharedBlock* block) override;
    void before_writing(SharedBlock* block) override;

    // True when the shared-memory path is in use (the server offers MIT-SHM
    // and it is allowed). Turning it off sends every
    // image through the plain protocol, so both paths can be compared.
    bool shared_memory_active();
    void set_shared_memory_allowed(bool allowed);
    const TransferCounts& counts() const { return m_counts; }
    // The size of the ring's segment, 0 while there is none.
    std::size_t ring_bytes() const;

private:
    bool describe(HWND window, TransferTarget& target);

    _XDisplay* m_connection;
    TransferCounts m_counts;
    std::unique_ptr<PixmapFormats> m_formats;
    std::unique_ptr<GraphicsContexts> m_contexts;
    bool m_shm_allowed = true;
    // The ring for rectangles of ordinary memory, made on first use at the
    // size of the window it serves and made again for a larger window.
    ShmRing* ring_for(const TransferTarget& target);
    bool m_shm_known = false;
    bool m_shm_offered = false;
    std::size_t m_ring_refused = 0;
    // The frame, in bytes, of the largest window that the ring has served.
    std::size_t m_largest_frame = 0;
    std::unique_ptr<ShmRing> m_ring;
    std::unique_ptr<SharedBlocks> m_blocks;
};

// The backend of the open display; without a display the toolkit ends the
// program, as it does for a window.
X11WindowBackend& x11_window_backend();

}  // namespace pelandra::x11
