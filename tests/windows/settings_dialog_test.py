"""The settings dialog of pelandra.scr under Wine (/c and /c:HWND): the up
arrow raises the amount of hearts, and Close writes it into the settings file
and ends the program."""
import unittest

from wine_desktop import ProgramFolder, ProgramTest, screen, wait_for_window, xdotool

SETTINGS = "[settings]\r\nscHeartAmt=10\r\n\r\n[applic]\r\nappdisplay=1\r\nappcurrent=0\r\nappalert=5\r\n"

# Where the design puts the controls, in the dialog's inner pixels.
UP_ARROW = (144 + 8, 104 + 3)
DOWN_ARROW = (144 + 8, 104 + 15)
CLOSE = (120 + 36, 144 + 12)


class SettingsDialog(ProgramTest):
    def setUp(self):
        super().setUp()
        self.folder = ProgramFolder(SETTINGS)

    def tearDown(self):
        super().tearDown()
        self.folder.remove()

    def open_dialog(self, switch):
        program = self.start(self.folder.program("pelandra.scr"), switch)
        dialog = wait_for_window("PelandraSettings")
        self.assertIsNotNone(dialog, "the settings dialog never showed")
        self.assertEqual((dialog.width, dialog.height), (203, 179))
        return program, dialog

    def click(self, dialog, point):
        x, y = dialog.point(*point)
        xdotool("mousemove", str(x), str(y), "click", "1")

    def test_the_up_arrow_raises_the_amount_and_close_writes_it(self):
        for switch in ("/c", "/c:1234"):
            with self.subTest(switch=switch):
                with open(self.folder.settings_path, "w", newline="") as out:
                    out.write(SETTINGS)
                program, dialog = self.open_dialog(switch)
                self.click(dialog, UP_ARROW)
                self.click(dialog, UP_ARROW)
                self.click(dialog, DOWN_ARROW)
                self.click(dialog, UP_ARROW)
                self.click(dialog, CLOSE)
                self.assertEnds(program)
                self.assertEqual(self.folder.values()[("settings", "scheartamt")], "12")
                self.assertEqual(self.folder.values()[("applic", "appcurrent")], "0")

    def test_the_dialog_is_centred_on_the_screen(self):
        program, dialog = self.open_dialog("/c")
        # The whole window, border and title bar, stands in the middle.
        middle_x = dialog.x + dialog.width // 2
        self.assertLessEqual(abs(middle_x - 960), 4)
        shot = screen(dialog.x, dialog.y, dialog.width, dialog.height)
        # The dialog's own colour is white, as the design has it.
        self.assertEqual(shot.getpixel((4, 100)), (255, 255, 255))
        self.click(dialog, CLOSE)
        self.assertEnds(program)


if __name__ == "__main__":
    unittest.main()
