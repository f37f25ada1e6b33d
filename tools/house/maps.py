#!/usr/bin/env python3
"""Top-down maps of each storey, drawn from the same layout the scene is built from:
floors by material, walls, doors and openings, stairs, the enemies' start spots (large
dots) and waypoints (small dots), and the wake-up spots (white rings). North is up.

    python3 tools/house/maps.py [output folder, default docs/maps]
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "textures"))

import geometry as geo  # noqa: E402
import layout as L  # noqa: E402
import places as P  # noqa: E402
from png import write_png  # noqa: E402

FLOOR_COLOURS = {"wood": (150, 112, 76), "tiles": (170, 176, 170), "concrete": (130, 130, 124), "rock": (96, 88, 78),
                 "grass": (70, 100, 56), "gravel": (150, 142, 124)}
ENEMY_COLOURS = {"Bob": (60, 90, 200), "Buck": (70, 170, 60), "Hexala": (190, 60, 190), "Grandpa": (230, 200, 60)}
START_KEYS = {"Bob": "BobStartPos", "Buck": "BuckStartPos", "Hexala": "hexalaStartPos", "Grandpa": "granpaStartPos"}

# 3 x 5 glyphs, one string of 15 bits per character, rows top to bottom.
GLYPHS = {
    "A": "010101111101101", "B": "110101110101110", "C": "011100100100011", "D": "110101101101110",
    "E": "111100110100111", "F": "111100110100100", "G": "011100101101011", "H": "101101111101101",
    "I": "111010010010111", "J": "001001001101010", "K": "101101110101101", "L": "100100100100111",
    "M": "101111111101101", "N": "110101101101101", "O": "010101101101010", "P": "110101110100100",
    "Q": "010101101110011", "R": "110101110101101", "S": "011100010001110", "T": "111010010010010",
    "U": "101101101101111", "V": "101101101101010", "W": "101101111111101", "X": "101101010101101",
    "Y": "101101010010010", "Z": "111001010100111", "0": "111101101101111", "1": "010110010010111",
    "2": "110001010100111", "3": "110001010001110", "4": "101101111001001", "5": "111100110001110",
    "6": "011100111101111", "7": "111001010010010", "8": "111101111101111", "9": "111101111001110",
    " ": "000000000000000", "'": "010010000000000", "/": "001001010100100", "-": "000000111000000",
    ".": "000000000000010", "(": "010100100100010", ")": "010001001001010",
}


class Canvas:
    def __init__(self, bounds, scale):
        self.x0, self.z0, self.x1, self.z1 = bounds
        self.s = scale
        self.w = int((self.x1 - self.x0) * scale)
        self.h = int((self.z1 - self.z0) * scale)
        self.px = bytearray([18, 18, 22] * self.w * self.h)

    def to_px(self, x, z):
        return int((x - self.x0) * self.s), int((self.z1 - z) * self.s)

    def rect(self, x0, z0, x1, z1, colour):
        a, b = self.to_px(min(x0, x1), max(z0, z1))
        c, d = self.to_px(max(x0, x1), min(z0, z1))
        for py in range(max(0, b), min(self.h, max(d, b + 1))):
            for px in range(max(0, a), min(self.w, max(c, a + 1))):
                i = (py * self.w + px) * 3
                self.px[i:i + 3] = bytes(colour)

    def dot(self, x, z, r, colour, ring=False):
        cx, cy = self.to_px(x, z)
        for py in range(cy - r, cy + r + 1):
            for px in range(cx - r, cx + r + 1):
                d2 = (px - cx) ** 2 + (py - cy) ** 2
                if 0 <= px < self.w and 0 <= py < self.h and d2 <= r * r and (not ring or d2 >= (r - 2) ** 2):
                    i = (py * self.w + px) * 3
                    self.px[i:i + 3] = bytes(colour)

    def text(self, x, z, words, colour=(235, 230, 215), k=2):
        cx, cy = self.to_px(x, z)
        cx -= len(words) * 4 * k // 2
        for ch in words.upper():
            bits = GLYPHS.get(ch, GLYPHS[" "])
            for i, bit in enumerate(bits):
                if bit == "1":
                    for dy in range(k):
                        for dx in range(k):
                            px, py = cx + (i % 3) * k + dx, cy + (i // 3) * k + dy
                            if 0 <= px < self.w and 0 <= py < self.h:
                                j = (py * self.w + px) * 3
                                self.px[j:j + 3] = bytes(colour)
            cx += 4 * k

    def save(self, path):
        rows = [self.px[y * self.w * 3:(y + 1) * self.w * 3] for y in range(self.h)]
        write_png(path, self.w, self.h, rows)


def bounds(storey, margin=2.0):
    xs = [v for r in storey.rooms for rc in r.rects for v in (rc[0], rc[2])]
    zs = [v for r in storey.rooms for rc in r.rects for v in (rc[1], rc[3])]
    return (min(xs) - margin, min(zs) - margin, max(xs) + margin, max(zs) + margin)


def on_storey(y, storey):
    if storey.name == "Outside":
        return False
    return storey.y - 1.5 <= y <= storey.y + 2.5 if storey.name != "Cave" else y <= -6.0


def draw_storey(storey, out, extra=()):
    scale = 16 if storey.name != "Outside" else 8
    c = Canvas(bounds(storey), scale)
    for room in list(storey.rooms) + list(extra):
        for x0, z0, x1, z1 in room.rects:
            colour = FLOOR_COLOURS.get(room.floor, (40, 34, 30)) if room.floor else (30, 24, 24)
            c.rect(x0, z0, x1, z1, colour)
    if storey.name == "Outside":
        for x0, z0, x1, z1 in L.GRAVEL_PATHS:
            c.rect(x0, z0, x1, z1, FLOOR_COLOURS["gravel"])
    for x0, z0, x1, z1 in storey.holes:
        c.rect(x0, z0, x1, z1, (30, 24, 24))
    if storey.walls:
        for w in geo.walls(storey):
            x, y, z = w.world
            sx, sy, sz = w.scale
            if y + sy / 2 <= storey.y + 0.05:
                continue
            c.rect(x - sx / 2, z - sz / 2, x + sx / 2, z + sz / 2, (235, 228, 210))
        for o in storey.openings:
            colour = (190, 90, 40) if o.top is not None and o.top >= 2.8 else (90, 160, 200)
            if o.top is None:
                continue
            a, b = o.centre - o.width / 2, o.centre + o.width / 2
            if o.axis == "x":
                c.rect(o.line - 0.15, a, o.line + 0.15, b, colour)
            else:
                c.rect(a, o.line - 0.15, b, o.line + 0.15, colour)
    flights = [f for _, s in L.stairs() for f in s["flights"]] + [f[1:] for f in L.STRAIGHT_FLIGHTS]
    if flights:
        for x0, x1, za, zb, ya, yb in flights:
            if on_storey(ya, storey) or on_storey(yb, storey):
                c.rect(x0, min(za, zb), x1, max(za, zb), (120, 84, 52))
                for k in range(int(abs(zb - za) / 0.4)):
                    z = min(za, zb) + k * 0.4
                    c.rect(x0, z, x1, z + 0.05, (80, 56, 36))
    for who, wps in P.WAYPOINTS.items():
        for wp in wps:
            at = wp if isinstance(wp, tuple) else P.ROOM_SPOTS[wp]
            if on_storey(at[1], storey):
                c.dot(at[0], at[2], 3, ENEMY_COLOURS[who])
        for at in P.START_SPOTS[START_KEYS[who]]:
            if on_storey(at[1], storey):
                c.dot(at[0], at[2], 6, ENEMY_COLOURS[who])
    for name, at, _ in P.WAKE_UP:
        if on_storey(at[1], storey):
            c.dot(at[0], at[2], 8, (255, 255, 255), ring=True)
    for room in storey.rooms:
        if room.label:
            x0, z0, x1, z1 = room.rects[0]
            k = 2 if storey.name != "Outside" else 3
            if len(room.label) * 4 * k > (x1 - x0) * c.s:
                k = 1
            c.text((x0 + x1) / 2, (z0 + z1) / 2 + 0.3, room.label, k=k)
    c.text(c.x0 + (c.x1 - c.x0) / 2, c.z1 - 0.3, "%s  Y %s" % (storey.name, storey.y), (255, 210, 120), k=3)
    c.save(out)
    print("wrote", out)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "docs", "maps")
    os.makedirs(out, exist_ok=True)
    storeys = {s.name: s for s in L.storeys()}
    for name in ("Cave", "Cellar", "Floor1", "Floor2", "Floor3", "Floor4"):
        draw_storey(storeys[name], os.path.join(out, name.lower() + ".png"))
    draw_storey(storeys["Outside"], os.path.join(out, "outside.png"), extra=storeys["Outbuildings"].rooms)


if __name__ == "__main__":
    main()
