#!/usr/bin/env python3
"""Draws the tool-bar icons of the default pages into resources/Images as 32 x 32 icon files
named after their quick codes. Standard library only; run it again after changing a picture."""
import math
import os
import struct

SIZE = 32
SAMPLES = 4  # per pixel and axis, for smooth edges
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "resources", "Images")


def polygon(points):
    def inside(x, y):
        hit = False
        for i in range(len(points)):
            (x1, y1), (x2, y2) = points[i], points[i - 1]
            if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
                hit = not hit
        return hit
    return inside


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x < x1 and y0 <= y < y1


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r, width):
    return lambda x, y: (r - width) ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def polyline(points, width):
    half = width / 2.0

    def near(x, y):
        for (x1, y1), (x2, y2) in zip(points, points[1:]):
            dx, dy = x2 - x1, y2 - y1
            t = max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / float(dx * dx + dy * dy)))
            if (x - x1 - t * dx) ** 2 + (y - y1 - t * dy) ** 2 <= half * half:
                return True
        return False
    return near


def clip(shape, area):
    return lambda x, y: shape(x, y) and area(x, y)


def star(cx, cy, outer, inner):
    points = []
    for i in range(10):
        r = outer if i % 2 == 0 else inner
        a = -math.pi / 2 + i * math.pi / 5
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(points)


RED, GREEN, BLUE = (220, 40, 40), (30, 150, 60), (40, 90, 200)
YELLOW, GREY, DARK, WHITE = (245, 190, 30), (150, 150, 150), (60, 60, 60), (250, 250, 250)
AXES = [(rect(3, 4, 5, 29), DARK), (rect(3, 27, 29, 29), DARK)]


def candles(colors):
    layers = list(AXES)
    for i, (top, bottom, color) in enumerate(colors):
        x = 8 + i * 6
        layers.append((rect(x + 1.5, top - 3, x + 2.5, bottom + 3), color))
        layers.append((rect(x, top, x + 4, bottom), color))
    return layers


def globe(extra):
    body = circle(16, 16, 13)
    return [(body, BLUE), (clip(ring(16, 16, 13, 1.6), body), DARK),
            (clip(lambda x, y: abs(y - 16) < 0.9 or abs(y - 10) < 0.7 or abs(y - 22) < 0.7, body), WHITE),
            (clip(lambda x, y: abs((x - 16) ** 2 / 36.0 + (y - 16) ** 2 / 169.0 - 1) < 0.12, body), WHITE),
            (clip(lambda x, y: abs(x - 16) < 0.8, body), WHITE)] + extra


def document(lines, mark):
    page = polygon([(6, 3), (21, 3), (27, 9), (27, 30), (6, 30)])
    layers = [(page, WHITE), (clip(lambda x, y: not polygon([(7.5, 4.5), (20.4, 4.5), (25.5, 9.6), (25.5, 28.5), (7.5, 28.5)])(x, y), page), DARK)]
    for i in range(lines):
        layers.append((rect(10, 10 + i * 4, 23, 11.5 + i * 4), GREY))
    return layers + mark


PICTURES = {
    # own quotes: a star
    10301: [(star(16, 17, 14, 6), YELLOW), (clip(lambda x, y: not star(16, 17, 11.5, 4.6)(x, y), star(16, 17, 14, 6)), (190, 120, 0))],
    # volume ranking: rising bars
    10201: AXES + [(rect(7 + i * 6, 24 - 5 * i, 11 + i * 6, 27), GREEN if i % 2 else BLUE) for i in range(4)],
    # market trend: a red line
    10411: AXES + [(polyline([(6, 22), (11, 17), (15, 20), (20, 10), (24, 13), (28, 6)], 2.4), RED)],
    # listed and over-the-counter together: two lines
    10413: AXES + [(polyline([(6, 20), (12, 14), (17, 17), (22, 9), (28, 7)], 2.2), RED),
                   (polyline([(6, 24), (12, 22), (17, 24), (22, 18), (28, 16)], 2.2), GREEN)],
    # index futures: a blue line over a grid
    10611: AXES + [(lambda x, y: 5 < x < 29 and 4 < y < 27 and (int(x) % 6 == 0 or int(y) % 6 == 0), (200, 200, 200)),
                   (polyline([(6, 18), (10, 12), (15, 15), (19, 9), (23, 14), (28, 10)], 2.4), BLUE)],
    # technical analysis: candles
    10741: candles([(14, 22, RED), (10, 17, RED), (13, 20, GREEN), (6, 14, RED)]),
    # exchange rates: a globe with a ring
    11001: globe([(ring(16, 16, 15.5, 1.8), YELLOW)]),
    # international indices: a globe
    11011: globe([]),
    # order reports: a page of lines with a tick
    11101: document(4, [(polyline([(15, 25), (18, 28), (26, 19)], 2.4), GREEN)]),
    11102: document(4, [(polyline([(15, 25), (18, 28), (26, 19)], 2.4), BLUE)]),
    11116: document(4, [(polyline([(15, 25), (18, 28), (26, 19)], 2.4), GREEN)]),
    11118: document(4, [(polyline([(15, 25), (18, 28), (26, 19)], 2.4), BLUE)]),
    # calendar: a red head over a grid of days
    10929: [(rect(4, 6, 28, 29), WHITE), (rect(4, 6, 28, 11), RED),
            (lambda x, y: 4 <= x < 28 and 6 <= y < 29 and (x < 5 or x >= 27 or y >= 28), DARK),
            (lambda x, y: 6 <= x < 26 and 13 <= y < 27 and int(x - 6) % 5 < 3 and int(y - 13) % 5 < 3, GREY),
            (rect(9, 3, 11, 8), DARK), (rect(21, 3, 23, 8), DARK)],
    # news: a folded paper with a headline and a picture
    11213: [(rect(4, 5, 28, 28), WHITE), (lambda x, y: 4 <= x < 28 and 5 <= y < 28 and (x < 5 or x >= 27 or y < 6 or y >= 27), DARK),
            (rect(7, 8, 25, 11), DARK), (rect(7, 14, 15, 22), BLUE)] + [(rect(17, 14 + i * 3, 25, 15.5 + i * 3), GREY) for i in range(3)] +
           [(rect(7, 24, 25, 25.5), GREY)],
}


def render(layers):
    pixels = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            r = g = b = a = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x, y = px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES
                    color = None
                    for shape, c in layers:
                        if shape(x, y):
                            color = c
                    if color:
                        r, g, b, a = r + color[0], g + color[1], b + color[2], a + 1
            n = SAMPLES * SAMPLES
            row.append((int(r / a), int(g / a), int(b / a), int(255 * a / n)) if a else (0, 0, 0, 0))
        pixels.append(row)
    return pixels


def icon_file(pixels):
    xor = b"".join(struct.pack("BBBB", b, g, r, a) for row in reversed(pixels) for (r, g, b, a) in row)
    mask = b"".join(sum((1 << (7 - i % 8)) << (8 * (i // 8)) for i, p in enumerate(row) if p[3] == 0).to_bytes(4, "little")
                    for row in reversed(pixels))
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    image = header + xor + mask
    return struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image), 22) + image


if __name__ == "__main__":
    for code, layers in sorted(PICTURES.items()):
        with open(os.path.join(OUT, "%d.ico" % code), "wb") as f:
            f.write(icon_file(render(layers)))
