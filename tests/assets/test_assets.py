"""Checks the committed pictures: formats, sizes, cell grids, the colour key,
the knot under the ribbon, the tiling background; and checks the checker on
tiny fixtures that each show one fault.

Run: /usr/bin/python3 tests/assets/test_assets.py [repository root]
"""

import os
import sys
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import assetcheck as ac  # noqa: E402

ROOT = os.environ.get("PELANDRA_SOURCE_DIR") or os.path.dirname(os.path.dirname(
    os.path.dirname(os.path.abspath(__file__))))
ASSET_DIR = os.path.join("assets", "orvanesoftware", "pelandra")
PICTURE_DIR = os.path.join("assets", "pictures")

# name, cells across, cells down, colour-keyed
SHEETS = [
    ("background.bmp", 1, 1, False),
    ("heartballon.bmp", 6, 1, True),
    ("ribbon.bmp", 1, 1, True),
    ("caption.bmp", 1, 7, True),
    ("logo.bmp", 1, 1, True),
    ("title.bmp", 1, 1, True),
]

# The saver hangs the ribbon this far right of the heart cell's left edge and
# this many rows up into the cell's bottom.
RIBBON_LEFT = 33
RIBBON_OVERLAP = 2

# The most the mean brightness of the background's 128-pixel squares may
# differ: a patch lighter or darker than that shows as a repeat.
BACKGROUND_PATCH_LEVELS = 5.0

_cache = {}


def load(folder, name):
    path = os.path.join(ROOT, folder, name)
    if path not in _cache:
        with open(path, "rb") as f:
            _cache[path] = f.read()
    return _cache[path]


def bitmap(name, folder=ASSET_DIR):
    return ac.read_bmp(load(folder, name))


class AssetFolder(unittest.TestCase):

    def test_every_sheet_is_a_plain_bitmap_with_an_even_grid(self):
        for name, across, down, _ in SHEETS:
            with self.subTest(name):
                picture = bitmap(name)
                width, height = ac.cell_size(picture, across, down)
                self.assertGreater(width, 0)
                self.assertGreater(height, 0)

    def test_every_cell_of_a_keyed_sheet_shows_something(self):
        for name, across, down, keyed in SHEETS:
            if not keyed:
                continue
            picture = bitmap(name)
            for number, left, top, width, height in ac.cells(picture, across, down):
                with self.subTest(name, cell=number):
                    self.assertIsNotNone(ac.opaque_box(picture, left, top, width, height))

    def test_no_keyed_sheet_has_a_green_fringe(self):
        for name, _, _, keyed in SHEETS:
            if keyed:
                with self.subTest(name):
                    self.assertEqual(ac.fringe_pixels(bitmap(name)), [])

    def test_keyed_sheets_are_transparent_around_their_pictures(self):
        # The key must mark where nothing is drawn: every keyed sheet has key
        # pixels, and its outer corners are transparent.
        for name, _, _, keyed in SHEETS:
            if not keyed:
                continue
            picture = bitmap(name)
            with self.subTest(name):
                corners = [picture.pixel(0, 0), picture.pixel(picture.width - 1, 0),
                           picture.pixel(0, picture.height - 1),
                           picture.pixel(picture.width - 1, picture.height - 1)]
                self.assertEqual(corners, [ac.KEY] * 4)

    def test_heart_balloon_is_about_80_pixels_wide_in_every_cell(self):
        picture = bitmap("heartballon.bmp")
        for number, left, top, width, height in ac.cells(picture, 6, 1):
            with self.subTest(cell=number):
                x0, _, x1, _ = ac.opaque_box(picture, left, top, width, height)
                self.assertTrue(70 <= x1 - x0 <= 84, x1 - x0)

    def test_knot_sits_under_the_ribbon_in_every_cell(self):
        # The ribbon's strand in its top rows must land on the knot, which fills
        # the heart cell's bottom rows where the ribbon overlaps them.
        hearts = bitmap("heartballon.bmp")
        ribbon = bitmap("ribbon.bmp")
        strand = [x for x in range(ribbon.width) if ribbon.pixel(x, 0) != ac.KEY]
        self.assertTrue(strand, "the ribbon's top row is empty")
        for number, left, top, width, height in ac.cells(hearts, 6, 1):
            for row in range(height - RIBBON_OVERLAP, height):
                with self.subTest(cell=number, row=row):
                    for x in strand:
                        self.assertNotEqual(hearts.pixel(left + RIBBON_LEFT + x, top + row), ac.KEY)

    def test_heart_cells_differ_so_the_loop_moves(self):
        picture = bitmap("heartballon.bmp")
        frames = [tuple(tuple(row[left:left + width]) for row in picture.rows)
                  for _, left, _, width, _ in ac.cells(picture, 6, 1)]
        self.assertEqual(len(set(frames)), 6)

    def test_captions_are_centred_in_their_cells(self):
        picture = bitmap("caption.bmp")
        for number, left, top, width, height in ac.cells(picture, 1, 7):
            with self.subTest(cell=number):
                x0, y0, x1, y1 = ac.opaque_box(picture, left, top, width, height)
                self.assertLessEqual(abs(x0 - (width - x1)), 2)
                self.assertLessEqual(abs(y0 - (height - y1)), 2)

    def test_background_tiles_without_a_seam(self):
        picture = bitmap("background.bmp")
        for horizontal in (True, False):
            with self.subTest(horizontal=horizontal):
                self.assertLessEqual(ac.seam_ratio(picture, horizontal), 1.0)

    def test_background_is_too_large_to_show_a_grid(self):
        # A full-HD screen must show less than two tiles across and barely
        # more than one down, so that no grid of repeats appears.
        picture = bitmap("background.bmp")
        self.assertGreaterEqual(picture.width, 1024)
        self.assertGreaterEqual(picture.height, 1024)

    def test_background_has_no_light_or_dark_patch(self):
        # Squares of 128 pixels stay within a few levels of each other, so no
        # region of the tile stands out and marks where the next copy begins.
        self.assertLessEqual(ac.block_luma_range(bitmap("background.bmp"), 128), BACKGROUND_PATCH_LEVELS)

    def test_background_is_lighter_than_the_balloons(self):
        ground = bitmap("background.bmp")
        hearts = bitmap("heartballon.bmp")
        darkest = min(ac.luma(p) for row in ground.rows for p in row)
        body = [ac.luma(p) for row in hearts.rows for p in row if p != ac.KEY]
        self.assertGreater(darkest - sum(body) / len(body), 60)


class HeldPictures(unittest.TestCase):

    def test_preview_is_a_151_by_119_gif(self):
        self.assertEqual(ac.gif_size(load(PICTURE_DIR, "preview.gif")), (151, 119))

    def test_bitmaps_have_their_sizes_and_ground(self):
        cases = [
            ("settings_logo.bmp", 132, 76, (255, 255, 255)),
            ("settings_logo@1.5x.bmp", 198, 114, (255, 255, 255)),
            ("settings_logo@2x.bmp", 264, 152, (255, 255, 255)),
            # The mailer's picture stands on the dialog face (212, 208, 200).
            ("mailer.bmp", 108, 110, (212, 208, 200)),
            ("mailer@1.5x.bmp", 162, 165, (212, 208, 200)),
            ("mailer@2x.bmp", 216, 220, (212, 208, 200)),
        ]
        for name, width, height, ground in cases:
            with self.subTest(name):
                picture = bitmap(name, PICTURE_DIR)
                self.assertEqual((picture.width, picture.height), (width, height))
                self.assertEqual(picture.pixel(0, height - 1), ground)
                self.assertEqual(picture.pixel(width - 1, height - 1), ground)

    def test_icons_are_32_by_32_in_16_colours(self):
        for name in ("pelandra_icon", "pelandrasend_icon"):
            with self.subTest(name, kind="ico"):
                width, height, palette, bits, entry = ac.icon_info(load(PICTURE_DIR, name + ".ico"))
                self.assertEqual((width, height, palette, bits), (32, 32, 16, 4))
                self.assertEqual(entry, (32, 32, 16))
            with self.subTest(name, kind="png"):
                width, height, depth, colour_type, palette = ac.png_info(load(PICTURE_DIR, name + ".png"))
                self.assertEqual((width, height, depth, colour_type), (32, 32, 4, 3))
                self.assertLessEqual(palette, 16)


def rows_of(text):
    """Builds fixture rows from letters: k key, r red, g a green-tinted
    blend, p a pale green that is not a fringe."""
    colours = {"k": ac.KEY, "r": (200, 0, 30), "g": (60, 200, 60), "p": (150, 210, 150)}
    return [[colours[c] for c in line] for line in text.split()]


class CheckerFixtures(unittest.TestCase):

    def decode(self, text, **options):
        rows = rows_of(text)
        return ac.read_bmp(ac.write_bmp(len(rows[0]), len(rows), rows, **options))

    def test_fringe_is_found_only_next_to_the_key(self):
        cases = [
            ("kgrr rrrr", [(1, 0)]),      # blend beside the key
            ("krrr rrrg", []),            # same blend, no key beside it
            ("kpkk rrrr", []),            # pale green is not tinted enough
            ("rrrr rrkr rrrg", [(3, 2)]),  # diagonal neighbour counts
            ("rrrr rrrr", []),
        ]
        for text, expected in cases:
            with self.subTest(text):
                self.assertEqual(ac.fringe_pixels(self.decode(text)), expected)

    def test_rows_are_read_top_first(self):
        picture = self.decode("krrr rrrr")
        self.assertEqual(picture.pixel(0, 0), ac.KEY)
        self.assertEqual(picture.pixel(0, 1), (200, 0, 30))

    def test_only_plain_24_bit_bottom_up_files_are_accepted(self):
        rows = rows_of("rrrr rrrr")
        cases = [
            ("32 bits", dict(bits=32)),
            ("compressed", dict(compression=1)),
            ("top-down", dict(top_down=True)),
        ]
        for label, options in cases:
            with self.subTest(label):
                with self.assertRaises(ac.FormatError):
                    ac.read_bmp(ac.write_bmp(4, 2, rows, **options))

    def test_grid_must_divide_the_picture(self):
        picture = self.decode("rrrr rrrr")
        self.assertEqual(ac.cell_size(picture, 2, 2), (2, 1))
        with self.assertRaises(ac.FormatError):
            ac.cell_size(picture, 3, 1)

    def test_an_all_key_cell_has_no_opaque_box(self):
        picture = self.decode("kkrr kkrk")
        boxes = [ac.opaque_box(picture, left, top, w, h) for _, left, top, w, h in ac.cells(picture, 2, 1)]
        self.assertEqual(boxes, [None, (0, 0, 2, 2)])

    def test_a_patch_shows_in_the_block_brightness(self):
        grey, light = (100, 100, 100), (200, 200, 200)
        even = [[grey] * 4 for _ in range(4)]
        patch = [[light if x < 2 and y < 2 else grey for x in range(4)] for y in range(4)]
        # Blocks that do not divide the picture wrap around its edge: the
        # last column shares its blocks with the first, as in the repeat.
        stripe = [[light if x == 2 else grey for x in range(3)] for _ in range(3)]
        cases = [("even", even, 2, 0.0), ("patch", patch, 2, 100.0), ("patch, one block", patch, 4, 0.0),
                 ("across the edge", stripe, 2, 50.0)]
        for label, rows, block, expected in cases:
            with self.subTest(label):
                picture = ac.read_bmp(ac.write_bmp(len(rows[0]), len(rows), rows))
                self.assertAlmostEqual(ac.block_luma_range(picture, block), expected, places=6)

    def test_a_gradient_tile_shows_its_seam(self):
        ramp = [[(x * 20, 100, 100) for x in range(8)] for _ in range(2)]
        picture = ac.read_bmp(ac.write_bmp(8, 2, ramp))
        self.assertGreater(ac.seam_ratio(picture, True), 1.0)
        self.assertLessEqual(ac.seam_ratio(picture, False), 1.0)


if __name__ == "__main__":
    if len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
        ROOT = sys.argv.pop(1)
    unittest.main(verbosity=1)
