"""A full-screen session of pelandra.scr under Wine: it shows the scene over
the whole screen, animates it, and ends on a key, on a click and on a burst
of pointer moves, each time counting the session in the settings file."""
import os
import time
import unittest

from PIL import Image

from wine_desktop import ProgramFolder, ProgramTest, SOURCE, screen, wait_for, wait_for_window, xdotool

SETTINGS = "[settings]\r\nscHeartAmt=10\r\n\r\n[applic]\r\nappdisplay=1\r\nappcurrent=0\r\nappalert=5\r\n"
GREEN = (0, 255, 0)
# The settings after one session: only the count has changed.
COUNTED = {("settings", "scheartamt"): "10", ("applic", "appdisplay"): "1", ("applic", "appcurrent"): "1",
           ("applic", "appalert"): "5"}


def sprite_pixels(name):
    """The picture's pixels that show (every one but the key colour)."""
    picture = Image.open(os.path.join(SOURCE, "assets", "orvanesoftware", "pelandra", name)).convert("RGB")
    return picture, [(x, y) for y in range(picture.height) for x in range(picture.width)
                     if picture.getpixel((x, y)) != GREEN]


class SaverSession(ProgramTest):
    def setUp(self):
        super().setUp()
        self.folder = ProgramFolder(SETTINGS)
        # The pointer stands still in the middle, so that no move counts.
        xdotool("mousemove", "960", "540")

    def tearDown(self):
        super().tearDown()
        self.folder.remove()

    def start_session(self):
        self.session = self.start(self.folder.program("pelandra.scr"), "/s")
        self.logo, self.logo_shown = sprite_pixels("logo.bmp")
        self.title, self.title_shown = sprite_pixels("title.bmp")
        found = wait_for(self.scene_is_shown, step=0.2)
        self.assertTrue(found, "the scene never covered the screen")

    def scene_is_shown(self):
        shot = screen()
        if shot.size != (1920, 1080):
            return None
        logo_at = (1920 - self.logo.width, 1080 - self.logo.height)
        title_at = ((1920 - self.title.width) // 2, 0)
        for picture, shown, (left, top) in ((self.logo, self.logo_shown, logo_at),
                                            (self.title, self.title_shown, title_at)):
            for x, y in shown[::7]:
                if shot.getpixel((left + x, top + y)) != picture.getpixel((x, y)):
                    return None
        return shot

    def test_the_scene_covers_the_screen_and_animates(self):
        self.start_session()
        first = screen()
        # The logo and the title stand still over the rising hearts.
        self.assertTrue(self.scene_is_shown())
        moved = wait_for(lambda: screen() != first, step=0.1)
        self.assertTrue(moved, "nothing moved on the screen")
        xdotool("key", "a")
        self.assertEnds(self.session)

    def test_a_burst_of_pointer_moves_ends_the_session(self):
        self.start_session()
        # Moves further than 3 window units, a tenth of a second apart, so
        # that the system reports each one rather than only the last.
        for step in range(8):
            if self.session.poll() is not None:
                break
            xdotool("mousemove", str(960 + 20 * (step + 1)), "540", "sleep", "0.1")
        self.assertEnds(self.session)
        self.assertEqual(self.folder.values(), COUNTED)

    def test_a_missing_picture_shows_the_missing_files_message_and_ends(self):
        os.remove(os.path.join(self.folder.path, "orvanesoftware", "pelandra", "background.bmp"))
        session = self.start(self.folder.program("pelandra.scr"), "/s")
        box = wait_for_window("#32770", title="Pelandra Screen Saver")
        self.assertIsNotNone(box, "no message box")
        xdotool("key", "Return")
        self.assertEnds(session)

    def test_a_second_copy_ends_at_once_while_the_first_runs_on(self):
        self.start_session()
        second = self.start(self.folder.program("pelandra.scr"), "/s")
        self.assertEnds(second)
        self.assertIsNone(self.session.poll())
        xdotool("key", "a")
        self.assertEnds(self.session)
        # Only the session that ran is counted.
        self.assertEqual(self.folder.values(), COUNTED)

    def test_a_key_ends_the_session_and_counts_it(self):
        self.start_session()
        self.assertIsNone(self.session.poll())
        xdotool("key", "space")
        self.assertEnds(self.session)
        self.assertEqual(self.folder.values(), COUNTED)

    def test_a_click_ends_the_session_and_counts_it(self):
        self.start_session()
        time.sleep(0.5)
        self.assertIsNone(self.session.poll(), "the session ended before the click")
        xdotool("click", "1")
        self.assertEnds(self.session)
        self.assertEqual(self.folder.values(), COUNTED)

    def test_another_program_coming_to_the_foreground_ends_the_session_and_counts_it(self):
        self.start_session()
        time.sleep(0.5)
        self.assertIsNone(self.session.poll(), "the session ended before the other program started")
        # Started as a timer or a notification would start it, with no key
        # or click on the saver.
        self.start("notepad.exe")
        self.assertEnds(self.session)
        self.assertEqual(self.folder.values(), COUNTED)


if __name__ == "__main__":
    unittest.main()
