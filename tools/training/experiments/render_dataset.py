"""EXPERIMENT ONLY: a Python stand-in for the game's dataset tool.

It imitates, in Python and Cairo, what the game does with a drawing: scale it to an on-screen
size, sample it like touch events kept by the 2.5-point rule, smooth each stroke into
quadratic curves through the midpoints, fit the path's box into the image and stroke it
antialiased, white on black. It exists so that the trainer and the network could be tried out
before the game's own renderer was written; the real images come from the C++ dataset tool
built from the game's code, which replaces this file.

usage: render_dataset.py --kind doodle|digit --copies K --seed S --labels FILE IN_DIR OUT_FILE
  IN_DIR holds one <label>.ndjson file per class; copies 0 renders each drawing once, plainly
  (validation); copies K > 0 renders K augmented versions of each drawing (training).
"""
import argparse
import json
import math
import multiprocessing
import os
import sys

import cairo
import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
import imageset  # noqa: E402

MIN_KEPT_DISTANCE = 2.5
PRESETS = {  # image side, margin, line width (pixels)
    "doodle": (28, 1, 1.0),
    "digit": (28, 5, 2.0),
}
SCREEN_SIZE = {"doodle": (80.0, 320.0), "digit": (35.0, 160.0)}  # longer side, points


def load(path):
    with open(path, encoding="utf-8") as f:
        return [json.loads(line)["drawing"] for line in f if line.strip()]


# --- stroke-level augmentation (in the data's own units) -----------------------------------

def augment(strokes, kind, rng):
    strokes = [np.array(s, float).T for s in strokes if len(s[0])]  # each [n, 2]
    if kind == "doodle" and len(strokes) >= 3:
        if rng.random() < 0.12:   # partial drawing: the first strokes only
            strokes = strokes[:max(2, math.ceil(len(strokes) * rng.uniform(0.6, 1.0)))]
        keep = [s for s in strokes if rng.random() >= 0.05]  # dropped strokes
        strokes = keep if len(keep) >= 2 else strokes
        if rng.random() < 0.1 and len(strokes[-1]) > 2:  # truncated last stroke
            last = strokes[-1]
            strokes[-1] = last[:max(2, int(len(last) * rng.uniform(0.5, 1.0)))]
    rotation = math.radians(rng.uniform(-15, 15) if kind == "doodle" else rng.uniform(-12, 12))
    shear = rng.uniform(-0.2, 0.2)
    sx, sy = math.exp(rng.uniform(-0.2, 0.2)), math.exp(rng.uniform(-0.2, 0.2))
    c, s = math.cos(rotation), math.sin(rotation)
    m = np.array([[c, -s], [s, c]]) @ np.array([[1, shear], [0, 1]]) @ np.diag([sx, sy])
    extent = max(np.ptp(np.concatenate(strokes), axis=0).max(), 1.0)
    jitter = rng.uniform(0, 0.01) * extent
    # a smooth warp: the hand's wobble, a few waves longer than the drawing's details
    waves = [(rng.normal(0, 1.5, 2) / extent, rng.uniform(0, 2 * math.pi), rng.uniform(0, 0.025) * extent)
             for _ in range(2)]

    def warp(points):
        out = points.copy()
        for axis in (0, 1):
            for frequency, phase, amplitude in waves:
                out[:, axis] += amplitude * np.sin(2 * math.pi * points @ frequency + phase + axis)
        return out

    return [warp(s) @ m.T + rng.normal(0, jitter, s.shape) for s in strokes]


# --- the game's road: screen size, touch sampling, smoothing, rendering ---------------------

def to_screen(strokes, kind, rng):
    points = np.concatenate(strokes)
    lo, extent = points.min(axis=0), max(np.ptp(points, axis=0).max(), 1e-6)
    low, high = SCREEN_SIZE[kind]
    scale = math.exp(rng.uniform(math.log(low), math.log(high))) / extent
    return [(s - lo) * scale + 40.0 for s in strokes]


def touch_samples(stroke, rng):
    """Touch positions along the stroke, spaced as events of a moving pointer, thinned by
    the rule that keeps a position only 2.5 points or more from the last kept one."""
    spacing = rng.uniform(1.0, 7.0)
    if len(stroke) > 1:
        seg = np.hypot(*np.diff(stroke, axis=0).T)
        arc = np.concatenate([[0.0], np.cumsum(seg)])
        at = np.arange(0.0, arc[-1], spacing)
        events = np.stack([np.interp(at, arc, stroke[:, 0]), np.interp(at, arc, stroke[:, 1])], 1)
        events = np.concatenate([events, stroke[-1:]])
    else:
        events = stroke
    kept = [events[0]]
    for p in events[1:]:
        if math.hypot(p[0] - kept[-1][0], p[1] - kept[-1][1]) >= MIN_KEPT_DISTANCE:
            kept.append(p)
    return np.array(kept)


def smoothed(points):
    """Path elements of one stroke: ("M", p), ("L", p), ("Q", control, end)."""
    p = [tuple(q) for q in points]
    elements = [("M", p[0]), ("L", p[0])]
    if len(p) <= 2:
        return elements + [("L", q) for q in p]
    for i in range(len(p) - 1):
        mid = ((p[i][0] + p[i + 1][0]) / 2, (p[i][1] + p[i + 1][1]) / 2)
        if i > 0 and _parallel(p[i - 1], p[i], p[i + 1]):
            elements.append(("L", mid))
        else:
            elements.append(("Q", p[i], mid))
    return elements + [("L", p[-1])]


def _slope(a, b):
    dx = b[0] - a[0]
    return None if dx == 0 else (b[1] - a[1]) / dx


def _parallel(a, b, c):
    s1, s2 = _slope(a, b), _slope(b, c)
    if s1 is None or s2 is None:
        return s1 is None and s2 is None
    return abs(s1 - s2) < 0.01


def bounds(paths):
    """Tight box of the points on the paths (curve control points excluded)."""
    xs, ys = [], []
    for elements in paths:
        cur = None
        for e in elements:
            if e[0] == "Q":
                c, end = e[1], e[2]
                for axis, out in ((0, xs), (1, ys)):
                    den = cur[axis] - 2 * c[axis] + end[axis]
                    if den != 0:
                        t = (cur[axis] - c[axis]) / den
                        if 0 < t < 1:
                            out.append((1 - t) ** 2 * cur[axis] + 2 * (1 - t) * t * c[axis] + t * t * end[axis])
                cur = end
            else:
                cur = e[1]
            xs.append(cur[0])
            ys.append(cur[1])
    return min(xs), min(ys), max(xs), max(ys)


def render(paths, kind):
    side, margin, thickness = PRESETS[kind]
    x0, y0, x1, y1 = bounds(paths)
    box_w, box_h = x1 - x0 + thickness, y1 - y0 + thickness
    content = side - 2 * margin
    scale = min(content / box_w, content / box_h)
    centre = side / 2.0
    tx, ty = centre - (x0 + x1) / 2 * scale, centre - (y0 + y1) / 2 * scale

    surface = cairo.ImageSurface(cairo.FORMAT_A8, side, side)
    ctx = cairo.Context(surface)
    ctx.set_antialias(cairo.ANTIALIAS_DEFAULT)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_width(thickness)
    ctx.new_path()
    f = lambda p: (p[0] * scale + tx, p[1] * scale + ty)  # noqa: E731
    for elements in paths:
        cur = None
        for e in elements:
            if e[0] == "M":
                cur = f(e[1])
                ctx.move_to(*cur)
            elif e[0] == "L":
                cur = f(e[1])
                ctx.line_to(*cur)
            else:
                c, end = f(e[1]), f(e[2])
                ctx.curve_to(cur[0] + 2 / 3 * (c[0] - cur[0]), cur[1] + 2 / 3 * (c[1] - cur[1]),
                             end[0] + 2 / 3 * (c[0] - end[0]), end[1] + 2 / 3 * (c[1] - end[1]),
                             *end)
                cur = end
    ctx.stroke()
    surface.flush()
    stride = surface.get_stride()
    data = np.frombuffer(surface.get_data(), np.uint8).reshape(side, stride)
    return data[:, :side].copy()


def image_of(drawing, kind, rng, augmented):
    strokes = augment(drawing, kind, rng) if augmented else [np.array(s, float).T for s in drawing if len(s[0])]
    screen = to_screen(strokes, kind, rng)
    return render([smoothed(touch_samples(s, rng)) for s in screen], kind)


def _job(args):
    drawings, kind, copies, seed = args
    rng = np.random.default_rng(seed)
    out = []
    for drawing in drawings:
        for _ in range(max(copies, 1)):
            out.append(image_of(drawing, kind, rng, copies > 0))
    return out


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--kind", choices=PRESETS, required=True)
    parser.add_argument("--copies", type=int, default=0)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--labels", required=True)
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("input")
    parser.add_argument("output")
    a = parser.parse_args()
    labels = [line.rstrip("\n") for line in open(a.labels, encoding="utf-8") if line.strip()]
    jobs, classes = [], []
    for index, label in enumerate(labels):
        drawings = load(os.path.join(a.input, label + ".ndjson"))
        for start in range(0, len(drawings), 200):
            chunk = drawings[start:start + 200]
            jobs.append((chunk, a.kind, a.copies, (a.seed, index, start)))
            classes += [index] * (len(chunk) * max(a.copies, 1))
    with multiprocessing.Pool(a.jobs) as pool:
        images = [img for part in pool.map(_job, jobs, chunksize=1) for img in part]
    imageset.write(a.output, np.stack(images), classes, labels)
    print(f"{a.output}: {len(images)} images of {len(labels)} classes")


if __name__ == "__main__":
    main()
