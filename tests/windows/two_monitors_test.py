"""pelandra.scr on a desktop of two monitors side by side, 1280 x 720 each:
the system reports both, the session's window covers the whole virtual
screen, each monitor shows a whole scene of its own (the title at its top
centre, the logo in its bottom-right corner), and a click on the second
monitor ends the session.

The two monitors are the two screens of a nested X server (Xephyr +xinerama)
on the test's display. Wine reads them from Xinerama when its X11 driver is
told not to use RandR, which knows only the first of them there. Wine keeps
the desktop's monitors for all programs of one wineserver, as the desktop
process found them, so these tests run in a prefix and under a wineserver of
their own: a copy of the run's prefix with that setting.
"""
import io
import os
import shutil
import subprocess
import unittest

from PIL import Image

from wine_desktop import BUILD, ENVIRONMENT, ProgramFolder, ProgramTest, SOURCE, wait_for

MONITOR_W, MONITOR_H = 1280, 720
SETTINGS = "[settings]\r\nscHeartAmt=10\r\n\r\n[applic]\r\nappdisplay=1\r\nappcurrent=0\r\nappalert=5\r\n"
GREEN = (0, 255, 0)
PROBES = os.path.join(BUILD, "tests", "windows")


def nested_display():
    """Starts Xephyr with two screens joined by Xinerama on the test's
    display; the process and the display's name."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xephyr", "-displayfd", str(write_end), "-screen", f"{MONITOR_W}x{MONITOR_H}",
                               "-screen", f"{MONITOR_W}x{MONITOR_H}", "+xinerama", "-noreset", "-nolisten", "tcp"],
                              pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as numbers:
        number = numbers.readline().strip()
    if not number:
        server.kill()
        server.wait()
        raise RuntimeError("Xephyr did not start")
    return server, ":" + number


def two_monitor_prefix():
    """The run's prefix copied once, with Wine's X11 driver reading the
    monitors from Xinerama."""
    prefix = os.environ["WINEPREFIX"].rstrip("/") + "-two-monitors"
    stamp = os.path.join(prefix, ".pelandra-two-monitors")
    if not os.path.exists(stamp):
        shutil.rmtree(prefix, ignore_errors=True)
        shutil.copytree(os.environ["WINEPREFIX"], prefix, symlinks=True)
        environment = {k: v for k, v in ENVIRONMENT.items() if k != "DISPLAY"}
        environment["WINEPREFIX"] = prefix
        subprocess.run(["wine", "reg", "add", r"HKCU\Software\Wine\X11 Driver", "/v", "UseXRandR", "/d", "N", "/f"],
                       env=environment, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], env=environment, check=True)
        open(stamp, "w").close()
    return prefix


def sprite(name):
    """The picture and its pixels that show (all but the key colour)."""
    picture = Image.open(os.path.join(SOURCE, "assets", "orvanesoftware", "pelandra", name)).convert("RGB")
    return picture, [(x, y) for y in range(picture.height) for x in range(picture.width)
                     if picture.getpixel((x, y)) != GREEN]


class TwoMonitors(ProgramTest):
    @classmethod
    def setUpClass(cls):
        cls.server, display = nested_display()
        cls.env = dict(ENVIRONMENT, DISPLAY=display, WINEPREFIX=two_monitor_prefix())
        subprocess.run(["wineserver", "-p"], env=cls.env, check=True)
        # The first program also starts Wine's own services, which keep the
        # output they were given: not a pipe of the probes'.
        subprocess.run(["wine", "cmd.exe", "/c", "exit", "0"], env=cls.env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)

    @classmethod
    def tearDownClass(cls):
        subprocess.run(["wineserver", "-k"], env=cls.env)
        subprocess.run(["wineserver", "-w"], env=cls.env)
        cls.server.kill()
        cls.server.wait()

    def setUp(self):
        super().setUp()
        self.folder = ProgramFolder(SETTINGS)
        self.xdotool("mousemove", str(MONITOR_W), str(MONITOR_H // 2))

    def tearDown(self):
        super().tearDown()
        self.folder.remove()

    def xdotool(self, *arguments):
        subprocess.run(["xdotool", *arguments], check=True, env=self.env)

    def screen(self):
        out = subprocess.run(["import", "-window", "root", "png:-"], check=True, capture_output=True,
                             env=self.env).stdout
        return Image.open(io.BytesIO(out)).convert("RGB")

    def probe(self, *arguments):
        result = subprocess.run(["wine", *arguments], env=self.env, capture_output=True, text=True, timeout=60)
        return result.stdout.replace("\r", "")

    def whole_scene_on(self, shot, left):
        """Whether the monitor whose left edge is `left` shows the title at its
        top centre and the logo in its bottom-right corner."""
        for picture, shown, (x0, y0) in (
                (self.title, self.title_shown, (left + (MONITOR_W - self.title.width) // 2, 0)),
                (self.logo, self.logo_shown, (left + MONITOR_W - self.logo.width, MONITOR_H - self.logo.height))):
            if any(shot.getpixel((x0 + x, y0 + y)) != picture.getpixel((x, y)) for x, y in shown[::5]):
                return False
        return True

    def test_the_system_reports_both_monitors(self):
        self.assertEqual(self.probe(os.path.join(PROBES, "monitor_probe.exe")),
                         "desktop 2560 720\nmonitor 0 0 1280 720 96\nmonitor 1280 0 1280 720 96\n")

    def start_session(self):
        """Starts a session; its window's inner area once the window shows,
        as (left, top, width, height)."""
        self.title, self.title_shown = sprite("title.bmp")
        self.logo, self.logo_shown = sprite("logo.bmp")
        self.session = self.start(self.folder.program("pelandra.scr"), "/s", env=self.env)
        probe = os.path.join(PROBES, "window_probe.exe")
        found = wait_for(lambda: (lambda w: w if len(w) > 5 and w[5] == "1" else None)(
            self.probe(probe, "PelandraSaver").split()), timeout=30.0, step=0.2)
        self.assertIsNotNone(found, "the session's window never showed")
        return tuple(int(v) for v in found[1:5])

    def test_each_monitor_shows_a_whole_scene(self):
        self.assertEqual(self.start_session(), (0, 0, 2 * MONITOR_W, MONITOR_H), "the window does not cover both")
        shown = wait_for(lambda: (lambda shot: self.whole_scene_on(shot, 0) and self.whole_scene_on(shot, MONITOR_W))(
            self.screen()), timeout=30.0, step=0.2)
        self.assertTrue(shown, "the monitors do not each show a whole scene")
        self.xdotool("key", "x")
        self.assertEnds(self.session)

    def test_a_click_on_the_second_monitor_ends_the_session(self):
        self.start_session()
        # The logo in the screen's bottom-right corner: the frames are drawn.
        drawn = wait_for(lambda: (lambda shot: all(
            shot.getpixel((2 * MONITOR_W - self.logo.width + x, MONITOR_H - self.logo.height + y)) ==
            self.logo.getpixel((x, y)) for x, y in self.logo_shown[::5]))(self.screen()), timeout=30.0, step=0.2)
        self.assertTrue(drawn, "the scene was never drawn")
        self.assertIsNone(self.session.poll())
        self.xdotool("mousemove", str(MONITOR_W + 500), "300", "click", "1")
        self.assertEnds(self.session)
        self.assertEqual(self.folder.values()[("applic", "appcurrent")], "1")


if __name__ == "__main__":
    unittest.main()
