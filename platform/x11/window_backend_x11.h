// The window backend of the drawing services on X11: window device contexts
// send their pixels to the X server, with MIT-SHM when the server offers it:
// large surfaces live in shared memory of their own and go out from there,
// the rest through a ring of shared memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/soft_gdi/window_backend.h"

namespace pelandra::x11 {

// Statistics of the image transfers, for tests and benchmarks.
struct TransferCounts {
    unsigned long shared_puts = 0;
    unsigned long plain_puts = 0;
    unsigned long ring_syncs = 0;
    // Images sent straight from a surface's shared block, and the times a
    // write into such a block had to wait for the server to read it first.
    unsigned long block_puts = 0;
    unsigned long block_waits = 0;
};

class X11WindowBackend final : public soft_gdi::WindowBackend {
public:
    X11WindowBackend() = default;
    X11WindowBackend(const X11WindowBackend&) = delete;
    X11WindowBackend& operator=(const X11WindowBackend&) = delete;
    ~X11WindowBackend() override;

    HWND desktop_window() override;
    bool client_size(HWND window, int& width, int& height) override;
    bool put_image(HWND window, int x, int y, int width, int height, const std::uint32_t* pixels,
                   int stride) override;
    bool get_image(HWND window, int x, int y, int width, int height, std::uint32_t* pixels,
                   int stride) override;
    bool put_image_from(HWND window, int x, int y, int width, int height, const std::uint32_t* pixels, int stride,
                        SharedBlock* block) override;
    std::uint32_t* allocate_shared(std::size_t bytes, SharedBlock*& block) override;
    void release_shared(SharedBlock* block) override;
    void before_writing(SharedBlock* block) override;

    // True when the shared-memory path is in use. Turning it off sends every
    // image through the plain protocol, so both paths can be compared.
    bool shared_memory_active();
    void set_shared_memory_allowed(bool allowed);
    const TransferCounts& counts() const { return m_counts; }

private:
    struct Target;
    bool describe(HWND window, Target& target);
    bool put_plain(const Target& target, int x, int y, int width, int height,
                   const std::uint32_t* pixels, int stride);
    bool put_shared(const Target& target, int x, int y, int width, int height,
                    const std::uint32_t* pixels, int stride);
    void set_up_shared_memory();
    void release_shared_memory();
    bool claim_ring_halves(std::size_t offset, std::size_t bytes, bool wrapped);
    void note_ring_image(std::size_t offset, std::size_t bytes, bool fence, unsigned long serial);
    bool put_from_block(const Target& target, int x, int y, int width, int height, const std::uint32_t* pixels,
                        int stride, SharedBlock& block);
    struct Fence;
    bool set_up_fence();
    bool fence_reached(std::uint32_t value) const;
    static void fence_blocks(void* backend);

    bool m_shm_tried = false;
    bool m_shm_allowed = true;
    void* m_shm_info = nullptr;   // XShmSegmentInfo, kept opaque here
    unsigned char* m_ring = nullptr;
    std::size_t m_ring_size = 0;
    std::size_t m_ring_used = 0;
    // The ring is used in two halves. A half is written again only once the
    // server has executed every image that it holds: the first image placed
    // after leaving a half asks for a completion event, and the serial of its
    // request, kept here, says when the half is free (0: nothing pending).
    unsigned long m_half_fence[2] = {0, 0};
    // Whether a half holds images that no such request follows yet.
    bool m_half_unfenced[2] = {false, false};
    // The half in which the last image ended, -1 before the first.
    int m_current_half = -1;
    // The surfaces' shared blocks that are alive, and the fence that tells
    // how far the server has got with their images: made with the first
    // block and kept, like the graphics contexts, for the program's life.
    std::vector<SharedBlock*> m_blocks;
    Fence* m_fence = nullptr;
    TransferCounts m_counts;
};

X11WindowBackend& x11_window_backend();

}  // namespace pelandra::x11
