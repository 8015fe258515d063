#!/usr/bin/python3
"""Draws the pictures of the game's popups into Resources/images.

Each popup card shows a large picture of scattered doodles behind its top ("*_doodles",
reaching 45 points above the card and 35 beyond each side, aspect-filled) and an icon in
the middle of it ("*_image", shown at its own size). The style is the one of the screens'
kit (yellow_pencil.svg, close_icon.svg): one ink colour, one line weight of 2 points, round
joins, a few flat colours, transparent background. The doodles wobble a little, as if
drawn by hand, from a fixed seed: running the script again writes the same files.

    /usr/bin/python3 tools/pictures/make_popup_pictures.py [IMAGES_FOLDER]
"""

import math
import random
import sys
from pathlib import Path

SEED = 20261217
INK = "#5a4a1a"
PAPER = "#fffaf0"
WIDTH = 2
COLOURS = ["#f7c600", "#7cc560", "#f29ca3", "#8fc3ea", "#ffb36b", "#c9a8ea"]
YELLOW, GREEN, PINK, BLUE, ORANGE, PURPLE = COLOURS
GREY = "#d9d3c7"


def n(value):
    text = f"{value:.1f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def pts(points):
    return " ".join(f"{n(x)},{n(y)}" for x, y in points)


def smooth(points, closed=True):
    """A smooth path through the points (Catmull-Rom turned into cubic curves)."""
    count = len(points)
    d = f"M{n(points[0][0])},{n(points[0][1])}"
    last = count if closed else count - 1
    for i in range(last):
        p0 = points[(i - 1) % count] if closed or i > 0 else points[0]
        p1, p2 = points[i], points[(i + 1) % count]
        p3 = points[(i + 2) % count] if closed or i + 2 < count else p2
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f" C{n(c1[0])},{n(c1[1])} {n(c2[0])},{n(c2[1])} {n(p2[0])},{n(p2[1])}"
    return d + (" Z" if closed else "")


def wobbly_circle(cx, cy, r, rng, count=10, wobble=0.04):
    return smooth([(cx + r * (1 + rng.uniform(-wobble, wobble)) * math.cos(2 * math.pi * i / count),
                    cy + r * (1 + rng.uniform(-wobble, wobble)) * math.sin(2 * math.pi * i / count))
                   for i in range(count)])


def star_points(cx, cy, outer, inner, count=5, turn=-90):
    return [(cx + (outer if i % 2 == 0 else inner) * math.cos(math.radians(turn + 180 * i / count)),
             cy + (outer if i % 2 == 0 else inner) * math.sin(math.radians(turn + 180 * i / count)))
            for i in range(count * 2)]


class Picture:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.parts = []

    def add(self, element):
        self.parts.append(element)

    def path(self, d, fill="none", extra=""):
        self.add(f'<path d="{d}" fill="{fill}"{extra}/>')

    def svg(self, note):
        return (f'<?xml version="1.0" encoding="UTF-8"?>\n<!-- {note} Drawn for this game by '
                f'tools/pictures/make_popup_pictures.py. -->\n'
                f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{self.height}" '
                f'viewBox="0 0 {self.width} {self.height}">\n'
                f'<g stroke="{INK}" stroke-width="{WIDTH}" stroke-linejoin="round" stroke-linecap="round">\n'
                + "\n".join(self.parts) + "\n</g>\n</svg>\n")


# --- the small doodles scattered over the media pictures, each about `size` points across

def doodle_star(p, x, y, size, colour, rng):
    corners = star_points(x, y, size / 2, size / 4.4, turn=-90 + rng.uniform(-15, 15))
    p.add(f'<polygon points="{pts(corners)}" fill="{colour}"/>')


def doodle_heart(p, x, y, size, colour, rng):
    s = size / 20
    d = (f"M{n(x)},{n(y + 8 * s)} C{n(x - 12 * s)},{n(y)} {n(x - 8 * s)},{n(y - 10 * s)} {n(x)},{n(y - 4 * s)} "
         f"C{n(x + 8 * s)},{n(y - 10 * s)} {n(x + 12 * s)},{n(y)} {n(x)},{n(y + 8 * s)} Z")
    p.path(d, colour)


def doodle_swirl(p, x, y, size, colour, rng):
    turns, points = 1.7, []
    for i in range(18):
        t = i / 17
        a = t * turns * 2 * math.pi + rng.uniform(-0.05, 0.05)
        r = size / 2 * t
        points.append((x + r * math.cos(a), y + r * math.sin(a)))
    p.path(smooth(points, False))


def doodle_zigzag(p, x, y, size, colour, rng):
    half = size / 2
    points = [(x - half + i * size / 5, y + (-1) ** i * size / 7 + rng.uniform(-1, 1)) for i in range(6)]
    p.path("M" + " L".join(f"{n(a)},{n(b)}" for a, b in points))


def doodle_circle(p, x, y, size, colour, rng):
    p.path(wobbly_circle(x, y, size / 2.6, rng, 8, 0.08), colour)
    p.path(wobbly_circle(x - size / 9, y - size / 9, size / 9, rng, 6, 0.05), "#ffffff", ' stroke="none" opacity="0.6"')


def doodle_drop(p, x, y, size, colour, rng):
    s = size / 20
    d = (f"M{n(x)},{n(y - 10 * s)} C{n(x + 3 * s)},{n(y - 4 * s)} {n(x + 8 * s)},{n(y)} {n(x + 8 * s)},{n(y + 4 * s)} "
         f"C{n(x + 8 * s)},{n(y + 9 * s)} {n(x - 8 * s)},{n(y + 9 * s)} {n(x - 8 * s)},{n(y + 4 * s)} "
         f"C{n(x - 8 * s)},{n(y)} {n(x - 3 * s)},{n(y - 4 * s)} {n(x)},{n(y - 10 * s)} Z")
    p.path(d, colour)


def doodle_sparkle(p, x, y, size, colour, rng):
    h = size / 2
    p.path(f"M{n(x)},{n(y - h)} L{n(x)},{n(y + h)} M{n(x - h)},{n(y)} L{n(x + h)},{n(y)} "
           f"M{n(x - h * 0.55)},{n(y - h * 0.55)} L{n(x - h * 0.3)},{n(y - h * 0.3)} "
           f"M{n(x + h * 0.55)},{n(y + h * 0.55)} L{n(x + h * 0.3)},{n(y + h * 0.3)}")


def doodle_triangle(p, x, y, size, colour, rng):
    a = math.radians(rng.uniform(0, 120))
    corners = [(x + size / 2 * math.cos(a + k * 2 * math.pi / 3), y + size / 2 * math.sin(a + k * 2 * math.pi / 3)) for k in range(3)]
    p.add(f'<polygon points="{pts(corners)}" fill="{colour}"/>')


def doodle_dots(p, x, y, size, colour, rng):
    for k in range(3):
        p.add(f'<circle cx="{n(x - size / 3 + k * size / 3)}" cy="{n(y + rng.uniform(-2, 2))}" r="2.2" fill="{INK}" stroke="none"/>')


DOODLES = [doodle_star, doodle_heart, doodle_swirl, doodle_zigzag, doodle_circle, doodle_drop, doodle_sparkle,
           doodle_triangle, doodle_dots]


def scatter(p, rng, places, kinds=DOODLES, colours=COLOURS):
    for index, (x, y, size) in enumerate(places):
        kind = kinds[index % len(kinds)]
        colour = colours[(index * 5 + index // len(colours)) % len(colours)]
        with_turn = rng.uniform(-25, 25)
        p.add(f'<g transform="rotate({n(with_turn)} {n(x)} {n(y)})">')
        kind(p, x, y, size, colour, rng)
        p.add("</g>")


def border_places(width, height, rng, top, bottom, spacing=40, size=(18, 26)):
    """Doodle places along the sides and the top of a media picture, leaving the middle
    (where the icon and the card's top edge lie) clear."""
    places = []
    x = 20.0
    while x < width - 10:
        places.append((x + rng.uniform(-6, 6), top + rng.uniform(0, 18), rng.uniform(*size)))
        x += spacing
    for side in (0, 1):
        y = top + 60.0
        while y < bottom:
            cx = 18 + rng.uniform(-4, 10) if side == 0 else width - 18 - rng.uniform(-4, 10)
            places.append((cx, y, rng.uniform(*size)))
            y += spacing
    return places


def media(width, height, seed_offset):
    rng = random.Random(SEED + seed_offset)
    p = Picture(width, height)
    places = border_places(width, height, rng, 18, height - 20)
    rng.shuffle(places)
    scatter(p, rng, places)
    return p


def round_media(size, seed_offset):
    """A wreath of doodles round the middle: it turns without changing its shape. The card
    shows it 1:1 round the icon, so the ring stays within 120 points of the centre, clear
    of the title below."""
    rng = random.Random(SEED + seed_offset)
    p = Picture(size, size)
    c = size / 2
    places = []
    for radius, count in ((108, 24), (84, 16)):
        start = rng.uniform(0, math.pi)
        for k in range(count):
            a = start + 2 * math.pi * k / count
            places.append((c + radius * math.cos(a), c + radius * math.sin(a), rng.uniform(14, 19)))
    scatter(p, rng, places)
    return p


# --- the icons

def badge(p, cx, cy, r, fill, rng):
    p.path(wobbly_circle(cx + 3, cy + 4, r, rng, 12, 0.02), INK, ' stroke="none" opacity="0.22"')
    p.path(wobbly_circle(cx, cy, r, rng, 12, 0.02), fill)
    p.path(wobbly_circle(cx, cy, r - 9, rng, 12, 0.02), "none", ' opacity="0.35"')


def skip_image():
    rng = random.Random(SEED + 11)
    p = Picture(140, 140)
    badge(p, 68, 68, 58, YELLOW, rng)
    for dx in (0, 30):
        corners = [(36 + dx, 44), (36 + dx, 92), (66 + dx, 68)]
        p.add(f'<polygon points="{pts(corners)}" fill="{PAPER}"/>')
    p.path("M101,43 L101,93", "none", ' stroke-width="6"')
    p.path("M101,43 L101,93", "none", f' stroke="{PAPER}" stroke-width="2"')
    return p


def bulb(p, cx, cy, glass, lit, rng):
    """A light bulb: glass about 76 points across, its base below."""
    if lit:
        for k in range(9):
            a = math.radians(-200 + k * 27.5)
            r0, r1 = 50, 62 + (6 if k % 2 == 0 else 0)
            p.path(f"M{n(cx + r0 * math.cos(a))},{n(cy - 6 + r0 * math.sin(a))} "
                   f"L{n(cx + r1 * math.cos(a))},{n(cy - 6 + r1 * math.sin(a))}", "none", ' stroke-width="3"')
    outline = [(cx, cy - 44), (cx + 26, cy - 36), (cx + 38, cy - 12), (cx + 30, cy + 14), (cx + 18, cy + 30),
               (cx - 18, cy + 30), (cx - 30, cy + 14), (cx - 38, cy - 12), (cx - 26, cy - 36)]
    outline = [(x + rng.uniform(-0.6, 0.6), y + rng.uniform(-0.6, 0.6)) for x, y in outline]
    p.path(smooth(outline), glass)
    p.path(f"M{n(cx - 20)},{n(cy - 22)} C{n(cx - 16)},{n(cy - 32)} {n(cx - 8)},{n(cy - 36)} {n(cx)},{n(cy - 37)}",
           "none", ' stroke="#ffffff" stroke-width="4" opacity="0.8"')
    p.path(f"M{n(cx - 9)},{n(cy + 28)} L{n(cx - 9)},{n(cy + 6)} C{n(cx - 9)},{n(cy - 4)} {n(cx + 9)},{n(cy - 4)} "
           f"{n(cx + 9)},{n(cy + 6)} L{n(cx + 9)},{n(cy + 28)}")
    p.add(f'<rect x="{n(cx - 18)}" y="{n(cy + 30)}" width="36" height="18" rx="5" fill="#b8b8b8"/>')
    p.path(f"M{n(cx - 17)},{n(cy + 36)} L{n(cx + 17)},{n(cy + 36)} M{n(cx - 17)},{n(cy + 42)} L{n(cx + 17)},{n(cy + 42)}")
    p.path(f"M{n(cx - 8)},{n(cy + 48)} C{n(cx - 6)},{n(cy + 55)} {n(cx + 6)},{n(cy + 55)} {n(cx + 8)},{n(cy + 48)}", "#8c8c8c")


def hint_image():
    rng = random.Random(SEED + 12)
    p = Picture(140, 150)
    bulb(p, 70, 76, YELLOW, True, rng)
    return p


def no_hints_image():
    rng = random.Random(SEED + 13)
    p = Picture(120, 120)
    bulb(p, 56, 56, GREY, False, rng)
    # A small red badge with an empty count.
    p.path(wobbly_circle(94, 28, 16, rng, 10, 0.03), "#e0533d")
    p.add(f'<ellipse cx="94" cy="28" rx="5.5" ry="7.5" fill="none" stroke="{PAPER}" stroke-width="3"/>')
    return p


def win_image():
    rng = random.Random(SEED + 14)
    p = Picture(130, 130)
    cx = 65
    # Handles behind the cup.
    p.path(f"M{cx - 30},40 C{cx - 56},36 {cx - 56},74 {cx - 22},76", "none", ' stroke-width="7"')
    p.path(f"M{cx - 30},40 C{cx - 56},36 {cx - 56},74 {cx - 22},76", "none", f' stroke="{YELLOW}" stroke-width="3"')
    p.path(f"M{cx + 30},40 C{cx + 56},36 {cx + 56},74 {cx + 22},76", "none", ' stroke-width="7"')
    p.path(f"M{cx + 30},40 C{cx + 56},36 {cx + 56},74 {cx + 22},76", "none", f' stroke="{YELLOW}" stroke-width="3"')
    p.path(f"M{cx - 36},28 C{cx - 34},62 {cx - 20},84 {cx},84 C{cx + 20},84 {cx + 34},62 {cx + 36},28 Z", YELLOW)
    p.add(f'<ellipse cx="{cx}" cy="28" rx="36" ry="7" fill="#ffe27a"/>')
    p.path(f"M{cx - 8},84 L{cx - 6},98 L{cx + 6},98 L{cx + 8},84", "#e0a800")
    p.add(f'<rect x="{cx - 26}" y="98" width="52" height="14" rx="4" fill="#b9875f"/>')
    p.add(f'<rect x="{cx - 16}" y="101.5" width="32" height="7" rx="2" fill="{PAPER}" stroke-width="1.4"/>')
    star = star_points(cx, 56, 15, 6.5)
    p.add(f'<polygon points="{pts(star)}" fill="{PAPER}"/>')
    p.path(f"M{cx - 26},40 C{cx - 24},56 {cx - 18},68 {cx - 10},76", "none", ' stroke="#ffffff" stroke-width="4" opacity="0.7"')
    return p


PICTURES = [
    ("skip_popup_doodles", lambda: media(375, 290, 1), "Doodles round the top of the skip card."),
    ("no_hints_popup_doodles", lambda: media(375, 230, 2), "Doodles round the top of the no-hints card."),
    ("hint_popup_doodles", lambda: media(375, 290, 3), "Doodles round the top of the hint card."),
    ("win_popup_doodles", lambda: round_media(375, 4), "A round wreath of doodles that turns behind the win card."),
    ("skip_popup_image", skip_image, "The skip card's icon: a skip sign on a yellow badge."),
    ("no_hints_popup_image", no_hints_image, "The no-hints card's icon: a dark bulb with an empty count."),
    ("hint_popup_image", hint_image, "The hint card's icon: a lit bulb."),
    ("win_popup_image", win_image, "The win card's icon: a cup with a star."),
]


def main():
    root = Path(__file__).resolve().parents[2]
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else root / "Resources" / "images"
    out.mkdir(parents=True, exist_ok=True)
    for name, make, note in PICTURES:
        (out / f"{name}.svg").write_text(make().svg(note), encoding="utf-8")
    print(f"{len(PICTURES)} pictures written to {out}")


if __name__ == "__main__":
    main()
