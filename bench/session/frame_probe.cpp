// A probe that a benchmark preloads into a saver process (LD_PRELOAD) to see
// its frames from the outside, without a hook in the program: every image it
// sends to the X server, every entry into and return from an event wait
// (select, pselect, poll, ppoll, epoll_wait, nanosleep, clock_nanosleep; the
// X library's own waits for the server excepted), the X flushes and clock
// reads around those waits, and every heap allocation. The records go into a
// file mapped shared, named by PELANDRA_PROBE_LOG, so they are there even
// when the benchmark ends the program with a signal, and recording one costs
// no allocation and no system call. With PELANDRA_PROBE_CPU=1 the records
// that bound a frame wait also carry the thread's processor time: reading
// that clock is a system call (about a third of a microsecond), so it is read
// only at those few records a frame, and its own cost is measured at the
// start and written into the log for the reader to take out. Without
// PELANDRA_PROBE_LOG the probe only forwards the calls.
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <poll.h>
#include <signal.h>
#include <sys/epoll.h>
#include <sys/mman.h>
#include <sys/select.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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

// Where this thread is between frames: an image came since its last event
// wait (so a flush now belongs to the wait that follows), or a wait returned
// since its last image (so a clock read now may be the wait's last step).
__attribute__((tls_model("initial-exec"))) thread_local bool t_image_since_wait = false;
__attribute__((tls_model("initial-exec"))) thread_local bool t_wait_since_image = false;

ProbeHeader* g_header = nullptr;
ProbeRecord* g_records = nullptr;

// Whether the records carry the thread's processor time: asked for with
// PELANDRA_PROBE_CPU=1, since each reading is a system call.
bool g_cpu_readings = false;

// The C library's clock_gettime, which this probe also stands in front of.
// Until the constructor has looked it up, the system call does the work.
using ClockGettime = int (*)(clockid_t, timespec*);
ClockGettime g_real_clock_gettime = nullptr;

int real_clock_gettime(clockid_t clock, timespec* now) {
    if (g_real_clock_gettime != nullptr) return g_real_clock_gettime(clock, now);
    return static_cast<int>(syscall(SYS_clock_gettime, clock, now));
}

std::uint64_t nanoseconds(const timespec& t) {
    return static_cast<std::uint64_t>(t.tv_sec) * 1000000000ull + static_cast<std::uint64_t>(t.tv_nsec);
}

std::uint64_t now_ns() {
    timespec now{};
    real_clock_gettime(CLOCK_MONOTONIC, &now);
    return nanoseconds(now);
}

std::uint64_t thread_cpu_ns() {
    timespec now{};
    real_clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return nanoseconds(now);
}

// The code of the X libraries: their own polls wait for the server inside a
// request, not for the next frame.
struct CodeRange {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
};
constexpr int kMaxRanges = 16;
CodeRange g_x_code[kMaxRanges];
int g_x_code_count = 0;

bool in_x_library(const void* address) {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    for (int i = 0; i < g_x_code_count; ++i) {
        if (at >= g_x_code[i].begin && at < g_x_code[i].end) return true;
    }
    return false;
}

int note_x_library(dl_phdr_info* info, std::size_t, void*) {
    const char* name = info->dlpi_name;
    if (name == nullptr || (std::strstr(name, "/libxcb.so") == nullptr && std::strstr(name, "/libX11.so") == nullptr))
        return 0;
    for (int i = 0; i < info->dlpi_phnum && g_x_code_count < kMaxRanges; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD || (segment.p_flags & PF_X) == 0) continue;
        const std::uintptr_t begin = info->dlpi_addr + segment.p_vaddr;
        g_x_code[g_x_code_count++] = CodeRange{begin, begin + segment.p_memsz};
    }
    return 0;
}

// Appends a record, with the thread's processor time when asked; returns its
// index, or the capacity when nothing was written.
std::uint64_t record(ProbeEvent event, std::uint32_t detail, bool with_cpu = false) {
    if (g_header == nullptr) return pelandra::bench::kProbeCapacity;
    const std::uint64_t cpu = with_cpu && g_cpu_readings ? thread_cpu_ns() : 0;
    const std::uint64_t index = g_header->count.fetch_add(1, std::memory_order_relaxed);
    const std::uint64_t allocations = g_allocations.load(std::memory_order_relaxed);
    const std::uint64_t library = g_library_allocations.load(std::memory_order_relaxed);
    g_header->allocations.store(allocations, std::memory_order_relaxed);
    g_header->library_allocations.store(library, std::memory_order_relaxed);
    g_header->frees.store(g_frees.load(std::memory_order_relaxed), std::memory_order_relaxed);
    // A full log keeps counting, so the reader can tell that it overflowed.
    if (index >= pelandra::bench::kProbeCapacity) return pelandra::bench::kProbeCapacity;
    g_records[index] = ProbeRecord{now_ns(), allocations, library, event, detail, cpu, 0};
    return index;
}

// Notes when the call that a record stands for returned.
void record_return(std::uint64_t index) {
    if (index < pelandra::bench::kProbeCapacity) g_records[index].end_ns = now_ns();
}

// An image: the first one after a wait carries the processor time, as the
// end of that wait is never later.
std::uint64_t record_image(ProbeEvent event, std::uint32_t pixels) {
    const bool first = !t_image_since_wait;
    t_image_since_wait = true;
    t_wait_since_image = false;
    return record(event, pixels, first);
}

void record_wait_begin(std::uint32_t timeout_us) {
    t_image_since_wait = false;
    record(ProbeEvent::WaitBegin, timeout_us, true);
}

void record_wait_end() {
    record(ProbeEvent::WaitEnd, 0, true);
    t_wait_since_image = true;
}

// Runs one event wait between its two records, with the wait's errno kept
// for the caller.
template <typename Wait>
auto recorded_wait(std::uint32_t detail, Wait wait) {
    record_wait_begin(detail);
    const auto result = wait();
    const int saved_errno = errno;
    record_wait_end();
    errno = saved_errno;
    return result;
}

// The last clock-read record of this thread, while nothing came after it.
__attribute__((tls_model("initial-exec"))) thread_local std::uint64_t t_clock_record = pelandra::bench::kProbeCapacity;

// Clock reads in a row make one record, the last read's, whose detail counts
// the reads (each one a processor-clock reading): a loop that spins on the
// clock until its frame is due stays one record and cannot fill the log.
void record_clock_read() {
    if (!t_wait_since_image || g_header == nullptr) return;
    const std::uint64_t last = t_clock_record;
    if (last < pelandra::bench::kProbeCapacity && g_header->count.load(std::memory_order_relaxed) == last + 1) {
        ProbeRecord& merged = g_records[last];
        merged.cpu_ns = g_cpu_readings ? thread_cpu_ns() : 0;
        merged.time_ns = now_ns();
        ++merged.detail;
        return;
    }
    t_clock_record = record(ProbeEvent::ClockRead, 1, true);
}

std::uint32_t micros_of(std::int64_t micros) {
    return micros < 0 ? 0u
           : micros >= std::int64_t{std::numeric_limits<std::uint32_t>::max()}
               ? std::numeric_limits<std::uint32_t>::max() - 1
               : static_cast<std::uint32_t>(micros);
}

constexpr std::uint32_t kNoTimeout = std::numeric_limits<std::uint32_t>::max();

std::uint32_t timeout_of(const timespec* timeout) {
    if (timeout == nullptr) return kNoTimeout;
    return micros_of(std::int64_t{timeout->tv_sec} * 1000000 + timeout->tv_nsec / 1000);
}

std::uint32_t timeout_of(int milliseconds) {
    return milliseconds < 0 ? kNoTimeout : micros_of(std::int64_t{milliseconds} * 1000);
}

// Whether a poll is one of the program's waits and not the X library's.
bool program_wait(const void* caller) { return t_library_depth == 0 && !in_x_library(caller); }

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
    g_real_clock_gettime = reinterpret_cast<ClockGettime>(dlsym(RTLD_NEXT, "clock_gettime"));
    dl_iterate_phdr(note_x_library, nullptr);
    auto* header = static_cast<ProbeHeader*>(base);
    header->count.store(0);
    const char* cpu = std::getenv("PELANDRA_PROBE_CPU");
    g_cpu_readings = cpu != nullptr && std::strcmp(cpu, "1") == 0;
    header->cpu_stamp_cost_ns = 0;
    if (g_cpu_readings) {
        // What one reading of the processor clock costs, itself read on that clock.
        constexpr int kReadings = 2000;
        const std::uint64_t before = thread_cpu_ns();
        for (int i = 0; i < kReadings; ++i) (void)thread_cpu_ns();
        header->cpu_stamp_cost_ns = (thread_cpu_ns() - before) / (kReadings + 1);
    }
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
    const std::uint64_t index = record_image(ProbeEvent::SharedPut, pixels_of(width, height));
    InLibrary in_library;
    const Status result = real(display, drawable, gc, image, src_x, src_y, dst_x, dst_y, width, height, send_event);
    record_return(index);
    return result;
}

int XPutImage(Display* display, Drawable drawable, GC gc, XImage* image, int src_x, int src_y, int dst_x, int dst_y,
              unsigned int width, unsigned int height) {
    using Real = int (*)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned int, unsigned int);
    static const Real real = next_symbol<Real>("XPutImage");
    const std::uint64_t index = record_image(ProbeEvent::PlainPut, pixels_of(width, height));
    InLibrary in_library;
    const int result = real(display, drawable, gc, image, src_x, src_y, dst_x, dst_y, width, height);
    record_return(index);
    return result;
}

int XSync(Display* display, Bool discard) {
    using Real = int (*)(Display*, Bool);
    static const Real real = next_symbol<Real>("XSync");
    const std::uint64_t index = record(ProbeEvent::Sync, 0);
    InLibrary in_library;
    const int result = real(display, discard);
    record_return(index);
    return result;
}

int XFlush(Display* display) {
    using Real = int (*)(Display*);
    static const Real real = next_symbol<Real>("XFlush");
    const std::uint64_t index =
        t_image_since_wait ? record(ProbeEvent::Flush, 0, true) : pelandra::bench::kProbeCapacity;
    InLibrary in_library;
    const int result = real(display);
    record_return(index);
    return result;
}

// The toolkit waits for events in select or poll; the X library's own waits
// for the server (poll, from its own code or inside a watched call) never
// mark a frame boundary. A frame loop may also sleep to its next frame.
int select(int count, fd_set* read_set, fd_set* write_set, fd_set* error_set, timeval* timeout) {
    using Real = int (*)(int, fd_set*, fd_set*, fd_set*, timeval*);
    static const Real real = next_symbol<Real>("select");
    const std::uint32_t detail =
        timeout == nullptr ? kNoTimeout : micros_of(std::int64_t{timeout->tv_sec} * 1000000 + timeout->tv_usec);
    return recorded_wait(detail, [&] { return real(count, read_set, write_set, error_set, timeout); });
}

int pselect(int count, fd_set* read_set, fd_set* write_set, fd_set* error_set, const timespec* timeout,
            const sigset_t* mask) {
    using Real = int (*)(int, fd_set*, fd_set*, fd_set*, const timespec*, const sigset_t*);
    static const Real real = next_symbol<Real>("pselect");
    return recorded_wait(timeout_of(timeout),
                         [&] { return real(count, read_set, write_set, error_set, timeout, mask); });
}

int poll(pollfd* fds, nfds_t count, int timeout) {
    using Real = int (*)(pollfd*, nfds_t, int);
    static const Real real = next_symbol<Real>("poll");
    if (!program_wait(__builtin_return_address(0))) return real(fds, count, timeout);
    return recorded_wait(timeout_of(timeout), [&] { return real(fds, count, timeout); });
}

int ppoll(pollfd* fds, nfds_t count, const timespec* timeout, const sigset_t* mask) {
    using Real = int (*)(pollfd*, nfds_t, const timespec*, const sigset_t*);
    static const Real real = next_symbol<Real>("ppoll");
    if (!program_wait(__builtin_return_address(0))) return real(fds, count, timeout, mask);
    return recorded_wait(timeout_of(timeout), [&] { return real(fds, count, timeout, mask); });
}

int epoll_wait(int epoll, epoll_event* events, int count, int timeout) {
    using Real = int (*)(int, epoll_event*, int, int);
    static const Real real = next_symbol<Real>("epoll_wait");
    if (!program_wait(__builtin_return_address(0))) return real(epoll, events, count, timeout);
    return recorded_wait(timeout_of(timeout), [&] { return real(epoll, events, count, timeout); });
}

int nanosleep(const timespec* duration, timespec* left) {
    using Real = int (*)(const timespec*, timespec*);
    static const Real real = next_symbol<Real>("nanosleep");
    return recorded_wait(timeout_of(duration), [&] { return real(duration, left); });
}

// An absolute sleep's detail is the time left until its end.
int clock_nanosleep(clockid_t clock, int flags, const timespec* request, timespec* left) {
    using Real = int (*)(clockid_t, int, const timespec*, timespec*);
    static const Real real = next_symbol<Real>("clock_nanosleep");
    std::uint32_t detail = timeout_of(request);
    if ((flags & TIMER_ABSTIME) != 0 && request != nullptr) {
        timespec now{};
        real_clock_gettime(clock, &now);
        detail = micros_of(
            (static_cast<std::int64_t>(nanoseconds(*request)) - static_cast<std::int64_t>(nanoseconds(now))) / 1000);
    }
    return recorded_wait(detail, [&] { return real(clock, flags, request, left); });
}

int clock_gettime(clockid_t clock, timespec* now) {
    const int result = real_clock_gettime(clock, now);
    const int saved_errno = errno;
    record_clock_read();
    errno = saved_errno;
    return result;
}

int gettimeofday(timeval* now, void* zone) {
    using Real = int (*)(timeval*, void*);
    static const Real real = next_symbol<Real>("gettimeofday");
    const int result = real(now, zone);
    const int saved_errno = errno;
    record_clock_read();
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
