"""Where pelandra.scr keeps its settings under Wine when its program folder
cannot be written, as C:\\Windows\\System32 cannot by a normal user: in
%APPDATA%\\Pelandra\\pelandra.ini, made from the laid-down defaults once and
kept from then on; the settings dialog and the sessions both use it.

The folder is made unwritable with the immutable attribute (chattr +i), which
stops root too, as the tests' runs are; where that is not to be had, with
the folder's write permission taken away, which stops everybody else. Wine
maps neither to a read-only folder of its own: it only finds that files
cannot be made there."""
import os
import subprocess
import unittest

from wine_desktop import ENVIRONMENT, ProgramFolder, ProgramTest, settings_values, wait_for_window, xdotool

SETTINGS = "[settings]\r\nscHeartAmt=10\r\n\r\n[applic]\r\nappdisplay=1\r\nappcurrent=0\r\nappalert=5\r\n"
# Where the design puts the dialog's controls, in its inner pixels.
UP_ARROW = (144 + 8, 104 + 3)
CLOSE = (120 + 36, 144 + 12)


def user_settings_folder():
    """The unix path of %APPDATA% in the test's prefix."""
    out = subprocess.run(["wine", "cmd", "/c", "echo", "%APPDATA%"], env=ENVIRONMENT, capture_output=True,
                         text=True).stdout.strip()
    unix = subprocess.run(["winepath", "-u", out], env=ENVIRONMENT, capture_output=True, text=True).stdout.strip()
    return unix


def can_make_a_file_in(folder):
    probe = os.path.join(folder, "probe.tmp")
    try:
        with open(probe, "w"):
            pass
    except OSError:
        return False
    os.remove(probe)
    return True


class ReadOnlyProgramFolder(ProgramTest):
    def setUp(self):
        super().setUp()
        self.folder = ProgramFolder(SETTINGS)
        self.own_folder = os.path.join(user_settings_folder(), "Pelandra")
        self.own_file = os.path.join(self.own_folder, "pelandra.ini")
        self.remove_own_file()
        self.locked = []
        for path in (self.folder.settings_path, self.folder.path):
            if subprocess.run(["chattr", "+i", path], capture_output=True).returncode == 0:
                self.locked.append(path)
        if not can_make_a_file_in(self.folder.path):
            return
        os.chmod(self.folder.settings_path, 0o444)
        os.chmod(self.folder.path, 0o555)
        if can_make_a_file_in(self.folder.path):
            self.unlock()
            self.skipTest("no means here to make a folder that cannot be written")

    def unlock(self):
        for path in self.locked:
            subprocess.run(["chattr", "-i", path], check=True)
        self.locked = []
        os.chmod(self.folder.path, 0o755)

    def remove_own_file(self):
        if os.path.exists(self.own_file):
            os.remove(self.own_file)
        if os.path.isdir(self.own_folder):
            os.rmdir(self.own_folder)

    def tearDown(self):
        super().tearDown()
        self.unlock()
        self.folder.remove()
        self.remove_own_file()

    def test_the_amount_goes_to_the_users_own_file_which_sessions_then_use(self):
        program = self.start(self.folder.program("pelandra.scr"), "/c")
        dialog = wait_for_window("PelandraSettings")
        self.assertIsNotNone(dialog, "the settings dialog never showed")
        for point in (UP_ARROW, CLOSE):
            x, y = dialog.point(*point)
            xdotool("mousemove", str(x), str(y), "click", "1")
        # No message about a failed write holds the program up.
        self.assertEnds(program)
        self.assertTrue(os.path.isfile(self.own_file), "no settings file of the user's own")
        # Made from the defaults beside the program, with the new amount.
        self.assertEqual(settings_values(self.own_file), {("settings", "scheartamt"): "11", ("applic", "appdisplay"): "1",
                                                 ("applic", "appcurrent"): "0", ("applic", "appalert"): "5"})
        self.assertEqual(self.folder.settings(), SETTINGS)
        self.assertEqual(sorted(os.listdir(self.folder.path)),
                         ["orvanesoftware", "pelandra.ini", "pelandra.scr", "pelandrasend.exe"])

        # The user's file is kept as it is from then on: a session reads its
        # count (3, where the defaults hold 0) and writes the next one there.
        with open(self.own_file, newline="") as own:
            text = own.read()
        with open(self.own_file, "w", newline="") as own:
            own.write(text.replace("appcurrent=0", "appcurrent=3"))
        xdotool("mousemove", "960", "540")
        session = self.start(self.folder.program("pelandra.scr"), "/s")
        self.assertIsNotNone(wait_for_window("PelandraSaver"), "the session never showed")
        xdotool("key", "space")
        self.assertEnds(session)
        self.assertEqual(settings_values(self.own_file)[("applic", "appcurrent")], "4")
        self.assertEqual(settings_values(self.own_file)[("settings", "scheartamt")], "11")
        self.assertEqual(self.folder.settings(), SETTINGS)


if __name__ == "__main__":
    unittest.main()
