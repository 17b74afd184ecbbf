"""Lettering: captions, the title and the product name.

Text is rasterised by FreeType through PIL at four times the final size and
box-filtered down, which gives smooth coverage for the keying step. The basic
layout engine is used on purpose: it depends on nothing but FreeType, so the
output does not change with the presence of a text shaping library.
"""

import os

from PIL import Image, ImageChops, ImageDraw, ImageFont

SUPER = 4

# Lettering colours shared by the captions, the title and the logos: a red
# gradient fill, a white sticker-like halo and a dark rim outside it.
LETTER_TOP = (236, 36, 78)
LETTER_BOTTOM = (158, 0, 38)
LETTER_HALO = (255, 255, 255)
LETTER_RIM = (128, 4, 36)

# The faces by role, from Debian's fonts-lobster, fonts-comfortaa and
# fonts-dejavu-core; the labels are only used on the contact sheet.
FONTS = {
    "script": "/usr/share/fonts/opentype/lobster/lobster.otf",
    "rounded": "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
    "rounded-regular": "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf",
    "label": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "label-bold": "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
}


def font_path(name):
    return FONTS[name]


def missing_fonts():
    """The font files the generator needs that this machine lacks."""
    return [path for path in FONTS.values() if not os.path.exists(path)]


def _font(name, size, scale=1):
    # Every size is a whole number of points and every scale a multiple of a
    # quarter, so the supersampled size is a whole number of pixels.
    return ImageFont.truetype(font_path(name), int(round(size * scale * SUPER)),
                              layout_engine=ImageFont.Layout.BASIC)


def text_masks(text, face, size, stroke, scale=1):
    """Returns (fill, halo) coverage masks at final size, the halo being the
    fill widened by stroke pixels; both are padded to hold the halo. size and
    stroke are those of the 1x picture, drawn at scale."""
    font = _font(face, size, scale)
    stroke_super = int(round(stroke * scale * SUPER))
    left, top, right, bottom = font.getbbox(text, stroke_width=stroke_super)
    pad = SUPER * 2
    width = right - left + 2 * pad
    height = bottom - top + 2 * pad
    # Round the canvas up to whole final pixels so the box filter lines up.
    width += (-width) % SUPER
    height += (-height) % SUPER
    origin = (pad - left, pad - top)

    fill = Image.new("L", (width, height), 0)
    ImageDraw.Draw(fill).text(origin, text, font=font, fill=255)
    halo = Image.new("L", (width, height), 0)
    ImageDraw.Draw(halo).text(origin, text, font=font, fill=255,
                              stroke_width=stroke_super, stroke_fill=255)
    final = (width // SUPER, height // SUPER)
    return fill.resize(final, Image.BOX), halo.resize(final, Image.BOX)


def vertical_gradient(size, top, bottom, mask):
    """An RGBA layer shaded from top to bottom, shown through mask."""
    width, height = size
    column = Image.new("RGB", (1, height))
    for y in range(height):
        t = y / max(1, height - 1)
        column.putpixel((0, y), tuple(int(round(a + (b - a) * t)) for a, b in zip(top, bottom)))
    layer = column.resize((width, height), Image.NEAREST).convert("RGBA")
    layer.putalpha(mask)
    return layer


def solid(size, colour, mask):
    layer = Image.new("RGBA", size, colour + (255,))
    layer.putalpha(mask)
    return layer


def shift(mask, dx, dy):
    """Moves a mask by whole pixels, filling with nothing."""
    moved = Image.new("L", mask.size, 0)
    moved.paste(mask, (dx, dy))
    return moved


def styled_text(text, face, size, fill_top, fill_bottom, halo_colour, halo_width,
                rim_colour=None, rim_width=0.0, shadow_colour=None, shadow_offset=(0, 0),
                gloss=0.0, scale=1):
    """Renders decorated lettering as a straight-alpha RGBA image, every
    size and width being that of the 1x picture, drawn at scale.

    Layers from the back: an optional hard shadow (an offset copy of the outer
    edge), an optional rim (a thin dark ring outside the halo), the halo (a
    sticker-like border), and the gradient fill with an optional gloss on the
    upper half of each letter.
    """
    outer = halo_width + rim_width
    fill, halo = text_masks(text, face, size, halo_width, scale)
    rim = text_masks(text, face, size, outer, scale)[1] if rim_colour else None
    sx, sy = shadow_offset
    if scale != 1:
        sx, sy = _scaled_shift(sx, scale), _scaled_shift(sy, scale)
    margin = max(abs(sx), abs(sy))
    size_px = (fill.size[0] + 2 * margin, fill.size[1] + 2 * margin)

    def placed(mask):
        out = Image.new("L", size_px, 0)
        out.paste(mask, (margin, margin))
        return out

    fill, halo = placed(fill), placed(halo)
    outermost = placed(rim) if rim_colour else halo
    image = Image.new("RGBA", size_px, (0, 0, 0, 0))
    if shadow_colour:
        image = Image.alpha_composite(image, solid(size_px, shadow_colour, shift(outermost, sx, sy)))
    if rim_colour:
        image = Image.alpha_composite(image, solid(size_px, rim_colour, outermost))
    image = Image.alpha_composite(image, solid(size_px, halo_colour, halo))
    image = Image.alpha_composite(image, vertical_gradient(size_px, fill_top, fill_bottom, fill))
    if gloss > 0:
        # The gloss is the fill's upper half, lightened: a band of the letters
        # that catches the light, as on a shiny embossed sticker.
        band = Image.new("L", size_px, 0)
        box = fill.getbbox() or (0, 0, 1, 1)
        mid = box[1] + (box[3] - box[1]) * 45 // 100
        band.paste(255, (0, 0, size_px[0], mid))
        gloss_mask = ImageChops.multiply(fill, band).point(lambda v: int(v * gloss))
        image = Image.alpha_composite(image, solid(size_px, (255, 255, 255), gloss_mask))
    return image


def _scaled_shift(length, scale):
    magnitude = int(abs(length) * scale + 0.5)
    return magnitude if length >= 0 else -magnitude


def crop_to_content(image, pad=1):
    box = image.getchannel("A").point(lambda v: 255 if v >= 128 else 0).getbbox()
    if box is None:
        return image
    left, top, right, bottom = box
    return image.crop((max(0, left - pad), max(0, top - pad),
                       min(image.width, right + pad), min(image.height, bottom + pad)))
