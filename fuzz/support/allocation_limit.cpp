// The replay's memory limit, the counterpart of the fuzzer's -malloc_limit_mb:
// one allocation larger than the limit is a fault of the reader (a small
// input must not cost gigabytes), reported and ended here instead of being
// served, so the replay fails quickly and the machine is spared. The limit
// is PELANDRA_FUZZ_MALLOC_LIMIT_MB megabytes, 512 when unset, the same as
// make fuzz gives the fuzzer.
//
// Every form of operator new and delete is replaced together, on malloc and
// free, so the pairs always match; the sanitizer build still sees every
// allocation through malloc.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

std::size_t limit_bytes() {
    static const std::size_t limit = [] {
        const char* text = std::getenv("PELANDRA_FUZZ_MALLOC_LIMIT_MB");
        unsigned long long megabytes = text != nullptr ? std::strtoull(text, nullptr, 10) : 0;
        if (megabytes == 0) megabytes = 512;
        return static_cast<std::size_t>(megabytes) << 20;
    }();
    return limit;
}

void check_size(std::size_t size) {
    if (size <= limit_bytes()) return;
    std::fprintf(stderr, "out of memory: one allocation of %zu bytes is beyond the limit of %zu MB\n", size,
                 limit_bytes() >> 20);
    std::fflush(stderr);
    std::abort();
}

void* allocate(std::size_t size) {
    check_size(size);
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

void* allocate_aligned(std::size_t size, std::align_val_t alignment) {
    check_size(size);
    void* block = nullptr;
    std::size_t align = std::max(static_cast<std::size_t>(alignment), sizeof(void*));
    if (posix_memalign(&block, align, size == 0 ? 1 : size) != 0) throw std::bad_alloc();
    return block;
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    check_size(size);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    check_size(size);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new(std::size_t size, std::align_val_t alignment) { return allocate_aligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return allocate_aligned(size, alignment); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    try {
        return allocate_aligned(size, alignment);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    try {
        return allocate_aligned(size, alignment);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept { std::free(block); }
