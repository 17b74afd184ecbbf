"""Readers and rules for the picture files, shared by the asset tests.

The bitmap reader is written from the file format itself rather than taken
from an imaging library, so the tests see exactly what the saver's loader
will see: the header fields and the rows as stored.
"""

import math
import struct
import zlib
from fractions import Fraction

KEY = (0, 255, 0)
# An opaque pixel beside a key pixel whose green exceeds both red and blue by
# more than this is an edge blended with the key colour: a visible fringe.
FRINGE_MARGIN = 64


class FormatError(Exception):
    pass


class Bitmap:
    """A decoded 24-bit bitmap: width, height and rows of (r, g, b), top first."""

    def __init__(self, width, height, rows):
        self.width = width
        self.height = height
        self.rows = rows

    def pixel(self, x, y):
        return self.rows[y][x]


def scaled(length, scale):
    """A length of a 1x picture at scale: scale x length, rounded half up."""
    return int(math.floor(Fraction(str(scale)) * length + Fraction(1, 2)))


def scaled_name(name, scale):
    """heartballon.bmp at 1.5 is heartballon@1.5x.bmp."""
    stem, extension = name.rsplit(".", 1)
    return "%s@%sx.%s" % (stem, "%g" % scale, extension)


def read_bmp(data):
    """Decodes a Windows bitmap file, accepting only the plain form the
    pictures must have: BITMAPINFOHEADER or later, one plane, 24 bits a
    pixel, no compression, rows stored bottom-up."""
    width, height, offset, stride = read_bmp_header(data)
    rows = []
    for stored_row in range(height):
        start = offset + stored_row * stride
        line = data[start:start + width * 3]
        rows.append([(line[i + 2], line[i + 1], line[i]) for i in range(0, width * 3, 3)])
    rows.reverse()
    return Bitmap(width, height, rows)


def read_bmp_header(data):
    """Checks a bitmap file's header as read_bmp does, without decoding the
    pixels: (width, height, offset of the pixels, bytes a stored row)."""
    if len(data) < 54 or data[:2] != b"BM":
        raise FormatError("not a Windows bitmap file")
    file_size, _, offset = struct.unpack_from("<IIi", data, 2)
    header_size, width, height, planes, bits, compression = struct.unpack_from("<IiiHHI", data, 14)
    if header_size < 40:
        raise FormatError("old-style bitmap header (%d bytes)" % header_size)
    if planes != 1:
        raise FormatError("%d planes" % planes)
    if bits != 24:
        raise FormatError("%d bits a pixel, not 24" % bits)
    if compression != 0:
        raise FormatError("compressed (method %d)" % compression)
    if width <= 0:
        raise FormatError("width %d" % width)
    if height <= 0:
        raise FormatError("height %d: rows must be stored bottom-up" % height)
    stride = (width * 3 + 3) // 4 * 4
    if offset + stride * height > len(data):
        raise FormatError("pixel data is cut short")
    if file_size != len(data):
        raise FormatError("file size field %d, file is %d bytes" % (file_size, len(data)))
    return width, height, offset, stride


def write_bmp(width, height, rows, bits=24, compression=0, top_down=False):
    """Encodes rows of (r, g, b), top first, for the checker's own fixtures.
    bits and compression only label the header, so that bad files can be
    made on purpose."""
    stride = (width * 3 + 3) // 4 * 4
    body = bytearray()
    ordered = rows if top_down else list(reversed(rows))
    for row in ordered:
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        line += bytes(stride - len(line))
        body += line
    header = struct.pack("<IiiHHIIiiII", 40, width, -height if top_down else height, 1, bits,
                         compression, len(body), 2835, 2835, 0, 0)
    return b"BM" + struct.pack("<IHHI", 14 + len(header) + len(body), 0, 0, 54) + header + bytes(body)


def cell_size(bitmap, across, down):
    """The cell size of a sheet, or a FormatError when the grid does not
    divide the picture evenly."""
    if bitmap.width % across or bitmap.height % down:
        raise FormatError("%d x %d does not divide into %d x %d cells"
                          % (bitmap.width, bitmap.height, across, down))
    return bitmap.width // across, bitmap.height // down


def cells(bitmap, across, down):
    """Yields (number, left, top, width, height) for every cell, from 1,
    left to right, then top to bottom."""
    width, height = cell_size(bitmap, across, down)
    for row in range(down):
        for column in range(across):
            yield row * across + column + 1, column * width, row * height, width, height


def opaque_box(bitmap, left, top, width, height):
    """The bounding box (x0, y0, x1, y1), exclusive ends, of the non-key
    pixels in a rectangle, relative to its corner; None when all are key."""
    xs, ys = [], []
    for y in range(top, top + height):
        row = bitmap.rows[y]
        for x in range(left, left + width):
            if row[x] != KEY:
                xs.append(x - left)
                ys.append(y - top)
    if not xs:
        return None
    return min(xs), min(ys), max(xs) + 1, max(ys) + 1


def is_green_tinted(pixel):
    r, g, b = pixel
    return g - r > FRINGE_MARGIN and g - b > FRINGE_MARGIN


def fringe_pixels(bitmap):
    """Opaque pixels that touch a key pixel (in any of the eight directions)
    and are green-tinted blends."""
    found = []
    for y in range(bitmap.height):
        for x in range(bitmap.width):
            pixel = bitmap.rows[y][x]
            if pixel == KEY or not is_green_tinted(pixel):
                continue
            for dy in (-1, 0, 1):
                for dx in (-1, 0, 1):
                    nx, ny = x + dx, y + dy
                    if (dx or dy) and 0 <= nx < bitmap.width and 0 <= ny < bitmap.height \
                            and bitmap.rows[ny][nx] == KEY:
                        found.append((x, y))
                        break
                else:
                    continue
                break
    return found


def luma(pixel):
    r, g, b = pixel
    return 0.299 * r + 0.587 * g + 0.114 * b


def seam_ratio(bitmap, horizontal):
    """How much the picture jumps across its wrap-around edge compared with
    its largest jump between neighbouring interior columns (or rows). A
    seamless tile stays near or below 1."""
    def column_step(a, b):
        return sum(abs(p - q) for y in range(bitmap.height)
                   for p, q in zip(bitmap.rows[y][a], bitmap.rows[y][b])) / bitmap.height

    def row_step(a, b):
        return sum(abs(p - q) for x in range(bitmap.width)
                   for p, q in zip(bitmap.rows[a][x], bitmap.rows[b][x])) / bitmap.width

    if horizontal:
        size, step = bitmap.width, column_step
    else:
        size, step = bitmap.height, row_step
    interior = max(step(i, i + 1) for i in range(size - 1))
    seam = step(size - 1, 0)
    return seam / max(interior, 1e-9)


def seam_ratio_of_image(image, horizontal):
    """seam_ratio for an RGB imaging-library picture, for tiles too large to
    decode pixel by pixel here: the same measure, computed by the library."""
    from PIL import Image, ImageChops

    if not horizontal:
        image = image.transpose(Image.Transpose.TRANSPOSE)
    width, height = image.size

    def column_means(a, b):
        # The mean over the rows of |a - b| summed over the channels, for
        # every column of the equally sized pictures a and b.
        difference = ImageChops.difference(a, b)
        sums = None
        for band in difference.split():
            means = list(band.convert("F").resize((band.width, 1), Image.BOX).getdata())
            sums = means if sums is None else [s + m for s, m in zip(sums, means)]
        return sums

    interior = max(column_means(image.crop((0, 0, width - 1, height)), image.crop((1, 0, width, height))))
    seam = column_means(image.crop((width - 1, 0, width, height)), image.crop((0, 0, 1, height)))[0]
    return seam / max(interior, 1e-9)


def block_luma_range(bitmap, block):
    """The spread (largest minus smallest) of the mean brightness of the
    block x block squares that cover the picture, the last ones wrapping
    around its edges as they do when the picture is repeated. A large spread
    means a light or dark patch that the eye finds again in every copy."""
    means = []
    for top in range(0, bitmap.height, block):
        for left in range(0, bitmap.width, block):
            total = 0.0
            for y in range(top, top + block):
                row = bitmap.rows[y % bitmap.height]
                for x in range(left, left + block):
                    total += luma(row[x % bitmap.width])
            means.append(total / (block * block))
    return max(means) - min(means)


def gif_size(data):
    """The logical screen size of a GIF file."""
    if data[:6] not in (b"GIF87a", b"GIF89a"):
        raise FormatError("not a GIF file")
    return struct.unpack_from("<HH", data, 6)


def icon_info(data):
    """The first image of an icon file: (width, height, palette colours,
    bits a pixel), taken from the image's own bitmap header."""
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if reserved != 0 or kind != 1 or count < 1:
        raise FormatError("not an icon file")
    width, height, colours, _, _, bits, size, offset = struct.unpack_from("<BBBBHHII", data, 6)
    header = struct.unpack_from("<IiiHHIIiiII", data, offset)
    if header[0] != 40:
        raise FormatError("icon image is not a plain bitmap")
    image_width, double_height, bit_count, used = header[1], header[2], header[4], header[9]
    palette = used or (1 << bit_count)
    return image_width, double_height // 2, palette, bit_count, (width or 256, height or 256, colours)


def icon_images(data):
    """Every image of an icon file, as its directory entry gives it and as its
    own data says: (width, height, palette colours, bits a pixel, kind), kind
    "bmp" or "png". A directory entry that disagrees with its image raises."""
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if reserved != 0 or kind != 1 or count < 1:
        raise FormatError("not an icon file")
    images = []
    for index in range(count):
        width, height, colours, _, _, bits, size, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * index)
        width, height = width or 256, height or 256
        image = data[offset:offset + size]
        if len(image) != size:
            raise FormatError("icon image %d runs past the file's end" % index)
        if image[:8] == b"\x89PNG\r\n\x1a\n":
            own = png_info(image)[:2] + (0, 32)
            found = (own[0], own[1], 0, 32, "png")
        else:
            header = struct.unpack_from("<IiiHHIIiiII", image, 0)
            if header[0] != 40:
                raise FormatError("icon image %d is not a plain bitmap" % index)
            palette = (header[9] or (1 << header[4])) if header[4] <= 8 else 0
            found = (header[1], header[2] // 2, palette, header[4], "bmp")
        if found[:4] != (width, height, colours, bits):
            raise FormatError("icon entry %d says %r, its image %r" % (index, (width, height, colours, bits), found))
        images.append(found)
    return images


def png_info(data):
    """(width, height, bit depth, colour type, palette entries) of a PNG file."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise FormatError("not a PNG file")
    width, height, depth, colour_type = struct.unpack_from(">IIBB", data, 16)
    palette = 0
    position = 8
    while position < len(data):
        length, = struct.unpack_from(">I", data, position)
        kind = data[position + 4:position + 8]
        if kind == b"PLTE":
            palette = length // 3
        position += 12 + length
    return width, height, depth, colour_type, palette


def png_rgba_pixels(data):
    """The pixels of an 8-bit RGBA PNG file (colour type 6, not interlaced),
    as rows of (r, g, b, a), top row first."""
    width, height, depth, colour_type, _ = png_info(data)
    if (depth, colour_type, data[28]) != (8, 6, 0):
        raise FormatError("not an 8-bit RGBA PNG file without interlacing")
    packed, position = b"", 8
    while position < len(data):
        length, = struct.unpack_from(">I", data, position)
        if data[position + 4:position + 8] == b"IDAT":
            packed += data[position + 8:position + 8 + length]
        position += 12 + length
    raw = zlib.decompress(packed)
    stride, rows, previous = width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - 4] if i >= 4 else 0
            up = previous[i]
            corner = previous[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append([tuple(line[x * 4:x * 4 + 4]) for x in range(width)])
        previous = line
    return rows
