"""The mailer pelandrasend.exe under Wine: Submit with the fields filled in
opens the percent-encoded submission address in the browser (a recording
one) and ends the program, or, when no browser can be started, says so and
keeps the window; Never Show ends it at once."""
import os
import subprocess
import tempfile
import unittest

from wine_desktop import (ENVIRONMENT, ProgramFolder, ProgramTest, delete_registry, find_window, set_registry,
                          wait_for, wait_for_window, xdotool)

VENDOR = os.environ["PELANDRA_VENDOR_URL"]
BROWSER_KEY = "HKCU\\Software\\Wine\\WineBrowser"
# The command by which the system opens an address of the vendor's scheme.
OPEN_COMMAND_KEY = "HKCR\\" + VENDOR.split(":", 1)[0] + "\\shell\\open\\command"
RECORDING_BROWSER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "recording-browser.sh")


def within_frame(x, y):
    """A point of a control inside the mailer's frame, in inner pixels."""
    return 16 + x, 77 + y


FRIEND_1 = within_frame(72 + 20, 40 + 9)
FRIEND_3 = within_frame(72 + 20, 88 + 9)
FIRST_NAME = within_frame(80 + 20, 192 + 9)
YOUR_EMAIL = within_frame(80 + 20, 328 + 9)
SUBMIT = (312 + 36, 448 + 12)
NEVER_SHOW = (16 + 44, 448 + 12)


class Mailer(ProgramTest):
    def setUp(self):
        super().setUp()
        self.folder = ProgramFolder("")
        handle, self.record = tempfile.mkstemp(prefix="pelandra-browser-")
        os.close(handle)
        os.remove(self.record)
        # Wine's browser launcher opens web addresses with this program.
        set_registry(BROWSER_KEY, "Browsers", RECORDING_BROWSER)
        self.environment = dict(ENVIRONMENT, PELANDRA_BROWSER_RECORD=self.record)

    def tearDown(self):
        super().tearDown()
        delete_registry(BROWSER_KEY, "Browsers")
        self.folder.remove()
        if os.path.exists(self.record):
            os.remove(self.record)

    def open_mailer(self):
        program = self.start(self.folder.program("pelandrasend.exe"), env=self.environment)
        window = wait_for_window("PelandraSend")
        self.assertIsNotNone(window, "the mailer never showed")
        self.assertEqual((window.width, window.height), (400, 489))
        return program, window

    def type_into(self, window, point, text):
        x, y = window.point(*point)
        xdotool("mousemove", str(x), str(y), "click", "1")
        xdotool("type", "--delay", "20", text)

    def recorded(self):
        if not os.path.exists(self.record):
            return None
        with open(self.record) as record:
            return record.read().splitlines()

    def test_submit_opens_the_encoded_address_and_ends(self):
        program, window = self.open_mailer()
        self.type_into(window, FRIEND_1, "a b@c.d")
        self.type_into(window, FRIEND_3, "f,g@h.i")
        self.type_into(window, FIRST_NAME, "Ann Lee")
        self.type_into(window, YOUR_EMAIL, "me+1@x.org")
        x, y = window.point(*SUBMIT)
        xdotool("mousemove", str(x), str(y), "click", "1")
        self.assertEnds(program)
        addresses = wait_for(self.recorded, timeout=20.0)
        self.assertEqual(addresses, [VENDOR + "/emsoftware.php?s=8&te=a%20b@c.d,,f%2Cg@h.i,,&fe=me%2B1@x.org&n=Ann%20Lee"])

    def test_a_missing_friend_is_told_in_the_systems_message_box_and_the_mailer_stays(self):
        program, window = self.open_mailer()
        x, y = window.point(*SUBMIT)
        xdotool("mousemove", str(x), str(y), "click", "1")
        # The system's message box, captioned with the program's title.
        box = wait_for_window("#32770", title="Email")
        self.assertIsNotNone(box, "no message box")
        self.assertLess(box.width, 400)
        xdotool("key", "Return")
        self.assertTrue(wait_for(lambda: find_window("#32770", "Email") is None), "the message box stayed")
        self.assertIsNone(program.poll())
        self.assertIsNone(self.recorded())
        x, y = window.point(*NEVER_SHOW)
        xdotool("mousemove", str(x), str(y), "click", "1")
        self.assertEnds(program)

    def fill_and_submit(self, window):
        self.type_into(window, FRIEND_1, "a@b.c")
        self.type_into(window, FIRST_NAME, "Ann")
        self.type_into(window, YOUR_EMAIL, "me@x.org")
        x, y = window.point(*SUBMIT)
        xdotool("mousemove", str(x), str(y), "click", "1")

    def test_a_browser_that_cannot_be_started_is_told_and_the_mailer_stays(self):
        # No program opens addresses of the vendor's scheme: the system's
        # opener has nothing to start.
        query = subprocess.run(["wine", "reg", "query", OPEN_COMMAND_KEY, "/ve"], env=ENVIRONMENT,
                               capture_output=True, text=True, check=True).stdout
        command = query.split("REG_SZ", 1)[1].strip()
        subprocess.run(["wine", "reg", "delete", OPEN_COMMAND_KEY, "/ve", "/f"], env=ENVIRONMENT, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            program, window = self.open_mailer()
            self.fill_and_submit(window)
            box = wait_for_window("#32770", title="Email")
            self.assertIsNotNone(box, "no message box; the mailer " + ("ended" if program.poll() is not None
                                                                        else "still runs"))
            xdotool("key", "Return")
            self.assertTrue(wait_for(lambda: find_window("#32770", "Email") is None), "the message box stayed")
            self.assertIsNone(program.poll(), "the mailer ended")
        finally:
            subprocess.run(["wine", "reg", "add", OPEN_COMMAND_KEY, "/ve", "/d", command, "/f"], env=ENVIRONMENT,
                           check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # With the browser back, Submit sends what the window kept.
        x, y = window.point(*SUBMIT)
        xdotool("mousemove", str(x), str(y), "click", "1")
        self.assertEnds(program)
        addresses = wait_for(self.recorded, timeout=20.0)
        self.assertEqual(addresses, [VENDOR + "/emsoftware.php?s=8&te=a@b.c,,,,&fe=me@x.org&n=Ann"])

    def test_never_show_ends_without_opening_anything(self):
        program, window = self.open_mailer()
        x, y = window.point(*NEVER_SHOW)
        xdotool("mousemove", str(x), str(y), "click", "1")
        self.assertEnds(program)
        self.assertIsNone(self.recorded())


if __name__ == "__main__":
    unittest.main()
