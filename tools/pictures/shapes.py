"""Things drawn with the ink pen, each in its own box of about -50..50 around the origin.

Every function takes a Pen (already placed and scaled) and draws one recognisable thing
from a few outlines and flat fills. The answers of the riddles come first, then the
things that riddles are made of.
"""

import math

from ink import C, DETAIL, INK, LINE


# ---------------------------------------------------------------- answers

def star(p, fill=C["yellow"]):
    p.star(0, 2, 50, 21, fill)


def fish(p, fill=C["orange"]):
    p.path("M-30 0 L-50 -19 C-47 -6 -47 6 -50 19 Z", fill=fill)
    p.path("M-8 -18 C-2 -30 10 -30 14 -20", fill=fill)
    p.path("M36 0 C24 -28 -14 -28 -32 0 C-14 28 24 28 36 0 Z", fill=fill)
    p.path("M10 -15 C16 -6 16 6 10 15")
    p.path("M-16 -8 C-12 -4 -12 4 -16 8")
    p.dot(22, -5, 3.2)


def fang(p, fill=C["white"]):
    p.path("M-14 -32 L14 -32 L13 -6 C10 12 3 26 0 34 C-3 26 -10 12 -13 -6 Z", fill=fill)


def submarine(p, fill=C["yellow"], periscope=True):
    if periscope:
        p.line((8, -40), (8, -56), (22, -56))
    p.path("M-4 -38 L20 -38 C24 -38 26 -34 26 -30 L26 -18 L-10 -18 L-10 -32 C-10 -36 -8 -38 -4 -38 Z", fill=fill)
    p.path("M-44 -12 L-54 -24 L-54 24 L-44 12 Z", fill=C["orange"])
    p.path("M-46 0 C-46 -16 -36 -22 -18 -22 L28 -22 C44 -22 54 -12 54 0 C54 12 44 22 28 22 L-18 22 C-36 22 -46 16 -46 0 Z",
           fill=fill)
    for x in (-22, 0, 22):
        p.circle(x, 0, 7, fill=C["blue"])


def eyeglasses(p, fill=C["sky"]):
    p.circle(-25, 0, 19, fill=fill)
    p.circle(25, 0, 19, fill=fill)
    p.path("M-7 -4 C-3 -9 3 -9 7 -4")
    p.path("M-44 -4 L-54 -10")
    p.path("M44 -4 L54 -10")
    p.path("M-33 -8 C-30 -11 -26 -12 -22 -11", width=DETAIL)
    p.path("M17 -8 C20 -11 24 -12 28 -11", width=DETAIL)


def onion(p, fill="#e9bfe3"):
    p.path("M-2 40 L-8 50 M2 42 L2 52 M6 40 L12 49")
    p.path("M0 -36 C10 -20 42 -12 42 12 C42 34 22 44 0 44 C-22 44 -42 34 -42 12 C-42 -12 -10 -20 0 -36 Z", fill=fill)
    p.path("M0 -30 C-18 -8 -20 28 -4 42")
    p.path("M0 -30 C18 -8 20 28 4 42")
    p.path("M0 -36 C-2 -44 -6 -50 -12 -54 M0 -36 C2 -44 6 -50 10 -56", stroke=INK)
    p.path("M-1 -36 C-3 -42 -8 -48 -12 -54 L-6 -55 C-3 -49 0 -43 1 -36 Z", fill=C["leaf"], stroke=None)


def snowman(p, fill=C["white"]):
    p.line((-16, -6), (-40, -20))
    p.line((-34, -17), (-38, -28))
    p.line((16, -6), (40, -20))
    p.line((34, -17), (40, -27))
    p.circle(0, 28, 24, fill=fill)
    p.circle(0, -8, 18, fill=fill)
    p.circle(0, -36, 14, fill=fill)
    p.path("M-14 -24 C-6 -20 6 -20 14 -24 L14 -18 C6 -14 -6 -14 -14 -18 Z", fill=C["red"])
    p.dot(-5, -39)
    p.dot(5, -39)
    p.path("M0 -34 L13 -31 L0 -30 Z", fill=C["orange"], width=DETAIL)
    p.dot(0, -6)
    p.dot(0, 4)
    p.dot(0, 22)
    p.dot(0, 32)


def key(p, fill=C["gold"]):
    p.path("M18 4 L18 16 L26 16 L26 4 M32 4 L32 12 L38 12 L38 4", fill=fill)
    p.rect(-14, -5, 56, 10, r=3, fill=fill)
    p.circle(-28, 0, 18, fill=fill)
    p.circle(-31, 0, 6, fill="#ffffff")


def camel(p, fill=C["sand"]):
    for x in (-28, -16, 16, 28):
        p.rect(x - 3.5, 0, 7, 44, r=3, fill=fill)
    p.path("M-38 -6 C-44 0 -46 10 -44 18")
    p.path("M-38 -4 C-38 -14 -32 -20 -26 -22 C-22 -38 -8 -40 -4 -24 C0 -40 16 -40 20 -22 C24 -16 28 -16 32 -22 "
           "C34 -32 36 -42 44 -42 C50 -42 54 -38 56 -34 C57 -30 54 -28 48 -30 C46 -20 44 -8 38 0 C30 10 -30 12 -38 -4 Z",
           fill=fill)
    p.dot(47, -37, 2.4)


def castle(p, fill=C["grey"]):
    p.rect(-32, -14, 64, 60, fill=fill)
    p.path("M-32 -14 L-32 -22 L-22 -22 L-22 -14 M-10 -14 L-10 -22 L0 -22 L0 -14 M10 -14 L10 -22 L20 -22 L20 -14",
           fill=fill)
    for x in (-48, 26):
        p.path(f"M{x} -28 L{x} -36 L{x + 7} -36 L{x + 7} -28 L{x + 15} -28 L{x + 15} -36 L{x + 22} -36 L{x + 22} -28 Z",
               fill=fill)
        p.rect(x, -28, 22, 74, fill=fill)
        p.rect(x + 7, -14, 8, 12, r=4, fill=C["navy"])
        p.line((x + 11, -36), (x + 11, -54))
        p.path(f"M{x + 11} -54 L{x + 27} -49 L{x + 11} -44 Z", fill=C["red"])
    p.path("M-11 46 L-11 26 C-11 14 11 14 11 26 L11 46 Z", fill=C["wood"])


def alarm_clock(p, fill=C["white"]):
    p.line((-20, 30), (-30, 46))
    p.line((20, 30), (30, 46))
    p.path("M-42 -14 C-50 -30 -34 -48 -16 -40 Z", fill=C["gold"])
    p.path("M42 -14 C50 -30 34 -48 16 -40 Z", fill=C["gold"])
    p.line((0, -32), (0, -42))
    p.circle(0, -44, 4, fill=C["gold"])
    p.circle(0, 4, 34, fill=C["red"])
    p.circle(0, 4, 26, fill=fill)
    for a in range(0, 360, 90):
        r = math.radians(a)
        p.line((20 * math.cos(r), 4 + 20 * math.sin(r)), (24 * math.cos(r), 4 + 24 * math.sin(r)))
    p.line((0, 4), (0, -12))
    p.line((0, 4), (12, 10))


def passport(p, fill=C["navy"]):
    p.rect(-32, -42, 64, 84, r=6, fill=fill)
    p.line((-22, -42), (-22, 42))
    p.circle(4, -8, 15, fill=C["sky"])
    p.ellipse(4, -8, 6, 15)
    p.line((-11, -8), (19, -8))
    p.line((-6, 22), (14, 22))
    p.line((-2, 30), (10, 30))


def parachute_canopy(p, fill=C["pink"]):
    p.path("M-50 0 C-50 -56 50 -56 50 0 C42 -8 32 -8 25 0 C18 -8 7 -8 0 0 C-7 -8 -18 -8 -25 0 "
           "C-32 -8 -42 -8 -50 0 Z", fill=fill)
    p.path("M-25 0 C-24 -22 -16 -38 0 -42 C16 -38 24 -22 25 0", fill=C["yellow"])
    p.path("M0 0 L0 -42")


PARACHUTE_RIM = [(-50, 0), (-25, 0), (0, 0), (25, 0), (50, 0)]


def parachute(p, fill=C["pink"]):
    for x, y in PARACHUTE_RIM:
        p.line((x, y), (0, 44))
    with p.at(0, 0, 1) as q:
        parachute_canopy(q, fill)
    jumper(p, 0, 52, 0.32)


def jumper(p, x, y, s):
    with p.at(x, y, s) as q:
        q.line((-14, 10), (-28, -22))
        q.line((14, 10), (28, -22))
        q.line((-8, 44), (-12, 78))
        q.line((8, 44), (12, 78))
        q.rect(-16, 0, 32, 48, r=12, fill=C["orange"])
        q.circle(0, -12, 15, fill=C["skin"])
        q.path("M-15 -14 C-15 -34 15 -34 15 -14 Z", fill=C["red"])
        q.dot(-5, -8, 2.2)
        q.dot(5, -8, 2.2)


def keyboard(p, fill=C["grey"]):
    p.rect(-50, -20, 100, 40, r=6, fill=fill)
    for row, (y, count) in enumerate(((-12, 8), (-2, 8))):
        for i in range(count):
            p.rect(-43 + i * 11 + row * 2, y, 8, 7, r=1.5, fill="#ffffff", width=DETAIL)
    p.rect(-24, 8, 48, 7, r=1.5, fill="#ffffff", width=DETAIL)


def parrot(p, fill=C["green"]):
    p.path("M-2 26 L-10 56 L0 54 L6 26", fill=C["blue"])
    p.path("M4 26 L10 56 L18 50 L10 24", fill=C["red"])
    p.ellipse(2, 4, 17, 27, fill=fill)
    p.path("M8 -12 C24 -6 22 18 10 28 C6 14 4 2 8 -12 Z", fill=C["leaf"])
    p.circle(-2, -26, 15, fill=fill)
    p.path("M-14 -30 C-26 -32 -30 -18 -22 -10 L-20 -16 C-22 -20 -20 -24 -14 -22 Z", fill=C["gold"])
    p.circle(-4, -29, 5, fill="#ffffff")
    p.dot(-5, -29, 2.2)
    p.line((-6, 30), (-6, 36))
    p.line((8, 30), (8, 36))


def tornado(p, fill=C["grey"]):
    p.path("M-50 -40 C-24 -50 24 -50 50 -40 C36 -22 22 -2 14 16 C8 30 2 40 6 50 C-6 42 -10 30 -14 16 "
           "C-20 -2 -36 -22 -50 -40 Z", fill=fill)
    p.path("M-38 -26 C-12 -18 14 -20 36 -28")
    p.path("M-26 -8 C-8 0 10 -2 26 -10")
    p.path("M-16 10 C-6 14 6 12 16 6")
    p.path("M-10 28 C-4 30 2 29 8 26")
    # dust at its foot and a plank and a leaf caught in the wind
    p.path("M-18 50 C-12 42 -4 44 0 48 C6 42 16 44 20 50 Z", fill=C["sand"])
    with p.at(34, 6, 1, rotate=30) as q:
        q.rect(-8, -3, 16, 6, r=1.5, fill=C["wood"])
    p.path("M-38 4 C-34 -4 -26 -4 -24 0 C-28 6 -34 8 -38 4 Z", fill=C["leaf"])


def sheep(p, fill=C["white"]):
    for x in (-20, -8, 12, 24):
        p.rect(x - 3.5, 10, 7, 30, r=3, fill=C["dark"])
    p.bumpy(6, -2, 36, 24, 12, fill)
    p.path("M-48 -20 C-60 -24 -62 -14 -54 -10 Z M-30 -22 C-20 -28 -16 -18 -24 -14 Z", fill=C["dark"])
    p.ellipse(-40, -8, 13, 17, fill=C["dark"])
    p.bumpy(-40, -22, 9, 5, 5, fill)
    for x in (-45, -35):
        p.circle(x, -10, 3.4, fill="#ffffff", stroke=None)
        p.dot(x, -10, 1.6)


def traffic_light(p, fill=C["dark"], lit="red"):
    p.rect(-18, -50, 36, 96, r=8, fill=fill)
    colours = {"red": "#f47a7a", "yellow": "#ffd66b", "green": "#8fd48a"}
    for i, name in enumerate(("red", "yellow", "green")):
        colour = colours[name] if name == lit else "#f4efe6"
        p.circle(0, -28 + i * 28, 10, fill=colour)


def rainbow(p):
    bands = [C["red"], C["orange"], C["yellow"], C["green"], C["blue"], C["purple"]]
    outer, step = 48, 6
    for i, colour in enumerate(bands):
        r0, r1 = outer - i * step, outer - (i + 1) * step
        p.path(f"M{-r0} 14 A{r0} {r0} 0 0 1 {r0} 14 L{r1} 14 A{r1} {r1} 0 0 0 {-r1} 14 Z", fill=colour)
    p.bumpy(-38, 16, 16, 9, 6, "#ffffff")
    p.bumpy(38, 16, 16, 9, 6, "#ffffff")


def spider(p, fill=C["dark"]):
    for side in (-1, 1):
        for i, (ax, ay, bx, by) in enumerate(((18, -14, 34, 2), (22, -4, 40, 14), (20, 8, 34, 28), (14, 16, 22, 38))):
            p.line((side * 6, -2 + i * 4), (side * ax, ay - 6), (side * bx, by - 6))
    p.ellipse(0, 10, 14, 17, fill=fill)
    p.circle(0, -12, 11, fill=fill)
    p.circle(-4, -13, 3.5, fill="#ffffff", stroke=None)
    p.circle(4, -13, 3.5, fill="#ffffff", stroke=None)
    p.dot(-4, -12, 1.6)
    p.dot(4, -12, 1.6)


def airplane(p, fill=C["white"]):
    p.path("M-42 -6 L-50 -34 L-36 -34 L-24 -14", fill=C["red"])
    p.path("M-46 0 C-46 -10 -38 -14 -28 -14 L30 -14 C44 -14 54 -6 54 2 C54 8 48 12 38 12 L-30 12 "
           "C-40 12 -46 8 -46 0 Z", fill=fill)
    p.path("M-8 4 L16 4 L-4 34 L-18 34 Z", fill=C["blue"])
    p.path("M40 -12 C46 -10 50 -6 52 -2 L40 -2 Z", fill=C["sky"])
    for x in (-24, -12, 0, 12, 24):
        p.circle(x, -4, 3.4, fill=C["sky"], width=DETAIL)


def belt_strap(p, a, b, fill=C["navy"], width=16):
    """A seat-belt strap from a to b, `width` wide."""
    (x0, y0), (x1, y1) = a, b
    length = math.hypot(x1 - x0, y1 - y0)
    nx, ny = -(y1 - y0) / length * width / 2, (x1 - x0) / length * width / 2
    p.poly([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], fill=fill)


def bowtie(p, fill=C["red"]):
    p.path("M-6 -6 L-44 -28 C-52 -10 -52 10 -44 28 L-6 6 Z", fill=fill)
    p.path("M6 -6 L44 -28 C52 -10 52 10 44 28 L6 6 Z", fill=fill)
    p.path("M-30 -10 C-34 -4 -34 4 -30 10 M30 -10 C34 -4 34 4 30 10", width=DETAIL)
    p.rect(-9, -11, 18, 22, r=5, fill=fill)


def cell_phone(p, fill=C["dark"]):
    p.rect(-26, -46, 52, 92, r=10, fill=fill)
    p.rect(-20, -36, 40, 66, r=3, fill=C["sky"])
    icons = [C["red"], C["yellow"], C["green"], C["purple"], C["orange"], C["pink"]]
    for i, colour in enumerate(icons):
        p.rect(-15 + (i % 3) * 11, -30 + (i // 3) * 12, 8, 8, r=2, fill=colour, stroke=None)
    p.circle(0, 38, 4, fill="#ffffff")
    p.line((-6, -41), (6, -41))


def top_hat(p, fill=C["dark"]):
    p.rect(-24, -44, 48, 44, r=3, fill=fill)
    p.rect(-24, -14, 48, 9, fill=C["red"])
    p.ellipse(0, 0, 38, 7, fill=fill)
    p.rect(-24, -8, 48, 6, fill=fill, stroke=None)
    p.path("M-24 -8 L-24 -2 M24 -8 L24 -2")


def flying_saucer(p, fill=C["grey"]):
    p.path("M-20 -8 C-20 -38 20 -38 20 -8 Z", fill=C["sky"])
    p.path("M-10 -24 C-8 -28 -4 -30 0 -31", width=DETAIL)
    p.ellipse(0, 0, 50, 14, fill=fill)
    p.path("M-50 0 C-30 8 30 8 50 0")
    for x in (-32, -12, 12, 32):
        p.circle(x, 4 - abs(x) * 0.05, 4, fill=C["yellow"], width=DETAIL)


def lion(p, fill=C["yellow"]):
    p.bumpy(0, 2, 40, 40, 12, C["orange"])
    p.circle(-22, -22, 9, fill=fill)
    p.circle(22, -22, 9, fill=fill)
    p.circle(0, 4, 28, fill=fill)
    p.dot(-10, -4, 3)
    p.dot(10, -4, 3)
    p.path("M-6 8 L6 8 L0 14 Z", fill=C["wood"])
    p.path("M0 14 L0 18 C-4 24 -10 22 -12 18 M0 18 C4 24 10 22 12 18")


def bench(p, fill=C["brown"]):
    p.rect(-42, 4, 7, 34, r=2, fill=C["dark"])
    p.rect(35, 4, 7, 34, r=2, fill=C["dark"])
    p.rect(-40, -30, 6, 36, r=2, fill=C["dark"])
    p.rect(34, -30, 6, 36, r=2, fill=C["dark"])
    p.rect(-50, -32, 100, 10, r=3, fill=fill)
    p.rect(-50, -18, 100, 10, r=3, fill=fill)
    p.rect(-52, 0, 104, 10, r=3, fill=fill)


def bat(p, fill="#a898c8"):
    for side in (-1, 1):
        p.path(f"M{side * 6} -8 C{side * 18} -24 {side * 38} -26 {side * 52} -16 C{side * 46} -10 {side * 46} -2 "
               f"{side * 48} 6 C{side * 40} 0 {side * 32} 2 {side * 30} 10 C{side * 24} 4 {side * 16} 4 {side * 12} 10 "
               f"L{side * 6} 6 Z", fill=fill)
    p.path("M-10 -14 L-12 -30 L-3 -20 M10 -14 L12 -30 L3 -20", fill=fill)
    p.ellipse(0, -2, 12, 17, fill=fill)
    p.circle(-5, -8, 3.4, fill="#ffffff", stroke=None)
    p.circle(5, -8, 3.4, fill="#ffffff", stroke=None)
    p.dot(-5, -8, 1.6)
    p.dot(5, -8, 1.6)
    p.path("M-4 2 L-2 6 L0 2 L2 6 L4 2", width=DETAIL)


def light_bulb(p, fill=C["yellow"], rays=False):
    if rays:
        for a in range(-160, 161, 40):
            r = math.radians(a - 90)
            p.line((44 * math.cos(r), -10 + 44 * math.sin(r)), (56 * math.cos(r), -10 + 56 * math.sin(r)))
    p.path("M0 -44 C22 -44 34 -28 30 -10 C27 2 16 10 14 20 L-14 20 C-16 10 -27 2 -30 -10 C-34 -28 -22 -44 0 -44 Z",
           fill=fill)
    p.path("M-7 20 L-7 2 L-2 -6 L2 2 L7 -6 L7 20", width=DETAIL)
    p.rect(-15, 20, 30, 18, r=3, fill=C["stone"])
    p.line((-15, 26), (15, 30))
    p.line((-15, 32), (15, 36))
    p.path("M-8 38 L8 38 L4 46 L-4 46 Z", fill=C["dark"])


def triangle(p, fill=C["green"]):
    p.regular(0, 8, 48, 3, fill)


def mermaid(p, fill=C["teal"]):
    p.path("M-14 -44 C-32 -40 -30 -6 -24 10 L-8 0 L-4 -30 Z M14 -44 C32 -40 30 -6 24 10 L8 0 L4 -30 Z",
           fill=C["orange"])
    p.path("M-12 4 C-16 24 -8 38 6 46 L14 44 C16 30 14 18 12 4 Z", fill=fill)
    p.path("M6 46 L-8 58 C0 60 6 56 10 52 C14 58 22 60 28 56 L14 44 Z", fill=fill)
    for side in (-1, 1):
        p.path(f"M{side * 10} -20 L{side * 18} 2", width=LINE * 2.4)
        p.path(f"M{side * 10} -20 L{side * 18} 2", stroke=C["skin"], width=LINE * 1.2)
    p.rect(-12, -24, 24, 30, r=8, fill=C["skin"])
    p.ellipse(-6, -13, 6, 5, fill=C["pink"])
    p.ellipse(6, -13, 6, 5, fill=C["pink"])
    p.circle(0, -36, 13, fill=C["skin"])
    p.path("M-14 -36 C-16 -54 16 -54 14 -36 C8 -44 -6 -46 -14 -36 Z", fill=C["orange"])
    p.dot(-5, -34, 2)
    p.dot(5, -34, 2)
    p.path("M-4 -28 C-2 -26 2 -26 4 -28", width=DETAIL)
    p.path("M-10 14 C-4 18 6 18 12 14 M-6 26 C0 30 8 30 13 26", width=DETAIL)


def tree(p, fill=C["green"]):
    p.path("M-8 46 L-6 6 L6 6 L8 46 Z", fill=C["wood"])
    p.bumpy(0, -14, 38, 30, 10, fill)


def apple(p, fill=C["red"]):
    p.path("M0 -26 C0 -34 2 -40 6 -46")
    p.path("M0 -24 C-12 -36 -40 -32 -40 -4 C-40 22 -18 42 0 34 C18 42 40 22 40 -4 C40 -32 12 -36 0 -24 Z", fill=fill)
    p.path("M4 -36 C10 -48 24 -46 28 -42 C20 -32 10 -30 4 -36 Z", fill=C["leaf"])
    p.path("M-24 -10 C-24 -16 -20 -20 -16 -22", width=DETAIL, stroke="#ffffff")


def butterfly(p, fill=C["purple"]):
    for side in (-1, 1):
        p.path(f"M{side * 2} -4 C{side * 20} -44 {side * 52} -40 {side * 48} -12 C{side * 46} 2 {side * 20} 2 {side * 2} -4 Z",
               fill=fill)
        p.path(f"M{side * 2} 2 C{side * 26} 2 {side * 42} 20 {side * 32} 36 C{side * 22} 46 {side * 6} 28 {side * 2} 6 Z",
               fill=C["pink"])
        p.circle(side * 28, -18, 6, fill=C["yellow"])
        p.circle(side * 20, 20, 4.5, fill=C["yellow"])
    p.ellipse(0, 2, 5, 24, fill=C["dark"])
    p.path("M-2 -20 C-6 -34 -12 -40 -18 -40 M2 -20 C6 -34 12 -40 18 -40")


def eiffel_tower(p, fill=C["brown"]):
    p.path("M-38 50 C-22 22 -12 -8 -8 -30 L-5 -54 L5 -54 L8 -30 C12 -8 22 22 38 50 L22 50 C16 34 -16 34 -22 50 Z",
           fill=fill)
    p.rect(-20, 6, 40, 7, r=2, fill=fill)
    p.rect(-11, -26, 22, 6, r=2, fill=fill)
    p.line((0, -54), (0, -64))
    p.path("M-13 13 L9 33 M13 13 L-9 33", width=DETAIL)
    p.path("M-6 -20 L6 4 M6 -20 L-6 4", width=DETAIL)
    p.path("M-4 -48 L3 -28 M4 -48 L-3 -28", width=DETAIL)


def bee(p, fill=C["yellow"]):
    p.ellipse(-6, -24, 13, 18, fill="#ffffff", opacity=None)
    p.ellipse(10, -24, 13, 18, fill="#ffffff")
    p.path("M-34 4 L-44 6 L-34 10 Z", fill=C["dark"])
    p.ellipse(0, 6, 34, 22, fill=fill)
    p.path("M-16 -13 C-10 -4 -10 16 -16 25 L-8 27 C-2 16 -2 -4 -8 -15 Z", fill=C["dark"], stroke=None)
    p.path("M4 -16 C10 -6 10 18 4 28 L12 27 C18 16 18 -4 12 -15 Z", fill=C["dark"], stroke=None)
    p.ellipse(0, 6, 34, 22)
    p.circle(40, 2, 12, fill=C["dark"])
    p.circle(44, -1, 3.2, fill="#ffffff", stroke=None)
    p.path("M36 -9 C34 -18 30 -22 26 -24 M44 -9 C46 -18 50 -22 54 -22")


def basketball(p, fill=C["orange"]):
    p.circle(0, 0, 42, fill=fill)
    p.line((-42, 0), (42, 0))
    p.line((0, -42), (0, 42))
    p.path("M-28 -31 C-14 -14 -14 14 -28 31")
    p.path("M28 -31 C14 -14 14 14 28 31")


def bear(p, fill=C["brown"]):
    for x in (-28, 28):
        p.circle(x, -28, 13, fill=fill)
        p.circle(x, -28, 6, fill=C["sand"], stroke=None)
    p.circle(0, 2, 36, fill=fill)
    p.ellipse(0, 16, 17, 13, fill=C["sand"])
    p.ellipse(0, 9, 7, 5, fill=C["dark"])
    p.path("M0 14 L0 20 C-4 24 -8 23 -10 20 M0 20 C4 24 8 23 10 20")
    p.dot(-13, -6, 3.2)
    p.dot(13, -6, 3.2)


# ---------------------------------------------------------------- things riddles are made of

def flame(p, fill=C["orange"]):
    p.path("M0 -44 C16 -24 30 -12 28 10 C26 32 14 42 0 42 C-14 42 -28 32 -28 10 C-28 -6 -18 -12 -14 -26 "
           "C-8 -14 -4 -12 -2 -14 C-4 -24 -2 -34 0 -44 Z", fill=fill)
    p.path("M0 2 C8 12 13 20 11 28 C9 36 -9 36 -11 28 C-13 18 -4 12 0 2 Z", fill=C["yellow"])


def party_balloon(p, fill=C["pink"]):
    p.path("M0 28 C-8 36 8 42 0 52")
    p.path("M0 22 L-5 30 L5 30 Z", fill=fill)
    p.ellipse(0, -12, 26, 34, fill=fill)
    p.path("M-14 -30 C-12 -36 -8 -40 -4 -41", stroke="#ffffff", width=DETAIL)


def basket(p, fill=C["brown"]):
    p.path("M-38 -16 L38 -16 L30 30 L-30 30 Z", fill=fill)
    p.path("M-36 -4 L36 -4 M-33 10 L33 10 M-31 22 L31 22", width=DETAIL)
    p.path("M-14 -16 L-12 30 M12 -16 L10 30", width=DETAIL)
    p.rect(-42, -24, 84, 10, r=4, fill=fill)


def knife(p, fill=C["white"]):
    p.path("M-48 -2 L14 -8 L14 8 C-12 8 -34 6 -48 -2 Z", fill=fill)
    p.rect(14, -9, 34, 17, r=6, fill=C["wood"])
    p.dot(24, -1, 2.2)
    p.dot(38, -1, 2.2)


def crying_face(p, fill=C["yellow"]):
    p.circle(0, 0, 42, fill=fill)
    p.path("M-24 -12 C-20 -6 -12 -6 -8 -12")
    p.path("M8 -12 C12 -6 20 -6 24 -12")
    p.path("M-26 -24 L-10 -20 M26 -24 L10 -20")
    p.path("M-14 24 C-6 14 6 14 14 24")
    for x in (-16, 16):
        p.path(f"M{x} -4 C{x - 5} 8 {x - 7} 14 {x - 3} 18 C{x + 1} 21 {x + 5} 17 {x + 3} 11 Z", fill=C["blue"])


def snowflake(p, colour="#6fa8d8"):
    for a in range(0, 180, 60):
        r = math.radians(a + 90)
        c, n = math.cos(r), math.sin(r)
        p.line((-42 * c, -42 * n), (42 * c, 42 * n), stroke=colour, width=LINE * 1.2)
        for sign in (-1, 1):
            bx, by = sign * 26 * c, sign * 26 * n
            for turn in (-1, 1):
                t = r + sign * math.pi + turn * math.radians(40)
                p.line((bx, by), (bx - 13 * math.cos(t), by - 13 * math.sin(t)), stroke=colour, width=LINE * 1.2)


def carrot(p, fill=C["orange"]):
    p.path("M-30 -4 C-36 -14 -40 -18 -46 -20 M-30 0 C-38 0 -44 4 -48 8 M-30 -2 C-38 -6 -46 -6 -50 -4", stroke=INK)
    p.path("M-32 -10 C-8 -12 24 -6 46 0 C24 6 -8 12 -32 10 C-36 4 -36 -4 -32 -10 Z", fill=fill)
    p.path("M-14 -8 L-12 -3 M2 4 L4 8 M16 -4 L18 0", width=DETAIL)


def twig(p, fill=C["wood"]):
    p.line((-42, 18), (42, -18))
    p.line((12, -5), (22, -26))
    p.line((-16, 7), (-24, -10))


def padlock(p, open_=False, fill=C["gold"]):
    if open_:
        p.path("M-16 -6 L-16 -36 C-16 -58 20 -58 20 -36 L20 -26", width=LINE * 2.2)
        p.path("M-16 -6 L-16 -36 C-16 -58 20 -58 20 -36 L20 -26", stroke=C["stone"], width=DETAIL)
    else:
        p.path("M-16 -6 L-16 -24 C-16 -46 16 -46 16 -24 L16 -6", width=LINE * 2.2)
        p.path("M-16 -6 L-16 -24 C-16 -46 16 -46 16 -24 L16 -6", stroke=C["stone"], width=DETAIL)
    p.rect(-30, -8, 60, 48, r=8, fill=fill)
    p.circle(0, 10, 6, fill=INK, stroke=None)
    p.path("M-3 12 L-5 26 L5 26 L3 12 Z", fill=INK, stroke=None)


def horse(p, fill=C["brown"]):
    for x in (-26, -14, 16, 28):
        p.rect(x - 3.5, 4, 7, 40, r=3, fill=fill)
    p.path("M-34 -6 C-44 0 -46 14 -42 24 C-40 16 -38 8 -32 4 Z", fill=C["dark"])
    p.path("M-34 6 C-40 -6 -32 -18 -18 -18 L14 -18 C20 -18 24 -22 28 -30 L36 -44 C40 -50 48 -50 52 -44 L56 -30 "
           "C57 -25 52 -22 48 -26 C44 -18 42 -4 36 4 C28 12 -26 14 -34 6 Z", fill=fill)
    p.path("M26 -30 C30 -40 34 -46 40 -50 L36 -44 C32 -36 30 -28 28 -22 Z", fill=C["dark"])
    p.dot(45, -40, 2.4)


def dunes(p):
    p.circle(22, -20, 13, fill=C["yellow"])
    for a in range(0, 360, 45):
        r = math.radians(a)
        p.line((22 + 19 * math.cos(r), -20 + 19 * math.sin(r)), (22 + 25 * math.cos(r), -20 + 25 * math.sin(r)))
    p.path("M-50 34 C-36 6 -18 4 -2 22 C14 6 34 6 50 28 L50 40 L-50 40 Z", fill=C["sand"])
    p.path("M-34 30 C-30 26 -26 26 -22 28 M16 30 C20 26 24 26 28 28", width=DETAIL)


def crown(p, fill=C["gold"]):
    p.path("M-38 22 L-42 -22 L-20 0 L0 -30 L20 0 L42 -22 L38 22 Z", fill=fill)
    p.line((-38, 12), (38, 12))
    for x, y in ((-42, -22), (0, -30), (42, -22)):
        p.circle(x, y - 4, 5, fill=C["red"])


def house(p, fill=C["pink"]):
    p.rect(-32, -6, 64, 48, fill=fill)
    p.path("M-42 -4 L0 -42 L42 -4 Z", fill=C["red"])
    p.rect(-8, 16, 16, 26, fill=C["wood"])
    p.rect(14, 6, 12, 12, fill=C["sky"])
    p.rect(-26, 6, 12, 12, fill=C["sky"])


def wall_clock(p, fill=C["white"]):
    p.circle(0, 0, 40, fill=C["blue"])
    p.circle(0, 0, 32, fill=fill)
    for a in range(0, 360, 30):
        r = math.radians(a)
        inner = 24 if a % 90 == 0 else 27
        p.line((inner * math.cos(r), inner * math.sin(r)), (30 * math.cos(r), 30 * math.sin(r)), width=DETAIL)
    p.line((0, 0), (0, -20))
    p.line((0, 0), (14, 8))
    p.dot(0, 0, 3)


def bell(p, fill=C["gold"]):
    p.circle(0, -40, 5, fill=fill)
    p.circle(0, 34, 7, fill=fill)
    p.path("M0 -36 C-20 -36 -24 -16 -26 8 C-28 20 -36 22 -38 30 L38 30 C36 22 28 20 26 8 C24 -16 20 -36 0 -36 Z",
           fill=fill)
    p.path("M-16 -8 C-14 -18 -10 -24 -6 -26", stroke="#ffffff", width=DETAIL)


def cloud(p, fill=C["white"]):
    p.bumpy(0, 2, 42, 22, 8, fill, bulge=1.45)


def rain_cloud(p, fill=C["stone"]):
    for x in (-22, -4, 14, 30):
        p.line((x, 22), (x - 6, 40), stroke="#6fa8d8")
    with p.at(0, -8, 1) as q:
        cloud(q, fill)


def sun(p, fill=C["yellow"]):
    for a in range(0, 360, 30):
        r = math.radians(a)
        p.line((30 * math.cos(r), 30 * math.sin(r)), (44 * math.cos(r), 44 * math.sin(r)))
    p.circle(0, 0, 23, fill=fill)


def wind(p):
    p.path("M-46 -20 L14 -20 C28 -20 32 -36 22 -42 C14 -46 6 -40 10 -32")
    p.path("M-46 0 L30 0 C46 0 50 -20 38 -26")
    p.path("M-46 20 L6 20 C22 20 26 38 14 42 C6 44 2 38 6 32")


def scissors(p, fill=C["red"]):
    p.path("M-6 -4 L46 -22 L6 4 Z", fill=C["grey"])
    p.path("M-6 4 L46 22 L6 -4 Z", fill=C["grey"])
    p.circle(-26, -14, 12, fill=fill)
    p.circle(-26, 14, 12, fill=fill)
    p.circle(-26, -14, 5, fill="#ffffff")
    p.circle(-26, 14, 5, fill="#ffffff")
    p.path("M-16 -8 L-4 -2 M-16 8 L-4 2")
    p.dot(0, 0, 2.4)


def yarn(p, fill=C["pink"]):
    p.path("M24 30 C34 40 44 38 50 44")
    p.circle(0, 0, 36, fill=fill)
    p.path("M-30 -18 C-10 -8 10 -30 20 -30", width=DETAIL)
    p.path("M-36 4 C-10 8 20 -20 30 -18", width=DETAIL)
    p.path("M-28 22 C0 20 24 0 34 8", width=DETAIL)
    p.path("M-10 34 C4 20 26 14 30 20", width=DETAIL)


def bird(p, fill=C["blue"]):
    p.path("M-30 -4 L-48 -14 L-44 4 Z", fill=fill)
    p.ellipse(-6, 4, 28, 18, fill=fill)
    p.circle(22, -10, 13, fill=fill)
    p.path("M34 -12 L46 -8 L34 -4 Z", fill=C["gold"])
    p.dot(25, -13, 2.4)
    p.path("M-16 0 C-6 -20 10 -18 12 -6 C4 -2 -6 0 -16 0 Z", fill=C["sky"])
    p.line((-6, 22), (-8, 32))
    p.line((6, 22), (6, 32))


def bus(p, fill=C["yellow"]):
    p.rect(-48, -28, 96, 50, r=8, fill=fill)
    for i in range(4):
        p.rect(-40 + i * 20, -20, 14, 16, r=2, fill=C["sky"])
    p.rect(34, -20, 10, 30, r=2, fill=C["sky"])
    p.line((-48, 6), (48, 6))
    p.circle(-26, 24, 10, fill=C["dark"])
    p.circle(26, 24, 10, fill=C["dark"])
    p.circle(-26, 24, 3.5, fill=C["grey"], stroke=None)
    p.circle(26, 24, 3.5, fill=C["grey"], stroke=None)


def shirt(p, fill=C["sky"]):
    p.path("M-20 -36 L-44 -26 L-50 2 L-36 6 L-34 -6 L-34 44 L34 44 L34 -6 L36 6 L50 2 L44 -26 L20 -36 "
           "C14 -28 -14 -28 -20 -36 Z", fill=fill)
    p.path("M-20 -36 L-6 -18 L0 -28 L6 -18 L20 -36", fill="#ffffff")
    p.line((0, -22), (0, 44))
    p.dot(4, -4)
    p.dot(4, 12)
    p.dot(4, 28)


def ribbon_bow(p, fill=C["pink"]):
    p.path("M-4 6 L-18 40 L-8 36 L-2 44 L2 8 Z M4 6 L18 40 L8 36 L2 44", fill=fill)
    p.path("M-4 -2 C-24 -30 -44 -18 -36 -4 C-30 6 -14 4 -4 2 Z", fill=fill)
    p.path("M4 -2 C24 -30 44 -18 36 -4 C30 6 14 4 4 2 Z", fill=fill)
    p.circle(0, 0, 7, fill=fill)


def telephone(p, fill=C["red"]):
    p.path("M-40 34 L-30 -2 L30 -2 L40 34 Z", fill=fill)
    p.path("M-46 -14 C-46 -30 -30 -34 -22 -24 L22 -24 C30 -34 46 -30 46 -14 L30 -8 L26 -16 L-26 -16 L-30 -8 Z",
           fill=fill)
    p.circle(0, 16, 13, fill="#ffffff")
    for a in range(0, 300, 45):
        r = math.radians(a - 60)
        p.circle(8 * math.cos(r), 16 + 8 * math.sin(r), 1.6, fill=INK, stroke=None)


def camera(p, fill=C["grey"]):
    p.rect(-18, -32, 24, 12, r=3, fill=C["dark"])
    p.rect(-44, -22, 88, 54, r=9, fill=fill)
    p.circle(0, 5, 20, fill=C["dark"])
    p.circle(0, 5, 12, fill=C["blue"])
    p.circle(-4, 1, 3, fill="#ffffff", stroke=None)
    p.rect(28, -16, 9, 7, r=1.5, fill=C["yellow"])


def cat(p, fill=C["orange"]):
    p.path("M-34 -10 L-32 -46 L-10 -30 Z M34 -10 L32 -46 L10 -30 Z", fill=fill)
    p.ellipse(0, 4, 40, 34, fill=fill)
    p.path("M-30 -36 L-26 -20 M30 -36 L26 -20", width=DETAIL)
    p.ellipse(-14, -4, 4, 6, fill=INK, stroke=None)
    p.ellipse(14, -4, 4, 6, fill=INK, stroke=None)
    p.path("M-5 8 L5 8 L0 13 Z", fill=C["pink"])
    p.path("M0 13 C-2 18 -8 19 -10 16 M0 13 C2 18 8 19 10 16")
    p.path("M-18 10 L-46 6 M-18 15 L-44 18 M18 10 L46 6 M18 15 L44 18", width=DETAIL)


def mouse(p, fill=C["grey"]):
    p.path("M-30 14 C-44 16 -50 4 -44 -6")
    p.path("M-32 18 C-36 -6 -20 -26 4 -24 C22 -22 38 0 48 14 Z", fill=fill)
    p.circle(12, -22, 10, fill=C["pink"])
    p.dot(30, 0, 2.8)
    p.circle(48, 14, 3, fill=C["pink"])


def wings(p, fill=C["white"]):
    for side in (-1, 1):
        p.path(f"M{side * 6} 0 C{side * 18} -34 {side * 44} -40 {side * 52} -30 C{side * 50} -18 {side * 44} -6 "
               f"{side * 36} 0 C{side * 38} 8 {side * 32} 16 {side * 24} 16 C{side * 22} 22 {side * 14} 24 {side * 6} 14 Z",
               fill=fill)
        p.path(f"M{side * 16} -8 C{side * 24} -18 {side * 34} -24 {side * 44} -28 M{side * 16} 2 C{side * 22} -2 "
               f"{side * 28} -2 {side * 34} 0", width=DETAIL)


def polygon(p, sides, fill):
    p.regular(0, 3 if sides % 2 else 0, 44, sides, fill, rotate=-90 if sides != 4 else -45)


def girl(p, fill=C["pink"]):
    p.path("M-20 -44 C-34 -40 -36 -22 -30 -8 L-18 -20 Z M20 -44 C34 -40 36 -22 30 -8 L18 -20 Z", fill=C["wood"])
    p.line((-16, 44), (-16, 54))
    p.line((16, 44), (16, 54))
    p.path("M-10 -10 L-28 44 L28 44 L10 -10 Z", fill=fill)
    p.line((-12, 0), (-30, 18))
    p.line((12, 0), (30, 18))
    p.circle(0, -26, 17, fill=C["skin"])
    p.path("M-17 -28 C-18 -48 18 -48 17 -28 C10 -36 -10 -36 -17 -28 Z", fill=C["wood"])
    p.dot(-6, -24, 2.2)
    p.dot(6, -24, 2.2)
    p.path("M-5 -17 C-2 -14 2 -14 5 -17", width=DETAIL)


def leaf(p, fill=C["leaf"]):
    p.path("M-40 34 C-44 -10 -10 -42 42 -40 C42 10 12 40 -40 34 Z", fill=fill)
    p.path("M-40 34 C-14 10 10 -14 30 -30")
    p.path("M-14 10 L-16 -6 M2 -6 L0 -22 M-8 4 L10 6 M8 -12 L22 -10", width=DETAIL)


def log(p, fill=C["wood"]):
    p.path("M-38 -18 L34 -18 C46 -18 46 18 34 18 L-38 18 Z", fill=fill)
    p.ellipse(-38, 0, 10, 18, fill=C["sand"])
    p.ellipse(-38, 0, 5, 9, width=DETAIL)
    p.path("M-14 -8 L14 -8 M0 6 L26 6", width=DETAIL)


def caterpillar(p, fill=C["green"]):
    for i, x in enumerate((-36, -22, -8, 6, 20)):
        y = 8 - (6 if i % 2 else 0)
        p.circle(x, y, 11, fill=fill)
        p.line((x, y + 11), (x, y + 16))
    p.circle(34, -4, 14, fill=C["leaf"])
    p.dot(38, -8, 2.4)
    p.path("M30 -16 L26 -28 M38 -16 L42 -28")


def cocoon(p, fill=C["sand"]):
    p.line((-40, -40), (40, -40))
    p.line((0, -40), (0, -32))
    p.path("M0 -32 C18 -28 20 10 8 36 C4 44 -4 44 -8 36 C-20 10 -18 -28 0 -32 Z", fill=fill)
    p.path("M-12 -14 C-4 -10 4 -10 12 -14 M-14 4 C-4 8 4 8 14 4 M-12 22 C-4 26 4 26 11 22", width=DETAIL)


def arrow(p):
    p.line((-16, 0), (16, 0))
    p.line((6, -10), (16, 0), (6, 10))


def flag(p):
    p.line((-34, -34), (-34, 48))
    p.rect(-34, -34, 22, 44, fill="#9db7ea", stroke=None)
    p.rect(-12, -34, 22, 44, fill="#ffffff", stroke=None)
    p.rect(10, -34, 22, 44, fill=C["red"], stroke=None)
    p.rect(-34, -34, 66, 44)


def baguette(p, fill=C["gold"]):
    with p.at(0, 0, 1, rotate=-35) as q:
        q.path("M-50 0 C-50 -12 -40 -13 0 -13 C40 -13 50 -12 50 0 C50 12 40 13 0 13 C-40 13 -50 12 -50 0 Z", fill=fill)
        for x in (-28, -10, 8, 26):
            q.line((x - 5, 6), (x + 5, -6))


def beret(p, fill=C["navy"]):
    p.line((0, -22), (4, -32))
    p.path("M-40 8 C-46 -22 34 -30 42 2 C30 14 -26 18 -40 8 Z", fill=fill)


def flower(p, fill=C["pink"]):
    p.path("M0 10 C2 24 -2 36 0 48")
    p.path("M0 34 C10 24 22 24 26 28 C20 36 8 38 0 34 Z", fill=C["leaf"])
    for a in range(0, 360, 60):
        r = math.radians(a)
        p.circle(16 * math.cos(r), -10 + 16 * math.sin(r), 12, fill=fill)
    p.circle(0, -10, 10, fill=C["yellow"])


def honey_pot(p, fill=C["gold"]):
    p.path("M-30 -18 C-40 8 -32 38 0 40 C32 38 40 8 30 -18 Z", fill=fill)
    p.rect(-34, -28, 68, 12, r=5, fill=C["orange"])
    p.path("M-30 -16 C-26 -6 -22 -6 -20 -14 C-18 -2 -12 -2 -10 -14 L30 -16", fill=C["orange"])
    p.rect(-14, 4, 28, 18, r=4, fill="#ffffff")
    p.path("M-7 13 L7 13", width=DETAIL)


def paw(p, fill=C["dark"]):
    p.path("M0 2 C18 2 30 20 26 32 C22 42 10 38 0 38 C-10 38 -22 42 -26 32 C-30 20 -18 2 0 2 Z", fill=fill)
    for x, y, r in ((-32, -12, 9), (-13, -30, 10), (13, -30, 10), (32, -12, 9)):
        p.ellipse(x, y, r, r * 1.25, fill=fill)


def banana(p, fill=C["yellow"]):
    p.path("M-30 -40 L-34 -48 L-24 -50 L-22 -42", fill=C["wood"])
    p.path("M-30 -40 C-40 6 -8 40 40 34 L42 26 C4 24 -14 -6 -20 -42 Z", fill=fill)
    p.path("M40 34 L46 34 L44 26 L42 26", fill=C["wood"])
    p.path("M-24 -20 C-22 4 -6 22 20 28", width=DETAIL)


def cherries(p, fill=C["red"]):
    p.path("M-14 14 C-10 -10 0 -30 6 -42 M16 18 C14 -6 10 -28 6 -42")
    p.path("M6 -42 C14 -48 28 -46 32 -40 C24 -34 12 -36 6 -42 Z", fill=C["leaf"])
    p.circle(-16, 22, 16, fill=fill)
    p.circle(18, 26, 16, fill=fill)
    p.path("M-24 16 C-22 12 -20 10 -17 10 M10 20 C12 16 14 14 17 14", stroke="#ffffff", width=DETAIL)


def burger(p):
    p.path("M-42 -6 C-42 -38 42 -38 42 -6 Z", fill=C["gold"])
    p.path("M-16 -22 L-12 -20 M4 -26 L8 -24 M16 -16 L20 -14", width=DETAIL)
    p.path("M-46 -6 L46 -6 L40 4 L32 -2 L24 4 L16 -2 L8 4 L0 -2 L-8 4 L-16 -2 L-24 4 L-32 -2 L-40 4 Z",
           fill=C["leaf"])
    p.rect(-44, 2, 88, 14, r=7, fill=C["wood"])
    p.path("M-42 18 L42 18 C42 34 34 36 0 36 C-34 36 -42 34 -42 18 Z", fill=C["gold"])


def fries(p):
    for i, x in enumerate((-18, -8, 2, 12, 20)):
        top = -40 + (i % 2) * 8
        p.rect(x - 4, top, 8, 40, r=2, fill=C["yellow"])
    p.path("M-28 -6 L28 -6 L20 42 L-20 42 Z", fill=C["red"])
    p.path("M-28 -6 C-14 4 14 4 28 -6", width=DETAIL)


def drink(p):
    p.line((6, -30), (16, -50), (24, -50))
    p.path("M-22 -26 L22 -26 L16 42 L-16 42 Z", fill=C["blue"])
    p.rect(-26, -32, 52, 8, r=3, fill="#ffffff")
    p.path("M-20 4 L20 4", width=DETAIL)


def car_top(p, fill=C["red"]):
    """A car seen from above, nose up."""
    for x, y in ((-24, -24), (24, -24), (-24, 24), (24, 24)):
        p.rect(x - 5, y - 9, 10, 18, r=3, fill=C["dark"])
    p.rect(-22, -46, 44, 92, r=14, fill=fill)
    p.path("M-16 -22 C-6 -28 6 -28 16 -22 L14 -10 L-14 -10 Z", fill=C["sky"])
    p.path("M-14 22 L14 22 L16 30 C6 34 -6 34 -16 30 Z", fill=C["sky"])
    p.rect(-13, -8, 26, 28, r=4, fill=fill)


def car_side(p, fill=C["blue"]):
    p.path("M-48 14 L-48 -2 C-48 -8 -44 -10 -38 -10 L-26 -10 L-14 -28 L18 -28 L32 -10 L42 -10 C48 -10 50 -6 50 0 "
           "L50 14 Z", fill=fill)
    p.path("M-20 -12 L-10 -24 L0 -24 L0 -12 Z M6 -12 L6 -24 L16 -24 L26 -12 Z", fill=C["sky"])
    p.circle(-28, 14, 11, fill=C["dark"])
    p.circle(28, 14, 11, fill=C["dark"])
    p.circle(-28, 14, 4, fill=C["grey"], stroke=None)
    p.circle(28, 14, 4, fill=C["grey"], stroke=None)
    p.circle(46, -2, 3, fill=C["yellow"], width=DETAIL)


def hot_air_balloon(p, fill=C["red"]):
    p.line((-12, 24), (-10, 38))
    p.line((12, 24), (10, 38))
    p.rect(-12, 36, 24, 16, r=3, fill=C["brown"])
    p.path("M0 -52 C30 -52 44 -32 40 -10 C36 8 18 18 12 24 L-12 24 C-18 18 -36 8 -40 -10 C-44 -32 -30 -52 0 -52 Z",
           fill=fill)
    p.path("M0 -52 C-14 -40 -16 -10 -6 24 L6 24 C16 -10 14 -40 0 -52 Z", fill=C["yellow"])
    p.path("M-38 -16 C-20 -10 20 -10 38 -16", width=DETAIL)


def spiral_wind(p):
    """Wind turning round and round: a spiral of three turns with a tail."""
    points = []
    for i in range(0, 181):
        a = i / 180 * 3 * 2 * math.pi
        r = 4 + 38 * i / 180
        points.append((r * math.cos(a), r * 0.55 * math.sin(a)))
    d = "M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in points)
    p.path(d)
    p.path("M-46 30 L-8 30 M-40 40 L18 40", width=DETAIL)


def hoop(p):
    """A basketball hoop: backboard, ring and net, the ring's front at the origin."""
    p.line((40, -20), (40, 60))
    p.rect(22, -64, 16, 90, r=3, fill="#ffffff")
    p.path("M-34 0 L-26 36 L22 36 L28 0", fill="#ffffff", opacity=0.9)
    p.path("M-22 0 L-14 36 M-8 0 L-4 36 M8 0 L8 36 M18 0 L14 36 M-30 18 L26 18", width=DETAIL)
    p.ellipse(-3, 0, 31, 7, stroke=C["orange"], width=LINE * 1.6)
    p.ellipse(-3, 0, 31, 7, width=DETAIL)
    p.line((28, 0), (22, -2))
