"""Backgrounds and ending scenes, 1920x1080. A layered background is drawn as
three pictures 2000 wide (40 px spare on each side for the parallax shift):
_3 the opaque back, _2 the middle and _1 the front, both transparent. An
ending is painted 2560 wide, its 1920 middle the scene a 16:9 screen shows,
so that a 21:9 screen is filled from edge to edge without losing the sky."""

import random

from svgkit import (Svg, ridge, pine, round_tree, bare_tree, skyline, cart, reeds, house, tower, figure, stars, glow, smooth_d, poly_d,
                    mix, vignette, PARCHMENT, GOLD, EMBER, BLOOD, DUSK, WOOD, WOOD_LIGHT, INK)

W, H = 1920, 1080
# How far the painters reach to the sides: a layered background's spare, or
# an ending's width.
BACKGROUND_X0, BACKGROUND_X1 = -40, 1960
ENDING_X0, ENDING_X1 = -320, 2240
X0, X1 = BACKGROUND_X0, BACKGROUND_X1


def sky(svg, top, mid, horizon, sun=None):
    svg.rect(X0, 0, X1 - X0, H, svg.linear([(0, top), (0.55, mid), (1, horizon)]))
    if sun:
        x, y, r, c = sun
        glow(svg, x, y, r * 4, c, 0.55)
        svg.circle(x, y, r, c, 'opacity="0.9"')


def hills(svg, base, amp, color_top, color_bottom, seed, step=70):
    svg.path(ridge(X0, X1, base, amp, seed, step, bottom=H + 10), svg.linear([(0, color_top), (1, color_bottom)]))


def windows(svg, pts, size=14):
    for x, y in pts:
        glow(svg, x, y, size * 2.2, GOLD, 0.45)
        svg.rect(x - size / 2, y - size * 0.7, size, size * 1.4, "#F2C86A")


# Each scene is (back, middle, front) painters.

def village_back(s):
    sky(s, "#2E3C55", "#8C93A6", "#F0C48A", sun=(1380, 700, 46, "#FBE3A6"))
    hills(s, 760, 70, "#7E8496", "#6C6E80", 11)
    hills(s, 840, 50, "#5E6072", "#4E4E5E", 12)


def village_middle(s):
    rng = random.Random(5)
    x = 120
    for i in range(7):
        w, h = rng.uniform(140, 210), rng.uniform(90, 150)
        base = 900 + rng.uniform(-10, 10)
        c = mix(WOOD, "#2B2230", rng.uniform(0.2, 0.5))
        s.path(house(x, base, w, h, 0.7), c)
        s.rect(x + w * 0.62, base - h - w * 0.45, 16, 50, c)
        windows(s, [(x + w * 0.3, base - h * 0.45)], 14)
        x += w + rng.uniform(40, 120)
    s.path(ridge(X0, X1, 905, 8, 21, 80, bottom=H + 10), "#3A2E2C")
    s.path(smooth_d([(880, 1080), (940, 930), (1010, 905), (1090, 930), (1180, 1080)]), "#8A7458", 'opacity="0.8"')


def village_front(s):
    s.path(ridge(X0, X1, 1010, 30, 31, 50, bottom=H + 10), "#1F1A1C")
    s.path(round_tree(180, 1020, 520, 3), "#1B1719")
    s.path(round_tree(1760, 1030, 420, 4), "#1B1719")
    for i in range(18):
        x = 300 + i * 34
        s.rect(x, 960, 9, 70, "#241D1E")
    s.rect(300, 975, 612, 8, "#241D1E")


def marsh_back(s):
    sky(s, "#4F5F66", "#A7B0A2", "#DCD8BC")
    hills(s, 700, 30, "#8E9A90", "#7C8880", 41, 90)
    s.rect(X0, 700, X1 - X0, 380, s.linear([(0, "#7C8A84"), (1, "#4A5852")]))


def marsh_middle(s):
    rng = random.Random(9)
    for i in range(9):
        y = 760 + i * 34
        x = rng.uniform(-40, 1500)
        s.ellipse(x + 200, y, rng.uniform(180, 420), 6, "#D9DCC8", f'opacity="{rng.uniform(0.25, 0.5):.2f}"')
    s.path(smooth_d([(760, 1080), (880, 860), (930, 760), (960, 720), (990, 760), (1060, 860), (1240, 1080)]), "#6E5C44")
    s.path(smooth_d([(850, 1080), (930, 860), (955, 740), (985, 860), (1110, 1080)]), "#8A7458", 'opacity="0.6"')
    s.rect(1196, 600, 14, 200, "#2E2622")
    s.poly([(1210, 640), (1300, 655), (1210, 672)], "#2E2622", 'opacity="0.0"')
    s.path(reeds(X0, 700, 860, 160, 3, 18), "#4A5040")
    s.path(reeds(1300, X1, 870, 170, 4, 18), "#4A5040")


def marsh_front(s):
    s.path(reeds(X0, 640, 1080, 420, 7, 12), "#1E2420")
    s.path(reeds(1380, X1, 1080, 460, 8, 12), "#1E2420")


def river_back(s):
    sky(s, "#46556A", "#9AA6B0", "#D7D2BE")
    for i, x in enumerate(range(-40, 1960, 70)):
        s.path(round_tree(x + (i % 3) * 20, 640, 160 + (i * 37) % 80, i), "#4D5A52")
    s.rect(X0, 630, X1 - X0, 450, s.linear([(0, "#6F8590"), (0.5, "#4F6670"), (1, "#2F4350")]))
    for i in range(14):
        y = 660 + i * 30
        s.rect(X0, y, X1 - X0, 3, "#C9D6D8", f'opacity="{0.1 + (i % 3) * 0.05:.2f}"')


def river_middle(s):
    s.path(f"M{X0},560 Q 960,700 {X1},540", "none", 'stroke="#2A2320" stroke-width="5"')
    s.poly([(620, 800), (1220, 800), (1180, 850), (660, 850)], WOOD)
    s.poly([(640, 790), (1200, 790), (1220, 800), (620, 800)], WOOD_LIGHT)
    s.rect(700, 700, 10, 100, "#2A2320")
    s.path(figure(1040, 790, 150, True, -1), "#2A2320")
    s.path(f"M1000,640 L1150,800", "none", 'stroke="#2A2320" stroke-width="7" stroke-linecap="round"')


def river_front(s):
    s.path(ridge(X0, X1, 1000, 40, 51, 60, bottom=H + 10), "#2C2A22")
    s.path(reeds(X0, 520, 1010, 300, 5, 14), "#1F221C")
    s.path(reeds(1500, X1, 1010, 330, 6, 14), "#1F221C")
    s.path(smooth_d([(240, 1000), (520, 960), (560, 1000), (500, 1030), (260, 1030)]), "#3A2A20")


def inn(s):
    s.rect(0, 0, W, H, s.linear([(0, "#2A1C16"), (0.6, "#4A3426"), (1, "#2B1D14")]))
    for x in range(0, W, 160):
        s.rect(x, 0, 6, 760, "#241812")
    s.rect(0, 740, W, 30, "#2A1C16")
    s.rect(0, 770, W, 310, s.linear([(0, "#5A4030"), (1, "#2B1D14")]))
    glow(s, 1500, 620, 520, EMBER, 0.55)
    s.poly([(1340, 760), (1340, 420), (1660, 420), (1660, 760), (1600, 760), (1600, 500), (1400, 500), (1400, 760)], "#3A2A22")
    s.path(smooth_d([(1440, 760), (1470, 660), (1500, 600), (1520, 650), (1560, 700), (1560, 760)]), "#F2A24A")
    s.path(smooth_d([(1470, 760), (1495, 690), (1510, 650), (1530, 700), (1540, 760)]), "#FBE3A6")
    for x, y in [(300, 260), (700, 260)]:
        s.rect(x, y, 200, 240, "#2E4256")
        for i in range(10):
            s.rect(x + 15 + i * 19, y + 10 + (i * 37) % 200, 2, 26, "#9FB4C2", 'opacity="0.6"')
        s.rect(x + 95, y, 10, 240, "#2A1C16")
        s.rect(x, y + 115, 200, 10, "#2A1C16")
    s.ellipse(820, 900, 420, 60, "#3A281E")
    s.rect(440, 880, 760, 30, WOOD_LIGHT)
    s.rect(480, 910, 24, 170, "#2A1C16")
    s.rect(1140, 910, 24, 170, "#2A1C16")
    s.ellipse(620, 872, 40, 12, "#C9A24A", 'opacity="0.7"')
    for i, x in enumerate((120, 220)):
        s.ellipse(x, 980, 70, 100, "#3A281E")
        s.rect(x - 70, 950 + i * 4, 140, 10, "#2A1C16")
    vignette(s, W, H, 0.6)


def tower_scene(s):
    sky(s, "#1E2A40", "#5A6A84", "#E0A070", sun=(360, 760, 40, "#F6C98A"))
    s.path(ridge(0, W, 840, 40, 61, 80, bottom=H), "#3E4456")
    s.path(tower(820, 900, 280, 620), "#3A3436")
    s.rect(800, 260, 320, 30, "#322C2E")
    windows(s, [(960, 420), (960, 620)], 18)
    s.path(ridge(0, W, 930, 10, 62, 80, bottom=H), "#2A2628")
    s.path("M 300,930 Q 960,990 1620,930", "none", 'stroke="#1A1618" stroke-width="10"')
    for x in (300, 1620):
        s.rect(x - 12, 860, 24, 90, "#1A1618")
    s.path(smooth_d([(820, 1080), (900, 940), (960, 920), (1020, 940), (1100, 1080)]), "#6E5C44")
    vignette(s, W, H, 0.5)


def wood_back(s):
    sky(s, "#0E1424", "#1E2A44", "#33465E")
    s.circle(1450, 220, 70, "#F1EBD2")
    glow(s, 1450, 220, 260, "#C9D6F0", 0.35)
    stars(s, 90, 71, X0, 0, X1, 500)
    for i, x in enumerate(range(X0, X1 + 20, 48)):
        s.path(pine(x, 880, 300 + (i * 53) % 160, 150), "#111A2C")
    s.rect(X0, 860, X1 - X0, 220, "#111A2C")


def wood_middle(s):
    rng = random.Random(17)
    for i in range(9):
        x = rng.uniform(0, 1900)
        w = rng.uniform(30, 55)
        s.path(poly_d([(x - w, 1080), (x - w * 0.6, 0), (x + w * 0.6, 0), (x + w, 1080)]), "#121A2C")
    s.rect(X0, 900, X1 - X0, 180, s.linear([(0, "#1A2236"), (1, "#0C101C")]))


def wood_front(s):
    s.path(poly_d([(-40, 1080), (-40, 0), (160, 0), (120, 1080)]), "#080B14")
    s.path(poly_d([(1800, 1080), (1760, 0), (1960, 0), (1960, 1080)]), "#080B14")
    rng = random.Random(23)
    for i in range(40):
        x = rng.uniform(-40, 1960)
        s.path(smooth_d([(x, 1080), (x + rng.uniform(-60, 60), 960 - rng.uniform(0, 80)), (x + rng.uniform(30, 90), 1080)]), "#0A0F18")


def vale_back(s):
    sky(s, "#7F97AE", "#C7D2DA", "#F2EAD8", sun=(560, 520, 50, "#FFF4DA"))
    hills(s, 640, 60, "#B9C2CC", "#A6B0BC", 81, 90)
    # Quenwick far off on its hill: a hazier row behind a nearer one, and the
    # snow haze rising off the fields in front of both.
    skyline(s, 1250, 1720, 612, 71, "#A9B3BF", scale=0.8)
    skyline(s, 1290, 1680, 626, 72, "#8A95A4", lit="#F2C86A")
    s.rect(1200, 560, 580, 90, s.linear([(0, "#E8ECEE", 0), (1, "#E8ECEE", 0.7)]))
    s.rect(X0, 640, X1 - X0, 440, s.linear([(0, "#E8ECEE"), (1, "#C8D0D8")]))


def vale_middle(s):
    rng = random.Random(33)
    for i in range(6):
        y = 700 + i * 55
        s.path(f"M{X0},{y} Q 600,{y + rng.uniform(-30, 30)} 1100,{y + rng.uniform(-20, 20)} T {X1},{y}", "none",
               f'stroke="#7C8570" stroke-width="{6 + i * 2}" opacity="0.7"')
    s.path(smooth_d([(700, 1080), (880, 820), (960, 700), (1000, 690), (1060, 820), (1300, 1080)]), "#D9CFBE")


def vale_front(s):
    s.path(ridge(X0, X1, 1020, 30, 91, 50, bottom=H + 10), "#EEF2F4")
    # An old oak, bare for the winter, lit along its sun side with the snow
    # lying on its level limbs.
    s.ellipse(270, 1048, 150, 12, "#C9D1D8", 'opacity="0.7"')
    bare_tree(s, 260, 1046, 600, 9, "#3A3436", rim="#A9B4BE", snow="#F4F7F8")
    s.path(reeds(1400, X1, 1060, 160, 10, 10), "#6E6660")


def study(s):
    s.rect(0, 0, W, H, s.linear([(0, "#1E1814"), (1, "#3A2A20")]))
    rng = random.Random(41)
    for col in range(9):
        x = 40 + col * 210
        for row in range(6):
            y = 120 + row * 140
            s.rect(x, y + 110, 190, 12, "#2A1C16")
            bx = x + 6
            while bx < x + 180:
                bw = rng.uniform(14, 26)
                bh = rng.uniform(70, 105)
                s.rect(bx, y + 110 - bh, bw, bh, mix(rng.choice([BLOOD, MOSS_D, DUSK, WOOD_LIGHT, "#6B5A3A"]), "#000000", 0.35))
                bx += bw + 2
    for x, w in [(400, 260), (900, 320), (1400, 240)]:
        s.path(f"M{x},0 L{x},40", "none", 'stroke="#2A1C16" stroke-width="3"')
        s.rect(x - w / 2, 40, w, 170, PARCHMENT, 'opacity="0.85"')
        s.path(f"M{x - w / 2 + 20},120 Q {x},60 {x + w / 2 - 20},150", "none", f'stroke="{WOOD}" stroke-width="4" opacity="0.6"')
    glow(s, 960, 860, 600, "#F2C86A", 0.45)
    s.rect(640, 880, 640, 26, WOOD_LIGHT)
    s.rect(940, 800, 16, 80, "#EDE3C8")
    s.path(smooth_d([(940, 800), (948, 770), (956, 800)]), "#FBE3A6")
    vignette(s, W, H, 0.6)


MOSS_D = "#3E5428"


def camp(s):
    sky(s, "#0E1220", "#2A2A3C", "#5A3A30")
    stars(s, 60, 91, 0, 0, W, 400)
    s.path(ridge(0, W, 760, 40, 93, 80, bottom=H), "#1E1C24")
    s.poly([(300, 780), (300, 420), (420, 360), (560, 420), (560, 780)], "#16141A")
    s.poly([(330, 420), (470, 200), (490, 210), (360, 440)], "#16141A")
    s.poly([(470, 200), (620, 330), (600, 350), (460, 230)], "#16141A")
    for x in (820, 1100, 1520):
        s.poly([(x, 860), (x + 120, 680), (x + 240, 860)], "#3A2E28")
        s.poly([(x + 100, 860), (x + 120, 720), (x + 140, 860)], "#1A1410")
    glow(s, 1000, 900, 380, EMBER, 0.7)
    s.path(smooth_d([(960, 930), (985, 860), (1000, 820), (1015, 860), (1040, 930)]), "#F2A24A")
    s.rect(1300, 880, 260, 20, "#241A14")
    for i in range(8):
        s.rect(1310 + i * 34, 720, 8, 160, "#241A14")
    s.rect(1300, 710, 260, 14, "#241A14")
    s.path(figure(1420, 870, 120, False), "#241A14")
    s.rect(0, 940, W, 140, s.linear([(0, "#2A2220"), (1, "#0E0A08")]))
    vignette(s, W, H, 0.5)


def city_back(s):
    sky(s, "#5E6E84", "#A9B4C0", "#E6D9C0")
    # The town climbs behind its wall: a far row lost in the haze, a nearer
    # one under it, and the keep above them all.
    skyline(s, X0, X1, 640, 101, "#9AA3B0", scale=2.2)
    s.rect(X0, 380, X1 - X0, 280, s.linear([(0, "#E6D9C0", 0), (1, "#E6D9C0", 0.55)]))
    skyline(s, X0, X1, 700, 102, "#7E8898", lit="#F2C86A", scale=2.6)
    s.path(tower(900, 700, 120, 460, True), s.linear([(0, "#6F7888"), (1, "#7E8898")], x2=1, y2=0))
    s.rect(905, 240, 6, 460, "#B7C0CC", 'opacity="0.45"')
    windows(s, [(960, 360)], 12)


def city_middle(s):
    s.rect(X0, 640, X1 - X0, 300, s.linear([(0, "#6A6258"), (1, "#4E463E")]))
    for x in range(-40, 1960, 70):
        s.rect(x, 610, 44, 40, "#6A6258")
        s.rect(x, 610, 44, 4, "#9C9284", 'opacity="0.7"')
    s.rect(X0, 640, X1 - X0, 5, "#9C9284", 'opacity="0.5"')
    # Courses of stone, offset row by row.
    rng = random.Random(105)
    for row in range(9):
        y = 672 + row * 30
        s.path(f"M{X0},{y} H{X1}", "none", 'stroke="#3E3832" stroke-width="2" opacity="0.35"')
        off = 0 if row % 2 else 45
        for x in range(-40 + off, 1960, 90):
            if rng.random() < 0.8:
                s.path(f"M{x},{y - 30} v30", "none", 'stroke="#3E3832" stroke-width="2" opacity="0.3"')
    s.path(f"M820,940 L820,760 A140,140 0 0,1 1100,760 L1100,940 Z", "#231C18")
    # The raised portcullis in the gate's mouth.
    s.path(" ".join(f"M{x},{700} V{792}" for x in range(846, 1080, 26)), "none", 'stroke="#4A403A" stroke-width="6"')
    s.path("M830,792 H1090", "none", 'stroke="#4A403A" stroke-width="6"')
    s.path(tower(680, 940, 160, 420), "#5A534A")
    s.path(tower(1080, 940, 160, 420), "#5A534A")
    s.rect(686, 520, 8, 420, "#9C9284", 'opacity="0.4"')
    s.rect(1086, 520, 8, 420, "#9C9284", 'opacity="0.4"')
    windows(s, [(760, 640), (1160, 640)], 12)


def city_front(s):
    s.path(ridge(X0, X1, 1010, 20, 111, 60, bottom=H + 10), "#ECEFF1")
    for x, h in [(150, 190), (300, 170), (1600, 200)]:
        s.path(figure(x, 1020, h), "#2E2A2A")
    s.ellipse(1790, 1022, 170, 14, "#C3CAD0", 'opacity="0.8"')
    cart(s, 1800, 1020, 1.0, "#4A3426", "#C9A24A")


def bridge_back(s):
    sky(s, "#56677E", "#A8B4C0", "#DAD6CC")
    hills(s, 560, 80, "#7C8696", "#6A7484", 121, 80)
    s.poly([(430, 760), (1490, 760), (1320, 1080), (600, 1080)], s.linear([(0, "#3A4A58"), (1, "#1E2A34")]))
    for i in range(6):
        s.path(f"M{560 + i * 30},{820 + i * 40} q 200,-12 {780 - i * 60},0", "none", 'stroke="#8FA8B0" stroke-width="3" opacity="0.35"')
    s.path(poly_d([(X0, 1080), (X0, 480), (420, 540), (600, 1080)]), s.linear([(0, "#5A5E6A"), (1, "#3A3E4A")]))
    s.path(poly_d([(X1, 1080), (X1, 460), (1500, 540), (1320, 1080)]), s.linear([(0, "#5A5E6A"), (1, "#3A3E4A")]))


def bridge_middle(s):
    s.path("M380,560 L1540,560 L1540,640 Q 960,520 380,640 Z", "#6A6660")
    s.path("M380,640 Q 960,520 1540,640 L1540,660 Q 960,560 380,660 Z", "#4E4A46")
    for x in range(400, 1540, 60):
        s.rect(x, 528, 30, 34, "#6A6660")
    s.rect(900, 420, 120, 140, "#3A3632")
    s.path("M915,560 L915,470 A45,45 0 0,1 1005,470 L1005,560 Z", "#1C1A18")


def bridge_front(s):
    s.path(poly_d([(X0, 1080), (X0, 760), (260, 800), (420, 1080)]), "#2A2C32")
    s.path(poly_d([(X1, 1080), (X1, 740), (1700, 800), (1560, 1080)]), "#2A2C32")
    rng = random.Random(131)
    for _ in range(120):
        s.circle(rng.uniform(X0, X1), rng.uniform(0, 1080), rng.uniform(1.5, 4), "#FFFFFF", f'opacity="{rng.uniform(0.3, 0.8):.2f}"')


def street(s):
    sky(s, "#6A7A8E", "#B4BEC8", "#E8DECA")
    s.path(smooth_d([(600, 520), (800, 380), (960, 330), (1120, 380), (1320, 520)]), "#8A8E96")
    s.rect(860, 200, 200, 160, "#7A7E86")
    s.poly([(840, 200), (960, 120), (1080, 200)], "#7A7E86")
    rng = random.Random(141)
    for side in (0, 1):
        for i in range(5):
            w = 180
            x = (i * 120) if side == 0 else (1920 - i * 120 - w)
            h = 520 - i * 60
            base = 1000 - i * 40
            c = mix("#5A4A40", "#8A8E96", i / 6)
            s.path(house(x, base, w, h, 0.5), c)
            windows(s, [(x + 60, base - h * 0.5), (x + 120, base - h * 0.75)], 12 - i)
    s.path(smooth_d([(700, 1080), (860, 720), (960, 560), (1060, 720), (1220, 1080)]), "#D8D4CC")
    for _ in range(140):
        s.circle(rng.uniform(0, W), rng.uniform(0, H), rng.uniform(1.5, 4), "#FFFFFF", f'opacity="{rng.uniform(0.3, 0.8):.2f}"')
    vignette(s, W, H, 0.45)


def archive_steps(s):
    sky(s, "#4E5C70", "#9AA6B4", "#D8CDB8")
    s.rect(360, 220, 1200, 60, "#B8B0A0")
    s.poly([(320, 220), (960, 60), (1600, 220)], "#A8A090")
    for i in range(8):
        x = 420 + i * 150
        s.rect(x, 280, 60, 420, s.linear([(0, "#C8C0B0"), (1, "#8E867A")], 0, 0, 1, 0))
    s.rect(360, 700, 1200, 40, "#8E867A")
    for i in range(8):
        s.rect(300 - i * 40, 740 + i * 42, 1320 + i * 80, 42, mix("#A8A090", "#6E685E", i / 8))
    s.path("M880,700 L880,470 A80,80 0 0,1 1040,470 L1040,700 Z", "#2A2420")
    glow(s, 1360, 860, 260, EMBER, 0.7)
    s.rect(1330, 860, 60, 80, "#2A2420")
    s.path(smooth_d([(1330, 860), (1350, 800), (1362, 770), (1376, 810), (1392, 860)]), "#F2A24A")
    s.path(figure(1250, 900, 200, True, 1), "#141014")
    vignette(s, W, H, 0.5)


def archive_hall(s):
    s.rect(0, 0, W, H, s.linear([(0, "#0E0C0C"), (1, "#3A2E24")]))
    for i in range(7):
        x = 100 + i * 260
        depth = abs(i - 3) / 3
        top = 80 + (1 - depth) * 120
        s.rect(x, top, 180, 860 - top, mix("#3A2A20", "#120E0C", 1 - depth))
        for j in range(int((860 - top) / 60)):
            s.rect(x + 8, top + 20 + j * 60, 164, 40, mix("#6B4C36", "#1A1410", 0.4 + 0.4 * (1 - depth)), 'opacity="0.8"')
    for x in (420, 960, 1500):
        glow(s, x, 360, 220, "#F2C86A", 0.5)
        s.circle(x, 360, 16, "#FBE3A6")
    s.rect(0, 860, W, 220, s.linear([(0, "#4A3426"), (1, "#1A1410")]))
    s.path(figure(960, 900, 220, True, -1), "#0E0A08")
    vignette(s, W, H, 0.55)


def death_wounds(s):
    sky(s, "#1A0E10", "#5A1E1E", BLOOD)
    s.path(ridge(0, W, 780, 40, 151, 80, bottom=H), "#2A1416")
    s.path(smooth_d([(700, 1080), (900, 800), (960, 760), (1020, 800), (1220, 1080)]), "#3E2624")
    s.poly([(900, 930), (1020, 915), (1030, 975), (910, 990)], PARCHMENT, 'opacity="0.85"')
    s.circle(965, 952, 12, "#5E7A3A")
    rng = random.Random(161)
    for _ in range(9):
        x, y = rng.uniform(300, 1600), rng.uniform(150, 500)
        s.path(f"M{x - 30},{y} Q {x - 15},{y - 14} {x},{y} Q {x + 15},{y - 14} {x + 30},{y}", "none", 'stroke="#140A0A" stroke-width="5"')
    vignette(s, W, H, 0.7)


def death_despair(s):
    sky(s, "#2A3444", "#5C6878", "#8C96A2")
    s.rect(0, 600, W, 480, s.linear([(0, "#6C7684"), (1, "#2E3642")]))
    s.path(smooth_d([(760, 1080), (920, 720), (960, 600), (1000, 720), (1160, 1080)]), "#8A8E94", 'opacity="0.6"')
    s.rect(0, 420, W, 300, s.linear([(0, "#9AA4B0", 0), (0.5, "#9AA4B0", 0.7), (1, "#9AA4B0", 0)]))
    s.path(figure(820, 960, 140, True, 1), "#1E2228")
    vignette(s, W, H, 0.7)


LAYERED = {
    1: (village_back, village_middle, village_front),
    2: (marsh_back, marsh_middle, marsh_front),
    3: (river_back, river_middle, river_front),
    6: (wood_back, wood_middle, wood_front),
    7: (vale_back, vale_middle, vale_front),
    10: (city_back, city_middle, city_front),
    11: (bridge_back, bridge_middle, bridge_front),
}
SINGLE = {4: inn, 5: tower_scene, 8: study, 9: camp, 12: street, 13: archive_steps, 14: archive_hall,
          20: death_wounds, 21: death_despair}


def chapter_end_1(s):
    wood_back(s)
    tower_scene_night(s)


def tower_scene_night(s):
    s.path(ridge(X0, X1, 900, 30, 171, 80, bottom=H), "#0C1220")
    s.path(tower(1240, 940, 220, 560), "#0A0E18")
    windows(s, [(1350, 560)], 20)
    # The hooded figure waits on a knoll before the wood, above the band the
    # chapter's closing text takes at the foot of the screen on every shape.
    s.path("M330,960 Q560,516 790,960 Z", "#0C1220")
    s.path(figure(560, 740, 150, True, 1), "#0A0E18")
    vignette(s, X1 - X0, H, 0.5, X0)


def chapter_end_2(s):
    vale_back(s)
    bridge_middle(s)
    s.path("M915,560 L915,470 A45,45 0 0,1 1005,470 L1005,560 Z", "#F2EAD8")
    glow(s, 960, 500, 200, "#FFF4DA", 0.7)
    bridge_front(s)


def final_1(s):
    city_back(s)
    s.rect(X0, 0, X1 - X0, H, s.linear([(0, "#3A3050", 0.55), (0.6, "#C08A70", 0.45), (1, "#F2C880", 0.5)]))
    glow(s, 960, 640, 420, "#FBE3A6", 0.5)
    rng = random.Random(181)
    for _ in range(200 * (X1 - X0) // W):
        s.circle(rng.uniform(X0, X1), rng.uniform(0, H), rng.uniform(1.5, 4), "#FFFFFF", f'opacity="{rng.uniform(0.3, 0.8):.2f}"')
    s.path(ridge(X0, X1, 960, 20, 183, 80, bottom=H), "#EEE6DA")
    # The traveller stands on the field before the city, above the band the
    # ending's text takes at the foot of the screen on every screen shape.
    s.path(figure(960, 740, 150, True, 1), "#2A2020")
    vignette(s, X1 - X0, H, 0.45, X0)


def final_2(s):
    s.rect(X0, 0, X1 - X0, H, s.linear([(0, "#10141C"), (1, "#2A3040")]))
    glow(s, 960, 760, 560, EMBER, 0.75)
    s.poly([(860, 820), (1060, 820), (1020, 900), (900, 900)], "#1A1410")
    s.rect(940, 900, 40, 120, "#1A1410")
    s.path(smooth_d([(880, 820), (920, 700), (960, 620), (1000, 700), (1040, 820)]), "#F2A24A")
    s.path(smooth_d([(910, 820), (940, 740), (960, 690), (985, 740), (1010, 820)]), "#FBE3A6")
    s.poly([(930, 760), (1000, 745), (1010, 790), (940, 800)], PARCHMENT, 'opacity="0.8"')
    s.circle(968, 775, 9, "#5E7A3A")
    rng = random.Random(191)
    for _ in range(30):
        x, y = rng.uniform(860, 1060), rng.uniform(300, 640)
        s.circle(x, y, rng.uniform(2, 5), "#F2A24A", f'opacity="{rng.uniform(0.3, 0.9):.2f}"')
    vignette(s, X1 - X0, H, 0.6, X0)


ENDINGS = {"ChapterEnd_1_1": chapter_end_1, "ChapterEnd_2_1": chapter_end_2,
           "GameFinal_1_1": final_1, "GameFinal_2_1": final_2}


def all_scenes():
    global X0, X1
    out = {}
    for n, layers in LAYERED.items():
        for suffix, painter in zip(("_3", "_2", "_1"), layers):
            s = Svg(2000, H, view=(X0, 0, 2000, H))
            painter(s)
            out[f"Fon_{n}{suffix}"] = s
    for n, painter in SINGLE.items():
        s = Svg(W, H)
        painter(s)
        out[f"Fon_{n}"] = s
    X0, X1 = ENDING_X0, ENDING_X1
    try:
        for name, painter in ENDINGS.items():
            s = Svg(X1 - X0, H, view=(X0, 0, X1 - X0, H))
            painter(s)
            out[name] = s
    finally:
        X0, X1 = BACKGROUND_X0, BACKGROUND_X1
    return out
