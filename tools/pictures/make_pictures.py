#!/usr/bin/python3
"""Draws the riddle pictures of the game into Resources/images.

Every picture named by the riddle catalogue is drawn here, in the game's hand-drawn
style (see ink.py): the pictures with a missing part and their completed previews
(scenes.py), the picture riddles and the pictures of their answers (riddles.py), and the
arithmetic picture puzzles, drawn from their definitions in puzzles.json. Nothing is
random, so running the script again writes the same files.

It also writes empty_places.json beside itself: for every picture with a missing part,
its size and the rectangle of its empty place, in points; the tests fill that place with
a stroke and check that the level's answer check accepts it there.

    /usr/bin/python3 tools/pictures/make_pictures.py [IMAGES_FOLDER [PLACES_FILE]]
"""

import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

import riddles  # noqa: E402
import scenes  # noqa: E402


def pictures():
    """Every picture as (name, Picture, note)."""
    for content, preview, scene in scenes.SCENES:
        yield content, scene(False), "A picture with its answer left out, the empty place marked."
        yield preview, scene(True), "The same picture with the answer drawn in."
    yield from riddles.pictures()


def main():
    root = Path(__file__).resolve().parents[2]
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else root / "Resources" / "images"
    places_file = Path(sys.argv[2]) if len(sys.argv) > 2 else Path(__file__).resolve().parent / "empty_places.json"
    out.mkdir(parents=True, exist_ok=True)
    names, places = [], {}
    for name, picture, note in pictures():
        (out / f"{name}.svg").write_text(picture.svg(note), encoding="utf-8")
        names.append(name)
        if picture.place:
            places[name] = {"size": [picture.width, picture.height], "place": [round(v, 2) for v in picture.place]}
    if len(set(names)) != len(names):
        sys.exit("make_pictures: a picture name is drawn twice")
    missing = [content for content, _, _ in scenes.SCENES if content not in places]
    if missing:
        sys.exit(f"make_pictures: no empty place marked in {', '.join(missing)}")
    lines = [f'  "{name}": {json.dumps(places[name])}' for name in sorted(places)]
    places_file.write_text("{\n" + ",\n".join(lines) + "\n}\n", encoding="utf-8")
    print(f"{len(names)} pictures written to {out}")


if __name__ == "__main__":
    main()
