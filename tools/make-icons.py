#!/usr/bin/env python3
"""Draws the editor's own icons and writes them into the tree.

  data/resources/icons/*.ico   the default icon library "deficons.dll":
                               16 and 32 pixel 32-bit bitmaps with their
                               masks, and a 48 pixel PNG image
  src/dialogs/ui/icons/list_*.png the file dialog's list icons (16, 32 px)

Shapes are drawn on a 32-unit square, sampled 4 x 4 times per pixel for
smooth edges. Standard library only; run it again after changing a shape:
    python3 tools/make-icons.py
"""
import math
import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SAMPLES = 4


# ---------------------------------------------------------------- shapes
# A shape is a function (x, y) -> bool over the 32-unit square; a layer is a
# shape with its colour. Later layers paint over earlier ones.

def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x < x1 and y0 <= y < y1


def rounded(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x < x1 and y0 <= y < y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r_out, r_in):
    return lambda x, y: r_in * r_in <= (x - cx) ** 2 + (y - cy) ** 2 <= r_out * r_out


def polygon(*points):
    def inside(x, y):
        result = False
        n = len(points)
        for i in range(n):
            (xa, ya), (xb, yb) = points[i], points[(i + 1) % n]
            if (ya > y) != (yb > y) and x < (xb - xa) * (y - ya) / (yb - ya) + xa:
                result = not result
        return result
    return inside


def line(xa, ya, xb, yb, width):
    def inside(x, y):
        dx, dy = xb - xa, yb - ya
        length2 = dx * dx + dy * dy
        t = 0 if length2 == 0 else max(0, min(1, ((x - xa) * dx + (y - ya) * dy) / length2))
        px, py = xa + t * dx, ya + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= (width / 2) ** 2
    return inside


def minus(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def star(cx, cy, r_out, r_in, points=5):
    corners = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = -math.pi / 2 + i * math.pi / points
        corners.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(*corners)


def gear(cx, cy, r_out, r_in, teeth, hole):
    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        if d < hole:
            return False
        if d <= r_in:
            return True
        if d > r_out:
            return False
        a = math.atan2(y - cy, x - cx) * teeth / (2 * math.pi)
        return (a - math.floor(a)) < 0.5
    return inside


# ---------------------------------------------------------------- colours

def rgb(hex_text, alpha=255):
    v = int(hex_text, 16)
    return ((v >> 16) & 255, (v >> 8) & 255, v & 255, alpha)


OUTLINE = rgb("303840")
WHITE = rgb("ffffff")
PAPER = rgb("f4f6f8")
FOLDER = rgb("f2b33d")
FOLDER_DARK = rgb("c88a1c")
BLUE = rgb("2f6fc0")
BLUE_LIGHT = rgb("8cb8ec")
GREEN = rgb("3a9a48")
RED = rgb("d0393b")
GREY = rgb("8a939c")
GREY_LIGHT = rgb("d5dade")
YELLOW = rgb("f6d04d")
PURPLE = rgb("7a4fb5")
TEAL = rgb("1e9a9a")


def outlined(shape, fill, width=1.2):
    """The shape filled, with a dark rim of `width` units."""
    def rim(x, y):
        if not shape(x, y):
            return False
        return not all(shape(x + dx, y + dy) for dx, dy in
                       ((width, 0), (-width, 0), (0, width), (0, -width)))
    return [(shape, fill), (rim, OUTLINE)]


# ---------------------------------------------------------------- icons

def folder_layers(front=FOLDER):
    back = union(rounded(3, 6, 14, 12, 1.5), rounded(3, 9, 29, 27, 1.5))
    return outlined(back, FOLDER_DARK) + outlined(rounded(3, 12, 29, 27, 1.5), front)


def page_layers(lines=True):
    page = polygon((7, 3), (20, 3), (26, 9), (26, 29), (7, 29))
    layers = outlined(page, PAPER)
    layers += outlined(polygon((20, 3), (26, 9), (20, 9)), GREY_LIGHT)
    if lines:
        for y in (13, 17, 21, 25):
            layers.append((rect(10, y, 23, y + 1.5), GREY))
    return layers


def window_layers(x0, y0, x1, y1, bar=BLUE):
    return (outlined(rect(x0, y0, x1, y1), WHITE) +
            [(rect(x0 + 1, y0 + 1, x1 - 1, y0 + 6), bar)])


ICONS = [
    # (id, file name, layers)
    (1, "program", window_layers(3, 5, 29, 27) +
        [(rect(7, 14, 25, 16), GREY_LIGHT), (rect(7, 19, 20, 21), GREY_LIGHT)]),
    (2, "folder", folder_layers()),
    (3, "document", page_layers()),
    (4, "settings", outlined(gear(16, 16, 14, 10, 8, 4.5), GREY)),
    (5, "power", [(circle(16, 16, 14.5), RED),
                  (minus(ring(16, 17, 9, 6.5), polygon((16, 17), (8, 2), (24, 2))), WHITE),
                  (line(16, 5, 16, 15, 3), WHITE)]),
    (6, "screen", outlined(rounded(2, 4, 30, 23, 2), OUTLINE) +
        [(rect(4, 6, 28, 21), BLUE_LIGHT), (polygon((4, 21), (14, 11), (22, 21)), BLUE),
         (rect(13, 23, 19, 27), OUTLINE), (rect(8, 27, 24, 29), OUTLINE)]),
    (7, "tasks", window_layers(9, 3, 30, 19, GREY) + window_layers(2, 12, 23, 29)),
    (8, "favourites", outlined(star(16, 17, 14, 6), YELLOW)),
    (9, "information", [(circle(16, 16, 14.5), BLUE), (circle(16, 9, 2.2), WHITE),
                        (rect(14, 13, 18, 25), WHITE)]),
    (10, "music", [(line(12, 8, 12, 24, 2.5), OUTLINE), (line(24, 4, 24, 20, 2.5), OUTLINE),
                   (polygon((11, 6), (25, 2), (25, 7), (11, 11)), OUTLINE),
                   (circle(9, 24, 4), PURPLE), (circle(21, 20, 4), PURPLE)]),
    (11, "picture", outlined(rect(2, 5, 30, 27), BLUE_LIGHT) +
         [(polygon((3, 26), (12, 14), (20, 26)), GREEN), (polygon((14, 26), (21, 17), (29, 26)), GREEN),
          (circle(23, 11, 3), YELLOW)]),
    (12, "internet", [(circle(16, 16, 14.5), TEAL),
                      (ring(16, 16, 14.5, 13.3), OUTLINE),
                      (minus(union(ring(16, 16, 7, 5.8), rect(15.4, 2, 16.6, 30), rect(2, 15.4, 30, 16.6),
                                   rect(4, 9.4, 28, 10.6), rect(4, 21.4, 28, 22.6)),
                             lambda x, y: (x - 16) ** 2 + (y - 16) ** 2 > 13.3 ** 2), WHITE)]),
    (13, "mail", outlined(rect(2, 7, 30, 25), PAPER) +
         [(union(line(3, 8, 16, 18, 1.5), line(16, 18, 29, 8, 1.5)), OUTLINE)]),
    (14, "calendar", outlined(rect(3, 5, 29, 29), WHITE) + [(rect(4, 6, 28, 11), RED)] +
         [(rect(6 + 5 * i, 14 + 5 * j, 9 + 5 * i, 17 + 5 * j), GREY) for i in range(4) for j in range(3)]),
    (15, "contacts", outlined(circle(16, 10, 6.5), rgb("f0c8a0")) +
         outlined(minus(circle(16, 32, 13), rect(0, 30, 32, 40)), BLUE)),
    (16, "calculator", outlined(rounded(6, 2, 26, 30, 2), GREY) + [(rect(9, 5, 23, 11), rgb("c8e6c0"))] +
         [(rect(9 + 5 * i, 14 + 5 * j, 12 + 5 * i, 17 + 5 * j), WHITE) for i in range(3) for j in range(3)]),
    (17, "battery", outlined(rect(2, 9, 27, 23), WHITE) + [(rect(27, 13, 30, 19), OUTLINE),
                                                          (rect(4, 11, 19, 21), GREEN)]),
    (18, "close", [(circle(16, 16, 14.5), RED), (line(10, 10, 22, 22, 3.5), WHITE),
                   (line(22, 10, 10, 22, 3.5), WHITE)]),
    (19, "storage card", outlined(polygon((7, 2), (22, 2), (26, 6), (26, 30), (7, 30)), BLUE) +
         [(rect(10 + 3.5 * i, 3.5, 12 + 3.5 * i, 9), YELLOW) for i in range(4)] +
         [(rect(10, 16, 23, 27), WHITE)]),
    (20, "home", outlined(polygon((16, 3), (30, 16), (26, 16), (26, 29), (6, 29), (6, 16), (2, 16)), rgb("e8e0d0")) +
         [(rect(13, 19, 19, 29), rgb("a0522d")), (polygon((16, 3), (30, 16), (2, 16)), RED)]),
    (21, "clock", outlined(circle(16, 16, 14), WHITE) + [(line(16, 16, 16, 7, 2.2), OUTLINE),
                                                          (line(16, 16, 22, 19, 2.2), OUTLINE),
                                                          (circle(16, 16, 1.8), RED)]),
    (22, "lock", [(ring(16, 12, 8, 5), GREY), (rect(8, 12, 11, 16), WHITE)] +
         outlined(rounded(5, 14, 27, 30, 2), YELLOW) + [(circle(16, 20.5, 2.2), OUTLINE),
                                                         (rect(15, 21, 17, 26), OUTLINE)]),
    (23, "search", [(ring(13, 13, 10, 7.5), OUTLINE), (circle(13, 13, 7.5), BLUE_LIGHT),
                    (line(20, 20, 28, 28, 4.5), OUTLINE)]),
    (24, "phone", outlined(rounded(8, 2, 24, 30, 2.5), OUTLINE) + [(rect(10, 5, 22, 22), BLUE_LIGHT),
                                                                   (circle(16, 26, 1.8), WHITE)]),
]

LIST_ICONS = [
    ("list_folder", folder_layers()),
    ("list_file", page_layers()),
    ("list_storagecard", ICONS[18][2]),
]


# ---------------------------------------------------------------- raster

def render(layers, size):
    """RGBA rows (top first) of the layers drawn at `size` pixels."""
    scale = 32.0 / size
    pixels = []
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) * scale
                    y = (py + (sy + 0.5) / SAMPLES) * scale
                    colour = None
                    for shape, fill in layers:
                        if shape(x, y):
                            colour = fill
                    if colour:
                        a = colour[3] / 255.0
                        for i in range(3):
                            acc[i] += colour[i] * a
                        acc[3] += a
            n = SAMPLES * SAMPLES
            alpha = acc[3] / n
            if alpha > 0:
                row.append(tuple(int(round(acc[i] / acc[3])) for i in range(3)) + (int(round(alpha * 255)),))
            else:
                row.append((0, 0, 0, 0))
        pixels.append(row)
    return pixels


def png_bytes(pixels):
    size = len(pixels)
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in pixels)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def dib_bytes(pixels):
    """A 32-bit icon bitmap: header, colour rows and AND mask, bottom up."""
    size = len(pixels)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = b"".join(bytes((p[2], p[1], p[0], p[3])) for row in reversed(pixels) for p in row)
    mask_stride = ((size + 31) // 32) * 4
    mask = b""
    for row in reversed(pixels):
        bits = bytearray(mask_stride)
        for x, p in enumerate(row):
            if p[3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(bits)
    return header + colour + mask


def ico_bytes(images):
    """An .ico file of (size, data) images."""
    head = struct.pack("<HHH", 0, 1, len(images))
    offset = len(head) + 16 * len(images)
    entries, blobs = b"", b""
    for size, data, bits in images:
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, bits, len(data), offset)
        blobs += data
        offset += len(data)
    return head + entries + blobs


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def main():
    icon_dir = os.path.join(ROOT, "data", "resources", "icons")
    # Resource scripts are read without a preprocessor; windres skips the
    # lines that begin with "#".
    script = ["# The default icon library: one icon group per id, drawn by",
              "# tools/make-icons.py (which writes this file).", ""]
    for icon_id, name, layers in ICONS:
        file_name = name.replace(" ", "_") + ".ico"
        images = [(16, dib_bytes(render(layers, 16)), 32), (32, dib_bytes(render(layers, 32)), 32),
                  (48, png_bytes(render(layers, 48)), 32)]
        write(os.path.join(icon_dir, file_name), ico_bytes(images))
        script.append('%d ICON "icons/%s"' % (icon_id, file_name))
    write(os.path.join(ROOT, "data", "resources", "deficons.dll.rc"), ("\n".join(script) + "\n").encode())
    for name, layers in LIST_ICONS:
        for size in (16, 32):
            write(os.path.join(ROOT, "src", "dialogs", "ui", "icons", "%s_%d.png" % (name, size)),
                  png_bytes(render(layers, size)))


if __name__ == "__main__":
    main()
