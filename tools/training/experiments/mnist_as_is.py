"""EXPERIMENT ONLY: shows why MNIST is redrawn before training.

Writes the training part of MNIST, as published (thick, centred by mass), as an image set.
A digit model trained on it and evaluated on the held-out digits drawn the game's way (thin
strokes fitted by their box) does much worse than one trained on redrawn digits; see
Resources/models/README.md for the numbers.

usage: mnist_as_is.py DATA_DIR OUT_FILE
  then train on it as the trainer trains on rendered sets, the same file every epoch:
  train.py --kind digit --fresh "cp OUT_FILE {out}" --validation HELD_OUT --output MODEL --epochs N
"""
import os
import sys

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
import imageset  # noqa: E402
from split_data import held_out_digit  # noqa: E402

data, output = sys.argv[1], sys.argv[2]
mnist = np.load(os.path.join(data, "mnist", "train.npz"))
keep = np.array([not held_out_digit(i) for i in range(len(mnist["y"]))])
imageset.write(output, mnist["x"][keep], mnist["y"][keep], [str(d) for d in range(10)])
