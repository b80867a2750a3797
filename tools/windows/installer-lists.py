#!/usr/bin/env python3
"""Writes the installer's lists (NSIS include files) from files.txt and folders.txt in LISTS:
install.nsh puts every file of STAGE in place, uninstall.nsh removes exactly those files and
then the folders they were in, deepest first, where they are empty."""
import sys
from pathlib import Path

lists, stage = Path(sys.argv[1]), Path(sys.argv[2])
files = (lists / "files.txt").read_text(encoding="utf-8").split("\n")
files = [f for f in files if f]
folders = [f for f in (lists / "folders.txt").read_text(encoding="utf-8").split("\n") if f]


def win(path):
    return path.replace("/", "\\")


install = []
current = None
for name in files:
    folder = win(str(Path(name).parent)) if "/" in name else ""
    if folder != current:
        install.append(f'SetOutPath "$INSTDIR{chr(92) + folder if folder else ""}"')
        current = folder
    install.append(f'File "/oname={Path(name).name}" "{stage / name}"')
install.append('SetOutPath "$INSTDIR"')
(lists / "install.nsh").write_text("\n".join(install) + "\n", encoding="utf-8")

uninstall = [f'Delete "$INSTDIR\\{win(name)}"' for name in files]
for folder in sorted(folders, key=lambda f: f.count("/"), reverse=True):
    uninstall.append(f'RMDir "$INSTDIR\\{win(folder)}"')
(lists / "uninstall.nsh").write_text("\n".join(uninstall) + "\n", encoding="utf-8")
