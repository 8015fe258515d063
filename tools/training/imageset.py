"""Reads and writes image sets: the files that pass rendered drawings from the dataset
tool to the trainer.

Layout of an image set file (little-endian):
  1. one line of UTF-8 JSON ending in "\n":
     {"format": "riddles-imageset", "version": 1, "count": N, "width": W, "height": H,
      "labels": ["label of class 0", ...]}
  2. N images of H rows of W bytes each, grey 0..255, white ink on black, row 0 at the top;
  3. N class indices, uint16 each, indexing "labels".
"""
import json

import numpy as np

FORMAT = "riddles-imageset"
VERSION = 1


def write(path, images, classes, labels):
    images = np.ascontiguousarray(images, dtype=np.uint8)
    classes = np.asarray(classes, dtype="<u2")
    count, height, width = images.shape
    if classes.shape != (count,):
        raise ValueError(f"{count} images but {classes.shape[0]} class indices")
    if count and int(classes.max()) >= len(labels):
        raise ValueError("class index outside the label list")
    header = {"format": FORMAT, "version": VERSION, "count": count, "width": width,
              "height": height, "labels": list(labels)}
    with open(path, "wb") as f:
        f.write(json.dumps(header, ensure_ascii=False).encode("utf-8") + b"\n")
        f.write(images.tobytes())
        f.write(classes.tobytes())


def read(path):
    """Gives (images uint8 [N, H, W], classes int64 [N], labels list of str)."""
    with open(path, "rb") as f:
        header = json.loads(f.readline().decode("utf-8"))
        if header.get("format") != FORMAT or header.get("version") != VERSION:
            raise ValueError(f"{path}: not a {FORMAT} file of version {VERSION}")
        count, width, height = header["count"], header["width"], header["height"]
        pixels = np.frombuffer(f.read(count * width * height), dtype=np.uint8)
        classes = np.frombuffer(f.read(count * 2), dtype="<u2")
        if pixels.size != count * width * height or classes.size != count or f.read(1):
            raise ValueError(f"{path}: size does not match its header")
    return pixels.reshape(count, height, width).copy(), classes.astype(np.int64), header["labels"]
