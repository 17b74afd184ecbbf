#!/usr/bin/env python3
"""The full-screen saver on a Wayland desktop, through XWayland.

A headless sway (no screen, software rendering, no input devices) runs as an
unprivileged user, since sway refuses to run as root; the saver runs on its
XWayland as that user, from a program folder of its own. Two sessions: the
first ends on a key (wtype), the second on pointer moves (a virtual pointer,
tests/wayland/virtual_pointer.py). Each must cover the output, show the scene
(read back with grim: the logo in the bottom-right corner, the title at the
top centre, exactly as their pictures hold them) and count the session in
the settings file.

    test_sway.py PROGRAM_FOLDER

Exits with 77 (skipped) only when sway cannot run on this machine at all.
"""
import json
import os
import pwd
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

from PIL import Image

SKIP = 77
WIDTH, HEIGHT = 1280, 720
TRANSPARENT = (0, 255, 0)
SETTINGS = "[settings]\nscHeartAmt=10\n\n[applic]\nappdisplay=1\nappcurrent=0\nappalert=5\n"
HERE = os.path.dirname(os.path.abspath(__file__))


class CannotRun(Exception):
    """Sway cannot start here; the reason is the message."""


def eventually(check, seconds):
    deadline = time.monotonic() + seconds
    while True:
        result = check()
        if result or time.monotonic() > deadline:
            return result
        time.sleep(0.1)


def setting(text, key):
    for line in text.splitlines():
        if line.startswith(key + "="):
            return line[len(key) + 1 :]
    return ""


class Sway:
    """A headless sway with XWayland, run by an unprivileged user."""

    def __init__(self, work):
        self.work = work
        self.user = self._user()
        info = pwd.getpwnam(self.user)
        self.uid, self.gid = info.pw_uid, info.pw_gid
        # Its home, for what sway and XWayland write, and its runtime folder
        # (the Wayland socket), which must be its own and closed to others.
        self.home = os.path.join(work, "home")
        self.runtime = os.path.join(work, "runtime")
        os.mkdir(self.home)
        os.mkdir(self.runtime, 0o700)
        for path in (self.home, self.runtime):
            os.chown(path, self.uid, self.gid)
        self.display_file = os.path.join(self.home, "display")
        config = os.path.join(work, "sway.config")
        with open(config, "w") as out:
            out.write(
                "xwayland enable\n"
                f"output HEADLESS-1 resolution {WIDTH}x{HEIGHT}\n"
                "default_border none\n"
                # Sway gives what it starts its XWayland's DISPLAY.
                f'exec printenv DISPLAY > "{self.display_file}"\n'
            )
        os.chmod(config, 0o644)
        self.log_path = os.path.join(work, "sway.log")
        self.log = open(self.log_path, "w")
        self.process = subprocess.Popen(
            self.as_user(["sway", "-c", config]),
            env={
                "PATH": "/usr/sbin:/usr/bin:/sbin:/bin",
                "HOME": self.home,
                "XDG_RUNTIME_DIR": self.runtime,
                "WLR_BACKENDS": "headless",
                "WLR_RENDERER": "pixman",
                "WLR_LIBINPUT_NO_DEVICES": "1",
            },
            stdout=self.log,
            stderr=subprocess.STDOUT,
            start_new_session=True,
        )
        self.wayland_display = eventually(self._socket, 20)
        if not self.wayland_display:
            self.stop()
            raise CannotRun("sway did not start: " + self.log_tail())
        self.display = eventually(self._x_display, 20)
        if not self.display:
            self.stop()
            raise CannotRun("sway started no XWayland: " + self.log_tail())

    @staticmethod
    def _user():
        if os.geteuid() != 0:
            return pwd.getpwuid(os.geteuid()).pw_name
        try:
            pwd.getpwnam("nobody")
            return "nobody"
        except KeyError:
            name = "pelandra-wayland"
            try:
                pwd.getpwnam(name)
            except KeyError:
                subprocess.run(["useradd", "--system", "--no-create-home", "--shell", "/usr/sbin/nologin", name],
                               check=True)
            return name

    def as_user(self, argv):
        return ["runuser", "-u", self.user, "--"] + argv if os.geteuid() == 0 else argv

    def _socket(self):
        if self.process.poll() is not None:
            return None
        for name in sorted(os.listdir(self.runtime)):
            if name.startswith("wayland-") and not name.endswith(".lock"):
                return name
        return None

    def _x_display(self):
        if self.process.poll() is not None:
            return None
        try:
            with open(self.display_file) as given:
                return given.read().strip()
        except OSError:
            return None

    def log_tail(self):
        self.log.flush()
        with open(self.log_path) as text:
            lines = [line for line in text.read().splitlines() if "Failed to bind socket" not in line]
        return "\n".join(lines[-15:])

    def client_environment(self):
        """For the test's own Wayland clients (grim, wtype, swaymsg)."""
        env = dict(os.environ)
        env.update(XDG_RUNTIME_DIR=self.runtime, WAYLAND_DISPLAY=self.wayland_display)
        sockets = [name for name in os.listdir(self.runtime) if name.startswith("sway-ipc.")]
        if sockets:
            env["SWAYSOCK"] = os.path.join(self.runtime, sockets[0])
        return env

    def run(self, argv):
        return subprocess.run(argv, env=self.client_environment(), capture_output=True, text=True, timeout=30)

    def screenshot(self):
        path = os.path.join(self.work, "screen.png")
        if self.run(["grim", path]).returncode != 0:
            return None
        with Image.open(path) as picture:
            return picture.convert("RGB")

    def window_of_class(self, window_class):
        """The tree node of the XWayland window of that class, or None."""
        result = self.run(["swaymsg", "-r", "-t", "get_tree"])
        if result.returncode != 0:
            return None
        stack = [json.loads(result.stdout)]
        while stack:
            node = stack.pop()
            if (node.get("window_properties") or {}).get("class") == window_class:
                return node
            stack.extend(node.get("nodes", []) + node.get("floating_nodes", []))
        return None

    def stop(self):
        if self.process.poll() is None:
            if self.wayland_display_known():
                self.run(["swaymsg", "exit"])
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                pass
        if self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGTERM)
            self.process.wait(10)
        self.log.close()

    def wayland_display_known(self):
        return bool(getattr(self, "wayland_display", None))


class Picture:
    """One of the scene's pictures at scale 1, as the program folder holds it."""

    def __init__(self, path):
        with Image.open(path) as picture:
            self.picture = picture.convert("RGB")
        self.width, self.height = self.picture.size

    def shown_at(self, screen, left, top):
        """True when every pixel of the picture but its transparent green is on the screen there."""
        for y in range(self.height):
            for x in range(self.width):
                pixel = self.picture.getpixel((x, y))
                if pixel != TRANSPARENT and screen.getpixel((left + x, top + y)) != pixel:
                    return False
        return True


class SaverOnSway(unittest.TestCase):
    sway = None

    work = None

    def setUp(self):
        # A program folder the user may write in: a session writes its count
        # into the settings file beside the program.
        source = sys.argv[1]
        self.folder = os.path.join(self.work, "program-" + self._testMethodName)
        os.mkdir(self.folder)
        shutil.copy2(os.path.join(source, "pelandra"), self.folder)
        shutil.copytree(os.path.join(source, "orvanesoftware"), os.path.join(self.folder, "orvanesoftware"))
        with open(self.settings_path(), "w") as out:
            out.write(SETTINGS)
        for root, folders, files in os.walk(self.folder):
            for name in [root] + [os.path.join(root, entry) for entry in folders + files]:
                os.chown(name, self.sway.uid, self.sway.gid)
        self.assets = os.path.join(self.folder, "orvanesoftware", "pelandra")
        self.saver = None
        self.saver_log = os.path.join(self.work, self._testMethodName + ".log")

    def tearDown(self):
        if self.saver and self.saver.poll() is None:
            os.killpg(self.saver.pid, signal.SIGKILL)
            self.saver.wait()

    def settings_path(self):
        return os.path.join(self.folder, "pelandra.ini")

    def sessions_counted(self):
        with open(self.settings_path()) as text:
            return setting(text.read(), "appcurrent")

    def start_session(self):
        env = {"PATH": "/usr/sbin:/usr/bin:/sbin:/bin", "HOME": self.sway.home, "DISPLAY": self.sway.display}
        # A sanitizer build reads its options from the environment.
        for name in ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"):
            if name in os.environ:
                env[name] = os.environ[name]
        with open(self.saver_log, "w") as log:
            self.saver = subprocess.Popen(
                self.sway.as_user([os.path.join(self.folder, "pelandra"), "/s"]),
                env=env,
                stdout=log,
                stderr=subprocess.STDOUT,
                cwd=self.folder,
                start_new_session=True,
            )

    def output(self):
        with open(self.saver_log) as text:
            return text.read()

    def expect_scene_covering_the_output(self):
        window = eventually(lambda: self.sway.window_of_class("PelandraSaver"), 15)
        self.assertIsNotNone(window, "no window of the saver on the output: " + self.output())
        self.assertEqual(window.get("name"), "Pelandra")
        self.assertEqual(window.get("shell"), "xwayland")
        self.assertEqual(window.get("fullscreen_mode"), 1, "not full screen")
        rect = window["rect"]
        self.assertEqual((rect["x"], rect["y"], rect["width"], rect["height"]), (0, 0, WIDTH, HEIGHT))
        logo = Picture(os.path.join(self.assets, "logo.bmp"))
        title = Picture(os.path.join(self.assets, "title.bmp"))

        def scene_shown():
            screen = self.sway.screenshot()
            return (
                screen is not None
                and screen.size == (WIDTH, HEIGHT)
                and logo.shown_at(screen, WIDTH - logo.width, HEIGHT - logo.height)
                and title.shown_at(screen, (WIDTH - title.width) // 2, 0)
            )

        self.assertTrue(eventually(scene_shown, 15), "the scene is not on the output: " + self.output())
        self.assertIsNone(self.saver.poll(), "the session ended by itself: " + self.output())

    def expect_ended_and_counted(self):
        self.assertEqual(self.saver.returncode, 0, self.output())
        self.assertEqual(self.sessions_counted(), "1")
        # Its window has gone from the output.
        self.assertTrue(eventually(lambda: self.sway.window_of_class("PelandraSaver") is None, 10))

    # Keeps giving the input until the session ends, a few seconds apart: the
    # first key may reach XWayland before it has read the new keyboard's map.
    def end_with(self, give_input):
        for _ in range(5):
            give_input()
            try:
                self.saver.wait(3)
                return
            except subprocess.TimeoutExpired:
                pass
        self.fail("the session did not end: " + self.output())

    def test_a_key_ends_the_session_and_counts_it(self):
        self.start_session()
        self.expect_scene_covering_the_output()
        self.end_with(lambda: self.sway.run(["wtype", "-s", "200", "-k", "a", "-s", "200"]))
        self.expect_ended_and_counted()

    def test_pointer_moves_end_the_session_and_count_it(self):
        self.start_session()
        self.expect_scene_covering_the_output()
        # Ten moves of 10 pixels, 0.1 s apart: the fifth counted one ends it.
        mover = [sys.executable, os.path.join(HERE, "virtual_pointer.py"), "10", "10", "10", "0.1"]
        moved = self.sway.run(mover)
        self.assertEqual(moved.returncode, 0, moved.stderr)
        try:
            self.saver.wait(10)
        except subprocess.TimeoutExpired:
            self.fail("the moves did not end the session: " + self.output())
        self.expect_ended_and_counted()


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: test_sway.py PROGRAM_FOLDER")
    missing = [tool for tool in ("sway", "Xwayland", "grim", "wtype", "swaymsg") if shutil.which(tool) is None]
    if missing:
        print("skipped: not installed: " + ", ".join(missing) + " (tools/install-deps.sh installs them)")
        sys.exit(SKIP)
    work = tempfile.mkdtemp(prefix="pelandra-sway-")
    os.chmod(work, 0o755)
    try:
        # One sway for both sessions; one that cannot start skips them.
        try:
            SaverOnSway.sway = Sway(work)
        except CannotRun as reason:
            print("skipped: " + str(reason))
            sys.exit(SKIP)
        SaverOnSway.work = work
        try:
            result = unittest.main(argv=sys.argv[:1], exit=False, verbosity=2).result
        finally:
            SaverOnSway.sway.stop()
        sys.exit(0 if result.wasSuccessful() else 1)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
