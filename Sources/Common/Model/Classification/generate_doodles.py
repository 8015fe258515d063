#!/usr/bin/python3
"""Writes the doodle vocabulary's C++ lists from the doodle model's labels.

Usage: generate_doodles.py LABELS_FILE STRINGS_GENERATOR OUTPUT_DIR

LABELS_FILE is DoodleLabels.txt: the doodle model's output labels, one a line, in the
model's output order. It is the one list of the vocabulary: the trainer takes it as its
class list (so the model's outputs follow it) and the game's `Doodle` cases are written
from it here, `unknown` first, then one case per label in the same order. A label gives:
  - the case's raw value: the label itself;
  - the case name: the label with every space and hyphen turned into "_";
  - the display name's accessor: Strings::Doodles::<member>, the member named from the
    case name by the string catalogue's own rule (read from STRINGS_GENERATOR, the
    catalogue's generator, so that the two cannot name a key differently).

Writes, into OUTPUT_DIR, three fragments that the hand-written code includes inside its
braces: DoodleCases.inc (the enumerators), DoodleRawValues.inc (the labels as string
literals) and DoodleDisplayNames.inc (a pointer to each case's accessor; none for
`unknown`). Fails, naming the file and line, on a label that gives no valid case name,
a case name or member that another label gives too, or the label "unknown".
"""

import importlib.util
import pathlib
import re
import sys

UNKNOWN = "unknown"
# A case name is a C++ identifier; labels are words of letters and digits joined by single
# spaces or hyphens.
LABEL = re.compile(r"[A-Za-z][A-Za-z0-9]*(?:[ -][A-Za-z0-9]+)*")


class LabelError(Exception):
    pass


def parse_labels(text, source="<labels>"):
    """The labels of a label file as (line number, label); blank lines are skipped, as the
    trainer's dataset tool skips them."""
    labels = []
    for number, raw in enumerate(text.split("\n"), start=1):
        label = raw.rstrip("\r")
        if not label.strip():
            continue
        labels.append((number, label))
    return labels


def case_name(label):
    return label.replace(" ", "_").replace("-", "_")


def vocabulary(labels, member_name, reserved, source="<labels>"):
    """labels: (line number, label) in model order -> the cases in case order as
    (raw value, case name, display-name member or None), `unknown` first."""
    cases = [(UNKNOWN, UNKNOWN, None)]
    names = {UNKNOWN: UNKNOWN}
    members = {}
    for number, label in labels:
        where = f"{source}:{number}"
        if label == UNKNOWN:
            raise LabelError(f"{where}: \"{UNKNOWN}\" is the game's own case for no label, not a model label")
        if not LABEL.fullmatch(label):
            raise LabelError(f"{where}: label \"{label}\" is not words joined by single spaces or hyphens")
        name = case_name(label)
        if name in reserved:
            raise LabelError(f"{where}: label \"{label}\" gives the reserved word \"{name}\" as its case name")
        if name in names:
            raise LabelError(f"{where}: label \"{label}\" gives the case name {name} of label \"{names[name]}\"")
        member = member_name(name)
        if member in members:
            raise LabelError(
                f"{where}: label \"{label}\" gives the display name Strings::Doodles::{member} "
                f"of label \"{members[member]}\"")
        names[name] = label
        members[member] = label
        cases.append((label, name, member))
    return cases


HEADER = "// Generated from DoodleLabels.txt by generate_doodles.py; do not edit.\n"


def render_cases(cases):
    return HEADER + "".join(f"    {name},\n" for _, name, _ in cases)


def render_raw_values(cases):
    # LABEL admits no character that a string literal would need to escape.
    return HEADER + "".join(f'    "{label}",\n' for label, _, _ in cases)


def render_display_names(cases):
    return HEADER + "".join(
        f"    &Strings::Doodles::{member},\n" if member else f"    nullptr, // {name}: no display name\n"
        for _, name, member in cases)


def load_module(path):
    spec = importlib.util.spec_from_file_location(pathlib.Path(path).stem, path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    labels_path, generator_path, output = pathlib.Path(argv[0]), argv[1], pathlib.Path(argv[2])
    strings = load_module(generator_path)
    try:
        labels = parse_labels(labels_path.read_text(encoding="utf-8"), str(labels_path))
        cases = vocabulary(labels, strings.member_name, strings.CXX_RESERVED, str(labels_path))
    except LabelError as error:
        print(f"generate_doodles: {error}", file=sys.stderr)
        return 1
    output.mkdir(parents=True, exist_ok=True)
    # Unchanged fragments keep their time stamps, so that nothing that includes them is rebuilt.
    strings.write_if_changed(output / "DoodleCases.inc", render_cases(cases))
    strings.write_if_changed(output / "DoodleRawValues.inc", render_raw_values(cases))
    strings.write_if_changed(output / "DoodleDisplayNames.inc", render_display_names(cases))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
