#!/usr/bin/env python3
"""Holds the #include lines and the target_link_libraries of src/ against tools/layers.txt.

Fails when a file includes a header of a library that its own library may not reach, when a
folder under src/ is missing from the list, when source files include each other in a circle
(a.cpp includes b.h while b.cpp includes a.h counts, as a file pair is one unit), when a target
of a listed folder links a target of a library its folder may not reach, and when the list
names a library below another that neither includes nor links it (the list says what is true).
"""
import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
TARGET = re.compile(r'\b(?:add_library|add_executable)\s*\(\s*([^\s)]+)', re.IGNORECASE)
LINK = re.compile(r'\btarget_link_libraries\s*\(([^)]*)\)', re.IGNORECASE)
LINK_KEYWORDS = {"PUBLIC", "PRIVATE", "INTERFACE", "LINK_PUBLIC", "LINK_PRIVATE", "LINK_INTERFACE_LIBRARIES"}
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}


def read_layers(path):
    direct = {}
    for number, line in enumerate(path.read_text().splitlines(), 1):
        words = line.split("#", 1)[0].split()
        if not words:
            continue
        folder, below = words[0], words[1:]
        if folder in direct:
            sys.exit(f"{path.name}:{number}: {folder} is listed twice")
        direct[folder] = below
    for folder, below in direct.items():
        for name in below:
            if name not in direct:
                sys.exit(f"{path.name}: {folder} may include {name}, which is not listed")
    return direct


def reachable(direct):
    """Every library each library may include, itself included; refuses a circle in the list."""
    reach, visiting = {}, set()

    def visit(folder):
        if folder in reach:
            return reach[folder]
        if folder in visiting:
            sys.exit(f"layers.txt: {folder} takes part in a circle of the list")
        visiting.add(folder)
        found = {folder}
        for name in direct[folder]:
            found |= visit(name)
        visiting.discard(folder)
        reach[folder] = found
        return found

    for folder in direct:
        visit(folder)
    return reach


def library_of(relative, libraries):
    """The deepest listed folder that holds the path (a path under src/)."""
    parts = Path(relative).parts[:-1]
    for depth in range(len(parts), 0, -1):
        folder = "/".join(parts[:depth])
        if folder in libraries:
            return folder
    return None


def find_circles(edges):
    """Strongly connected groups of more than one unit (Tarjan)."""
    index, low, stack, on_stack, circles = {}, {}, [], set(), []
    counter = [0]

    def connect(unit):
        index[unit] = low[unit] = counter[0]
        counter[0] += 1
        stack.append(unit)
        on_stack.add(unit)
        for other in sorted(edges.get(unit, ())):
            if other not in index:
                connect(other)
                low[unit] = min(low[unit], low[other])
            elif other in on_stack:
                low[unit] = min(low[unit], index[other])
        if low[unit] == index[unit]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == unit:
                    break
            if len(group) > 1:
                circles.append(sorted(group))

    sys.setrecursionlimit(10000)
    for unit in sorted(edges):
        if unit not in index:
            connect(unit)
    return circles


def cmake_text(path):
    """The file without its comments, line numbers kept."""
    return "\n".join(line.split("#", 1)[0] for line in path.read_text(encoding="utf-8").splitlines())


def read_targets(src, direct):
    """Each target defined in src/CMakeLists.txt (shared by all) or a listed folder's, and its folder."""
    owner = {}
    folders = [("", src / "CMakeLists.txt")] + [(f, src / f / "CMakeLists.txt") for f in direct]
    for folder, path in folders:
        if path.is_file():
            for match in TARGET.finditer(cmake_text(path)):
                owner[match.group(1)] = folder
    return owner


def check_links(src, direct, reach, owner, used):
    """Faults of the listed folders' target_link_libraries; notes each link in used."""
    faults = []
    for folder in direct:
        path = src / folder / "CMakeLists.txt"
        if not path.is_file():
            continue
        text = cmake_text(path)
        for match in LINK.finditer(text):
            number = text.count("\n", 0, match.start()) + 1
            words = [w for w in match.group(1).split() if w not in LINK_KEYWORDS]
            if not words:
                continue
            target, linked = words[0], words[1:]
            if owner.get(target) != folder:
                faults.append(f"src/{folder}/CMakeLists.txt:{number}: links {target}, "
                              f"which is not a target of {folder}")
                continue
            for name in linked:
                other = owner.get(name)
                if other is None or other == "" or other == folder:
                    continue  # a library from outside src/, the shared include root, or its own
                used.setdefault(folder, set()).add(other)
                if other not in reach[folder]:
                    faults.append(f"src/{folder}/CMakeLists.txt:{number}: {target} ({folder}) "
                                  f"may not link {name} (library {other})")
    return faults


def unused_entries(direct, used):
    """Libraries the list puts below another that neither includes nor links them."""
    return [f"tools/layers.txt: {folder} lists {name}, but no file of {folder} includes it "
            f"and no target of {folder} links it"
            for folder, below in direct.items() for name in below
            if name not in used.get(folder, ())]


def main():
    # The checkout to check: this script's own unless one is named (the script's test does).
    root = Path(sys.argv[1]).resolve() if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent
    src = root / "src"
    direct = read_layers(root / "tools" / "layers.txt")
    reach = reachable(direct)
    faults = []
    edges = {}
    used = {}
    files = sorted(p for p in src.rglob("*") if p.suffix in SOURCE_SUFFIXES)
    for path in files:
        relative = path.relative_to(src).as_posix()
        own = library_of(relative, direct)
        if own is None:
            faults.append(f"src/{relative}: its folder is not listed in tools/layers.txt")
            continue
        unit = relative.rsplit(".", 1)[0]
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = match.group(1)
            if not (src / target).is_file():
                continue  # a header beside the file or of the build, not a library's
            other = library_of(target, direct)
            if other is None:
                faults.append(f"src/{relative}:{number}: includes {target}, whose folder is not listed")
            elif other not in reach[own]:
                faults.append(f"src/{relative}:{number}: {own} may not include {target} (library {other})")
            elif other != own:
                used.setdefault(own, set()).add(other)
            target_unit = target.rsplit(".", 1)[0]
            if target_unit != unit:
                edges.setdefault(unit, set()).add(target_unit)
    for group in find_circles(edges):
        faults.append("files include each other in a circle: " + ", ".join(group))
    owner = read_targets(src, direct)
    faults += check_links(src, direct, reach, owner, used)
    faults += unused_entries(direct, used)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} fault(s) against tools/layers.txt")
        return 1
    print(f"{len(files)} files and {len(owner)} targets of {len(direct)} libraries follow tools/layers.txt")
    return 0


if __name__ == "__main__":
    sys.exit(main())
