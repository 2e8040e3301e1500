#!/usr/bin/env python3
"""Draws the editor's application icon and writes it into the tree.

  data/desktop/icons/scalable/apps/org.zelmor.zlmcfg.svg
  data/desktop/icons/<N>x<N>/apps/org.zelmor.zlmcfg.png   N = 16 ... 256

One list of primitives on a 32-unit square is both written as SVG and
rasterised with the sampler of tools/make-icons.py, so the drawing and the
pictures never part. Standard library only; run it again after a change:
    python3 tools/make-app-icon.py
"""
import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
_spec = importlib.util.spec_from_file_location("make_icons", os.path.join(HERE, "make-icons.py"))
icons = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(icons)

NAME = "org.zelmor.zlmcfg"
SIZES = (16, 22, 24, 32, 48, 64, 128, 256)

# A handheld whose screen shows a start menu, with a settings panel in front.
# (kind, colour, arguments): the later ones paint over the earlier ones.
PRIMITIVES = [
    ("rounded", "303840", (5, 0.5, 27, 31.5, 3.5)),      # the handheld
    ("rect", "8cb8ec", (7, 3.5, 25, 25.5)),               # its screen
    ("rect", "2f6fc0", (7, 3.5, 25, 6.5)),                # title bar
    ("rect", "303840", (7.5, 8, 20, 23.5)),               # the menu's rim
    ("rect", "ffffff", (8.3, 8.8, 19.2, 22.7)),           # the menu
    ("rect", "8a939c", (10, 10.5, 17.5, 11.9)),           # items
    ("rect", "8a939c", (10, 13.5, 16, 14.9)),
    ("rect", "2f6fc0", (8.3, 16.2, 19.2, 19.4)),          # the selected item
    ("rect", "ffffff", (10, 17.1, 17, 18.5)),
    ("rect", "8a939c", (10, 20.5, 15.5, 21.9)),
    ("circle", "8a939c", (16, 28.5, 1.6)),                # home button
    ("rounded", "303840", (16.5, 17.5, 31.5, 31.5, 2.5)),  # settings panel
    ("rounded", "f4f6f8", (17.5, 18.5, 30.5, 30.5, 1.8)),
    ("line", "8a939c", (19.5, 21.8, 28.5, 21.8, 1.4)),    # three sliders
    ("line", "8a939c", (19.5, 24.5, 28.5, 24.5, 1.4)),
    ("line", "8a939c", (19.5, 27.2, 28.5, 27.2, 1.4)),
    ("circle", "d0393b", (25.5, 21.8, 1.7)),
    ("circle", "3a9a48", (21.5, 24.5, 1.7)),
    ("circle", "f2b33d", (24, 27.2, 1.7)),
]


def shape(kind, a):
    if kind == "rounded":
        return icons.rounded(*a)
    if kind == "rect":
        return icons.rect(*a)
    if kind == "circle":
        return icons.circle(*a)
    if kind == "line":
        return icons.line(*a)
    raise ValueError(kind)


def svg_element(kind, colour, a):
    fill = f'fill="#{colour}"'
    if kind == "rounded":
        x0, y0, x1, y1, r = a
        return f'<rect x="{x0}" y="{y0}" width="{x1 - x0:g}" height="{y1 - y0:g}" rx="{r}" {fill}/>'
    if kind == "rect":
        x0, y0, x1, y1 = a
        return f'<rect x="{x0}" y="{y0}" width="{x1 - x0:g}" height="{y1 - y0:g}" {fill}/>'
    if kind == "circle":
        cx, cy, r = a
        return f'<circle cx="{cx}" cy="{cy}" r="{r}" {fill}/>'
    if kind == "line":
        xa, ya, xb, yb, w = a
        return (f'<line x1="{xa}" y1="{ya}" x2="{xb}" y2="{yb}" stroke="#{colour}" '
                f'stroke-width="{w}" stroke-linecap="round"/>')
    raise ValueError(kind)


def main():
    base = os.path.join(ROOT, "data", "desktop", "icons")
    svg = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 32 32">']
    svg += ["  " + svg_element(kind, colour, a) for kind, colour, a in PRIMITIVES]
    svg.append("</svg>")
    icons.write(os.path.join(base, "scalable", "apps", NAME + ".svg"), ("\n".join(svg) + "\n").encode())
    layers = [(shape(kind, a), icons.rgb(colour)) for kind, colour, a in PRIMITIVES]
    for size in SIZES:
        # Fewer samples a pixel where pixels are small against the drawing.
        icons.SAMPLES = 4 if size <= 64 else 2
        png = icons.png_bytes(icons.render(layers, size))
        icons.write(os.path.join(base, f"{size}x{size}", "apps", NAME + ".png"), png)


if __name__ == "__main__":
    main()
