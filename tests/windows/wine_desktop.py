"""What the tests of the Windows programs share: the programs started under
Wine from a program folder of the test's own, the windows found through the
probe helper, pixels read back from the test's X server, and xdotool for keys
and clicks.

Every test runs on the display and in the Wine prefix that the test command
gives (DISPLAY, WINEPREFIX), with the prefix's wineserver kept up by it.
"""
import io
import os
import shutil
import subprocess
import tempfile
import time
import unittest

from PIL import Image

BUILD = os.environ["PELANDRA_WINDOWS_BUILD"]
SOURCE = os.environ["PELANDRA_SOURCE_DIR"]
SHIPPED = os.path.join(BUILD, "bin")
# The programs built with the test seam (the online state, the tick count).
FOR_TESTS = os.path.join(BUILD, "test-bin")
PROBE = os.path.join(BUILD, "tests", "windows", "window_probe.exe")
ENVIRONMENT = dict(os.environ, WINEDEBUG="-all")


# How long a program may take to show itself, to answer or to end. The first
# programs of a fresh prefix on a busy machine load Wine's libraries and
# services from cold, which can take a minute; every wait ends as soon as what
# it waits for is there, so a long limit costs a passing test nothing.
PATIENCE = 120.0


def wait_for(condition, timeout=PATIENCE, step=0.05):
    """Polls until `condition` gives something true; returns it, or None."""
    end = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            return None
        time.sleep(step)


def wine(*arguments, **options):
    return subprocess.Popen(["wine", *arguments], env=options.pop("env", ENVIRONMENT),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **options)


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True, env=ENVIRONMENT)


def screen(x=0, y=0, width=None, height=None):
    """The screen's pixels (or a part), as an RGB picture."""
    out = subprocess.run(["import", "-window", "root", "png:-"], check=True, capture_output=True).stdout
    picture = Image.open(io.BytesIO(out)).convert("RGB")
    if width is not None:
        picture = picture.crop((x, y, x + width, y + height))
    return picture


def laid_over(picture, ground):
    """A picture with transparency laid over an opaque colour as the dialogs
    do it: c * a + ground * (255 - a), divided by 255 rounding to the nearest."""
    out = Image.new("RGB", picture.size)
    source, target = picture.load(), out.load()
    for y in range(picture.height):
        for x in range(picture.width):
            *colour, alpha = source[x, y]
            target[x, y] = tuple((c * alpha + g * (255 - alpha) + 127) // 255 for c, g in zip(colour, ground))
    return out


class ProbedWindow:
    def __init__(self, line):
        handle, x, y, width, height, visible, *outer = line.split()
        self.outer = tuple(int(v) for v in outer)
        self.handle = int(handle)
        self.x, self.y, self.width, self.height = int(x), int(y), int(width), int(height)
        self.visible = visible == "1"

    def point(self, x, y):
        """A point of the window's inner area as a screen point."""
        return self.x + x, self.y + y


def find_window(window_class, title=None):
    arguments = [window_class] + ([title] if title is not None else [])
    result = subprocess.run(["wine", PROBE, *arguments], env=ENVIRONMENT, capture_output=True, text=True)
    if result.returncode != 0 or not result.stdout.strip():
        return None
    return ProbedWindow(result.stdout.strip())


def wait_for_window(window_class, timeout=PATIENCE, title=None):
    return wait_for(lambda: (lambda w: w if w is not None and w.visible else None)(find_window(window_class, title)),
                    timeout, 0.2)


def set_registry(key, name, value, kind="REG_SZ"):
    # On a busy machine Wine's reg has ended with status 1 once in a while;
    # setting a value twice does no harm, so a second try decides, and a
    # second failure shows what reg said.
    command = ["wine", "reg", "add", key, "/v", name, "/t", kind, "/d", value, "/f"]
    for attempt in range(2):
        result = subprocess.run(command, env=ENVIRONMENT, capture_output=True, text=True)
        if result.returncode == 0:
            return
    raise AssertionError("%s failed (%d): %s %s" % (" ".join(command), result.returncode, result.stdout.strip(),
                                                     result.stderr.strip()))


def delete_registry(key, name):
    subprocess.run(["wine", "reg", "delete", key, "/v", name, "/f"], env=ENVIRONMENT,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def settings_values(path):
    """Every key of a settings file with its value, by section and key in
    lower case, as the profile functions read them."""
    values, section = {}, None
    with open(path, newline="") as settings:
        for line in settings.read().splitlines():
            line = line.strip()
            if line.startswith("[") and line.endswith("]"):
                section = line[1:-1].lower()
            elif "=" in line and section is not None:
                key, value = line.split("=", 1)
                values[(section, key.strip().lower())] = value.strip()
    return values


class ProgramFolder:
    """A copy of the program folder in a temporary folder of the test's own,
    with a settings file of the test's choosing."""

    def __init__(self, settings, source=SHIPPED, doubles=None):
        self.path = tempfile.mkdtemp(prefix="pelandra-wine-")
        for name in ("pelandra.scr", "pelandrasend.exe"):
            shutil.copy(os.path.join(source, name), self.path)
        # Test doubles of system libraries, which the system finds beside
        # the program before its own.
        for name in os.listdir(doubles) if doubles else []:
            shutil.copy(os.path.join(doubles, name), self.path)
        shutil.copytree(os.path.join(SOURCE, "assets", "orvanesoftware"), os.path.join(self.path, "orvanesoftware"))
        with open(self.settings_path, "w", newline="") as out:
            out.write(settings)

    @property
    def settings_path(self):
        return os.path.join(self.path, "pelandra.ini")

    def settings(self):
        with open(self.settings_path, newline="") as settings:
            return settings.read()

    def values(self):
        return settings_values(self.settings_path)

    def program(self, name):
        return os.path.join(self.path, name)

    def remove(self):
        shutil.rmtree(self.path, ignore_errors=True)


class ProgramTest(unittest.TestCase):
    """Starts programs and makes sure none outlives its test."""

    def setUp(self):
        self.processes = []

    def tearDown(self):
        for process in self.processes:
            if process.poll() is None:
                process.kill()
                process.wait()

    def start(self, *arguments, env=None, cwd=None):
        process = wine(*arguments, env=env or ENVIRONMENT, cwd=cwd)
        self.processes.append(process)
        return process

    def assertEnds(self, process, timeout=PATIENCE):
        try:
            status = process.wait(timeout)
        except subprocess.TimeoutExpired:
            self.fail("the program did not end")
        self.assertEqual(status, 0)
