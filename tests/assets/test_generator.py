"""Checks that the committed pictures are exactly what the generator makes:
it runs tools/pictures/generate.py into a temporary folder and compares every
file byte for byte. A machine without the generator's packages or fonts
skips this test (exit code 77) rather than failing it.

Run: /usr/bin/python3 tests/assets/test_generator.py [repository root]
"""

import filecmp
import importlib.util
import os
import subprocess
import sys
import tempfile

SKIP = 77
FONTS = [
    "/usr/share/fonts/opentype/lobster/lobster.otf",
    "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
    "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
]


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(
        os.path.dirname(os.path.abspath(__file__))))
    missing = [m for m in ("cairo", "PIL") if importlib.util.find_spec(m) is None]
    missing += [f for f in FONTS if not os.path.exists(f)]
    if missing:
        print("skipped: the generator needs " + ", ".join(missing))
        return SKIP

    with tempfile.TemporaryDirectory() as out:
        env = dict(os.environ, PYTHONDONTWRITEBYTECODE="1")
        subprocess.run([sys.executable, os.path.join(root, "tools", "pictures", "generate.py"),
                        "--out", out], check=True, env=env)
        generated = []
        for folder, _, files in os.walk(out):
            for name in files:
                generated.append(os.path.relpath(os.path.join(folder, name), out))
        generated.sort()
        failures = []
        for relative in generated:
            committed = os.path.join(root, relative)
            if not os.path.exists(committed):
                failures.append(relative + ": generated but not committed")
            elif not filecmp.cmp(committed, os.path.join(out, relative), shallow=False):
                failures.append(relative + ": committed file differs from the generator's")
        asset_dir = os.path.join("assets", "orvanesoftware", "pelandra")
        for name in sorted(os.listdir(os.path.join(root, asset_dir))):
            relative = os.path.join(asset_dir, name)
            if name.endswith(".bmp") and relative not in generated:
                failures.append(relative + ": committed but no longer generated")
    for line in failures:
        print(line)
    print("%d passed, %d failed" % (len(generated) - len(failures), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
