/*
 * Carries out a blit job on a target plane, row by row. RunRows turns the job's run-time raster
 * operation into a template argument, RunWithSource picks the row loop for the two pixel formats,
 * and Combine merges each source value into the target. White and Black leave that path and fill
 * the target without reading the source. Nothing here clips, so the job's size, strides and
 * pointers must already fit the planes.
 */
#include "platform/posix/gdi/row_loops.h"

namespace pelandra::posix::gdi {

namespace {

template <Rop R, typename T>
inline T Combine(T target, T source) {
    if constexpr (R == Rop::Copy) {
        return source;
    } else if constexpr (R == Rop::Paint) {
        return static_cast<T>(target | source);
    } else if constexpr (R == Rop::And) {
        return static_cast<T>(target & source);
    } else {
        // Invert ends here. White and Black would too, so RunRows handles them before any template
        // is chosen.
        return static_cast<T>(target ^ source);
    }
}

// The two rows must not overlap: __restrict lets the compiler read several source pixels before it
// stores the first result.
template <Rop R, typename T>
void SameFormatRow(T* __restrict target, const T* __restrict source, int count) {
    for (int i = 0; i < count; ++i) {
        target[i] = Combine<R>(target[i], source[i]);
    }
}

// A monochrome byte is 0x00 or 0xFF; widened with its sign it selects between
// the text colour (0) and the background colour (1) without a branch.
template <Rop R>
void ColourFromMonoRow(std::uint32_t* __restrict target, const std::uint8_t* __restrict source, int count,
                       std::uint32_t background, std::uint32_t text) {
    const std::uint32_t difference = background ^ text;
    for (int i = 0; i < count; ++i) {
        const auto select = static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int8_t>(source[i])));
        // With select 0 the text colour stays; with all bits set the two text terms cancel and
        // leave the background. For text 0x000000FF and background 0x00FFFFFF, difference is
        // 0x00FFFF00, and 0x000000FF ^ 0x00FFFF00 gives 0x00FFFFFF.
        target[i] = Combine<R>(target[i], text ^ (difference & select));
    }
}

template <Rop R>
void MonoFromColourRow(std::uint8_t* __restrict target, const std::uint32_t* __restrict source, int count,
                       std::uint32_t background) {
    for (int i = 0; i < count; ++i) {
        // The source's top byte is masked off but background is compared as given, so its own top
        // byte must be zero for any pixel to match.
        const std::uint8_t white = (source[i] & 0x00FFFFFFu) == background ? kMonoWhite : kMonoBlack;
        target[i] = Combine<R>(target[i], white);
    }
}

template <typename T>
void FillRows(T* target, std::ptrdiff_t stride, int width, int height, T value) {
    for (int y = 0; y < height; ++y) {
        // The stride counts elements of T, not bytes, because it is added to a typed pointer.
        T* row = target + y * stride;
        for (int i = 0; i < width; ++i) {
            row[i] = value;
        }
    }
}

template <Rop R>
void RunWithSource(const BlitJob& job) {
    const Plane& t = job.target;
    const Plane& s = job.source;
    for (int y = 0; y < job.height; ++y) {
        const std::ptrdiff_t ty = y * t.stride;
        const std::ptrdiff_t sy = y * s.stride;
        if (t.format == PixelFormat::Colour && s.format == PixelFormat::Colour) {
            SameFormatRow<R>(t.colour + ty, s.colour + sy, job.width);
        } else if (t.format == PixelFormat::Mono && s.format == PixelFormat::Mono) {
            SameFormatRow<R>(t.mono + ty, s.mono + sy, job.width);
        } else if (t.format == PixelFormat::Colour) {
            ColourFromMonoRow<R>(t.colour + ty, s.mono + sy, job.width, job.target_background, job.target_text);
        } else {
            MonoFromColourRow<R>(t.mono + ty, s.colour + sy, job.width, job.source_background);
        }
    }
}

}  // namespace

void RunRows(const BlitJob& job) {
    const Plane& t = job.target;
    switch (job.rop) {
        case Rop::White:
        case Rop::Black: {
            const bool white = job.rop == Rop::White;
            if (t.format == PixelFormat::Colour) {
                FillRows<std::uint32_t>(t.colour, t.stride, job.width, job.height, white ? 0x00FFFFFFu : 0u);
            } else {
                FillRows<std::uint8_t>(t.mono, t.stride, job.width, job.height, white ? kMonoWhite : kMonoBlack);
            }
            return;
        }
        case Rop::Copy:
            RunWithSource<Rop::Copy>(job);
            return;
        case Rop::Paint:
            RunWithSource<Rop::Paint>(job);
            return;
        case Rop::And:
            RunWithSource<Rop::And>(job);
            return;
        case Rop::Invert:
            RunWithSource<Rop::Invert>(job);
            return;
    }
}

}  // namespace pelandra::posix::gdi
