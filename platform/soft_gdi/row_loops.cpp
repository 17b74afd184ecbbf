/*
 * Carries out block copies on pixel rows that are already clipped. run_rows turns the job's raster
 * operation into a template argument or a plain fill, run_with_source picks the loop for the two
 * pixel formats, and for_each_row walks the rows and prefetches ahead of them. run_paint_then_and
 * is a separate entry that merges two copies into one pass. Nothing here checks bounds, null
 * pointers or overlap, so the caller must hand over valid, separate rectangles.
 */
#include "platform/soft_gdi/row_loops.h"

#include "platform/soft_gdi/row_prefetch.h"

namespace pelandra::soft_gdi {

namespace {

// The operation is chosen at compile time, so the pixel loops contain no test for it. The last
// branch is XOR and serves Rop::Invert; White and Black need no source and never come here.
template <Rop R, typename T>
inline T combine(T target, T source) {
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

// Colour onto colour and monochrome onto monochrome: the pixels combine as
// they are (monochrome bytes stay all 0 or all 1).
template <Rop R, typename T>
void same_format_row(T* __restrict target, const T* __restrict source, int count) {
    for (int i = 0; i < count; ++i) {
        target[i] = combine<R>(target[i], source[i]);
    }
}

// A monochrome byte is all 0 or all 1; widened with its sign to a word it
// selects between the text colour (0) and the background colour (1) without
// a branch.
template <Rop R>
void colour_from_mono_row(std::uint32_t* __restrict target, const std::uint8_t* __restrict source, int count,
                          std::uint32_t background, std::uint32_t text) {
    // XOR with the text colour undoes itself: text ^ (background ^ text) is the background, and
    // text ^ 0 is the text colour. With background 0x0000FF00 and text 0x000000FF, difference is
    // 0x0000FFFF, and 0x000000FF ^ 0x0000FFFF gives 0x0000FF00.
    const std::uint32_t difference = background ^ text;
    for (int i = 0; i < count; ++i) {
        // The signed step turns 0xFF into -1 and so into 0xFFFFFFFF. Widened without a sign it
        // would be 0x000000FF and select only the lowest byte of the colour.
        const auto select = static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int8_t>(source[i])));
        target[i] = combine<R>(target[i], text ^ (difference & select));
    }
}

// Only a pixel that matches the background exactly turns white; with background 0x00FF00FF, a
// pixel of 0x00FF00FE turns black. The pixel's top byte is masked off but the background's is not,
// so the background must come with a top byte of 0 or nothing matches.
template <Rop R>
void mono_from_colour_row(std::uint8_t* __restrict target, const std::uint32_t* __restrict source, int count,
                          std::uint32_t background) {
    for (int i = 0; i < count; ++i) {
        const std::uint8_t white = (source[i] & 0x00FFFFFFu) == background ? kMonoWhite : kMonoBlack;
        target[i] = combine<R>(target[i], white);
    }
}

// The stride counts elements of T, not bytes, and only the first width elements of each row are
// written, so pixels beside the rectangle keep their values.
template <typename T>
void fill_rows(T* target, std::ptrdiff_t stride, int width, int height, T value) {
    for (int y = 0; y < height; ++y) {
        T* row = target + y * stride;
        for (int i = 0; i < width; ++i) {
            row[i] = value;
        }
    }
}

// The rows of one copy from a source of type S onto a target of type T;
// `row` combines one row.
template <typename T, typename S, typename Row>
void for_each_row(T* target, std::ptrdiff_t target_stride, const S* source, std::ptrdiff_t source_stride, int width,
                  int height, Row row) {
    // A width of 64 takes 256 bytes a row and gives 16 rows ahead, a width of 10 is held at 32,
    // and a width of 2048 still gives 1. The width must not be 0, because it is a divisor in that
    // calculation.
    const int ahead = rows_to_prefetch(width);
    // The main loop asks only for rows from ahead onwards, so the first ones are requested here.
    // With ahead = 16 and height = 40, this covers rows 0 to 15, and the loop covers rows 16 to 39
    // while y goes from 0 to 23.
    for (int y = 0; y < ahead && y < height; ++y) {
        prefetch_row(source + y * source_stride, width);
        prefetch_row(target + y * target_stride, width);
    }
    for (int y = 0; y < height; ++y) {
        T* target_row = target + y * target_stride;
        const S* source_row = source + y * source_stride;
        if (y + ahead < height) {
            prefetch_row(source_row + ahead * source_stride, width);
            prefetch_row(target_row + ahead * target_stride, width);
        }
        row(target_row, source_row, width);
    }
}

// The format pair is tested once per copy, outside the loops. Each branch reads only the plane
// pointer that belongs to the format, as the other one is null.
template <Rop R>
void run_with_source(const BlitJob& job) {
    const Plane& t = job.target;
    const Plane& s = job.source;
    const bool colour_target = t.format == PixelFormat::Colour;
    const bool colour_source = s.format == PixelFormat::Colour;
    if (colour_target && colour_source) {
        for_each_row(t.colour, t.stride, s.colour, s.stride, job.width, job.height,
                     [](std::uint32_t* target, const std::uint32_t* source, int count) {
                         same_format_row<R>(target, source, count);
                     });
    } else if (colour_target) {
        const std::uint32_t background = job.target_background;
        const std::uint32_t text = job.target_text;
        for_each_row(t.colour, t.stride, s.mono, s.stride, job.width, job.height,
                     [=](std::uint32_t* target, const std::uint8_t* source, int count) {
                         colour_from_mono_row<R>(target, source, count, background, text);
                     });
    } else if (colour_source) {
        // Here the source's background decides, where the branch above uses the target's two
        // colours. Mixing them up would turn the wrong pixels white.
        const std::uint32_t background = job.source_background;
        for_each_row(t.mono, t.stride, s.colour, s.stride, job.width, job.height,
                     [=](std::uint8_t* target, const std::uint32_t* source, int count) {
                         mono_from_colour_row<R>(target, source, count, background);
                     });
    } else {
        for_each_row(t.mono, t.stride, s.mono, s.stride, job.width, job.height,
                     [](std::uint8_t* target, const std::uint8_t* source, int count) {
                         same_format_row<R>(target, source, count);
                     });
    }
}

// The OR must come before the AND. With background 0x00FFFFFF and text 0, a white mask pixel
// raises the target to 0x00FFFFFF and the AND leaves the picture's pixel. A black mask pixel keeps
// the target, and a picture pixel of 0x00FFFFFF then leaves it as it was.
void paint_then_and_row(std::uint32_t* __restrict target, const std::uint8_t* __restrict mask,
                        const std::uint32_t* __restrict picture, int count, std::uint32_t background,
                        std::uint32_t text) {
    const std::uint32_t difference = background ^ text;
    for (int i = 0; i < count; ++i) {
        const auto select = static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int8_t>(mask[i])));
        target[i] = (target[i] | (text ^ (difference & select))) & picture[i];
    }
}

}  // namespace

// The formats and paint.rop are not looked at: the target and picture must be colour planes and
// paint.source a monochrome one. The picture needs at least the width and height of paint, and
// must not share memory with the target.
void run_paint_then_and(const BlitJob& paint, const Plane& picture) {
    const Plane& t = paint.target;
    const Plane& m = paint.source;
    const int ahead = rows_to_prefetch(paint.width);
    for (int y = 0; y < ahead && y < paint.height; ++y) {
        prefetch_row(t.colour + y * t.stride, paint.width);
        prefetch_row(m.mono + y * m.stride, paint.width);
        prefetch_row(picture.colour + y * picture.stride, paint.width);
    }
    for (int y = 0; y < paint.height; ++y) {
        std::uint32_t* target = t.colour + y * t.stride;
        const std::uint8_t* mask = m.mono + y * m.stride;
        const std::uint32_t* source = picture.colour + y * picture.stride;
        if (y + ahead < paint.height) {
            prefetch_row(target + ahead * t.stride, paint.width);
            prefetch_row(mask + ahead * m.stride, paint.width);
            prefetch_row(source + ahead * picture.stride, paint.width);
        }
        paint_then_and_row(target, mask, source, paint.width, paint.target_background, paint.target_text);
    }
}

// White and Black never touch job.source, so its plane may stay empty for them. The other
// operations need both planes.
void run_rows(const BlitJob& job) {
    const Plane& t = job.target;
    const bool colour = t.format == PixelFormat::Colour;
    switch (job.rop) {
        case Rop::White:
            if (colour) {
                fill_rows(t.colour, t.stride, job.width, job.height, std::uint32_t{0x00FFFFFFu});
            } else {
                fill_rows(t.mono, t.stride, job.width, job.height, kMonoWhite);
            }
            return;
        case Rop::Black:
            if (colour) {
                fill_rows(t.colour, t.stride, job.width, job.height, std::uint32_t{0});
            } else {
                fill_rows(t.mono, t.stride, job.width, job.height, kMonoBlack);
            }
            return;
        case Rop::Copy: run_with_source<Rop::Copy>(job); return;
        case Rop::Paint: run_with_source<Rop::Paint>(job); return;
        case Rop::And: run_with_source<Rop::And>(job); return;
        case Rop::Invert: run_with_source<Rop::Invert>(job); return;
    }
}

}  // namespace pelandra::soft_gdi
