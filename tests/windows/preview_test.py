"""Preview mode of pelandra.scr under Wine (/p HWND), as the display settings
use it: a window of the saver's own stays in the given 152 x 112 preview
window, shows the whole picture fitted and centred on black, paints it again
when asked, and ends once the preview window is gone. A handle that names no
window ends the program at once, painting nothing.

Wine shows a window's pixels only to the process that draws them, so the
picture itself is checked with the preview in the host's own process (a
thread of the host holds the windows and reads them back); started as a
program of its own, as the control panel does it, the preview's window is
checked by what the host sees of it and by the program's end."""
import os
import tempfile
import time
import unittest

from PIL import Image

from wine_desktop import BUILD, SOURCE, ProgramFolder, ProgramTest, screen

HOST = os.path.join(BUILD, "tests", "windows", "preview_host.exe")
PREVIEW = (152, 112)
PREVIEW_COLOUR = 0x3366CC


def preview_picture():
    with Image.open(os.path.join(SOURCE, "assets", "pictures", "preview.gif")) as gif:
        picture = gif.convert("RGB")
    return [[(r << 16) | (g << 8) | b for r, g, b in (picture.getpixel((x, y)) for x in range(picture.width))]
            for y in range(picture.height)]


def wine_path(path):
    return "Z:" + path.replace("/", "\\")


def temporary_path(prefix):
    handle, path = tempfile.mkstemp(prefix=prefix)
    os.close(handle)
    os.remove(path)
    return path


def read_pictures(path):
    """The host's "pixels NAME" blocks, by name, as rows of 0xRRGGBB."""
    pictures, rows = {}, None
    with open(path) as lines:
        for line in lines:
            if line.startswith("pixels "):
                rows = pictures.setdefault(line.split()[1], [])
            elif rows is not None and line.strip():
                rows.append([int(value, 16) for value in line.split()])
    return pictures


class Preview(ProgramTest):
    def assertFittedPicture(self, pixels, picture, name):
        """The whole picture, scaled to the preview's height and centred
        across its width (142 x 112 at x = 5), black beside it: every pixel
        inside is one of the picture's pixels near the point it stands for."""
        width, height = PREVIEW
        self.assertEqual((len(pixels), {len(row) for row in pixels}), (height, {width}), name)
        left, fitted_width = 5, 142
        source_width, source_height = len(picture[0]), len(picture)
        wrong = []
        for y in range(height):
            for x in range(width):
                value = pixels[y][x]
                if not left <= x < left + fitted_width:
                    if value != 0:
                        wrong.append((x, y, "%06x beside the picture" % value))
                    continue
                sx = (x - left) * source_width // fitted_width
                sy = y * source_height // height
                near = {picture[j][i] for j in range(max(0, sy - 1), min(source_height, sy + 2))
                        for i in range(max(0, sx - 1), min(source_width, sx + 2))}
                if value not in near:
                    wrong.append((x, y, "%06x" % value))
        self.assertEqual(wrong[:10], [], name)
        # The picture is there, not a black window.
        self.assertGreater(sum(1 for row in pixels for value in row if value != 0), 500, name)

    def test_the_picture_stays_fitted_and_comes_back_when_repainted(self):
        picture = preview_picture()
        self.assertEqual((len(picture[0]), len(picture)), (151, 119))
        for switch in ("/p ", "/P:", "/p9"):
            with self.subTest(switch=switch):
                pixels_file = temporary_path("pelandra-preview-")
                try:
                    host = self.start(HOST, "--in-process", wine_path(pixels_file), switch)
                    # The preview ends its process once the host's window is gone.
                    self.assertEnds(host, timeout=60.0)
                    pictures = read_pictures(pixels_file)
                finally:
                    if os.path.exists(pixels_file):
                        os.remove(pixels_file)
                self.assertEqual(sorted(pictures), ["2s", "4s", "covered", "repainted"])
                self.assertFittedPicture(pictures["2s"], picture, "at 2 s")
                self.assertFittedPicture(pictures["4s"], picture, "at 4 s")
                # The host's own colour really covered it, so the picture after the
                # repaint is the preview's window painting again.
                self.assertEqual({value for row in pictures["covered"] for value in row}, {PREVIEW_COLOUR})
                self.assertFittedPicture(pictures["repainted"], picture, "after a repaint")

    def test_started_as_the_control_panel_does_it_stays_until_the_window_goes(self):
        folder = ProgramFolder("")
        report_file = temporary_path("pelandra-host-")
        try:
            host = self.start(HOST, "--control-panel", wine_path(report_file),
                              wine_path(folder.program("pelandra.scr")))
            self.assertEnds(host, timeout=90.0)
            with open(report_file) as report:
                lines = [line.split() for line in report]
        finally:
            folder.remove()
            if os.path.exists(report_file):
                os.remove(report_file)
        self.assertEqual([line[0] for line in lines], ["look", "look", "ended"], lines)
        for look in lines[:2]:
            # One child window, the saver's, visible, filling the preview window,
            # and the saver still running.
            self.assertEqual(look[2:], ["1", "1", "1", "152", "112", "1"], look)
        ended = lines[2]
        self.assertNotEqual(ended[1], "never", "the saver outlived the preview window")
        self.assertEqual(ended[2], "0")
        print("the saver ended %s ms after the preview window went" % ended[1])

    def test_a_handle_that_names_no_window_ends_at_once_and_paints_nothing(self):
        folder = ProgramFolder("")
        try:
            corner = (0, 0, 200, 160)
            for command_line in ("/p 0", "/p:0", "/p abc", "/p", "/p 123456789", "/p -1", "/p 99999999999999999999"):
                with self.subTest(command_line=command_line):
                    before = screen(*corner)
                    started = time.monotonic()
                    saver = self.start(folder.program("pelandra.scr"), *command_line.split(" ", 1))
                    self.assertEnds(saver)
                    print("%s ended after %.1f s" % (command_line, time.monotonic() - started))
                    after = screen(*corner)
                    changed = sum(1 for a, b in zip(after.getdata(), before.getdata()) if a != b)
                    self.assertEqual(changed, 0, "%s painted the screen's corner" % command_line)
        finally:
            folder.remove()


if __name__ == "__main__":
    unittest.main()
