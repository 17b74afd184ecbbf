#include "platform/x11/shm_ring.h"

#include <FL/Fl.H>
#include <X11/extensions/XShm.h>

#include <cstring>
#include <utility>

#include "platform/soft_gdi/row_prefetch.h"
#include "platform/x11/pixel_format.h"

namespace pelandra::x11 {

std::unique_ptr<ShmRing> ShmRing::make(::Display* connection, TransferCounts& counts, std::size_t bytes) {
    if (bytes == 0 || !XShmQueryExtension(connection)) return nullptr;
    std::optional<SharedSegment> segment = SharedSegment::attach(connection, bytes, SharedSegment::ServerAccess::Reads);
    if (!segment) return nullptr;
    return std::make_unique<ShmRing>(connection, std::move(*segment), counts);
}

ShmRing::ShmRing(::Display* connection, SharedSegment segment, TransferCounts& counts)
    : m_connection(connection),
      m_segment(std::move(segment)),
      m_counts(counts),
      m_completion_type(XShmGetEventBase(connection) + ShmCompletion) {
    Fl::add_system_handler(swallow_completion, this);
}

ShmRing::~ShmRing() { Fl::remove_system_handler(swallow_completion); }

// The completion events only tell the X library how far the server has got,
// which it notes while it reads them; the toolkit is not given them, since it
// would pass them on to the window as an event of no kind.
int ShmRing::swallow_completion(void* event, void* ring) {
    return static_cast<XEvent*>(event)->type == static_cast<const ShmRing*>(ring)->m_completion_type ? 1 : 0;
}

void ShmRing::put(const TransferTarget& target, GC gc, int x, int y, int width, int height, const std::uint32_t* pixels,
                  int stride) {
    std::size_t bytes = static_cast<std::size_t>(width) * height * 4;
    bool wrapped = false;
    if (m_used + bytes > size()) {
        m_used = 0;
        wrapped = true;
    }
    const bool fence = claim_halves(m_used, bytes, wrapped);
    auto* destination = reinterpret_cast<std::uint32_t*>(m_segment.address() + m_used);
    std::uint32_t alpha = target.depth == 32 ? kAlphaOpaque : 0u;
    // The caller's rows lie a surface row apart and the ring's part was last
    // written laps ago, so neither is in the caches; both are asked for a
    // few rows ahead, so that their fetches overlap with the copy.
    const int ahead = soft_gdi::rows_to_prefetch(width);
    for (int row = 0; row < ahead && row < height; ++row) {
        soft_gdi::prefetch_row(pixels + static_cast<std::size_t>(row) * stride, width);
        soft_gdi::prefetch_row(destination + static_cast<std::size_t>(row) * width, width);
    }
    for (int row = 0; row < height; ++row) {
        const std::uint32_t* source = pixels + static_cast<std::size_t>(row) * stride;
        std::uint32_t* out = destination + static_cast<std::size_t>(row) * width;
        if (row + ahead < height) {
            soft_gdi::prefetch_row(source + static_cast<std::size_t>(ahead) * stride, width);
            soft_gdi::prefetch_row(out + static_cast<std::size_t>(ahead) * width, width);
        }
        if (alpha == 0) {
            std::memcpy(out, source, static_cast<std::size_t>(width) * 4);
        } else {
            for (int col = 0; col < width; ++col) out[col] = source[col] | alpha;
        }
    }
    XImage image;
    describe_image(image, m_connection, target.depth, target.visual, width, height, width,
                   reinterpret_cast<char*>(destination));
    image.obdata = reinterpret_cast<char*>(m_segment.info());
    const unsigned long serial = NextRequest(m_connection);
    XShmPutImage(m_connection, target.id, gc, &image, 0, 0, x, y, static_cast<unsigned>(width),
                 static_cast<unsigned>(height), fence ? True : False);
    note_image(m_used, bytes, fence, serial);
    m_used += bytes;
    ++m_counts.shared_puts;
}

// Makes the halves that an image at offset will cover free to be written,
// and tells whether the image must ask for a completion event: it must when
// it leaves behind a half with images that no later request follows yet.
// The server reads the segment while it executes a request, so a half may be
// written again only when everything that it held has been executed. The
// completion event of the request after the half's last image says so
// without a round trip: the toolkit reads it with the other events of a
// frame's wait, and from then on the X library knows the request as
// processed. Only when that is not known yet does this wait for the server.
bool ShmRing::claim_halves(std::size_t offset, std::size_t bytes, bool wrapped) {
    const std::size_t half_size = size() / 2;
    const int first = static_cast<int>(offset / half_size);
    const int last = static_cast<int>((offset + bytes - 1) / half_size);
    for (int half = first; half <= last; ++half) {
        // Going on in the half of the last image needs no check: the half was
        // free when the ring entered it, and the image goes after the others.
        if (!wrapped && half == m_current_half) continue;
        bool free = !m_half_unfenced[half] &&
                    (m_half_fence[half] == 0 || LastKnownRequestProcessed(m_connection) >= m_half_fence[half]);
        if (!free && !m_half_unfenced[half]) {
            // The event may be waiting on the connection, unread.
            XEventsQueued(m_connection, QueuedAfterReading);
            free = LastKnownRequestProcessed(m_connection) >= m_half_fence[half];
        }
        if (!free) {
            XSync(m_connection, False);
            ++m_counts.ring_syncs;
            // Everything sent has been executed: no half waits for anything.
            m_half_fence[0] = m_half_fence[1] = 0;
            m_half_unfenced[0] = m_half_unfenced[1] = false;
        }
    }
    for (int half = 0; half < 2; ++half) {
        if (m_half_unfenced[half] && (half < first || half > last)) return true;
    }
    return false;
}

// Records what an image just sent at offset means for the halves: the ones
// it leaves behind are free once its request has been executed, and the ones
// it covers hold an image that no later request follows yet.
void ShmRing::note_image(std::size_t offset, std::size_t bytes, bool fence, unsigned long serial) {
    const std::size_t half_size = size() / 2;
    const int first = static_cast<int>(offset / half_size);
    const int last = static_cast<int>((offset + bytes - 1) / half_size);
    for (int half = 0; half < 2; ++half) {
        if (half >= first && half <= last) {
            m_half_unfenced[half] = true;
        } else if (fence && m_half_unfenced[half]) {
            m_half_fence[half] = serial;
            m_half_unfenced[half] = false;
        }
    }
    m_current_half = last;
}

}  // namespace pelandra::x11
