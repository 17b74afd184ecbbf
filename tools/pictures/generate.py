#!/usr/bin/python3
"""Generates every picture of Pelandra from source.

Usage:
    /usr/bin/python3 tools/pictures/generate.py [--out DIR] [--mockup FILE]
    /usr/bin/python3 tools/pictures/generate.py --scaled-scene-only --asset-out DIR

    --out DIR      folder to write into, laid out like the repository root
                   (default: the repository that holds this script); it gets
                   assets/orvanesoftware/pelandra/*.bmp, assets/pictures/*
                   (the settings logo and the mailer's picture also at 1.5
                   and 2 times the size, as settings_logo@1.5x.bmp,
                   mailer@1.5x.png ...)
                   and docs/pictures.png
    --mockup FILE  also writes the full 1920 x 1080 scene mock-up as a PNG
    --scaled-scene-only
                   writes only the scene's six pictures at 0.25, 0.5, 1.5, 2
                   and 3 times the size (heartballon@0.25x.bmp ...
                   background@3x.bmp) into the folder --asset-out names

Needs Debian's python3-cairo and python3-pil and the fonts fonts-lobster,
fonts-comfortaa and fonts-dejavu-core. The output is deterministic: the same
packages give byte-identical files on every run. The files of the first form
are committed. The scaled scene pictures are not: they are large (the
background at 3x alone is 28 MB), so the build makes them with the second
form, in parallel, one picture at one scale per process.
"""

import argparse
import multiprocessing
import os
import sys

from PIL import Image

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import background  # noqa: E402
import canvas  # noqa: E402
import contact  # noqa: E402
import dialogs  # noqa: E402
import icons  # noqa: E402
import lettering  # noqa: E402
import sprites  # noqa: E402

ASSET_DIR = os.path.join("assets", "orvanesoftware", "pelandra")
PICTURE_DIR = os.path.join("assets", "pictures")
SHEET_PATH = os.path.join("docs", "pictures.png")


# The six pictures of the asset folder, by file name; each maker takes the
# scale to draw at.
SCENE_PICTURES = {
    "background.bmp": background.make_background,
    "heartballon.bmp": sprites.make_heart_sheet,
    "ribbon.bmp": sprites.make_ribbon,
    "caption.bmp": sprites.make_caption_sheet,
    "logo.bmp": sprites.make_logo,
    "title.bmp": sprites.make_title,
}


def build_assets():
    """The six pictures of the asset folder at 1x, by file name."""
    return {name: make() for name, make in SCENE_PICTURES.items()}


def _write_scaled(job):
    name, scale, folder = job
    path = os.path.join(folder, canvas.scaled_name(name, scale))
    # Written whole or not at all, so that a build stopped halfway never
    # leaves a cut-short picture that looks up to date.
    canvas.save_bmp(SCENE_PICTURES[name](scale), path + ".part")
    os.replace(path + ".part", path)


def write_scaled_scene(folder):
    """Writes every scene picture at every scale other than 1 into folder."""
    os.makedirs(folder, exist_ok=True)
    # The largest first, so the many small ones fill in around them.
    jobs = sorted(((name, scale, folder) for name in SCENE_PICTURES for scale in canvas.SCENE_SCALES),
                  key=lambda job: (job[0] != "background.bmp", -job[1]))
    with multiprocessing.Pool(min(len(jobs), os.cpu_count() or 1)) as pool:
        for _ in pool.imap_unordered(_write_scaled, jobs):
            pass


def save_gif(image, path):
    # A fixed median-cut palette without dithering keeps the file the same
    # from run to run and keeps the tiny picture's edges clean.
    palette_image = image.quantize(colors=255, method=0, dither=0)
    palette_image.save(path, format="GIF", optimize=False)


def save_png(image, path, transparency=None):
    options = {"optimize": False, "compress_level": 9}
    if transparency is not None:
        options["transparency"] = transparency
    image.save(path, format="PNG", **options)


def main(argv):
    parser = argparse.ArgumentParser(description="Generates Pelandra's pictures.")
    parser.add_argument("--out", default=os.path.dirname(os.path.dirname(HERE)))
    parser.add_argument("--mockup")
    parser.add_argument("--scaled-scene-only", action="store_true")
    parser.add_argument("--asset-out")
    args = parser.parse_args(argv)
    if args.scaled_scene_only != bool(args.asset_out):
        parser.error("--scaled-scene-only and --asset-out go together")

    missing = lettering.missing_fonts()
    if missing:
        print("missing font files: " + ", ".join(missing), file=sys.stderr)
        return 2
    if args.scaled_scene_only:
        write_scaled_scene(args.asset_out)
        return 0

    asset_dir = os.path.join(args.out, ASSET_DIR)
    picture_dir = os.path.join(args.out, PICTURE_DIR)
    for folder in (asset_dir, picture_dir, os.path.dirname(os.path.join(args.out, SHEET_PATH))):
        os.makedirs(folder, exist_ok=True)

    assets = build_assets()
    for name, image in assets.items():
        canvas.save_bmp(image, os.path.join(asset_dir, name))

    preview = dialogs.make_preview()
    settings_logo = dialogs.make_settings_logo()
    mailer = dialogs.make_mailer_picture()
    saver_icon = icons.make_saver_icon()
    mailer_icon = icons.make_mailer_icon()
    save_gif(preview, os.path.join(picture_dir, "preview.gif"))
    canvas.save_bmp(settings_logo, os.path.join(picture_dir, "settings_logo.bmp"))
    save_png(mailer, os.path.join(picture_dir, "mailer.png"))
    for scale in canvas.DIALOG_SCALES:
        canvas.save_bmp(dialogs.make_settings_logo(scale),
                        os.path.join(picture_dir, canvas.scaled_name("settings_logo.bmp", scale)))
        save_png(dialogs.make_mailer_picture(scale),
                 os.path.join(picture_dir, canvas.scaled_name("mailer.png", scale)))
    for name, icon, make_at in (("pelandra_icon", saver_icon, icons.make_saver_icon_at),
                                ("pelandrasend_icon", mailer_icon, icons.make_mailer_icon_at)):
        # The 16-colour image first, then the full-colour ones, smallest first.
        images = [(icons.ICON_SIZE, icons.ICON_SIZE, 16, 4, canvas.ico_image_16(icon, icons.PALETTE))]
        for size in icons.FULL_COLOUR_SIZES:
            image = make_at(size)
            data = canvas.ico_image_png(image) if size >= 256 else canvas.ico_image_32(image)
            images.append((size, size, 0, 32, data))
        canvas.save_ico(images, os.path.join(picture_dir, name + ".ico"))
        save_png(icon, os.path.join(picture_dir, name + ".png"), transparency=0)

    mockup = contact.make_mockup(assets)
    if args.mockup:
        save_png(mockup, args.mockup)
    white, teal = (255, 255, 255), (0, 128, 128)
    entries = [
        ("heartballon.bmp", "6 x 1 cells of 81 x 82, shown every 80 ms; green is the transparent colour",
         assets["heartballon.bmp"]),
        ("ribbon.bmp", "1 x 1, hangs 33 px right of the heart cell's left edge, 2 px into its bottom",
         assets["ribbon.bmp"]),
        ("caption.bmp", "1 x 7 cells of 161 x 34", assets["caption.bmp"]),
        ("title.bmp", "top centre", assets["title.bmp"]),
        ("logo.bmp", "bottom-right corner", assets["logo.bmp"]),
        ("background.bmp", "%d x %d, tiled from the top-left corner; at 300 %%: where four tiles meet"
         % assets["background.bmp"].size, assets["background.bmp"],
         contact.tile_join(assets["background.bmp"], 256)),
        ("preview.gif", "151 x 119, the display settings' preview", preview.convert("RGB")),
        ("settings_logo.bmp", "132 x 76, the settings dialog", settings_logo),
        ("mailer.bmp", "108 x 110, the tell-a-friend mailer", dialogs.make_mailer_picture(ground=dialogs.DIALOG_FACE)),
        ("pelandra_icon.ico, pelandrasend_icon.ico", "32 x 32, 16 colours, on white and on teal",
         _icon_strip([saver_icon, mailer_icon], [white, teal])),
    ]
    sheet = contact.make_contact_sheet(entries, mockup)
    save_png(sheet, os.path.join(args.out, SHEET_PATH))
    return 0


def _icon_strip(icon_list, grounds):
    size = icons.ICON_SIZE
    strip = Image.new("RGB", (len(grounds) * len(icon_list) * (size + 8), size + 8), contact.SHEET_GROUND)
    x = 0
    for ground in grounds:
        for icon in icon_list:
            tile = Image.new("RGB", (size + 8, size + 8), ground)
            tile.paste(icons.preview_rgb(icon, ground), (4, 4))
            strip.paste(tile, (x, 0))
            x += size + 8
    return strip


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
