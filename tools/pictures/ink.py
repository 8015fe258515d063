"""The pen of the riddle pictures: SVG pieces in the game's hand-drawn style.

Every outline is drawn in one ink colour and one line weight, with round joins and caps,
over a few flat pastel fills; the background stays transparent. Shapes are written in
their own small coordinate system (about -50..50 on each axis) and placed with `at`,
which bakes the scale into the coordinates instead of scaling the drawing: the line
weight stays the same whatever the size of a shape.
"""

import math
import re

INK = "#3b3029"
LINE = 4.5
DETAIL = LINE * 0.65  # the one lighter weight, for marks inside an outline (folds, stripes, ticks)
FAINT = "#a39684"  # the dashed outline of an empty place
HOLLOW = "rgba(255,255,255,0.55)"  # its inside, lighter than what lies around it

# The flat fills.
C = {
    "yellow": "#ffe08a",
    "gold": "#f7c85b",
    "orange": "#ffbf87",
    "red": "#f59a9a",
    "pink": "#f8bfd0",
    "purple": "#d5c2f0",
    "blue": "#a9d5f2",
    "sky": "#def0fb",
    "water": "#bfe2f5",
    "navy": "#8aa3d6",
    "green": "#b5e0a0",
    "leaf": "#8fcc86",
    "teal": "#9fdccf",
    "sand": "#f4e1b0",
    "brown": "#d8ae82",
    "wood": "#b9875f",
    "grey": "#dcd8d1",
    "stone": "#b9b3aa",
    "dark": "#6d635b",
    "white": "#ffffff",
    "skin": "#fcd9bd",
    "night": "#c5cdee",
    "wall": "#efe6f7",
}

_ARGS = re.compile(r"[MLHVCSQTAZmlhvcsqtaz]|[-+]?(?:\d+\.?\d*|\.\d+)")


def num(value):
    text = f"{value:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def scaled_path(d, s):
    """Path data with every coordinate multiplied by s (arc flags and angles kept)."""
    out, command, index = [], "M", 0
    for token in _ARGS.findall(d):
        if token.isalpha():
            command, index = token, 0
            out.append(token)
            continue
        keep = command in "Aa" and index % 7 in (2, 3, 4)
        out.append(token if keep else num(float(token) * s))
        index += 1
    return " ".join(out)


class Pen:
    """Draws into a list of SVG elements, at a scale, inside the group of its placement."""

    def __init__(self, out, scale=1.0):
        self.out = out
        self.s = scale

    # --- placement
    def at(self, x, y, scale=1.0, rotate=0, flip=False):
        return _Placed(self, x, y, scale, rotate, flip)

    # --- style
    @staticmethod
    def _style(fill, stroke, dash, opacity, width):
        parts = []
        if fill != "none":
            parts.append(f'fill="{fill}"')
        if stroke is None:
            parts.append('stroke="none"')
        elif stroke != INK:
            parts.append(f'stroke="{stroke}"')
        if width is not None and stroke is not None:
            parts.append(f'stroke-width="{num(width)}"')
        if dash:
            parts.append(f'stroke-dasharray="{dash}"')
        if opacity is not None:
            parts.append(f'opacity="{num(opacity)}"')
        return " ".join(parts)

    def _add(self, tag, attributes, fill, stroke, dash, opacity, width):
        style = self._style(fill, stroke, dash, opacity, width)
        self.out.append(f"<{tag} {attributes} {style}/>".replace("  ", " ").replace(" />", "/>"))

    # --- shapes (local coordinates)
    def path(self, d, fill="none", stroke=INK, dash=None, opacity=None, width=None):
        self._add("path", f'd="{scaled_path(d, self.s)}"', fill, stroke, dash, opacity, width)

    def circle(self, x, y, r, fill="none", stroke=INK, dash=None, opacity=None, width=None):
        s = self.s
        self._add("circle", f'cx="{num(x * s)}" cy="{num(y * s)}" r="{num(r * s)}"', fill, stroke, dash, opacity, width)

    def ellipse(self, x, y, rx, ry, fill="none", stroke=INK, dash=None, opacity=None, width=None):
        s = self.s
        self._add("ellipse", f'cx="{num(x * s)}" cy="{num(y * s)}" rx="{num(rx * s)}" ry="{num(ry * s)}"',
                  fill, stroke, dash, opacity, width)

    def rect(self, x, y, w, h, r=0, fill="none", stroke=INK, dash=None, opacity=None, width=None):
        s = self.s
        rounded = f' rx="{num(r * s)}"' if r else ""
        self._add("rect", f'x="{num(x * s)}" y="{num(y * s)}" width="{num(w * s)}" height="{num(h * s)}"{rounded}',
                  fill, stroke, dash, opacity, width)

    def line(self, *points, stroke=INK, dash=None, opacity=None, width=None):
        d = "M" + " L".join(f"{num(x)} {num(y)}" for x, y in points)
        self.path(d, stroke=stroke, dash=dash, opacity=opacity, width=width)

    def poly(self, points, fill="none", stroke=INK, dash=None, opacity=None):
        d = "M" + " L".join(f"{num(x)} {num(y)}" for x, y in points) + " Z"
        self.path(d, fill=fill, stroke=stroke, dash=dash, opacity=opacity)

    def dot(self, x, y, r=2.2):
        """A small solid ink dot (eyes, buttons), r in this pen's units."""
        self.circle(x, y, r, fill=INK, stroke=None)

    # --- composite helpers
    def bumpy(self, cx, cy, rx, ry, bumps, fill, bulge=1.28, start=0.0, stroke=INK):
        """A closed outline of round bumps around an ellipse (clouds, wool, manes, crowns of trees)."""
        points = [(cx + rx * math.cos(start + 2 * math.pi * i / bumps), cy + ry * math.sin(start + 2 * math.pi * i / bumps))
                  for i in range(bumps)]
        d = f"M{num(points[0][0])} {num(points[0][1])}"
        for i in range(bumps):
            a = start + 2 * math.pi * (i + 0.5) / bumps
            qx, qy = cx + rx * bulge * math.cos(a), cy + ry * bulge * math.sin(a)
            x, y = points[(i + 1) % bumps]
            d += f" Q{num(qx)} {num(qy)} {num(x)} {num(y)}"
        self.path(d + " Z", fill=fill, stroke=stroke)

    def regular(self, cx, cy, r, sides, fill, rotate=-90):
        points = [(cx + r * math.cos(math.radians(rotate + 360 * i / sides)),
                   cy + r * math.sin(math.radians(rotate + 360 * i / sides))) for i in range(sides)]
        self.poly(points, fill=fill)

    def star(self, cx, cy, outer, inner, fill, points=5):
        corners = []
        for i in range(points * 2):
            r = outer if i % 2 == 0 else inner
            a = math.radians(-90 + 180 * i / points)
            corners.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        self.poly(corners, fill=fill)

    def empty(self, x, y, w, h, r=None):
        """The obvious empty place of a picture with a missing part: a dashed outline and a faint mark."""
        radius = min(w, h) / 2 if r is None else r
        self.rect(x, y, w, h, r=radius, fill=HOLLOW, stroke=FAINT, dash="11 9")
        mark = min(w, h) * 0.42
        with self.at(x + w / 2, y + h / 2, mark / 32) as q:
            question(q, FAINT)


class _Placed:
    def __init__(self, pen, x, y, scale, rotate, flip):
        self.pen, self.x, self.y, self.scale, self.rotate, self.flip = pen, x, y, scale, rotate, flip

    def __enter__(self):
        s = self.pen.s
        transform = f"translate({num(self.x * s)} {num(self.y * s)})"
        if self.rotate:
            transform += f" rotate({num(self.rotate)})"
        if self.flip:
            transform += " scale(-1 1)"
        self.pen.out.append(f'<g transform="{transform}">')
        return Pen(self.pen.out, s * self.scale)

    def __exit__(self, *exc):
        self.pen.out.append("</g>")
        return False


# --- handwritten signs, drawn as strokes in a 10 x 16 box (top left at 0, 0)

GLYPHS = {
    "0": "M5 0 C-0.5 0 -0.5 16 5 16 C10.5 16 10.5 0 5 0 Z",
    "1": "M1.5 4 L6 0 L6 16",
    "2": "M0.8 4 C0.8 -0.8 9.4 -1 9.4 4 C9.4 8 1.5 11.5 0.5 16 L9.7 16",
    "3": "M0.8 2.2 C3.5 -1 9.3 -0.4 9.3 3.8 C9.3 6.6 7 7.4 4.2 7.4 C7.5 7.4 9.8 9.2 9.8 12 C9.8 16.6 2.5 17.2 0.4 13.8",
    "4": "M7.2 16 L7.2 0 L0.4 11 L10 11",
    "5": "M9.2 0.5 L1.8 0.5 L1 7.2 C4 5.4 9.8 5.8 9.8 11 C9.8 16.6 2.8 17.2 0.4 14",
    "6": "M8.6 1 C3.8 -1.5 0.6 3 0.6 10 C0.6 14 2.4 16 5 16 C8 16 9.6 14 9.6 11 C9.6 8 7.6 6.5 5 6.5 C3 6.5 1.2 7.8 0.8 10",
    "7": "M0.5 0.5 L9.6 0.5 L3.6 16",
    "8": "M5 7.4 C1.2 7.4 1 0 5 0 C9 0 8.8 7.4 5 7.4 C0.2 7.4 0.4 16 5 16 C9.6 16 9.8 7.4 5 7.4 Z",
    "9": "M9.4 5.4 C9 8 7.2 9.6 5 9.6 C2.2 9.6 0.6 7.8 0.6 5 C0.6 2 2.6 0 5 0 C8 0 9.4 2 9.4 6 L9.4 9 C9.4 14 7 16 4 16 C2.6 16 1.6 15.4 1 14.6",
    "+": "M1 8 L9 8 M5 4 L5 12",
    "-": "M1 8 L9 8",
    "=": "M1 5.6 L9 5.6 M1 10.4 L9 10.4",
    "x": "M2 5 L8 11 M8 5 L2 11",
    "?": "M1 4.2 C1 -0.6 9 -1 9 4 C9 7.4 5 7.6 5 11.2",
}
ADVANCE = 13.5


def text_width(text, height):
    return (len(text) * ADVANCE - (ADVANCE - 10)) * height / 16


def write(pen, text, x, y, height, colour=INK, anchor="middle"):
    """Handwritten digits and signs, `height` tall, the top of the line at y."""
    scale = height / 16
    width = text_width(text, height)
    left = x - width / 2 if anchor == "middle" else (x - width if anchor == "end" else x)
    for i, sign in enumerate(text):
        if sign == " ":
            continue
        with pen.at(left + i * ADVANCE * scale, y, scale) as g:
            g.path(GLYPHS[sign], stroke=colour)
            if sign == "?":
                g.circle(5, 15, 1.1, fill=colour, stroke=None)


def question(pen, colour=INK):
    """A question mark about 64 units tall, centred on the origin."""
    with pen.at(-20, -32, 4) as g:
        g.path(GLYPHS["?"], stroke=colour, width=LINE * 1.5)
        g.circle(5, 15, 1.0, fill=colour, stroke=None)


class Picture:
    """One SVG picture of a given size in points, transparent, in the ink style."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.parts = []
        self.pen = Pen(self.parts)
        # The empty place of a picture with a missing part, (x, y, width, height) in points.
        self.place = None

    def empty(self, x, y, w, h, r=None):
        self.place = (x, y, w, h)
        self.pen.empty(x, y, w, h, r)

    def svg(self, note):
        head = (f'<?xml version="1.0" encoding="UTF-8"?>\n<!-- {note} Drawn for this game by '
                f'tools/pictures/make_pictures.py. -->\n'
                f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{self.height}" '
                f'viewBox="0 0 {self.width} {self.height}">\n'
                f'<g fill="none" stroke="{INK}" stroke-width="{LINE}" stroke-linejoin="round" stroke-linecap="round">\n')
        return head + "\n".join(self.parts) + "\n</g>\n</svg>\n"
