"""Checks the committed pictures: formats, sizes, cell grids, the colour key,
the knot under the ribbon, the tiling background; the scene's pictures at
every other scale, which the build draws into the program folder; and checks
the checker on tiny fixtures that each show one fault.

Run: /usr/bin/python3 tests/assets/test_assets.py [repository root [scaled asset folder]]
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

# The scales the scene's pictures are drawn at besides 1.
SCENE_SCALES = (0.25, 0.5, 1.5, 2, 3)
# Where the scaled scene pictures are: the build's asset folder.
SCALED_DIR = None

_cache = {}


def load(folder, name):
    path = os.path.join(ROOT, folder, name)
    if path not in _cache:
        with open(path, "rb") as f:
            _cache[path] = f.read()
    return _cache[path]


def bitmap(name, folder=ASSET_DIR):
    return ac.read_bmp(load(folder, name))


class ScaledScene(unittest.TestCase):
    """Every scene picture at every scale: its cells are the 1x cells times
    the scale, rounded half up, in the same grid; keyed sheets keep a clean
    key; the background still tiles."""

    @classmethod
    def setUpClass(cls):
        if SCALED_DIR is None:
            raise unittest.SkipTest("no scaled asset folder given")

    def scaled_bitmap(self, name, scale):
        return bitmap(ac.scaled_name(name, scale), SCALED_DIR)

    def test_every_picture_is_the_1x_cell_grid_scaled(self):
        for name, across, down, keyed in SHEETS:
            cell = ac.cell_size(bitmap(name), across, down)
            for scale in SCENE_SCALES:
                with self.subTest(name, scale=scale):
                    expected = (across * ac.scaled(cell[0], scale), down * ac.scaled(cell[1], scale))
                    data = load(SCALED_DIR, ac.scaled_name(name, scale))
                    self.assertEqual(ac.read_bmp_header(data)[:2], expected)

    def test_keyed_pictures_show_something_in_every_cell_with_a_clean_key(self):
        for name, across, down, keyed in SHEETS:
            if not keyed:
                continue
            for scale in SCENE_SCALES:
                picture = self.scaled_bitmap(name, scale)
                with self.subTest(name, scale=scale):
                    corners = [picture.pixel(0, 0), picture.pixel(picture.width - 1, 0),
                               picture.pixel(0, picture.height - 1),
                               picture.pixel(picture.width - 1, picture.height - 1)]
                    self.assertEqual(corners, [ac.KEY] * 4)
                    self.assertEqual(ac.fringe_pixels(picture), [])
                    for number, left, top, width, height in ac.cells(picture, across, down):
                        self.assertIsNotNone(ac.opaque_box(picture, left, top, width, height), number)

    def test_heart_is_drawn_at_the_scale_and_moves(self):
        for scale in SCENE_SCALES:
            picture = self.scaled_bitmap("heartballon.bmp", scale)
            frames = set()
            for number, left, top, width, height in ac.cells(picture, 6, 1):
                with self.subTest(scale=scale, cell=number):
                    x0, _, x1, _ = ac.opaque_box(picture, left, top, width, height)
                    self.assertTrue(70 * scale - 1 <= x1 - x0 <= 84 * scale + 1, x1 - x0)
                frames.add(tuple(tuple(row[left:left + width]) for row in picture.rows))
            with self.subTest(scale=scale):
                self.assertEqual(len(frames), 6)

    def test_knot_sits_under_the_scaled_ribbon(self):
        for scale in SCENE_SCALES:
            hearts = self.scaled_bitmap("heartballon.bmp", scale)
            ribbon = self.scaled_bitmap("ribbon.bmp", scale)
            strand = [x for x in range(ribbon.width) if ribbon.pixel(x, 0) != ac.KEY]
            ribbon_left = ac.scaled(RIBBON_LEFT, scale)
            overlap = ac.scaled(RIBBON_OVERLAP, scale)
            with self.subTest(scale=scale):
                self.assertTrue(strand, "the ribbon's top row is empty")
            for number, left, top, width, height in ac.cells(hearts, 6, 1):
                for row in range(height - overlap, height):
                    with self.subTest(scale=scale, cell=number, row=row):
                        for x in strand:
                            self.assertNotEqual(hearts.pixel(left + ribbon_left + x, top + row), ac.KEY)

    def test_captions_are_centred_in_their_cells(self):
        for scale in SCENE_SCALES:
            picture = self.scaled_bitmap("caption.bmp", scale)
            for number, left, top, width, height in ac.cells(picture, 1, 7):
                with self.subTest(scale=scale, cell=number):
                    x0, y0, x1, y1 = ac.opaque_box(picture, left, top, width, height)
                    self.assertLessEqual(abs(x0 - (width - x1)), 2)
                    self.assertLessEqual(abs(y0 - (height - y1)), 2)

    def test_background_tiles_without_a_seam_at_every_scale(self):
        from PIL import Image

        for scale in SCENE_SCALES:
            path = os.path.join(ROOT, SCALED_DIR, ac.scaled_name("background.bmp", scale))
            with Image.open(path) as opened:
                picture = opened.convert("RGB")
            for horizontal in (True, False):
                with self.subTest(scale=scale, horizontal=horizontal):
                    self.assertLessEqual(ac.seam_ratio_of_image(picture, horizontal), 1.0)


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
        ]
        for name, width, height, ground in cases:
            with self.subTest(name):
                picture = bitmap(name, PICTURE_DIR)
                self.assertEqual((picture.width, picture.height), (width, height))
                self.assertEqual(picture.pixel(0, height - 1), ground)
                self.assertEqual(picture.pixel(width - 1, height - 1), ground)

    def test_the_mailers_pictures_have_their_sizes_and_a_transparent_ground(self):
        # The dialog lays them on its own face colour, whatever the system's.
        for name, width, height in (("mailer.png", 108, 110), ("mailer@1.5x.png", 162, 165),
                                    ("mailer@2x.png", 216, 220)):
            with self.subTest(name):
                rows = ac.png_rgba_pixels(load(PICTURE_DIR, name))
                self.assertEqual((len(rows[0]), len(rows)), (width, height))
                for x, y in ((0, 0), (width - 1, 0), (0, height - 1), (width - 1, height - 1)):
                    self.assertEqual(rows[y][x][3], 0, (x, y))
                # The bubble's middle is opaque.
                self.assertEqual(rows[height // 4][width // 2][3], 255)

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

    def test_icons_also_hold_full_colour_images_from_16_to_256_pixels(self):
        for name in ("pelandra_icon", "pelandrasend_icon"):
            with self.subTest(name):
                images = ac.icon_images(load(PICTURE_DIR, name + ".ico"))
                self.assertEqual(images, [(32, 32, 16, 4, "bmp")] +
                                 [(size, size, 0, 32, "bmp") for size in (16, 24, 32, 48)] +
                                 [(256, 256, 0, 32, "png")])

    def test_an_icon_entry_that_disagrees_with_its_image_is_caught(self):
        data = bytearray(load(PICTURE_DIR, "pelandra_icon.ico"))
        data[6 + 16] = 20  # the second entry claims 20 pixels; its image has 16
        with self.assertRaises(ac.FormatError):
            ac.icon_images(bytes(data))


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
        from PIL import Image

        ramp = [[(x * 20, (100, 110, 105)[y], 100) for x in range(8)] for y in range(3)]
        picture = ac.read_bmp(ac.write_bmp(8, 3, ramp))
        image = Image.new("RGB", (8, 3))
        image.putdata([p for row in ramp for p in row])
        for horizontal in (True, False):
            with self.subTest(horizontal=horizontal):
                ratio = ac.seam_ratio(picture, horizontal)
                self.assertEqual(ratio > 1.0, horizontal)
                # The imaging library's measure for the large tiles is the same.
                self.assertAlmostEqual(ac.seam_ratio_of_image(image, horizontal), ratio, places=4)

    def test_scaled_lengths_round_half_up(self):
        cases = [(81, 0.25, 20), (82, 0.25, 21), (81, 0.5, 41), (81, 1.5, 122), (15, 1.5, 23),
                 (161, 2, 322), (34, 3, 102), (1024, 0.25, 256), (33, 1, 33)]
        for length, scale, expected in cases:
            with self.subTest(length=length, scale=scale):
                self.assertEqual(ac.scaled(length, scale), expected)
        self.assertEqual(ac.scaled_name("background.bmp", 0.25), "background@0.25x.bmp")
        self.assertEqual(ac.scaled_name("mailer.bmp", 2), "mailer@2x.bmp")


if __name__ == "__main__":
    if len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
        ROOT = sys.argv.pop(1)
        if len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
            SCALED_DIR = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=1)
