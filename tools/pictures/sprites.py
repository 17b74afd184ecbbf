"""The sprite sheets of the asset folder: heart, ribbon, captions, logo, title.

The saver hangs the ribbon 33 pixels right of the heart cell's left edge,
overlapping the cell's last 2 rows, and centres the caption under the
ribbon. The pictures are laid out around those fixed offsets: the ribbon's
strand starts in the middle of its 15-pixel width, so the knot is drawn at
33 + 7.5 = 40.5 pixels, the middle of the 81-pixel cell, and the knot reaches
the cell's bottom row so the strand's first rows cover its lowest rows.
"""

import math

from PIL import Image

import balloon
import lettering
from canvas import key_out, new_surface, surface_to_image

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


def heart_frame(ctx, frame):
    """Draws frame 0..5 of the balloon: a sway about the knot, so the knot
    never moves while the body rocks gently, with the light held still."""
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


def make_heart_sheet():
    width, height = HEART_CELL
    sheet = Image.new("RGBA", (width * HEART_FRAMES, height))
    for frame in range(HEART_FRAMES):
        surface, ctx = new_surface(width, height)
        heart_frame(ctx, frame)
        sheet.paste(surface_to_image(surface), (frame * width, 0))
    return key_out(sheet, balloon.OUTLINE_RGB)


def make_ribbon():
    width, height = RIBBON_SIZE
    surface, ctx = new_surface(width, height)
    balloon.draw_ribbon(ctx, width / 2.0, 0.5, height - 3.0)
    return key_out(surface_to_image(surface), balloon.RIBBON_OUTLINE_RGB)


def caption_art(text, size=25):
    return lettering.styled_text(
        text, "script", size, LETTER_TOP, LETTER_BOTTOM, LETTER_HALO, 2.2,
        rim_colour=LETTER_RIM, rim_width=1.0, gloss=0.14)


def make_caption_sheet():
    width, height = CAPTION_CELL
    sheet = Image.new("RGBA", (width, height * len(CAPTIONS)), (0, 0, 0, 0))
    for index, text in enumerate(CAPTIONS):
        size = 25
        art = lettering.crop_to_content(caption_art(text, size))
        # A long caption steps down in size until it fits its cell.
        while art.width > width - 2 or art.height > height - 2:
            size -= 1
            art = lettering.crop_to_content(caption_art(text, size))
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


def make_title():
    text = lettering.crop_to_content(lettering.styled_text(
        "Happy Valentine's Day", "script", 52, LETTER_TOP, LETTER_BOTTOM, LETTER_HALO, 3.2,
        rim_colour=LETTER_RIM, rim_width=1.4, shadow_colour=LETTER_RIM, shadow_offset=(2, 3),
        gloss=0.16), pad=0)
    side = 38
    width, height = text.width + 2 * side + 8, max(text.height, 40) + 6
    surface, ctx = new_surface(width, height)
    _small_heart(ctx, side / 2 + 2, height / 2 + 2, 14, -0.30)
    _small_heart(ctx, width - side / 2 - 2, height / 2 + 2, 14, 0.30)
    image = surface_to_image(surface)
    image.alpha_composite(text, (side + 4, (height - text.height) // 2))
    return key_out(image, LETTER_RIM)


def make_logo():
    name = lettering.crop_to_content(lettering.styled_text(
        "Pelandra", "script", 40, LETTER_TOP, LETTER_BOTTOM, LETTER_HALO, 2.8,
        rim_colour=LETTER_RIM, rim_width=1.2, gloss=0.16), pad=0)
    tag = lettering.crop_to_content(lettering.styled_text(
        "Screen Saver", "rounded", 13, (150, 10, 45), (120, 0, 32), LETTER_HALO, 2.0,
        rim_colour=LETTER_RIM, rim_width=0.8), pad=0)
    balloon_w = 40
    width = balloon_w + max(name.width, tag.width) + 10
    height = max(name.height + tag.height + 2, 70) + 4
    surface, ctx = new_surface(width, height)
    ctx.save()
    ctx.translate(22, 4 + 30 * 0.97)
    ctx.rotate(-0.18)
    ctx.scale(17, 17)
    balloon.draw_balloon(ctx, light_angle=-0.18)
    ctx.restore()
    image = surface_to_image(surface)
    text_x = balloon_w + 4
    top = (height - name.height - tag.height - 2) // 2
    image.alpha_composite(name, (text_x, top))
    image.alpha_composite(tag, (text_x + (name.width - tag.width) // 2, top + name.height + 2))
    return key_out(image, LETTER_RIM)
