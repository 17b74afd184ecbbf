"""The tell-a-friend schedule under Wine: when the mailer is due and the
machine is online, the end of a session starts pelandrasend.exe from the
program folder and marks the schedule done; offline, or before it is due, it
only counts the session. The online state is the test seam's. The mailer
is started before the schedule is marked done, so an unmarked schedule means
no mailer was started."""
import unittest

from wine_desktop import (ENVIRONMENT, FOR_TESTS, ProgramFolder, ProgramTest, find_window, wait_for, wait_for_window,
                          xdotool)


def settings(current, alert="5", display="1"):
    return ("[settings]\r\nscHeartAmt=2\r\n\r\n[applic]\r\nappdisplay=%s\r\nappcurrent=%s\r\nappalert=%s\r\n"
            % (display, current, alert))


class TellAFriend(ProgramTest):
    def setUp(self):
        super().setUp()
        self.folder = None
        xdotool("mousemove", "960", "540")

    def tearDown(self):
        super().tearDown()
        if self.folder is not None:
            self.folder.remove()

    def session(self, stored, online):
        self.folder = ProgramFolder(stored, source=FOR_TESTS)
        environment = dict(ENVIRONMENT, PELANDRA_TEST_ONLINE="1" if online else "0")
        saver = self.start(self.folder.program("pelandra.scr"), "/s", env=environment)
        self.assertIsNotNone(wait_for_window("PelandraSaver"), "the session never showed")
        xdotool("key", "a")
        self.assertEnds(saver)
        return self.folder.values()

    def test_a_due_mailer_starts_beside_the_saver_once_online(self):
        values = self.session(settings("5"), online=True)
        self.assertEqual(values[("applic", "appdisplay")], "0")
        mailer = wait_for_window("PelandraSend")
        self.assertIsNotNone(mailer, "the mailer never showed")
        # The mailer's Never Show ends it.
        x, y = mailer.point(16 + 44, 448 + 12)
        xdotool("mousemove", str(x), str(y), "click", "1")
        self.assertTrue(wait_for(lambda: find_window("PelandraSend") is None), "the mailer stayed")

    def test_offline_the_due_mailer_waits(self):
        values = self.session(settings("5"), online=False)
        self.assertEqual(values[("applic", "appdisplay")], "1")
        self.assertEqual(values[("applic", "appcurrent")], "5")

    def test_before_it_is_due_the_session_is_counted(self):
        values = self.session(settings("3"), online=True)
        self.assertEqual(values[("applic", "appcurrent")], "4")
        self.assertEqual(values[("applic", "appdisplay")], "1")


if __name__ == "__main__":
    unittest.main()
