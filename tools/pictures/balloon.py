"""The glossy heart balloon, its knot, and the curled ribbon.

The heart is drawn in its own unit frame: x from -1 to 1, y from about -0.97
(top of the lobes) to 1 (the tip), y downwards. Callers place it with a cairo
transform, so the same drawing serves the sprite sheet, the dialog pictures,
the preview and the icons.
"""

import math

import cairo

# The balloon's palette, from the darkest rim to the brightest body tone.
RIM = (0.42, 0.0, 0.05)
DEEP = (0.62, 0.0, 0.08)
BODY = (0.86, 0.05, 0.16)
BRIGHT = (1.0, 0.33, 0.40)

# The outline colour that anti-aliased balloon edges are blended toward.
OUTLINE_RGB = (112, 0, 14)


def heart_path(ctx):
    """Adds the heart outline, unit frame, to the current path."""
    ctx.move_to(0.0, 1.0)
    ctx.curve_to(-0.18, 0.86, -1.0, 0.42, -1.0, -0.28)
    ctx.curve_to(-1.0, -0.72, -0.70, -0.97, -0.46, -0.97)
    ctx.curve_to(-0.20, -0.97, -0.04, -0.80, 0.0, -0.60)
    ctx.curve_to(0.04, -0.80, 0.20, -0.97, 0.46, -0.97)
    ctx.curve_to(0.70, -0.97, 1.0, -0.72, 1.0, -0.28)
    ctx.curve_to(1.0, 0.42, 0.18, 0.86, 0.0, 1.0)
    ctx.close_path()


def _radial(cx, cy, r0, r1, stops):
    pattern = cairo.RadialGradient(cx, cy, r0, cx, cy, r1)
    for offset, colour, alpha in stops:
        pattern.add_color_stop_rgba(offset, *colour, alpha)
    return pattern


def draw_heart(ctx, light_angle=0.0, glint=1.0, detail=1.0):
    """Draws the shaded heart body in the unit frame.

    light_angle turns the highlights against the body (radians), so a swaying
    balloon keeps its light from one fixed direction. glint scales the small
    sparkle. detail below 1 drops the finest touches for tiny pictures.
    """
    ctx.save()
    heart_path(ctx)
    ctx.clip_preserve()

    # Base: a sphere-like shading lit from the upper left.
    ctx.set_source(_radial(-0.30, -0.35, 0.05, 1.55, [
        (0.0, BRIGHT, 1.0),
        (0.35, BODY, 1.0),
        (0.78, DEEP, 1.0),
        (1.0, RIM, 1.0),
    ]))
    ctx.fill()

    # Each lobe gets its own soft dome so the heart reads as two inflated halves.
    for lx, strength in ((-0.48, 0.55), (0.48, 0.30)):
        ctx.set_source(_radial(lx, -0.52, 0.0, 0.62, [
            (0.0, (1.0, 0.42, 0.48), strength),
            (1.0, (1.0, 0.42, 0.48), 0.0),
        ]))
        ctx.paint()

    # A cool shade in the cleft between the lobes.
    ctx.set_source(_radial(0.0, -0.55, 0.0, 0.35, [
        (0.0, RIM, 0.55),
        (1.0, RIM, 0.0),
    ]))
    ctx.paint()

    # Reflected light along the lower right edge, as from a bright floor: a
    # soft band inside the rim, faded out toward the upper left.
    ctx.push_group()
    for width, alpha in ((0.42, 0.10), (0.30, 0.14), (0.20, 0.18)):
        heart_path(ctx)
        ctx.set_line_width(width)
        ctx.set_source_rgba(1.0, 0.55, 0.62, alpha)
        ctx.stroke()
    ctx.pop_group_to_source()
    fade = cairo.LinearGradient(-0.2, -0.3, 0.75, 0.55)
    fade.add_color_stop_rgba(0.0, 0, 0, 0, 0.0)
    fade.add_color_stop_rgba(0.55, 0, 0, 0, 0.0)
    fade.add_color_stop_rgba(1.0, 0, 0, 0, 1.0 * detail)
    ctx.mask(fade)

    # Rim darkening, built from soft strokes so it deepens gradually.
    for width, alpha in ((0.34, 0.10), (0.24, 0.12), (0.15, 0.16), (0.08, 0.22)):
        heart_path(ctx)
        ctx.set_line_width(width)
        ctx.set_source_rgba(*RIM, alpha)
        ctx.stroke()

    # Highlights stay put while the body turns under them.
    ctx.rotate(-light_angle)
    # The main gloss: a curved crescent on the upper left lobe.
    ctx.save()
    ctx.translate(-0.50, -0.50)
    ctx.rotate(-0.62)
    ctx.scale(0.34, 0.17)
    ctx.arc(0, 0, 1.0, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source(_radial(-0.56, -0.56, 0.0, 0.40, [
        (0.0, (1, 1, 1), 0.95),
        (0.55, (1, 1, 1), 0.70),
        (1.0, (1, 1, 1), 0.0),
    ]))
    ctx.fill()
    # A softer sheen on the right lobe.
    ctx.save()
    ctx.translate(0.52, -0.62)
    ctx.rotate(0.5)
    ctx.scale(0.16, 0.08)
    ctx.arc(0, 0, 1.0, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source_rgba(1, 1, 1, 0.45 * detail)
    ctx.fill()
    # The sparkle: a small bright dot below the crescent.
    if glint > 0:
        ctx.arc(-0.70, -0.18, 0.065, 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, 1, min(1.0, 0.85 * glint))
        ctx.fill()
    ctx.restore()

    # A crisp outline keeps the edge clean against any background.
    heart_path(ctx)
    ctx.set_line_width(0.035)
    ctx.set_source_rgb(*RIM)
    ctx.stroke()


# Where the knot ends under the tip, in the unit frame.
KNOT_BOTTOM_UNIT = 1.15


def knot_path(ctx):
    """The tied neck of the balloon, hanging under the tip (unit frame)."""
    ctx.move_to(-0.07, 0.96)
    ctx.curve_to(-0.05, 1.04, -0.10, 1.10, -0.14, 1.15)
    ctx.line_to(0.14, 1.15)
    ctx.curve_to(0.10, 1.10, 0.05, 1.04, 0.07, 0.96)
    ctx.close_path()


def draw_knot(ctx):
    knot_path(ctx)
    gradient = cairo.LinearGradient(-0.14, 0, 0.14, 0)
    gradient.add_color_stop_rgb(0.0, *DEEP)
    gradient.add_color_stop_rgb(0.4, *BODY)
    gradient.add_color_stop_rgb(1.0, *RIM)
    ctx.set_source(gradient)
    ctx.fill_preserve()
    ctx.set_line_width(0.03)
    ctx.set_source_rgb(*RIM)
    ctx.stroke()


def draw_balloon(ctx, light_angle=0.0, glint=1.0, detail=1.0):
    """Knot first, then the body over it, so the tip covers the knot's top."""
    draw_knot(ctx)
    draw_heart(ctx, light_angle, glint, detail)


# The ribbon's colours: a warm rose with a pale shine on its turned faces.
RIBBON_DARK = (0.55, 0.02, 0.20)
RIBBON_MID = (0.90, 0.20, 0.45)
RIBBON_LIGHT = (1.0, 0.72, 0.82)
RIBBON_OUTLINE_RGB = (120, 8, 48)


def ribbon_points(top_x, top_y, length, curls, amplitude, samples=600):
    """Centre line of a curled ribbon seen from the side: a helix that leaves
    the knot straight, then winds down in turns that open a little toward
    the loose end. Each point carries the turn's angle, which tells whether
    the strip faces the viewer there."""
    points = []
    for i in range(samples + 1):
        t = i / samples
        settle = min(1.0, t / 0.12)
        ease = settle * settle * (3 - 2 * settle)
        angle = 2 * math.pi * curls * t
        amp = amplitude * ease * (0.8 + 0.2 * t)
        x = top_x + amp * math.sin(angle)
        # Tilting the helix a little toward the viewer lifts the front of each
        # turn, so the turns read as loops rather than as a flat zigzag.
        y = top_y + length * t - 0.35 * amp * math.cos(angle) * ease + 0.35 * amp * ease
        points.append((x, y, angle))
    return points


def draw_ribbon(ctx, top_x, top_y, length, curls=3.6, amplitude=4.8, width=2.8):
    """Draws the ribbon as a strip: the turns behind in a deep shade first,
    then the turns in front, lit, so the curls show their depth."""
    points = ribbon_points(top_x, top_y, length, curls, amplitude)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)

    def stroke_part(front, outline):
        for index in range(len(points) - 1):
            x0, y0, a0 = points[index]
            x1, y1, _ = points[index + 1]
            facing = math.cos(a0)
            if (facing >= 0) != front:
                continue
            # The strip is widest where it faces the viewer and narrows to
            # its edge at the sides of each turn.
            strip = width * (0.45 + 0.55 * abs(facing))
            ctx.move_to(x0, y0)
            ctx.line_to(x1, y1)
            if outline:
                ctx.set_line_width(strip + 1.0)
                ctx.set_source_rgb(*RIBBON_DARK)
            else:
                ctx.set_line_width(strip)
                if front:
                    mix = abs(facing)
                    colour = tuple(m + (s - m) * mix for m, s in zip(RIBBON_MID, RIBBON_LIGHT))
                else:
                    colour = tuple(d + (m - d) * 0.55 for d, m in zip(RIBBON_DARK, RIBBON_MID))
                ctx.set_source_rgb(*colour)
            ctx.stroke()

    stroke_part(False, True)
    stroke_part(False, False)
    stroke_part(True, True)
    stroke_part(True, False)
