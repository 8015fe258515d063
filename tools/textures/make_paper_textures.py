#!/usr/bin/env python3
"""Writes two of the paper textures behind the game screen into Resources/images:
"crambled_paper_texture" (a sheet that was crumpled and smoothed out again) and
"lined_paper_texture" (a ruled exercise-book page). Both are SVGs of the phone screen's
size, 390 x 844 points, stretched over any screen.

The creases of the crumpled sheet come from a fixed seed, so running the script again
writes the same files. Standard library only:

    python3 tools/textures/make_paper_textures.py [output folder]
"""

import math
import random
import sys
from pathlib import Path

SEED = 20261217
WIDTH, HEIGHT = 390, 844
PAPER = "#fbf6ea"
INK = "#5a4a1a"


def header(comment):
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        f"<!-- {comment} Written by tools/textures/make_paper_textures.py. -->\n"
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" viewBox="0 0 {WIDTH} {HEIGHT}">\n'
        f'  <rect width="{WIDTH}" height="{HEIGHT}" fill="{PAPER}"/>\n'
    )


def point(x, y):
    return f"{x:.1f},{y:.1f}"


def crease(rng):
    """A crease: a bent line from one edge of the sheet towards another."""
    angle = rng.uniform(0, math.pi)
    cx, cy = rng.uniform(0, WIDTH), rng.uniform(0, HEIGHT)
    length = rng.uniform(180, 520)
    dx, dy = math.cos(angle) * length / 2, math.sin(angle) * length / 2
    steps = rng.randint(3, 5)
    points = []
    for i in range(steps + 1):
        t = i / steps - 0.5
        jitter = rng.uniform(-14, 14)
        points.append((cx + 2 * t * dx - math.sin(angle) * jitter, cy + 2 * t * dy + math.cos(angle) * jitter))
    return points


def facet(rng):
    """A faint light or dark patch between creases: a small irregular triangle."""
    cx, cy = rng.uniform(-20, WIDTH + 20), rng.uniform(-20, HEIGHT + 20)
    radius = rng.uniform(60, 160)
    corners = []
    start = rng.uniform(0, 2 * math.pi)
    for i in range(3):
        a = start + i * 2 * math.pi / 3 + rng.uniform(-0.5, 0.5)
        corners.append((cx + math.cos(a) * radius, cy + math.sin(a) * radius))
    return corners


def crumpled(rng):
    out = [header("A crumpled sheet of paper, smoothed out again: faint facets and creases.")]
    for _ in range(26):
        corners = facet(rng)
        light = rng.random() < 0.5
        colour, opacity = ("#ffffff", rng.uniform(0.25, 0.45)) if light else (INK, rng.uniform(0.025, 0.05))
        out.append(f'  <path d="M{" L".join(point(*c) for c in corners)} Z" fill="{colour}" fill-opacity="{opacity:.3f}"/>\n')
    for _ in range(22):
        points = crease(rng)
        path = "M" + " L".join(point(*p) for p in points)
        # Each crease is a dark fold line with a light edge beside it.
        out.append(f'  <path d="{path}" fill="none" stroke="{INK}" stroke-opacity="0.10" stroke-width="1.2" '
                   'stroke-linejoin="round"/>\n')
        out.append(f'  <path d="{path}" fill="none" stroke="#ffffff" stroke-opacity="0.7" stroke-width="1.2" '
                   'stroke-linejoin="round" transform="translate(1.2 1.2)"/>\n')
    out.append("</svg>\n")
    return "".join(out)


def lined():
    out = [header("A page of a ruled exercise book: pale blue lines and a red margin.")]
    for y in range(96, HEIGHT, 28):
        out.append(f'  <path d="M0,{y} H{WIDTH}" stroke="#9cc3e6" stroke-width="1.2"/>\n')
    out.append(f'  <path d="M44,0 V{HEIGHT}" stroke="#ee8f96" stroke-width="1.4"/>\n')
    out.append(f'  <path d="M48,0 V{HEIGHT}" stroke="#ee8f96" stroke-opacity="0.5" stroke-width="1"/>\n')
    out.append("</svg>\n")
    return "".join(out)


def main():
    root = Path(__file__).resolve().parents[2]
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else root / "Resources" / "images"
    rng = random.Random(SEED)
    (folder / "crambled_paper_texture.svg").write_text(crumpled(rng))
    (folder / "lined_paper_texture.svg").write_text(lined())


if __name__ == "__main__":
    main()
