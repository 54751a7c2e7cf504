#!/usr/bin/env python3
"""Draws the daily-reward icons the menus show: the road roller, no ads and unlock everything.

Run from the repository root: python3 scripts/reward_icons.py
Writes content/resources/Menus/Reward*.png (128 x 128 RGBA). Shapes are drawn 4x supersampled
so their edges are smooth; only the standard library is used.
"""
import math
import struct
import zlib
from pathlib import Path

SIZE = 128
SS = 4  # supersampling per axis


def png(path, pixels):
    raw = b"".join(b"\x00" + bytes(row) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    Path(path).write_bytes(data)


# Shapes: functions of a point (x, y in 0..128, y down) answering inside or not.
def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r_out, r_in):
    return lambda x, y: r_in * r_in <= (x - cx) ** 2 + (y - cy) ** 2 <= r_out * r_out


def rect(x0, y0, x1, y1, radius=0.0):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        qx = max(x0 + radius - x, 0, x - (x1 - radius))
        qy = max(y0 + radius - y, 0, y - (y1 - radius))
        return qx * qx + qy * qy <= radius * radius
    return inside


def band(ax, ay, bx, by, half_width):
    """A thick line segment from a to b."""
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
        px, py = ax + t * dx - x, ay + t * dy - y
        return px * px + py * py <= half_width * half_width
    return inside


def clip(shape, keep):
    return lambda x, y: shape(x, y) and keep(x, y)


def draw(layers):
    """layers: (shape, (r, g, b)) painted in order, later over earlier."""
    pixels = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SS):
                for sx in range(SS):
                    x = px + (sx + 0.5) / SS
                    y = py + (sy + 0.5) / SS
                    colour = None
                    for shape, rgb in layers:
                        if shape(x, y):
                            colour = rgb
                    if colour:
                        acc[0] += colour[0]
                        acc[1] += colour[1]
                        acc[2] += colour[2]
                        acc[3] += 1
            n = acc[3]
            if n:
                row += [round(acc[0] / n), round(acc[1] / n), round(acc[2] / n), round(255 * n / SS / SS)]
            else:
                row += [0, 0, 0, 0]
        pixels.append(row)
    return pixels


YELLOW = (242, 183, 5)
DARK = (40, 44, 52)
STEEL = (150, 160, 172)
GLASS = (150, 205, 235)
WHITE = (245, 245, 245)
RED = (217, 67, 67)
GOLD = (230, 170, 30)


def roller():
    return [
        (rect(46, 34, 96, 82, 6), YELLOW),            # body
        (rect(62, 18, 94, 54, 5), YELLOW),            # cab
        (rect(67, 23, 89, 44, 3), GLASS),             # cab window
        (clip(ring(34, 88, 34, 28), lambda x, y: y <= 90), YELLOW),  # yoke over the drum
        (circle(34, 88, 26), DARK),                   # front drum
        (circle(34, 88, 18), STEEL),
        (circle(34, 88, 6), DARK),
        (circle(96, 96, 18), DARK),                   # rear wheel
        (circle(96, 96, 8), STEEL),
    ]


def no_ads():
    screen = rect(20, 34, 108, 94, 8)
    return [
        (screen, WHITE),
        (rect(30, 44, 98, 56, 3), STEEL),             # an ad's lines
        (rect(30, 62, 82, 70, 3), STEEL),
        (rect(30, 76, 90, 84, 3), STEEL),
        (ring(64, 64, 56, 46), RED),                  # the "no" sign over it
        (clip(band(28, 28, 100, 100, 6), circle(64, 64, 50)), RED),
    ]


def unlock_everything():
    return [
        (clip(ring(78, 40, 26, 16), lambda x, y: y <= 40), STEEL),   # open shackle
        (rect(52, 40, 62, 60, 0), STEEL),             # its leg in the lock
        (rect(94, 40, 104, 50, 2), STEEL),            # and the free one
        (rect(22, 56, 86, 112, 10), GOLD),                          # lock body
        (circle(54, 78, 8), DARK),                                   # key hole
        (rect(50, 80, 58, 98, 2), DARK),
    ]


def main():
    out = Path("content/resources/Menus")
    for name, layers in (("RewardRoller", roller()), ("RewardNoAds", no_ads()),
                         ("RewardEverything", unlock_everything())):
        png(out / f"{name}.png", draw(layers))
        print(f"wrote {out / name}.png")


if __name__ == "__main__":
    main()
