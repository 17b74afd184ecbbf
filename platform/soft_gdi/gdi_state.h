// The objects of the software drawing services: device contexts and bitmaps,
// each in its own handle table, and the scratch rows that block copies reuse.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/soft_gdi/handle_table.h"
#include "platform/soft_gdi/row_loops.h"
#include "platform/soft_gdi/surface.h"
#include "platform/stand_in/win32_types.h"

namespace pelandra::soft_gdi {

enum class DcKind { Memory, Window };

struct DeviceContext {
    DcKind kind = DcKind::Memory;
    // Memory contexts: the selected bitmap, never 0 (at first the stock one).
    std::uintptr_t bitmap = 0;
    COLORREF background = 0x00FFFFFFu;
    COLORREF text = 0x00000000u;
    // Window contexts: the window, and whether it is the headless screen
    // that stands in for the desktop when no window system is attached.
    HWND window = nullptr;
    bool headless = false;
};

// The headless screen's size: a common desktop, so that screen-sized work has
// a realistic size even in tests.
constexpr int kHeadlessWidth = 1920;
constexpr int kHeadlessHeight = 1080;

struct GdiState {
    HandleTable<DeviceContext, HandleKind::DeviceContext> contexts;
    HandleTable<Surface, HandleKind::Bitmap> bitmaps;
    std::uintptr_t stock_bitmap = 0;
    // Rows for copies that cannot work in place (window surfaces, overlapping
    // copies within one surface). They grow to the largest copy seen and are
    // then reused, so a copy allocates nothing once the program runs.
    std::vector<std::uint32_t> scratch_source;
    std::vector<std::uint32_t> scratch_target;
    // One row of an overlapping copy, colour pixels or monochrome bytes.
    std::vector<std::uint32_t> scratch_row;
    // A mask's SRCPAINT onto a colour bitmap that has not run yet: a sprite
    // is drawn as that OR and then an AND of its picture onto the same
    // rectangle, and the two run as one pass when the AND comes next.
    // Anything else that could see or change the pixels first runs it (see
    // settle_pending_paint). Its rows lie in bitmaps' pixel memory, which
    // stays where it is until the bitmap is deleted.
    std::optional<BlitJob> pending_paint;
};

GdiState& gdi_state();

inline std::uintptr_t handle_value(const void* handle) { return reinterpret_cast<std::uintptr_t>(handle); }

// Runs the deferred SRCPAINT, if there is one. Every service that reads or
// writes a bitmap's pixels, or frees them, calls this first.
inline void settle_pending_paint(GdiState& state) {
    if (state.pending_paint) {
        run_rows(*state.pending_paint);
        state.pending_paint.reset();
    }
}

DeviceContext* find_context(HDC hdc);
Surface* find_bitmap(std::uintptr_t handle);
// The bitmap selected into a memory context; nullptr for window contexts.
Surface* selected_surface(const DeviceContext& dc);

// The fixed handle of the desktop window while no window system is attached.
HWND headless_desktop();

}  // namespace pelandra::soft_gdi
