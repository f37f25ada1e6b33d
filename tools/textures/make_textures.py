#!/usr/bin/env python3
"""Procedural, tileable textures for the house: wood floor, wallpaper, tiles, concrete,
gravel, grass and skin, 128 x 128 PNGs made from value noise with a fixed seed, so the same
command always gives the same files.

    python3 tools/textures/make_textures.py [output folder, default assets/textures]
"""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png import write_png  # noqa: E402

SIZE = 128


class Noise:
    """Tileable value noise: a lattice of random values wrapped at `cells`."""

    def __init__(self, seed, cells):
        rng = random.Random(seed)
        self.cells = cells
        self.grid = [[rng.random() for _ in range(cells)] for _ in range(cells)]

    def at(self, u, v):
        x, y = u * self.cells, v * self.cells
        x0, y0 = int(math.floor(x)), int(math.floor(y))
        fx, fy = x - x0, y - y0
        fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        g, n = self.grid, self.cells
        a = g[y0 % n][x0 % n] + (g[y0 % n][(x0 + 1) % n] - g[y0 % n][x0 % n]) * fx
        b = g[(y0 + 1) % n][x0 % n] + (g[(y0 + 1) % n][(x0 + 1) % n] - g[(y0 + 1) % n][x0 % n]) * fx
        return a + (b - a) * fy


def fractal(seed, u, v, octaves=(4, 8, 16, 32), cache={}):
    total, weight, w = 0.0, 0.0, 1.0
    for i, cells in enumerate(octaves):
        key = (seed + i, cells)
        if key not in cache:
            cache[key] = Noise(seed * 31 + i, cells)
        total += cache[key].at(u, v) * w
        weight += w
        w *= 0.55
    return total / weight


def clamp(c):
    return max(0, min(255, int(round(c))))


def shade(color, k):
    return [clamp(c * k) for c in color]


def wood_floor(u, v):
    plank = int(v * 8)
    offset = (plank * 0.37) % 1.0
    grain = fractal(11 + plank, (u + offset) % 1.0, v * 0.125 % 1.0, (2, 4, 32, 64))
    streak = 0.5 + 0.5 * math.sin((u * 40 + grain * 6 + plank) * math.pi)
    base = [112, 78, 50] if plank % 3 else [98, 68, 44]
    k = 0.75 + 0.25 * streak * grain + 0.1 * fractal(3, u, v)
    if (v * 8) % 1.0 < 0.04 or ((u + offset) * 2) % 1.0 < 0.01:
        k *= 0.45
    return shade(base, k)


def wallpaper(u, v):
    stripe = (u * 8) % 1.0
    motif = math.sin(u * 16 * math.pi) * math.sin(v * 16 * math.pi)
    base = [120, 108, 82] if stripe < 0.5 else [108, 96, 72]
    stain = fractal(21, u, v, (2, 4, 8))
    k = (0.85 + 0.1 * (motif > 0.6)) * (0.7 + 0.35 * stain)
    return shade(base, k)


def tiles(u, v):
    tu, tv = (u * 4) % 1.0, (v * 4) % 1.0
    grout = tu < 0.05 or tv < 0.05
    if grout:
        return shade([70, 70, 66], 0.8 + 0.2 * fractal(31, u, v))
    cell = int(u * 4) + 4 * int(v * 4)
    base = [168, 172, 165] if cell % 2 else [150, 156, 150]
    return shade(base, 0.8 + 0.2 * fractal(33, u, v, (8, 16, 32)))


def concrete(u, v):
    n = fractal(41, u, v, (4, 8, 16, 32, 64))
    pit = fractal(43, u, v, (32, 64)) > 0.78
    return shade([112, 110, 104], (0.7 + 0.45 * n) * (0.7 if pit else 1.0))


def gravel(u, v):
    stones = fractal(51, u, v, (24, 48))
    tone = fractal(53, u, v, (16, 32))
    base = [128, 120, 106] if tone > 0.5 else [104, 98, 90]
    return shade(base, 0.55 + 0.6 * stones * stones)


def grass(u, v):
    blades = fractal(61, u, (v * 3) % 1.0, (16, 64))
    patch = fractal(63, u, v, (2, 4))
    base = [52, 74, 36] if patch > 0.45 else [66, 78, 40]
    return shade(base, 0.6 + 0.55 * blades)


def skin(base, seed):
    """Blotchy skin for the residents' heads, which the game paints white so the texture
    alone gives their colour."""
    def texture(u, v):
        return shade(base, 0.82 + 0.25 * fractal(seed, u, v, (4, 8, 16)))
    return texture


TEXTURES = {"wood_floor": wood_floor, "wallpaper": wallpaper, "tiles": tiles, "concrete": concrete, "gravel": gravel,
            "grass": grass, "skin_bob": skin([184, 140, 120], 71), "skin_buck": skin([168, 133, 107], 73),
            "skin_bob_poison": skin([128, 150, 92], 75)}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "assets/textures"
    os.makedirs(out, exist_ok=True)
    for name, fn in TEXTURES.items():
        rows = []
        for y in range(SIZE):
            row = []
            for x in range(SIZE):
                row.extend(fn(x / SIZE, y / SIZE))
            rows.append(row)
        path = os.path.join(out, name + ".png")
        write_png(path, SIZE, SIZE, rows)
        print("wrote", path)


if __name__ == "__main__":
    main()
