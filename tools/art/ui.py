"""Interface pieces in the same painted look: parchment, leather and gold.
The screens stretch the panels; keep their borders in the outer 24 px."""

import math

from svgkit import Svg, smooth_d, poly_d, glow, mix, PARCHMENT, PARCHMENT_SHADE, INK, WOOD, WOOD_LIGHT, GOLD, EMBER, BLOOD, MOSS, DUSK


def parchment(w, h, rim=WOOD, radius=18):
    s = Svg(w, h)
    s.rect(4, 4, w - 8, h - 8, s.radial([(0, PARCHMENT), (0.8, mix(PARCHMENT, PARCHMENT_SHADE, 0.5)), (1, PARCHMENT_SHADE)], r=0.7),
           f'rx="{radius}"')
    s.rect(4, 4, w - 8, h - 8, "none", f'stroke="{rim}" stroke-width="8" rx="{radius}"')
    s.rect(16, 16, w - 32, h - 32, "none", f'stroke="{GOLD}" stroke-width="2" rx="{radius - 8}" opacity="0.7"')
    return s


def leather(w, h):
    s = Svg(w, h)
    s.rect(0, 0, w, h, s.linear([(0, WOOD_LIGHT), (1, WOOD)]), 'rx="10"')
    s.rect(6, 6, w - 12, h - 12, "none", f'stroke="{GOLD}" stroke-width="2" stroke-dasharray="10 6" rx="8" opacity="0.8"')
    return s


def scroll():
    s = Svg(1280, 228)
    s.rect(40, 14, 1200, 200, s.linear([(0, PARCHMENT_SHADE), (0.15, PARCHMENT), (0.85, PARCHMENT), (1, PARCHMENT_SHADE)]))
    for x in (0, 1240):
        s.rect(x, 0, 40, 228, s.linear([(0, WOOD), (0.5, WOOD_LIGHT), (1, WOOD)], 0, 0, 1, 0), 'rx="14"')
        s.circle(x + 20, 6, 12, GOLD)
        s.circle(x + 20, 222, 12, GOLD)
    return s


def medallion():
    s = Svg(220, 220)
    s.circle(110, 110, 104, s.radial([(0, "#F4DE92"), (0.85, GOLD), (1, "#8C6A22")], cx=0.4, cy=0.35, r=0.7))
    s.circle(110, 110, 92, DUSK)
    return s


def ribbon():
    s = Svg(320, 64)
    s.poly([(0, 8), (36, 8), (24, 32), (36, 56), (0, 56)], mix(BLOOD, "#000000", 0.3))
    s.poly([(320, 8), (284, 8), (296, 32), (284, 56), (320, 56)], mix(BLOOD, "#000000", 0.3))
    s.rect(24, 4, 272, 56, s.linear([(0, "#A83A3A"), (1, BLOOD)]))
    return s


def card_frame():
    s = Svg(520, 680)
    s.rect(0, 0, 520, 680, s.linear([(0, WOOD_LIGHT), (1, WOOD)]), 'rx="24"')
    s.rect(10, 10, 500, 660, "none", f'stroke="{GOLD}" stroke-width="4" rx="18"')
    s.rect(20, 520, 480, 140, PARCHMENT, 'rx="10"')
    return s


def card_result():
    # The turned card: the same wooden rim round a full parchment page, so the
    # result reads as ink on paper.
    s = Svg(520, 680)
    s.rect(0, 0, 520, 680, s.linear([(0, WOOD_LIGHT), (1, WOOD)]), 'rx="24"')
    s.rect(14, 14, 492, 652, s.radial([(0, PARCHMENT), (0.85, mix(PARCHMENT, PARCHMENT_SHADE, 0.5)), (1, PARCHMENT_SHADE)], r=0.75),
           'rx="16"')
    s.rect(24, 24, 472, 632, "none", f'stroke="{GOLD}" stroke-width="2" rx="12" opacity="0.7"')
    return s


def card_plate():
    # The answer's label on the face of a card, kept out of the card's tint.
    s = Svg(480, 140)
    s.rect(2, 2, 476, 136, s.linear([(0, PARCHMENT), (1, mix(PARCHMENT, PARCHMENT_SHADE, 0.6))]), 'rx="10"')
    s.rect(2, 2, 476, 136, "none", f'stroke="{GOLD}" stroke-width="2" rx="10" opacity="0.8"')
    return s


def save_icon():
    # A quill over an open page: the game has just written the run down.
    s = Svg(96, 96)
    glow(s, 48, 48, 48, GOLD, 0.35)
    s.path("M14,70 Q 30,62 48,70 Q 66,62 82,70 L82,82 Q 66,74 48,82 Q 30,74 14,82 Z", PARCHMENT)
    s.path("M48,70 L48,82", "none", f'stroke="{WOOD}" stroke-width="2"')
    s.path("M30,66 Q 52,30 84,12 Q 70,40 40,62 Z", "#F4ECD8", f'stroke="{GOLD}" stroke-width="2"')
    s.path("M30,66 L60,34", "none", f'stroke="{WOOD}" stroke-width="2"')
    return s


def card_back():
    s = Svg(520, 680)
    s.rect(0, 0, 520, 680, s.linear([(0, "#3A2A22"), (1, "#1E1410")]), 'rx="24"')
    s.rect(20, 20, 480, 640, "none", f'stroke="{GOLD}" stroke-width="4" rx="16"')
    s.path("M260,180 L380,340 L260,500 L140,340 Z", "none", f'stroke="{GOLD}" stroke-width="6"')
    s.circle(260, 340, 40, GOLD, 'opacity="0.7"')
    return s


def round_button(symbol):
    s = Svg(120, 120)
    s.circle(60, 60, 56, s.radial([(0, WOOD_LIGHT), (1, WOOD)], cx=0.4, cy=0.35, r=0.7))
    s.circle(60, 60, 56, "none", f'stroke="{GOLD}" stroke-width="5"')
    if symbol == "next":
        s.poly([(46, 34), (86, 60), (46, 86)], PARCHMENT)
    elif symbol == "menu":
        for y in (42, 60, 78):
            s.rect(36, y - 4, 48, 8, PARCHMENT, 'rx="4"')
    elif symbol == "book":
        s.path("M60,40 Q 46,34 30,38 L30,84 Q 46,80 60,86 Q 74,80 90,84 L90,38 Q 74,34 60,40 Z", PARCHMENT)
        s.path("M60,40 L60,86", "none", f'stroke="{WOOD}" stroke-width="3"')
    elif symbol == "map":
        s.poly([(30, 40), (50, 32), (70, 40), (90, 32), (90, 80), (70, 88), (50, 80), (30, 88)], PARCHMENT)
        s.path("M50,32 L50,80 M70,40 L70,88", "none", f'stroke="{WOOD}" stroke-width="3"')
    elif symbol == "status":
        s.path("M60,30 L66,52 L88,52 L70,66 L76,88 L60,74 L44,88 L50,66 L32,52 L54,52 Z", PARCHMENT)
    elif symbol == "eye":
        s.path("M24,60 Q 60,24 96,60 Q 60,96 24,60 Z", PARCHMENT)
        s.circle(60, 60, 14, WOOD)
    elif symbol == "left":
        s.poly([(74, 34), (34, 60), (74, 86)], PARCHMENT)
    elif symbol == "right":
        s.poly([(46, 34), (86, 60), (46, 86)], PARCHMENT)
    elif symbol == "people":
        # the studio's community page: two heads side by side
        for x, r in ((46, 12), (76, 10)):
            s.circle(x, 46, r, PARCHMENT)
        s.path("M24,86 Q 46,58 68,86 Z", PARCHMENT)
        s.path("M60,86 Q 76,62 94,86 Z", PARCHMENT)
    elif symbol == "news":
        # its news page: a folded broadsheet
        s.rect(32, 32, 56, 56, PARCHMENT, 'rx="4"')
        for y in (46, 58, 70):
            s.rect(40, y, 40, 5, WOOD)
    elif symbol == "letter":
        # its short messages: a sealed letter
        s.rect(28, 38, 64, 44, PARCHMENT, 'rx="4"')
        s.path("M28,40 L60,64 L92,40", "none", f'stroke="{WOOD}" stroke-width="4"')
        s.circle(60, 64, 7, BLOOD)
    elif symbol == "shop":
        # its page in the game store: a purse of coins
        s.path("M40,50 Q 60,40 80,50 L88,84 Q 60,96 32,84 Z", PARCHMENT)
        s.path("M46,48 Q 60,30 74,48", "none", f'stroke="{PARCHMENT}" stroke-width="6"')
        s.circle(60, 70, 9, GOLD)
    elif symbol == "close":
        s.path("M40,40 L80,80 M80,40 L40,80", "none", f'stroke="{PARCHMENT}" stroke-width="12" stroke-linecap="round"')
    return s


def select_frame():
    # Round a button the keys or a pad have selected; the middle stays clear.
    s = Svg(384, 120)
    s.rect(3, 3, 378, 114, "none", f'stroke="{GOLD}" stroke-width="6" rx="16"')
    s.rect(9, 9, 366, 102, "none", f'stroke="#F4DE92" stroke-width="2" rx="12" opacity="0.8"')
    return s


def select_ring():
    s = Svg(120, 120)
    s.circle(60, 60, 56, "none", f'stroke="{GOLD}" stroke-width="6"')
    s.circle(60, 60, 50, "none", f'stroke="#F4DE92" stroke-width="2" opacity="0.8"')
    return s


def death_mark():
    s = Svg(200, 200)
    glow(s, 100, 100, 100, BLOOD, 0.6)
    s.path(smooth_d([(100, 30), (150, 60), (160, 110), (130, 150), (70, 150), (40, 110), (50, 60)]), "#E8E0D0")
    s.ellipse(78, 100, 16, 20, INK)
    s.ellipse(122, 100, 16, 20, INK)
    s.poly([(100, 118), (90, 136), (110, 136)], INK)
    s.rect(70, 150, 60, 26, "#E8E0D0", 'rx="6"')
    return s


def toggle(on):
    s = Svg(96, 96)
    s.rect(8, 8, 80, 80, PARCHMENT, f'rx="12" stroke="{WOOD}" stroke-width="6"')
    if on:
        s.path("M24,50 L42,68 L74,28", "none", f'stroke="{MOSS}" stroke-width="12" stroke-linecap="round" stroke-linejoin="round"')
    return s


def slider():
    out = {}
    s = Svg(600, 32)
    s.rect(0, 8, 600, 16, s.linear([(0, WOOD), (1, WOOD_LIGHT)]), 'rx="8"')
    out["UI_slider_track"] = s
    s = Svg(48, 48)
    s.circle(24, 24, 20, s.radial([(0, "#F4DE92"), (1, GOLD)], cx=0.4, cy=0.35, r=0.7))
    out["UI_slider_knob"] = s
    return out


def logo():
    s = Svg(900, 260)
    # The glow fades out inside the picture: no edge shows over a background.
    s.ellipse(450, 130, 440, 126, s.radial([(0, GOLD, 0.35), (0.4, GOLD, 0.12), (1, GOLD, 0)]))
    s.path("M120,200 Q 450,40 780,200", "none", f'stroke="{GOLD}" stroke-width="6"')
    s.poly([(450, 30), (470, 80), (450, 130), (430, 80)], GOLD)
    s.path("M160,220 Q 450,120 740,220", "none", f'stroke="{GOLD}" stroke-width="2" opacity="0.6"')
    return s


# Near black with a little of the dusk in it: ink would turn a night scene brown.
NIGHT = "#07080B"


def shade():
    # Stretched along the bottom of the ending screens: clear at the top, deep
    # night at the edge, so light text reads over any painted scene.
    s = Svg(64, 420)
    s.rect(0, 0, 64, 420, s.linear([(0, NIGHT, 0), (0.35, NIGHT, 0.5), (1, NIGHT, 0.88)]))
    return s


def book_spread():
    # The codex lying open: a leather cover, a stack of page edges and two
    # pages that darken toward the spine.
    w, h, spine = 1760, 900, 880
    s = Svg(w, h)
    s.rect(0, 0, w, h, s.linear([(0, WOOD_LIGHT), (1, WOOD)]), 'rx="28"')
    s.rect(10, 10, w - 20, h - 20, "none", f'stroke="{GOLD}" stroke-width="2" stroke-dasharray="12 7" rx="22" opacity="0.7"')
    for step, tint in ((10, mix(PARCHMENT_SHADE, WOOD, 0.45)), (5, PARCHMENT_SHADE)):
        s.rect(36 - step, 26 + step, spine - 36, h - 52, tint, 'rx="10"')
        s.rect(spine, 26 + step, spine - 36 + step, h - 52, tint, 'rx="10"')
    left = s.linear([(0, PARCHMENT), (0.8, PARCHMENT), (1, PARCHMENT_SHADE)], 0, 0, 1, 0)
    right = s.linear([(0, PARCHMENT_SHADE), (0.2, PARCHMENT), (1, PARCHMENT)], 0, 0, 1, 0)
    s.rect(40, 26, spine - 40, h - 60, left, 'rx="10"')
    s.rect(spine, 26, spine - 40, h - 60, right, 'rx="10"')
    s.rect(spine - 18, 26, 36, h - 60, s.linear([(0, WOOD, 0), (0.5, WOOD, 0.35), (1, WOOD, 0)], 0, 0, 1, 0))
    s.path(f"M{spine},26 L{spine},{h - 34}", "none", f'stroke="{WOOD}" stroke-width="2" opacity="0.6"')
    for x0 in (64, spine + 24):
        s.rect(x0, 50, spine - 88, h - 108, "none", f'stroke="{GOLD}" stroke-width="2" rx="6" opacity="0.55"')
    return s


def book_tab(on):
    # A bookmark standing up from the book's top edge; the open tab's is red.
    s = Svg(136, 104)
    top, bottom = (BLOOD, mix(BLOOD, "#000000", 0.3)) if on else (WOOD_LIGHT, WOOD)
    s.path("M8,104 L8,18 Q 8,4 22,4 L114,4 Q 128,4 128,18 L128,104 Z", s.linear([(0, top), (1, bottom)]))
    s.path("M16,104 L16,20 Q 16,12 24,12 L112,12 Q 120,12 120,20 L120,104", "none",
           f'stroke="{GOLD}" stroke-width="{3 if on else 2}" stroke-dasharray="{"none" if on else "8 5"}" opacity="0.9"')
    return s


def tab_icon(kind):
    # Pale shapes on the bookmarks, one per page of the book.
    s = Svg(64, 64)
    c = PARCHMENT
    if kind == "heroes":
        s.circle(32, 22, 12, c)
        s.path("M10,58 Q 12,36 32,36 Q 52,36 54,58 Z", c)
    elif kind == "items":
        # a courier's satchel
        s.path("M20,22 Q 32,6 44,22", "none", f'stroke="{c}" stroke-width="5"')
        s.path("M10,24 L54,24 L50,56 Q 32,60 14,56 Z", c)
        s.rect(26, 30, 12, 10, WOOD, 'rx="2"')
    elif kind == "skills":
        # a quill over a line of writing
        s.path("M14,52 Q 26,26 56,6 Q 48,32 20,50 Z", c)
        s.path("M14,52 L40,22", "none", f'stroke="{WOOD}" stroke-width="2"')
        s.path("M8,58 L56,58", "none", f'stroke="{c}" stroke-width="3" stroke-linecap="round"')
    elif kind == "titles":
        # a medal on its ribbon
        s.poly([(20, 4), (30, 4), (36, 26), (26, 26)], c)
        s.poly([(44, 4), (34, 4), (28, 26), (38, 26)], mix(c, GOLD, 0.5))
        s.circle(32, 40, 16, c)
        s.poly([(32, 30), (35, 37), (42, 37), (36, 42), (38, 49), (32, 45), (26, 49), (28, 42), (22, 37), (29, 37)], GOLD)
    elif kind == "endings":
        # the sun going down over the road's end
        s.path("M12,44 A 20,20 0 0 1 52,44 Z", c)
        for a in (-150, -120, -90, -60, -30):
            r0, r1 = 24, 30
            x0, y0 = 32 + r0 * math.cos(math.radians(a)), 44 + r0 * math.sin(math.radians(a))
            x1, y1 = 32 + r1 * math.cos(math.radians(a)), 44 + r1 * math.sin(math.radians(a))
            s.path(f"M{x0:.1f},{y0:.1f} L{x1:.1f},{y1:.1f}", "none", f'stroke="{c}" stroke-width="3" stroke-linecap="round"')
        s.path("M6,48 L58,48", "none", f'stroke="{c}" stroke-width="4" stroke-linecap="round"')
        s.path("M18,56 L46,56", "none", f'stroke="{c}" stroke-width="3" stroke-linecap="round" opacity="0.7"')
    return s


def book_entry():
    # The place of one entry on a page: a faint pressed-in card.
    s = Svg(176, 196)
    s.rect(3, 3, 170, 190, s.linear([(0, PARCHMENT_SHADE, 0.35), (1, PARCHMENT_SHADE, 0.7)]),
           f'rx="12" stroke="{mix(PARCHMENT_SHADE, WOOD, 0.35)}" stroke-width="2"')
    return s


def book_entry_chosen():
    # The chosen entry: warm light behind it, a gold rim and a star.
    s = Svg(176, 196)
    s.rect(3, 3, 170, 190, s.radial([(0, "#F6E6B0"), (1, mix(GOLD, PARCHMENT, 0.35))], r=0.75), 'rx="12"')
    s.rect(3, 3, 170, 190, "none", f'stroke="{GOLD}" stroke-width="5" rx="12"')
    pts = []
    for i in range(10):
        r = 13 if i % 2 == 0 else 6
        a = math.radians(-90 + i * 36)
        pts.append((152 + r * math.cos(a), 24 + r * math.sin(a)))
    s.poly(pts, GOLD, f'stroke="{WOOD}" stroke-width="1.5"')
    return s


def select_square():
    # Round a square control the keys or a pad have selected.
    s = Svg(200, 200)
    s.rect(3, 3, 194, 194, "none", f'stroke="{GOLD}" stroke-width="6" rx="16"')
    s.rect(9, 9, 182, 182, "none", f'stroke="#F4DE92" stroke-width="2" rx="12" opacity="0.8"')
    return s


def cursor():
    # The pointer: a quill's gold nib at the top-left corner, where the click
    # lands, its feather trailing down to the right; an ink outline keeps it
    # readable on parchment and on dusk skies alike.
    s = Svg(32, 32)
    feather = [(9, 5), (20, 10), (29, 21), (30, 30), (21, 29), (10, 20), (5, 9)]
    s.path(smooth_d(feather), "#F3E7C9", f'stroke="{INK}" stroke-width="1.5"')
    s.path("M7,7 L28,28", "none", f'stroke="{INK}" stroke-width="1.4" stroke-linecap="round"')
    s.poly([(1, 1), (13, 6), (6, 13)], GOLD, f'stroke="{INK}" stroke-width="1.2" stroke-linejoin="round"')
    s.path("M2,2 L7.5,7.5", "none", f'stroke="{INK}" stroke-width="0.9"')
    return s


def all_ui():
    out = {
        "UI_panel": parchment(512, 512),
        "UI_button": leather(360, 96),
        "UI_top_bar": leather(1920, 64),
        "UI_scroll": scroll(),
        "UI_medallion": medallion(),
        "UI_ribbon": ribbon(),
        "UI_card_frame": card_frame(),
        "UI_card_back": card_back(),
        "UI_card_result": card_result(),
        "UI_save_icon": save_icon(),
        "UI_card_plate": card_plate(),
        "UI_death_mark": death_mark(),
        "UI_toggle_on": toggle(True),
        "UI_toggle_off": toggle(False),
        "UI_logo": logo(),
        "UI_shade": shade(),
        "UI_select_frame": select_frame(),
        "UI_select_ring": select_ring(),
        "UI_select_square": select_square(),
        "UI_cursor": cursor(),
        "UI_book": book_spread(),
        "UI_book_tab": book_tab(False),
        "UI_book_tab_on": book_tab(True),
        "UI_book_entry": book_entry(),
        "UI_book_entry_on": book_entry_chosen(),
    }
    for kind in ("heroes", "items", "skills", "titles", "endings"):
        out[f"UI_tab_{kind}"] = tab_icon(kind)
    for symbol in ("next", "menu", "book", "map", "status", "eye", "left", "right", "close",
                   "people", "news", "letter", "shop"):
        out[f"UI_button_{symbol}"] = round_button(symbol)
    out.update(slider())
    return out
