"""The two programs' icons: a 32 x 32 image in 16 colours, and the same
drawing in full colour at FULL_COLOUR_SIZES.

Each icon is drawn in full colour and then mapped, pixel by pixel, to the
nearest colour of one fixed palette, without dithering: at this size a
dither pattern reads as noise, while a few well-chosen shades of red keep
the balloon round. Index 0 is black and stands for transparency (the icon
mask marks those pixels), so no opaque pixel uses it.
"""

import cairo
from PIL import Image

import balloon
from canvas import new_surface, surface_to_image

ICON_SIZE = 32
# The sizes the system shows icons at, from the small ones of lists and title
# bars to the 256-pixel tiles; the largest is held as a PNG file.
FULL_COLOUR_SIZES = (16, 24, 32, 48, 256)

PALETTE = [
    (0, 0, 0),        # transparent (masked)
    (60, 0, 10),
    (110, 0, 16),
    (150, 0, 24),
    (190, 10, 36),
    (222, 30, 56),
    (246, 72, 92),
    (255, 140, 150),
    (255, 210, 215),
    (255, 255, 255),
    (200, 40, 110),   # ribbon
    (255, 150, 190),  # ribbon shine
    (110, 100, 96),   # envelope shade
    (190, 180, 170),
    (232, 224, 212),
    (252, 248, 240),  # envelope paper
]


RIBBON_INDICES = (10, 11)


def _quantise(image, excluded=()):
    """Maps an RGBA image to the palette; pixels under half coverage become
    index 0, the others take the nearest palette colour after it. Colours in
    excluded are left out, so that soft edges of one part of a picture do
    not pick up the colour of a part it does not have."""
    candidates = [i for i in range(1, len(PALETTE)) if i not in excluded]
    out = Image.new("P", image.size, 0)
    out.putpalette([c for colour in PALETTE for c in colour])
    src = image.load()
    dst = out.load()
    for y in range(image.size[1]):
        for x in range(image.size[0]):
            r, g, b, a = src[x, y]
            if a < 128:
                dst[x, y] = 0
                continue
            # Edge pixels are blended toward the darkest red, the icons' outline.
            rest = 255 - a
            r = (r * a + 60 * rest) // 255
            g = (g * a) // 255
            b = (b * a + 10 * rest) // 255
            best = min(candidates, key=lambda i: (
                (PALETTE[i][0] - r) ** 2 * 3 + (PALETTE[i][1] - g) ** 2 * 4 + (PALETTE[i][2] - b) ** 2 * 2, i))
            dst[x, y] = best
    out.info["transparency"] = 0
    return out


def _draw_saver(ctx):
    """The saver's icon, a heart balloon on its ribbon, in 32 x 32 units."""
    balloon.draw_ribbon(ctx, 16, 24, 8, curls=1.0, amplitude=1.5, width=1.6)
    ctx.save()
    ctx.translate(16, 25)
    ctx.scale(11.6, 11.6)
    ctx.translate(0, -balloon.KNOT_BOTTOM_UNIT)
    balloon.draw_balloon(ctx, detail=0.5)
    ctx.restore()


def _draw_mailer(ctx):
    """The mailer's icon, an envelope sealed with a heart, in 32 x 32 units."""
    x, y, w, h = 1.5, 6.5, 29, 21
    ctx.rectangle(x, y, w, h)
    gradient = cairo.LinearGradient(0, y, 0, y + h)
    gradient.add_color_stop_rgb(0, 0.99, 0.97, 0.94)
    gradient.add_color_stop_rgb(1, 0.88, 0.85, 0.80)
    ctx.set_source(gradient)
    ctx.fill_preserve()
    ctx.set_line_width(1.0)
    ctx.set_source_rgb(0.43, 0.39, 0.37)
    ctx.stroke()
    # The flap folds down to the middle, where the heart seals it.
    ctx.move_to(x, y)
    ctx.line_to(x + w / 2, y + h * 0.58)
    ctx.line_to(x + w, y)
    ctx.set_source_rgb(0.60, 0.56, 0.52)
    ctx.stroke()
    ctx.move_to(x, y + h)
    ctx.line_to(x + w * 0.40, y + h * 0.52)
    ctx.move_to(x + w, y + h)
    ctx.line_to(x + w * 0.60, y + h * 0.52)
    ctx.set_source_rgb(0.75, 0.71, 0.67)
    ctx.stroke()
    ctx.save()
    ctx.translate(16, 17.5)
    ctx.scale(8.0, 7.5)
    balloon.draw_heart(ctx, detail=0.5)
    ctx.restore()


def _full_colour(draw, size):
    """An icon drawn at size x size pixels in full colour with its own
    transparency, for the systems that show icons larger or smaller than 32
    pixels and in more than 16 colours."""
    surface, ctx = new_surface(size, size)
    ctx.scale(size / ICON_SIZE, size / ICON_SIZE)
    draw(ctx)
    return surface_to_image(surface)


def make_saver_icon():
    surface, ctx = new_surface(ICON_SIZE, ICON_SIZE)
    _draw_saver(ctx)
    return _quantise(surface_to_image(surface))


def make_mailer_icon():
    """An envelope sealed with a heart."""
    surface, ctx = new_surface(ICON_SIZE, ICON_SIZE)
    _draw_mailer(ctx)
    return _quantise(surface_to_image(surface), excluded=RIBBON_INDICES)


def make_saver_icon_at(size):
    return _full_colour(_draw_saver, size)


def make_mailer_icon_at(size):
    return _full_colour(_draw_mailer, size)


def preview_rgb(icon, ground):
    """Shows an icon on a ground colour, for the contact sheet."""
    rgba = icon.convert("RGBA")
    base = Image.new("RGBA", icon.size, ground + (255,))
    return Image.alpha_composite(base, rgba).convert("RGB")
