"""Preview mode of pelandra.scr under Wine (/p HWND): the still picture goes
into the top-left corner of the given window, and the program ends.

Wine shows a window's pixels only to the process that draws them, so the
picture itself is checked with the window in the preview's own process (the
host helper runs the saver's preview code, and a probe reads the window back
as the process ends). Across processes, the program must end cleanly and
leave every pixel outside the given window as it was."""
import os
import tempfile
import unittest

from PIL import Image

from wine_desktop import BUILD, SOURCE, ProgramFolder, ProgramTest, screen, wait_for

HOST = os.path.join(BUILD, "tests", "windows", "preview_host.exe")
WINDOW = (100, 80, 200, 150)
WINDOW_COLOUR = 0x3366CC


def preview_picture():
    picture = Image.open(os.path.join(SOURCE, "assets", "pictures", "preview.gif")).convert("RGB")
    return [[(r << 16) | (g << 8) | b for r, g, b in (picture.getpixel((x, y)) for x in range(picture.width))]
            for y in range(picture.height)]


def wine_path(path):
    return "Z:" + path.replace("/", "\\")


class Preview(ProgramTest):
    def test_paints_the_picture_into_the_top_left_corner_of_a_window_of_its_process(self):
        expected = preview_picture()
        self.assertEqual((len(expected[0]), len(expected)), (151, 119))
        for switch in ("/p ", "/P:", "/p9"):
            with self.subTest(switch=switch):
                handle, pixels_file = tempfile.mkstemp(prefix="pelandra-preview-")
                os.close(handle)
                os.remove(pixels_file)
                try:
                    host = self.start(HOST, "--in-process", wine_path(pixels_file), switch)
                    self.assertEnds(host)
                    with open(pixels_file) as rows:
                        pixels = [[int(value, 16) for value in row.split()] for row in rows]
                finally:
                    if os.path.exists(pixels_file):
                        os.remove(pixels_file)
                self.assertEqual(len(pixels), 150)
                self.assertEqual([row[:151] for row in pixels[:119]], expected)
                # Beyond the 160 x 120 block the window keeps its own colour.
                self.assertEqual({value for row in pixels[120:] for value in row}, {WINDOW_COLOUR})
                self.assertEqual({value for row in pixels for value in row[160:]}, {WINDOW_COLOUR})

    def test_across_processes_it_ends_cleanly_and_paints_nothing_outside_the_window(self):
        folder = ProgramFolder("")
        handle, window_file = tempfile.mkstemp(prefix="pelandra-host-")
        os.close(handle)
        os.remove(window_file)
        try:
            self.start(HOST, wine_path(window_file))
            window = wait_for(lambda: os.path.exists(window_file) and open(window_file).read().strip())
            self.assertTrue(window, "the host window never showed")
            before = wait_for(lambda: (lambda shot: shot if shot.getpixel((WINDOW[0] + 5, WINDOW[1] + 5)) ==
                                       (0x33, 0x66, 0xCC) else None)(screen()))
            self.assertIsNotNone(before, "the host window never showed its colour")
            saver = self.start(folder.program("pelandra.scr"), "/p " + window)
            self.assertEnds(saver)
            after = screen()
            left, top, width, height = WINDOW
            blank = Image.new("RGB", (width, height))
            before.paste(blank, (left, top))
            after.paste(blank, (left, top))
            self.assertEqual(list(before.getdata()), list(after.getdata()))
        finally:
            folder.remove()
            if os.path.exists(window_file):
                os.remove(window_file)


if __name__ == "__main__":
    unittest.main()
