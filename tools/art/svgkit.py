"""Drawing helpers for the game's painted look: gradient skies, cut-paper
silhouettes with slightly uneven edges, soft glows. Everything is seeded, so
the same script always writes the same SVG."""

import math
import random

PARCHMENT, PARCHMENT_SHADE = "#E9D8B4", "#CDB68A"
INK = "#2B1D14"
WOOD, WOOD_LIGHT = "#4A3426", "#6B4C36"
GOLD, EMBER, BLOOD, MOSS, DUSK = "#C9A24A", "#C8642A", "#8E2A2A", "#5E7A3A", "#33465E"


def mix(a, b, t):
    a = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02X%02X%02X" % tuple(round(x + (y - x) * t) for x, y in zip(a, b))


class Svg:
    def __init__(self, w, h, view=None):
        self.w, self.h = w, h
        self.view = view or (0, 0, w, h)
        self.defs, self.body = [], []
        self._ids = 0

    def uid(self, prefix):
        self._ids += 1
        return f"{prefix}{self._ids}"

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1):
        gid = self.uid("g")
        s = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in _stops(stops))
        self.defs.append(f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}</linearGradient>')
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5):
        gid = self.uid("r")
        s = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in _stops(stops))
        self.defs.append(f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}">{s}</radialGradient>')
        return f"url(#{gid})"

    def blur(self, amount):
        fid = self.uid("f")
        self.defs.append(f'<filter id="{fid}" x="-50%" y="-50%" width="200%" height="200%">'
                         f'<feGaussianBlur stdDeviation="{amount}"/></filter>')
        return f"url(#{fid})"

    def add(self, element):
        self.body.append(element)

    def rect(self, x, y, w, h, fill, extra=""):
        self.add(f'<rect x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}" fill="{fill}" {extra}/>')

    def circle(self, x, y, r, fill, extra=""):
        self.add(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r:.1f}" fill="{fill}" {extra}/>')

    def ellipse(self, x, y, rx, ry, fill, extra=""):
        self.add(f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="{rx:.1f}" ry="{ry:.1f}" fill="{fill}" {extra}/>')

    def path(self, d, fill, extra=""):
        self.add(f'<path d="{d}" fill="{fill}" {extra}/>')

    def poly(self, points, fill, extra=""):
        self.path(poly_d(points), fill, extra)

    def group(self, inner, extra=""):
        self.add(f"<g {extra}>{''.join(inner)}</g>")

    def text(self):
        vx, vy, vw, vh = self.view
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="{vx} {vy} {vw} {vh}"><defs>{"".join(self.defs)}</defs>{"".join(self.body)}</svg>\n')


def _stops(stops):
    for s in stops:
        if len(s) == 2:
            yield s[0], s[1], 1
        else:
            yield s


def poly_d(points, closed=True):
    d = "M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in points)
    return d + (" Z" if closed else "")


def smooth_d(points, closed=True):
    """A Catmull-Rom curve through the points: soft, brush-like outlines."""
    n = len(points)
    if n < 3:
        return poly_d(points, closed)
    pts = points + points[:3] if closed else [points[0]] + points + [points[-1]]
    d = f"M{pts[1][0]:.1f},{pts[1][1]:.1f}" if closed else f"M{points[0][0]:.1f},{points[0][1]:.1f}"
    rng = range(1, n + 1) if closed else range(1, n)
    for i in rng:
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f" C{c1[0]:.1f},{c1[1]:.1f} {c2[0]:.1f},{c2[1]:.1f} {p2[0]:.1f},{p2[1]:.1f}"
    return d + (" Z" if closed else "")


def ridge(x0, x1, base, amp, seed, step=60, bottom=None):
    """A hill line from x0 to x1 closed to the bottom edge."""
    rng = random.Random(seed)
    pts, x = [], x0
    phase = rng.random() * 6
    while x <= x1 + step:
        y = base - amp * (0.55 * math.sin(x / 310 + phase) + 0.3 * math.sin(x / 97 + phase * 2)) - rng.uniform(0, amp * 0.25)
        pts.append((x, y))
        x += step
    bottom = bottom if bottom is not None else base + 2000
    d = smooth_d(pts, closed=False)
    return d + f" L{pts[-1][0]:.1f},{bottom} L{x0:.1f},{bottom} Z"


def pine(x, y, h, w=None):
    """A fir as four stacked triangles and a short trunk."""
    w = w or h * 0.42
    parts = []
    for i in range(4):
        top = y - h + i * h * 0.19
        bottom = top + h * 0.36
        half = w * (0.22 + 0.1 * i)
        parts.append(poly_d([(x, top), (x + half, bottom), (x - half, bottom)]))
    parts.append(poly_d([(x - w * 0.05, y), (x - w * 0.05, y - h * 0.2), (x + w * 0.05, y - h * 0.2), (x + w * 0.05, y)]))
    return " ".join(parts)


def round_tree(x, y, h, seed):
    rng = random.Random(seed)
    r = h * 0.32
    cy = y - h + r
    pts = []
    for i in range(14):
        a = i / 14 * math.tau
        rr = r * rng.uniform(0.82, 1.08)
        pts.append((x + math.cos(a) * rr * 1.1, cy + math.sin(a) * rr))
    trunk = poly_d([(x - h * 0.035, y), (x - h * 0.02, cy + r * 0.5), (x + h * 0.02, cy + r * 0.5), (x + h * 0.04, y)])
    return smooth_d(pts) + " " + trunk


def reeds(x0, x1, y, h, seed, density=14):
    rng = random.Random(seed)
    d = []
    x = x0
    while x < x1:
        hh = h * rng.uniform(0.6, 1.1)
        lean = rng.uniform(-0.12, 0.12) * hh
        w = rng.uniform(2.5, 5)
        d.append(poly_d([(x - w, y), (x + lean, y - hh), (x + w, y)]))
        if rng.random() < 0.35:
            cx, cy = x + lean * 0.9, y - hh * 0.88
            d.append(f"M{cx - 4:.1f},{cy - 16:.1f} h8 v32 h-8 Z")
        x += rng.uniform(0.4, 1.2) * density
    return " ".join(d)


def house(x, y, w, h, roof=0.6):
    return poly_d([(x, y), (x, y - h), (x + w / 2, y - h - w * roof * 0.5), (x + w, y - h), (x + w, y)])


def tower(x, y, w, h, cren=True):
    pts = [(x, y), (x + w * 0.05, y - h)]
    if cren:
        n = 5
        for i in range(n):
            cx = x + w * 0.05 + (w * 0.9) * i / n
            pts += [(cx, y - h - w * 0.12), (cx + w * 0.9 / n * 0.55, y - h - w * 0.12), (cx + w * 0.9 / n * 0.55, y - h)]
    pts += [(x + w * 0.95, y - h), (x + w, y)]
    return poly_d(pts)


def figure(x, y, h, cloak=True, facing=1):
    """A standing traveller in a cloak, seen as a silhouette."""
    hw = h * 0.17
    head = f"M{x + facing * h * 0.01:.1f},{y - h * 0.86:.1f} m-{h * 0.07:.1f},0 a{h * 0.07:.1f},{h * 0.08:.1f} 0 1,0 {h * 0.14:.1f},0 a{h * 0.07:.1f},{h * 0.08:.1f} 0 1,0 -{h * 0.14:.1f},0"
    body = smooth_d([(x - hw * 0.5, y - h * 0.76), (x + hw * 0.55, y - h * 0.76), (x + hw * (1.3 if cloak else 0.8), y - h * 0.05),
                     (x + hw * 0.3, y), (x - hw * 0.3, y), (x - hw * (1.2 if cloak else 0.8), y - h * 0.05)])
    return head + " " + body


def stars(svg, n, seed, x0, y0, x1, y1, color="#FFF6D8"):
    rng = random.Random(seed)
    for _ in range(n):
        r = rng.choice((1.2, 1.6, 2.2, 3.0))
        svg.circle(rng.uniform(x0, x1), rng.uniform(y0, y1), r, color, f'opacity="{rng.uniform(0.4, 0.95):.2f}"')


def glow(svg, x, y, r, color, strength=0.8):
    svg.circle(x, y, r, svg.radial([(0, color, strength), (0.4, color, strength * 0.35), (1, color, 0)]))


def coin(svg, x, y, r):
    svg.circle(x, y, r, svg.radial([(0, "#F4DE92"), (0.7, GOLD), (1, "#8C6A22")], cx=0.4, cy=0.35, r=0.7))
    svg.circle(x, y, r * 0.72, "none", f'stroke="#8C6A22" stroke-width="{r * 0.08:.1f}" opacity="0.7"')
    svg.path(f"M{x - r * 0.22:.1f},{y + r * 0.3:.1f} L{x:.1f},{y - r * 0.35:.1f} L{x + r * 0.22:.1f},{y + r * 0.3:.1f}", "none",
             f'stroke="#8C6A22" stroke-width="{r * 0.1:.1f}" stroke-linecap="round"')


def vignette(svg, w, h, strength=0.55, x0=0):
    svg.rect(x0, 0, w, h, svg.radial([(0.55, "#000000", 0), (1, "#000000", strength)], r=0.75))


def bare_tree(svg, x, y, h, seed, color, rim=None, snow=None, depth=7):
    """A leafless tree grown from a trunk by forking limbs, each limb a
    tapered segment; the right-hand side (the light comes from the right) gets
    a rim, the upper side of the near-level limbs a line of snow."""
    rng = random.Random(seed)
    body, rims, caps = [], [], []

    def limb(x0, y0, angle, length, width, level):
        # Two bends per limb, so nothing looks ruled.
        px, py = x0, y0
        w0 = width
        for _ in range(2):
            angle += rng.uniform(-0.16, 0.16)
            seg = length / 2
            qx, qy = px + math.cos(angle) * seg, py - math.sin(angle) * seg
            w1 = w0 * 0.8
            nx, ny = math.sin(angle), math.cos(angle)
            body.append(poly_d([(px + nx * w0 / 2, py + ny * w0 / 2), (qx + nx * w1 / 2, qy + ny * w1 / 2),
                                (qx - nx * w1 / 2, qy - ny * w1 / 2), (px - nx * w0 / 2, py - ny * w0 / 2)]))
            side = 1 if nx > 0 else -1
            rims.append((px + side * nx * w0 * 0.32, py + side * ny * w0 * 0.32, qx + side * nx * w1 * 0.32,
                         qy + side * ny * w1 * 0.32, max(w0 * 0.16, 0.8)))
            if abs(math.cos(angle)) > 0.35 and w0 > 2:
                caps.append((px - nx * w0 * 0.45, py - ny * w0 * 0.45 - w0 * 0.1, qx - nx * w1 * 0.45,
                             qy - ny * w1 * 0.45 - w1 * 0.1, max(w0 * 0.3, 1.2)))
            px, py, w0 = qx, qy, w1
        if level >= depth or width < 1.5:
            return
        forks = 2 if rng.random() < 0.6 else 3
        spread = rng.uniform(0.35, 0.6)
        for k in range(forks):
            t = (k / (forks - 1) - 0.5) * 2 if forks > 1 else 0
            child = angle + t * spread + rng.uniform(-0.12, 0.12)
            # Limbs droop a little as they reach out.
            child -= 0.08 * math.cos(child)
            limb(px, py, child, length * rng.uniform(0.62, 0.8), w0 * rng.uniform(0.62, 0.78), level + 1)

    trunk_w = h * 0.085
    limb(x, y, math.pi / 2 + rng.uniform(-0.05, 0.05), h * 0.4, trunk_w, 0)
    svg.path(" ".join(body), color)
    if rim:
        for a, b, c, e, w in rims:
            svg.path(f"M{a:.1f},{b:.1f} L{c:.1f},{e:.1f}", "none",
                     f'stroke="{rim}" stroke-width="{w * 0.6:.1f}" stroke-linecap="round" opacity="0.35"')
    # The root flare, over the foot of the trunk's rim.
    svg.path(poly_d([(x - trunk_w * 1.1, y + 2), (x - trunk_w * 0.5, y - h * 0.06), (x + trunk_w * 0.5, y - h * 0.06),
                     (x + trunk_w * 1.2, y + 2)]), color)
    if snow:
        for a, b, c, e, w in caps:
            svg.path(f"M{a:.1f},{b:.1f} L{c:.1f},{e:.1f}", "none",
                     f'stroke="{snow}" stroke-width="{w:.1f}" stroke-linecap="round" opacity="0.9"')


def skyline(svg, x0, x1, base, seed, color, lit=None, scale=1.0):
    """A far town: houses with steep and gabled roofs, chimneys, a few towers
    with conical spires and one church spire, drawn as one silhouette with a
    scatter of lit windows."""
    rng = random.Random(seed)
    parts, lights = [], []
    x = x0
    church_at = rng.uniform(0.35, 0.65)
    while x < x1:
        w = rng.uniform(26, 58) * scale
        f = (x - x0) / max(x1 - x0, 1)
        if abs(f - church_at) < 0.04:
            cw = 34 * scale
            ch = rng.uniform(120, 150) * scale
            parts.append(poly_d([(x, base), (x, base - ch * 0.55), (x + cw / 2, base - ch), (x + cw, base - ch * 0.55), (x + cw, base)]))
            parts.append(f"M{x + cw / 2 - 1.5:.1f},{base - ch - 14 * scale:.1f} h3 v14 h-3 Z "
                         f"M{x + cw / 2 - 6 * scale:.1f},{base - ch - 9 * scale:.1f} h{12 * scale:.1f} v3 h-{12 * scale:.1f} Z")
            church_at = -1
            x += cw
            continue
        kind = rng.random()
        h = rng.uniform(38, 80) * scale
        if kind < 0.14:
            tw = rng.uniform(18, 26) * scale
            th = h * rng.uniform(1.5, 1.9)
            parts.append(poly_d([(x, base), (x, base - th), (x + tw / 2, base - th - tw * 1.3), (x + tw, base - th), (x + tw, base)]))
            lights.append((x + tw / 2, base - th * 0.7))
            x += tw + rng.uniform(2, 8) * scale
            continue
        roof = rng.uniform(0.35, 0.9)
        parts.append(poly_d([(x, base), (x, base - h), (x + w / 2, base - h - w * roof), (x + w, base - h), (x + w, base)]))
        if rng.random() < 0.5:
            cx = x + w * rng.uniform(0.15, 0.3)
            parts.append(f"M{cx:.1f},{base - h - w * roof * 0.3:.1f} v-{w * roof * 0.6:.1f} h{5 * scale:.1f} v{w * roof * 0.6:.1f} Z")
        for _ in range(rng.choice((0, 1, 1, 2))):
            lights.append((x + w * rng.uniform(0.2, 0.8), base - h * rng.uniform(0.3, 0.75)))
        x += w * rng.uniform(0.7, 1.0)
    svg.path(" ".join(parts), color)
    if lit:
        for lx, ly in lights:
            glow(svg, lx, ly, 9 * scale, lit, 0.35)
            svg.rect(lx - 2 * scale, ly - 3 * scale, 4 * scale, 6 * scale, lit, 'opacity="0.85"')


def wheel(svg, x, y, r, color, light=None, spokes=10):
    """A spoked cart wheel: rim, hub and spokes, lit along its upper edge."""
    svg.circle(x, y, r, "none", f'stroke="{color}" stroke-width="{r * 0.16:.1f}"')
    d = " ".join(f"M{x:.1f},{y:.1f} L{x + math.cos(i / spokes * math.tau) * r * 0.92:.1f},{y + math.sin(i / spokes * math.tau) * r * 0.92:.1f}"
                 for i in range(spokes))
    svg.path(d, "none", f'stroke="{color}" stroke-width="{r * 0.07:.1f}" stroke-linecap="round"')
    svg.circle(x, y, r * 0.18, color)
    if light:
        svg.path(f"M{x - r * 0.9:.1f},{y - r * 0.32:.1f} A{r:.1f},{r:.1f} 0 0,1 {x + r * 0.6:.1f},{y - r * 0.78:.1f}", "none",
                 f'stroke="{light}" stroke-width="{r * 0.05:.1f}" stroke-linecap="round" opacity="0.6"')


def cart(svg, x, y, s, color, light, load="#6B5A48"):
    """A two-wheeled hand cart seen from the side, its shafts down on the
    ground, with sacks and a barrel on its bed. (x, y) is where the wheel
    meets the ground; s scales it (1 is about 260 px long)."""
    r = 46 * s
    bed_y = y - r * 1.55
    # Load first, so the side boards cover its foot.
    svg.path(smooth_d([(x - 90 * s, bed_y), (x - 84 * s, bed_y - 48 * s), (x - 52 * s, bed_y - 62 * s), (x - 20 * s, bed_y - 50 * s),
                       (x - 14 * s, bed_y)]), load)
    svg.path(smooth_d([(x - 24 * s, bed_y), (x - 18 * s, bed_y - 40 * s), (x + 8 * s, bed_y - 52 * s), (x + 30 * s, bed_y - 38 * s),
                       (x + 34 * s, bed_y)]), mix(load, "#000000", 0.15))
    svg.rect(x + 38 * s, bed_y - 58 * s, 44 * s, 58 * s, mix(color, "#000000", 0.1), f'rx="{8 * s:.1f}"')
    for k in (0.25, 0.75):
        svg.rect(x + 36 * s, bed_y - 58 * s * k - 2 * s, 48 * s, 4 * s, "#2A2420")
    # Side boards, plank by plank.
    for i in range(3):
        svg.rect(x - 110 * s, bed_y + i * 11 * s, 210 * s, 9 * s, color)
        svg.rect(x - 110 * s, bed_y + i * 11 * s, 210 * s, 2 * s, light, 'opacity="0.35"')
    for px in (-104, -20, 92):
        svg.rect(x + px * s, bed_y - 10 * s, 8 * s, 44 * s, mix(color, "#000000", 0.2))
    # Shafts resting on the ground in front.
    svg.path(poly_d([(x - 108 * s, bed_y + 26 * s), (x - 230 * s, y - 4 * s), (x - 236 * s, y + 2 * s), (x - 112 * s, bed_y + 34 * s)]),
             mix(color, "#000000", 0.15))
    wheel(svg, x, y - r, r, mix(color, "#000000", 0.25), light)
