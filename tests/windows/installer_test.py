"""The setup program, pelandra-setup.exe, run silently under Wine as a user
runs it: it lays the zip's program folder down in the user's own programs
folder, makes Pelandra the user's screen saver and registers its
uninstaller; the saver then runs from there; the uninstaller takes every file
and key away again and gives back the screen saver it replaced."""
import os
import re
import shutil
import subprocess
import unittest
import zipfile

from PIL import Image

from wine_desktop import (BUILD, ENVIRONMENT, SOURCE, ProgramTest, delete_registry, screen, set_registry, wait_for,
                          xdotool)

SETUP = os.path.join(BUILD, "pelandra-setup.exe")
JOB_WAIT = os.path.join(BUILD, "tests", "windows", "job_wait.exe")
DESKTOP = r"HKCU\Control Panel\Desktop"
UNINSTALL = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Pelandra"
OWN = r"HKCU\Software\Pelandra"
SAVER_VALUES = ("SCRNSAVE.EXE", "ScreenSaveActive")
GREEN = (0, 255, 0)


def windows_output(*command):
    return subprocess.run(["wine", *command], env=ENVIRONMENT, check=True, capture_output=True,
                          text=True).stdout.strip()


def registry_values(key):
    """The key's values by name, as text ("0x1" for a number), or None when
    there is no such key."""
    result = subprocess.run(["wine", "reg", "query", key], env=ENVIRONMENT, capture_output=True, text=True)
    if result.returncode != 0:
        return None
    values = {}
    for line in result.stdout.splitlines():
        found = re.match(r"^ {4}(.+?) {4}(REG_\w+) {4}(.*)$", line.rstrip("\r\n"))
        if found:
            values[found.group(1)] = found.group(3)
    return values


def saver_values():
    desktop = registry_values(DESKTOP) or {}
    return {name: desktop.get(name) for name in SAVER_VALUES}


def set_saver_values(values):
    for name, value in values.items():
        if value is None:
            delete_registry(DESKTOP, name)
        else:
            set_registry(DESKTOP, name, value)


def project_version():
    with open(os.path.join(BUILD, "CMakeCache.txt")) as cache:
        return re.search(r"^CMAKE_PROJECT_VERSION:STATIC=(.*)$", cache.read(), re.MULTILINE).group(1)


def folder_files(path):
    """Every file under the folder, by its path there with / between names."""
    return {os.path.relpath(os.path.join(folder, name), path).replace(os.sep, "/")
            for folder, _, names in os.walk(path) for name in names}


class Installer(ProgramTest):
    @classmethod
    def setUpClass(cls):
        cls.windows_folder = windows_output("cmd", "/c", "echo", "%LOCALAPPDATA%") + r"\Programs\Pelandra"
        cls.folder = windows_output("winepath", "-u", cls.windows_folder).rstrip("/")
        cls.saver = cls.windows_folder + r"\pelandra.scr"

    def setUp(self):
        super().setUp()
        # The prefix's own values, given back whatever the test does.
        self.prefix_values = saver_values()
        self.remove_leftovers()

    def tearDown(self):
        super().tearDown()
        if os.path.exists(os.path.join(self.folder, "uninstall.exe")):
            self.uninstall()
        self.remove_leftovers()
        set_saver_values(self.prefix_values)

    def remove_leftovers(self):
        """What an interrupted run may have left in the prefix."""
        shutil.rmtree(self.folder, ignore_errors=True)
        for key in (UNINSTALL, OWN):
            subprocess.run(["wine", "reg", "delete", key, "/f"], env=ENVIRONMENT, capture_output=True)

    def install(self):
        result = subprocess.run(["wine", SETUP, "/S"], env=ENVIRONMENT, capture_output=True, timeout=120)
        self.assertEqual(result.returncode, 0)

    def uninstall(self):
        # The command the list of programs runs; it returns at once, leaving
        # the work to its copy in the temporary folder, which job_wait waits for.
        command = registry_values(UNINSTALL)["QuietUninstallString"]
        self.assertEqual(command, '"%s\\uninstall.exe" /S' % self.windows_folder)
        result = subprocess.run(["wine", JOB_WAIT, self.windows_folder + r"\uninstall.exe", "/S"], env=ENVIRONMENT,
                                capture_output=True, timeout=120)
        self.assertEqual(result.returncode, 0)

    def assertUninstalled(self, previous):
        self.assertFalse(os.path.exists(self.folder), "files are left: %s" % (
            sorted(folder_files(self.folder)) if os.path.exists(self.folder) else ""))
        self.assertIsNone(registry_values(UNINSTALL))
        self.assertIsNone(registry_values(OWN))
        self.assertEqual(saver_values(), previous)

    def session_from_the_installed_folder(self):
        """A full-screen session of the installed saver, shown whole and
        ended by a key."""
        logo = Image.open(os.path.join(SOURCE, "assets", "orvanesoftware", "pelandra", "logo.bmp")).convert("RGB")
        shown = [(x, y) for y in range(0, logo.height, 3) for x in range(0, logo.width, 3)
                 if logo.getpixel((x, y)) != GREEN]

        def logo_is_shown():
            shot = screen()
            left, top = shot.width - logo.width, shot.height - logo.height
            return shot.size == (1920, 1080) and all(
                shot.getpixel((left + x, top + y)) == logo.getpixel((x, y)) for x, y in shown)

        xdotool("mousemove", "960", "540")
        session = self.start(self.saver, "/s")
        self.assertTrue(wait_for(logo_is_shown, timeout=30.0, step=0.2), "the scene never covered the screen")
        self.assertIsNone(session.poll())
        xdotool("key", "space")
        self.assertEnds(session)

    def test_install_run_and_uninstall_with_a_screen_saver_chosen_before(self):
        previous = {"SCRNSAVE.EXE": r"C:\windows\system32\scrnsave.scr", "ScreenSaveActive": "0"}
        set_saver_values(previous)
        self.install()

        # The zip's program folder, file for file, and the uninstaller.
        with zipfile.ZipFile(os.path.join(BUILD, "pelandra-windows.zip")) as archive:
            shipped = {name[len("Pelandra/"):]: archive.read(name) for name in archive.namelist()
                       if not name.endswith("/")}
        self.assertEqual(folder_files(self.folder), set(shipped) | {"uninstall.exe"})
        for name, content in shipped.items():
            with open(os.path.join(self.folder, name), "rb") as installed:
                self.assertEqual(installed.read(), content, name)

        self.assertEqual(saver_values(), {"SCRNSAVE.EXE": self.saver, "ScreenSaveActive": "1"})
        entry = registry_values(UNINSTALL)
        self.assertEqual(entry["DisplayName"], "Pelandra Screen Saver")
        self.assertEqual(entry["DisplayVersion"], project_version())
        self.assertEqual(entry["Publisher"], "Orvane Software")
        self.assertEqual(entry["DisplayIcon"], self.saver + ",0")
        self.assertEqual(entry["UninstallString"], '"%s\\uninstall.exe"' % self.windows_folder)
        self.assertEqual(entry["NoModify"], "0x1")
        self.assertEqual(entry["NoRepair"], "0x1")
        size = sum(os.path.getsize(os.path.join(self.folder, name)) for name in folder_files(self.folder)) / 1024
        self.assertLess(abs(int(entry["EstimatedSize"], 16) - size), size * 0.05)

        self.session_from_the_installed_folder()
        # The session was counted in the settings file beside the installed saver.
        with open(os.path.join(self.folder, "pelandra.ini"), newline="") as settings:
            self.assertRegex(settings.read(), r"(?mi)^appcurrent=1\r?$")

        self.uninstall()
        self.assertUninstalled(previous)

    def test_values_that_were_not_there_are_taken_away_again(self):
        for previous in ({"SCRNSAVE.EXE": None, "ScreenSaveActive": None},
                         {"SCRNSAVE.EXE": None, "ScreenSaveActive": "0"}):
            with self.subTest(previous=previous):
                set_saver_values(previous)
                self.install()
                self.assertEqual(saver_values(), {"SCRNSAVE.EXE": self.saver, "ScreenSaveActive": "1"})
                self.uninstall()
                self.assertUninstalled(previous)

    def test_a_reinstall_keeps_the_settings_and_the_screen_saver_it_replaced_first(self):
        previous = {"SCRNSAVE.EXE": r"C:\windows\system32\other.scr", "ScreenSaveActive": "1"}
        set_saver_values(previous)
        self.install()
        settings = os.path.join(self.folder, "pelandra.ini")
        with open(settings, "w", newline="") as out:
            out.write("[settings]\r\nscHeartAmt=25\r\n")
        self.install()
        with open(settings, newline="") as kept:
            self.assertEqual(kept.read(), "[settings]\r\nscHeartAmt=25\r\n")
        self.uninstall()
        self.assertUninstalled(previous)

    def test_a_screen_saver_chosen_after_the_install_stays_chosen(self):
        set_saver_values({"SCRNSAVE.EXE": r"C:\windows\system32\before.scr", "ScreenSaveActive": "1"})
        self.install()
        chosen = {"SCRNSAVE.EXE": r"C:\windows\system32\chosen.scr", "ScreenSaveActive": "0"}
        set_saver_values(chosen)
        self.uninstall()
        self.assertUninstalled(chosen)


if __name__ == "__main__":
    unittest.main()
