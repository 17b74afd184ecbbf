"""The Windows program folder as make windows lays it down, and its zip: both
programs, the settings file and the asset folder at every scale, and in the zip a read-me;
programs that need nothing beyond the system's own DLLs, carry their icon and version
information, are stripped and name Vista as the oldest system they run on."""
import os
import subprocess
import unittest
import xml.etree.ElementTree as ElementTree
import zipfile

from wine_desktop import BUILD, ENVIRONMENT, SHIPPED, SOURCE

# The scene's six pictures at 1x and, drawn by the build, at the other scales.
SCENE = ["background", "caption", "heartballon", "logo", "ribbon", "title"]
PICTURES = sorted(name + suffix + ".bmp" for name in SCENE for suffix in ("", "@0.25x", "@0.5x", "@1.5x", "@2x", "@3x"))
PROBE = os.path.join(BUILD, "tests", "windows", "resource_probe.exe")
# What every Windows system has: the C runtime and the system's libraries.
SYSTEM_LIBRARIES = {"advapi32.dll", "gdi32.dll", "kernel32.dll", "msvcrt.dll", "ole32.dll", "shell32.dll",
                    "user32.dll", "windowscodecs.dll", "wininet.dll", "winmm.dll"}


def imported_libraries(path):
    dump = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", path], check=True, capture_output=True,
                          text=True).stdout
    return {line.split("DLL Name:")[1].strip().lower() for line in dump.splitlines() if "DLL Name:" in line}


def pe_headers(path):
    """The PE header's fields by name, as objdump prints them."""
    dump = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", path], check=True, capture_output=True,
                          text=True).stdout
    fields = {"flags": [line.strip() for line in dump.split("Time/Date")[0].splitlines()[2:]]}
    for line in dump.splitlines():
        parts = line.split()
        if len(parts) >= 2 and parts[0] not in fields and parts[0][0].isupper():
            fields[parts[0]] = parts[1]
    return fields


def section_names(path):
    dump = subprocess.run(["x86_64-w64-mingw32-objdump", "-h", path], check=True, capture_output=True,
                          text=True).stdout
    return [line.split()[1] for line in dump.splitlines() if line.strip()[:1].isdigit()]


def resources(path):
    out = subprocess.run(["wine", PROBE, path], env=ENVIRONMENT, check=True, capture_output=True, text=True).stdout
    return dict(line.split(" ", 1) for line in out.splitlines())


class ProgramFolder(unittest.TestCase):
    def test_the_folder_holds_both_programs_the_settings_file_and_the_pictures(self):
        self.assertTrue(os.path.isfile(os.path.join(SHIPPED, "pelandra.scr")))
        self.assertTrue(os.path.isfile(os.path.join(SHIPPED, "pelandrasend.exe")))
        self.assertTrue(os.path.isfile(os.path.join(SHIPPED, "pelandra.ini")))
        self.assertEqual(sorted(os.listdir(os.path.join(SHIPPED, "orvanesoftware", "pelandra"))), PICTURES)

    def test_the_zip_holds_the_folder_with_the_default_settings(self):
        with zipfile.ZipFile(os.path.join(BUILD, "pelandra-windows.zip")) as archive:
            names = {name for name in archive.namelist() if not name.endswith("/")}
            self.assertEqual(names, {"Pelandra/pelandra.scr", "Pelandra/pelandrasend.exe", "Pelandra/pelandra.ini",
                                     "Pelandra/README.txt"} |
                             {"Pelandra/orvanesoftware/pelandra/" + p for p in PICTURES})
            with open(os.path.join(SOURCE, "assets", "pelandra.ini"), "rb") as default:
                self.assertEqual(archive.read("Pelandra/pelandra.ini"), default.read())
            for name in ("pelandra.scr", "pelandrasend.exe"):
                with open(os.path.join(SHIPPED, name), "rb") as program:
                    self.assertEqual(archive.read("Pelandra/" + name), program.read())

    def test_the_zips_text_files_are_windows_text(self):
        with zipfile.ZipFile(os.path.join(BUILD, "pelandra-windows.zip")) as archive:
            for name in ("Pelandra/pelandra.ini", "Pelandra/README.txt"):
                with self.subTest(name):
                    text = archive.read(name)
                    self.assertTrue(text.endswith(b"\r\n"))
                    self.assertEqual(text.count(b"\n"), text.count(b"\r\n"), "a line does not end in CR LF")
            readme = archive.read("Pelandra/README.txt").decode("ascii")
            # What a user needs: the system it runs on, how to install, use
            # and uninstall it, and where its settings are kept.
            for words in ("64-bit Windows Vista or later", "Install", "Use", "Uninstall", "Settings",
                          "pelandra.ini", "%APPDATA%\\Pelandra"):
                self.assertIn(words, readme)

    def test_the_programs_are_stripped_and_name_vista_as_their_oldest_system(self):
        for name in ("pelandra.scr", "pelandrasend.exe"):
            with self.subTest(program=name):
                path = os.path.join(SHIPPED, name)
                headers = pe_headers(path)
                self.assertEqual((headers["MajorSubsystemVersion"], headers["MinorSubsystemVersion"]), ("6", "0"))
                self.assertEqual((headers["MajorOSystemVersion"], headers["MinorOSystemVersion"]), ("6", "0"))
                self.assertEqual([s for s in section_names(path) if s.startswith(".debug")], [])
                self.assertIn("symbols stripped", headers["flags"])

    def test_the_programs_need_only_the_systems_libraries(self):
        for name in ("pelandra.scr", "pelandrasend.exe"):
            with self.subTest(program=name):
                self.assertLessEqual(imported_libraries(os.path.join(SHIPPED, name)), SYSTEM_LIBRARIES)

    def test_the_programs_carry_their_icon_and_version_information(self):
        for name, description in (("pelandra.scr", "Pelandra Screen Saver"),
                                  ("pelandrasend.exe", "Pelandra Tell-a-Friend")):
            with self.subTest(program=name):
                found = resources("Z:" + os.path.join(SHIPPED, name).replace("/", "\\"))
                self.assertEqual(found.get("icon"), "1")
                self.assertEqual(found.get("version"), "1.0.0.0")
                self.assertEqual(found.get("FileDescription"), description)
                self.assertEqual(found.get("OriginalFilename"), name)
                self.assertEqual(found.get("ProductName"), "Pelandra Screen Saver")
                # The display settings list a screen saver by its string 1.
                self.assertEqual(found.get("string"), description)

    def test_the_programs_declare_per_monitor_dpi_awareness_in_their_manifest(self):
        settings = "{http://schemas.microsoft.com/SMI/%s/WindowsSettings}%s"
        for name in ("pelandra.scr", "pelandrasend.exe"):
            with self.subTest(program=name):
                found = resources("Z:" + os.path.join(SHIPPED, name).replace("/", "\\"))
                self.assertIn("manifest", found)
                manifest = ElementTree.fromstring(found["manifest"].strip())
                self.assertEqual(manifest.find(".//" + settings % ("2016", "dpiAwareness")).text,
                                 "PerMonitorV2, PerMonitor")
                self.assertEqual(manifest.find(".//" + settings % ("2005", "dpiAware")).text, "true/pm")
                supported = {os_entry.get("Id") for os_entry in manifest.iter(
                    "{urn:schemas-microsoft-com:compatibility.v1}supportedOS")}
                self.assertIn("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}", supported)  # Windows 10 and 11
                # The classic controls: no dependency on version 6 of the common controls.
                self.assertNotIn("Common-Controls", found["manifest"])


if __name__ == "__main__":
    unittest.main()
