#include "platform/soft_gdi/gdi_state.h"

namespace pelandra::soft_gdi {

namespace {

GdiState MakeState() {
    GdiState state;
    Surface stock;
    AllocateSurface(stock, PixelFormat::Mono, 1, 1);
    stock.stock = true;
    state.stock_bitmap = state.bitmaps.insert(std::move(stock));
    return state;
}

}  // namespace

GdiState& State() {
    // Never destroyed: objects with static storage that hold surfaces (a
    // window object of the program, say) release them while the program
    // ends, after any ordinary static would already be gone.
    static GdiState* const state = new GdiState(MakeState());
    return *state;
}

DeviceContext* FindContext(HDC hdc) { return State().contexts.find(HandleValue(hdc)); }

Surface* FindBitmap(std::uintptr_t handle) { return State().bitmaps.find(handle); }

Surface* SelectedSurface(const DeviceContext& dc) {
    if (dc.kind != DcKind::Memory) {
        return nullptr;
    }
    return FindBitmap(dc.bitmap);
}

HWND HeadlessDesktop() { return reinterpret_cast<HWND>(std::uintptr_t{0x10010}); }

}  // namespace pelandra::soft_gdi
