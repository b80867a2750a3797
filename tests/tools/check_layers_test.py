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
        code, out = run_on({"low/a.h": "", "high/b.cpp": '#include "low/a.h"\n#include "high/b.h"\n', "high/b.h": "",
                            "side/c.cpp": '#include "low/a.h"\n'})
        self.assertEqual(code, 0, out)

    def test_links_down_the_layers_pass(self):
        # Each entry of the list is used by a link alone; the shared include root, libraries from
        # outside src/ and a commented-out link are no one's layer.
        code, out = run_on({
            "CMakeLists.txt": "add_library(root INTERFACE)\n",
            "low/CMakeLists.txt": "add_library(lib_low STATIC a.cpp)\ntarget_link_libraries(lib_low PUBLIC root Qt6::Core)\n"
                                  "# target_link_libraries(lib_low PUBLIC lib_high)\n",
            "low/a.cpp": "",
            "high/CMakeLists.txt": "add_library(lib_high STATIC b.cpp)\nadd_executable(high_tool main.cpp)\n"
                                   "target_link_libraries(lib_high\n    PUBLIC lib_low\n    PRIVATE ZLIB::ZLIB)\n"
                                   "target_link_libraries(high_tool PRIVATE lib_high)\n",
            "high/b.cpp": "", "high/main.cpp": "",
            "side/CMakeLists.txt": "add_library(lib_side STATIC c.cpp)\ntarget_link_libraries(lib_side PRIVATE lib_low)\n",
            "side/c.cpp": "",
        })
        self.assertEqual(code, 0, out)
        self.assertIn("5 targets of 3 libraries", out)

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

    def test_each_link_fault_is_reported_with_its_place(self):
        targets = {"low/CMakeLists.txt": "add_library(lib_low STATIC a.cpp)\n",
                   "high/CMakeLists.txt": "add_library(lib_high STATIC b.cpp)\ntarget_link_libraries(lib_high PUBLIC lib_low)\n",
                   "side/c.cpp": '#include "low/a.h"\n', "low/a.h": ""}
        cases = {
            "upward": ({"low/CMakeLists.txt": "add_library(lib_low STATIC a.cpp)\n"
                                              "target_link_libraries(lib_low PUBLIC lib_high)\n"},
                       "src/low/CMakeLists.txt:2: lib_low (low) may not link lib_high (library high)"),
            "sideways, over lines": ({"side/CMakeLists.txt": "add_library(lib_side STATIC c.cpp)\n\n"
                                                             "target_link_libraries(lib_side\n    PRIVATE lib_low lib_high)\n"},
                                     "src/side/CMakeLists.txt:3: lib_side (side) may not link lib_high (library high)"),
            "another folder's target": ({"side/CMakeLists.txt": "target_link_libraries(lib_high PRIVATE lib_low)\n"},
                                        "src/side/CMakeLists.txt:1: links lib_high, which is not a target of side"),
        }
        for name, (files, expected) in cases.items():
            with self.subTest(name):
                code, out = run_on({**targets, **files})
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)

    def test_an_entry_nothing_uses_is_reported(self):
        # high lists low but neither includes nor links it; side uses low through an include.
        code, out = run_on({"low/a.h": "", "high/b.cpp": '#include "high/b.h"\n', "high/b.h": "",
                            "side/c.cpp": '#include "low/a.h"\n'})
        self.assertEqual(code, 1, out)
        self.assertIn("tools/layers.txt: high lists low, but no file of high includes it", out)
        self.assertNotIn("side lists low", out)

    def test_a_circle_in_the_list_itself_is_refused(self):
        code, out = run_on({}, layers="low high\nhigh low\n")
        self.assertNotEqual(code, 0)
        self.assertIn("circle of the list", out)


if __name__ == "__main__":
    unittest.main()
