#include "platform/x11/window_backend_x11.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <map>
#include <vector>

#include "platform/soft_gdi/row_prefetch.h"
#include "platform/x11/display.h"
#include "platform/x11/window_id.h"

// A surface's pixels in a segment of shared memory that the server has
// attached: images of its rectangles go out with no copy on this side, and
// the server reads them while it executes each request.
struct pelandra::soft_gdi::WindowBackend::SharedBlock {
    XShmSegmentInfo info{};
    std::size_t bytes = 0;
    // The serial of the newest image sent from the block; 0 once the server
    // is known to have executed every one.
    unsigned long last_image = 0;
    // The number of the fence sent after its newest image; 0 when none has
    // been sent since.
    std::uint32_t fence = 0;
};

namespace pelandra::x11 {

// What a transfer needs to know about the window it draws into.
struct X11WindowBackend::Target {
    Window id = 0;
    int depth = 0;
    Visual* visual = nullptr;
    int width = 0;
    int height = 0;
    // Pixels of the screen's format go out as they are: 32 bits each, red in
    // bits 16..23, in the byte order of this machine.
    bool native_format = false;
    bool ours = false;
};

namespace {

constexpr unsigned long kAlphaOpaque = 0xFF000000ul;

GC gc_for_depth(::Display* connection, Window window, int depth) {
    // One graphics context per depth for the program's life. The table is
    // never destroyed, so the contexts stay reachable until the connection
    // closes with the program, and nothing runs after the display is gone.
    static auto* gcs = new std::map<int, GC>();
    auto found = gcs->find(depth);
    if (found != gcs->end()) return found->second;
    ErrorTrap trap;
    GC gc = XCreateGC(connection, window, 0, nullptr);
    if (trap.failed()) return nullptr;
    gcs->emplace(depth, gc);
    return gc;
}

int bits_per_pixel_of_depth(::Display* connection, int depth) {
    // Asked for every rectangle of a frame; the formats never change.
    static std::map<int, int> known;
    if (auto found = known.find(depth); found != known.end()) return found->second;
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(connection, &count);
    int bits = 0;
    for (int i = 0; i < count; ++i) {
        if (formats[i].depth == depth) bits = formats[i].bits_per_pixel;
    }
    if (formats != nullptr) XFree(formats);
    known.emplace(depth, bits);
    return bits;
}

// Describes an image of client pixels for the server, without copying them.
void init_image(XImage& image, ::Display* connection, int depth, Visual* visual, int width, int height, int row_pixels, char* data) {
    std::memset(&image, 0, sizeof image);
    image.width = width;
    image.height = height;
    image.format = ZPixmap;
    image.data = data;
    image.byte_order = ImageByteOrder(connection);
    image.bitmap_unit = 32;
    image.bitmap_bit_order = BitmapBitOrder(connection);
    image.bitmap_pad = 32;
    image.depth = depth;
    image.bytes_per_line = row_pixels * 4;
    image.bits_per_pixel = 32;
    image.red_mask = visual->red_mask;
    image.green_mask = visual->green_mask;
    image.blue_mask = visual->blue_mask;
    XInitImage(&image);
}

// Turns 0x00RRGGBB into the pixel value of a true-colour visual.
unsigned long to_visual_pixel(std::uint32_t rgb, const Visual* visual) {
    auto scale = [](unsigned channel, unsigned long mask) -> unsigned long {
        if (mask == 0) return 0;
        int shift = std::countr_zero(mask);
        unsigned long top = mask >> shift;
        return ((channel * top + 127) / 255) << shift;
    };
    return scale((rgb >> 16) & 0xFF, visual->red_mask) | scale((rgb >> 8) & 0xFF, visual->green_mask) |
           scale(rgb & 0xFF, visual->blue_mask);
}

std::uint32_t from_visual_pixel(unsigned long pixel, const Visual* visual) {
    auto channel = [pixel](unsigned long mask) -> std::uint32_t {
        if (mask == 0) return 0;
        int shift = std::countr_zero(mask);
        unsigned long top = mask >> shift;
        return static_cast<std::uint32_t>((((pixel & mask) >> shift) * 255 + top / 2) / top);
    };
    return (channel(visual->red_mask) << 16) | (channel(visual->green_mask) << 8) | channel(visual->blue_mask);
}

// The event type of the completions that the ring asks for; 0 until known.
int g_completion_type = 0;

// The completion events only tell the X library how far the server has got,
// which it notes while it reads them; the toolkit is not given them, since it
// would pass them on to the window as an event of no kind.
int swallow_completion(void* event, void*) {
    return g_completion_type != 0 && static_cast<XEvent*>(event)->type == g_completion_type ? 1 : 0;
}

// Whether the server takes this machine's 0x00RRGGBB pixels as they are:
// 32 bits each, red in bits 16..23, in the byte order of this machine.
bool takes_native_pixels(::Display* connection, int depth, const Visual* visual) {
    static const bool little_endian_server =
        std::endian::native == std::endian::little && ImageByteOrder(connection) == LSBFirst;
    return little_endian_server && (depth == 24 || depth == 32) && bits_per_pixel_of_depth(connection, depth) == 32 &&
           visual->red_mask == 0xFF0000 && visual->green_mask == 0xFF00 && visual->blue_mask == 0xFF;
}

// Makes a segment of `bytes` and has the server attach it, read-only for
// it unless it is to write there. The segment is marked for removal at once:
// the kernel frees it when both this process and the server have let go of
// it, however the program ends.
void* attach_segment(::Display* connection, XShmSegmentInfo& info, std::size_t bytes, bool server_writes = false) {
    info.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (info.shmid < 0) return nullptr;
    void* address = shmat(info.shmid, nullptr, 0);
    if (address == reinterpret_cast<void*>(-1)) {
        shmctl(info.shmid, IPC_RMID, nullptr);
        return nullptr;
    }
    info.shmaddr = static_cast<char*>(address);
    info.readOnly = server_writes ? False : True;
    ErrorTrap trap;
    XShmAttach(connection, &info);
    const bool failed = trap.failed();
    shmctl(info.shmid, IPC_RMID, nullptr);
    if (failed) {
        shmdt(address);
        return nullptr;
    }
    return address;
}

}  // namespace

// The segment is not detached here: this runs when the program ends, when the
// connection may already be gone, and the kernel frees the segment anyway.
X11WindowBackend::~X11WindowBackend() = default;

HWND X11WindowBackend::desktop_window() {
    ::Display* connection = display();
    if (connection == nullptr) return nullptr;
    return to_hwnd(DefaultRootWindow(connection));
}

bool X11WindowBackend::describe(HWND window, Target& target) {
    ::Display* connection = display();
    if (connection == nullptr) return false;
    target.id = to_xid(window);
    if (target.id == 0) return false;
    if (target.id == DefaultRootWindow(connection)) {
        target.depth = DefaultDepth(connection, DefaultScreen(connection));
        target.visual = DefaultVisual(connection, DefaultScreen(connection));
        target.width = DisplayWidth(connection, DefaultScreen(connection));
        target.height = DisplayHeight(connection, DefaultScreen(connection));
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
        Status ok = XGetWindowAttributes(connection, target.id, &attributes);
        if (trap.failed() || ok == 0) return false;
        target.depth = attributes.depth;
        target.visual = attributes.visual;
        target.width = attributes.width;
        target.height = attributes.height;
    }
    target.native_format = takes_native_pixels(connection, target.depth, target.visual);
    return true;
}

bool X11WindowBackend::client_size(HWND window, int& width, int& height) {
    Target target;
    if (!describe(window, target)) return false;
    width = target.width;
    height = target.height;
    return true;
}

bool X11WindowBackend::put_image(HWND window, int x, int y, int width, int height,
                                 const std::uint32_t* pixels, int stride) {
    return put_image_from(window, x, y, width, height, pixels, stride, nullptr);
}

bool X11WindowBackend::put_image_from(HWND window, int x, int y, int width, int height, const std::uint32_t* pixels,
                                      int stride, SharedBlock* block) {
    if (width <= 0 || height <= 0) return true;
    Target target;
    if (!describe(window, target)) return false;
    bool sent = false;
    if (block != nullptr && m_shm_allowed && target.native_format && target.depth == 24) {
        // The server reads the rectangle where it lies, in the surface's segment.
        sent = put_from_block(target, x, y, width, height, pixels, stride, *block);
    } else if (target.native_format && shared_memory_active() &&
               static_cast<std::size_t>(width) * height * 4 <= m_ring_size) {
        sent = put_shared(target, x, y, width, height, pixels, stride);
    }
    if (!sent) sent = put_plain(target, x, y, width, height, pixels, stride);
    // A copy onto a window of another program (the preview) or onto the
    // screen is complete when the call returns: the program that made the
    // window may look at it at once, and this program usually ends next.
    // Copies onto our own windows go out with the next event wait, which
    // every frame has, so a frame's rectangles leave in one write.
    if (!target.ours) XSync(display(), False);
    return sent;
}

bool X11WindowBackend::put_plain(const Target& target, int x, int y, int width, int height,
                                 const std::uint32_t* pixels, int stride) {
    ::Display* connection = display();
    GC gc = gc_for_depth(connection, target.id, target.depth);
    if (gc == nullptr) return false;
    XImage image;
    if (target.native_format && target.depth == 24) {
        // The rows go out straight from the caller's surface.
        init_image(image, connection, target.depth, target.visual, stride, height, stride,
                   reinterpret_cast<char*>(const_cast<std::uint32_t*>(pixels)));
        XPutImage(connection, target.id, gc, &image, 0, 0, x, y, static_cast<unsigned>(width),
                  static_cast<unsigned>(height));
    } else {
        std::vector<std::uint32_t> converted(static_cast<std::size_t>(width) * height);
        for (int row = 0; row < height; ++row) {
            for (int col = 0; col < width; ++col) {
                std::uint32_t rgb = pixels[static_cast<std::size_t>(row) * stride + col] & 0xFFFFFFu;
                unsigned long value = target.native_format ? rgb : to_visual_pixel(rgb, target.visual);
                if (target.depth == 32) value |= kAlphaOpaque;
                converted[static_cast<std::size_t>(row) * width + col] = static_cast<std::uint32_t>(value);
            }
        }
        if (target.native_format || bits_per_pixel_of_depth(connection, target.depth) == 32) {
            init_image(image, connection, target.depth, target.visual, width, height, width,
                       reinterpret_cast<char*>(converted.data()));
            XPutImage(connection, target.id, gc, &image, 0, 0, x, y, static_cast<unsigned>(width),
                      static_cast<unsigned>(height));
        } else {
            XImage* other = XCreateImage(connection, target.visual, static_cast<unsigned>(target.depth),
                                         ZPixmap, 0, nullptr, static_cast<unsigned>(width),
                                         static_cast<unsigned>(height), 32, 0);
            if (other == nullptr) return false;
            other->data = static_cast<char*>(std::malloc(static_cast<std::size_t>(other->bytes_per_line) * height));
            for (int row = 0; row < height; ++row) {
                for (int col = 0; col < width; ++col) {
                    XPutPixel(other, col, row, converted[static_cast<std::size_t>(row) * width + col]);
                }
            }
            XPutImage(connection, target.id, gc, other, 0, 0, x, y, static_cast<unsigned>(width),
                      static_cast<unsigned>(height));
            XDestroyImage(other);
        }
    }
    ++m_counts.plain_puts;
    return true;
}

bool X11WindowBackend::put_shared(const Target& target, int x, int y, int width, int height,
                                  const std::uint32_t* pixels, int stride) {
    ::Display* connection = display();
    GC gc = gc_for_depth(connection, target.id, target.depth);
    if (gc == nullptr) return false;
    std::size_t bytes = static_cast<std::size_t>(width) * height * 4;
    bool wrapped = false;
    if (m_ring_used + bytes > m_ring_size) {
        m_ring_used = 0;
        wrapped = true;
    }
    const bool fence = claim_ring_halves(m_ring_used, bytes, wrapped);
    auto* destination = reinterpret_cast<std::uint32_t*>(m_ring + m_ring_used);
    std::uint32_t alpha = target.depth == 32 ? static_cast<std::uint32_t>(kAlphaOpaque) : 0u;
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
    init_image(image, connection, target.depth, target.visual, width, height, width,
               reinterpret_cast<char*>(destination));
    image.obdata = static_cast<char*>(m_shm_info);
    const unsigned long serial = NextRequest(connection);
    XShmPutImage(connection, target.id, gc, &image, 0, 0, x, y, static_cast<unsigned>(width),
                 static_cast<unsigned>(height), fence ? True : False);
    note_ring_image(m_ring_used, bytes, fence, serial);
    m_ring_used += bytes;
    ++m_counts.shared_puts;
    return true;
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
bool X11WindowBackend::claim_ring_halves(std::size_t offset, std::size_t bytes, bool wrapped) {
    ::Display* connection = display();
    const std::size_t half_size = m_ring_size / 2;
    const int first = static_cast<int>(offset / half_size);
    const int last = static_cast<int>((offset + bytes - 1) / half_size);
    for (int half = first; half <= last; ++half) {
        // Going on in the half of the last image needs no check: the half was
        // free when the ring entered it, and the image goes after the others.
        if (!wrapped && half == m_current_half) continue;
        bool free = !m_half_unfenced[half] &&
                    (m_half_fence[half] == 0 || LastKnownRequestProcessed(connection) >= m_half_fence[half]);
        if (!free && !m_half_unfenced[half]) {
            // The event may be waiting on the connection, unread.
            XEventsQueued(connection, QueuedAfterReading);
            free = LastKnownRequestProcessed(connection) >= m_half_fence[half];
        }
        if (!free) {
            XSync(connection, False);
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
void X11WindowBackend::note_ring_image(std::size_t offset, std::size_t bytes, bool fence, unsigned long serial) {
    const std::size_t half_size = m_ring_size / 2;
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

bool X11WindowBackend::get_image(HWND window, int x, int y, int width, int height, std::uint32_t* pixels,
                                 int stride) {
    if (width <= 0 || height <= 0) return true;
    Target target;
    if (!describe(window, target)) return false;
    ::Display* connection = display();
    ErrorTrap trap;
    XImage* image = XGetImage(connection, target.id, x, y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (trap.failed() || image == nullptr) {
        if (image != nullptr) XDestroyImage(image);
        return false;
    }
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            unsigned long value = XGetPixel(image, col, row);
            pixels[static_cast<std::size_t>(row) * stride + col] =
                target.native_format ? static_cast<std::uint32_t>(value & 0xFFFFFFu)
                                     : from_visual_pixel(value, target.visual);
        }
    }
    XDestroyImage(image);
    return true;
}

bool X11WindowBackend::shared_memory_active() {
    if (!m_shm_allowed) return false;
    if (!m_shm_tried) set_up_shared_memory();
    return m_ring != nullptr;
}

void X11WindowBackend::set_shared_memory_allowed(bool allowed) { m_shm_allowed = allowed; }

void X11WindowBackend::set_up_shared_memory() {
    m_shm_tried = true;
    ::Display* connection = display();
    if (connection == nullptr || !XShmQueryExtension(connection)) return;
    int screen = DefaultScreen(connection);
    // Room for four whole screens, or two where the system refuses that
    // much: every half holds a full-screen copy, and a lap of the ring, which
    // costs two completion events, spans many frames of rectangles.
    const std::size_t screen_bytes =
        static_cast<std::size_t>(DisplayWidth(connection, screen)) * DisplayHeight(connection, screen) * 4;
    std::size_t size = screen_bytes * 4;
    auto info = std::make_unique<XShmSegmentInfo>();
    void* address = attach_segment(connection, *info, size);
    if (address == nullptr) {
        size = screen_bytes * 2;
        address = attach_segment(connection, *info, size);
    }
    if (address == nullptr) return;
    if (g_completion_type == 0) Fl::add_system_handler(swallow_completion, nullptr);
    g_completion_type = XShmGetEventBase(connection) + ShmCompletion;
    m_shm_info = info.release();
    m_ring = static_cast<unsigned char*>(address);
    m_ring_size = size;
    m_ring_used = 0;
}

void X11WindowBackend::release_shared_memory() {
    if (m_shm_info == nullptr) return;
    auto* info = static_cast<XShmSegmentInfo*>(m_shm_info);
    if (::Display* connection = display(); connection != nullptr) {
        XShmDetach(connection, info);
        XSync(connection, False);
    }
    shmdt(info->shmaddr);
    delete info;
    m_shm_info = nullptr;
    m_ring = nullptr;
    m_ring_size = 0;
    m_ring_used = 0;
    m_half_fence[0] = m_half_fence[1] = 0;
    m_half_unfenced[0] = m_half_unfenced[1] = false;
    m_current_half = -1;
}

std::uint32_t* X11WindowBackend::allocate_shared(std::size_t bytes, SharedBlock*& block) {
    block = nullptr;
    ::Display* connection = display();
    // A block only pays when the server can read the pixels as they are;
    // otherwise every image of it would be converted on the way anyway.
    if (!m_shm_allowed || connection == nullptr || !XShmQueryExtension(connection) ||
        DefaultDepth(connection, DefaultScreen(connection)) != 24 ||
        !takes_native_pixels(connection, 24, DefaultVisual(connection, DefaultScreen(connection)))) {
        return nullptr;
    }
    // Without a fence every write after an image would wait for the server.
    if (!m_fence && !set_up_fence()) return nullptr;
    auto made = std::make_unique<SharedBlock>();
    void* address = attach_segment(connection, made->info, bytes);
    if (address == nullptr) return nullptr;
    made->bytes = bytes;
    m_blocks.push_back(made.get());
    block = made.release();
    return static_cast<std::uint32_t*>(address);
}

void X11WindowBackend::release_shared(SharedBlock* block) {
    if (block == nullptr) return;
    m_blocks.erase(std::remove(m_blocks.begin(), m_blocks.end(), block), m_blocks.end());
    // The server has its own mapping of the segment and lets it go when it
    // executes the detach, after every image sent before it.
    if (::Display* connection = display(); connection != nullptr) XShmDetach(connection, &block->info);
    shmdt(block->info.shmaddr);
    delete block;
}

bool X11WindowBackend::put_from_block(const Target& target, int x, int y, int width, int height,
                                      const std::uint32_t* pixels, int stride, SharedBlock& block) {
    ::Display* connection = display();
    GC gc = gc_for_depth(connection, target.id, target.depth);
    if (gc == nullptr) return false;
    // The image is the whole block, its rows a surface row apart; the
    // rectangle is picked out of it by its offset.
    const auto* first = reinterpret_cast<const std::uint32_t*>(block.info.shmaddr);
    const auto offset = static_cast<std::size_t>(pixels - first);
    const auto row_pixels = static_cast<std::size_t>(stride);
    const int rows = static_cast<int>(block.bytes / 4 / row_pixels);
    XImage image;
    init_image(image, connection, target.depth, target.visual, stride, rows, stride, block.info.shmaddr);
    image.obdata = reinterpret_cast<char*>(&block.info);
    block.last_image = NextRequest(connection);
    block.fence = 0;
    XShmPutImage(connection, target.id, gc, &image, static_cast<int>(offset % row_pixels),
                 static_cast<int>(offset / row_pixels), x, y, static_cast<unsigned>(width),
                 static_cast<unsigned>(height), False);
    ++m_counts.block_puts;
    return true;
}

// The fence is a one-pixel pixmap whose pixels are shared memory that the
// server writes: filling it with the next fence number is a request like any
// other, executed after every image sent before it, and once the number
// shows in the memory those images have all been read. Reading it costs no
// round trip, no event and no wake-up.
struct X11WindowBackend::Fence {
    XShmSegmentInfo info{};
    Pixmap pixmap = 0;
    GC gc = nullptr;
    const volatile std::uint32_t* word = nullptr;
    std::uint32_t last = 0;
};

// Fence numbers are pixel values of 24 bits, so they are compared by their
// difference in 24 bits.
constexpr std::uint32_t kFenceMask = 0xFFFFFFu;

bool X11WindowBackend::set_up_fence() {
    ::Display* connection = display();
    int major = 0;
    int minor = 0;
    Bool pixmaps = False;
    if (!XShmQueryVersion(connection, &major, &minor, &pixmaps) || !pixmaps ||
        XShmPixmapFormat(connection) != ZPixmap) {
        return false;
    }
    auto fence = std::make_unique<Fence>();
    constexpr std::size_t kPageBytes = 4096;
    void* address = attach_segment(connection, fence->info, kPageBytes, true);
    if (address == nullptr) return false;
    ErrorTrap trap;
    fence->pixmap = XShmCreatePixmap(connection, DefaultRootWindow(connection), fence->info.shmaddr, &fence->info, 1,
                                     1, 24);
    fence->gc = XCreateGC(connection, fence->pixmap, 0, nullptr);
    if (trap.failed()) {
        shmdt(address);
        return false;
    }
    fence->word = static_cast<const volatile std::uint32_t*>(address);
    m_fence = fence.release();
    Fl::add_check(fence_blocks, this);
    return true;
}

bool X11WindowBackend::fence_reached(std::uint32_t value) const {
    const std::uint32_t shown = *m_fence->word & kFenceMask;
    return ((shown - value) & kFenceMask) < (kFenceMask / 2);
}

// Runs just before the toolkit flushes its requests and waits for events,
// which is where a frame's images leave: one fence after them all.
void X11WindowBackend::fence_blocks(void* data) {
    auto* self = static_cast<X11WindowBackend*>(data);
    ::Display* connection = display();
    if (connection == nullptr || !self->m_fence) return;
    Fence& fence = *self->m_fence;
    auto unfenced = [](const SharedBlock* block) { return block->last_image != 0 && block->fence == 0; };
    if (std::none_of(self->m_blocks.begin(), self->m_blocks.end(), unfenced)) return;
    fence.last = (fence.last + 1) & kFenceMask;
    if (fence.last == 0) fence.last = 1;
    XSetForeground(connection, fence.gc, fence.last);
    XFillRectangle(connection, fence.pixmap, fence.gc, 0, 0, 1, 1);
    for (SharedBlock* block : self->m_blocks) {
        if (unfenced(block)) block->fence = fence.last;
    }
}

void X11WindowBackend::before_writing(SharedBlock* block) {
    if (block == nullptr || block->last_image == 0) return;
    ::Display* connection = display();
    const bool read = connection == nullptr || (block->fence != 0 && fence_reached(block->fence)) ||
                      LastKnownRequestProcessed(connection) >= block->last_image;
    if (!read) {
        XSync(connection, False);
        ++m_counts.block_waits;
    }
    block->last_image = 0;
    block->fence = 0;
}

X11WindowBackend& x11_window_backend() {
    static X11WindowBackend backend;
    return backend;
}

}  // namespace pelandra::x11
