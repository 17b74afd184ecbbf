// Prefetching for copies of rectangles whose rows lie a whole surface row
// apart. Each such row starts on another memory page, where the processor's
// own prefetcher does not follow, and between two frames the pictures fall
// out of the caches. Asking for the rows about 4 KiB ahead lets their fetches
// overlap with the work on the current row instead of stalling it; a narrow
// copy looks more rows ahead than a wide one, up to a limit.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pelandra::soft_gdi {

inline int rows_to_prefetch(int width) {
    constexpr std::size_t kBytesAhead = 4096;
    constexpr int kMostRows = 32;
    const std::size_t rows = kBytesAhead / (static_cast<std::size_t>(width) * sizeof(std::uint32_t));
    if (rows < 1) return 1;
    return rows > static_cast<std::size_t>(kMostRows) ? kMostRows : static_cast<int>(rows);
}

// A prefetch is only a hint: it never faults and changes no memory, so the
// rows it names need only lie inside the copy's rectangle.
template <typename T>
inline void prefetch_row(const T* row, int width) {
    constexpr int kPixelsPerCacheLine = 64 / sizeof(T);
    for (int col = 0; col < width; col += kPixelsPerCacheLine) __builtin_prefetch(row + col);
}

}  // namespace pelandra::soft_gdi
