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
  consent_pencil_animation.json 320 x 320, 3 s loop: the yellow pencil writes a row of
                                ink loops from left to right, rests, and goes back to the
                                start while the line fades; the last frame meets the first.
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


def consent_pencil():
    rng = random.Random(SEED + 20)
    size, frames = 320, 90  # 3 s
    draw_start, draw_end, rest_end, fade_end = 6, 60, 72, 84

    # A row of cursive loops: x runs ahead while a circle turns, so the line crosses itself.
    loops, radius, count = 4, 24, 120
    line = []
    for index in range(count + 1):
        t = index / count
        angle = 2 * math.pi * loops * t
        x = 60 + 200 * t - radius * math.sin(angle) + rng.uniform(-0.4, 0.4)
        y = 176 - radius * math.cos(angle) + radius + rng.uniform(-0.4, 0.4)
        line.append((round(x, 3), round(y, 3)))
    start, end = line[0], line[-1]

    # The pencil's tip follows the revealed end of the line: both move at a constant speed
    # along its length between the same frames.
    lengths = [0.0]
    for a, b in zip(line, line[1:]):
        lengths.append(lengths[-1] + math.dist(a, b))
    keys, steps = [(0, list(start) + [0]), (draw_start, list(start) + [0])], 30
    for step in range(1, steps + 1):
        target = lengths[-1] * step / steps
        index = next(i for i, length in enumerate(lengths) if length >= target)
        keys.append((round(draw_start + (draw_end - draw_start) * step / steps, 3), list(line[index]) + [0]))
    position = keyframes(keys, eased=False)
    back = keyframes([(draw_end, list(end) + [0]), (rest_end, list(end) + [0]), (frames, list(start) + [0])])
    position["k"][-1].update({"i": back["k"][0]["i"], "o": back["k"][0]["o"]})
    position["k"] += back["k"][1:]

    pencil = [
        group("lead", [path([(0, 0), (10, -3.6), (10, 3.6)], True), fill("#3a3a3a")]),
        group("tip", [path([(0, 0), (28, -10), (28, 10)], True), stroke(), fill("#e8c39e")]),
        group("stripe", [path([(28, -3.2), (88, -3.2), (88, 3.2), (28, 3.2)], True), fill("#e0a800")]),
        group("body", [path([(28, -10), (88, -10), (88, 10), (28, 10)], True), stroke(), fill(YELLOW)]),
        group("ferrule", [path([(88, -10), (96, -10), (96, 10), (88, 10)], True), stroke(), fill("#b8b8b8")]),
        group("eraser", [path([(96, -10), (104, -10), (106, -6), (106, 6), (104, 10), (96, 10)], True), stroke(), fill("#f29ca3")]),
    ]
    # The pencil leans as a hand holds it and rocks a little while it writes.
    lean = keyframes([(0, -45), (draw_start, -45), (20, -40), (34, -48), (48, -41), (draw_end, -45), (frames, -45)])
    trim = {"ty": "tm", "s": static(0), "e": keyframes([(0, 0), (draw_start, 0), (draw_end, 100), (fade_end, 100), (frames - 1, 0)], eased=False),
            "o": static(0), "m": 1}
    ink = layer(2, "line", [group("loops", [path(line), trim, stroke(INK, 3)])], frames, (0, 0))
    ink["ks"]["o"] = keyframes([(0, 100), (rest_end, 100), (fade_end, 0), (frames - 1, 0), (frames, 100)])
    layers = [layer(1, "pencil", pencil, frames, position, rotation=lean), ink]
    return {"v": "5.7.0", "fr": FPS, "ip": 0, "op": frames, "w": size, "h": size, "nm": "consent pencil",
            "ddd": 0, "assets": [], "layers": layers}


ANIMATIONS = {
    "clock_loading_animation.json": clock_loading,
    "consent_pencil_animation.json": consent_pencil,
}


def main():
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "Resources" / "animations"
    folder.mkdir(parents=True, exist_ok=True)
    for name, make in ANIMATIONS.items():
        (folder / name).write_text(json.dumps(make(), separators=(",", ":")) + "\n")


if __name__ == "__main__":
    main()
