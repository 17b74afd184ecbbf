"""The background tile: a soft rose ground with bokeh and faint hearts.

Every element is drawn at its place and again shifted by the tile's width
and height in every direction, so whatever leaves one edge comes back in at
the opposite one and the tile repeats without a seam. The ground stays pale
and low in contrast so that the red balloons and their captions read well
over it.
"""

import math
import random

import cairo

from balloon import heart_path
from canvas import new_surface, surface_to_image

TILE = 384
BASE = (0.973, 0.855, 0.886)


def _wrapped(ctx, x, y, draw):
    for dx in (-TILE, 0, TILE):
        for dy in (-TILE, 0, TILE):
            ctx.save()
            ctx.translate(x + dx, y + dy)
            draw(ctx)
            ctx.restore()


def _soft_ground(ctx):
    """A gentle periodic wash, so the plain ground is not dead flat."""
    ctx.set_source_rgb(*BASE)
    ctx.paint()
    rng = random.Random(1402)
    for _ in range(30):
        x, y = rng.random() * TILE, rng.random() * TILE
        radius = 40 + rng.random() * 70
        light = rng.random() < 0.6
        colour = (1.0, 0.97, 0.98) if light else (0.93, 0.70, 0.78)
        alpha = 0.30 if light else 0.22

        def blob(c, radius=radius, colour=colour, alpha=alpha):
            pattern = cairo.RadialGradient(0, 0, 0, 0, 0, radius)
            pattern.add_color_stop_rgba(0, *colour, alpha)
            pattern.add_color_stop_rgba(1, *colour, 0)
            c.set_source(pattern)
            c.arc(0, 0, radius, 0, 2 * math.pi)
            c.fill()

        _wrapped(ctx, x, y, blob)


def _bokeh(ctx):
    """Small out-of-focus lights with a faint rim, like a photographer's bokeh."""
    rng = random.Random(214)
    for _ in range(26):
        x, y = rng.random() * TILE, rng.random() * TILE
        radius = 5 + rng.random() * 11
        alpha = 0.16 + rng.random() * 0.16

        def light(c, radius=radius, alpha=alpha):
            pattern = cairo.RadialGradient(0, 0, radius * 0.2, 0, 0, radius)
            pattern.add_color_stop_rgba(0, 1, 1, 1, alpha * 0.7)
            pattern.add_color_stop_rgba(0.85, 1, 1, 1, alpha)
            pattern.add_color_stop_rgba(1, 1, 1, 1, 0)
            c.set_source(pattern)
            c.arc(0, 0, radius, 0, 2 * math.pi)
            c.fill()

        _wrapped(ctx, x, y, light)


def _faint_hearts(ctx):
    """Little hearts scattered over the ground, pale so they stay behind."""
    rng = random.Random(1995)
    placed = []
    while len(placed) < 17:
        x, y = rng.random() * TILE, rng.random() * TILE
        size = 7 + rng.random() * 9
        # Keep them apart, measured across the tile's wrap, so none clump.
        if any(min(abs(x - px), TILE - abs(x - px)) ** 2 + min(abs(y - py), TILE - abs(y - py)) ** 2
               < (size + ps + 30) ** 2 for px, py, ps in placed):
            continue
        placed.append((x, y, size))
        angle = (rng.random() - 0.5) * 0.9
        filled = rng.random() < 0.55

        def heart(c, size=size, angle=angle, filled=filled):
            c.rotate(angle)
            c.scale(size, size)
            heart_path(c)
            if filled:
                c.set_source_rgba(1, 1, 1, 0.40)
                c.fill()
            else:
                c.set_line_width(0.16)
                c.set_source_rgba(0.90, 0.50, 0.62, 0.30)
                c.stroke()

        _wrapped(ctx, x, y, heart)


def make_background():
    surface, ctx = new_surface(TILE, TILE)
    _soft_ground(ctx)
    _bokeh(ctx)
    _faint_hearts(ctx)
    return surface_to_image(surface).convert("RGB")
