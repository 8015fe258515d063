"""Trains one classifier on rendered image sets and exports it as an ONNX model that the
game's ML layer loads (OpenCV's DNN module).

usage: train.py --kind doodle|digit --fresh COMMAND [--fresh COMMAND ...] --validation FILE
                --output MODEL.onnx [--epochs N] [--seed S] [--threads T]
                [--per-class N] [--favour FILE --favour-weight W] [--tuning FILE [--false-limit F]]
                [--checkpoints FOLDER] [--checkpoint WEIGHTS] [--teacher WEIGHTS ... [--distil-weight A]]
       train.py --kind doodle|digit --trained WEIGHTS --validation FILE --output MODEL.onnx
                [--favour FILE --tuning FILE]

--fresh gives a command that renders a new, differently augmented training set for every epoch:
"{seed}" in it becomes the epoch's seed and "{out}" the file to write. The set of the next
epoch is rendered while the current one trains, so the network never sees the same augmented
image twice. Several commands (several sources, each with its own number of augmented copies)
are joined into one set per epoch.

Class-balanced sampling: with --per-class N an epoch trains on at most N images of each class,
drawn afresh from that epoch's set (classes with fewer keep all of theirs), so that the
categories with many drawings do not crowd out the rest. --favour names a file of classes (one
line per riddle answer: the labels the game accepts for it, separated by tabs) whose share is
multiplied by --favour-weight, drawn again with repetition where they have too few images.

--checkpoints keeps the run's whole state (weights, optimiser, schedule, random states) in a
folder after every epoch; the same command run again continues after the last kept epoch, and
a finished run is only exported again. --checkpoint saves the trained weights (before
calibration), which --teacher and --trained read.

Distillation: with one or more --teacher the loss is (1 - A) times the cross-entropy with the
labels plus A times the distance (Kullback-Leibler, at temperature 2) to the teachers' averaged
predictions on the same augmented images.

--tuning names an image set held out from training on which the scores are calibrated against
the game's match threshold: first the temperature that accepts the most drawings of the
favoured answers while their mean false acceptance (the share of other categories' drawings
accepted for an answer) stays within --false-limit (1 unless another accepts clearly more),
then biases for the answers' classes and their similar doodles that keep every answer's false
acceptance within it. A table of what each limit would give is
printed first. Temperature and biases are folded into the last layer, so the exported graph
is unchanged.

The exported network takes "image", a 1 x 1 x 28 x 28 float tensor of grey values 0..255
(white ink on black, row 0 at the top), and gives one row of class probabilities (softmax).
A description of the classifier is embedded in the file's metadata under the key
"riddles.classifier": input name and size, class labels in output order, and the names of the
predicted-label and probabilities features. After export the file is loaded back through
OpenCV and its outputs compared with torch's.
"""
import argparse
import contextlib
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
    "doodle": "Trained on the Quick, Draw! dataset by Google Creative Lab, CC BY 4.0, and on sketches of the "
              "TU-Berlin sketch dataset (M. Eitz, J. Hays, M. Alexa, How Do Humans Sketch Objects?, 2012), "
              "CC BY 4.0",
    "digit": "Trained on Pen-Based Recognition of Handwritten Digits (E. Alpaydin, F. Alimoglu, UCI Machine "
             "Learning Repository), CC BY 4.0, and on MNIST (Yann LeCun, Corinna Cortes, Christopher J.C. "
             "Burges), CC BY-SA 3.0",
}


def block(cin, cout, normalised):
    if not normalised:  # as exported: batch normalisation folded into the convolution
        return [nn.Conv2d(cin, cout, 3, padding=1), nn.ReLU(inplace=True)]
    return [nn.Conv2d(cin, cout, 3, padding=1, bias=False), nn.BatchNorm2d(cout), nn.ReLU(inplace=True)]


class Net(nn.Module):
    """28 -> (conv, pool) -> 14 -> (conv, conv, pool) -> 7 -> (conv, conv, pool) -> 3 -> two
    fully connected layers. Plain layers that OpenCV's ONNX importer knows. Without batch
    normalisation it is the network of an exported model, which can be trained further."""

    def __init__(self, classes, channels, hidden, dropout, normalised=True):
        super().__init__()
        a, b, c = channels
        self.features = nn.Sequential(
            *block(1, a, normalised), nn.MaxPool2d(2),
            *block(a, b, normalised), *block(b, b, normalised), nn.MaxPool2d(2),
            *block(b, c, normalised), *block(c, c, normalised), nn.MaxPool2d(2))
        self.head = nn.Sequential(nn.Flatten(), nn.Dropout(dropout / 2), nn.Linear(c * 9, hidden),
                                  nn.ReLU(inplace=True), nn.Dropout(dropout), nn.Linear(hidden, classes))

    def forward(self, pixels):  # pixels: float 0..255
        return self.head(self.features(pixels * (1.0 / 255.0)))


DISTIL_TEMPERATURE = 2.0  # softens the teachers' predictions so their second choices teach too
MATCH_THRESHOLD = 0.02  # the game accepts a doodle answer scoring above this
FALSE_ACCEPTANCE_LIMIT = 0.025  # for every answer on the tuning drawings: clear of the 3 % goal
TEMPERATURE_GAIN = 0.01  # what another temperature must add to the answers accepted
BIAS_RANGE = [-3.0, -2.0, -1.5, -1.0, -0.6, -0.3, 0.0, 0.3, 0.6, 1.0, 1.5]
BIAS_ROUNDS = 2
MEASURED_ANSWER = 5  # an answer's acceptance counts where the set holds this many of its drawings
TEMPERATURES = [0.6, 0.7, 0.8, 0.9, 1.0, 1.1, 1.25, 1.4, 1.6, 1.8, 2.0, 2.3, 2.6, 3.0]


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
    """A newly rendered training set for every epoch, joined from one or more sources; the
    next one renders in the background."""

    def __init__(self, commands, seed, first=0):
        self.commands, self.seed = commands, seed
        self.folder = tempfile.TemporaryDirectory(prefix="riddles-train-")
        self.pending = {}
        self.first = first  # the epoch the run starts at (later than 0 when it continues)
        self._start(first)
        self.images, self.classes, self.labels = self._wait(first)

    def _path(self, index, source):
        return os.path.join(self.folder.name, f"epoch-{index}-{source}.images")

    def _start(self, index):
        processes = []
        for source, command in enumerate(self.commands):
            # The first source keeps the seeds of a single-source run.
            seed = self.seed * 1000 + index + source * 1_000_000
            words = [w.replace("{seed}", str(seed)).replace("{out}", self._path(index, source))
                     for w in shlex.split(command)]
            processes.append(subprocess.Popen(words))
        self.pending[index] = processes

    def _wait(self, index):
        failed = [p.wait() != 0 for p in self.pending.pop(index)]
        if any(failed):
            raise SystemExit(f"rendering the training set of epoch {index + 1} failed")
        parts = []
        for source in range(len(self.commands)):
            parts.append(imageset.read(self._path(index, source)))
            os.remove(self._path(index, source))
        labels = parts[0][2]
        if any(part[2] != labels for part in parts):
            raise SystemExit("the training sources disagree on the labels")
        return np.concatenate([p[0] for p in parts]), np.concatenate([p[1] for p in parts]), labels

    def epoch(self, index, last):
        if index > self.first:
            self.images, self.classes, labels = self._wait(index)
            if labels != self.labels:
                raise SystemExit("the rendered training sets disagree on the labels")
        if not last:
            self._start(index + 1)
        return self.images, self.classes

    def close(self):
        for processes in self.pending.values():
            for process in processes:
                process.kill()
                process.wait()
        self.folder.cleanup()


def read_answers(path, labels):
    """The riddle answers: one list of accepted class indices per line of the file."""
    index = {label: i for i, label in enumerate(labels)}
    answers = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            names = [name for name in line.rstrip("\n").split("\t") if name]
            if not names:
                continue
            missing = [name for name in names if name not in index]
            if missing:
                raise SystemExit(f"{path}: {', '.join(missing)} not among the labels")
            # The answer first (it names the drawings of the answer), its similar doodles after.
            answers.append(list(dict.fromkeys(index[name] for name in names)))
    return answers


def class_targets(classes, count, per_class, favoured, favour_weight):
    """How many images of each class an epoch trains on."""
    have = np.bincount(classes, minlength=count)
    targets = np.minimum(have, per_class) if per_class else have.copy()
    targets = targets.astype(np.float64)
    targets[favoured] *= favour_weight
    return np.round(targets).astype(np.int64)


def balanced_order(classes, targets, rng):
    """A shuffled epoch holding targets[c] images of each class c: a random subset of its
    images, or all of them and more drawn again when the target exceeds them."""
    chosen = []
    by_class = np.argsort(classes, kind="stable")
    bounds = np.searchsorted(classes[by_class], np.arange(len(targets) + 1))
    for c, target in enumerate(targets):
        members = by_class[bounds[c]:bounds[c + 1]]
        if target == 0 or len(members) == 0:
            continue
        whole, rest = divmod(int(target), len(members))
        chosen.extend([members] * whole)
        chosen.append(rng.choice(members, rest, replace=False))
    order = np.concatenate(chosen)
    return order[rng.permutation(len(order))]


def load_exported(path, classes, settings):
    """The network of an exported model (its convolutions with batch normalisation folded
    in), read through OpenCV, to be trained further."""
    cvnet = cv2.dnn.readNetFromONNX(path)
    params = [cvnet.getLayer(cvnet.getLayerId(name)).blobs for name in cvnet.getLayerNames()]
    params = [blobs for blobs in params if len(blobs) == 2]
    net = Net(classes, settings["channels"], settings["hidden"], settings["dropout"], normalised=False)
    layers = [m for m in net.modules() if isinstance(m, (nn.Conv2d, nn.Linear))]
    if len(params) != len(layers):
        raise SystemExit(f"{path}: {len(params)} weighted layers, the network has {len(layers)}")
    with torch.no_grad():
        for layer, (weight, bias) in zip(layers, params):
            if tuple(weight.shape) != tuple(layer.weight.shape):
                raise SystemExit(f"{path}: a layer of shape {weight.shape}, the network's is {tuple(layer.weight.shape)}")
            layer.weight.copy_(torch.from_numpy(weight))
            layer.bias.copy_(torch.from_numpy(bias.reshape(-1)))
    return net


def train(kind, source, labels, val_images, val_classes, epochs, seed, targets=None, init=None, lr=None,
          checkpoints=None, state=None, teachers=(), distil_weight=0.0):
    """Trains a network; with `checkpoints` (a folder) the state after every epoch is kept
    there, and `state` (the one last kept there) continues a run after its last epoch.
    With `teachers` the loss mixes the cross-entropy with the distance to the teachers'
    averaged, softened predictions (weight `distil_weight`)."""
    settings = KINDS[kind]
    torch.manual_seed(seed)
    rng = np.random.default_rng(seed)
    if init:
        net = load_exported(init, len(labels), settings)
        top1, top5 = evaluate(net, val_images, val_classes)
        print(f"{kind}: starting from {init}: held-out top-1 {top1:.4f} top-5 {top5:.4f}", flush=True)
    else:
        net = Net(len(labels), settings["channels"], settings["hidden"], settings["dropout"])
    lr = lr or settings["lr"]
    batch = 128
    epoch_size = int(targets.sum()) if targets is not None else len(source.images)
    per_epoch = epoch_size // batch
    steps = epochs * per_epoch
    optimiser = torch.optim.AdamW(net.parameters(), lr=lr, weight_decay=5e-4)
    schedule = torch.optim.lr_scheduler.OneCycleLR(optimiser, max_lr=lr, total_steps=steps,
                                                   pct_start=0.15)
    first = 0
    state_path = os.path.join(checkpoints, "state.pt") if checkpoints else None
    if state:
        if state["epochs"] != epochs or state["steps"] != steps:
            raise SystemExit(f"{state_path}: a run of {state['epochs']} epochs, this one has {epochs}")
        net.load_state_dict(state["net"])
        optimiser.load_state_dict(state["optimiser"])
        schedule.load_state_dict(state["schedule"])
        rng.bit_generator.state = state["rng"]
        torch.set_rng_state(state["torch_rng"])
        first = state["epoch"]
        print(f"{kind}: continuing after epoch {first} from {state_path}", flush=True)
    for teacher in teachers:
        teacher.eval()
    started = time.time()
    for epoch in range(first, epochs):
        train_images, train_classes = source.epoch(epoch, last=epoch + 1 == epochs)
        net.train()
        order = (balanced_order(train_classes, targets, rng) if targets is not None
                 else rng.permutation(len(train_images)))
        total = 0.0
        for step in range(min(per_epoch, len(order) // batch)):
            index = order[step * batch:(step + 1) * batch]
            x = torch.from_numpy(train_images[index]).float().unsqueeze(1)
            y = torch.from_numpy(train_classes[index])
            logits = net(x)
            loss = F.cross_entropy(logits, y, label_smoothing=0.1)
            if teachers:
                with torch.no_grad():
                    target = torch.stack([F.softmax(t(x) / DISTIL_TEMPERATURE, dim=1) for t in teachers]).mean(0)
                soft = F.kl_div(F.log_softmax(logits / DISTIL_TEMPERATURE, dim=1), target, reduction="batchmean")
                loss = (1 - distil_weight) * loss + distil_weight * DISTIL_TEMPERATURE ** 2 * soft
            optimiser.zero_grad()
            loss.backward()
            optimiser.step()
            schedule.step()
            total += loss.item()
        top1, top5 = evaluate(net, val_images, val_classes)
        print(f"{kind} epoch {epoch + 1}/{epochs}: loss {total / (step + 1):.3f}, "
              f"held-out top-1 {top1:.4f} top-5 {top5:.4f}, {time.time() - started:.0f} s", flush=True)
        if state_path:
            torch.save({"net": net.state_dict(), "optimiser": optimiser.state_dict(),
                        "schedule": schedule.state_dict(), "rng": rng.bit_generator.state,
                        "torch_rng": torch.get_rng_state(), "epoch": epoch + 1, "epochs": epochs,
                        "steps": steps}, state_path + ".new")
            os.replace(state_path + ".new", state_path)
    return net.eval()


def load_net(kind, path, classes):
    """A network saved by --checkpoint (batch normalisation not yet folded)."""
    settings = KINDS[kind]
    net = Net(classes, settings["channels"], settings["hidden"], settings["dropout"])
    net.load_state_dict(torch.load(path))
    return net.eval()


# --- calibration ----------------------------------------------------------------------------

def logits_of(net, images, batch=1000):
    net.eval()
    with torch.no_grad():
        return torch.cat([net(torch.from_numpy(images[i:i + batch]).float().unsqueeze(1))
                          for i in range(0, len(images), batch)])


def acceptance(logits, classes, answers, temperature):
    """For each answer: (its share of accepted drawings, or None when the set holds none of
    its drawings; its false acceptance), as the game's matching decides at MATCH_THRESHOLD."""
    scores = F.softmax(logits / temperature, dim=1)
    above = (scores > MATCH_THRESHOLD).numpy()
    results = []
    for accepted in answers:
        hit = above[:, accepted].any(axis=1)
        own = classes == accepted[0]
        other = ~np.isin(classes, accepted)
        results.append((hit[own].mean() if own.sum() >= MEASURED_ANSWER else None, hit[other].mean()))
    return results


def summary(results):
    """Mean and lowest acceptance of the answers measured, mean and largest false acceptance."""
    accepted = [r[0] for r in results if r[0] is not None]
    false = [r[1] for r in results]
    return float(np.mean(accepted)), float(min(accepted)), float(np.mean(false)), float(max(false))


def calibrate(logits, classes, answers, limit):
    """The temperature, then a bias per class of the answers, that accept the most answer
    drawings of the tuning set while every answer's false acceptance stays within `limit`.
    The biases, each within BIAS_RANGE, are found by rounds of trying each class's values with
    the others held; only an answer with enough of its own drawings in the set can be moved
    up, the other answers and the similar doodles an answer accepts only down, to keep within
    the limit. `logits` are the network's on the tuning drawings. Gives (temperature, biases)."""
    # The network's own temperature unless another one accepts clearly more: the few answers
    # measured on the tuning drawings are mostly accepted either way, and a sharper score
    # refuses more of the drawings of answers that have none there.
    within = {}
    for temperature in TEMPERATURES:
        accepted, lowest, false, largest = summary(acceptance(logits, classes, answers, temperature))
        print(f"temperature {temperature:.2f}: answers accepted {accepted:.4f} (lowest {lowest:.4f}), false "
              f"acceptance mean {false:.4f}, largest {largest:.4f}", flush=True)
        if false <= limit:
            within[temperature] = accepted
    best = max(within, key=within.get, default=1.0)
    if 1.0 in within and within[best] < within[1.0] + TEMPERATURE_GAIN:
        best = 1.0
    biases = torch.zeros(logits.shape[1])

    def objective(b):
        results = acceptance(logits + b * best, classes, answers, best)
        accepted = summary(results)[0]
        over = sum(max(0.0, r[1] - limit) for r in results)
        return accepted - 10 * over - 1e-3 * float(b.abs().sum())

    current = objective(biases)
    measured = [r[0] is not None for r in acceptance(logits, classes, answers, best)]
    # The classes that may move, and how: an answer measured on its own drawings either way;
    # any other answer, and the similar doodles that an answer also accepts, only down.
    both_ways = {accepted[0] for accepted, has_own in zip(answers, measured) if has_own}
    movable = list(dict.fromkeys(c for accepted in answers for c in accepted))
    for _ in range(BIAS_ROUNDS):
        for c in movable:
            keep = biases[c].item()
            for value in BIAS_RANGE if c in both_ways else [v for v in BIAS_RANGE if v <= 0]:
                biases[c] = value
                score = objective(biases)
                if score > current + 1e-9:
                    current, keep = score, value
            biases[c] = keep
    accepted, lowest, false, largest = summary(acceptance(logits + biases * best, classes, answers, best))
    print(f"biases: {int((biases != 0).sum())} classes moved, from {biases.min():.2f} to {biases.max():.2f}; answers "
          f"accepted {accepted:.4f} (lowest {lowest:.4f}, {sum(measured)} answers measured), false acceptance "
          f"mean {false:.4f}, largest {largest:.4f}", flush=True)
    return best, biases


def frontier(logits, classes, answers, limits):
    """What each false-acceptance limit costs: a row per limit of the calibrated acceptance."""
    print("limit  temperature  accepted  lowest answer  false mean  false largest", flush=True)
    for limit in limits:
        with contextlib.redirect_stdout(io.StringIO()):
            temperature, biases = calibrate(logits, classes, answers, limit)
        accepted, lowest, false, largest = summary(acceptance(logits + biases * temperature, classes, answers, temperature))
        print(f"{limit:5.3f}  {temperature:11.2f}  {accepted:8.4f}  {lowest:13.4f}  {false:10.4f}  {largest:13.4f}",
              flush=True)


def fold_calibration(net, temperature, biases):
    """Scores become softmax(logits / temperature + biases), in the last layer's weights."""
    last = net.head[-1]
    with torch.no_grad():
        last.weight /= temperature
        last.bias /= temperature
        last.bias += biases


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
    parser.add_argument("--fresh", action="append")
    parser.add_argument("--validation", required=True)
    parser.add_argument("--output", required=True)
    parser.add_argument("--epochs", type=int)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--threads", type=int, default=2)
    parser.add_argument("--per-class", type=int, default=0)
    parser.add_argument("--favour")
    parser.add_argument("--favour-weight", type=float, default=1.0)
    parser.add_argument("--tuning")
    parser.add_argument("--false-limit", type=float, default=FALSE_ACCEPTANCE_LIMIT)
    parser.add_argument("--checkpoint")  # the trained weights, before calibration
    parser.add_argument("--checkpoints")  # a folder: the run's state after every epoch, to continue from
    parser.add_argument("--trained")  # weights saved by --checkpoint: calibrate and export them, no training
    parser.add_argument("--teacher", action="append", default=[])  # weights saved by --checkpoint
    parser.add_argument("--distil-weight", type=float, default=0.7)
    parser.add_argument("--init")  # an exported model to train further
    parser.add_argument("--lr", type=float)
    a = parser.parse_args()
    if a.tuning and not a.favour:
        parser.error("--tuning needs --favour (the answers to calibrate for)")
    if not a.trained and not a.fresh:
        parser.error("--fresh is needed to train (or --trained to calibrate trained weights)")
    torch.set_num_threads(a.threads)
    val_images, val_classes, labels = imageset.read(a.validation)
    answers = read_answers(a.favour, labels) if a.favour else []
    if a.trained:
        net = load_net(a.kind, a.trained, len(labels))
        top1, top5 = evaluate(net, val_images, val_classes)
        print(f"{a.kind}: {a.trained}: held-out top-1 {top1:.4f} top-5 {top5:.4f}", flush=True)
    else:
        epochs = a.epochs or KINDS[a.kind]["epochs"]
        state = None
        if a.checkpoints:
            os.makedirs(a.checkpoints, exist_ok=True)
            kept = os.path.join(a.checkpoints, "state.pt")
            state = torch.load(kept) if os.path.exists(kept) else None
        first = state["epoch"] if state else 0
        teachers = [load_net(a.kind, path, len(labels)) for path in a.teacher]
        if first >= epochs:
            print(f"{a.kind}: {a.checkpoints} holds the whole run of {epochs} epochs", flush=True)
            settings = KINDS[a.kind]
            net = Net(len(labels), settings["channels"], settings["hidden"], settings["dropout"])
            net.load_state_dict(state["net"])
            net.eval()
        source = FreshSets(a.fresh, a.seed, first) if first < epochs else None
        try:
            if source and source.labels != labels:
                raise SystemExit("the training and validation sets have different labels")
            targets = None
            if source and (a.per_class or answers):
                favoured = sorted({c for accepted in answers for c in accepted})
                targets = class_targets(source.classes, len(labels), a.per_class, favoured, a.favour_weight)
            if source:
                print(f"{a.kind}: {len(source.images)} training images rendered per epoch, "
                      f"{len(source.images) if targets is None else int(targets.sum())} trained, "
                      f"{len(val_images)} held out, {len(labels)} classes"
                      + (f", {len(teachers)} teachers" if teachers else ""), flush=True)
                net = train(a.kind, source, labels, val_images, val_classes, epochs, a.seed, targets, a.init, a.lr,
                            a.checkpoints, state, teachers, a.distil_weight)
        finally:
            if source:
                source.close()
    if a.checkpoint:
        torch.save(net.state_dict(), a.checkpoint)
    if a.tuning:
        tuning_images, tuning_classes, tuning_labels = imageset.read(a.tuning)
        if tuning_labels != labels:
            raise SystemExit("the training and tuning sets have different labels")
        logits = logits_of(net, tuning_images)
        frontier(logits, tuning_classes, answers, [0.01, 0.015, 0.02, 0.025, 0.03])
        temperature, biases = calibrate(logits, tuning_classes, answers, a.false_limit)
        print(f"calibrated: temperature {temperature:.2f}", flush=True)
        fold_calibration(net, temperature, biases)
    export(a.kind, net, labels, val_images, a.output)


if __name__ == "__main__":
    main()
