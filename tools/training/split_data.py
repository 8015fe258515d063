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


def tuning_doodle(index):
    return index % 10 == 3


def held_out_digit(index):
    return index % 6 == 5


def held_out_writer(writer):
    return writer.startswith("tes-")


def write(path, records):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        for record in records:
            f.write(json.dumps(record, ensure_ascii=False, separators=(",", ":")) + "\n")


def read_lines(path):
    with open(path, encoding="utf-8") as f:
        return [json.loads(line) for line in f if line.strip()]


def ndjson_files(folder):
    return sorted(name for name in os.listdir(folder) if name.endswith(".ndjson"))


def split_doodles(data, work):
    folder = os.path.join(data, "doodles")
    extra = os.path.join(data, "doodles-extra")
    extra_names = set(ndjson_files(extra)) if os.path.isdir(extra) else set()
    for name in sorted(set(ndjson_files(folder)) | extra_names):
        parts = {"train": [], "validation": [], "train-extra": [], "validation-extra": [], "tuning": []}
        if os.path.exists(os.path.join(folder, name)):
            for index, record in enumerate(read_lines(os.path.join(folder, name))):
                parts["validation" if held_out_doodle(index) else "train"].append(record)
        if name in extra_names:
            for index, record in enumerate(read_lines(os.path.join(extra, name))):
                part = "validation-extra" if held_out_doodle(index) else "tuning" if tuning_doodle(index) else "train-extra"
                parts[part].append(record)
        for part, records in parts.items():
            if records:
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


def split_pendigits(data, work):
    folder = os.path.join(data, "pendigits")
    for name in ndjson_files(folder):
        parts = {"train": [], "validation": []}
        for record in read_lines(os.path.join(folder, name)):
            parts["validation" if held_out_writer(record.get("writer", "")) else "train"].append(record)
        for part, records in parts.items():
            write(os.path.join(work, "pendigits", part, name), records)


def main():
    data, work = sys.argv[1], sys.argv[2]
    split_doodles(data, work)
    split_digits(data, work)
    if os.path.isdir(os.path.join(data, "pendigits")):
        split_pendigits(data, work)


if __name__ == "__main__":
    main()
