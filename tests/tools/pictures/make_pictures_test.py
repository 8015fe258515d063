"""The picture generator draws exactly the committed pictures: nothing random, nothing stale."""

import os
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

REPOSITORY = Path(os.environ["RIDDLES_REPOSITORY"])
SCRIPT = REPOSITORY / "tools" / "pictures" / "make_pictures.py"


class MakePicturesTest(unittest.TestCase):
    def test_running_again_writes_the_committed_files(self):
        with tempfile.TemporaryDirectory() as folder:
            images, places = Path(folder) / "images", Path(folder) / "empty_places.json"
            subprocess.run([sys.executable, str(SCRIPT), str(images), str(places)], check=True,
                           stdout=subprocess.DEVNULL)
            drawn = sorted(path.name for path in images.iterdir())
            self.assertEqual(len(drawn), 85)
            for name in drawn:
                committed = REPOSITORY / "Resources" / "images" / name
                self.assertTrue(committed.is_file(), f"{name} is drawn but not committed")
                self.assertEqual((images / name).read_bytes(), committed.read_bytes(),
                                 f"{name} differs from the committed file: run make_pictures.py")
            self.assertEqual(places.read_bytes(), (SCRIPT.parent / "empty_places.json").read_bytes())


if __name__ == "__main__":
    unittest.main()
