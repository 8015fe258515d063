"""Turns MNIST-style digit images into stroke drawings, the way the training data is made
(`split_data.py`: enlarged, thinned, traced), so that the digit quality command can judge
the model on images it has never seen.

usage: digit_drawings.py IMAGES.npz OUT_DIR
  IMAGES.npz holds `x`, uint8 [N, 28, 28], white ink on black, and `y`, the digits [N]
  writes OUT_DIR/<digit>.ndjson, one drawing per line
"""
import os
import sys

import numpy as np

import split_data


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    source, out = sys.argv[1], sys.argv[2]
    try:
        data = np.load(source)
        images, digits = data["x"], data["y"]
    except (OSError, ValueError, KeyError) as error:
        raise SystemExit(f"digit_drawings: cannot read {source}: {error}")
    if images.ndim != 3 or images.shape[1:] != (28, 28) or len(images) != len(digits) \
            or images.dtype != np.uint8 or not np.isin(digits, range(10)).all():
        raise SystemExit(f"digit_drawings: {source} does not hold 28 x 28 uint8 images with digits 0 to 9")
    parts = split_data.digit_drawings(images, digits)
    for (_, digit), records in sorted(parts.items()):
        split_data.write(os.path.join(out, f"{digit}.ndjson"), records)
    print(f"{out}: {sum(len(r) for r in parts.values())} drawings of {len(images)} images")


if __name__ == "__main__":
    main()
