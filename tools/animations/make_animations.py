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
  confetti_animation.json       400 x 800, 4 s loop: paper confetti (strips, dots and
                                triangles in the game's colours, thin ink outlines)
                                falling, swaying and tumbling over the whole screen; every
                                piece wraps from the bottom edge to the top, so the loop
                                has no seam.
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


ANIMATIONS = {
    "clock_loading_animation.json": clock_loading,
    "confetti_animation.json": confetti,
}


def main():
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "Resources" / "animations"
    folder.mkdir(parents=True, exist_ok=True)
    for name, make in ANIMATIONS.items():
        (folder / name).write_text(json.dumps(make(), separators=(",", ":")) + "\n")


if __name__ == "__main__":
    main()
