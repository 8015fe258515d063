"""The picture riddles, the arithmetic picture puzzles and the pictures of the answers.

A picture riddle is a row of things joined by signs, read left to right, with the answer's
place shown as a dashed square holding a question mark. The arithmetic puzzles are drawn
from their definitions in puzzles.json, which a test solves to make sure that each has
exactly the one answer the level expects.
"""

import json
import math
from pathlib import Path

import shapes as s
from ink import C, DETAIL, FAINT, HOLLOW, INK, LINE, Picture, question, write

PUZZLES = Path(__file__).resolve().parent / "puzzles.json"

SIGN_WIDTH = 40
ITEM = 104


def _ask(p, x, y, side):
    p.rect(x - side / 2, y - side / 2, side, side, r=side * 0.22, fill=HOLLOW, stroke=FAINT, dash="11 9")
    with p.at(x, y, side * 0.5 / 64) as q:
        question(q, INK)


def equation(tokens, item=ITEM):
    """A row of things and signs: a callable draws a thing, '+', '=', 'x' and '->' are signs, '?' the answer's place."""
    widths = [SIGN_WIDTH if isinstance(t, str) and t != "?" else item for t in tokens]
    width = sum(widths) + 40
    height = max(200, math.ceil(width / 2.8))
    pic = Picture(width, height)
    p = pic.pen
    x, y = 20, height / 2
    for token, w in zip(tokens, widths):
        centre = x + w / 2
        if token == "?":
            _ask(p, centre, y, item * 0.9)
        elif token == "->":
            with p.at(centre, y, 1) as q:
                s.arrow(q)
        elif isinstance(token, str):
            write(p, token, centre, y - 16, 32)
        else:
            with p.at(centre, y, item / 104) as q:
                token(q)
        x += w
    return pic


def row_of(shapes_, gap=30, item=ITEM):
    """Things side by side without signs, the last place asked for."""
    width = len(shapes_) * item + (len(shapes_) - 1) * gap + 40
    height = max(200, math.ceil(width / 2.8))
    pic = Picture(width, height)
    p = pic.pen
    for i, shape in enumerate(shapes_):
        centre = 20 + item / 2 + i * (item + gap)
        if shape == "?":
            _ask(p, centre, height / 2, item * 0.9)
        else:
            with p.at(centre, height / 2, item / 112) as q:
                shape(q)
    return pic


def basketball_riddle():
    pic = Picture(400, 280)
    p = pic.pen
    with p.at(300, 110, 1.6) as q:
        s.hoop(q)
    p.path("M40 250 C60 120 140 40 220 50", dash="10 12", width=DETAIL)
    _ask(p, 236, 54, 70)
    p.path("M0 268 L400 268", width=LINE)
    p.path("M0 268 L400 268 L400 280 L0 280 Z", fill=C["brown"], stroke=None)
    return pic


def polygon(sides, fill):
    return lambda p: s.polygon(p, sides, fill)


# name of the riddle picture, its tokens, name of the answer picture, the answer's drawing
RIDDLES = [
    ("air_balloon_task", [s.flame, "+", s.party_balloon, "+", s.basket, "=", "?"], "air_balloon", s.hot_air_balloon),
    ("onion_task", [s.knife, "+", "?", "=", s.crying_face], "onion", s.onion),
    ("snowman_task", [s.snowflake, "+", s.carrot, "+", s.twig, "=", "?"], "snowman", s.snowman),
    ("key_task", [lambda p: s.padlock(p), "+", "?", "=", lambda p: s.padlock(p, open_=True)], "key", s.key),
    ("camel_task", [s.horse, "+", s.dunes, "=", "?"], "camel", s.camel),
    ("castle_task", [s.crown, "+", s.house, "=", "?"], "castle", s.castle),
    ("alarm_task", [s.wall_clock, "+", s.bell, "=", "?"], "alarm", s.alarm_clock),
    ("tornado_task", [s.cloud, "+", s.spiral_wind, "=", "?"], "tornado", s.tornado),
    ("sheep_task", ["?", "+", s.scissors, "=", s.yarn], "sheep", s.sheep),
    ("rainbow_task", [s.rain_cloud, "+", s.sun, "=", "?"], "rainbow", s.rainbow),
    ("airplane_task", [s.bird, "+", s.bus, "=", "?"], "airplane", s.airplane),
    ("bowtie_task", [s.shirt, "+", s.ribbon_bow, "=", "?"], "bowtie", s.bowtie),
    ("iphone_task", [s.telephone, "+", s.camera, "=", "?"], "iphone", s.cell_phone),
    ("lion_task", [s.cat, "+", s.crown, "=", "?"], "lion", s.lion),
    ("bat_task", [s.mouse, "+", s.wings, "=", "?"], "bat", s.bat),
    ("mermaid_task", [s.girl, "+", s.fish, "=", "?"], "mermaid", s.mermaid),
    ("tree_task", [s.leaf, "+", s.log, "=", "?"], "tree", s.tree),
    ("butterfly_task", [s.caterpillar, "->", s.cocoon, "->", "?"], "butterfly", s.butterfly),
    ("eiffel_task", [s.flag, "+", s.baguette, "+", s.beret, "=", "?"], "eiffel_tower", s.eiffel_tower),
    ("bee_task", [s.flower, "+", s.honey_pot, "=", "?"], "bee", s.bee),
    ("bear_task", [s.paw, "+", s.honey_pot, "=", "?"], "bear", s.bear),
]


def answer_picture(draw):
    pic = Picture(400, 400)
    with pic.pen.at(200, 200, 3.3) as q:
        draw(q)
    return pic


# ---------------------------------------------------------------- arithmetic puzzles

SYMBOLS = {
    "apple": s.apple,
    "banana": s.banana,
    "cherries": s.cherries,
    "sun": s.sun,
    "cloud": s.cloud,
    "burger": s.burger,
    "fries": s.fries,
    "drink": s.drink,
}


def system_picture(puzzle):
    """Rows of picture equations, the last one asked."""
    icon, sign, number = 62, 30, 64
    rows = [(e["left"], str(e["right"])) for e in puzzle["equations"]] + [(puzzle["question"], "?")]

    def row_width(left):
        return sum(icon if t in SYMBOLS else sign for t in left) + sign + number

    width = max(row_width(left) for left, _ in rows) + 40
    row_height = 78
    height = len(rows) * row_height + 30
    pic = Picture(width, height)
    p = pic.pen
    p.line((20, height - row_height - 6), (width - 20, height - row_height - 6), width=DETAIL, dash="2 10")
    for i, (left, right) in enumerate(rows):
        y = 15 + i * row_height + row_height / 2
        x = 20
        for token in left:
            if token in SYMBOLS:
                with p.at(x + icon / 2, y, icon / 110) as q:
                    SYMBOLS[token](q)
                x += icon
            else:
                write(p, token, x + sign / 2, y - 11, 22)
                x += sign
        write(p, "=", x + sign / 2, y - 11, 22)
        x += sign
        if right == "?":
            _ask(p, x + number / 2 - 4, y, 56)
        else:
            write(p, right, x + 6, y - 17, 34, anchor="start")
    return pic


def square_picture(puzzle):
    """Squares with the length of a side beside them and their area inside; the last area asked."""
    examples = puzzle["examples"] + [[puzzle["ask"], None]]
    sides = [66 + 18 * i for i in range(len(examples))]
    gap = 34
    width = sum(sides) + gap * (len(examples) - 1) + 60
    height = max(sides) + 90
    pic = Picture(width, height)
    p = pic.pen
    x = 30
    fills = [C["blue"], C["green"], C["yellow"], C["pink"]]
    for (side_value, area), side, fill in zip(examples, sides, fills):
        top = height - 52 - side
        p.rect(x, top, side, side, r=4, fill=fill)
        write(p, str(side_value), x + side / 2, height - 42, 26)
        if area is None:
            _ask(p, x + side / 2, top + side / 2, side * 0.72)
        else:
            write(p, str(area), x + side / 2, top + side / 2 - 17, 34)
        x += side + gap
    return pic


def parking_picture(puzzle):
    """A row of numbered parking spaces seen from above; a car stands on the asked one."""
    spots = puzzle["spots"]
    bay = 72
    width = len(spots) * bay + 40
    height = 270
    pic = Picture(width, height)
    p = pic.pen
    p.rect(0, 0, width, height, r=16, fill=C["stone"], stroke=None)
    left = 20
    for i in range(len(spots) + 1):
        p.line((left + i * bay, 26), (left + i * bay, 244), stroke="#ffffff", width=LINE * 1.4)
    p.line((left, 26), (left + len(spots) * bay, 26), stroke="#ffffff", width=LINE * 1.4)
    for i, label in enumerate(spots):
        centre = left + i * bay + bay / 2
        if label is None:
            with p.at(centre, 132, 1.3) as q:
                s.car_top(q, C["yellow"])
            _ask(p, centre, 136, 40)
        else:
            write(p, label, centre, 190, 32, colour="#ffffff")
    return pic


def puzzle_pictures():
    puzzles = json.loads(PUZZLES.read_text(encoding="utf-8"))
    drawers = {"system": system_picture, "squares": square_picture, "parking": parking_picture}
    for name, puzzle in puzzles.items():
        yield name, drawers[puzzle["kind"]](puzzle), "An arithmetic picture puzzle, drawn from tools/pictures/puzzles.json."


def pictures():
    for name, tokens, answer, draw in RIDDLES:
        yield name, equation(tokens), "A picture riddle read from left to right."
        yield answer, answer_picture(draw), "The answer of a picture riddle."
    yield "ball_task", basketball_riddle(), "A picture riddle: what flies into the hoop."
    yield "ball", answer_picture(s.basketball), "The answer of a picture riddle."
    yield "math_triangle_task", row_of([polygon(6, C["purple"]), polygon(5, C["blue"]), polygon(4, C["yellow"]), "?"]), \
        "Shapes losing one corner at each step."
    yield "math_triangle", answer_picture(s.triangle), "The answer of a picture riddle."
    yield from puzzle_pictures()
