#include "platform/soft_gdi/gdi_state.h"

namespace pelandra::soft_gdi {

namespace {

GdiState make_state() {
    GdiState state;
    Surface stock;
    allocate_surface(stock, PixelFormat::Mono, 1, 1);
    stock.stock = true;
    state.stock_bitmap = state.bitmaps.insert(std::move(stock));
    return state;
}

}  // namespace

GdiState& gdi_state() {
    // Never destroyed: objects with static storage that hold surfaces (a
    // window object of the program, say) release them while the program
    // ends, after any ordinary static would already be gone.
    static GdiState* const state = new GdiState(make_state());
    return *state;
}

DeviceContext* find_context(HDC hdc) { return gdi_state().contexts.find(handle_value(hdc)); }

Surface* find_bitmap(std::uintptr_t handle) { return gdi_state().bitmaps.find(handle); }

Surface* selected_surface(const DeviceContext& dc) {
    if (dc.kind != DcKind::Memory) {
        return nullptr;
    }
    return find_bitmap(dc.bitmap);
}

HWND headless_desktop() { return reinterpret_cast<HWND>(std::uintptr_t{0x10010}); }

}  // namespace pelandra::soft_gdi
