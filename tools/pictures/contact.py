"""The scene mock-up and the contact sheet of all pictures.

The mock-up composes the asset pictures the way the saver does: the
background tiled from the top-left corner, each heart with its ribbon at
33 pixels right and 2 pixels up from the cell's bottom, the caption centred
2 pixels under the ribbon, the logo in the bottom-right corner and the title
at the top centre. Key-coloured pixels are left out, as the saver's masks do.
"""

from PIL import Image, ImageDraw, ImageFont

from canvas import KEY
from lettering import font_path

SHEET_GROUND = (236, 236, 240)


def keyed_to_rgba(image):
    """Turns key-coloured pixels transparent; every other pixel stays opaque."""
    rgba = image.convert("RGBA")
    mask = Image.new("L", image.size, 255)
    src = image.convert("RGB").load()
    dst = mask.load()
    for y in range(image.size[1]):
        for x in range(image.size[0]):
            if src[x, y] == KEY:
                dst[x, y] = 0
    rgba.putalpha(mask)
    return rgba


def cell(image, across, down, number):
    """Cell number 1.. of a sheet, counted left to right, then top to bottom."""
    width, height = image.width // across, image.height // down
    index = number - 1
    left, top = (index % across) * width, (index // across) * height
    return image.crop((left, top, left + width, top + height))


# Heart assemblies of the mock-up: the heart's left edge and top, its cell and
# its caption's cell, spread as a moment of the rising scene might show them.
MOCKUP_HEARTS = [
    (90, 610, 1, 1), (330, 300, 3, 2), (560, 720, 5, 3), (800, 420, 2, 4),
    (1030, 180, 4, 5), (1260, 560, 6, 6), (1500, 320, 1, 7), (1720, 690, 3, 1),
    (200, 880, 2, 3), (1380, 900, 5, 2),
]


def make_mockup(assets, width=1920, height=1080):
    """Composes one frame of the full-screen scene from the asset pictures."""
    scene = Image.new("RGBA", (width, height))
    tile = assets["background.bmp"].convert("RGBA")
    for y in range(0, height, tile.height):
        for x in range(0, width, tile.width):
            scene.paste(tile, (x, y))
    hearts = keyed_to_rgba(assets["heartballon.bmp"])
    ribbon = keyed_to_rgba(assets["ribbon.bmp"])
    captions = keyed_to_rgba(assets["caption.bmp"])
    for hx, hy, heart_cell, caption_cell in MOCKUP_HEARTS:
        heart = cell(hearts, 6, 1, heart_cell)
        caption = cell(captions, 1, 7, caption_cell)
        rx, ry = hx + 33, hy + heart.height - 2
        cx = rx - int((caption.width - ribbon.width) / 2)
        cy = ry + ribbon.height + 2
        scene.alpha_composite(heart, (hx, hy))
        scene.alpha_composite(ribbon, (rx, ry))
        scene.alpha_composite(caption, (cx, cy))
    logo = keyed_to_rgba(assets["logo.bmp"])
    title = keyed_to_rgba(assets["title.bmp"])
    scene.alpha_composite(logo, (width - logo.width, height - logo.height))
    scene.alpha_composite(title, (int((width - title.width) / 2), 0))
    return scene.convert("RGB")


def _zoom(image, factor):
    return image.resize((image.width * factor, image.height * factor), Image.NEAREST)


def tile_join(tile, size):
    """The size x size square around the point where four copies of a tile
    meet when it is repeated, so the seams can be looked at closely."""
    repeat = Image.new("RGB", (tile.width * 2, tile.height * 2))
    for x in (0, tile.width):
        for y in (0, tile.height):
            repeat.paste(tile, (x, y))
    left, top = tile.width - size // 2, tile.height - size // 2
    return repeat.crop((left, top, left + size, top + size))


def make_contact_sheet(entries, mockup):
    """Lays out every picture at 100 % and at 300 %, then a half-size view of
    the mock-up scene and a 100 % crop of it.

    entries: (name, description, RGB image) in display order, or (name,
    description, RGB image, detail) for a picture too large to show whole at
    300 %: the detail is shown at 300 % instead.
    """
    title_font = ImageFont.truetype(font_path("label-bold"), 30)
    label_font = ImageFont.truetype(font_path("label-bold"), 17)
    note_font = ImageFont.truetype(font_path("label"), 15)
    margin, gap = 30, 18
    blocks = []
    for name, description, image, *detail in entries:
        big = _zoom(detail[0] if detail else image, 3)
        blocks.append((name, description, image, big))
    half = mockup.resize((mockup.width // 2, mockup.height // 2), Image.LANCZOS)
    crop = mockup.crop((560, 0, 560 + 800, 560))

    # Each picture gets a row: label, the 100 % copy, then the 300 % copy.
    width = margin * 2 + max(max(b[2].width + gap + b[3].width for b in blocks), half.width)
    height = margin + 60
    for block in blocks:
        height += 50 + max(block[2].height, block[3].height) + gap * 2
    height += 50 + half.height + gap * 2 + 50 + crop.height + margin
    sheet = Image.new("RGB", (width, height), SHEET_GROUND)
    draw = ImageDraw.Draw(sheet)
    draw.text((margin, margin), "Pelandra pictures: 100 % and 300 %", font=title_font, fill=(60, 20, 30))
    y = margin + 60
    for name, description, image, big in blocks:
        draw.text((margin, y), name, font=label_font, fill=(40, 40, 48))
        draw.text((margin, y + 22), description, font=note_font, fill=(90, 90, 100))
        y += 50
        sheet.paste(image, (margin, y))
        sheet.paste(big, (margin + image.width + gap, y))
        y += max(image.height, big.height) + gap * 2
    draw.text((margin, y), "Scene mock-up at 1920 x 1080, shown at 50 %", font=label_font, fill=(40, 40, 48))
    draw.text((margin, y + 22), "background tiled, hearts with ribbons and captions at the saver's fixed offsets, "
              "logo bottom-right, title top centre", font=note_font, fill=(90, 90, 100))
    y += 50
    sheet.paste(half, (margin, y))
    y += half.height + gap * 2
    draw.text((margin, y), "Scene mock-up, 100 % crop", font=label_font, fill=(40, 40, 48))
    y += 50
    sheet.paste(crop, (margin, y))
    return sheet
