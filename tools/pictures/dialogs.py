"""Pictures held with the windows: the preview, the settings logo, the
mailer's picture. These are opaque pictures on a fixed ground, so their edges
are plain anti-aliased blends and need no keying.
"""

import math

import cairo
from PIL import Image

import balloon
import lettering
from lettering import LETTER_BOTTOM, LETTER_HALO, LETTER_RIM, LETTER_TOP
from canvas import flatten_on, map_to_scale, new_surface, place, scaled_size, surface_to_image

PREVIEW_SIZE = (151, 119)
SETTINGS_LOGO_SIZE = (132, 76)
MAILER_SIZE = (108, 110)
# The dialog face (the system's button face) of the mailer's window, on which
# the picture is shown: its ground must be the same colour.
DIALOG_FACE = (212, 208, 200)

VERSION_TEXT = "Version 1.0"


def _balloon_at(ctx, x, y, scale, angle=0.0, detail=1.0):
    """Places a balloon whose knot bottom is at (x, y)."""
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(angle)
    ctx.scale(scale, scale)
    ctx.translate(0, -balloon.KNOT_BOTTOM_UNIT)
    balloon.draw_balloon(ctx, light_angle=angle, detail=detail)
    ctx.restore()


def _paste_centred(image, art, centre_x, top):
    image.alpha_composite(art, (int(round(centre_x - art.width / 2)), int(top)))


def _small_caption(text, size):
    return lettering.crop_to_content(lettering.styled_text(
        text, "script", size, LETTER_TOP, LETTER_BOTTOM, LETTER_HALO, 1.2,
        rim_colour=LETTER_RIM, rim_width=0.6), pad=0)


def make_preview():
    """A miniature of the full-screen scene on black: two balloons rising on
    their ribbons, each with a caption, and the title across the top."""
    width, height = PREVIEW_SIZE
    surface, ctx = new_surface(width, height)
    ctx.set_source_rgb(0, 0, 0)
    ctx.paint()
    assemblies = ((44, 62, "Be Mine"), (108, 72, "I Love You"))
    for centre, knot_y, _ in assemblies:
        _balloon_at(ctx, centre, knot_y, 20.0)
        balloon.draw_ribbon(ctx, centre, knot_y - 1, 24, curls=2.2, amplitude=2.6, width=1.6)
    image = surface_to_image(surface)
    for centre, knot_y, text in assemblies:
        _paste_centred(image, _small_caption(text, 13), centre, knot_y + 25)
    title = lettering.crop_to_content(lettering.styled_text(
        "Happy Valentine's Day", "script", 13, LETTER_TOP, LETTER_BOTTOM, LETTER_HALO, 1.2,
        rim_colour=LETTER_RIM, rim_width=0.5), pad=0)
    _paste_centred(image, title, width / 2, 1)
    return image.convert("RGB")


def _settings_lettering(scale):
    """The settings logo's three lines, top first."""
    name = lettering.crop_to_content(lettering.styled_text(
        "Pelandra", "script", 23, LETTER_TOP, LETTER_BOTTOM, (255, 255, 255), 0.6, scale=scale), pad=0)
    saver = lettering.crop_to_content(lettering.styled_text(
        "Screen Saver", "rounded", 11, (120, 0, 30), (120, 0, 30), (255, 255, 255), 0.4, scale=scale), pad=0)
    version = lettering.crop_to_content(lettering.styled_text(
        VERSION_TEXT, "rounded-regular", 9, (110, 110, 110), (110, 110, 110), (255, 255, 255), 0.3,
        scale=scale), pad=0)
    return [name, saver, version]


def make_settings_logo(scale=1):
    """The product name, "Screen Saver", the version and two balloons, on
    white. At another scale the same drawing is made that many times larger;
    the lettering is laid out as at 1x, each line keeping its centre."""
    size = SETTINGS_LOGO_SIZE
    width, height = scaled_size(size, scale)
    surface, ctx = new_surface(width, height)
    ctx.set_source_rgb(1, 1, 1)
    ctx.paint()
    map_to_scale(ctx, scale, size, (width, height))
    # Two balloons, the back one smaller and higher, tied to one point.
    for x, y, size_, angle, ribbon in ((30, 42, 11.5, 0.26, 22), (18, 50, 13.0, -0.14, 22)):
        _balloon_at(ctx, x, y, size_, angle)
        balloon.draw_ribbon(ctx, x, y - 0.5, ribbon, curls=1.6, amplitude=1.8, width=1.3)
    image = surface_to_image(surface)
    layout = _settings_lettering(1)
    lines = layout if scale == 1 else _settings_lettering(scale)
    column = 88
    block = sum(line.height for line in layout) + 5 * (len(layout) - 1)
    top = (size[1] - block) // 2 - 2
    for line_1x, line in zip(layout, lines):
        _paste_centred(image, line, column * scale, place(top, line_1x.height, line.height, scale, size[1], height))
        top += line_1x.height + 5
    return flatten_on(image, (255, 255, 255))


def _smiling_heart(ctx):
    """The glossy heart with a friendly face, in the heart's unit frame."""
    balloon.draw_heart(ctx)
    ink = (0.30, 0.0, 0.04)
    # Eyes: dark ovals with a white catch light.
    for ex in (-0.34, 0.30):
        ctx.save()
        ctx.translate(ex, -0.12)
        ctx.scale(0.10, 0.15)
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.restore()
        ctx.set_source_rgb(*ink)
        ctx.fill()
        ctx.arc(ex + 0.03, -0.18, 0.04, 0, 2 * math.pi)
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill()
    # Rosy cheeks.
    for cx in (-0.56, 0.52):
        pattern = cairo.RadialGradient(cx, 0.16, 0, cx, 0.16, 0.16)
        pattern.add_color_stop_rgba(0, 1.0, 0.55, 0.65, 0.85)
        pattern.add_color_stop_rgba(1, 1.0, 0.55, 0.65, 0.0)
        ctx.set_source(pattern)
        ctx.arc(cx, 0.16, 0.16, 0, 2 * math.pi)
        ctx.fill()
    # A wide open smile with a tongue.
    ctx.move_to(-0.30, 0.14)
    ctx.curve_to(-0.22, 0.48, 0.20, 0.48, 0.28, 0.14)
    ctx.close_path()
    ctx.set_source_rgb(*ink)
    ctx.fill_preserve()
    ctx.save()
    ctx.clip()
    ctx.arc(-0.01, 0.44, 0.16, 0, 2 * math.pi)
    ctx.set_source_rgb(1.0, 0.45, 0.52)
    ctx.fill()
    ctx.restore()


def _bubble_path(ctx, x, y, w, h, r, tail):
    """A rounded speech bubble with a tail pointing down-left to tail (x, y)."""
    tx, ty = tail
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.line_to(x + w * 0.42, y + h)
    ctx.line_to(tx, ty)
    ctx.line_to(x + w * 0.24, y + h)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


MAILER_LINES = [("Wish your friends", "rounded", 9), ("a Happy", "script", 13), ("Valentine's Day!", "script", 13)]


def _mailer_line(text, face, size, scale):
    colour = (150, 0, 40) if face == "script" else (70, 20, 35)
    return lettering.crop_to_content(lettering.styled_text(
        text, face, size, colour, colour, (255, 255, 255), 0.3, scale=scale), pad=0)


def make_mailer_picture(scale=1, ground=None):
    """A smiling heart whose speech bubble reminds the user to send greetings,
    drawn at scale as make_settings_logo does."""
    size = MAILER_SIZE
    width, height = scaled_size(size, scale)
    # The ground stays transparent: the dialog lays the picture on its own
    # face colour, whatever the system's is. With a ground, the picture is
    # drawn on it and comes out opaque (the contact sheet's copy).
    surface, ctx = new_surface(width, height)
    if ground is not None:
        ctx.set_source_rgb(*(c / 255 for c in ground))
        ctx.paint()
    map_to_scale(ctx, scale, size, (width, height))
    bubble = (3, 3, 102, 48, 10)
    # A soft shadow under the bubble lifts it off the face.
    ctx.save()
    ctx.translate(1.5, 2)
    _bubble_path(ctx, *bubble, tail=(30, 62))
    ctx.set_source_rgba(0, 0, 0, 0.22)
    ctx.fill()
    ctx.restore()
    _bubble_path(ctx, *bubble, tail=(30, 62))
    gradient = cairo.LinearGradient(0, 3, 0, 51)
    gradient.add_color_stop_rgb(0, 1, 1, 1)
    gradient.add_color_stop_rgb(1, 1.0, 0.93, 0.95)
    ctx.set_source(gradient)
    ctx.fill_preserve()
    ctx.set_line_width(1.2)
    ctx.set_source_rgb(0.72, 0.10, 0.25)
    ctx.stroke()
    # The heart: a soft floor shadow, then the body.
    ctx.save()
    ctx.translate(56, 104)
    ctx.scale(30, 5)
    pattern = cairo.RadialGradient(0, 0, 0, 0, 0, 1)
    pattern.add_color_stop_rgba(0, 0, 0, 0, 0.30)
    pattern.add_color_stop_rgba(1, 0, 0, 0, 0.0)
    ctx.set_source(pattern)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.fill()
    ctx.restore()
    ctx.save()
    ctx.translate(58, 80)
    ctx.rotate(0.08)
    ctx.scale(27, 25)
    _smiling_heart(ctx)
    ctx.restore()
    image = surface_to_image(surface)
    top = 6
    for text, face, points in MAILER_LINES:
        line_1x = _mailer_line(text, face, points, 1)
        line = line_1x if scale == 1 else _mailer_line(text, face, points, scale)
        _paste_centred(image, line, 54 * scale, place(top, line_1x.height, line.height, scale, size[1], height))
        top += line_1x.height + 1
    return image if ground is None else flatten_on(image, ground)
