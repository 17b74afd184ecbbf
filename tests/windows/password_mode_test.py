"""The password modes of pelandra.scr under Wine. The platform family comes
from Wine's per-program version setting, the password flag from the
registry, and the 9x family's password libraries from test doubles in the
program folder (mpr.dll, a system library, is taken from there only when
Wine is told to prefer it)."""
import os
import tempfile
import unittest

from wine_desktop import (ENVIRONMENT, BUILD, ProgramFolder, ProgramTest, delete_registry, screen, set_registry,
                          wait_for, wait_for_window, xdotool)

DOUBLES = os.path.join(BUILD, "tests", "windows", "doubles")
VERSION_KEY = "HKCU\\Software\\Wine\\AppDefaults\\pelandra.scr"
DESKTOP_KEY = "HKCU\\Control Panel\\Desktop"
SETTINGS = "[settings]\r\nscHeartAmt=3\r\n\r\n[applic]\r\nappdisplay=1\r\nappcurrent=0\r\nappalert=5\r\n"


class PasswordModes(ProgramTest):
    def setUp(self):
        super().setUp()
        self.folder = ProgramFolder(SETTINGS, doubles=DOUBLES)
        work = tempfile.mkdtemp(prefix="pelandra-password-")
        self.log = os.path.join(work, "calls.txt")
        self.answer = os.path.join(work, "answer.txt")
        self.work = work
        self.environment = dict(ENVIRONMENT, PELANDRA_TEST_PASSWORD_LOG=self.log, PELANDRA_TEST_PASSWORD=self.answer)
        set_registry(DESKTOP_KEY, "ScreenSaveUsePassword", "1")
        xdotool("mousemove", "960", "540")

    def tearDown(self):
        super().tearDown()
        delete_registry(VERSION_KEY, "Version")
        delete_registry(DESKTOP_KEY, "ScreenSaveUsePassword")
        self.folder.remove()
        for name in ("calls.txt", "answer.txt"):
            path = os.path.join(self.work, name)
            if os.path.exists(path):
                os.remove(path)
        os.rmdir(self.work)

    def calls(self):
        if not os.path.exists(self.log):
            return []
        with open(self.log) as log:
            return log.read().splitlines()

    def answer_with(self, text):
        with open(self.answer, "w") as out:
            out.write(text)

    def start_session(self):
        session = self.start(self.folder.program("pelandra.scr"), "/s", env=self.environment)
        self.assertIsNotNone(wait_for_window("PelandraSaver"), "the session never showed")
        return session

    def test_the_9x_family_asks_for_the_password_and_a_refusal_keeps_the_session(self):
        set_registry(VERSION_KEY, "Version", "win98")
        self.answer_with("refuse")
        session = self.start_session()
        xdotool("key", "a")
        self.assertEqual(wait_for(lambda: self.calls()), ["verify 1 refuse"])
        # Refused: the session goes on, still covering the screen and moving.
        first = screen()
        self.assertTrue(wait_for(lambda: screen() != first), "the session stopped")
        self.assertIsNone(session.poll())
        self.answer_with("accept")
        xdotool("key", "a")
        self.assertEnds(session)
        self.assertEqual(self.calls(), ["verify 1 refuse", "verify 1 accept"])
        self.assertEqual(self.folder.values()[("applic", "appcurrent")], "1")

    def test_another_program_coming_to_the_foreground_asks_for_the_password_first(self):
        set_registry(VERSION_KEY, "Version", "win98")
        self.answer_with("accept")
        session = self.start_session()
        self.assertIsNone(session.poll())
        self.start("notepad.exe")
        self.assertEnds(session)
        self.assertEqual(self.calls(), ["verify 1 accept"])
        self.assertEqual(self.folder.values()[("applic", "appcurrent")], "1")

    def test_the_nt_family_never_asks(self):
        self.answer_with("refuse")
        session = self.start_session()
        xdotool("key", "a")
        self.assertEnds(session)
        self.assertEqual(self.calls(), [])

    def test_without_a_password_library_the_check_accepts(self):
        set_registry(VERSION_KEY, "Version", "win98")
        os.remove(self.folder.program("password.cpl"))
        session = self.start_session()
        xdotool("key", "a")
        self.assertEnds(session)
        self.assertEqual(self.calls(), [])

    def test_the_password_change_goes_to_the_system_dialog_with_the_parent_window(self):
        for switch, parent in (("/a 1234", "1234"), ("/A:77", "0"), ("/a", "0")):
            with self.subTest(switch=switch):
                if os.path.exists(self.log):
                    os.remove(self.log)
                environment = dict(self.environment, WINEDLLOVERRIDES="mpr=n,b")
                program = self.start(self.folder.program("pelandra.scr"), *switch.split(" "), env=environment)
                self.assertEnds(program)
                self.assertEqual(self.calls(), ["change SCRSAVE %s 0 0" % parent])

    def test_the_password_change_ends_cleanly_with_the_systems_library(self):
        program = self.start(self.folder.program("pelandra.scr"), "/a", "1234", env=self.environment)
        self.assertEnds(program)
        self.assertEqual(self.calls(), [])


if __name__ == "__main__":
    unittest.main()
