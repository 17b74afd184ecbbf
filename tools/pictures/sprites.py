"""The sprite sheets of the asset folder: heart, ribbon, captions, logo, title.

The saver hangs the ribbon 33 pixels right of the heart cell's left edge,
overlapping the cell's last 2 rows, and centres the caption under the
ribbon. The pictures are laid out around those fixed offsets: the ribbon's
strand starts in the middle of its 15-pixel width, so the knot is drawn at
33 + 7.5 = 40.5 pixels, the middle of the 81-pixel cell, and the knot reaches
the cell's bottom row so the strand's first rows cover its lowest rows.

At another scale every picture is the same drawing made that many times
larger on a canvas of the 1x size times the scale, rounded half up, which is
how the saver scales every length; the lettering is laid out as at 1x and
each piece keeps its centre.
"""

import math

from PIL import Image

import balloon
import lettering
from canvas import composite_clipped, key_out, map_to_scale, new_surface, place, scaled, scaled_size, surface_to_image

HEART_CELL = (81, 82)
HEART_FRAMES = 6
RIBBON_SIZE = (15, 58)
RIBBON_LEFT_IN_CELL = 33
CAPTION_CELL = (161, 34)
CAPTIONS = [
    "Be Mine",
    "I Love You",
    "Hugs & Kisses",
    "Kiss Me",
    "Sweetheart",
    "Forever Yours",
    "Be My Valentine",
]

# The heart's unit frame spans -1..1 across, so this scale makes it 75 pixels
# wide; the sway below adds about 2.4 pixels a side at its widest row.
HEART_SCALE = 37.5
SWAY_DEGREES = 2.0

LETTER_TOP = lettering.LETTER_TOP
LETTER_BOTTOM = lettering.LETTER_BOTTOM
LETTER_HALO = lettering.LETTER_HALO
LETTER_RIM = lettering.LETTER_RIM


def knot_x():
    return RIBBON_LEFT_IN_CELL + RIBBON_SIZE[0] / 2.0


def heart_frame(ctx, frame, scale=1):
    """Draws frame 0..5 of the balloon: a sway about the knot, so the knot
    never moves while the body rocks gently, with the light held still.

    At another scale the knot stays where the scaled ribbon hangs: on the
    cell's bottom row, under the middle of the ribbon's rounded width."""
    if scale != 1:
        knot = scaled(RIBBON_LEFT_IN_CELL, scale) + scaled(RIBBON_SIZE[0], scale) / 2.0
        ctx.translate(knot, scaled(HEART_CELL[1], scale))
        ctx.scale(scale, scale)
        ctx.translate(-knot_x(), -HEART_CELL[1])
    # Sampling the sway half a frame off its zero crossing gives every step
    # of the loop some motion; sampled on the crossings, two steps out of six
    # would stand still and the others jump.
    phase = 2 * math.pi * (frame + 0.5) / HEART_FRAMES
    angle = math.radians(SWAY_DEGREES) * math.sin(phase)
    # The sparkle twinkles once per loop, brightest as the sway passes upright.
    glint = 0.75 + 0.25 * math.cos(phase)
    ctx.save()
    ctx.translate(knot_x(), HEART_CELL[1])
    ctx.rotate(angle)
    ctx.scale(HEART_SCALE, HEART_SCALE)
    ctx.translate(0, -balloon.KNOT_BOTTOM_UNIT)
    balloon.draw_balloon(ctx, light_angle=angle, glint=glint)
    ctx.restore()


def make_heart_sheet(scale=1):
    width, height = scaled_size(HEART_CELL, scale)
    sheet = Image.new("RGBA", (width * HEART_FRAMES, height))
    for frame in range(HEART_FRAMES):
        surface, ctx = new_surface(width, height)
        heart_frame(ctx, frame, scale)
        sheet.paste(surface_to_image(surface), (frame * width, 0))
    return key_out(sheet, balloon.OUTLINE_RGB)


def make_ribbon(scale=1):
    width, height = scaled_size(RIBBON_SIZE, scale)
    surface, ctx = new_surface(width, height)
    if scale != 1:
        # The strand starts on the top row, where it covers the knot, and
        # in the middle of the rounded width.
        ctx.translate(width / 2.0, 0)
        ctx.scale(scale, scale)
        ctx.translate(-RIBBON_SIZE[0] / 2.0, 0)
    balloon.draw_ribbon(ctx, RIBBON_SIZE[0] / 2.0, 0.5, RIBBON_SIZE[1] - 3.0)
    return key_out(surface_to_image(surface), balloon.RIBBON_OUTLINE_RGB)


def caption_art(text, size=25, scale=1):
    return lettering.styled_text(
        text, "script", size, LETTER_TOP, LETTER_BOTTOM, LETTER_HALO, 2.2,
        rim_colour=LETTER_RIM, rim_width=1.0, gloss=0.14, scale=scale)


def make_caption_sheet(scale=1):
    width, height = scaled_size(CAPTION_CELL, scale)
    sheet = Image.new("RGBA", (width, height * len(CAPTIONS)), (0, 0, 0, 0))
    for index, text in enumerate(CAPTIONS):
        size = 25
        art = lettering.crop_to_content(caption_art(text, size, scale))
        # A long caption steps down in size until it fits its cell.
        while art.width > width - 2 or art.height > height - 2:
            size -= 1
            art = lettering.crop_to_content(caption_art(text, size, scale))
        x = (width - art.width) // 2
        y = index * height + (height - art.height) // 2
        sheet.alpha_composite(art, (x, y))
    return key_out(sheet, LETTER_RIM)


def _small_heart(ctx, x, y, size, angle=0.0):
    """A tiny glossy heart (no knot) for decorating the lettering."""
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(angle)
    ctx.scale(size, size)
    balloon.draw_heart(ctx, detail=0.6)
    ctx.restore()


def _title_text(scale):
    return lettering.crop_to_content(lettering.styled_text(
        "Happy Valentine's Day", "script", 52, LETTER_TOP, LETTER_BOTTOM, LETTER_HALO, 3.2,
        rim_colour=LETTER_RIM, rim_width=1.4, shadow_colour=LETTER_RIM, shadow_offset=(2, 3),
        gloss=0.16, scale=scale), pad=0)


def make_title(scale=1):
    layout = _title_text(1)
    text = layout if scale == 1 else _title_text(scale)
    side = 38
    size = (layout.width + 2 * side + 8, max(layout.height, 40) + 6)
    width, height = scaled_size(size, scale)
    surface, ctx = new_surface(width, height)
    map_to_scale(ctx, scale, size, (width, height))
    _small_heart(ctx, side / 2 + 2, size[1] / 2 + 2, 14, -0.30)
    _small_heart(ctx, size[0] - side / 2 - 2, size[1] / 2 + 2, 14, 0.30)
    image = surface_to_image(surface)
    top = (size[1] - layout.height) // 2
    composite_clipped(image, text, (place(side + 4, layout.width, text.width, scale, size[0], width),
                                    place(top, layout.height, text.height, scale, size[1], height)))
    return key_out(image, LETTER_RIM)


def _logo_lettering(scale):
    name = lettering.crop_to_content(lettering.styled_text(
        "Pelandra", "script", 40, LETTER_TOP, LETTER_BOTTOM, LETTER_HALO, 2.8,
        rim_colour=LETTER_RIM, rim_width=1.2, gloss=0.16, scale=scale), pad=0)
    tag = lettering.crop_to_content(lettering.styled_text(
        "Screen Saver", "rounded", 13, (150, 10, 45), (120, 0, 32), LETTER_HALO, 2.0,
        rim_colour=LETTER_RIM, rim_width=0.8, scale=scale), pad=0)
    return name, tag


def make_logo(scale=1):
    name_1x, tag_1x = _logo_lettering(1)
    name, tag = (name_1x, tag_1x) if scale == 1 else _logo_lettering(scale)
    balloon_w = 40
    size = (balloon_w + max(name_1x.width, tag_1x.width) + 10,
            max(name_1x.height + tag_1x.height + 2, 70) + 4)
    width, height = scaled_size(size, scale)
    surface, ctx = new_surface(width, height)
    map_to_scale(ctx, scale, size, (width, height))
    ctx.save()
    ctx.translate(22, 4 + 30 * 0.97)
    ctx.rotate(-0.18)
    ctx.scale(17, 17)
    balloon.draw_balloon(ctx, light_angle=-0.18)
    ctx.restore()
    image = surface_to_image(surface)
    text_x = balloon_w + 4
    top = (size[1] - name_1x.height - tag_1x.height - 2) // 2
    tag_x = text_x + (name_1x.width - tag_1x.width) // 2
    tag_top = top + name_1x.height + 2
    for art_1x, art, x, y in ((name_1x, name, text_x, top), (tag_1x, tag, tag_x, tag_top)):
        composite_clipped(image, art, (place(x, art_1x.width, art.width, scale, size[0], width),
                                       place(y, art_1x.height, art.height, scale, size[1], height)))
    return key_out(image, LETTER_RIM)
