"""The animation generator writes exactly the committed animations: nothing random, nothing stale."""

import os
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

REPOSITORY = Path(os.environ["RIDDLES_REPOSITORY"])
SCRIPT = REPOSITORY / "tools" / "animations" / "make_animations.py"


class MakeAnimationsTest(unittest.TestCase):
    def test_running_again_writes_the_committed_files(self):
        with tempfile.TemporaryDirectory() as folder:
            subprocess.run([sys.executable, str(SCRIPT), folder], check=True, stdout=subprocess.DEVNULL)
            written = sorted(path.name for path in Path(folder).iterdir())
            self.assertIn("fireworks_animation.json", written)
            for name in written:
                committed = REPOSITORY / "Resources" / "animations" / name
                self.assertTrue(committed.is_file(), f"{name} is written but not committed")
                self.assertEqual((Path(folder) / name).read_bytes(), committed.read_bytes(),
                                 f"{name} differs from the committed file: run make_animations.py")


if __name__ == "__main__":
    unittest.main()
