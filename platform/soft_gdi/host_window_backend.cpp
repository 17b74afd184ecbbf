/*
 * Answers for the one lent window and forwards other calls to `m_inner`. `lend` fixes the size,
 * the factor and both buffers that the later calls rely on. With a factor above 1, both put calls
 * end in `put_reduced`, which updates `m_picture`, averages the touched blocks into `m_blocks` and
 * sends those to the real window, while `get_image` reads `m_picture` back. With factor 1 only
 * `client_size` is answered here.
 */
#include "platform/soft_gdi/host_window_backend.h"

#include <algorithm>
#include <cstring>

namespace pelandra::soft_gdi {

// Clamping keeps the buffer sizes non-negative and the divisor in `put_reduced` at least 1.
// Lending the same window again with a factor above 1 also blackens its picture.
void HostWindowBackend::lend(HWND window, int width, int height, int factor) {
    m_window = window;
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    m_factor = std::max(factor, 1);
    if (m_factor > 1) {
        // The cast comes first so that the whole product is computed in `size_t`. A 160 x 120
        // window with factor 4 gets a 640 x 480 picture and 19200 blocks, one per real pixel, so
        // the blocks of any rectangle fit.
        m_picture.assign(static_cast<std::size_t>(m_width) * m_factor * m_height * m_factor, 0u);
        m_blocks.assign(static_cast<std::size_t>(m_width) * m_height, 0u);
    } else {
        m_picture.clear();
        m_picture.shrink_to_fit();
        m_blocks.clear();
        m_blocks.shrink_to_fit();
    }
}

// Lending at factor 1 empties both buffers. `lend` stores the handle again, so it is cleared last.
void HostWindowBackend::withdraw() {
    lend(m_window, 0, 0, 1);
    m_window = nullptr;
}

HWND HostWindowBackend::desktop_window() { return m_inner.desktop_window(); }

// Reports the callers' size: a 160 pixel wide window with factor 4 is 640 wide. The null test
// keeps a null `window` from matching while nothing is lent.
bool HostWindowBackend::client_size(HWND window, int& width, int& height) {
    if (m_window == nullptr || window != m_window) return m_inner.client_size(window, width, height);
    width = m_width * m_factor;
    height = m_height * m_factor;
    return true;
}

bool HostWindowBackend::put_image(HWND window, int x, int y, int width, int height, const std::uint32_t* pixels,
                                  int stride) {
    if (reduced(window)) return put_reduced(x, y, width, height, pixels, stride);
    return m_inner.put_image(window, x, y, width, height, pixels, stride);
}

bool HostWindowBackend::put_image_from(HWND window, int x, int y, int width, int height, const std::uint32_t* pixels,
                                       int stride, SharedBlock* block) {
    // The reduced blocks are new pixels: the surface's block holds none of them.
    if (reduced(window)) return put_reduced(x, y, width, height, pixels, stride);
    return m_inner.put_image_from(window, x, y, width, height, pixels, stride, block);
}

// `pixels` points at the pixel for (x, y) and `stride` counts pixels, not bytes. The rectangle is
// stored first and averaged afterwards, because a block at its edge also needs neighbouring pixels
// from earlier copies.
bool HostWindowBackend::put_reduced(int x, int y, int width, int height, const std::uint32_t* pixels, int stride) {
    const int k = m_factor;
    const int picture_width = m_width * k;
    const int picture_height = m_height * k;
    // Rectangles come clipped to the size the callers see; this keeps a
    // caller that did not clip from writing outside the picture.
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min(x + width, picture_width);
    const int bottom = std::min(y + height, picture_height);
    // A rectangle wholly outside the picture counts as success, with nothing sent.
    if (left >= right || top >= bottom) return true;

    for (int row = top; row < bottom; ++row) {
        // Skips what was clipped away: with x = -3, `left` is 0 and reading starts at source
        // column 3.
        const std::uint32_t* source = pixels + static_cast<std::ptrdiff_t>(row - y) * stride + (left - x);
        std::uint32_t* destination = m_picture.data() + static_cast<std::ptrdiff_t>(row) * picture_width + left;
        std::memcpy(destination, source, static_cast<std::size_t>(right - left) * sizeof(std::uint32_t));
    }

    // The blocks that the rectangle touches, whole.
    const int block_left = left / k;
    const int block_top = top / k;
    // Rounds up so that a partly covered block is included: with k = 4, columns 5 to 8 give `left`
    // 5 and `right` 9, hence blocks 1 and 2. The picture is a whole multiple of k, so this cannot
    // pass the real width.
    const int block_right = (right + k - 1) / k;
    const int block_bottom = (bottom + k - 1) / k;
    const int out_width = block_right - block_left;
    if (k == 2) {
        // The common case, a settings tool's preview: red and blue are summed
        // side by side in one word and green in another, four pixels' worth
        // of each fitting in ten bits, and rounded as the general loop does.
        for (int by = block_top; by < block_bottom; ++by) {
            const std::uint32_t* upper = m_picture.data() + static_cast<std::ptrdiff_t>(by * 2) * picture_width;
            const std::uint32_t* lower = upper + picture_width;
            std::uint32_t* out = m_blocks.data() + static_cast<std::ptrdiff_t>(by - block_top) * out_width;
            for (int bx = block_left; bx < block_right; ++bx) {
                const std::uint32_t a = upper[2 * bx], b = upper[2 * bx + 1], c = lower[2 * bx], d = lower[2 * bx + 1];
                // Blue can reach 4 * 255 + 2 = 1022, below 1024, so it never carries into red at
                // bit 16. The added 2 in each half rounds: blues 1, 2, 2, 2 give (7 + 2) >> 2 = 2.
                // The masks after the shift drop the fraction bits that slide below each channel.
                const std::uint32_t red_blue =
                    (a & 0xFF00FFu) + (b & 0xFF00FFu) + (c & 0xFF00FFu) + (d & 0xFF00FFu) + 0x020002u;
                const std::uint32_t green = (a & 0xFF00u) + (b & 0xFF00u) + (c & 0xFF00u) + (d & 0xFF00u) + 0x200u;
                out[bx - block_left] = ((red_blue >> 2) & 0xFF00FFu) | ((green >> 2) & 0xFF00u);
            }
        }
        return m_inner.put_image(m_window, block_left, block_top, out_width, block_bottom - block_top, m_blocks.data(),
                                 out_width);
    }
    const unsigned count = static_cast<unsigned>(k * k);
    for (int by = block_top; by < block_bottom; ++by) {
        std::uint32_t* out = m_blocks.data() + static_cast<std::ptrdiff_t>(by - block_top) * out_width;
        for (int bx = block_left; bx < block_right; ++bx) {
            unsigned red = 0, green = 0, blue = 0;
            for (int j = 0; j < k; ++j) {
                const std::uint32_t* p =
                    m_picture.data() + static_cast<std::ptrdiff_t>(by * k + j) * picture_width + bx * k;
                for (int i = 0; i < k; ++i) {
                    red += (p[i] >> 16) & 0xFFu;
                    green += (p[i] >> 8) & 0xFFu;
                    blue += p[i] & 0xFFu;
                }
            }
            // Adding half the count rounds to the nearest value: with k = 3, a sum of 13 gives 17
            // / 9 = 1 and 14 gives 18 / 9 = 2.
            const unsigned half = count / 2;
            out[bx - block_left] = ((red + half) / count) << 16 | ((green + half) / count) << 8 | (blue + half) / count;
        }
    }
    // The blocks are packed without gaps, so the stride is `out_width`, and the position is in
    // real window pixels.
    return m_inner.put_image(m_window, block_left, block_top, out_width, block_bottom - block_top, m_blocks.data(),
                             out_width);
}

// Shared blocks belong to the inner backend, whichever window they are later drawn to, so they
// must be released through it too.
std::uint32_t* HostWindowBackend::allocate_shared(std::size_t bytes, SharedBlock*& block) {
    return m_inner.allocate_shared(bytes, block);
}

void HostWindowBackend::release_shared(SharedBlock* block) { m_inner.release_shared(block); }

void HostWindowBackend::before_writing(SharedBlock* block) { m_inner.before_writing(block); }

// For a reduced window the real one holds only averages, so the answer comes from `m_picture`. The
// full width x height is written, with 0 for pixels outside the picture.
bool HostWindowBackend::get_image(HWND window, int x, int y, int width, int height, std::uint32_t* pixels, int stride) {
    if (!reduced(window)) return m_inner.get_image(window, x, y, width, height, pixels, stride);
    // What the callers drew, at their size.
    const int picture_width = m_width * m_factor;
    const int picture_height = m_height * m_factor;
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            const int px = x + col;
            const int py = y + row;
            const bool inside = px >= 0 && py >= 0 && px < picture_width && py < picture_height;
            pixels[static_cast<std::ptrdiff_t>(row) * stride + col] =
                inside ? m_picture[static_cast<std::size_t>(py) * picture_width + px] : 0u;
        }
    }
    return true;
}

}  // namespace pelandra::soft_gdi
