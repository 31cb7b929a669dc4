#!/usr/bin/env python3
"""An independent replica of the pane splitter's geometry, for the layout tests.

Reads one scenario from argv[1], commands separated by ';':
  first K l t r b | split AREA NEWAREA NEWBAR TYPE | resize l t r b | move BAR l t r b TYPE
and prints every result: 'R n' for each command's return value, then 'A key l t r b' for the
areas and 'B key l t r b' for the bars in ascending key order.
"""
import math
import sys


def vertical(r):
    return (r[2] - r[0]) < (r[3] - r[1])


def scale(v, target, ref):
    return v if ref == 0 else int(math.trunc(target * v / ref))


class Splitter:
    def __init__(self):
        self.num, self.den = 1, 2
        self.base = self.cur = (0, 0, 0, 0)
        self.areas, self.bars, self.anchors = {}, {}, {}

    def first_bar(self, value, edge):
        for k in sorted(self.bars):
            if k != 0 and self.bars[k][edge] == value:
                return k
        return 0

    def arrange(self, target, m, ref):
        w, h = ref[2] - ref[0], ref[3] - ref[1]
        wt, ht = target[2] - target[0], target[3] - target[1]
        for k in sorted(m):
            l, t, r, b = m[k]
            if vertical(m[k]):
                l = scale(l, wt, w); r = l + 2; t = scale(t, ht, h); b = scale(b, ht, h)
            else:
                l = scale(l, wt, w); r = scale(r, wt, w); t = scale(t, ht, h); b = t + 2
            m[k] = (l, t, r, b)

    def correct(self, frame, m):
        for k in sorted(m):
            if k not in self.bars:
                continue
            R = self.bars[k]
            l, t, r, b = m[k]
            if vertical(m[k]):
                j = self.first_bar(R[1], 3); t = m.get(j, (0, 0, 0, 0))[3] if j else frame[1]
                j = self.first_bar(R[3], 1); b = m.get(j, (0, 0, 0, 0))[1] if j else frame[3]
            else:
                j = self.first_bar(R[0], 2); l = m.get(j, (0, 0, 0, 0))[2] if j else frame[0]
                j = self.first_bar(R[2], 0); r = m.get(j, (0, 0, 0, 0))[0] if j else frame[2]
            m[k] = (l, t, r, b)

    def first(self, key, rect):
        if key == 0:
            return 0
        self.areas, self.bars = {key: rect}, {}
        self.base = self.cur = rect
        return 1

    def split(self, area, new_area, new_bar, typ):
        l, t, r, b = self.areas[area]
        if typ == 0:
            x = l + ((r - l) // self.den) * self.num
            self.areas[area] = (l, t, x - 1, b); bar = (x - 1, t, x + 1, b); new = (x + 1, t, r, b)
        else:
            y = t + ((b - t) // self.den) * self.num
            self.areas[area] = (l, t, r, y - 1); bar = (l, y - 1, r, y + 1); new = (l, y + 1, r, b)
        self.areas.setdefault(new_area, new)
        self.bars.setdefault(new_bar, bar)
        if self.cur == self.base:
            self.anchors[new_bar] = self.bars[new_bar]
        else:
            c = dict(self.bars)
            self.arrange(self.base, c, self.cur)
            self.correct(self.cur, c)
            l, t, r, b = c[new_bar]
            R = self.bars[new_bar]
            if vertical(R):
                j = self.first_bar(R[1], 3); t = self.anchors[j][3] if j else self.cur[1]
                j = self.first_bar(R[3], 1); b = self.anchors[j][1] if j else self.cur[3]
            else:
                j = self.first_bar(R[0], 2); l = self.anchors[j][2] if j else self.cur[0]
                j = self.first_bar(R[2], 0); r = self.anchors[j][0] if j else self.cur[2]
            self.anchors[new_bar] = (l, t, r, b)
        return 1

    def resize(self, rect):
        self.cur = rect
        s = dict(self.anchors)
        self.arrange(rect, s, self.base)
        self.correct(rect, s)
        new_areas = {}
        for k in sorted(self.areas):
            a = self.areas[k]
            j = self.first_bar(a[0], 2); l = s[j][2] if j else rect[0]
            j = self.first_bar(a[2], 0); r = s[j][0] if j else rect[2]
            j = self.first_bar(a[1], 3); t = s[j][3] if j else rect[1]
            j = self.first_bar(a[3], 1); b = s[j][1] if j else rect[3]
            new_areas[k] = (l, t, r, b)
        self.areas = new_areas
        for k in self.bars:
            self.bars[k] = s[k]
        return 1

    def side(self, m, side, old, new):
        found = []
        for k in sorted(m):
            r = m[k]
            if side == 'L': hit = r[2] == old[0] and r[1] >= old[1] and r[3] <= old[3]
            if side == 'R': hit = r[0] == old[2] and r[1] >= old[1] and r[3] <= old[3]
            if side == 'T': hit = r[3] == old[1] and r[0] >= old[0] and r[2] <= old[2]
            if side == 'B': hit = r[1] == old[3] and r[0] >= old[0] and r[2] <= old[2]
            if hit:
                found.append(k)
        for k in found:
            r = m[k]
            if side == 'L' and r[0] >= new[2] - 5: return False
            if side == 'R' and r[2] <= new[0] + 5: return False
            if side == 'T' and r[1] >= new[3]: return False
            if side == 'B' and r[3] <= new[1]: return False
        for k in found:
            l, t, r, b = m[k]
            if side == 'L': r = new[0]
            if side == 'R': l = new[2]
            if side == 'T': b = new[1]
            if side == 'B': t = new[3]
            m[k] = (l, t, r, b)
        return True

    def rectify(self, m, old, new, typ):
        if typ == 0:
            order = 'LR' if new[0] < old[0] else 'RL'
        elif typ == 1:
            order = 'TB' if new[1] < old[1] else 'BT'
        else:
            return False
        return self.side(m, order[0], old, new) and self.side(m, order[1], old, new)

    def move(self, key, new, typ):
        old = self.bars[key]
        if not self.rectify(self.areas, old, new, typ): return 0
        if not self.rectify(self.bars, old, new, typ): return 0
        self.bars[key] = new
        c = dict(self.bars)
        self.arrange(self.base, c, self.cur)
        self.correct(self.cur, c)
        self.anchors[key] = c[key]
        return 1


def main():
    s = Splitter()
    out = []
    for command in sys.argv[1].split(';'):
        w = command.split()
        if not w:
            continue
        n = [int(x) for x in w[1:]]
        if w[0] == 'first': out.append(s.first(n[0], tuple(n[1:5])))
        elif w[0] == 'split': out.append(s.split(n[0], n[1], n[2], n[3]))
        elif w[0] == 'resize': out.append(s.resize(tuple(n[0:4])))
        elif w[0] == 'move': out.append(s.move(n[0], tuple(n[1:5]), n[5]))
    for r in out:
        print('R', r)
    for k in sorted(s.areas):
        print('A', k, *s.areas[k])
    for k in sorted(s.bars):
        print('B', k, *s.bars[k])


main()
