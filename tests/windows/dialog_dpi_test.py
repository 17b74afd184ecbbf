"""The settings dialog and the mailer under Wine at 96, 120, 144 and 192 dots
per inch (the prefix's LogPixels): each window and its controls grow with the
resolution, every caption on the screen reads back whole by OCR, and each
dialog shows the version of its picture drawn for the resolution."""
import difflib
import os
import re
import subprocess
import tempfile
import unittest

from PIL import Image, ImageChops

from wine_desktop import (ENVIRONMENT, PROBE, SOURCE, ProgramFolder, ProgramTest, find_window, laid_over, screen,
                          set_registry, wait_for, wait_for_window)

DESKTOP_KEY = "HKCU\\Control Panel\\Desktop"
RESOLUTIONS = (96, 120, 144, 192)
# Each dialog: the program and its switch, its window class, its inner size
# at 96 dots per inch, its picture.
DIALOGS = {
    "settings": (("pelandra.scr", "/c"), "PelandraSettings", (203, 179), "settings_logo"),
    "mailer": (("pelandrasend.exe",), "PelandraSend", (400, 489), "mailer"),
}
# The version of a picture each resolution shows: the largest drawn that is
# not above dpi / 96.
PICTURE_SUFFIX = {96: "", 120: "", 144: "@1.5x", 192: "@2x"}
# Controls that show a caption of their own; a group box's is its border's.
CAPTIONED = ("Static", "Button")


def logical_resolution():
    """The prefix's LogPixels, or None when it has none of its own."""
    out = subprocess.run(["wine", "reg", "query", DESKTOP_KEY, "/v", "LogPixels"], env=ENVIRONMENT,
                         capture_output=True, text=True).stdout
    found = re.search(r"LogPixels\s+REG_DWORD\s+0x([0-9a-fA-F]+)", out)
    return int(found.group(1), 16) if found else None


def set_logical_resolution(dpi):
    if dpi is None:
        subprocess.run(["wine", "reg", "delete", DESKTOP_KEY, "/v", "LogPixels", "/f"], env=ENVIRONMENT,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    else:
        set_registry(DESKTOP_KEY, "LogPixels", str(dpi), "REG_DWORD")


def controls(window_class):
    """The visible controls of the window: (class, left, top, width, height, text)."""
    out = subprocess.run(["wine", PROBE, "--children", window_class], env=ENVIRONMENT, capture_output=True,
                         text=True).stdout
    found = []
    for line in out.splitlines():
        if line.startswith("child "):
            _, kind, left, top, width, height, *text = line.split(" ", 6)
            found.append((kind, int(left), int(top), int(width), int(height), text[0] if text else ""))
    return found


def shown_text(caption):
    """A caption as the control shows it: "&" marks the access key, "&&" is one "&"."""
    return re.sub(r"&(.)", r"\1", caption)


def words(text):
    return " ".join(text.split())


# The pictures' files: the settings logo is opaque, the mailer's picture has
# a transparent ground.
PICTURE_FILE_TYPE = {"settings_logo": ".bmp", "mailer": ".png"}


def read_back(picture):
    """The text OCR finds on a picture of one control, enlarged so that the
    smallest letters are large enough to read."""
    scale = max(1, 96 // min(picture.height, 96) + 1)
    large = picture.convert("L").resize((picture.width * scale * 2, picture.height * scale * 2), Image.LANCZOS)
    handle, path = tempfile.mkstemp(suffix=".png")
    os.close(handle)
    try:
        large.save(path)
        out = subprocess.run(["tesseract", path, "-", "--psm", "6"], capture_output=True, text=True).stdout
    finally:
        os.remove(path)
    return words(out)


class DialogsAtEveryResolution(ProgramTest):
    def setUp(self):
        super().setUp()
        self.folder = ProgramFolder("[settings]\r\nscHeartAmt=10\r\n")
        # The prefix is shared with the other tests: its resolution goes back
        # to what it was however the test ends.
        self.saved = logical_resolution()
        self.addCleanup(set_logical_resolution, self.saved)

    def tearDown(self):
        super().tearDown()
        self.folder.remove()

    def open(self, dialog):
        arguments, window_class, _, _ = DIALOGS[dialog]
        program = self.start(self.folder.program(arguments[0]), *arguments[1:])
        window = wait_for_window(window_class)
        self.assertIsNotNone(window, f"{dialog} never showed")
        return program, window

    def close(self, program, window_class):
        program.kill()
        program.wait()
        wait_for(lambda: find_window(window_class) is None)

    def test_each_dialog_grows_with_the_resolution_and_shows_every_caption_whole(self):
        for dpi in RESOLUTIONS:
            set_logical_resolution(dpi)
            for dialog, (_, window_class, (width, height), picture) in DIALOGS.items():
                with self.subTest(dpi=dpi, dialog=dialog):
                    program, window = self.open(dialog)
                    try:
                        self.check(dialog, window_class, window, dpi, width, height)
                        self.check_picture(window, window_class, dpi, picture)
                    finally:
                        self.close(program, window_class)

    def check(self, dialog, window_class, window, dpi, width, height):
        scale = dpi / 96
        self.assertLessEqual(abs(window.width - width * scale), 1, (window.width, window.height))
        self.assertLessEqual(abs(window.height - height * scale), 1, (window.width, window.height))
        # Let the window paint before it is read.
        wait_for(lambda: False, 0.5)
        shot = screen(window.x, window.y, window.width, window.height)
        captioned = [c for c in controls(window_class) if c[0] in CAPTIONED and c[5].strip()]
        self.assertGreater(len(captioned), 2, "the dialog's controls were not found")
        report = []
        for kind, left, top, control_width, control_height, caption in captioned:
            # The web-site button sets the vendor's domain at 6 to 6.5 points to
            # fit, about 9 pixels high at 120 dots per inch, where OCR guesses
            # letters; its fit is checked by the caption test of saver_tests.
            if caption.startswith("Visit ") and caption != "Visit web site" and dpi < 144:
                continue
            expected = words(shown_text(caption))
            # A button's text stands inside its raised edge.
            inset = 2 * round(scale) if kind == "Button" else 0
            picture = shot.crop((left + inset, top + inset, left + control_width - inset,
                                 top + control_height - inset))
            seen = read_back(picture)
            report.append(f"{dpi} {dialog} {expected!r}: {seen!r}")
            # OCR may misread a letter of a long text; a caption cut short
            # loses whole words at its end.
            similarity = difflib.SequenceMatcher(None, expected.lower(), seen.lower()).ratio()
            self.assertGreaterEqual(similarity, 0.9, f"{expected!r} reads {seen!r} at {dpi} dpi")
            self.assertTrue(seen.lower().endswith(expected.split()[-1].lower()[-3:]),
                            f"{expected!r} reads {seen!r} at {dpi} dpi")
        if os.environ.get("PELANDRA_OCR_REPORT"):
            with open(os.environ["PELANDRA_OCR_REPORT"], "a") as out:
                out.write(f"{dpi} {dialog} inner {window.width}x{window.height}\n" + "\n".join(report) + "\n")

    def check_picture(self, window, window_class, dpi, name):
        """The picture's version for the resolution, centred in the place its
        size at 96 dots per inch takes at this one, pixel for pixel."""
        shown = [c for c in controls(window_class) if c[0] == "PelandraPicture"]
        self.assertEqual(len(shown), 1)
        _, left, top, width, height, _ = shown[0]
        extension = PICTURE_FILE_TYPE[name]
        at_1 = Image.open(os.path.join(SOURCE, "assets", "pictures", name + extension))
        version = Image.open(os.path.join(SOURCE, "assets", "pictures", name + PICTURE_SUFFIX[dpi] + extension))
        x = left + (round(at_1.width * dpi / 96) - version.width) // 2
        y = top + (round(at_1.height * dpi / 96) - version.height) // 2
        self.assertLessEqual(x - left + version.width, width)
        self.assertLessEqual(y - top + version.height, height)
        shot = screen(window.x + x, window.y + y, version.width, version.height)
        if version.mode == "RGBA":
            # A picture with a transparent ground stands on the dialog's face
            # colour, whatever the system's is: the one just beside it.
            face = screen(window.x + x - 2, window.y + y + version.height - 1, 1, 1).getpixel((0, 0))
            version = laid_over(version, face)
        version = version.convert("RGB")
        # The box that holds the focus draws its dotted frame on its edge.
        inside = (1, 1, version.width - 1, version.height - 1)
        self.assertIsNone(ImageChops.difference(shot.crop(inside), version.crop(inside)).getbbox(),
                          f"{name}{PICTURE_SUFFIX[dpi]} at {dpi}")


if __name__ == "__main__":
    unittest.main()
