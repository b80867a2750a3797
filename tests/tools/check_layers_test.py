#!/usr/bin/env python3
"""The layer check on small trees: each fault it exists for is reported, a clean tree passes."""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SCRIPT = Path(__file__).resolve().parents[2] / "tools" / "check-layers.py"
LAYERS = "low\nhigh low\nside low\n"


def run_on(files, layers=LAYERS):
    with tempfile.TemporaryDirectory() as root:
        (Path(root) / "tools").mkdir()
        (Path(root) / "tools" / "layers.txt").write_text(layers)
        for name, text in files.items():
            path = Path(root) / "src" / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        done = subprocess.run([sys.executable, str(SCRIPT), root], capture_output=True, text=True)
        return done.returncode, done.stdout + done.stderr


class CheckLayersTest(unittest.TestCase):
    def test_includes_down_the_layers_pass(self):
        code, out = run_on({"low/a.h": "", "high/b.cpp": '#include "low/a.h"\n#include "high/b.h"\n', "high/b.h": ""})
        self.assertEqual(code, 0, out)

    def test_each_fault_is_reported_with_its_place(self):
        cases = {
            "upward": ({"low/a.cpp": '#include "high/b.h"\n', "high/b.h": ""},
                       "src/low/a.cpp:1: low may not include high/b.h (library high)"),
            "sideways": ({"side/c.cpp": '\n#include "high/b.h"\n', "high/b.h": ""},
                         "src/side/c.cpp:2: side may not include high/b.h"),
            "unlisted folder": ({"other/d.cpp": ""}, "src/other/d.cpp: its folder is not listed"),
            "circle of units": ({"low/a.h": "", "low/a.cpp": '#include "low/b.h"\n',
                                 "low/b.h": "", "low/b.cpp": '#include "low/a.h"\n'},
                                "files include each other in a circle: low/a, low/b"),
        }
        for name, (files, expected) in cases.items():
            with self.subTest(name):
                code, out = run_on(files)
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)

    def test_a_circle_in_the_list_itself_is_refused(self):
        code, out = run_on({}, layers="low high\nhigh low\n")
        self.assertNotEqual(code, 0)
        self.assertIn("circle of the list", out)


if __name__ == "__main__":
    unittest.main()
