#!/usr/bin/env python3
"""Writes the game's vector animations into Resources/animations as Lottie JSON files,
the format the game's animation view plays through rlottie.

Every animation is built here from flat shapes in the game's hand-drawn style (ink
outlines of one weight, a few flat colours, transparent background); the small wobbles
that make the lines look drawn by hand come from a fixed seed, so running the script
again writes the same bytes. Standard library only:

    python3 tools/animations/make_animations.py [output folder]

Animations:
  clock_loading_animation.json  55 x 55, 1.5 s loop: an alarm clock whose minute hand
                                sweeps once round while the clock gives two small hops;
                                the last frame meets the first.
  fireworks_animation.json      390 x 844, 2.6 s, played once over the game screen: six
                                bursts of ink-outlined sparks pop one after another and
                                fade; the last frame is empty.
  star_animation.json           200 x 240, 3 s loop: the yellow pencil draws a five-pointed
                                star in one ink line, the drawing rests, then fades. The game
                                lays it over the first level's picture (400 x 400), as wide
                                as the picture and level with its bottom, so the lower 200 x
                                200 are the picture at half scale and the star is drawn into
                                the picture's empty place at the top of the tree (read from
                                tools/pictures/empty_places.json); the 40 points above the
                                picture leave room for the pencil.
  three_animation.json          200 x 200, 3 s loop: the same pencil writes a 3.
  confetti_animation.json       400 x 800, 4 s loop: paper confetti (strips, dots and
                                triangles in the game's colours, thin ink outlines)
                                falling, swaying and tumbling over the whole screen; every
                                piece wraps from the bottom edge to the top, so the loop
                                has no seam.
  consent_pencil_animation.json 320 x 320, 3 s loop: the same pencil, larger, writes a row
                                of ink loops from left to right, the line rests, then fades.
"""

import json
import math
import random
import sys
from pathlib import Path

SEED = 20261217
FPS = 30

INK = "#5a4a1a"
PAPER = "#fffaf0"
YELLOW = "#f7c600"
RED = "#e0533d"
STROKE = 2.0  # the one ink weight of the game's drawings, in points


def rgba(hex_colour):
    value = hex_colour.lstrip("#")
    return [round(int(value[i:i + 2], 16) / 255, 4) for i in (0, 2, 4)] + [1]


def static(value):
    return {"a": 0, "k": value}


def keyframes(frames, eased=True):
    """Animated property from (frame, value) pairs, eased in and out between keys (or at a
    constant speed)."""
    ease_in, ease_out = ({"x": [0.45], "y": [1]}, {"x": [0.55], "y": [0]}) if eased else ({"x": [1], "y": [1]}, {"x": [0], "y": [0]})
    keys = []
    for index, (frame, value) in enumerate(frames):
        key = {"t": frame, "s": value if isinstance(value, list) else [value]}
        if index + 1 < len(frames):
            key["i"] = ease_in
            key["o"] = ease_out
        keys.append(key)
    return {"a": 1, "k": keys}


def transform(position=(0, 0), rotation=0):
    return {"ty": "tr", "p": static(list(position)), "a": static([0, 0]), "s": static([100, 100]),
            "r": static(rotation), "o": static(100), "sk": static(0), "sa": static(0)}


def stroke(colour=INK, width=STROKE):
    return {"ty": "st", "c": static(rgba(colour)), "o": static(100), "w": static(width), "lc": 2, "lj": 2}


def fill(colour):
    return {"ty": "fl", "c": static(rgba(colour)), "o": static(100), "r": 1}


def path(points, closed=False):
    """A polyline through the points (straight segments)."""
    zeros = [[0, 0] for _ in points]
    return {"ty": "sh", "ks": static({"i": zeros, "o": zeros, "v": [list(p) for p in points], "c": closed})}


def wobbly_circle(radius, rng, count=12, wobble=0.35):
    """A closed, slightly uneven circle drawn as smooth cubic segments."""
    vertices, tangents_in, tangents_out = [], [], []
    handle = 4 / 3 * math.tan(math.pi / (2 * count))
    for index in range(count):
        angle = 2 * math.pi * index / count
        r = radius + rng.uniform(-wobble, wobble)
        x, y = r * math.cos(angle), r * math.sin(angle)
        tx, ty = -math.sin(angle) * r * handle, math.cos(angle) * r * handle
        vertices.append([round(x, 3), round(y, 3)])
        tangents_in.append([round(-tx, 3), round(-ty, 3)])
        tangents_out.append([round(tx, 3), round(ty, 3)])
    return {"ty": "sh", "ks": static({"i": tangents_in, "o": tangents_out, "v": vertices, "c": True})}


def group(name, items, position=(0, 0), rotation=0):
    return {"ty": "gr", "nm": name, "it": items + [transform(position, rotation)]}


def layer(index, name, shapes, frames, position, rotation=None, scale=None, anchor=(0, 0)):
    return {
        "ddd": 0, "ind": index, "ty": 4, "nm": name, "sr": 1,
        "ks": {
            "o": static(100),
            "r": rotation if rotation is not None else static(0),
            "p": position if isinstance(position, dict) else static(list(position) + [0]),
            "a": static(list(anchor) + [0]),
            "s": scale if scale is not None else static([100, 100, 100]),
        },
        "ao": 0, "shapes": shapes, "ip": 0, "op": frames, "st": 0, "bm": 0,
    }


def clock_loading():
    rng = random.Random(SEED)
    frames = 45  # 1.5 s at 30 frames a second
    centre = (27.5, 29.5)
    face_radius = 19

    # Two hops per loop: the whole clock rises 2 points and settles, squashing a little.
    hop = keyframes([(0, [27.5, 29.5, 0]), (11, [27.5, 27.5, 0]), (22, [27.5, 29.5, 0]),
                     (33, [27.5, 27.5, 0]), (45, [27.5, 29.5, 0])])
    squash = keyframes([(0, [104, 96, 100]), (6, [100, 100, 100]), (20, [100, 100, 100]), (22, [104, 96, 100]),
                        (28, [100, 100, 100]), (43, [100, 100, 100]), (45, [104, 96, 100])])

    ticks = []
    for hour in range(12):
        angle = math.radians(hour * 30)
        inner = face_radius - (5.5 if hour % 3 == 0 else 3.5) + rng.uniform(-0.3, 0.3)
        outer = face_radius - 2 + rng.uniform(-0.2, 0.2)
        ticks.append(path([(round(inner * math.sin(angle), 3), round(-inner * math.cos(angle), 3)),
                           (round(outer * math.sin(angle), 3), round(-outer * math.cos(angle), 3))]))

    # Lottie draws the first shape on top: the ticks over the face, the face over the
    # bells and the legs that peep out behind it.
    left_bell = group("left bell", [wobbly_circle(5, rng, 8, 0.2), stroke(), fill(YELLOW)], (-14, -17))
    right_bell = group("right bell", [wobbly_circle(5, rng, 8, 0.2), stroke(), fill(YELLOW)], (14, -17))
    body = [
        group("ticks", ticks + [stroke(INK, 1.6)]),
        group("face", [wobbly_circle(face_radius, rng), stroke(), fill(PAPER)]),
        group("legs", [path([(-11, 15), (-15, 22)]), path([(11, 15), (15, 22)]), stroke()]),
        left_bell,
        right_bell,
    ]
    # Lottie draws the first layer on top: the hands lie above the body.
    minute_hand = [group("minute", [path([(0, 2.5), (0, -14)]), stroke(RED)]),
                   group("pin", [wobbly_circle(1.8, rng, 6, 0.0), fill(INK)])]
    hour_hand = [group("hour", [path([(0, 2), (0, -9)]), stroke()])]
    layers = [
        layer(1, "minute hand", minute_hand, frames, hop, rotation=keyframes([(0, 0), (frames, 360)], eased=False), scale=squash),
        layer(2, "hour hand", hour_hand, frames, hop, rotation=keyframes([(0, -60), (22, -52), (45, -60)]), scale=squash),
        layer(3, "clock", body, frames, hop, scale=squash),
    ]
    return {"v": "5.7.0", "fr": FPS, "ip": 0, "op": frames, "w": 55, "h": 55, "nm": "clock loading",
            "ddd": 0, "assets": [], "layers": layers}


def fireworks():
    rng = random.Random(SEED + 1)
    width, height, frames = 390, 844, 78  # 2.6 s; the last burst has faded two frames before the end
    colours = [YELLOW, RED, "#7cc560", "#7fb8e6", "#f29ca3"]
    bursts = [((110, 250), 4), ((285, 190), 12), ((195, 420), 20), ((95, 590), 30), ((290, 640), 38),
              ((200, 250), 44)]
    layers = []
    for index, ((x, y), start) in enumerate(bursts):
        colour = colours[index % len(colours)]
        life = 28  # frames from the pop to the end of the fade
        sparks = []
        count = 12
        for spark in range(count):
            angle = 2 * math.pi * (spark + rng.uniform(-0.15, 0.15)) / count
            near = 24 + rng.uniform(-3, 3)
            far = 78 + rng.uniform(-8, 8)
            dx, dy = math.cos(angle), math.sin(angle)
            sparks.append(path([(round(near * dx, 3), round(near * dy, 3)), (round(far * dx, 3), round(far * dy, 3))]))
        dots = []
        for spark in range(count):
            angle = 2 * math.pi * (spark + 0.5) / count
            distance = 60 + rng.uniform(-6, 6)
            dots.append(group("dot", [wobbly_circle(4, rng, 6, 0.3), fill(colour), stroke(INK, 1.2)],
                              (round(distance * math.cos(angle), 3), round(distance * math.sin(angle), 3))))
        # An ink line under a coloured one: each ray keeps the game's outline.
        shapes = [group("rays", sparks + [stroke(colour, 4)]), group("ray outlines", list(sparks) + [stroke(INK, 7)])] + dots
        scale = keyframes([(start, [20, 20, 100]), (start + 10, [100, 100, 100]), (start + life, [118, 118, 100])])
        opacity = keyframes([(start, 0), (start + 2, 100), (start + 16, 100), (start + life, 0)])
        burst = layer(index + 1, f"burst {index + 1}", shapes, frames, (x, y), scale=scale)
        burst["ks"]["o"] = opacity
        burst["ip"] = start
        burst["op"] = min(start + life, frames)
        layers.append(burst)
    return {"v": "5.7.0", "fr": FPS, "ip": 0, "op": frames, "w": width, "h": height, "nm": "fireworks",
            "ddd": 0, "assets": [], "layers": layers}


def resample(points, count):
    """`count` points evenly spaced along the polyline, by length."""
    lengths = [0.0]
    for a, b in zip(points, points[1:]):
        lengths.append(lengths[-1] + math.dist(a, b))
    total = lengths[-1]
    result = []
    segment = 0
    for index in range(count):
        at = total * index / (count - 1)
        while segment < len(points) - 2 and lengths[segment + 1] < at:
            segment += 1
        span = lengths[segment + 1] - lengths[segment]
        t = 0 if span == 0 else (at - lengths[segment]) / span
        a, b = points[segment], points[segment + 1]
        result.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
    return result


def pencil_shapes():
    """The game's yellow pencil, tip at the origin, pointing to the lower left."""
    body = [
        group("tip", [path([(0, 0), (14, -5), (14, 5)], closed=True), stroke(INK, 0.8), fill("#e8c39e")]),
        group("lead", [path([(0, 0), (5, -1.8), (5, 1.8)], closed=True), fill("#3a3a3a")]),
        group("band", [path([(14, -1.6), (44, -1.6), (44, 1.6), (14, 1.6)], closed=True), fill("#e0a800")]),
        group("wood", [path([(14, -5), (44, -5), (44, 5), (14, 5)], closed=True), stroke(INK, 0.8), fill(YELLOW)]),
        group("ferrule", [path([(44, -5), (48, -5), (48, 5), (44, 5)], closed=True), stroke(INK, 0.8), fill("#b8b8b8")]),
        group("eraser", [path([(48, -5), (53, -5), (53, 5), (48, 5)], closed=True), stroke(INK, 0.8), fill("#f29ca3")]),
    ]
    return [group("pencil", body, rotation=-45)]


def drawing(name, outline, rng, size=200, pencil_scale=110, line_width=6, height=None):
    """A loop of 90 frames on a canvas `size` points wide and `height` high (square when
    none): the pencil (at `pencil_scale` per cent) draws the outline over 48 frames, the
    line rests, then line and pencil fade out together and the loop starts afresh."""
    frames, drawn, fade = 90, 48, 78
    wobbly = [(x + rng.uniform(-1.2, 1.2), y + rng.uniform(-1.2, 1.2)) for x, y in outline]
    line_points = [(round(x, 3), round(y, 3)) for x, y in resample(wobbly, 160)]
    trim = {"ty": "tm", "s": static(0), "e": keyframes([(0, 0), (drawn, 100)], eased=False), "o": static(0), "m": 1}
    line = layer(2, "line", [group("stroke", [path(line_points), trim, stroke(INK, line_width)])], frames, (0, 0))
    tip = resample(line_points, drawn + 1)
    position = keyframes([(frame, [round(x, 3), round(y, 3), 0]) for frame, (x, y) in enumerate(tip)], eased=False)
    pencil = layer(1, "pencil", pencil_shapes(), frames, position, scale=static([pencil_scale, pencil_scale, 100]))
    opacity = keyframes([(0, 100), (fade, 100), (frames - 2, 0), (frames, 0)])
    line["ks"]["o"] = opacity
    pencil["ks"]["o"] = opacity
    return {"v": "5.7.0", "fr": FPS, "ip": 0, "op": frames, "w": size, "h": height or size, "nm": name,
            "ddd": 0, "assets": [], "layers": [pencil, line]}


# The first level's picture as the star's canvas holds it: as wide as the canvas, below a
# strip of 40 points left for the pencil. Its empty place comes from the picture
# generator's record of it.
STAR_PICTURE = "tutorial_illustration"
STAR_PICTURE_TOP = 40
EMPTY_PLACES = Path(__file__).resolve().parents[1] / "pictures" / "empty_places.json"


def star():
    rng = random.Random(SEED + 2)
    record = json.loads(EMPTY_PLACES.read_text())[STAR_PICTURE]
    scale = 200 / record["size"][0]
    x, y, w, h = (value * scale for value in record["place"])
    outer = 19
    inner = outer * 0.4
    # The star's outline reaches `outer` above its centre and outer x cos 36 below: centred
    # so in the place, the line's width and the hand's wobble stay inside it.
    centre = (x + w / 2, STAR_PICTURE_TOP + y + h / 2 + outer * (1 - math.cos(math.radians(36))) / 2)
    outline = []
    for index in range(11):
        angle = math.radians(-90 + 36 * index)
        radius = outer if index % 2 == 0 else inner
        outline.append((centre[0] + radius * math.cos(angle), centre[1] + radius * math.sin(angle)))
    # The pencil as large on screen as the three's; a lighter line for the smaller drawing.
    return drawing("star", outline, rng, size=200, height=240, pencil_scale=82, line_width=3.5)


def three():
    rng = random.Random(SEED + 3)
    outline = []
    # Upper bowl from the upper left round to the waist, then the larger lower bowl.
    for step in range(25):
        angle = math.radians(-160 + 250 * step / 24)
        outline.append((92 + 36 * math.cos(angle), 78 + 30 * math.sin(angle)))
    for step in range(31):
        angle = math.radians(-100 + 250 * step / 30)
        outline.append((92 + 42 * math.cos(angle), 144 + 36 * math.sin(angle)))
    return drawing("three", outline, rng)


CONFETTI_COLOURS = [YELLOW, RED, "#7cc560", "#8fc3ea", "#f29ca3", "#c9a8ea", "#ffb36b"]


def confetti_piece(rng, colour):
    """One piece's shapes, centred on its anchor: a strip, a dot or a triangle."""
    kind = rng.randrange(3)
    if kind == 0:
        w, h = rng.uniform(9, 13), rng.uniform(4, 6)
        outline = path([(-w / 2, -h / 2), (w / 2, -h / 2), (w / 2, h / 2), (-w / 2, h / 2)], closed=True)
    elif kind == 1:
        outline = wobbly_circle(rng.uniform(3, 4.5), rng, 8, 0.2)
    else:
        r = rng.uniform(5, 7)
        outline = path([(round(r * math.cos(a), 3), round(r * math.sin(a), 3))
                        for a in (math.radians(-90), math.radians(30), math.radians(150))], closed=True)
    return [group("piece", [outline, stroke(INK, 1.2), fill(colour)])]


def confetti():
    rng = random.Random(SEED + 1)
    frames = 120  # 4 s at 30 frames a second
    width, height = 400, 800
    top, bottom = -20, height + 20
    step = 8
    layers = []
    for index in range(48):
        phase = (index + rng.uniform(0, 1)) / 48  # spread evenly over the fall
        x0 = rng.uniform(10, width - 10)
        sway, sways = rng.uniform(8, 22), rng.choice([1, 2])
        spins = rng.choice([-2, -1, 1, 2])
        tumbles = rng.choice([1, 2, 3])
        offset = rng.uniform(0, 2 * math.pi)

        def at(frame):
            t = frame / frames
            fall = (t + phase) % 1.0
            x = x0 + sway * math.sin(2 * math.pi * sways * t + offset)
            return [round(x, 1), round(top + (bottom - top) * fall, 1), 0]

        wrap = (1 - phase) * frames  # the frame at which the piece leaves the bottom
        keys, frame = [], 0.0
        while frame < frames:
            if frame < wrap < frame + step:
                keys.append({"t": round(wrap - 0.01, 3), "s": at(wrap - 0.01), "h": 1})
            keys.append({"t": round(frame, 3), "s": at(frame)})
            frame += step
        keys.append({"t": frames, "s": at(frames)})
        keys.sort(key=lambda key: key["t"])
        linear = ({"x": [1], "y": [1]}, {"x": [0], "y": [0]})
        for key in keys[:-1]:
            if "h" not in key:
                key["i"], key["o"] = linear[0], linear[1]
        # The wrap: held at the bottom, then drawn from the top on.
        for i, key in enumerate(keys):
            if key.get("h"):
                keys[i]["s"] = [key["s"][0], bottom, 0]
        position = {"a": 1, "k": keys}
        rotation = keyframes([(0, rng.uniform(0, 360)), (frames, 0)], eased=False)
        rotation["k"][1]["s"] = [rotation["k"][0]["s"][0] + 360 * spins]
        tumble = keyframes([(frame, [round(100 * math.cos(2 * math.pi * tumbles * frame / frames + offset)), 100, 100])
                            for frame in range(0, frames + 1, step)], eased=False)
        colour = CONFETTI_COLOURS[index % len(CONFETTI_COLOURS)]
        layers.append(layer(index + 1, f"piece {index + 1}", confetti_piece(rng, colour), frames, position,
                            rotation=rotation, scale=tumble))
    return {"v": "5.7.0", "fr": FPS, "ip": 0, "op": frames, "w": width, "h": height, "nm": "confetti",
            "ddd": 0, "assets": [], "layers": layers}


def consent_pencil():
    rng = random.Random(SEED + 20)
    # A row of cursive loops: x runs ahead while a circle turns, so the line crosses itself.
    loops, radius, count = 4, 24, 120
    outline = []
    for index in range(count + 1):
        t = index / count
        angle = 2 * math.pi * loops * t
        outline.append((60 + 200 * t - radius * math.sin(angle), 200 - radius * math.cos(angle)))
    return drawing("consent pencil", outline, rng, size=320, pencil_scale=200, line_width=4)


ANIMATIONS = {
    "clock_loading_animation.json": clock_loading,
    "fireworks_animation.json": fireworks,
    "star_animation.json": star,
    "three_animation.json": three,
    "confetti_animation.json": confetti,
    "consent_pencil_animation.json": consent_pencil,
}


def main():
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "Resources" / "animations"
    folder.mkdir(parents=True, exist_ok=True)
    for name, make in ANIMATIONS.items():
        (folder / name).write_text(json.dumps(make(), separators=(",", ":")) + "\n")


if __name__ == "__main__":
    main()
