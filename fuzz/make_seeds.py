#!/usr/bin/python3
"""Makes the fuzz targets' seed inputs in fuzz/seeds/<target>/.

Every seed is small and made here from nothing but this script, so the seeds
can be remade and checked (`make_seeds.py --check` compares the committed
files with what it would make; a CTest test runs it). Run it after changing a
seed or an input layout:

    /usr/bin/python3 fuzz/make_seeds.py

The layouts follow the targets: the bitmap loader takes a whole file; the
profile target takes a byte of choices, two 16-bit buffer sizes, the section,
key, value and default texts (each ended by a zero byte) and then the file;
the submission address takes the seven typed texts ended by zero bytes; the
command line takes the arguments ended by zero bytes; the runtime target takes
the whole input as its text.
"""

import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SEEDS = os.path.join(HERE, "seeds")


# ---- Bitmaps -------------------------------------------------------------------

def palette(count, core):
    """A palette of `count` distinct colours, stored blue, green, red (and a zero byte)."""
    entries = b""
    for i in range(count):
        blue, green, red = (i * 37) & 0xFF, (i * 91 + 20) & 0xFF, (255 - i * 53) & 0xFF
        entries += bytes([blue, green, red]) + (b"" if core else b"\x00")
    return entries


def index_at(x, y, colours):
    return (x * 3 + y * 5) % colours


def packed_rows(width, height, bits, colours, top_down):
    """Uncompressed rows of palette indices, each padded to a multiple of four bytes."""
    rows = []
    for y in range(height):
        bits_row = []
        for x in range(width):
            bits_row.append(index_at(x, y, colours))
        data = bytearray()
        accumulator, filled = 0, 0
        for value in bits_row:
            accumulator = (accumulator << bits) | value
            filled += bits
            if filled == 8:
                data.append(accumulator)
                accumulator, filled = 0, 0
        if filled:
            data.append(accumulator << (8 - filled))
        while len(data) % 4:
            data.append(0)
        rows.append(bytes(data))
    # Rows are stored from the bottom unless the picture is top-down.
    return b"".join(rows if top_down else reversed(rows))


def direct_rows(width, height, bits, top_down, pixel):
    rows = []
    for y in range(height):
        data = bytearray()
        for x in range(width):
            data += pixel(x, y)
        while len(data) % 4:
            data.append(0)
        rows.append(bytes(data))
    return b"".join(rows if top_down else reversed(rows))


def info_header(size, width, height, bits, compression=0, colours_used=0, masks=None, image_size=0):
    if size == 12:
        return struct.pack("<IHHHH", 12, width, height, 1, bits)
    header = struct.pack("<IiiHHIIiiII", size, width, height, 1, bits, compression, image_size,
                         2835, 2835, colours_used, 0)
    if size >= 52:
        red, green, blue = masks if masks else (0, 0, 0)
        header += struct.pack("<III", red, green, blue)
    if size >= 56:
        header += struct.pack("<I", 0)  # alpha mask
    if size >= 108:
        # The colour space ("sRGB"), its end points and the gamma curves.
        header += b"BGRs" + bytes(36) + bytes(12)
    if size >= 124:
        header += struct.pack("<IIII", 4, 0, 0, 0)  # intent, profile data and size, reserved
    assert len(header) == size, (size, len(header))
    return header


def bitmap_file(info, extra, pixels):
    offset = 14 + len(info) + len(extra)
    return b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + info + extra + pixels


def paletted(width, height, bits, header_size=40, top_down=False, colours_used=0):
    colours = colours_used or (1 << bits)
    core = header_size == 12
    info = info_header(header_size, width, -height if top_down else height, bits, 0, colours_used)
    return bitmap_file(info, palette(colours, core), packed_rows(width, height, bits, colours, top_down))


def rgb555(x, y):
    r, g, b = (x * 4) & 31, (y * 6) & 31, (x + y) & 31
    return struct.pack("<H", (r << 10) | (g << 5) | b)


def rgb565(x, y):
    r, g, b = (x * 4) & 31, (y * 9) & 63, (x + y) & 31
    return struct.pack("<H", (r << 11) | (g << 5) | b)


def bgr24(x, y):
    return bytes([(x * 30) & 0xFF, (y * 50) & 0xFF, (x * y * 7) & 0xFF])


def xrgb32(x, y):
    return bytes([(x * 30) & 0xFF, (y * 50) & 0xFF, (x * y * 7) & 0xFF, 0])


def rgb1010102(x, y):
    r, g, b = (x * 100) & 1023, (y * 150) & 1023, ((x + y) * 60) & 1023
    return struct.pack("<I", (r << 20) | (g << 10) | b)


def direct(width, height, bits, pixel, header_size=40, top_down=False, masks=None):
    compression = 3 if masks else 0
    info = info_header(header_size, width, -height if top_down else height, bits, compression, 0,
                       masks if header_size >= 52 else None)
    # A 40-byte header is followed by the three masks when the file has bit fields.
    extra = struct.pack("<III", *masks) if masks and header_size == 40 else b""
    return bitmap_file(info, extra, direct_rows(width, height, bits, top_down, pixel))


def rle8_data(width, height):
    """RLE8: encoded runs, an absolute run (padded to a word), a delta, ends of line, the end."""
    data = bytearray()
    for y in range(height):
        if y == 1:
            data += bytes([0, 2, 2, 1])  # delta: two right, one up
            data += bytes([width - 2, 7])
            data += bytes([0, 0])
            continue
        if y == 2:
            continue  # skipped by the delta above
        data += bytes([3, y + 1])
        absolute = [(y + i) % 16 for i in range(width - 3)]
        if len(absolute) >= 3:
            data += bytes([0, len(absolute)]) + bytes(absolute)
            if len(absolute) % 2:
                data.append(0)
        else:
            data += bytes([len(absolute), 9])
        data += bytes([0, 0])
    data += bytes([0, 1])
    return bytes(data)


def rle4_data(width, height):
    """RLE4: runs of two alternating indices, an absolute run of nibbles, a delta, the end."""
    data = bytearray()
    for y in range(height):
        if y == 2:
            data += bytes([0, 2, 1, 1])  # delta: one right, one up
            data += bytes([width - 1, 0x5A])
            data += bytes([0, 0])
            continue
        if y == 3:
            continue
        data += bytes([4, 0x12 + y])
        count = width - 4
        if count >= 3:
            nibbles = [(y + i) % 16 for i in range(count)]
            packed = bytearray()
            for i in range(0, count, 2):
                high = nibbles[i]
                low = nibbles[i + 1] if i + 1 < count else 0
                packed.append((high << 4) | low)
            data += bytes([0, count]) + packed
            if len(packed) % 2:
                data.append(0)
        else:
            data += bytes([count, 0x34])
        data += bytes([0, 0])
    data += bytes([0, 1])
    return bytes(data)


def run_length(width, height, bits):
    data = rle8_data(width, height) if bits == 8 else rle4_data(width, height)
    compression = 1 if bits == 8 else 2
    info = info_header(40, width, height, bits, compression, 16, image_size=len(data))
    return bitmap_file(info, palette(16, False), data)


def bitmap_seeds():
    seeds = {}
    # Every depth, uncompressed, bottom-up, with an odd width so rows are padded.
    for bits in (1, 4, 8):
        seeds[f"rgb{bits}_info40_bottom_up.bmp"] = paletted(7, 5, bits)
        seeds[f"rgb{bits}_info40_top_down.bmp"] = paletted(7, 5, bits, top_down=True)
        seeds[f"rgb{bits}_core12.bmp"] = paletted(7, 5, bits, header_size=12)
    seeds["rgb8_info40_few_colours.bmp"] = paletted(9, 4, 8, colours_used=12)
    seeds["rgb4_info40_few_colours.bmp"] = paletted(9, 4, 4, colours_used=5)
    seeds["rgb16_info40_bottom_up.bmp"] = direct(7, 5, 16, rgb555)
    seeds["rgb16_info40_top_down.bmp"] = direct(7, 5, 16, rgb555, top_down=True)
    seeds["rgb24_info40_bottom_up.bmp"] = direct(7, 5, 24, bgr24)
    seeds["rgb24_info40_top_down.bmp"] = direct(7, 5, 24, bgr24, top_down=True)
    seeds["rgb24_core12.bmp"] = direct(7, 5, 24, bgr24, header_size=12)
    seeds["rgb32_info40_bottom_up.bmp"] = direct(7, 5, 32, xrgb32)
    seeds["rgb32_info40_top_down.bmp"] = direct(7, 5, 32, xrgb32, top_down=True)
    # Every longer header size.
    for size in (52, 56, 108, 124):
        seeds[f"rgb24_info{size}.bmp"] = direct(6, 3, 24, bgr24, header_size=size)
        seeds[f"rgb8_info{size}.bmp"] = paletted(6, 3, 8, header_size=size, colours_used=16)
    # Bit fields: masks after a 40-byte header, and inside the longer headers.
    seeds["bitfields16_565_info40.bmp"] = direct(7, 5, 16, rgb565, masks=(0xF800, 0x07E0, 0x001F))
    seeds["bitfields16_555_info56_top_down.bmp"] = direct(7, 5, 16, rgb555, header_size=56, top_down=True,
                                                          masks=(0x7C00, 0x03E0, 0x001F))
    seeds["bitfields32_888_info40.bmp"] = direct(5, 4, 32, xrgb32, masks=(0x00FF0000, 0x0000FF00, 0x000000FF))
    seeds["bitfields32_101010_info108.bmp"] = direct(5, 4, 32, rgb1010102, header_size=108,
                                                     masks=(0x3FF00000, 0x000FFC00, 0x000003FF))
    seeds["bitfields32_888_info124_top_down.bmp"] = direct(5, 4, 32, xrgb32, header_size=124, top_down=True,
                                                           masks=(0x00FF0000, 0x0000FF00, 0x000000FF))
    # Run-length files, which are always bottom-up.
    seeds["rle8_info40.bmp"] = run_length(9, 6, 8)
    seeds["rle4_info40.bmp"] = run_length(10, 6, 4)
    # The smallest picture of all.
    seeds["rgb24_one_pixel.bmp"] = direct(1, 1, 24, bgr24)
    return seeds


# ---- Settings files ----------------------------------------------------------------

SET, DELETE_KEY, DELETE_SECTION = 0, 1, 2
NO_FILE = 0x07


def profile(contents, section, key, value="", fallback="", write=SET, sizes=(255, 16), no_file=False):
    choices = (write << 3) | (NO_FILE if no_file else 0)
    head = bytes([choices]) + struct.pack("<HH", *sizes)
    texts = b"".join(t.encode("latin-1") + b"\x00" for t in (section, key, value, fallback))
    return head + texts + contents.encode("latin-1")


DEFAULT_SETTINGS = "[settings]\nscHeartAmt=10\n\n[applic]\nappdisplay=1\nappcurrent=0\nappalert=5\n"


def profile_seeds():
    long_value = "".join(chr(ord("a") + i % 26) for i in range(1500))
    return {
        "default_settings.ini": profile(DEFAULT_SETTINGS, "settings", "scHeartAmt", "12"),
        "default_settings_crlf.ini": profile(DEFAULT_SETTINGS.replace("\n", "\r\n"), "applic", "appcurrent", "3",
                                             sizes=(3, 0)),
        "comments_and_blanks.ini": profile(
            "; the saver's settings\n\n[settings]\n; how many hearts\n  scHeartAmt = 7  \n# not a comment here\n"
            "\n\n[applic]\n\tappalert\t=\t5\n", "settings", "scHeartAmt", "8", sizes=(2, 1)),
        "quoted_values.ini": profile(
            '[settings]\nscHeartAmt="15"\nname=" spaced out "\nhalf="open\nempty=""\n', "settings", "name",
            '"quoted again"', fallback="  fallback  "),
        "duplicates.ini": profile(
            "[settings]\nscHeartAmt=3\nSCHEARTAMT=4\n[Applic]\nappdisplay=0\n[settings]\nscHeartAmt=5\nextra=1\n"
            "[APPLIC]\nappdisplay=1\n", "Settings", "extra", "2", sizes=(6, 7)),
        "long_lines.ini": profile(
            "[settings]\nscHeartAmt=9\nlong=" + long_value + "\n[" + "s" * 700 + "]\n" + "k" * 900 + "=v\n",
            "settings", "long", "short", sizes=(1024, 17)),
        "odd_lines.ini": profile(
            "stray text before any section\n[unclosed\nkey=value\n[]\n=no key\nno equals sign\n"
            "[ spaced ]\n a = b \n[last]\nend=1", "spaced", "a", "c", sizes=(5, 4)),
        "delete_key.ini": profile(DEFAULT_SETTINGS, "applic", "appcurrent", write=DELETE_KEY, sizes=(40, 9)),
        "delete_section.ini": profile(DEFAULT_SETTINGS, "settings", "", write=DELETE_SECTION, sizes=(8, 2)),
        "new_section.ini": profile("[settings]\nscHeartAmt=10", "applic", "appdisplay", "0", sizes=(13, 12)),
        "no_file.ini": profile("", "settings", "scHeartAmt", "10", fallback="11", no_file=True, sizes=(1, 3)),
        "empty_file.ini": profile("", "applic", "appalert", "5", sizes=(0, 2)),
        "exact_list_sizes.ini": profile("[ab]\n[c]\nx=1\n[def]\n", "c", "x", "2", sizes=(8, 7)),
    }


# ---- Texts for the runtime -------------------------------------------------------------

def runtime_seeds():
    texts = {
        "zero": "0", "whole": "42", "negative_fraction": "-3.5", "blanks_around": " \t12 \t",
        "blanks_inside": "1 2", "line_feeds": "\n7\n", "exponent": "1e10", "d_exponent": "1D3",
        "point_first": "+.5", "point_last": "1.", "point_alone": ".", "word": "abc", "number_then_word": "12abc",
        "int16_edge": "32767.5", "int16_low": "-32768.5", "int32_edge": "2147483647",
        "int32_past": "2147483648", "huge": "1E+308", "too_huge": "1e309", "tiny": "4.9e-324",
        "hex_text": "&H10", "empty": "", "half_even": "2.5", "long_digits": "1" * 400,
        "many_signs": "+-1", "exponent_without_digits": "5e", "spaces_only": "   ",
    }
    return {name + ".txt": text.encode("latin-1") for name, text in texts.items()}


# ---- The mailer's typed texts ---------------------------------------------------------------

def typed(*texts):
    return b"".join(t.encode("utf-8") + b"\x00" for t in texts[:-1]) + texts[-1].encode("utf-8")


def submission_seeds():
    return {
        "one_friend.txt": typed("friend@example.org", "", "", "", "", "me@example.net", "Anna"),
        "five_friends.txt": typed("a@b.c", "d@e.f", "g@h.i", "j@k.l", "m@n.o", "p@q.r", "Bo"),
        "blanks_and_marks.txt": typed("  x y@z.org ", "a,b@c.d", "e&f=g@h.i", "100%@j.k", "+plus@l.m",
                                      " me@x.y ", "Anne Marie"),
        "non_ascii.txt": typed("jos\u00e9@example.org", "", "\u2764@heart.example", "", "", "m\u00fcller@x.de",
                               "Zo\u00eb"),
        "nothing_typed.txt": typed("", "", "", "", "", "", ""),
    }


# ---- The saver's command lines ---------------------------------------------------------------

def arguments(*words):
    return b"\x00".join(w.encode("latin-1") for w in words)


def command_line_seeds():
    return {
        "session.txt": arguments("/s"),
        "session_upper.txt": arguments("/S"),
        "empty.txt": b"",
        "preview_two_words.txt": arguments("/p", "123"),
        "preview_colon.txt": arguments("/p:4567"),
        "preview_blanks_first.txt": arguments("  /P", "  89"),
        "preview_too_large.txt": arguments("/p", "99999999999"),
        "preview_negative.txt": arguments("/P", "-1"),
        "settings.txt": arguments("/c"),
        "settings_with_window.txt": arguments("/c:456"),
        "password.txt": arguments("/a", "789"),
        "unknown.txt": arguments("/x", "anything"),
        # The Linux host's options, for when their reader joins the target.
        "host_root.txt": arguments("-root"),
        "host_two_dashes.txt": arguments("--root"),
        "host_window_id_hex.txt": arguments("-window-id", "0x1a00007"),
        "host_window_id_decimal.txt": arguments("--window-id", "27262983"),
        "host_window_fps.txt": arguments("-window", "-fps"),
        "host_hearts.txt": arguments("-hearts", "12"),
        "host_common_options.txt": arguments("-visual", "default", "-install", "-geometry", "640x480+0+0", "-mono"),
        "host_help.txt": arguments("--help"),
        "host_version.txt": arguments("--version"),
        "host_unknown.txt": arguments("-bogus"),
    }


ALL_SEEDS = {
    "bitmap_loader": bitmap_seeds,
    "profile_file": profile_seeds,
    "runtime_text": runtime_seeds,
    "submission_address": submission_seeds,
    "command_line": command_line_seeds,
}


def main():
    check = "--check" in sys.argv[1:]
    problems = []
    for target, make in ALL_SEEDS.items():
        folder = os.path.join(SEEDS, target)
        seeds = make()
        if check:
            present = set(os.listdir(folder)) if os.path.isdir(folder) else set()
            for name in sorted(present - set(seeds)):
                problems.append(f"{target}/{name}: not made by this script")
            for name, data in sorted(seeds.items()):
                path = os.path.join(folder, name)
                if not os.path.exists(path):
                    problems.append(f"{target}/{name}: missing")
                else:
                    with open(path, "rb") as f:
                        if f.read() != data:
                            problems.append(f"{target}/{name}: differs from what this script makes")
            continue
        os.makedirs(folder, exist_ok=True)
        for name in os.listdir(folder):
            if name not in seeds:
                os.remove(os.path.join(folder, name))
        for name, data in seeds.items():
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)
    if problems:
        print("\n".join(problems))
        print("run /usr/bin/python3 fuzz/make_seeds.py to remake the seeds")
        return 1
    if check:
        print("every seed is as make_seeds.py makes it")
    return 0


if __name__ == "__main__":
    sys.exit(main())
