"""Trains one classifier on rendered image sets and exports it as an ONNX model that the
game's ML layer loads (OpenCV's DNN module).

usage: train.py --kind doodle|digit --fresh COMMAND --validation FILE --output MODEL.onnx
                [--epochs N] [--seed S] [--threads T]

--fresh gives the command that renders a new, differently augmented training set for every epoch:
"{seed}" in it becomes the epoch's seed and "{out}" the file to write. The set of the next
epoch is rendered while the current one trains, so the network never sees the same augmented
image twice.

The exported network takes "image", a 1 x 1 x 28 x 28 float tensor of grey values 0..255
(white ink on black, row 0 at the top), and gives one row of class probabilities (softmax).
A description of the classifier is embedded in the file's metadata under the key
"riddles.classifier": input name and size, class labels in output order, and the names of the
predicted-label and probabilities features. After export the file is loaded back through
OpenCV and its outputs compared with torch's.
"""
import argparse
import io
import json
import os
import shlex
import subprocess
import tempfile
import time

import cv2
import numpy as np
import torch
import torch.nn as nn
import torch.nn.functional as F

import imageset

cv2.setNumThreads(1)

KINDS = {
    "doodle": {"channels": (24, 48, 96), "hidden": 384, "dropout": 0.35, "epochs": 24,
               "lr": 3e-3, "label": "category", "probabilities": "category softmax scores",
               "integer_labels": False},
    "digit": {"channels": (16, 32, 64), "hidden": 192, "dropout": 0.25, "epochs": 30,
              "lr": 3e-3, "label": "classLabel", "probabilities": "labelProbabilities",
              "integer_labels": True},
}
METADATA_KEY = "riddles.classifier"
CREDITS = {
    "doodle": "Trained on the Quick, Draw! dataset by Google Creative Lab, CC BY 4.0",
    "digit": "Trained on MNIST (Yann LeCun, Corinna Cortes, Christopher J.C. Burges), CC BY-SA 3.0",
}


def block(cin, cout):
    return [nn.Conv2d(cin, cout, 3, padding=1, bias=False), nn.BatchNorm2d(cout), nn.ReLU(inplace=True)]


class Net(nn.Module):
    """28 -> (conv, pool) -> 14 -> (conv, conv, pool) -> 7 -> (conv, conv, pool) -> 3 -> two
    fully connected layers. Plain layers that OpenCV's ONNX importer knows."""

    def __init__(self, classes, channels, hidden, dropout):
        super().__init__()
        a, b, c = channels
        self.features = nn.Sequential(
            *block(1, a), nn.MaxPool2d(2),
            *block(a, b), *block(b, b), nn.MaxPool2d(2),
            *block(b, c), *block(c, c), nn.MaxPool2d(2))
        self.head = nn.Sequential(nn.Flatten(), nn.Dropout(dropout / 2), nn.Linear(c * 9, hidden),
                                  nn.ReLU(inplace=True), nn.Dropout(dropout), nn.Linear(hidden, classes))

    def forward(self, pixels):  # pixels: float 0..255
        return self.head(self.features(pixels * (1.0 / 255.0)))


class WithSoftmax(nn.Module):
    def __init__(self, net):
        super().__init__()
        self.net = net

    def forward(self, image):
        return F.softmax(self.net(image), dim=1)


def evaluate(net, images, classes, batch=1000):
    net.eval()
    top1 = top5 = 0
    with torch.no_grad():
        for i in range(0, len(images), batch):
            x = torch.from_numpy(images[i:i + batch]).float().unsqueeze(1)
            y = torch.from_numpy(classes[i:i + batch])
            best = net(x).topk(min(5, net.head[-1].out_features), dim=1).indices
            top1 += (best[:, 0] == y).sum().item()
            top5 += (best == y[:, None]).any(dim=1).sum().item()
    return top1 / len(images), top5 / len(images)


class FreshSets:
    """A newly rendered training set for every epoch; the next one renders in the background."""

    def __init__(self, command, seed):
        self.command, self.seed = command, seed
        self.folder = tempfile.TemporaryDirectory(prefix="riddles-train-")
        self.pending = {}
        self._start(0)
        self.images, self.classes, self.labels = self._wait(0)

    def _path(self, index):
        return os.path.join(self.folder.name, f"epoch-{index}.images")

    def _start(self, index):
        words = [w.replace("{seed}", str(self.seed * 1000 + index)).replace("{out}", self._path(index))
                 for w in shlex.split(self.command)]
        self.pending[index] = subprocess.Popen(words)

    def _wait(self, index):
        if self.pending.pop(index).wait() != 0:
            raise SystemExit(f"rendering the training set of epoch {index + 1} failed")
        data = imageset.read(self._path(index))
        os.remove(self._path(index))
        return data

    def epoch(self, index, last):
        if index > 0:
            self.images, self.classes, labels = self._wait(index)
            if labels != self.labels:
                raise SystemExit("the rendered training sets disagree on the labels")
        if not last:
            self._start(index + 1)
        return self.images, self.classes

    def close(self):
        for process in self.pending.values():
            process.kill()
            process.wait()
        self.folder.cleanup()


def train(kind, source, labels, val_images, val_classes, epochs, seed):
    settings = KINDS[kind]
    torch.manual_seed(seed)
    rng = np.random.default_rng(seed)
    net = Net(len(labels), settings["channels"], settings["hidden"], settings["dropout"])
    batch = 128
    per_epoch = len(source.images) // batch
    steps = epochs * per_epoch
    optimiser = torch.optim.AdamW(net.parameters(), lr=settings["lr"], weight_decay=5e-4)
    schedule = torch.optim.lr_scheduler.OneCycleLR(optimiser, max_lr=settings["lr"], total_steps=steps,
                                                   pct_start=0.15)
    started = time.time()
    for epoch in range(epochs):
        train_images, train_classes = source.epoch(epoch, last=epoch + 1 == epochs)
        net.train()
        order = rng.permutation(len(train_images))
        total = 0.0
        for step in range(min(per_epoch, len(train_images) // batch)):
            index = order[step * batch:(step + 1) * batch]
            x = torch.from_numpy(train_images[index]).float().unsqueeze(1)
            y = torch.from_numpy(train_classes[index])
            loss = F.cross_entropy(net(x), y, label_smoothing=0.1)
            optimiser.zero_grad()
            loss.backward()
            optimiser.step()
            schedule.step()
            total += loss.item()
        top1, top5 = evaluate(net, val_images, val_classes)
        print(f"{kind} epoch {epoch + 1}/{epochs}: loss {total / (step + 1):.3f}, "
              f"held-out top-1 {top1:.4f} top-5 {top5:.4f}, {time.time() - started:.0f} s", flush=True)
    return net.eval()


# --- export ---------------------------------------------------------------------------------

def _varint(n):
    out = bytearray()
    while True:
        byte, n = n & 0x7F, n >> 7
        out.append(byte | (0x80 if n else 0))
        if not n:
            return bytes(out)


def _field(number, payload):
    return _varint(number << 3 | 2) + _varint(len(payload)) + payload


def with_metadata(model_bytes, key, value):
    """Appends one metadata_props entry (field 14 of the ONNX model message). Protocol buffer
    messages may be concatenated, so appending a field is the same as having written it."""
    entry = _field(1, key.encode("utf-8")) + _field(2, value.encode("utf-8"))
    return model_bytes + _field(14, entry)


def export(kind, net, labels, val_images, path):
    settings = KINDS[kind]
    model = WithSoftmax(net).eval()
    example = torch.zeros(1, 1, 28, 28)
    buffer = io.BytesIO()
    torch.onnx.export(model, example, buffer, opset_version=11, input_names=["image"],
                      output_names=["probabilities"], do_constant_folding=True)
    description = {
        "input": {"name": "image", "width": 28, "height": 28},
        "classLabels": [int(label) for label in labels] if settings["integer_labels"] else labels,
        "predictedFeatureName": settings["label"],
        "predictedProbabilitiesName": settings["probabilities"],
        "credits": CREDITS[kind],
    }
    data = with_metadata(buffer.getvalue(), METADATA_KEY, json.dumps(description, ensure_ascii=False))
    check_with_opencv(model, data, val_images)
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
    print(f"{path}: {len(data) / 1e6:.2f} MB", flush=True)


def check_with_opencv(model, data, images, count=200):
    """The game runs the model through OpenCV; its answers must be torch's."""
    started = time.perf_counter()
    cvnet = cv2.dnn.readNetFromONNX(np.frombuffer(data, np.uint8))
    loaded = time.perf_counter() - started
    x = images[:count].astype(np.float32)[:, None]
    worst = 0.0
    with torch.no_grad():
        expected = model(torch.from_numpy(x)).numpy()
    for i in range(len(x)):
        cvnet.setInput(x[i:i + 1])
        got = cvnet.forward()
        worst = max(worst, float(np.abs(got - expected[i:i + 1]).max()))
        if got.argmax() != expected[i].argmax():
            raise SystemExit(f"OpenCV disagrees with torch on image {i}")
    if worst > 1e-4:
        raise SystemExit(f"OpenCV's probabilities differ from torch's by {worst}")
    print(f"OpenCV check: loads in {loaded * 1000:.1f} ms, largest difference {worst:.2e}", flush=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--kind", choices=KINDS, required=True)
    parser.add_argument("--fresh", required=True)
    parser.add_argument("--validation", required=True)
    parser.add_argument("--output", required=True)
    parser.add_argument("--epochs", type=int)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--threads", type=int, default=2)  # the machine is shared
    a = parser.parse_args()
    torch.set_num_threads(a.threads)
    source = FreshSets(a.fresh, a.seed)
    try:
        labels = source.labels
        val_images, val_classes, val_labels = imageset.read(a.validation)
        if val_labels != labels:
            raise SystemExit("the training and validation sets have different labels")
        print(f"{a.kind}: {len(source.images)} training images per epoch, {len(val_images)} held out, "
              f"{len(labels)} classes", flush=True)
        net = train(a.kind, source, labels, val_images, val_classes,
                    a.epochs or KINDS[a.kind]["epochs"], a.seed)
    finally:
        source.close()
    export(a.kind, net, labels, val_images, a.output)


if __name__ == "__main__":
    main()
