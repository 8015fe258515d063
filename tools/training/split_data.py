"""Splits the training data into a training part and a held-out validation part, and turns
MNIST into stroke drawings.

usage: split_data.py DATA_DIR WORK_DIR
  reads  DATA_DIR/doodles/<label>.ndjson and DATA_DIR/mnist/train.npz (in place)
  writes WORK_DIR/{doodles,digits}/{train,validation}/<label>.ndjson

The split is fixed, the same on every run and machine: within each doodle category every
fifth drawing in file order (0-based index 4, 9, ...) is held out; of MNIST every sixth image
(index 5, 11, ...). Training never sees the held-out drawings, in any augmented form.
"""
import json
import multiprocessing
import os
import sys

import numpy as np

import mnist_strokes


def held_out_doodle(index):
    return index % 5 == 4


def held_out_digit(index):
    return index % 6 == 5


def write(path, records):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        for record in records:
            f.write(json.dumps(record, ensure_ascii=False, separators=(",", ":")) + "\n")


def split_doodles(data, work):
    folder = os.path.join(data, "doodles")
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".ndjson"):
            continue
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            lines = [json.loads(line) for line in f if line.strip()]
        parts = {"train": [], "validation": []}
        for index, record in enumerate(lines):
            parts["validation" if held_out_doodle(index) else "train"].append(record)
        for part, records in parts.items():
            write(os.path.join(work, "doodles", part, name), records)


def _digit_strokes(args):
    images, start = args
    return [mnist_strokes.strokes(image) for image in images]


def digit_drawings(images, digits, part_of=lambda index: ""):
    """MNIST-style images (white ink on black) as stroke drawings, grouped by (part, digit);
    an image without ink gives no drawing."""
    chunks = [(images[i:i + 2000], i) for i in range(0, len(images), 2000)]
    with multiprocessing.Pool(2) as pool:
        drawings = [d for part in pool.map(_digit_strokes, chunks) for d in part]
    parts = {}
    for index, (drawing, digit) in enumerate(zip(drawings, digits)):
        if drawing:
            parts.setdefault((part_of(index), int(digit)), []).append(
                {"word": str(int(digit)), "key_id": f"mnist-{index}", "drawing": drawing})
    return parts


def split_digits(data, work):
    mnist = np.load(os.path.join(data, "mnist", "train.npz"))
    parts = digit_drawings(mnist["x"], mnist["y"],
                           lambda index: "validation" if held_out_digit(index) else "train")
    for (part, digit), records in sorted(parts.items()):
        write(os.path.join(work, "digits", part, f"{digit}.ndjson"), records)


def main():
    data, work = sys.argv[1], sys.argv[2]
    split_doodles(data, work)
    split_digits(data, work)


if __name__ == "__main__":
    main()
