// Memory device contexts, bitmaps and the colours of a device context.
#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/soft_gdi/gdi_state.h"
#include "platform/stand_in/win32_gdi.h"

using namespace pelandra::soft_gdi;

HDC CreateCompatibleDC(HDC hdc) {
    // A null hdc is accepted and needs no lookup; any other value must name a known context.
    if (hdc != nullptr && find_context(hdc) == nullptr) {
        return nullptr;
    }
    DeviceContext dc;
    dc.kind = DcKind::Memory;
    // Starting with the stock bitmap gives the first SelectObject a previous handle to return. The
    // caller can select that handle again to free its own bitmap for deletion.
    dc.bitmap = gdi_state().stock_bitmap;
    return reinterpret_cast<HDC>(gdi_state().contexts.insert(std::move(dc)));
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy) {
    const DeviceContext* dc = find_context(hdc);
    if (dc == nullptr || cx < 0 || cy < 0) {
        return nullptr;
    }
    // The new bitmap takes the format of the one selected into hdc, and is a colour bitmap when
    // the context has none selected.
    PixelFormat format = PixelFormat::Colour;
    if (const Surface* selected = selected_surface(*dc)) {
        format = selected->format;
    }
    // An empty request still yields a valid handle: 0 x 50 becomes a 1 x 1 monochrome bitmap,
    // whatever format was chosen above. allocate_surface would refuse a zero side.
    if (cx == 0 || cy == 0) {
        format = PixelFormat::Mono;
        cx = 1;
        cy = 1;
    }
    Surface surface;
    if (!allocate_surface(surface, format, cx, cy)) {
        return nullptr;
    }
    return reinterpret_cast<HBITMAP>(gdi_state().bitmaps.insert(std::move(surface)));
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h) {
    DeviceContext* dc = find_context(hdc);
    Surface* incoming = find_bitmap(handle_value(h));
    if (dc == nullptr || dc->kind != DcKind::Memory || incoming == nullptr) {
        return nullptr;
    }
    const std::uintptr_t previous = dc->bitmap;
    // Selecting the current bitmap again succeeds without a change. This must come before the next
    // test, which would find selected_into already set to this very context and refuse.
    if (previous == handle_value(h)) {
        return h;
    }
    // A bitmap lives in one device context at a time.
    if (!incoming->stock && incoming->selected_into != 0) {
        return nullptr;
    }
    // The outgoing bitmap becomes free for another context or for DeleteObject. Stock bitmaps are
    // never marked, because one mark could not name several contexts.
    if (Surface* outgoing = find_bitmap(previous); outgoing != nullptr && !outgoing->stock) {
        outgoing->selected_into = 0;
    }
    if (!incoming->stock) {
        incoming->selected_into = handle_value(hdc);
    }
    dc->bitmap = handle_value(h);
    return reinterpret_cast<HGDIOBJ>(previous);
}

BOOL DeleteObject(HGDIOBJ ho) {
    // The deferred copy may read or write the pixels that go now.
    settle_pending_paint(gdi_state());
    // A bitmap still selected is refused, since its context would keep a handle to erased pixels.
    // Select another bitmap or delete the context first.
    Surface* surface = find_bitmap(handle_value(ho));
    if (surface == nullptr || surface->selected_into != 0) {
        return FALSE;
    }
    // Deleting the stock bitmap is harmless and does nothing.
    if (surface->stock) {
        return TRUE;
    }
    return gdi_state().bitmaps.erase(handle_value(ho)) ? TRUE : FALSE;
}

BOOL DeleteDC(HDC hdc) {
    DeviceContext* dc = find_context(hdc);
    // A window's context is given back with ReleaseDC, not destroyed.
    if (dc == nullptr || dc->kind != DcKind::Memory) {
        return FALSE;
    }
    // The mark must go while dc is still valid, before the erase. Otherwise the bitmap would stay
    // tied to a context that no longer exists, and could be neither selected nor deleted.
    if (Surface* surface = selected_surface(*dc); surface != nullptr && !surface->stock) {
        surface->selected_into = 0;
    }
    return gdi_state().contexts.erase(handle_value(hdc)) ? TRUE : FALSE;
}

int GetObjectA(HANDLE h, int c, LPVOID pv) {
    const Surface* surface = find_bitmap(handle_value(h));
    if (surface == nullptr) {
        return 0;
    }
    if (pv == nullptr) {
        return static_cast<int>(sizeof(BITMAP));
    }
    if (c <= 0) {
        return 0;
    }
    BITMAP description{};
    description.bmType = 0;
    description.bmWidth = surface->width;
    description.bmHeight = surface->height;
    // The row size describes the bitmap as GDI callers expect it, not how Surface stores it: 17
    // monochrome pixels give (17 + 15) / 16 = 2 words, so 4 bytes.
    if (surface->format == PixelFormat::Mono) {
        // Device-dependent rows are padded to whole 16-bit words.
        description.bmWidthBytes = ((surface->width + 15) / 16) * 2;
        description.bmBitsPixel = 1;
    } else {
        description.bmWidthBytes = surface->width * 4;
        description.bmBitsPixel = 32;
    }
    description.bmPlanes = 1;
    description.bmBits = nullptr;
    // A short buffer gets only the leading bytes: with c = 8, 8 bytes are copied and 8 is
    // returned.
    const int count = std::min(c, static_cast<int>(sizeof(BITMAP)));
    std::memcpy(pv, &description, static_cast<std::size_t>(count));
    return count;
}

COLORREF SetBkColor(HDC hdc, COLORREF color) {
    DeviceContext* dc = find_context(hdc);
    if (dc == nullptr) {
        return CLR_INVALID;
    }
    return std::exchange(dc->background, color);
}

COLORREF SetTextColor(HDC hdc, COLORREF color) {
    DeviceContext* dc = find_context(hdc);
    if (dc == nullptr) {
        return CLR_INVALID;
    }
    return std::exchange(dc->text, color);
}

COLORREF GetBkColor(HDC hdc) {
    const DeviceContext* dc = find_context(hdc);
    return dc == nullptr ? CLR_INVALID : dc->background;
}

COLORREF GetTextColor(HDC hdc) {
    const DeviceContext* dc = find_context(hdc);
    return dc == nullptr ? CLR_INVALID : dc->text;
}
