/*
 * Combines clipped rectangles of 32-bit words under a raster operation. run_rows turns the job's
 * operation into a template argument, so the choice is made once per copy and not once per pixel.
 * run_with_source then walks the rows, prefetches ahead and hands each row to the loop for its
 * pair of formats, while the two constant fills bypass the source altogether. Nothing is clipped
 * or checked for overlap here, so the caller must have done both.
 */
#include "platform/soft_gdi/row_loops.h"

#include "platform/soft_gdi/row_prefetch.h"

namespace pelandra::soft_gdi {

namespace {

// Only the four operations with a source are instantiated; the last branch is exclusive or, and
// White or Black would wrongly land there.
template <Rop R>
inline std::uint32_t combine(std::uint32_t target, std::uint32_t source) {
    if constexpr (R == Rop::Copy) {
        return source;
    } else if constexpr (R == Rop::Paint) {
        return target | source;
    } else if constexpr (R == Rop::And) {
        return target & source;
    } else {
        return target ^ source;
    }
}

// Colour onto colour and monochrome onto monochrome: the words combine as
// they are (monochrome words stay all 0 or all 1).
template <Rop R>
void same_format_row(std::uint32_t* __restrict target, const std::uint32_t* __restrict source, int count) {
    for (int i = 0; i < count; ++i) {
        target[i] = combine<R>(target[i], source[i]);
    }
}

// A monochrome word is all 0 or all 1, so it selects between the text colour
// (0) and the background colour (1) without a branch.
template <Rop R>
void colour_from_mono_row(std::uint32_t* __restrict target, const std::uint32_t* __restrict source, int count,
                          std::uint32_t background, std::uint32_t text) {
    // A source word of 0 leaves `text`; a word of all ones gives text ^ background ^ text, which
    // is `background`. With text 0x0000FF and background 0xFFFFFF the difference is 0xFFFF00, and
    // the results are 0x0000FF and 0xFFFFFF.
    const std::uint32_t difference = background ^ text;
    for (int i = 0; i < count; ++i) {
        target[i] = combine<R>(target[i], text ^ (difference & source[i]));
    }
}

template <Rop R>
void mono_from_colour_row(std::uint32_t* __restrict target, const std::uint32_t* __restrict source, int count,
                          std::uint32_t background) {
    for (int i = 0; i < count; ++i) {
        // The unused top byte of the source is ignored, but `background` is compared whole, so it
        // must have a zero top byte to match anything.
        const std::uint32_t white = (source[i] & 0x00FFFFFFu) == background ? kMonoWhite : kMonoBlack;
        target[i] = combine<R>(target[i], white);
    }
}

void fill_rows(std::uint32_t* target, std::ptrdiff_t stride, int width, int height, std::uint32_t value) {
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = target + y * stride;
        for (int i = 0; i < width; ++i) {
            row[i] = value;
        }
    }
}

template <Rop R>
void run_with_source(const BlitJob& job) {
    const Plane& t = job.target;
    const Plane& s = job.source;
    // The width must be positive, because rows_to_prefetch divides by it. A width of 16 gives 64
    // rows, cut to 32; 100 gives 10; 2000 gives 0, raised to 1.
    const int ahead = rows_to_prefetch(job.width);
    // The main loop only asks for rows `ahead` below the current one, so the first `ahead` rows
    // have to be requested here.
    for (int y = 0; y < ahead && y < job.height; ++y) {
        prefetch_row(s.pixels + y * s.stride, job.width);
        prefetch_row(t.pixels + y * t.stride, job.width);
    }
    for (int y = 0; y < job.height; ++y) {
        std::uint32_t* target = t.pixels + y * t.stride;
        const std::uint32_t* source = s.pixels + y * s.stride;
        // Keeps the requests inside the rectangle during the last `ahead` rows.
        if (y + ahead < job.height) {
            prefetch_row(source + ahead * s.stride, job.width);
            prefetch_row(target + ahead * t.stride, job.width);
        }
        if (t.format == s.format) {
            same_format_row<R>(target, source, job.width);
        } else if (t.format == PixelFormat::Colour) {
            colour_from_mono_row<R>(target, source, job.width, job.target_background, job.target_text);
        } else {
            mono_from_colour_row<R>(target, source, job.width, job.source_background);
        }
    }
}

}  // namespace

void run_rows(const BlitJob& job) {
    const Plane& t = job.target;
    switch (job.rop) {
        // White and Black never read job.source, so its pixels may stay null for them.
        case Rop::White:
            // White differs by format: a colour pixel keeps its top byte 0, whereas a monochrome
            // word must be all ones to work as a mask.
            fill_rows(t.pixels, t.stride, job.width, job.height,
                      t.format == PixelFormat::Colour ? 0x00FFFFFFu : kMonoWhite);
            return;
        case Rop::Black: fill_rows(t.pixels, t.stride, job.width, job.height, 0u); return;
        case Rop::Copy: run_with_source<Rop::Copy>(job); return;
        case Rop::Paint: run_with_source<Rop::Paint>(job); return;
        case Rop::And: run_with_source<Rop::And>(job); return;
        case Rop::Invert: run_with_source<Rop::Invert>(job); return;
    }
}

}  // namespace pelandra::soft_gdi
