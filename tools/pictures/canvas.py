"""Surfaces, colour keying and file writing shared by every picture.

Drawing happens on cairo ARGB surfaces (vector shapes) and on PIL RGBA images
(lettering); both end up as PIL images in straight (not premultiplied) alpha.
The saver draws every pixel that is not exactly the key colour, so a sprite is
flattened to opaque RGB here: a pixel at half coverage or more becomes opaque,
its colour blended toward the sprite's own outline colour, and everything else
becomes the key colour.
"""

import io
import math
import os
import struct
from fractions import Fraction

import cairo
from PIL import Image

KEY = (0, 255, 0)

# The scales the scene's pictures are drawn at besides 1, and those of the
# pictures held with the dialogs.
SCENE_SCALES = (0.25, 0.5, 1.5, 2, 3)
DIALOG_SCALES = (1.5, 2)


def scaled(length, scale):
    """A length of the 1x picture at scale: scale x length rounded half up.
    The saver sizes its pictures by the same rule, so both agree on every
    cell and offset."""
    return int(math.floor(Fraction(str(scale)) * length + Fraction(1, 2)))


def scaled_size(size, scale):
    return scaled(size[0], scale), scaled(size[1], scale)


def scaled_name(name, scale):
    """The file name of a picture at scale: background.bmp at 1.5 is
    background@1.5x.bmp; at 1 the name stays as it is."""
    if scale == 1:
        return name
    stem, extension = os.path.splitext(name)
    return "%s@%sx%s" % (stem, "%g" % scale, extension)


def map_to_scale(ctx, scale, size, scaled_size_):
    """Makes ctx draw the 1x picture's coordinates at scale, centred on the
    scaled canvas (whose sides are rounded, so they may differ from exactly
    scale times the 1x sides by up to half a pixel)."""
    if scale == 1:
        return
    ctx.translate((scaled_size_[0] - scale * size[0]) / 2.0, (scaled_size_[1] - scale * size[1]) / 2.0)
    ctx.scale(scale, scale)


def place(position, length, art_length, scale, canvas=None, scaled_canvas=None):
    """Where an item lands at scale: the item of art_length, drawn at scale,
    keeps the centre the 1x item of length had at position (on a canvas of
    1x side canvas, scaled_canvas at scale). At scale 1 it is position."""
    offset = 0.0
    if canvas is not None:
        offset = (scaled_canvas - scale * canvas) / 2.0
    centre = offset + scale * (position + length / 2.0)
    return int(math.floor(centre - art_length / 2.0 + 0.5))


def composite_clipped(image, art, position):
    """alpha_composite of art at position, leaving out what falls outside."""
    x, y = position
    left, top = max(0, -x), max(0, -y)
    right = min(art.width, image.width - x)
    bottom = min(art.height, image.height - y)
    if right <= left or bottom <= top:
        return
    if (left, top, right, bottom) != (0, 0, art.width, art.height):
        art = art.crop((left, top, right, bottom))
    image.alpha_composite(art, (x + left, y + top))


def new_surface(width, height):
    """Returns a transparent cairo surface and a context drawing on it."""
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
    return surface, cairo.Context(surface)


def surface_to_image(surface):
    """Converts a cairo ARGB32 surface to a PIL RGBA image with straight alpha."""
    surface.flush()
    width, height = surface.get_width(), surface.get_height()
    stride = surface.get_stride()
    data = bytes(surface.get_data())
    # Cairo stores premultiplied native-endian words, which on the little-endian
    # machines we generate on are B, G, R, A bytes.
    image = Image.frombuffer("RGBA", (width, height), data, "raw", "BGRa", stride, 1)
    return image.copy()


def image_to_surface(image):
    """Converts a PIL RGBA image to a cairo surface, so it can be painted with cairo."""
    image = image.convert("RGBA")
    width, height = image.size
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
    stride = surface.get_stride()
    raw = image.tobytes("raw", "BGRa", stride)
    surface.get_data()[:] = raw
    surface.mark_dirty()
    return surface


def over(top, bottom):
    """Composites straight-alpha image top over bottom (same size)."""
    return Image.alpha_composite(bottom.convert("RGBA"), top.convert("RGBA"))


def flatten_on(image, colour):
    """Composites an RGBA image over an opaque ground and returns RGB."""
    ground = Image.new("RGBA", image.size, colour + (255,))
    return Image.alpha_composite(ground, image).convert("RGB")


def key_out(image, outline):
    """Flattens an RGBA sprite for the colour-keyed drawing of the saver.

    Pixels below half coverage become the key colour. The others become opaque,
    blended toward the outline colour by their missing coverage, so an edge
    pixel shows a shade of the outline and never a green-tinted mix.
    """
    image = image.convert("RGBA")
    out = Image.new("RGB", image.size)
    src = image.load()
    dst = out.load()
    orr, og, ob = outline
    for y in range(image.size[1]):
        for x in range(image.size[0]):
            r, g, b, a = src[x, y]
            if a < 128:
                dst[x, y] = KEY
                continue
            rest = 255 - a
            pixel = (
                (r * a + orr * rest + 127) // 255,
                (g * a + og * rest + 127) // 255,
                (b * a + ob * rest + 127) // 255,
            )
            if pixel == KEY:
                # The key is reserved for transparency; a drawn pixel of that
                # exact colour would vanish, so it moves one step off it.
                pixel = (0, 254, 0)
            dst[x, y] = pixel
    return out


def save_bmp(image, path):
    """Writes a 24-bit uncompressed bottom-up Windows bitmap file."""
    image.convert("RGB").save(path, format="BMP")


def ico_image_16(image, palette):
    """The bitmap of a 16-colour icon image with its transparency mask.

    image is a PIL "P" image whose indices lie in 0..15 and whose
    info["transparency"] names the index left to the mask; that index's
    palette colour must be black, so the masked pixels leave the screen as it
    is. palette is a list of 16 RGB tuples.
    """
    width, height = image.size
    pixels = image.load()
    transparent = image.info.get("transparency")
    # The colour plane is stored bottom-up, two pixels a byte, rows padded to
    # four bytes; the AND mask follows, one bit a pixel, set where transparent.
    colour_rows = []
    for y in reversed(range(height)):
        row = bytearray()
        for x in range(0, width, 2):
            hi = pixels[x, y]
            lo = pixels[x + 1, y]
            hi = 0 if hi == transparent else hi
            lo = 0 if lo == transparent else lo
            row.append((hi << 4) | lo)
        while len(row) % 4:
            row.append(0)
        colour_rows.append(bytes(row))
    mask = _ico_mask(width, height, lambda x, y: pixels[x, y] == transparent)
    info = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 4, 0, 0, 0, 0, 16, 0)
    colours = b"".join(struct.pack("BBBB", b, g, r, 0) for (r, g, b) in palette)
    return info + colours + b"".join(colour_rows) + mask


def ico_image_32(image):
    """The bitmap of a full-colour icon image: 32-bit BGRA rows, bottom-up,
    with straight alpha, and the mask set where the image is fully
    transparent (for the systems that go by the mask)."""
    rgba = image.convert("RGBA")
    width, height = rgba.size
    pixels = rgba.load()
    rows = []
    for y in reversed(range(height)):
        rows.append(b"".join(struct.pack("BBBB", b, g, r, a) for r, g, b, a in
                             (pixels[x, y] for x in range(width))))
    mask = _ico_mask(width, height, lambda x, y: pixels[x, y][3] == 0)
    info = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    return info + b"".join(rows) + mask


def ico_image_png(image):
    """A large icon image as the PNG file the icon format allows for it."""
    out = io.BytesIO()
    image.convert("RGBA").save(out, format="PNG", optimize=False, compress_level=9)
    return out.getvalue()


def _ico_mask(width, height, transparent):
    rows = []
    for y in reversed(range(height)):
        bits = bytearray((width + 7) // 8)
        for x in range(width):
            if transparent(x, y):
                bits[x // 8] |= 0x80 >> (x % 8)
        while len(bits) % 4:
            bits.append(0)
        rows.append(bytes(bits))
    return b"".join(rows)


def save_ico(images, path):
    """Writes an icon file of several images, each (width, height, colours,
    bits a pixel, data) with data made by one of the ico_image_ functions;
    colours is 16 for a 16-colour image and 0 otherwise."""
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries, bodies = b"", b""
    for width, height, colours, bits, data in images:
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, colours, 0, 1, bits, len(data), offset)
        bodies += data
        offset += len(data)
    with open(path, "wb") as f:
        f.write(header + entries + bodies)


def save_ico_16(image, palette, path):
    """Writes an icon of one 16-colour image (ico_image_16)."""
    width, height = image.size
    save_ico([(width, height, 16, 4, ico_image_16(image, palette))], path)
