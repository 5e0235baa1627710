"""Hero portraits, 512x512: head and shoulders on a round painted ground,
turned toward the text scroll on their right."""

from svgkit import Svg, smooth_d, poly_d, glow, mix, PARCHMENT, INK, WOOD, WOOD_LIGHT, GOLD, EMBER, BLOOD, MOSS, DUSK

S = 512

# skin, hair, coat, accent, ground, style
HEROES = {
    1: ("#E0B48E", "#8A4A2A", "#5A4030", MOSS, DUSK, "short"),
    2: ("#D8A880", "#E8E4DC", "#2E3A4E", WOOD_LIGHT, "#4F6670", "hat"),
    3: ("#E8CDB4", "#B8BCC0", "#6E7478", WOOD_LIGHT, "#5E6E6A", "hood"),
    4: ("#C89670", "#1E1A18", "#6B4C36", PARCHMENT, "#7A5036", "bald"),
    5: ("#C8966E", "#2A2220", DUSK, GOLD, "#5A6A86", "helmet"),
    6: ("#B8865E", "#1A1614", "#2A2420", BLOOD, "#2A1C16", "bandana"),
    7: ("#EAC4A0", "#C07A40", "#8E5A3A", PARCHMENT, "#7A5036", "bun"),
    8: ("#D8B090", "#C8C4BC", "#4A3A4A", "#7C6A8A", "#5A4A40", "shawl"),
    9: ("#E0C0A8", "#141214", "#141018", GOLD, "#3A3050", "collar"),
}


def portrait(skin, hair, coat, accent, ground, style):
    s = Svg(S, S)
    s.circle(256, 256, 250, s.radial([(0, mix(ground, "#FFFFFF", 0.3)), (0.7, ground), (1, mix(ground, "#000000", 0.4))], cx=0.6, cy=0.4))
    glow(s, 330, 180, 200, GOLD, 0.25)
    shade = mix(skin, "#000000", 0.25)
    # Shoulders and coat.
    s.path(smooth_d([(60, 520), (80, 400), (150, 340), (256, 320), (360, 340), (440, 400), (470, 520)]),
           s.linear([(0, mix(coat, "#FFFFFF", 0.12)), (1, mix(coat, "#000000", 0.3))]))
    # Neck.
    s.path(poly_d([(220, 350), (228, 280), (292, 280), (300, 350)]), shade)
    # Head, turned a little to the right.
    head = smooth_d([(196, 200), (214, 132), (262, 108), (316, 126), (338, 190), (342, 240), (326, 292), (292, 320),
                     (252, 318), (216, 292), (200, 250)])
    s.path(head, s.radial([(0, mix(skin, "#FFFFFF", 0.15)), (0.7, skin), (1, shade)], cx=0.62, cy=0.4, r=0.7))
    s.path(smooth_d([(334, 214), (356, 236), (340, 248)]), skin)
    s.ellipse(204, 228, 12, 22, shade)
    s.ellipse(300, 212, 9, 6, INK)
    s.ellipse(258, 214, 8, 5, INK, 'opacity="0.8"')
    s.path("M284,196 q 16,-8 30,0 M244,200 q 12,-6 24,-2", "none", f'stroke="{mix(hair, INK, 0.4)}" stroke-width="5" stroke-linecap="round"')
    s.path("M286,276 q 18,6 32,-4", "none", f'stroke="{mix(skin, BLOOD, 0.5)}" stroke-width="5" stroke-linecap="round"')
    hairstyle(s, style, hair, coat, accent, skin)
    clip = s.uid("c")
    s.defs.append(f'<clipPath id="{clip}"><circle cx="256" cy="256" r="250"/></clipPath>')
    s.body = [f'<g clip-path="url(#{clip})">'] + s.body + ["</g>"]
    s.circle(256, 256, 250, "none", f'stroke="{GOLD}" stroke-width="6" opacity="0.8"')
    return s


def hairstyle(s, style, hair, coat, accent, skin):
    if style == "short":
        s.path(smooth_d([(196, 210), (200, 140), (250, 100), (320, 112), (346, 170), (320, 150), (270, 146), (230, 170), (214, 220)]), hair)
        s.path(smooth_d([(170, 360), (256, 400), (340, 360), (330, 330), (256, 360), (180, 330)]), accent)
    elif style == "hat":
        s.path(smooth_d([(200, 280), (230, 330), (300, 340), (334, 290), (310, 300), (260, 306), (220, 290)]), hair)
        s.ellipse(266, 140, 150, 26, mix(WOOD, "#000000", 0.3))
        s.path(smooth_d([(200, 140), (214, 70), (266, 56), (320, 70), (332, 140)]), mix(WOOD, "#000000", 0.2))
    elif style == "hood":
        s.path(smooth_d([(160, 380), (170, 200), (200, 110), (270, 80), (346, 110), (372, 200), (360, 300), (340, 250),
                         (330, 170), (270, 140), (220, 170), (206, 260), (212, 340)]), coat)
        s.path("M300,330 L380,520", "none", f'stroke="{accent}" stroke-width="18"')
        s.path(smooth_d([(226, 176), (240, 150), (262, 146), (250, 190)]), hair, 'opacity="0.9"')
    elif style == "bald":
        s.path(smooth_d([(210, 260), (220, 310), (256, 350), (310, 344), (336, 300), (330, 262), (300, 290), (250, 292)]), hair)
        s.rect(170, 380, 172, 140, accent, 'opacity="0.85"')
    elif style == "helmet":
        s.path(smooth_d([(190, 196), (206, 120), (262, 92), (326, 110), (350, 184), (300, 160), (230, 164)]), "#8E96A2")
        s.rect(186, 184, 170, 16, "#6E7684")
        s.circle(330, 410, 18, accent)
        s.path("M300,250 L318,270", "none", f'stroke="{mix(skin, BLOOD, 0.6)}" stroke-width="4"')
    elif style == "bandana":
        s.path(smooth_d([(194, 190), (206, 124), (262, 100), (326, 114), (348, 176), (290, 160), (226, 168)]), accent)
        s.poly([(196, 180), (150, 230), (178, 236)], accent)
        s.path("M292,282 L304,300", "none", f'stroke="{mix(skin, "#FFFFFF", 0.4)}" stroke-width="4"')
        s.path(smooth_d([(180, 360), (256, 390), (340, 360), (336, 336), (256, 362), (186, 336)]), accent)
    elif style == "bun":
        s.path(smooth_d([(198, 220), (204, 140), (256, 104), (322, 116), (346, 176), (310, 150), (250, 150), (220, 190)]), hair)
        s.circle(226, 104, 36, hair)
        s.circle(300, 250, 10, "#F4EEE0", 'opacity="0.7"')
        s.rect(180, 390, 150, 130, accent, 'opacity="0.8"')
    elif style == "shawl":
        s.path(smooth_d([(198, 220), (204, 140), (256, 108), (322, 118), (346, 176), (300, 150), (240, 156), (214, 200)]), hair)
        s.circle(236, 112, 28, hair)
        s.path(smooth_d([(120, 420), (180, 300), (256, 330), (340, 300), (400, 420), (256, 470)]), accent)
    elif style == "collar":
        s.path(smooth_d([(196, 200), (204, 126), (262, 100), (330, 112), (346, 170), (300, 140), (236, 144)]), hair)
        s.poly([(170, 420), (200, 300), (240, 360)], mix(coat, "#FFFFFF", 0.1))
        s.poly([(342, 420), (312, 300), (272, 360)], mix(coat, "#FFFFFF", 0.1))
        s.circle(256, 420, 12, accent)


def all_portraits():
    return {f"HERO_{n}": portrait(*look) for n, look in HEROES.items()}
