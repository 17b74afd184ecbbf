// A probe that a benchmark preloads into a saver process (LD_PRELOAD) to see
// its frames from the outside, without a hook in the program: every image it
// sends to the X server, every entry into and return from the toolkit's event
// wait, and every heap allocation. The records go into a file mapped shared,
// named by PELANDRA_PROBE_LOG, so they are there even when the benchmark ends
// the program with a signal, and recording one costs no system call and no
// allocation. Without that variable the probe only forwards the calls.
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/select.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "bench/session/probe_log.h"

// glibc's own allocator under its internal names: forwarding to them needs no
// symbol lookup, which itself allocates and would recurse.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void __libc_free(void* pointer);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);
}

namespace {

using pelandra::bench::ProbeEvent;
using pelandra::bench::ProbeHeader;
using pelandra::bench::ProbeRecord;

// Counted from the first allocation on, before the log is mapped, so that the
// counts in the records are totals of the whole process.
std::atomic<std::uint64_t> g_allocations{0};
std::atomic<std::uint64_t> g_frees{0};
std::atomic<std::uint64_t> g_library_allocations{0};
// Above 0 while a watched X library call runs on this thread. Initial-exec:
// a preloaded library's thread storage is set up with the program's, and
// reaching it then never calls into the allocator that it counts for.
__attribute__((tls_model("initial-exec"))) thread_local int t_library_depth = 0;

// Marks the extent of a watched X library call.
struct InLibrary {
    InLibrary() { ++t_library_depth; }
    ~InLibrary() { --t_library_depth; }
    InLibrary(const InLibrary&) = delete;
    InLibrary& operator=(const InLibrary&) = delete;
};

ProbeHeader* g_header = nullptr;
ProbeRecord* g_records = nullptr;

std::uint64_t now_ns() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1000000000ull + static_cast<std::uint64_t>(now.tv_nsec);
}

void record(ProbeEvent event, std::uint32_t detail) {
    if (g_header == nullptr) return;
    const std::uint64_t index = g_header->count.fetch_add(1, std::memory_order_relaxed);
    const std::uint64_t allocations = g_allocations.load(std::memory_order_relaxed);
    const std::uint64_t library = g_library_allocations.load(std::memory_order_relaxed);
    g_header->allocations.store(allocations, std::memory_order_relaxed);
    g_header->library_allocations.store(library, std::memory_order_relaxed);
    g_header->frees.store(g_frees.load(std::memory_order_relaxed), std::memory_order_relaxed);
    // A full log keeps counting, so the reader can tell that it overflowed.
    if (index >= pelandra::bench::kProbeCapacity) return;
    g_records[index] = ProbeRecord{now_ns(), allocations, library, event, detail};
}

std::uint32_t pixels_of(unsigned int width, unsigned int height) {
    const std::uint64_t pixels = std::uint64_t{width} * height;
    return pixels > std::numeric_limits<std::uint32_t>::max() ? std::numeric_limits<std::uint32_t>::max()
                                                              : static_cast<std::uint32_t>(pixels);
}

__attribute__((constructor)) void open_log() {
    const char* path = std::getenv("PELANDRA_PROBE_LOG");
    if (path == nullptr || *path == '\0') return;
    const int fd = open(path, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return;
    if (ftruncate(fd, static_cast<off_t>(pelandra::bench::kProbeFileSize)) != 0) {
        close(fd);
        return;
    }
    void* base = mmap(nullptr, pelandra::bench::kProbeFileSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    if (base == MAP_FAILED) return;
    auto* header = static_cast<ProbeHeader*>(base);
    header->count.store(0);
    header->magic = pelandra::bench::kProbeMagic;
    g_records = reinterpret_cast<ProbeRecord*>(static_cast<char*>(base) + sizeof(ProbeHeader));
    g_header = header;
}

template <typename Function>
Function next_symbol(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

void count_allocation(const void* pointer) {
    if (pointer == nullptr) return;
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (t_library_depth > 0) g_library_allocations.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

extern "C" {

Status XShmPutImage(Display* display, Drawable drawable, GC gc, XImage* image, int src_x, int src_y, int dst_x,
                    int dst_y, unsigned int width, unsigned int height, Bool send_event) {
    using Real = Status (*)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned int, unsigned int, Bool);
    static const Real real = next_symbol<Real>("XShmPutImage");
    record(ProbeEvent::SharedPut, pixels_of(width, height));
    InLibrary in_library;
    return real(display, drawable, gc, image, src_x, src_y, dst_x, dst_y, width, height, send_event);
}

int XPutImage(Display* display, Drawable drawable, GC gc, XImage* image, int src_x, int src_y, int dst_x, int dst_y,
              unsigned int width, unsigned int height) {
    using Real = int (*)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned int, unsigned int);
    static const Real real = next_symbol<Real>("XPutImage");
    record(ProbeEvent::PlainPut, pixels_of(width, height));
    InLibrary in_library;
    return real(display, drawable, gc, image, src_x, src_y, dst_x, dst_y, width, height);
}

int XSync(Display* display, Bool discard) {
    using Real = int (*)(Display*, Bool);
    static const Real real = next_symbol<Real>("XSync");
    record(ProbeEvent::Sync, 0);
    InLibrary in_library;
    return real(display, discard);
}

int XFlush(Display* display) {
    using Real = int (*)(Display*);
    static const Real real = next_symbol<Real>("XFlush");
    InLibrary in_library;
    return real(display);
}

// The toolkit waits for events in select; the X library's own waits use poll
// and so never mark a frame boundary.
int select(int count, fd_set* read_set, fd_set* write_set, fd_set* error_set, timeval* timeout) {
    using Real = int (*)(int, fd_set*, fd_set*, fd_set*, timeval*);
    static const Real real = next_symbol<Real>("select");
    std::uint32_t detail = std::numeric_limits<std::uint32_t>::max();
    if (timeout != nullptr) {
        const std::int64_t micros = std::int64_t{timeout->tv_sec} * 1000000 + timeout->tv_usec;
        detail = micros < 0                                            ? 0u
                 : micros >= std::numeric_limits<std::uint32_t>::max() ? std::numeric_limits<std::uint32_t>::max() - 1
                                                                       : static_cast<std::uint32_t>(micros);
    }
    record(ProbeEvent::WaitBegin, detail);
    const int result = real(count, read_set, write_set, error_set, timeout);
    const int saved_errno = errno;
    record(ProbeEvent::WaitEnd, 0);
    errno = saved_errno;
    return result;
}

void* malloc(std::size_t size) {
    void* pointer = __libc_malloc(size);
    count_allocation(pointer);
    return pointer;
}

void* calloc(std::size_t count, std::size_t size) {
    void* pointer = __libc_calloc(count, size);
    count_allocation(pointer);
    return pointer;
}

// A reallocation counts as an allocation: in a frame it is as much a fault as
// a new block.
void* realloc(void* pointer, std::size_t size) {
    void* result = __libc_realloc(pointer, size);
    if (size != 0) count_allocation(result);
    if (pointer != nullptr && size == 0) g_frees.fetch_add(1, std::memory_order_relaxed);
    return result;
}

void* reallocarray(void* pointer, std::size_t count, std::size_t size) {
    std::size_t bytes = 0;
    if (__builtin_mul_overflow(count, size, &bytes)) {
        errno = ENOMEM;
        return nullptr;
    }
    return realloc(pointer, bytes);
}

void free(void* pointer) {
    if (pointer != nullptr) g_frees.fetch_add(1, std::memory_order_relaxed);
    __libc_free(pointer);
}

void* memalign(std::size_t alignment, std::size_t size) {
    void* pointer = __libc_memalign(alignment, size);
    count_allocation(pointer);
    return pointer;
}

void* aligned_alloc(std::size_t alignment, std::size_t size) { return memalign(alignment, size); }

int posix_memalign(void** result, std::size_t alignment, std::size_t size) {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    void* pointer = memalign(alignment, size);
    if (pointer == nullptr) return ENOMEM;
    *result = pointer;
    return 0;
}

void* valloc(std::size_t size) {
    void* pointer = __libc_valloc(size);
    count_allocation(pointer);
    return pointer;
}

void* pvalloc(std::size_t size) {
    void* pointer = __libc_pvalloc(size);
    count_allocation(pointer);
    return pointer;
}

}  // extern "C"
