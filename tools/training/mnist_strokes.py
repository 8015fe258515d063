"""Turns MNIST images into stroke drawings.

MNIST digits are thick pen blobs centred by mass; the game sees thin strokes fitted by their
bounding box. So each image is enlarged, thinned to a one-pixel skeleton and traced into
polylines: the result is a stroke drawing like the doodle data, which then goes through the
same road as a player's drawing (touch sampling, smoothing, 2-pixel rendering fitted by the
box).
"""
import cv2
import numpy as np

UPSCALE = 4            # trace at 112 x 112, so the skeleton follows the pen smoothly
THRESHOLD = 110        # ink / paper cut on the enlarged image
MIN_SPUR = 3 * UPSCALE  # shorter branches that end freely are thinning noise
SIMPLIFY = 0.75        # polyline simplification tolerance, enlarged pixels

_OFFSETS = [(-1, -1), (-1, 0), (-1, 1), (0, -1), (0, 1), (1, -1), (1, 0), (1, 1)]


def skeleton(image):
    big = cv2.resize(image, None, fx=UPSCALE, fy=UPSCALE, interpolation=cv2.INTER_CUBIC)
    _, ink = cv2.threshold(big, THRESHOLD, 255, cv2.THRESH_BINARY)
    return cv2.ximgproc.thinning(ink, thinningType=cv2.ximgproc.THINNING_ZHANGSUEN) > 0


def _neighbours(on, y, x):
    """8-neighbours, without a diagonal step that two straight steps already make (so the
    staircases of a thin line do not form little triangles)."""
    h, w = on.shape
    result = []
    for dy, dx in _OFFSETS:
        ny, nx = y + dy, x + dx
        if not (0 <= ny < h and 0 <= nx < w and on[ny, nx]):
            continue
        if dy and dx and (on[y, nx] or on[ny, x]):
            continue
        result.append((ny, nx))
    return result


def trace(on):
    """Polylines (lists of (x, y)) covering every edge of the skeleton once."""
    pixels = list(zip(*np.nonzero(on)))
    graph = {p: _neighbours(on, *p) for p in pixels}
    seen = set()

    def walk(start, nxt):
        line = [start]
        prev, cur = start, nxt
        seen.add(frozenset((prev, cur)))
        while True:
            line.append(cur)
            if len(graph[cur]) != 2:
                break
            step = next((q for q in graph[cur] if frozenset((cur, q)) not in seen), None)
            if step is None:
                break
            seen.add(frozenset((cur, step)))
            prev, cur = cur, step
        return line

    lines = []
    nodes = [p for p in pixels if len(graph[p]) != 2]
    for p in nodes:
        for q in graph[p]:
            if frozenset((p, q)) not in seen:
                lines.append(walk(p, q))
    for p in pixels:  # closed loops without any end or junction
        for q in graph[p]:
            if frozenset((p, q)) not in seen:
                lines.append(walk(p, q))
    singles = [[p] for p in pixels if not graph[p]]

    def length(line):
        return float(np.sum(np.hypot(*np.diff(np.array(line, float), axis=0).T))) if len(line) > 1 else 0.0

    def is_spur(line):
        ends = [len(graph[line[0]]), len(graph[line[-1]])]
        return 1 in ends and max(ends) >= 3 and length(line) < MIN_SPUR

    kept = [line for line in lines if not is_spur(line)] or lines
    return [[(x, y) for y, x in line] for line in kept + singles]


def strokes(image):
    """The drawing of one MNIST image as strokes [[xs], [ys]] in enlarged pixels (y down);
    empty when the image holds no ink."""
    result = []
    for line in trace(skeleton(image)):
        points = np.array(line, np.float32).reshape(-1, 1, 2)
        if len(line) > 2:
            points = cv2.approxPolyDP(points, SIMPLIFY, False)
        points = points.reshape(-1, 2)
        result.append([[round(float(x), 1) for x in points[:, 0]],
                       [round(float(y), 1) for y in points[:, 1]]])
    return result
