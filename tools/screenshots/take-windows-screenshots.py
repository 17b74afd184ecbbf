#!/usr/bin/python3
"""Takes the README's pictures of the Windows programs under Wine: the
settings dialog, the mailer and a full-screen session, each from the real
program of the Windows build on the running display.

    tools/wine/prefix.sh build-windows/wine-prefix
    tools/with-xvfb.sh tools/wine/with-wineserver.sh build-windows/wine-prefix \\
        env PELANDRA_WINDOWS_BUILD=$PWD/build-windows PELANDRA_SOURCE_DIR=$PWD \\
        tools/screenshots/take-windows-screenshots.py docs

The dialogs are taken with Wine's own frame and title bar.
"""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "windows"))

import wine_desktop  # noqa: E402
from wine_desktop import ProgramFolder, screen, wait_for_window, wine, xdotool  # noqa: E402

SETTINGS = "[settings]\r\nscHeartAmt=10\r\n\r\n[applic]\r\nappdisplay=1\r\nappcurrent=0\r\nappalert=5\r\n"


def window_picture(window_class, program, arguments, folder, out):
    process = wine(folder.program(program), *arguments)
    try:
        window = wait_for_window(window_class)
        if window is None:
            raise SystemExit(window_class + " never showed")
        xdotool("mousemove", "0", "1079")
        # The whole window: Wine's border and title bar around the inner area,
        # once its controls have painted.
        left, top, right, bottom = window.outer
        time.sleep(0.5)
        screen(left, top, right - left, bottom - top).save(out)
    finally:
        process.kill()
        process.wait()


def main():
    docs = sys.argv[1] if len(sys.argv) > 1 else "docs"
    os.makedirs(docs, exist_ok=True)
    folder = ProgramFolder(SETTINGS)
    try:
        window_picture("PelandraSettings", "pelandra.scr", ["/c"], folder,
                       os.path.join(docs, "windows-settings-dialog.png"))
        window_picture("PelandraSend", "pelandrasend.exe", [], folder, os.path.join(docs, "windows-mailer.png"))
        process = wine(folder.program("pelandra.scr"), "/s")
        try:
            wait_for_window("PelandraSaver")
            # A few seconds in, the hearts have risen into the picture.
            time.sleep(3.0)
            screen().resize((960, 540)).save(os.path.join(docs, "windows-saver.png"))
        finally:
            xdotool("key", "a")
            process.wait(20)
    finally:
        folder.remove()
    print("pictures in", docs, "from", wine_desktop.SHIPPED)


if __name__ == "__main__":
    main()
