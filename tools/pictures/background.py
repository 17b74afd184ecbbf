"""The background tile: a soft rose ground with bokeh and faint hearts.

The tile is large (1024 x 1024) so that a full-HD screen shows it less than
twice across and barely more than once down: there is no grid for the eye to
find. What makes a repeat visible is a feature that can be recognised a tile
width further on, so nothing here stands out on its own: the ground's
shading has no slope or patch larger than a couple of hundred pixels, and
the lights and hearts are spread evenly, each among many like it.

Everything is periodic by construction. The shading is a sum of waves that
each fit a whole number of times into the tile, and every light and heart
is drawn at its place and again shifted by the tile's size in every
direction, so whatever leaves one edge comes back in at the opposite one and
the tile repeats without a seam. The ground stays pale and low in contrast
so that the red balloons and their captions read well over it.

At another scale the same tile is drawn that many times larger: the lights
and hearts are placed in the 1x tile's coordinates and drawn through a
scaled transform, the shading is enlarged to the larger tile, and the grain
stays one pixel fine. The scales all make a whole number of pixels of the
tile, so every scaled tile repeats without a seam too.
"""

import math
import random

import cairo
from PIL import Image, ImageFilter, ImageMath

from balloon import heart_path
from canvas import image_to_surface, scaled, surface_to_image

TILE = 1024
BASE = (248, 218, 226)
# The shading moves each channel along this direction, per unit of the
# normalised field: lighter toward blush white, darker toward a deeper rose.
SHADE = (1.6, 4.6, 3.5)
# The shading is computed on a coarse grid and enlarged smoothly; its waves
# are long enough that the enlargement adds no visible structure.
COARSE = 128
# Wave numbers (whole waves across the tile) of the shading. Waves of one to
# four across the tile would show as a light or dark region that comes back
# every tile width, which is exactly the repeat to avoid.
WAVES_FROM, WAVES_TO = 5.0, 11.0


def _periodic_positions(rng, count, spacing):
    """count points spread evenly over the tile, no two closer than spacing
    when measured across the tile's wrap-around."""
    placed = []
    while len(placed) < count:
        x, y = rng.random() * TILE, rng.random() * TILE
        too_close = False
        for px, py in placed:
            dx = min(abs(x - px), TILE - abs(x - px))
            dy = min(abs(y - py), TILE - abs(y - py))
            if dx * dx + dy * dy < spacing * spacing:
                too_close = True
                break
        if not too_close:
            placed.append((x, y))
    return placed


def _wrapped(ctx, x, y, reach, draw):
    """Draws at (x, y) and at every copy shifted by the tile's size that
    comes within reach of the tile."""
    for dx in (-TILE, 0, TILE):
        for dy in (-TILE, 0, TILE):
            if -reach <= x + dx <= TILE + reach and -reach <= y + dy <= TILE + reach:
                ctx.save()
                ctx.translate(x + dx, y + dy)
                draw(ctx)
                ctx.restore()


def _shading_field(side=TILE):
    """A smooth periodic field of mean 0 and spread 1, side x side, as a
    floating-point image: many waves of random direction and phase whose
    lengths all lie between about 90 and 200 pixels of the 1x tile."""
    rng = random.Random(1402)
    waves = []
    for kx in range(-int(WAVES_TO), int(WAVES_TO) + 1):
        for ky in range(0, int(WAVES_TO) + 1):
            if ky == 0 and kx <= 0:
                continue  # a wave and its mirror image are the same wave
            if WAVES_FROM <= math.hypot(kx, ky) <= WAVES_TO:
                waves.append((kx, ky, rng.uniform(0.5, 1.0), rng.random() * 2 * math.pi))
    # Each wave is cos(ax + by + phase) = cos(ax) cos(by + phase) - sin(ax) sin(by + phase),
    # so its value over the grid comes from two short tables per axis.
    step = 2 * math.pi / COARSE
    field = [[0.0] * COARSE for _ in range(COARSE)]
    for kx, ky, amplitude, phase in waves:
        cx = [amplitude * math.cos(kx * step * i) for i in range(COARSE)]
        sx = [amplitude * math.sin(kx * step * i) for i in range(COARSE)]
        for j in range(COARSE):
            cy = math.cos(ky * step * j + phase)
            sy = math.sin(ky * step * j + phase)
            row = field[j]
            for i in range(COARSE):
                row[i] += cx[i] * cy - sx[i] * sy
    values = [v for row in field for v in row]
    mean = sum(values) / len(values)
    spread = math.sqrt(sum((v - mean) ** 2 for v in values) / len(values))
    coarse = Image.new("F", (COARSE, COARSE))
    coarse.putdata([(v - mean) / spread for v in values])
    # Enlarge three coarse tiles side by side and three down and keep the
    # middle one: the middle sees its true neighbours through the resampling
    # filter, and the scale is a power of two, so the result repeats exactly.
    mosaic = Image.new("F", (COARSE * 3, COARSE * 3))
    for dx in range(3):
        for dy in range(3):
            mosaic.paste(coarse, (dx * COARSE, dy * COARSE))
    if side == TILE:
        large = mosaic.resize((TILE * 3, TILE * 3), Image.BICUBIC)
        return large.crop((TILE, TILE, TILE * 2, TILE * 2))
    # Tiles of the other scales enlarge the middle tile only, the filter
    # still reading its neighbours, which keeps the largest scale's memory
    # small (the whole mosaic at 3x would be a 9216-pixel square).
    return mosaic.resize((side, side), Image.BICUBIC, box=(COARSE, COARSE, COARSE * 2, COARSE * 2))


def _soft_ground(side=TILE):
    """The pale rose ground with its gentle periodic shading.

    Each channel is rounded with a fixed random offset below one level, so
    the very gradual shading turns into an even fine grain rather than into
    steps of whole levels that would show as contour lines.
    """
    field = _shading_field(side)
    rng = random.Random(77)
    noise = Image.frombytes("L", (side, side), rng.randbytes(side * side)).convert("F")
    noise = noise.point(lambda v: v * (1.0 / 256.0))
    channels = []
    for base, shade in zip(BASE, SHADE):
        level = field.point(lambda v, base=base, shade=shade: v * shade + base)
        channels.append(ImageMath.eval("convert(level + noise, 'L')", level=level, noise=noise))
    return Image.merge("RGB", channels)


def _wrapped_blur(mask, radius):
    """Blurs a tile-sized mask as if its neighbours in the repeat were there."""
    side = mask.width
    margin = int(radius * 3) + 2
    padded = Image.new("L", (side + 2 * margin, side + 2 * margin))
    for dx in (-side, 0, side):
        for dy in (-side, 0, side):
            padded.paste(mask, (margin + dx, margin + dy))
    padded = padded.filter(ImageFilter.GaussianBlur(radius))
    return padded.crop((margin, margin, margin + side, margin + side))


def _mask_surface(side, scale):
    surface = cairo.ImageSurface(cairo.FORMAT_A8, side, side)
    ctx = cairo.Context(surface)
    if scale != 1:
        ctx.scale(scale, scale)
    return surface, ctx


def _mask_image(surface):
    surface.flush()
    stride = surface.get_stride()
    side = surface.get_width()
    return Image.frombuffer("L", (side, side), bytes(surface.get_data()), "raw", "L", stride, 1).copy()


def _tint(image, mask, colour):
    """Lays colour over image wherever mask covers it."""
    return Image.composite(Image.new("RGB", image.size, colour), image, mask)


def _far_hearts(ground, scale):
    """Larger hearts far behind, out of focus: only their soft shapes remain."""
    rng = random.Random(2611)
    surface, ctx = _mask_surface(ground.width, scale)
    for x, y in _periodic_positions(rng, 26, 140):
        size = 15 + rng.random() * 9
        angle = (rng.random() - 0.5) * 0.8
        alpha = 0.34 + rng.random() * 0.14

        def heart(c, size=size, angle=angle, alpha=alpha):
            c.rotate(angle)
            c.scale(size, size)
            heart_path(c)
            c.set_source_rgba(0, 0, 0, alpha)
            c.fill()

        _wrapped(ctx, x, y, 40, heart)
    return _tint(ground, _wrapped_blur(_mask_image(surface), 4.0 * scale), (255, 250, 252))


def _bokeh(ctx):
    """Out-of-focus lights with a faint rim, like a photographer's bokeh,
    in two depths: wide dim ones and small brighter ones."""
    rng = random.Random(214)
    for count, spacing, smallest, extra, dimmest, more in ((60, 95, 16, 14, 0.07, 0.06),
                                                           (150, 60, 4, 8, 0.14, 0.14)):
        for x, y in _periodic_positions(rng, count, spacing):
            radius = smallest + rng.random() * extra
            alpha = dimmest + rng.random() * more

            def light(c, radius=radius, alpha=alpha):
                pattern = cairo.RadialGradient(0, 0, radius * 0.2, 0, 0, radius)
                pattern.add_color_stop_rgba(0, 1, 1, 1, alpha * 0.6)
                pattern.add_color_stop_rgba(0.82, 1, 1, 1, alpha)
                pattern.add_color_stop_rgba(1, 1, 1, 1, 0)
                c.set_source(pattern)
                c.arc(0, 0, radius, 0, 2 * math.pi)
                c.fill()

            _wrapped(ctx, x, y, 40, light)


def _near_hearts(ctx):
    """Little hearts in focus, pale so they stay behind; some filled with
    light, some only outlined in rose."""
    rng = random.Random(1995)
    for x, y in _periodic_positions(rng, 110, 62):
        size = 6 + rng.random() * 7
        angle = (rng.random() - 0.5) * 0.9
        filled = rng.random() < 0.6
        alpha = rng.random()

        def heart(c, size=size, angle=angle, filled=filled, alpha=alpha):
            c.rotate(angle)
            c.scale(size, size)
            heart_path(c)
            if filled:
                c.set_source_rgba(1, 1, 1, 0.26 + alpha * 0.14)
                c.fill()
            else:
                c.set_line_width(0.15)
                c.set_source_rgba(0.90, 0.50, 0.62, 0.16 + alpha * 0.10)
                c.stroke()

        _wrapped(ctx, x, y, 40, heart)


def make_background(scale=1):
    side = scaled(TILE, scale)
    ground = _far_hearts(_soft_ground(side), scale)
    surface = image_to_surface(ground)
    ctx = cairo.Context(surface)
    if scale != 1:
        ctx.scale(scale, scale)
    _bokeh(ctx)
    _near_hearts(ctx)
    return surface_to_image(surface).convert("RGB")
