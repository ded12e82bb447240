#!/usr/bin/env python3
"""Writes every sprite, sprite sidecar and animation set of Gridhold.

    python3 tools/make_art.py            # (re)writes assets/Resources/...
    python3 tools/make_art.py --out DIR  # writes into DIR instead

The art is flat vector: thick dark outlines, a slate/olive/amber palette for
our side, reds, purples and greens for the anomalies. Everything is plain SVG
that the game's rasteriser understands: rect, circle, ellipse, polygon, line,
path and linear/radial gradients; no text, filters, clipping, CSS or <use>.

Conventions the game relies on:
  * a sprite's width/height are its pixel size; at 100 px per unit (the
    default) a 70 px tower is 0.7 world units wide;
  * towers and soldiers point up (+y), enemies face down (-y);
  * a sidecar NAME.sprite.json overrides pixels per unit or the pivot;
  * Animations/NAME.anim.json maps a trigger to a list of sprite paths.

The output is deterministic: running the script twice gives identical files.
"""

import argparse
import json
import math
import os
import random

# ---------------------------------------------------------------------------
# [SECTION] Palette
# ---------------------------------------------------------------------------

OUT = "#14181c"        # outline ink
SHADOW = "#0b0e11"
SLATE_D = "#283038"
SLATE = "#3d4853"
SLATE_L = "#5b6977"
SLATE_LL = "#8a9aa8"
STEEL = "#a7b1b9"
OLIVE_D = "#39421f"
OLIVE = "#596532"
OLIVE_L = "#7f8d47"
AMBER_D = "#b86e12"
AMBER = "#f0a030"
AMBER_L = "#ffd36b"
CYAN = "#5fe0ff"
CYAN_D = "#1f8fb0"
WHITE = "#f4f1e8"
GUN = "#444b53"

RED_D = "#5e141a"
RED = "#b1303a"
RED_L = "#e35d5b"
PURPLE_D = "#34204f"
PURPLE = "#6a3f9e"
PURPLE_L = "#a47ad8"
GREEN_D = "#24431b"
GREEN = "#4a8a2c"
GREEN_L = "#8fc64a"
BROWN_D = "#3b2a1c"
TEAL_D = "#16504c"
TEAL = "#2b8f86"
TEAL_L = "#6fd8c8"

GRASS = "#4b5a2c"
GRASS_D = "#3d4a23"
GRASS_L = "#5e6e37"
ASPHALT = "#45494e"
ASPHALT_D = "#3a3e43"
ASPHALT_L = "#53585e"
KERB = "#8d939a"
KERB_D = "#5f656c"


# ---------------------------------------------------------------------------
# [SECTION] SVG writing helpers
# ---------------------------------------------------------------------------

def num(v):
    """Compact number: at most two decimals, no trailing zeros."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def attrs(a):
    out = []
    for k, v in a.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        if isinstance(v, float):
            v = num(v)
        out.append(f'{k}="{v}"')
    return " ".join(out)


def el(tag, **a):
    return f"<{tag} {attrs(a)}/>"


def rect(x, y, w, h, fill, stroke=OUT, sw=3, rx=0, **a):
    return el("rect", x=num(x), y=num(y), width=num(w), height=num(h),
              rx=num(rx) if rx else None, fill=fill,
              stroke=stroke if stroke else None,
              stroke_width=num(sw) if stroke else None, **a)


def circle(cx, cy, r, fill, stroke=OUT, sw=3, **a):
    return el("circle", cx=num(cx), cy=num(cy), r=num(r), fill=fill,
              stroke=stroke if stroke else None,
              stroke_width=num(sw) if stroke else None, **a)


def ellipse(cx, cy, rx, ry, fill, stroke=OUT, sw=3, **a):
    return el("ellipse", cx=num(cx), cy=num(cy), rx=num(rx), ry=num(ry),
              fill=fill, stroke=stroke if stroke else None,
              stroke_width=num(sw) if stroke else None, **a)


def pts(points):
    return " ".join(f"{num(x)},{num(y)}" for x, y in points)


def poly(points, fill, stroke=OUT, sw=3, **a):
    return el("polygon", points=pts(points), fill=fill,
              stroke=stroke if stroke else None,
              stroke_width=num(sw) if stroke else None,
              stroke_linejoin="round" if stroke else None, **a)


def line(x1, y1, x2, y2, stroke, sw=3, cap="round", **a):
    return el("line", x1=num(x1), y1=num(y1), x2=num(x2), y2=num(y2),
              stroke=stroke, stroke_width=num(sw), stroke_linecap=cap, **a)


def path(d, fill="none", stroke=OUT, sw=3, **a):
    a.setdefault("stroke_linejoin", "round")
    a.setdefault("stroke_linecap", "round")
    if not stroke:
        a.pop("stroke_linejoin")
        a.pop("stroke_linecap")
    return el("path", d=d, fill=fill, stroke=stroke if stroke else None,
              stroke_width=num(sw) if stroke else None, **a)


def polyline_d(points):
    return "M" + " L".join(f"{num(x)},{num(y)}" for x, y in points)


def inked_line(points, colour, width, ink=2.5):
    """A limb: a thick dark stroke with the colour stroke on top."""
    d = polyline_d(points)
    return (path(d, stroke=OUT, sw=width + 2 * ink) +
            path(d, stroke=colour, sw=width))


def regular(cx, cy, r, n, rot=0.0):
    return [(cx + r * math.cos(math.radians(rot + 360.0 * i / n)),
             cy + r * math.sin(math.radians(rot + 360.0 * i / n)))
            for i in range(n)]


def star_points(cx, cy, r_out, r_in, n=5, rot=-90.0):
    out = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + 180.0 * i / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def group(body, transform=None, **a):
    return f"<g {attrs(dict(transform=transform, **a))}>{body}</g>"


def rot(deg, cx, cy):
    return f"rotate({num(deg)} {num(cx)} {num(cy)})"


def linear(gid, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join(
        f'<stop offset="{num(o)}" stop-color="{c}"'
        + (f' stop-opacity="{num(op)}"' if op is not None else "") + "/>"
        for o, c, op in stops)
    # coordinates as percentages: the game's rasteriser reads bare fractions
    # as user-space lengths
    return (f'<linearGradient id="{gid}" x1="{pc(x1)}" y1="{pc(y1)}" '
            f'x2="{pc(x2)}" y2="{pc(y2)}">{s}</linearGradient>')


def radial(gid, stops, cx=0.5, cy=0.5, r=0.5):
    s = "".join(
        f'<stop offset="{num(o)}" stop-color="{c}"'
        + (f' stop-opacity="{num(op)}"' if op is not None else "") + "/>"
        for o, c, op in stops)
    return (f'<radialGradient id="{gid}" cx="{pc(cx)}" cy="{pc(cy)}" '
            f'r="{pc(r)}">{s}</radialGradient>')


def pc(v):
    return num(v * 100) + "%"


class Sprite:
    def __init__(self, w, h, body, defs="", ppu=None, pivot=None):
        self.w, self.h, self.body, self.defs = w, h, body, defs
        self.ppu, self.pivot = ppu, pivot

    def svg(self):
        defs = f"<defs>{self.defs}</defs>" if self.defs else ""
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" '
                f'height="{self.h}" viewBox="0 0 {self.w} {self.h}">'
                f"{defs}{self.body}</svg>\n")


# ---------------------------------------------------------------------------
# [SECTION] Towers
# ---------------------------------------------------------------------------

def bolts(points, r=2.2):
    return "".join(circle(x, y, r, SLATE_LL, stroke=OUT, sw=1.2)
                   for x, y in points)


def tower_smg():
    """AI Turret: octagonal plate, slim turret with an optic and an ammo box."""
    c = 35
    b = poly(regular(c, c, 33, 8, 22.5), SLATE, sw=3)
    b += poly(regular(c, c, 26, 8, 22.5), "none", stroke=SLATE_L, sw=2)
    b += bolts(regular(c, c, 29.5, 4, 45))
    # turret: a tapered housing, nose up
    b += poly([(24, 20), (46, 20), (50, 30), (50, 54), (20, 54), (20, 30)],
              OLIVE, sw=3)
    b += poly([(27, 25), (43, 25), (45, 31), (25, 31)], OLIVE_L, stroke=None)
    # ammo box and feed on the right
    b += rect(50, 34, 10, 16, OLIVE_D, sw=2.5, rx=2)
    b += "".join(line(51.5, y, 58.5, y, AMBER, sw=1.5, cap="butt")
                 for y in (38, 42, 46))
    # gun cradle at the front (the barrel sits on top of it)
    b += rect(29, 10, 12, 14, SLATE_D, sw=2.5, rx=2)
    # AI optic: a cyan lens on the left cheek
    b += circle(26, 42, 5, SLATE_D, sw=2)
    b += circle(26, 42, 2.6, CYAN, stroke=None)
    # hatch
    b += rect(31, 38, 12, 10, OLIVE_D, sw=1.5, rx=2)
    return Sprite(70, 70, b)


def tower_gl():
    """AT Turret: chunky square mount, round turret with two drum magazines."""
    b = rect(3, 3, 64, 64, OLIVE_D, sw=3, rx=10)
    # hazard notches in the corners
    for x, y, s in ((3, 3, 1), (67, 67, -1)):
        b += poly([(x + s * 4, y + s * 14), (x + s * 14, y + s * 4),
                   (x + s * 20, y + s * 4), (x + s * 4, y + s * 20)],
                  AMBER, stroke=None)
    b += bolts([(11, 59), (59, 11)], r=2.6)
    # drums on both sides
    for dx in (15, 55):
        b += circle(dx, 40, 11, SLATE_D, sw=3)
        b += "".join(circle(x, y, 2.4, AMBER, stroke=OUT, sw=1)
                     for x, y in regular(dx, 40, 6.5, 6, 90))
        b += circle(dx, 40, 2, SLATE_LL, stroke=None)
    # turret
    b += circle(35, 38, 19, SLATE, sw=3.5)
    b += circle(35, 38, 13, SLATE_L, stroke=None)
    # wide launcher block at the front
    b += rect(23, 6, 24, 18, SLATE_D, sw=3, rx=3)
    b += rect(27, 9, 16, 5, OUT, stroke=None, rx=2)
    b += rect(30, 36, 10, 10, OLIVE, sw=2, rx=2)
    return Sprite(70, 70, b)


def tower_vrk489():
    """A friendly anomaly: a teal, eye-bearing creature with curling feelers."""
    c = 35
    b = ""
    for i in range(7):
        a = math.radians(-90 + i * 360 / 7 + 10)
        x1, y1 = c + 12 * math.cos(a), c + 12 * math.sin(a)
        # a curl: the control point is swung sideways
        xm = c + 27 * math.cos(a + 0.35)
        ym = c + 27 * math.sin(a + 0.35)
        x2 = c + 31 * math.cos(a + 0.05)
        y2 = c + 31 * math.sin(a + 0.05)
        d = f"M{num(x1)},{num(y1)} Q{num(xm)},{num(ym)} {num(x2)},{num(y2)}"
        b += path(d, stroke=OUT, sw=10)
        b += path(d, stroke=TEAL, sw=5.5)
        b += circle(x2, y2, 3.2, TEAL_L, stroke=OUT, sw=1.5)
    b += circle(c, c, 17, "url(#vrkbody)", sw=3.5)
    for x, y, r in ((24, 28, 2), (45, 30, 1.6), (27, 46, 1.8), (46, 44, 2.2)):
        b += circle(x, y, r, TEAL_L, stroke=None, opacity="0.8")
    # eye
    b += ellipse(c, c, 10, 8, WHITE, sw=2.5)
    b += circle(c, c, 6, AMBER, stroke=None)
    b += ellipse(c, c, 1.8, 5.2, OUT, stroke=None)
    b += circle(c + 2.5, c - 2.5, 1.4, "#ffffff", stroke=None)
    defs = radial("vrkbody", [(0, TEAL_L, None), (1, TEAL_D, None)],
                  cx=0.4, cy=0.35, r=0.7)
    return Sprite(70, 70, b, defs)


def tower_tesla():
    """Tesla coil: round geared base, copper windings and a glowing sphere."""
    c = 35
    teeth = []
    for i in range(32):
        r = 33 if i % 4 in (0, 1) else 29.5
        a = math.radians(i * 360 / 32)
        teeth.append((c + r * math.cos(a), c + r * math.sin(a)))
    b = poly(teeth, SLATE, sw=3)
    b += circle(c, c, 24, SLATE_D, sw=2.5)
    for r in (20, 16.5, 13):
        b += circle(c, c, r, "none", stroke="#b87333", sw=2.6)
    b += circle(c, c, 10, "url(#teslaorb)", stroke=OUT, sw=2.5)
    # sparks
    for i in range(4):
        a = math.radians(45 + 90 * i)
        p = [(c + 11 * math.cos(a), c + 11 * math.sin(a)),
             (c + 17 * math.cos(a + 0.25), c + 17 * math.sin(a + 0.25)),
             (c + 20 * math.cos(a - 0.1), c + 20 * math.sin(a - 0.1)),
             (c + 26 * math.cos(a + 0.15), c + 26 * math.sin(a + 0.15))]
        b += path(polyline_d(p), stroke=CYAN, sw=1.8)
    defs = radial("teslaorb", [(0, "#ffffff", None), (0.45, CYAN, None),
                               (1, CYAN_D, None)], cx=0.4, cy=0.4, r=0.6)
    return Sprite(70, 70, b, defs)


def barrel(recoil, flash):
    """The gun barrel child: 24x64, muzzle up; recoil shifts it down."""
    dy = recoil
    b = ""
    if flash:
        s = flash
        b += poly(star_points(12, 6 + dy * 0.2, 8 * s, 3.2 * s, 6, -90),
                  AMBER, stroke=AMBER_D, sw=1)
        b += circle(12, 7 + dy * 0.2, 3 * s, AMBER_L, stroke=None)
    b += rect(6, 42 + dy, 12, 19 - dy, SLATE_D, sw=2.5, rx=2)    # breech
    b += rect(9, 14 + dy, 6, 32, STEEL, sw=2.2)                 # tube
    b += line(12, 18 + dy, 12, 42 + dy, "#d3dade", sw=1.4, cap="butt")
    b += rect(7.5, 10 + dy, 9, 8, SLATE, sw=2.2, rx=1)           # muzzle brake
    b += line(9, 14 + dy, 15, 14 + dy, OUT, sw=1.5, cap="butt")
    return Sprite(24, 64, b)


def soldier(kind):
    """Response-unit soldier from above, 64 px drawn at 200 px/unit."""
    b = ""
    if kind == "Nu-7":
        cloth, cloth_d, helm, acc = OLIVE, OLIVE_D, "#20262b", AMBER
    elif kind == "Vega-5":
        cloth, cloth_d, helm, acc = "#4f6a86", "#2f4459", "#1c2733", CYAN
    else:
        cloth, cloth_d, helm, acc = "#3a3f46", "#24282d", "#121518", "#e24b3b"
    # back gear
    if kind == "Nu-7":
        b += rect(21, 40, 22, 16, cloth_d, sw=2.5, rx=4)            # pack
        b += line(24, 48, 40, 48, OUT, sw=1.5, cap="butt")
    elif kind == "Eta-10":
        b += path("M14,36 Q12,58 32,60 Q52,58 50,36 Z", fill="#1d2126",
                  sw=2.5)                                          # cloak
    # weapon, held in front
    if kind == "Nu-7":
        gun = rect(35, 6, 5, 26, GUN, sw=2)
        gun += rect(33.5, 20, 8, 6, "#2a2f34", sw=1.5)
    elif kind == "Vega-5":
        gun = rect(35, 4, 5, 28, GUN, sw=2)
        gun += rect(33.5, 14, 8, 4, CYAN_D, sw=1.2)
    else:
        gun = rect(35, 1, 4.5, 32, GUN, sw=2)
        gun += rect(33, 14, 8.5, 6, "#2a2f34", sw=1.5)               # scope
        gun += circle(37.2, 14, 2, acc, stroke=None)
    # shoulders and arms
    b += ellipse(32, 36, 19, 11, cloth, sw=3)
    b += inked_line([(15, 35), (27, 25), (35, 22)], cloth, 6, 2)
    b += inked_line([(49, 35), (41, 27), (38, 22)], cloth, 6, 2)
    if kind == "Vega-5":
        # light shield on the left forearm
        b += path("M11,30 Q15,18 25,14", stroke=OUT, sw=7)
        b += path("M11,30 Q15,18 25,14", stroke=SLATE_LL, sw=4)
    b += gun
    b += circle(35, 23, 2.8, "#2a2f34", sw=1.5)                    # gloves
    # shoulder marks
    if kind == "Eta-10":
        b += poly([(15, 31), (22, 29), (22, 37), (15, 38)], acc, sw=1.5)
        b += poly([(49, 31), (42, 29), (42, 37), (49, 38)], acc, sw=1.5)
    else:
        b += rect(15, 33, 6, 5, acc, sw=1.2, rx=1)
    # helmet
    b += circle(32, 36, 9.5, helm, sw=3)
    if kind == "Vega-5":
        b += path("M25,31 Q32,25 39,31", stroke=CYAN, sw=3)         # visor
    elif kind == "Nu-7":
        b += line(32, 28, 32, 44, OLIVE_L, sw=2, cap="round")
    else:
        b += path("M26,31 Q32,27 38,31", stroke=acc, sw=2.2)
    return Sprite(64, 64, b, ppu=200)


def range_circle():
    b = circle(100, 100, 97, "#ffffff", stroke="#ffffff", sw=3,
               fill_opacity="0.12", stroke_opacity="0.7")
    b += circle(100, 100, 92, "none", stroke="#ffffff", sw=1.2,
                stroke_opacity="0.3")
    return Sprite(200, 200, b, ppu=400, pivot=[0.5, 0.5])


def projectile():
    # A bright core with a dark rim reads on grass, road and enemies alike.
    b = circle(9, 9, 9, "url(#glow)", stroke=None)
    b += circle(9, 9, 4.4, "#fff6d0", stroke="#3a2a08", sw=1.4)
    b += circle(9, 9, 1.9, "#ffffff", stroke=None)
    defs = radial("glow", [(0, "#fff6d0", 1), (0.45, AMBER_L, 1),
                           (0.75, AMBER, 0.75), (1, AMBER, 0)])
    return Sprite(18, 18, b, defs)


def effect_burst():
    """Where an enemy was destroyed: a hot eight-pointed flash."""
    b = poly(star_points(40, 40, 38, 15, n=8), "url(#burst)", stroke=None)
    b += circle(40, 40, 13, "#fff3c4", stroke=None, fill_opacity="0.9")
    defs = radial("burst", [(0, "#fff6d0", 1), (0.45, AMBER_L, 0.95),
                            (0.8, "#e0492c", 0.7), (1, "#e0492c", 0)])
    return Sprite(80, 80, b, defs)


# ---------------------------------------------------------------------------
# [SECTION] Enemies (front = bottom of the picture)
# ---------------------------------------------------------------------------

PHASES = (0.0, 1.0, 0.0, -1.0)


def humanoid(size, phase, skin, skin_d, armour=0, eye=AMBER_L, plate=None):
    """A walking anomaly seen from above, facing down.

    armour 0: bare; 1: shoulder pads; 2: + chest plate; 3: + horned helm;
    4: + front shield and spikes.
    """
    s = size / 50.0
    c = size / 2.0

    def P(x, y):
        return (c + x * s, c + (y - 2) * s)

    b = ""
    step = 8 * phase
    ow = 2.6 * s if s > 1 else 2.4
    plate = plate or SLATE
    # feet, one forward and one back while running
    for side, off in ((-1, step), (1, -step)):
        x, y = P(6.5 * side, 2 + off)
        b += ellipse(x, y, 3.4 * s, 4.8 * s, skin_d, sw=ow * 0.8)
    # arms reach forward and swing against the feet
    for side, off in ((-1, -step * 0.6), (1, step * 0.6)):
        sh = P(12.5 * side, 0)
        el_ = P(15.5 * side, 6 + off * 0.4)
        hand = P(12 * side, 11 + off * 0.8)
        b += inked_line([sh, el_, hand], skin, 5.5 * s, ow * 0.8)
        hx, hy = hand
        claws = [(hx - 3 * s, hy), (hx - 2 * s, hy + 4.5 * s),
                 (hx, hy + 1.5 * s), (hx + 2 * s, hy + 4.5 * s),
                 (hx + 3 * s, hy)]
        b += poly(claws, WHITE if armour < 4 else STEEL, sw=1.2 * s)
    # torso
    x, y = P(0, -1)
    b += ellipse(x, y, 14 * s, 8.5 * s, skin, sw=ow)
    b += ellipse(*P(0, -3.5), 8 * s, 3.5 * s, skin_d, stroke=None,
                 opacity="0.6")
    if armour >= 2:
        b += poly([P(-8, -5), P(8, -5), P(10, 3), P(0, 7), P(-10, 3)], plate,
                  sw=ow * 0.8)
        b += line(*P(0, -4), *P(0, 5), PURPLE_L if skin == PURPLE else RED_L,
                  sw=1.6 * s)
    if armour >= 1:
        for side in (-1, 1):
            pad = [P(9 * side, -6), P(16 * side, -5), P(17.5 * side, 2),
                   P(11 * side, 4)]
            b += poly(pad, plate, sw=ow * 0.8)
            if armour >= 4:
                b += poly([P(14 * side, -5.5), P(20 * side, -11),
                           P(16.5 * side, -2)], STEEL, sw=1.2 * s)
    # head
    hx, hy = P(0, 3)
    if armour >= 3:
        b += poly([P(-4, -1), P(-9, -7), P(-2, -3)], "#d9cbb4", sw=1.2 * s)
        b += poly([P(4, -1), P(9, -7), P(2, -3)], "#d9cbb4", sw=1.2 * s)
        b += circle(hx, hy, 7.2 * s, plate, sw=ow)
        b += rect(*P(-4.5, 6.5), 9 * s, 2.6 * s, eye, stroke=OUT, sw=1,
                  rx=1.2 * s)
    else:
        b += circle(hx, hy, 6.8 * s, skin_d, sw=ow)
        b += circle(*P(-2.8, 7.2), 1.7 * s, eye, stroke=None)
        b += circle(*P(2.8, 7.2), 1.7 * s, eye, stroke=None)
    if armour >= 4:
        # a slab shield carried in front
        b += path(f"M{num(P(-13, 17)[0])},{num(P(-13, 17)[1])} "
                  f"Q{num(P(0, 23)[0])},{num(P(0, 23)[1])} "
                  f"{num(P(13, 17)[0])},{num(P(13, 17)[1])}",
                  stroke=OUT, sw=6.5 * s)
        b += path(f"M{num(P(-13, 17)[0])},{num(P(-13, 17)[1])} "
                  f"Q{num(P(0, 23)[0])},{num(P(0, 23)[1])} "
                  f"{num(P(13, 17)[0])},{num(P(13, 17)[1])}",
                  stroke=STEEL, sw=3.8 * s)
    return Sprite(size, size, b)


def vrk019(phase):
    return humanoid(52, phase, RED, RED_D, armour=0, eye=AMBER_L)


def vrk1637(level, phase):
    sizes = {"1": 46, "2": 52, "3A": 58, "3B": 64, "3C": 72}
    armour = {"1": 0, "2": 1, "3A": 2, "3B": 3, "3C": 4}[level]
    plate = {"1": SLATE, "2": "#4b4060", "3A": "#4b4060", "3B": "#3c3452",
             "3C": "#2f2a40"}[level]
    return humanoid(sizes[level], phase, PURPLE, PURPLE_D, armour=armour,
                    eye="#ff7ad9", plate=plate)


def bug(size, phase, shell, shell_d, legs=3, plates=0, antenna=True,
        mandible=WHITE):
    """An insect seen from above, head down. plates = armour ridges."""
    s = size / 40.0
    c = size / 2.0

    def P(x, y):
        return (c + x * s * 0.88, c + (y - 1.5) * s * 0.88)

    ow = 2.2 * s if s < 1.5 else 2.0 * s
    b = ""
    # legs in a tripod gait: alternate legs swing together
    attach = [-4 + 8 * i / max(1, legs - 1) for i in range(legs)]
    for i, ay in enumerate(attach):
        for side in (-1, 1):
            par = 1 if (i + (side > 0)) % 2 == 0 else -1
            swing = 3.2 * phase * par
            base = P(4.5 * side, ay)
            knee = P(12 * side, ay - 3 + swing * 0.6 + (i - 1) * 2)
            foot = P(16 * side, ay + 4 + swing + (i - 1) * 4)
            b += inked_line([base, knee, foot], shell_d, 2.4 * s, 1.4 * s)
    # antennae
    if antenna:
        for side in (-1, 1):
            wig = 1.2 * phase * side
            b += path(polyline_d([P(2 * side, 11), P(5 * side + wig, 16),
                                  P(8 * side + wig, 19)]), stroke=OUT,
                      sw=1.6 * s)
    # mandibles
    for side in (-1, 1):
        b += poly([P(1 * side, 12), P(4.5 * side, 13.5), P(2.5 * side, 17),
                   P(0.6 * side, 14.5)], mandible, sw=1.2 * s)
    # abdomen, thorax, head
    b += ellipse(*P(0, -8), 8.5 * s, 10.5 * s, shell, sw=ow)
    for k in range(plates):
        y = -13 + k * 4
        b += path(f"M{num(P(-7, y)[0])},{num(P(-7, y)[1])} "
                  f"Q{num(P(0, y + 2.5)[0])},{num(P(0, y + 2.5)[1])} "
                  f"{num(P(7, y)[0])},{num(P(7, y)[1])}", stroke=OUT,
                  sw=1.4 * s)
    if plates == 0:
        b += line(*P(0, -16), *P(0, -2), shell_d, sw=1.6 * s)
    b += ellipse(*P(0, 3), 6.5 * s, 5 * s, shell_d, sw=ow)
    b += circle(*P(0, 9.5), 4.6 * s, shell, sw=ow)
    b += circle(*P(-2, 11), 1.2 * s, AMBER_L, stroke=None)
    b += circle(*P(2, 11), 1.2 * s, AMBER_L, stroke=None)
    return b


def vrk831(phase):
    return Sprite(40, 40, bug(40, phase, GREEN_L, GREEN, legs=3))


def vrk059(phase):
    """The big armoured bug: four leg pairs, banded carapace, heavy jaws."""
    size = 80
    b = bug(size, phase, "#6d7a2f", "#3a4419", legs=4, plates=5,
            antenna=False, mandible="#d9cbb4")
    # armour ridges along the back
    s = size / 40.0
    for y in (-14, -9, -4):
        b += poly([(40 - 2 * s, 40 + y * s), (40, 40 + (y - 2.2) * s),
                   (40 + 2 * s, 40 + y * s)], "#c9b98a", sw=1.4 * s)
    return Sprite(size, size, b)


def wheel(x, y, w, h):
    return rect(x, y, w, h, "#1c1f22", sw=2, rx=2.5)


def brdm():
    """Four-wheeled armoured car, nose down."""
    b = ""
    for x in (2, 39):
        for y in (14, 50):
            b += wheel(x, y, 7, 15)
    body = [(9, 4), (39, 4), (43, 12), (43, 60), (38, 74), (10, 74),
            (5, 60), (5, 12)]
    b += poly(body, "#7a3e2d", sw=3)
    b += poly([(11, 62), (37, 62), (34, 71), (14, 71)], "#5c2e22", sw=2)
    b += rect(12, 64, 24, 3.5, "#9fc3d0", stroke=OUT, sw=1.2, rx=1)   # vision slit
    # camouflage blotches
    for x, y, rx, ry in ((14, 14, 5, 3), (33, 22, 4, 5), (15, 46, 4, 5),
                         (32, 52, 5, 3)):
        b += ellipse(x, y, rx, ry, "#5a2c20", stroke=None)
    b += rect(10, 8, 10, 8, "#5c2e22", sw=1.5, rx=1)                  # hatch
    # turret with the gun forward
    b += rect(22.5, 42, 3, 20, "#1c1f22", sw=1.5)
    b += circle(24, 38, 9, "#8e4b36", sw=2.5)
    b += circle(24, 38, 3, "#5c2e22", stroke=None)
    return Sprite(48, 78, b)


def boomerang():
    """Eight-wheeled armoured transporter with a wedge nose, nose down."""
    b = ""
    for x in (1, 45):
        for y in (12, 26, 44, 58):
            b += wheel(x, y, 6.5, 11)
    body = [(8, 3), (44, 3), (47, 8), (47, 62), (40, 77), (12, 77), (5, 62),
            (5, 8)]
    b += poly(body, "#5f5a4c", sw=3)
    b += poly([(9, 60), (43, 60), (38, 73), (14, 73)], "#4a4539", sw=2)
    b += line(10, 60, 42, 60, OUT, sw=1.5, cap="butt")
    b += rect(16, 63, 20, 3.5, "#9fc3d0", stroke=OUT, sw=1.2, rx=1)
    # deck plates and a rear ramp
    b += rect(10, 6, 32, 10, "#4a4539", sw=1.8, rx=1)
    b += "".join(line(14 + 6 * i, 8, 14 + 6 * i, 14, "#35322a", sw=1.4)
                 for i in range(5))
    b += rect(10, 22, 13, 12, "#4a4539", sw=1.6, rx=1)
    b += rect(29, 22, 13, 12, "#4a4539", sw=1.6, rx=1)
    b += line(26, 18, 26, 58, "#3e3a30", sw=1.5)
    # remote weapon station, off-centre
    b += rect(32, 44, 3, 18, "#1c1f22", sw=1.5)
    b += rect(27, 36, 13, 11, "#6f6a5a", sw=2.5, rx=2)
    b += rect(14, 40, 8, 8, "#7a1f1f", sw=1.5, rx=1)                  # red marking
    return Sprite(52, 80, b)


def droid(phase, down=False):
    """The undying droid: gunmetal frame, red visor, glowing core."""
    size = 60
    c = 30
    b = ""
    metal, metal_d, metal_l = "#56626e", "#323a42", "#7f8d99"
    if down:
        # lying wrecked: limbs splayed, visor dark, sparks and smoke
        for x, y, r in ((16, 20, 7), (44, 16, 6), (38, 44, 8)):
            b += circle(x, y, r, "#6f757b", stroke=None, opacity="0.45")
        b += inked_line([(22, 30), (8, 38), (4, 50)], metal, 5, 2)
        b += inked_line([(38, 30), (52, 22), (56, 10)], metal, 5, 2)
        b += inked_line([(26, 22), (20, 8)], metal_d, 5, 2)
        b += inked_line([(34, 36), (44, 54)], metal_d, 5, 2)
        b += poly(regular(c, c, 15, 6, 15), metal, sw=3)
        b += circle(c, c, 4.5, "#6a1c1c", sw=1.8)
        b += circle(c - 4, c + 7, 7.5, metal_d, sw=2.6)
        b += rect(c - 9.5, c + 9, 11, 3, "#3a2a2a", stroke=OUT, sw=1, rx=1)
        for x, y, r in ((12, 30, 5), (47, 38, 4), (30, 12, 4)):
            b += poly(star_points(x, y, r, r * 0.4, 4, 0), AMBER_L,
                      stroke=AMBER_D, sw=0.8)
        return Sprite(size, size, b)
    step = 6 * phase
    for side, off in ((-1, step), (1, -step)):
        b += rect(c + 7 * side - 4, c - 4 + off, 8, 12, metal_d, sw=2.4, rx=2)
    # arms with a claw cannon forward
    for side, off in ((-1, -step * 0.6), (1, step * 0.6)):
        b += inked_line([(c + 15 * side, c - 2), (c + 18 * side, c + 9 + off)],
                        metal, 6, 2.2)
        b += rect(c + 18 * side - 3.5, c + 9 + off, 7, 9, metal_d, sw=2, rx=1.5)
        b += circle(c + 18 * side, c + 17 + off, 1.6, "#ff4b3b", stroke=None)
    # torso: a hexagonal armoured frame
    b += poly(regular(c, c - 2, 16, 6, 0), metal, sw=3)
    b += poly(regular(c, c - 2, 11, 6, 0), "none", stroke=metal_l, sw=1.5)
    b += circle(c, c - 6, 4.5, "url(#core)", stroke=OUT, sw=1.8)
    # shoulders
    for side in (-1, 1):
        b += rect(c + 13 * side - 5, c - 9, 10, 12, metal_l, sw=2.4, rx=2)
    # head with the red visor at the front
    b += circle(c, c + 6, 7.5, metal_d, sw=2.6)
    b += rect(c - 5.5, c + 8, 11, 3.2, "#ff3b3b", stroke=OUT, sw=1, rx=1.2)
    defs = radial("core", [(0, "#ffd0c0", None), (0.5, "#ff4b3b", None),
                           (1, "#7a1010", None)])
    return Sprite(size, size, b, defs)


# ---------------------------------------------------------------------------
# [SECTION] Tiles (80 x 80)
# ---------------------------------------------------------------------------

T = 80
ROAD_W = 7  # kerb width


def grass_texture(seed, n=14, area=(2, 2, 76, 76)):
    rnd = random.Random(seed)
    x0, y0, w, h = area
    b = ""
    for _ in range(n):
        x = x0 + rnd.random() * w
        y = y0 + rnd.random() * h
        c = GRASS_L if rnd.random() < 0.6 else GRASS_D
        b += path(f"M{num(x)},{num(y)} l{num(-1.5)},{num(-4)} "
                  f"M{num(x)},{num(y)} l{num(0.2)},{num(-5)} "
                  f"M{num(x)},{num(y)} l{num(1.8)},{num(-3.8)}",
                  stroke=c, sw=1.1)
    return b


def tile_build():
    b = rect(0, 0, T, T, GRASS, stroke=None)
    b += grass_texture(11, 10)
    # concrete pad with a thin frame
    b += rect(8, 8, 64, 64, "url(#pad)", stroke="#2c3237", sw=2.5, rx=6)
    b += rect(12, 12, 56, 56, "none", stroke="#8f979e", sw=1.2, rx=4,
              stroke_opacity="0.55")
    # corner brackets
    for x, y, sx, sy in ((14, 14, 1, 1), (66, 14, -1, 1), (14, 66, 1, -1),
                         (66, 66, -1, -1)):
        b += path(f"M{num(x)},{num(y + 8 * sy)} L{num(x)},{num(y)} "
                  f"L{num(x + 8 * sx)},{num(y)}", stroke=AMBER, sw=2,
                  stroke_opacity="0.5")
    # expansion joints
    b += line(40, 16, 40, 64, "#5a6168", sw=1, cap="butt", opacity="0.6")
    b += line(16, 40, 64, 40, "#5a6168", sw=1, cap="butt", opacity="0.6")
    defs = linear("pad", [(0, "#666e75", None), (1, "#555c63", None)])
    return Sprite(T, T, b, defs)


def tile_decor():
    b = rect(0, 0, T, T, GRASS, stroke=None)
    b += ellipse(30, 52, 24, 16, GRASS_D, stroke=None, opacity="0.6")
    b += grass_texture(23, 22)
    for x, y, rx, ry, c in ((22, 26, 9, 7, "#6c7278"), (55, 50, 12, 8, "#767c82"),
                            (46, 22, 5, 4, "#61676d"), (20, 60, 4, 3, "#61676d")):
        b += ellipse(x, y, rx, ry, c, stroke=OUT, sw=2)
        b += ellipse(x - rx * 0.3, y - ry * 0.35, rx * 0.45, ry * 0.35,
                     "#9aa0a6", stroke=None, opacity="0.7")
    for x, y in ((62, 18), (34, 40), (66, 68)):
        b += circle(x, y, 2.2, AMBER_L, stroke=OUT, sw=1)
    return Sprite(T, T, b)


def tile_water():
    """Open water: nothing is built on it and no road crosses it. Seen from above, darker at
    the middle, with ripples; it reads at once as ground that takes no tower."""
    b = rect(0, 0, T, T, "url(#water)", stroke=None)
    for x, y, w in ((14, 18, 18), (44, 30, 22), (20, 52, 16), (52, 62, 18), (58, 12, 12)):
        b += path(f"M{num(x)},{num(y)} q{num(w / 4)},-4 {num(w / 2)},0 t{num(w / 2)},0",
                  stroke="#7fb6c9", sw=2, opacity="0.55")
    for x, y in ((30, 40), (64, 44), (10, 70)):
        b += circle(x, y, 1.6, "#a8d4e0", stroke=None, opacity="0.6")
    defs = linear("water", [(0, "#2f6f86", None), (0.5, "#27596d", None), (1, "#2f6f86", None)])
    return Sprite(T, T, b, defs)


def road_specks(seed):
    rnd = random.Random(seed)
    b = ""
    for _ in range(16):
        x, y = rnd.random() * T, rnd.random() * T
        c = ASPHALT_L if rnd.random() < 0.5 else ASPHALT_D
        b += circle(x, y, 0.8 + rnd.random() * 1.4, c, stroke=None)
    return b


# side names: U (top, y=0), D (bottom), L (left, x=0), R (right)
def kerb_side(side):
    w = ROAD_W
    if side == "U":
        return rect(0, 0, T, w, KERB, stroke=None) + line(0, w, T, w, KERB_D, sw=1.5, cap="butt")
    if side == "D":
        return rect(0, T - w, T, w, KERB, stroke=None) + line(0, T - w, T, T - w, KERB_D, sw=1.5, cap="butt")
    if side == "L":
        return rect(0, 0, w, T, KERB, stroke=None) + line(w, 0, w, T, KERB_D, sw=1.5, cap="butt")
    return rect(T - w, 0, w, T, KERB, stroke=None) + line(T - w, 0, T - w, T, KERB_D, sw=1.5, cap="butt")


CORNER_XY = {"UL": (0, 0), "UR": (T, 0), "DL": (0, T), "DR": (T, T)}


def inner_corner(corner):
    """A kerb nub where two open sides meet: keeps kerbs continuous."""
    x, y = CORNER_XY[corner]
    return circle(x, y, ROAD_W, KERB, stroke=None) + circle(
        x, y, ROAD_W, "none", stroke=KERB_D, sw=1.5)


def dash_h(y=40):
    return "".join(rect(x, y - 1.5, 20, 3, AMBER, stroke=None, opacity="0.55")
                   for x in (10, 50))


def dash_v(x=40):
    return "".join(rect(x - 1.5, y, 3, 20, AMBER, stroke=None, opacity="0.55")
                   for y in (10, 50))


def road_base(seed):
    return rect(0, 0, T, T, ASPHALT, stroke=None) + road_specks(seed)


def tile_road():
    """Plain road surface without kerbs: fits next to any road piece."""
    b = road_base(5)
    b += path("M12,30 Q30,24 44,34", stroke=ASPHALT_D, sw=2, opacity="0.7")
    b += path("M40,62 Q52,56 70,60", stroke=ASPHALT_D, sw=2, opacity="0.7")
    return Sprite(T, T, b)


def tile_straight(horizontal):
    b = road_base(7 if horizontal else 8)
    if horizontal:
        b += kerb_side("U") + kerb_side("D") + dash_h()
    else:
        b += kerb_side("L") + kerb_side("R") + dash_v()
    return Sprite(T, T, b)


def tile_corner(joins):
    """A bend joining the two named sides, e.g. 'DR' joins down and right."""
    vert, hor = joins[0], joins[1]          # 'U'/'D', 'L'/'R'
    closed_v = "D" if vert == "U" else "U"
    closed_h = "R" if hor == "L" else "L"
    outer = CORNER_XY[closed_v + closed_h]   # the far corner gets rounded
    inner = joins
    b = road_base(hash_seed(joins))
    # the outer bend: a grass wedge cut by a kerb arc of radius R
    R = 34
    ox, oy = outer
    sx = 1 if ox == 0 else -1
    sy = 1 if oy == 0 else -1
    a0 = (ox, oy + sy * R)
    a1 = (ox + sx * R, oy)
    sweep = 1 if sx * sy > 0 else 0
    wedge = (f"M{num(ox)},{num(oy)} L{num(a0[0])},{num(a0[1])} "
             f"A{R},{R} 0 0 {sweep} {num(a1[0])},{num(a1[1])} Z")
    # the two closed kerbs
    b += kerb_side(closed_v) + kerb_side(closed_h)
    b += path(wedge, fill=GRASS, stroke=None)
    # kerb along the arc
    r2 = R + ROAD_W / 2
    k0 = (ox, oy + sy * r2)
    k1 = (ox + sx * r2, oy)
    b += path(f"M{num(k0[0])},{num(k0[1])} A{num(r2)},{num(r2)} 0 0 {sweep} "
              f"{num(k1[0])},{num(k1[1])}", stroke=KERB, sw=ROAD_W,
              stroke_linecap="butt")
    r3 = R + ROAD_W
    k0 = (ox, oy + sy * r3)
    k1 = (ox + sx * r3, oy)
    b += path(f"M{num(k0[0])},{num(k0[1])} A{num(r3)},{num(r3)} 0 0 {sweep} "
              f"{num(k1[0])},{num(k1[1])}", stroke=KERB_D, sw=1.5)
    b += inner_corner(inner)
    # centre dashes along a quarter circle around the inner corner
    ix, iy = CORNER_XY[inner]
    b += arc_dashes(ix, iy, 40, vert, hor)
    return Sprite(T, T, b + grass_texture(hash_seed(joins) + 1, 3,
                                          area=wedge_area(outer)))


def wedge_area(outer):
    ox, oy = outer
    return (ox if ox == 0 else T - 10, oy if oy == 0 else T - 10, 8, 8)


def hash_seed(s):
    return sum(ord(ch) * (i + 1) for i, ch in enumerate(s))


def arc_dashes(ix, iy, r, vert, hor):
    """Centre-line dashes on the quarter circle of radius r around the inner
    corner (ix, iy), spaced to meet the straight pieces' dashes."""
    del vert, hor
    # ends of the quarter circle: on the vertical edge, then the horizontal
    a0 = math.atan2(0, 1 if ix == 0 else -1)       # point (ix +- r, iy)
    a1 = math.atan2(1 if iy == 0 else -1, 0)       # point (ix, iy +- r)
    d = a1 - a0
    while d > math.pi:
        d -= 2 * math.pi
    while d < -math.pi:
        d += 2 * math.pi
    length = abs(d) * r
    gap_end, dash, n = 10.0, 15.0, 2
    gap = (length - 2 * gap_end - n * dash) / (n - 1)
    b = ""
    pos = gap_end
    for _ in range(n):
        p = []
        for k in range(7):
            t = (pos + dash * k / 6) / length
            a = a0 + d * t
            p.append((ix + r * math.cos(a), iy + r * math.sin(a)))
        b += path(polyline_d(p), stroke=AMBER, sw=3, stroke_linecap="butt",
                  opacity="0.55")
        pos += dash + gap
    return b


def tile_cross():
    b = road_base(31)
    for c in ("UL", "UR", "DL", "DR"):
        b += inner_corner(c)
    # a painted box in the middle
    b += rect(26, 26, 28, 28, "none", stroke=AMBER, sw=2, opacity="0.5")
    return Sprite(T, T, b)


def tile_t(stem):
    """T junction: a through road plus a stem toward `stem` (U/D/L/R)."""
    closed = {"U": "D", "D": "U", "L": "R", "R": "L"}[stem]
    b = road_base(hash_seed("T" + stem))
    b += kerb_side(closed)
    if stem in "UD":
        b += dash_h(40 if True else 40)
        corners = [stem + "L", stem + "R"]
    else:
        b += dash_v()
        corners = ["U" + stem, "D" + stem]
    for c in corners:
        b += inner_corner(c)
    return Sprite(T, T, b)


def tile_end(open_side):
    """Dead end open toward one side, with a hazard-striped barrier."""
    b = road_base(hash_seed("E" + open_side))
    for s in "UDLR":
        if s != open_side:
            b += kerb_side(s)
    # barrier across the closed end, drawn for open='L' then rotated
    bar = rect(56, 14, 9, 52, AMBER, sw=2.5, rx=2)
    for k in range(4):
        y = 18 + k * 12
        bar += poly([(56.5, y), (64.5, y + 6), (64.5, y + 10), (56.5, y + 4)],
                    OUT, stroke=None)
    bar += dash_h_half()
    angle = {"L": 0, "U": 90, "R": 180, "D": 270}[open_side]
    b += group(bar, transform=rot(angle, 40, 40))
    return Sprite(T, T, b)


def dash_h_half():
    return rect(10, 38.5, 20, 3, AMBER, stroke=None, opacity="0.55")


def tile_exit():
    """Gate marker overlay: two posts, striped boom and an outward chevron."""
    b = ""
    for x in (8, 64):
        b += rect(x, 10, 8, 60, SLATE, sw=3, rx=2)
        b += circle(x + 4, 16, 2.5, "#ff4b3b", stroke=OUT, sw=1)
    b += rect(14, 36, 52, 8, AMBER, sw=2.5, rx=2)
    for k in range(5):
        x = 18 + k * 10
        b += poly([(x, 36.5), (x + 5, 36.5), (x + 1, 43.5), (x - 4, 43.5)],
                  OUT, stroke=None)
    for dy in (0, 12):
        b += path(f"M28,{58 + dy - 6} L40,{64 + dy - 6} L52,{58 + dy - 6}",
                  stroke=OUT, sw=6)
        b += path(f"M28,{58 + dy - 6} L40,{64 + dy - 6} L52,{58 + dy - 6}",
                  stroke="#ff5a4b", sw=3)
    return Sprite(T, T, b)


def tile_spawn():
    """Spawn portal overlay: swirling violet rings around a dark core."""
    b = circle(40, 40, 34, "url(#portal)", stroke=None)
    for i in range(3):
        r = 30 - 8 * i
        a0 = i * 50
        for k in range(3):
            a = math.radians(a0 + k * 120)
            a2 = a + math.radians(80)
            p0 = (40 + r * math.cos(a), 40 + r * math.sin(a))
            p1 = (40 + r * math.cos(a2), 40 + r * math.sin(a2))
            b += path(f"M{num(p0[0])},{num(p0[1])} A{r},{r} 0 0 1 "
                      f"{num(p1[0])},{num(p1[1])}",
                      stroke=PURPLE_L if i != 1 else "#ff7ad9", sw=3.2)
    b += circle(40, 40, 7, "#12081f", stroke=PURPLE_L, sw=2)
    defs = radial("portal", [(0, "#1a0b2e", 1), (0.6, PURPLE, 0.7),
                             (1, PURPLE, 0)])
    return Sprite(T, T, b, defs)


# ---------------------------------------------------------------------------
# [SECTION] UI
# ---------------------------------------------------------------------------

def ui_panel():
    b = rect(2, 2, 596, 396, "#11161b", stroke=SLATE_L, sw=3, rx=18,
             fill_opacity="0.88")
    b += rect(8, 8, 584, 384, "none", stroke=AMBER, sw=1.2, rx=13,
              stroke_opacity="0.35")
    return Sprite(600, 400, b)


def ui_button():
    b = rect(2, 2, 296, 86, "url(#btn)", stroke=AMBER, sw=4, rx=20)
    b += rect(12, 8, 276, 18, "#ffffff", stroke=None, rx=9, opacity="0.08")
    defs = linear("btn", [(0, "#4a5865", None), (1, "#26303a", None)])
    return Sprite(300, 90, b, defs)


def ui_button_small():
    b = circle(45, 45, 42, "url(#btns)", stroke=AMBER, sw=4)
    b += ellipse(45, 24, 26, 10, "#ffffff", stroke=None, opacity="0.08")
    defs = linear("btns", [(0, "#4a5865", None), (1, "#26303a", None)])
    return Sprite(90, 90, b, defs)


def ui_star():
    b = poly(star_points(48, 51, 44, 18), "#ffffff", stroke="#5a5a5a", sw=3.5)
    return Sprite(96, 96, b)


def ui_healthbar():
    return Sprite(100, 12, rect(0, 0, 100, 12, "#ffffff", stroke=None, rx=6))


def ui_healthbar_back():
    b = rect(0.75, 0.75, 98.5, 10.5, "#171b1f", stroke="#000000", sw=1.5, rx=5.25)
    return Sprite(100, 12, b)


def icon(body, defs=""):
    return Sprite(64, 64, body, defs)


def icon_energy():
    return icon(poly([(38, 4), (14, 36), (30, 36), (24, 60), (50, 26),
                      (34, 26), (42, 4)], AMBER_L, sw=3.5))


def icon_heart():
    d = ("M32,56 C14,44 6,34 6,22 C6,13 13,7 21,7 C26,7 30,10 32,14 "
         "C34,10 38,7 43,7 C51,7 58,13 58,22 C58,34 50,44 32,56 Z")
    return icon(path(d, fill="#e5484d", sw=3.5) +
                ellipse(20, 20, 6, 4, "#ffffff", stroke=None, opacity="0.35"))


def icon_wave():
    b = ""
    for i, c in enumerate((SLATE_LL, AMBER, "#e5484d")):
        y = 14 + i * 14
        b += path(f"M10,{y + 10} L32,{y} L54,{y + 10}", stroke=OUT, sw=10)
        b += path(f"M10,{y + 10} L32,{y} L54,{y + 10}", stroke=c, sw=5)
    return icon(b)


def icon_token():
    b = poly(regular(32, 32, 27, 6, 30), PURPLE, sw=3.5)
    b += poly(regular(32, 32, 19, 6, 30), "none", stroke=PURPLE_L, sw=2)
    b += ellipse(32, 32, 9, 7, WHITE, sw=2)
    b += circle(32, 32, 4, TEAL, stroke=None)
    b += circle(32, 32, 1.8, OUT, stroke=None)
    return icon(b)


def icon_pause():
    return icon(rect(14, 10, 12, 44, WHITE, sw=3, rx=3) +
                rect(38, 10, 12, 44, WHITE, sw=3, rx=3))


def icon_play():
    return icon(poly([(18, 8), (54, 32), (18, 56)], WHITE, sw=3.5))


def icon_close():
    d = "M14,14 L50,50 M50,14 L14,50"
    return icon(path(d, stroke=OUT, sw=14) + path(d, stroke=WHITE, sw=8))


def icon_upgrade():
    b = poly([(32, 5), (56, 30), (42, 30), (42, 58), (22, 58), (22, 30),
              (8, 30)], "#6fcf5a", sw=3.5)
    b += line(27, 36, 27, 52, "#ffffff", sw=2.5, opacity="0.35")
    return icon(b)


def coin(cx, cy, r, fill=AMBER, rim=AMBER_D):
    return (circle(cx, cy, r, fill, sw=3) +
            circle(cx, cy, r * 0.66, "none", stroke=rim, sw=2) +
            rect(cx - r * 0.12, cy - r * 0.38, r * 0.24, r * 0.76, rim,
                 stroke=None))


def icon_sell():
    b = coin(28, 36, 22)
    b += circle(47, 17, 13, "#e5484d", sw=3)
    b += rect(40, 15, 14, 4.5, WHITE, stroke=None, rx=1.5)
    return icon(b)


def icon_money():
    b = ""
    for i in range(3):
        b += ellipse(32, 50 - i * 9, 22, 8, AMBER, sw=3)
        b += ellipse(32, 48 - i * 9, 15, 4, "none", stroke=AMBER_D, sw=1.5)
    b += coin(44, 20, 13, AMBER_L)
    return icon(b)


def icon_lock():
    b = path("M20,30 L20,20 A12,12 0 0 1 44,20 L44,30", stroke=OUT, sw=11)
    b += path("M20,30 L20,20 A12,12 0 0 1 44,20 L44,30", stroke=SLATE_LL, sw=5)
    b += rect(12, 28, 40, 30, AMBER, sw=3.5, rx=5)
    b += circle(32, 40, 4.5, OUT, stroke=None)
    b += rect(30, 40, 4, 10, OUT, stroke=None)
    return icon(b)


def icon_globe():
    b = circle(32, 32, 26, "#3a7ca5", sw=3.5)
    b += ellipse(32, 32, 11, 26, "none", stroke=WHITE, sw=2.2)
    b += line(32, 6, 32, 58, WHITE, sw=2.2)
    b += line(6, 32, 58, 32, WHITE, sw=2.2)
    b += path("M11,19 Q32,26 53,19 M11,45 Q32,38 53,45", stroke=WHITE, sw=2.2)
    b += circle(32, 32, 26, "none", stroke=OUT, sw=3.5)
    return icon(b)


def speaker():
    return poly([(8, 24), (20, 24), (34, 10), (34, 54), (20, 40), (8, 40)],
                WHITE, sw=3.5)


def icon_sound():
    b = speaker()
    for r in (9, 18):
        p = [(34 + r * math.cos(math.radians(a)), 32 + r * math.sin(math.radians(a)))
             for a in range(-50, 51, 10)]
        b += path(polyline_d(p), stroke=OUT, sw=9)
        b += path(polyline_d(p), stroke=WHITE, sw=4.5)
    return icon(b)


def icon_music():
    b = path("M24,46 L24,12 L52,6 L52,40", stroke=OUT, sw=9)
    b += path("M24,46 L24,12 L52,6 L52,40", stroke=WHITE, sw=4)
    b += path("M24,16 L52,10", stroke=WHITE, sw=6)
    b += ellipse(17, 47, 9, 7, WHITE, sw=3)
    b += ellipse(45, 41, 9, 7, WHITE, sw=3)
    return icon(b)


def icon_link():
    b = ""
    for cx, cy in ((22, 42), (42, 22)):
        g = rect(cx - 16, cy - 8, 32, 16, "none", stroke=OUT, sw=10, rx=8)
        g += rect(cx - 16, cy - 8, 32, 16, "none", stroke=WHITE, sw=4.5, rx=8)
        b += group(g, transform=rot(-45, cx, cy))
    return icon(b)


def icon_trash():
    b = rect(14, 18, 36, 40, SLATE_LL, sw=3.5, rx=4)
    for x in (24, 32, 40):
        b += line(x, 26, x, 50, OUT, sw=2.5)
    b += rect(9, 11, 46, 8, WHITE, sw=3, rx=2)
    b += rect(25, 5, 14, 7, WHITE, sw=3, rx=2)
    return icon(b)


def icon_quit():
    b = rect(8, 6, 30, 52, SLATE_LL, sw=3.5, rx=3)
    b += rect(14, 12, 18, 40, SLATE_D, stroke=None)
    b += circle(28, 33, 2.2, AMBER, stroke=None)
    b += poly([(34, 26), (46, 26), (46, 18), (60, 32), (46, 46), (46, 38),
               (34, 38)], "#e5484d", sw=3)
    return icon(b)


def icon_none():
    b = circle(32, 32, 24, "none", stroke=OUT, sw=11)
    b += circle(32, 32, 24, "none", stroke=WHITE, sw=5)
    b += path("M15,49 L49,15", stroke=OUT, sw=11)
    b += path("M15,49 L49,15", stroke=WHITE, sw=5)
    return icon(b)


def icon_edit():
    b = rect(6, 26, 32, 32, SLATE_D, stroke=OUT, sw=3, rx=3)
    b += path("M6,42 L38,42 M22,26 L22,58", stroke=SLATE_LL, sw=2)
    pencil = rect(27, -2, 12, 44, AMBER, sw=3, rx=2)
    pencil += poly([(27, 42), (39, 42), (33, 54)], "#e8d2a8", sw=3)
    pencil += rect(27, -2, 12, 8, "#e5484d", sw=3, rx=2)
    b += group(pencil, transform=rot(40, 33, 26))
    return icon(b)


def icon_restart():
    p_ = [(32 + 20 * math.cos(math.radians(a)), 32 + 20 * math.sin(math.radians(a)))
          for a in range(-60, 211, 10)]
    b = path(polyline_d(p_), stroke=OUT, sw=12)
    b += path(polyline_d(p_), stroke=WHITE, sw=6)
    ex, ey = p_[0]
    b += poly([(ex - 12, ey - 4), (ex + 6, ey - 12), (ex + 4, ey + 8)], WHITE,
              sw=3)
    return icon(b)


def icon_home():
    b = poly([(32, 6), (58, 30), (50, 30), (50, 58), (14, 58), (14, 30),
              (6, 30)], WHITE, sw=3.5)
    b += rect(26, 38, 12, 20, SLATE, sw=2.5, rx=1)
    return icon(b)


def icon_next():
    b = ""
    for x in (10, 32):
        b += poly([(x, 12), (x + 22, 32), (x, 52)], WHITE, sw=3.5)
    return icon(b)


def icon_page(forward):
    """One chevron: to the next page of the level select, or (mirrored) the one before."""
    pts = [(22, 10), (44, 32), (22, 54)] if forward else [(42, 10), (20, 32), (42, 54)]
    d = polyline_d(pts)
    return icon(path(d, stroke=OUT, sw=16) + path(d, stroke=WHITE, sw=9))


def icon_info():
    """A round "i": the page of a level."""
    b = circle(32, 32, 27, "#3b82c4", sw=3.5)
    b += circle(32, 18, 5, WHITE, stroke=None)
    b += rect(27, 27, 10, 24, WHITE, stroke=None, rx=3)
    return icon(b)


def ui_dot():
    """A page's dot under the level select: white, tinted by the image."""
    return icon(circle(32, 32, 26, WHITE, stroke=OUT, sw=4))


def icon_target():
    b = circle(32, 32, 20, "none", stroke=OUT, sw=9)
    b += circle(32, 32, 20, "none", stroke="#e5484d", sw=4)
    for x1, y1, x2, y2 in ((32, 2, 32, 20), (32, 44, 32, 62), (2, 32, 20, 32),
                           (44, 32, 62, 32)):
        b += line(x1, y1, x2, y2, OUT, sw=8)
        b += line(x1, y1, x2, y2, WHITE, sw=3.5)
    b += circle(32, 32, 4, "#e5484d", sw=2)
    return icon(b)


def tile_waypoint():
    """Waypoint flag for the editor: white so each route can tint it."""
    b = ellipse(14, 36, 8, 3, "#000000", stroke=None, opacity="0.35")
    b += line(14, 36, 14, 6, OUT, sw=5)
    b += line(14, 36, 14, 6, SLATE_LL, sw=2.5)
    b += path("M15,6 L34,11 L15,19 Z", fill="#ffffff", sw=2.5)
    return Sprite(40, 40, b)


def tile_editor_cell():
    """An empty square of the editor grid."""
    b = rect(0, 0, T, T, "#1c2329", stroke=None)
    b += rect(1, 1, T - 2, T - 2, "none", stroke=SLATE_L, sw=2, opacity="0.8")
    b += path("M36,40 L44,40 M40,36 L40,44", stroke=SLATE_L, sw=1.5)
    return Sprite(T, T, b)


def logo_shield():
    """The logo's shield bearing a grid and a turret (x 162..350, y 14..242)."""
    shield = ("M256,14 L350,44 L350,120 C350,180 306,218 256,242 "
              "C206,218 162,180 162,120 L162,44 Z")
    b = path(shield, fill="url(#shield)", stroke=OUT, sw=8)
    b += path(shield, fill="none", stroke=AMBER, sw=4)
    # grid on the shield
    for x in (208, 240, 272, 304):
        b += line(x, 52, x, 200, SLATE_LL, sw=2, opacity="0.55")
    for y in (76, 108, 140, 172):
        b += line(176, y, 336, y, SLATE_LL, sw=2, opacity="0.55")
    # the turret
    b += rect(248, 62, 16, 58, STEEL, sw=4, rx=3)
    b += circle(256, 134, 36, OLIVE, sw=6)
    b += circle(256, 134, 22, OLIVE_L, stroke=None)
    b += circle(256, 134, 10, AMBER, sw=4)
    return b, linear("shield", [(0, "#4b5966", None), (1, "#1d242b", None)])


def ui_logo():
    """Emblem: a shield bearing a grid and a turret, chevron wings aside."""
    b = ""
    for side in (-1, 1):
        for k in range(3):
            x0 = 256 + side * (110 + k * 38)
            d = (f"M{x0},{70 + k * 10} L{x0 + side * 50},{128} "
                 f"L{x0},{186 - k * 10}")
            b += path(d, stroke=OUT, sw=22)
            b += path(d, stroke=OLIVE_L if k else AMBER, sw=13)
    shield, defs = logo_shield()
    return Sprite(512, 256, b + shield, defs)


def ui_app_icon():
    """The program's icon: the logo's shield on a rounded dark tile, square."""
    shield, defs = logo_shield()
    b = rect(8, 8, 240, 240, "#222a31", stroke=OUT, sw=6, rx=44)
    b += rect(14, 14, 228, 228, "none", stroke=OLIVE_D, sw=3, rx=39)
    # the shield spans x 162..350, y 14..242 in the logo; scale it into the tile
    b += group(shield, transform="translate(128 128) scale(0.86) translate(-256 -128)")
    return Sprite(256, 256, b, defs)


def ui_menu_background():
    """A dark tactical map: grid, contour lines and a winding road."""
    W, H = 1920, 1080
    b = rect(0, 0, W, H, "#10151a", stroke=None)
    rnd = random.Random(7)
    # contour rings around a few hills
    for cx, cy, n in ((420, 300, 6), (1500, 760, 7), (1250, 210, 4),
                      (260, 880, 4)):
        for k in range(n):
            r = 40 + k * 42
            pts_ = []
            for i in range(18):
                a = 2 * math.pi * i / 18
                rr = r * (1 + 0.16 * math.sin(3 * a + k) + 0.06 * rnd.random())
                pts_.append((cx + rr * math.cos(a), cy + 0.75 * rr * math.sin(a)))
            d = "M" + " L".join(f"{num(x)},{num(y)}" for x, y in pts_) + " Z"
            b += path(d, stroke="#1d2a31", sw=2)
    # grid
    d = "".join(f"M{x},0 L{x},{H} " for x in range(0, W + 1, 80))
    d += "".join(f"M0,{y} L{W},{y} " for y in range(0, H + 1, 80))
    b += path(d.strip(), stroke="#1a2229", sw=1.5)
    # the road
    road = ("M-20,620 C240,600 360,420 620,460 C860,500 900,760 1160,740 "
            "C1400,720 1420,420 1640,400 C1780,388 1860,470 1940,500")
    b += path(road, stroke="#0b0e11", sw=86)
    b += path(road, stroke="#262d33", sw=70)
    b += path(road, stroke=AMBER, sw=4, opacity="0.25",
              stroke_dasharray="30 30")
    # tower pads along the road
    for x, y in ((520, 340), (760, 610), (1040, 880), (1300, 590), (1560, 290),
                 (300, 700)):
        b += rect(x - 34, y - 34, 68, 68, "none", stroke=OLIVE_L, sw=3, rx=6,
                  opacity="0.35")
        b += circle(x, y, 10, AMBER, stroke=None, opacity="0.25")
    b += rect(0, 0, W, H, "url(#vignette)", stroke=None)
    defs = radial("vignette", [(0, "#000000", 0), (0.7, "#000000", 0.15),
                               (1, "#000000", 0.7)], r=0.75)
    return Sprite(W, H, b, defs)


def ui_monitor():
    b = rect(2, 2, 356, 216, SLATE_D, stroke=OUT, sw=4, rx=14)
    b += rect(14, 14, 332, 180, "url(#screen)", stroke="#0c1410", sw=3, rx=8)
    # scan lines
    d = "".join(f"M18,{y} L342,{y} " for y in range(22, 192, 8))
    b += path(d.strip(), stroke="#9cff9c", sw=1, opacity="0.08")
    # soldier silhouette: helmet, shoulders, rifle
    sil = "#8df0a0"
    b += path("M110,194 C110,150 140,132 180,132 C220,132 250,150 250,194 Z",
              fill=sil, stroke=None, opacity="0.85")
    b += path("M150,84 A30,30 0 0 1 210,84 L212,96 L148,96 Z", fill=sil,
              stroke=None, opacity="0.85")
    b += ellipse(180, 108, 24, 26, sil, stroke=None, opacity="0.85")
    b += rect(156, 98, 48, 8, "#10301c", stroke=None, rx=3)
    b += poly([(222, 194), (262, 118), (270, 122), (236, 194)], sil,
              stroke=None, opacity="0.7")
    # corner brackets and status lights
    for x, y, sx, sy in ((22, 22, 1, 1), (338, 22, -1, 1), (22, 186, 1, -1),
                         (338, 186, -1, -1)):
        b += path(f"M{x},{y + 18 * sy} L{x},{y} L{x + 18 * sx},{y}",
                  stroke="#9cff9c", sw=2.5, opacity="0.7")
    for i, c in enumerate(("#5fdc6a", AMBER, "#e5484d")):
        b += circle(300 + i * 16, 206, 4, c, stroke=OUT, sw=1.5)
    b += rect(20, 201, 90, 10, SLATE, stroke=OUT, sw=1.5, rx=3)
    defs = radial("screen", [(0, "#1c4a2c", None), (1, "#08170e", None)],
                  r=0.7)
    return Sprite(360, 220, b, defs)


def ui_alarm(frame):
    """New-wave banner: hazard bands, inward chevrons and a warning sign at
    each end; the middle stays dark so a translated label can sit on it.

    Frames 0 and 2 are lit, 1 is dim and 3 is empty (the banner is gone when
    the flash ends).
    """
    W, H = 800, 140
    if frame == 3:
        return Sprite(W, H, rect(0, 0, W, H, "#000000", stroke=None,
                                 opacity="0"))
    lit = frame != 1
    amber = AMBER if lit else "#8a5a1c"
    red = "#e0363e" if lit else "#6e1c20"
    white = WHITE if lit else "#9a968c"
    b = ""
    if lit:
        b += rect(0, 0, W, H, "url(#alarmglow)", stroke=None)
    b += rect(4, 10, W - 8, H - 20, "#0e1114", stroke=OUT, sw=4,
              fill_opacity="0.92")
    # hazard bands along the top and bottom
    for band_y in (14, H - 38):
        b += rect(8, band_y, W - 16, 24, amber, stroke=None)
        d = ""
        for x in range(-16, W, 44):
            d += (f"M{max(8, x)},{band_y} L{min(W - 8, x + 22)},{band_y} "
                  f"L{min(W - 8, max(8, x + 8))},{band_y + 24} "
                  f"L{max(8, x - 14)},{band_y + 24} Z ")
        b += path(d.strip(), fill=OUT, stroke=None)
        b += rect(8, band_y, W - 16, 24, "none", stroke=OUT, sw=2)
    # warning signs at both ends, chevrons pointing in toward the middle
    for side in (-1, 1):
        cx = 400 + side * 340
        b += poly([(cx, 44), (cx + 30, 96), (cx - 30, 96)], red, stroke=OUT,
                  sw=4)
        b += poly([(cx - 4, 58), (cx + 4, 58), (cx + 2.5, 80), (cx - 2.5, 80)],
                  white, stroke=None)
        b += circle(cx, 88, 3.8, white, stroke=None)
        for k in range(3):
            x = 400 + side * (280 - k * 40)
            d = f"M{x + side * 14},52 L{x},70 L{x + side * 14},88"
            b += path(d, stroke=red, sw=10)
    defs = radial("alarmglow", [(0, "#ff5030", 0.35), (0.7, "#ff5030", 0.12),
                                (1, "#ff5030", 0)]) if lit else ""
    return Sprite(W, H, b, defs)


def ui_dropdown():
    b = rect(2, 2, 296, 66, "#1b2229", stroke=SLATE_LL, sw=3, rx=12)
    b += rect(232, 8, 58, 54, SLATE, stroke=None, rx=9)
    b += path("M248,28 L261,42 L274,28", stroke=AMBER, sw=5)
    return Sprite(300, 70, b)


def ui_slider_back():
    return Sprite(400, 20, rect(1.5, 3, 397, 14, "#1b2229", stroke=SLATE_LL,
                                sw=2.5, rx=7))


def ui_slider_handle():
    b = circle(20, 20, 17, AMBER, sw=3.5)
    b += circle(20, 20, 7, AMBER_L, stroke=AMBER_D, sw=2)
    return Sprite(40, 40, b)


def ui_shop_item():
    b = rect(3, 3, 254, 294, "#f2f2ee", stroke="#9ea4aa", sw=4, rx=18)
    b += rect(14, 14, 232, 160, "#dfe2e4", stroke=None, rx=12)
    b += rect(14, 186, 232, 4, "#c9ced2", stroke=None, rx=2)
    return Sprite(260, 300, b)


def ui_shop_item_tall():
    # The phone's lobby card: the same look, with room for a two-line name and five lines of
    # description at the phone's text size.
    b = rect(3, 3, 354, 434, "#f2f2ee", stroke="#9ea4aa", sw=4, rx=18)
    b += rect(14, 14, 332, 306, "#dfe2e4", stroke=None, rx=12)
    b += rect(14, 332, 332, 4, "#c9ced2", stroke=None, rx=2)
    return Sprite(360, 440, b)


def ui_shop_item_phone():
    # The phone's tower shop item: the picture and name above the line, three lines of stats
    # and the price below it.
    b = rect(3, 3, 330, 354, "#f2f2ee", stroke="#9ea4aa", sw=4, rx=18)
    b += rect(12, 12, 312, 140, "#dfe2e4", stroke=None, rx=12)
    b += rect(12, 158, 312, 4, "#c9ced2", stroke=None, rx=2)
    return Sprite(336, 360, b)


# ---------------------------------------------------------------------------
# [SECTION] Level editor
# ---------------------------------------------------------------------------

# One colour per route of the editor (routes 1, 2, 3): the palette's waypoint and
# spawn-point buttons carry them.
ROUTE_COLOURS = ("#5fc8ff", "#f0a030", "#ff6fb5")
ROUTE_DARK = ("#1d6d96", "#8a5410", "#8e2f62")


def digit_d(n, x, y, w, h):
    """A digit 1, 2 or 3 as a stroked path in the box (x, y, w, h): the rasteriser
    has no text."""
    l, r, t, b, m = x, x + w, y, y + h, y + h / 2
    if n == 1:
        return (f"M{num(l + w * 0.25)},{num(t + h * 0.2)} L{num(l + w * 0.6)},{num(t)} "
                f"L{num(l + w * 0.6)},{num(b)}")
    if n == 2:
        return (f"M{num(l)},{num(t)} L{num(r)},{num(t)} L{num(r)},{num(m)} "
                f"L{num(l)},{num(m)} L{num(l)},{num(b)} L{num(r)},{num(b)}")
    return (f"M{num(l)},{num(t)} L{num(r)},{num(t)} L{num(r)},{num(b)} L{num(l)},{num(b)} "
            f"M{num(l + w * 0.2)},{num(m)} L{num(r)},{num(m)}")


def inked_digit(n, x, y, w, h, colour=WHITE, width=5):
    d = digit_d(n, x, y, w, h)
    return path(d, stroke=OUT, sw=width + 5) + path(d, stroke=colour, sw=width)


def tile_editor_ground():
    """An empty square of the editor's board: the battle's grass with a faint frame,
    so an edited level looks like a campaign one."""
    b = rect(0, 0, T, T, GRASS, stroke=None)
    b += grass_texture(41, 9)
    b += rect(1, 1, T - 2, T - 2, "none", stroke=GRASS_L, sw=2, opacity="0.55")
    return Sprite(T, T, b)


def tile_editor_waypoint():
    """A placed waypoint: a survey marker. Its arrow turns with the route's angle."""
    b = circle(40, 40, 17, "#000000", stroke=None, opacity="0.3")
    b += circle(40, 38, 15, WHITE, stroke=OUT, sw=3)
    b += circle(40, 38, 9, AMBER, stroke=OUT, sw=2)
    b += poly([(40, 13), (47, 24), (33, 24)], AMBER_L, stroke=OUT, sw=2.5)
    b += circle(40, 38, 3, OUT, stroke=None)
    return Sprite(T, T, b)


def tile_editor_off_road():
    """Over a cell that a route crosses off the road: a dashed red frame, lightly hatched, so
    the road and the flags beneath still show."""
    b = ""
    for k in range(16, 144, 14):
        # The diagonal x + y = k within the frame's inside, 8..72.
        x1, y1 = max(8, k - 72), min(72, k - 8)
        x2, y2 = min(72, k - 8), max(8, k - 72)
        if x2 - x1 > 2:
            b += line(x1, y1, x2, y2, RED_L, sw=3, opacity="0.55")
    b += rect(5, 5, 70, 70, "none", stroke=OUT, sw=7, rx=9, opacity="0.6")
    b += rect(5, 5, 70, 70, "none", stroke=RED_L, sw=4, rx=9, **{"stroke-dasharray": "12 6"})
    return Sprite(T, T, b)


def tile_editor_cell_mark():
    """The cell that the rotate-or-remove bar acts on: an amber frame round it."""
    b = rect(4, 4, 72, 72, "none", stroke=OUT, sw=9, rx=10)
    b += rect(4, 4, 72, 72, "none", stroke=AMBER_L, sw=5, rx=10)
    return Sprite(T, T, b)


def ui_editor_flag(route):
    """Palette icon: the waypoint pennant of a route, in its colour with its number."""
    c, cd = ROUTE_COLOURS[route - 1], ROUTE_DARK[route - 1]
    b = line(14, 58, 14, 6, OUT, sw=7)
    b += line(14, 58, 14, 6, STEEL, sw=3)
    b += path("M16,7 L58,14 L16,32 Z", fill=c, stroke=OUT, sw=3)
    b += path("M16,24 L38,24 L16,32 Z", fill=cd, stroke=None, opacity="0.5")
    b += inked_digit(route, 34, 36, 16, 22, c, 4.5)
    return icon(b)


def ui_editor_spawn(route):
    """Palette icon: a spawn portal ringed in its route's colour, with its number."""
    c = ROUTE_COLOURS[route - 1]
    b = circle(32, 32, 27, "url(#sp)", stroke=c, sw=6)
    b += circle(32, 32, 27, "none", stroke=OUT, sw=2)
    b += inked_digit(route, 24, 19, 16, 26, c, 5)
    defs = radial("sp", [(0, "#12081f", 1), (0.7, PURPLE, 1), (1, PURPLE_D, 1)])
    return icon(b, defs)


def ui_editor_slot():
    """Square palette button."""
    b = rect(2, 2, 92, 92, "url(#slot)", stroke=SLATE_LL, sw=3, rx=14)
    b += rect(10, 7, 76, 14, "#ffffff", stroke=None, rx=7, opacity="0.07")
    defs = linear("slot", [(0, "#3a4652", None), (1, "#222a32", None)])
    return Sprite(96, 96, b, defs)


def ui_editor_field():
    """The box of a drop-down: the runtime draws the list's arrow over its right end."""
    b = rect(2, 2, 296, 66, "#1b2229", stroke=SLATE_LL, sw=3, rx=12)
    b += rect(232, 8, 58, 54, SLATE, stroke=None, rx=9)
    return Sprite(300, 70, b)


def ui_editor_selected():
    """The frame around the palette button whose choice is active."""
    b = rect(3, 3, 90, 90, "none", stroke=AMBER_L, sw=6, rx=14)
    b += rect(3, 3, 90, 90, "none", stroke=OUT, sw=1.5, rx=14)
    return Sprite(96, 96, b)


def ui_editor_placed():
    """Badge on a spawn-point button whose spawn point already stands on the board."""
    b = circle(20, 20, 17, "#3da35d", stroke=OUT, sw=3)
    b += path("M11,20 L18,27 L30,13", stroke=WHITE, sw=5)
    return Sprite(40, 40, b)


def ui_icon_rotate():
    p_ = [(32 + 20 * math.cos(math.radians(a)), 32 + 20 * math.sin(math.radians(a)))
          for a in range(180, 451, 10)]
    b = path(polyline_d(p_), stroke=OUT, sw=12)
    b += path(polyline_d(p_), stroke=WHITE, sw=6)
    ex, ey = p_[-1]
    b += poly([(ex - 2, ey - 12), (ex + 12, ey), (ex - 2, ey + 12)], WHITE, sw=3)
    return icon(b)


def editor_art(s):
    s["Tiles/EditorGround"] = tile_editor_ground()
    # the battle's build pad, hung from its middle: the editor places it at a cell's centre
    s["Tiles/EditorTowerPlace"] = tile_build()
    s["Tiles/EditorWaypoint"] = tile_editor_waypoint()
    s["Tiles/EditorOffRoad"] = tile_editor_off_road()
    s["Tiles/EditorCellMark"] = tile_editor_cell_mark()
    for r in (1, 2, 3):
        s[f"UI/EditorWaypoint{r}"] = ui_editor_flag(r)
        s[f"UI/EditorSpawn{r}"] = ui_editor_spawn(r)
    s["UI/EditorSlot"] = ui_editor_slot()
    s["UI/EditorField"] = ui_editor_field()
    s["UI/EditorSelected"] = ui_editor_selected()
    s["UI/EditorPlaced"] = ui_editor_placed()
    s["UI/IconRotate"] = ui_icon_rotate()


# ---------------------------------------------------------------------------
# [SECTION] The catalogue of files
# ---------------------------------------------------------------------------

def build():
    """Returns {resource path: Sprite} and {animation set name: triggers}."""
    s = {}
    a = {}

    s["TowerSprites/SMG-Tower"] = tower_smg()
    s["TowerSprites/GL-Tower"] = tower_gl()
    s["TowerSprites/VRK-489"] = tower_vrk489()
    s["TowerSprites/TeslaTower"] = tower_tesla()
    for k in ("Nu-7", "Vega-5", "Eta-10"):
        s["TowerSprites/" + k] = soldier(k)
    s["TowerSprites/Barrel"] = barrel(0, 0)
    s["TowerSprites/Barrel_000"] = barrel(5, 1.0)
    s["TowerSprites/Barrel_001"] = barrel(3, 0.6)
    s["TowerSprites/Barrel_002"] = barrel(1, 0)
    s["TowerSprites/RangeCircle"] = range_circle()
    a["Barrel"] = {"AT Turret": frames("TowerSprites/Barrel_{:03d}", 3, 20,
                                       False)}
    s["ProjectilesSprite/emptyProjectile"] = projectile()
    s["Effects/Burst"] = effect_burst()

    def run(folder, trigger, maker, fps):
        for i, ph in enumerate(PHASES):
            s[f"{folder}/Run_{i:03d}"] = maker(ph)
        name = folder.split("/")[-1]
        a[name] = {trigger: frames(folder + "/Run_{:03d}", 4, fps, True)}

    run("EnemySprites/VRK-019-2", "vrk019-2run", vrk019, 8)
    run("EnemySprites/VRK-831", "vrk-831run", vrk831, 12)
    run("EnemySprites/VRK-1637/VRK-1637-1", "vrk-1637-1run",
        lambda p: vrk1637("1", p), 8)
    run("EnemySprites/VRK-1637/VRK-1637-2", "vrk-1637-2run",
        lambda p: vrk1637("2", p), 8)
    for lv in ("3A", "3B", "3C"):
        s[f"EnemySprites/VRK-1637/VRK-1637-{lv}/Run_000"] = vrk1637(lv, 0.6)
    run("EnemySprites/VRK-059", "vrk-059-run", vrk059, 7)
    s["EnemySprites/BRDM/BRDM"] = brdm()
    s["EnemySprites/Boomerang/Boomerang"] = boomerang()
    run("EnemySprites/UndyingDroid", "UndyingDroid_run", droid, 6)
    s["EnemySprites/UndyingDroid/Down"] = droid(0, down=True)
    a["UndyingDroid"]["UndyingDroid_down"] = {
        "frames": ["EnemySprites/UndyingDroid/Down"], "fps": 1, "loop": False}

    s["Tiles/Build"] = tile_build()
    s["Tiles/Decor"] = tile_decor()
    s["Tiles/Water"] = tile_water()
    s["Tiles/Road"] = tile_road()
    s["Tiles/RoadH"] = tile_straight(True)
    s["Tiles/RoadV"] = tile_straight(False)
    for c in ("UL", "UR", "DL", "DR"):
        s["Tiles/RoadCorner" + c] = tile_corner(c)
    s["Tiles/RoadCorner"] = tile_corner("DR")
    s["Tiles/RoadCross"] = tile_cross()
    for stem in "UDLR":
        s["Tiles/RoadT" + stem] = tile_t(stem)
    s["Tiles/RoadT"] = tile_t("D")
    for side in "UDLR":
        s["Tiles/RoadEnd" + side] = tile_end(side)
    s["Tiles/RoadEnd"] = tile_end("L")
    # The battle grid puts each cell's origin on its top-left corner, so that the top-left
    # cell's origin on the screen's top-left corner shows the whole cell (markers and editor
    # pieces below keep the centre).
    for name in [n for n in s if n.startswith("Tiles/")]:
        s[name].pivot = [0, 1]
    s["Tiles/Exit"] = tile_exit()
    s["Tiles/Waypoint"] = tile_waypoint()
    s["Tiles/EditorCell"] = tile_editor_cell()
    s["Tiles/Spawn"] = tile_spawn()

    s["UI/Panel"] = ui_panel()
    s["UI/Button"] = ui_button()
    s["UI/ButtonSmall"] = ui_button_small()
    s["UI/Star"] = ui_star()
    s["UI/HealthBar"] = ui_healthbar()
    s["UI/HealthBarBack"] = ui_healthbar_back()
    for name, fn in (("Energy", icon_energy), ("Heart", icon_heart),
                     ("Wave", icon_wave), ("Token", icon_token),
                     ("Pause", icon_pause), ("Play", icon_play),
                     ("Close", icon_close), ("Upgrade", icon_upgrade),
                     ("Sell", icon_sell), ("Money", icon_money),
                     ("Lock", icon_lock), ("Globe", icon_globe),
                     ("Sound", icon_sound), ("Music", icon_music),
                     ("Link", icon_link), ("Trash", icon_trash),
                     ("Quit", icon_quit), ("None", icon_none),
                     ("Edit", icon_edit), ("Restart", icon_restart),
                     ("Home", icon_home), ("Next", icon_next),
                     ("Target", icon_target), ("Info", icon_info),
                     ("PageNext", lambda: icon_page(True)),
                     ("PagePrevious", lambda: icon_page(False))):
        s["UI/Icon" + name] = fn()
    s["UI/Logo"] = ui_logo()
    s["UI/AppIcon"] = ui_app_icon()
    s["UI/MenuBackground"] = ui_menu_background()
    s["UI/Monitor"] = ui_monitor()
    for i in range(4):
        s[f"UI/Alarm_{i:03d}"] = ui_alarm(i)
    a["Alarm"] = {"NewWave": {
        "frames": [f"UI/Alarm_{i:03d}" for i in (0, 1, 2, 1, 0, 1, 2, 3)],
        "fps": 6, "loop": False}}
    s["UI/Dropdown"] = ui_dropdown()
    s["UI/SliderBack"] = ui_slider_back()
    s["UI/SliderHandle"] = ui_slider_handle()
    s["UI/ShopItem"] = ui_shop_item()
    s["UI/Dot"] = ui_dot()
    s["UI/ShopItemTall"] = ui_shop_item_tall()
    s["UI/ShopItemPhone"] = ui_shop_item_phone()
    editor_art(s)
    return s, a


def frames(pattern, n, fps, loop):
    return {"frames": [pattern.format(i) for i in range(n)], "fps": fps,
            "loop": loop}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(here, "..", "assets",
                                                  "Resources"))
    args = ap.parse_args()
    sprites, anims = build()
    count = 0
    for rpath, spr in sorted(sprites.items()):
        fn = os.path.join(args.out, rpath + ".svg")
        os.makedirs(os.path.dirname(fn), exist_ok=True)
        with open(fn, "w", encoding="utf-8", newline="\n") as f:
            f.write(spr.svg())
        side = os.path.join(args.out, rpath + ".sprite.json")
        if spr.ppu or spr.pivot:
            meta = {}
            if spr.ppu:
                meta["pixelsPerUnit"] = spr.ppu
            meta["pivot"] = spr.pivot or [0.5, 0.5]
            with open(side, "w", encoding="utf-8", newline="\n") as f:
                f.write(json.dumps(meta) + "\n")
        elif os.path.exists(side):
            os.remove(side)
        count += 1
    for name, triggers in sorted(anims.items()):
        for t in triggers.values():
            for fr in t["frames"]:
                assert fr in sprites, f"animation {name} names missing {fr}"
        fn = os.path.join(args.out, "Animations", name + ".anim.json")
        os.makedirs(os.path.dirname(fn), exist_ok=True)
        with open(fn, "w", encoding="utf-8", newline="\n") as f:
            f.write(json.dumps({"triggers": triggers}, indent=2) + "\n")
    print(f"wrote {count} sprites and {len(anims)} animation sets to "
          f"{os.path.normpath(args.out)}")


if __name__ == "__main__":
    main()
