#!/usr/bin/env python3
"""Helpers of wine-tests.sh.
  size CLI MAP                    prints the map's width, height and tileset name (from inspect)
  picture PALETTE W H OUT.ppm     writes a W x H picture in the palette's colours (PPM)
  png-size FILE                   prints a PNG picture's width and height"""
import re
import struct
import subprocess
import sys

TILESETS = ["Badlands", "Space", "Installation", "Ash", "Jungle", "Desert", "Ice", "Twilight"]

if sys.argv[1] == "size":
    text = subprocess.run([sys.argv[2], "inspect", sys.argv[3]], capture_output=True, text=True, check=True).stdout
    width, height = re.search(r"^size (\d+) x (\d+)$", text, re.M).groups()
    tileset = re.search(r"^tileset .*?\((?:(\w+) by its low three bits|(\d+))\)$", text, re.M)
    name = tileset.group(1) or TILESETS[int(tileset.group(2))]
    print(width, height, name)
elif sys.argv[1] == "picture":
    colours = [bytes.fromhex(line.strip()) for line in open(sys.argv[2]) if re.fullmatch(r"[0-9A-Fa-f]{6}", line.strip())]
    width, height = int(sys.argv[3]), int(sys.argv[4])
    pixels = bytearray()
    for y in range(height):
        for x in range(width):
            # Bands of colour with some change inside them: many colours, many runs.
            pixels += colours[((x // 5) * 7 + (y // 3) * 3 + (x * y) % 4) % len(colours)]
    with open(sys.argv[5], "wb") as out:
        out.write(b"P6\n%d %d\n255\n" % (width, height) + pixels)
elif sys.argv[1] == "png-size":
    with open(sys.argv[2], "rb") as picture:
        head = picture.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n" and head[12:16] == b"IHDR"
    print(*struct.unpack(">II", head[16:24]))
