/*
 * Turns the bytes of an embedded picture into 32-bit pixels, and those pixels into GDI bitmaps and
 * icons. decode_picture has read_pixels run the bytes through a WIC chain of stream, decoder,
 * first frame and converter, then blends the result over a background unless the caller keeps the
 * alpha. bitmap_from and icon_from take a finished DecodedPicture and describe its rows to GDI
 * through top_down_info. Both hand a new object to the caller, who has to destroy it.
 */
#include "platform/win32/picture_decoder.h"

#include <objbase.h>
#include <algorithm>
#include <wincodec.h>

#include "platform/forms/colors.h"

namespace pelandra::win32 {
namespace {

// Releases a COM object when it goes out of scope.
template <typename Interface>
class ComObject {
public:
    ComObject() = default;
    ~ComObject() {
        if (m_object != nullptr) m_object->Release();
    }
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;
    // The creating call overwrites the pointer without releasing an earlier one, so fill each
    // ComObject only once.
    Interface** out() { return &m_object; }
    Interface* operator->() const { return m_object; }
    Interface* get() const { return m_object; }

private:
    Interface* m_object = nullptr;
};

// The imaging component's factory, made at first use on the one user
// interface thread and kept for the program's life.
IWICImagingFactory* imaging_factory() {
    // The lambda runs once, so a failure is kept as well: later calls return null again and
    // decoding keeps failing.
    static IWICImagingFactory* factory = [] {
        // The thread may have joined an apartment already; either way COM works.
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        IWICImagingFactory* made = nullptr;
        if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                    reinterpret_cast<void**>(&made))))
            return static_cast<IWICImagingFactory*>(nullptr);
        return made;
    }();
    return factory;
}

bool read_pixels(const EmbeddedPicture& source, DecodedPicture& picture) {
    IWICImagingFactory* factory = imaging_factory();
    if (factory == nullptr || source.data == nullptr || source.size == 0) return false;
    ComObject<IWICStream> stream;
    if (FAILED(factory->CreateStream(stream.out()))) return false;
    // The stream only reads the bytes, which stay in the program's image.
    if (FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(source.data), static_cast<DWORD>(source.size))))
        return false;
    ComObject<IWICBitmapDecoder> decoder;
    if (FAILED(factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.out())))
        return false;
    ComObject<IWICBitmapFrameDecode> frame;
    // Only frame 0 is read, so an animated GIF gives its first picture.
    if (FAILED(decoder->GetFrame(0, frame.out()))) return false;
    ComObject<IWICBitmapSource> converted;
    // Whatever the file's own format, the pixels come out as B, G, R, A bytes, which a
    // little-endian 32-bit word reads as 0xAARRGGBB. The colours are not premultiplied by alpha;
    // the blend in decode_picture relies on that.
    if (FAILED(WICConvertBitmapSource(GUID_WICPixelFormat32bppBGRA, frame.get(), converted.out()))) return false;
    UINT width = 0, height = 0;
    if (FAILED(converted->GetSize(&width, &height)) || width == 0 || height == 0) return false;
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.pixels.assign(static_cast<std::size_t>(width) * height, 0);
    // Rows follow each other without padding: a picture of 16 by 8 has a stride of 64 bytes and
    // fills 512.
    return SUCCEEDED(
        converted->CopyPixels(nullptr, width * 4, width * height * 4, reinterpret_cast<BYTE*>(picture.pixels.data())));
}

}  // namespace

bool decode_picture(const EmbeddedPicture& source, COLORREF background, bool keep_alpha, DecodedPicture& picture) {
    picture = DecodedPicture{};
    if (!read_pixels(source, picture)) {
        // read_pixels sets the size before it copies the pixels, so a late failure would otherwise
        // leave a blank picture with a size.
        picture = DecodedPicture{};
        return false;
    }
    if (keep_alpha) return true;
    COLORREF back = ResolveColor(background);
    // A COLORREF has red in its low byte, while the pixels have blue there.
    const unsigned back_r = back & 0xFF, back_g = (back >> 8) & 0xFF, back_b = (back >> 16) & 0xFF;
    for (std::uint32_t& pixel : picture.pixels) {
        unsigned alpha = pixel >> 24;
        unsigned r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
        // Adding 127 rounds to the nearest value instead of down. Red 201 with alpha 128 over
        // white gives 201 * 128 + 255 * 127 = 58113, or 227.9 after the division, and comes out as
        // 228. Alpha 255 keeps the pixel's colour exactly and alpha 0 gives the background.
        r = (r * alpha + back_r * (255 - alpha) + 127) / 255;
        g = (g * alpha + back_g * (255 - alpha) + 127) / 255;
        b = (b * alpha + back_b * (255 - alpha) + 127) / 255;
        pixel = 0xFF000000u | (r << 16) | (g << 8) | b;
    }
    return true;
}

namespace {

BITMAPINFO top_down_info(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height tells GDI that the first row is the top one; a positive one would turn the
    // picture upside down.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

}  // namespace

HBITMAP bitmap_from(const DecodedPicture& picture) {
    if (picture.width <= 0 || picture.height <= 0) return nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, picture.width, picture.height);
    if (bitmap != nullptr) {
        BITMAPINFO info = top_down_info(picture.width, picture.height);
        SetDIBits(screen, bitmap, 0, static_cast<UINT>(picture.height), picture.pixels.data(), &info, DIB_RGB_COLORS);
    }
    ReleaseDC(nullptr, screen);
    return bitmap;
}

HICON icon_from(const DecodedPicture& picture) {
    if (picture.width <= 0 || picture.height <= 0) return nullptr;
    BITMAPINFO info = top_down_info(picture.width, picture.height);
    void* bits = nullptr;
    HBITMAP colour = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (colour == nullptr) return nullptr;
    std::copy(picture.pixels.begin(), picture.pixels.end(), static_cast<std::uint32_t*>(bits));
    // The colour bitmap's alpha decides what shows; the mask only has to be
    // there, all of it "draw" (0). Its rows are whole 16-bit words.
    std::vector<BYTE> clear(static_cast<std::size_t>((picture.width + 15) / 16) * 2 * picture.height, 0);
    // With a width of 17, (17 + 15) / 16 makes 2 words, so each mask row takes 4 bytes.
    HBITMAP mask = CreateBitmap(picture.width, picture.height, 1, 1, clear.data());
    ICONINFO icon{};
    icon.fIcon = TRUE;
    icon.hbmColor = colour;
    icon.hbmMask = mask;
    HICON made = mask != nullptr ? CreateIconIndirect(&icon) : nullptr;
    // CreateIconIndirect copies both bitmaps, so they are deleted here whether or not the icon was
    // made.
    if (mask != nullptr) DeleteObject(mask);
    DeleteObject(colour);
    return made;
}

}  // namespace pelandra::win32
