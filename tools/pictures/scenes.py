"""The pictures with a missing part, and their previews with the part drawn in.

Each scene function draws the whole scene into a Picture; with `done` false the answer is
left out and its place is marked as empty (inside the level's box of accepted positions),
with `done` true the answer is drawn there.
"""

import math

import shapes as s
from ink import C, DETAIL, FAINT, HOLLOW, INK, LINE, Picture, question


def _ground(p, y, width, fill=C["green"]):
    p.path(f"M0 {y} C{width * 0.3} {y - 8} {width * 0.7} {y + 8} {width} {y} L{width} {y + 60} L0 {y + 60} Z",
           fill=fill, stroke=None)
    p.path(f"M0 {y} C{width * 0.3} {y - 8} {width * 0.7} {y + 8} {width} {y}")


def tutorial(done):
    pic = Picture(400, 400)
    p = pic.pen
    p.rect(184, 318, 32, 50, r=4, fill=C["wood"])
    for top, bottom, half in ((100, 200, 70), (150, 260, 100), (205, 330, 130)):
        p.path(f"M200 {top} L{200 + half} {bottom} C{200 + half * 0.4} {bottom + 12} {200 - half * 0.4} {bottom + 12} "
               f"{200 - half} {bottom} Z", fill=C["green"])
    for x, y, colour in ((168, 180, "red"), (236, 214, "blue"), (150, 260, "yellow"), (212, 284, "pink"),
                         (280, 300, "purple"), (110, 312, "orange"), (246, 160, "gold")):
        p.circle(x, y, 10, fill=C[colour])
    p.path("M140 232 C180 250 230 246 272 226", width=DETAIL)
    if done:
        with p.at(200, 66, 0.9) as q:
            s.star(q)
    else:
        pic.empty(152, 20, 96, 90)
    return pic


def aquarium(done):
    pic = Picture(400, 360)
    p = pic.pen
    p.rect(30, 40, 340, 290, r=14, fill=C["sky"])
    p.path("M34 80 L366 80 L366 316 C366 322 362 326 356 326 L44 326 C38 326 34 322 34 316 Z", fill=C["water"],
           stroke=None)
    p.path("M34 80 C90 72 150 88 200 80 C250 72 310 88 366 80", width=DETAIL)
    p.path("M34 290 C100 278 160 296 230 286 C290 278 330 292 366 284 L366 316 C366 322 362 326 356 326 L44 326 "
           "C38 326 34 322 34 316 Z", fill=C["sand"])
    for x, h in ((62, 120), (84, 90), (320, 110), (342, 80)):
        p.path(f"M{x} 290 C{x - 14} {290 - h * 0.3} {x + 14} {290 - h * 0.6} {x} {290 - h}", width=LINE * 1.6,
               stroke="#6fae6a")
    p.circle(272, 298, 12, fill=C["stone"])
    p.circle(292, 304, 8, fill=C["stone"])
    for x, y, r in ((228, 98, 5), (240, 118, 7), (232, 142, 5)):
        p.circle(x, y, r, fill="#ffffff", width=DETAIL)
    p.rect(30, 40, 340, 290, r=14)
    p.rect(20, 326, 360, 18, r=6, fill=C["wood"])
    if done:
        with p.at(200, 210, 1.55) as q:
            s.fish(q)
    else:
        pic.empty(112, 160, 176, 104)
    return pic


TEETH_LEFT = 98, 140


def teeth(done):
    pic = Picture(400, 300)
    p = pic.pen
    p.path("M20 130 C80 40 320 40 380 130 C330 290 70 290 20 130 Z", fill=C["red"])
    p.path("M56 130 C120 96 280 96 344 130 C300 236 100 236 56 130 Z", fill="#b8666b")
    p.ellipse(200, 200, 60, 22, fill=C["pink"], stroke=None)
    for i, x in enumerate(range(130, 271, 28)):
        top = 104 + abs(200 - (x + 14)) * 0.12
        p.rect(x, top - 8, 28, 40, r=6, fill="#ffffff")
    for x in range(146, 255, 26):
        p.rect(x, 196 + abs(200 - (x + 13)) * 0.14, 26, 26, r=6, fill="#ffffff")
    p.path("M56 130 C120 96 280 96 344 130 C300 236 100 236 56 130 Z")
    with p.at(400 - TEETH_LEFT[0], TEETH_LEFT[1], 0.9) as q:
        s.fang(q)
    if done:
        with p.at(TEETH_LEFT[0], TEETH_LEFT[1], 0.9) as q:
            s.fang(q)
    else:
        pic.empty(72, 104, 52, 72, r=18)
    return pic


def submarine(done):
    pic = Picture(400, 400)
    p = pic.pen
    p.path("M0 96 C40 86 80 106 120 96 C160 86 200 106 240 96 C280 86 320 106 360 96 C380 91 390 94 400 96 "
           "L400 400 L0 400 Z", fill=C["water"], stroke=None)
    p.path("M0 96 C40 86 80 106 120 96 C160 86 200 106 240 96 C280 86 320 106 360 96 C380 91 390 94 400 96")
    p.path("M0 370 C80 356 160 380 240 366 C300 356 360 376 400 366 L400 400 L0 400 Z", fill=C["sand"], stroke=None)
    p.path("M0 370 C80 356 160 380 240 366 C300 356 360 376 400 366")
    for x in (40, 64, 360):
        p.path(f"M{x} 372 C{x - 12} 350 {x + 12} 330 {x} 308", width=LINE * 1.5, stroke="#6fae6a")
    with p.at(330, 330, 0.45, flip=True) as q:
        s.fish(q, C["yellow"])
    with p.at(200, 250, 2.4) as q:
        if done:
            s.submarine(q, periscope=False)
        q.line((8, -38), (8, -80), (20, -80))
    if not done:
        pic.empty(60, 184, 280, 130)
    for x, y, r in ((320, 200, 6), (334, 176, 8), (324, 150, 5)):
        p.circle(x, y, r, fill="#ffffff", width=DETAIL)
    return pic


def eyeglasses(done):
    pic = Picture(400, 400)
    p = pic.pen
    p.rect(18, 40, 92, 160, r=6, fill="#ffffff")
    for row, (size, count) in enumerate(((34, 1), (20, 2), (13, 3), (9, 4))):
        y = 58 + [0, 48, 82, 106][row]
        width = count * size + (count - 1) * size * 0.5
        x0 = 64 - width / 2
        for i in range(count):
            x = x0 + i * size * 1.5
            p.path(f"M{x + size * 0.8} {y} L{x} {y} L{x} {y + size} L{x + size * 0.8} {y + size} M{x} {y + size / 2} "
                   f"L{x + size * 0.6} {y + size / 2}", width=LINE * (0.9 if row < 2 else 0.55))
    p.path("M130 400 C130 320 160 300 220 300 C280 300 310 320 310 400 Z", fill=C["green"])
    p.rect(206, 268, 28, 40, fill=C["skin"])
    p.ellipse(220, 186, 90, 100, fill=C["skin"])
    p.ellipse(130, 190, 12, 20, fill=C["skin"])
    p.ellipse(310, 190, 12, 20, fill=C["skin"])
    p.path("M130 170 C120 70 320 70 310 170 C300 130 280 110 250 106 C220 120 180 118 160 108 C144 120 136 140 130 170 Z",
           fill=C["wood"])
    p.path("M170 166 C176 160 186 160 192 166 M248 166 C254 160 264 160 270 166")
    p.path("M168 150 L192 156 M272 150 L248 156")
    p.path("M220 186 C214 206 214 216 226 218")
    p.path("M196 244 C210 236 230 236 244 244")
    if done:
        with p.at(220, 166, 1.5) as q:
            s.eyeglasses(q)
    else:
        pic.empty(136, 134, 168, 62, r=26)
    return pic


def passport(done):
    pic = Picture(400, 400)
    p = pic.pen
    with p.at(150, 78, 1.2) as q:
        s.airplane(q)
    with p.at(330, 56, 0.7) as q:
        s.cloud(q)
    with p.at(60, 150, 0.5) as q:
        s.cloud(q)
    p.path("M286 210 L286 186 C286 176 292 172 302 172 L334 172 C344 172 350 176 350 186 L350 210")
    p.rect(250, 208, 136, 150, r=14, fill=C["orange"])
    p.line((250, 250), (386, 250))
    p.rect(300, 240, 36, 20, r=4, fill=C["gold"])
    for x in (276, 360):
        p.line((x, 208), (x, 358))
    p.circle(272, 366, 8, fill=C["dark"])
    p.circle(364, 366, 8, fill=C["dark"])
    # A boarding pass beside the missing passport.
    with p.at(190, 330, 1, rotate=-8) as q:
        q.rect(-40, -30, 80, 60, r=6, fill=C["white"])
        q.line((14, -30), (14, 30), dash="4 6")
        with q.at(-14, -2, 0.32) as r:
            s.airplane(r)
        q.line((-30, 18), (2, 18), width=DETAIL)
    if done:
        with p.at(90, 300, 1.15, rotate=-6) as q:
            s.passport(q)
    else:
        pic.empty(44, 246, 96, 112, r=20)
    return pic


def parachute(done):
    pic = Picture(400, 400)
    p = pic.pen
    with p.at(340, 40, 0.55, flip=True) as q:
        s.airplane(q)
    with p.at(60, 70, 0.6) as q:
        s.cloud(q)
    with p.at(350, 250, 0.55) as q:
        s.cloud(q)
    _ground(p, 372, 400)
    scale = 2.6
    cx, rim = 200, 150
    hands = (cx, rim + 44 * scale)
    for x, y in s.PARACHUTE_RIM:
        p.line((cx + x * scale, rim + y * scale), hands)
    if done:
        with p.at(cx, rim, scale) as q:
            s.parachute_canopy(q)
    else:
        pic.empty(64, 26, 272, 130, r=60)
    s.jumper(p, cx, rim + 52 * scale, 0.32 * scale)
    return pic


def computer(done):
    pic = Picture(400, 400)
    p = pic.pen
    p.rect(0, 236, 400, 30, fill=C["brown"], stroke=None)
    p.line((0, 236), (400, 236))
    p.path("M200 200 C200 250 150 250 120 280")
    p.rect(176, 180, 48, 40, fill=C["grey"])
    p.rect(150, 214, 100, 14, r=5, fill=C["grey"])
    p.rect(70, 30, 260, 160, r=12, fill=C["grey"])
    p.rect(86, 46, 228, 128, r=4, fill=C["sky"])
    p.rect(106, 62, 110, 70, r=4, fill="#ffffff")
    p.rect(106, 62, 110, 16, r=4, fill=C["navy"])
    p.circle(280, 80, 16, fill=C["yellow"])
    p.path("M236 174 L270 120 L300 174 Z", fill=C["green"])
    p.path("M340 236 C340 200 370 196 372 170")
    p.path("M326 272 C326 254 356 254 356 272 L356 290 C356 306 326 306 326 290 Z", fill=C["white"])
    p.line((341, 256), (341, 270))
    if done:
        with p.at(190, 300, 2.0) as q:
            s.keyboard(q)
    else:
        pic.empty(84, 256, 214, 92, r=22)
    return pic


def pirate(done):
    pic = Picture(400, 400)
    p = pic.pen
    # peg leg and boot
    p.rect(186, 300, 12, 76, r=5, fill=C["wood"])
    p.path("M140 376 L140 300 L172 300 L172 360 L186 366 C194 370 192 380 184 380 L140 380 Z", fill=C["dark"])
    p.path("M128 310 L132 214 L268 214 L264 310 Z", fill=C["navy"])
    p.path("M128 196 C128 176 140 166 160 166 L240 166 C260 166 272 176 272 196 L272 276 L128 276 Z", fill="#ffffff")
    for y in (190, 214, 238, 262):
        p.line((130, y), (270, y), stroke="#e58f8f", width=LINE * 1.3)
    p.path("M128 196 C128 176 140 166 160 166 L240 166 C260 166 272 176 272 196 L272 276 L128 276 Z")
    p.rect(128, 262, 144, 18, fill=C["dark"])
    p.rect(188, 262, 24, 18, r=3, fill=C["gold"])
    # arms: a hand on the left, a hook on the right
    p.path("M128 190 L96 256", width=LINE * 4.2)
    p.path("M128 190 L96 256", stroke="#ffffff", width=LINE * 2.4)
    p.circle(94, 262, 12, fill=C["skin"])
    p.path("M272 190 L300 250", width=LINE * 4.2)
    p.path("M272 190 L300 250", stroke="#ffffff", width=LINE * 2.4)
    p.path("M300 254 L300 276 C300 290 318 292 320 278", width=LINE * 1.3)
    # head
    p.rect(188, 140, 24, 30, fill=C["skin"])
    p.circle(200, 112, 40, fill=C["skin"])
    p.path("M164 124 C170 160 230 160 236 124 C226 136 174 136 164 124 Z", fill=C["dark"])
    p.line((168, 96), (234, 104))
    p.ellipse(216, 104, 12, 10, fill=INK, stroke=None)
    p.dot(186, 104, 3)
    p.path("M190 132 C196 136 204 136 210 132", stroke="#ffffff")
    p.path("M144 84 C150 40 250 40 256 84 C236 74 164 74 144 84 Z", fill=C["dark"])
    p.path("M136 84 C170 70 230 70 264 84", width=LINE * 1.2)
    p.circle(200, 60, 8, fill="#ffffff")
    if done:
        with p.at(296, 118, 1.05) as q:
            s.parrot(q)
    else:
        pic.empty(252, 54, 92, 112, r=30)
    return pic


def cars(done):
    pic = Picture(400, 400)
    p = pic.pen
    p.rect(0, 252, 400, 96, fill=C["stone"], stroke=None)
    p.line((0, 252), (400, 252))
    p.line((0, 348), (400, 348))
    for x in range(158, 236, 22):
        p.rect(x, 256, 12, 88, fill="#ffffff", stroke=None)
    p.line((244, 256), (244, 344), stroke="#ffffff", width=LINE * 1.4)
    with p.at(314, 300, 1.3) as q:
        s.car_side(q, C["red"])
    with p.at(350, 180, 0.9) as q:
        s.tree(q)
    p.rect(104, 170, 12, 200, r=4, fill=C["grey"])
    p.ellipse(110, 372, 22, 6, fill=C["grey"])
    if done:
        with p.at(110, 118, 1.1) as q:
            s.traffic_light(q)
    else:
        pic.empty(64, 48, 92, 136, r=22)
    return pic


def web(done):
    pic = Picture(400, 400)
    p = pic.pen
    cx, cy = 200, 150
    spokes = 10
    for i in range(spokes):
        a = 2 * math.pi * i / spokes
        p.line((cx, cy), (cx + 150 * math.cos(a), cy + 130 * math.sin(a)), width=DETAIL)
    for r in (26, 52, 80, 110):
        pts = [(cx + r * math.cos(2 * math.pi * i / spokes), cy + r * 0.87 * math.sin(2 * math.pi * i / spokes))
               for i in range(spokes + 1)]
        d = f"M{pts[0][0]:.1f} {pts[0][1]:.1f}"
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            mx, my = (x0 + x1) / 2, (y0 + y1) / 2
            qx, qy = cx + (mx - cx) * 0.9, cy + (my - cy) * 0.9
            d += f" Q{qx:.1f} {qy:.1f} {x1:.1f} {y1:.1f}"
        p.path(d, width=DETAIL)
    p.line((cx, cy), (cx, 300))
    with p.at(60, 350, 0.5) as q:
        s.flower(q)
    with p.at(340, 350, 0.5) as q:
        s.flower(q, C["purple"])
    if done:
        with p.at(cx, 320, 0.95) as q:
            s.spider(q)
    else:
        pic.empty(150, 276, 100, 96)
    return pic


BELT_TOP, BELT_BOTTOM = (272, 150), (130, 294)


def safety_belt(done):
    pic = Picture(400, 400)
    p = pic.pen
    p.rect(110, 40, 180, 360, r=40, fill=C["navy"])
    p.rect(150, 10, 100, 50, r=18, fill=C["navy"])
    p.path("M130 400 L130 216 C130 176 160 166 200 166 C240 166 270 176 270 216 L270 400 Z", fill=C["yellow"])
    p.rect(186, 140, 28, 30, fill=C["skin"])
    p.circle(200, 108, 40, fill=C["skin"])
    p.path("M160 104 C156 60 244 60 240 104 C226 84 176 84 160 104 Z", fill=C["wood"])
    p.dot(186, 108, 3.4)
    p.dot(214, 108, 3.4)
    p.path("M188 126 C196 132 204 132 212 126")
    p.path("M20 400 C30 330 60 300 100 290 M380 400 C370 330 340 300 300 290", width=DETAIL)
    p.circle(200, 400, 70)
    p.circle(200, 400, 70, width=LINE * 3)
    p.circle(200, 400, 70, stroke=C["dark"], width=LINE * 1.6)
    p.rect(BELT_TOP[0] - 8, BELT_TOP[1] - 12, 20, 22, r=4, fill=C["stone"])
    p.rect(BELT_BOTTOM[0] - 14, BELT_BOTTOM[1] - 8, 22, 26, r=4, fill=C["stone"])
    if done:
        s.belt_strap(p, BELT_TOP, BELT_BOTTOM, width=22)
    else:
        (x0, y0), (x1, y1) = BELT_TOP, BELT_BOTTOM
        length = math.hypot(x1 - x0, y1 - y0)
        nx, ny = -(y1 - y0) / length * 22, (x1 - x0) / length * 22
        band = [(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)]
        p.poly(band, fill=HOLLOW, stroke=FAINT, dash="11 9")
        xs, ys = [x for x, _ in band], [y for _, y in band]
        pic.place = (min(xs), min(ys), max(xs) - min(xs), max(ys) - min(ys))
        with p.at((x0 + x1) / 2, (y0 + y1) / 2, 0.85) as q:
            question(q, FAINT)
    return pic


def snowman_hat(done):
    pic = Picture(400, 480)
    p = pic.pen
    p.path("M0 440 C100 424 300 448 400 436 L400 480 L0 480 Z", fill="#ffffff", stroke=None)
    p.path("M0 440 C100 424 300 448 400 436")
    p.line((150, 300), (70, 250))
    p.line((88, 262), (80, 236))
    p.line((250, 300), (330, 250))
    p.line((312, 262), (324, 238))
    p.circle(200, 392, 62, fill="#ffffff")
    p.circle(200, 296, 52, fill="#ffffff")
    p.circle(200, 210, 42, fill="#ffffff")
    p.path("M160 244 C180 256 220 256 240 244 L242 260 C222 272 178 272 158 260 Z", fill=C["red"])
    p.rect(210, 256, 18, 40, r=6, fill=C["red"])
    p.dot(186, 202, 4)
    p.dot(214, 202, 4)
    p.path("M200 214 L236 224 L200 226 Z", fill=C["orange"])
    p.dot(200, 290, 4)
    p.dot(200, 318, 4)
    p.dot(200, 372, 4)
    for x, y in ((50, 60), (340, 90), (70, 180), (350, 200), (40, 330), (360, 330)):
        with p.at(x, y, 0.2) as q:
            for a in (0, 60, 120):
                r = math.radians(a)
                q.line((-40 * math.cos(r), -40 * math.sin(r)), (40 * math.cos(r), 40 * math.sin(r)))
    if done:
        with p.at(200, 168, 1.7) as q:
            s.top_hat(q)
    else:
        pic.empty(128, 70, 144, 100, r=26)
    return pic


def flying_saucer(done):
    pic = Picture(400, 400)
    p = pic.pen
    for x, y in ((40, 40), (110, 20), (300, 30), (370, 90), (30, 150), (360, 200), (70, 230)):
        p.star(x, y, 7, 3, C["yellow"])
    with p.at(330, 230, 1) as q:
        q.circle(0, 0, 22, fill=C["yellow"])
        q.circle(10, -6, 18, fill="#ffffff", stroke=None)
    _ground(p, 350, 400, fill=C["leaf"])
    p.path("M176 200 L224 200 L300 350 L100 350 Z", fill="#fff3b8", stroke=None, opacity=0.85)
    p.path("M176 200 L100 350 M224 200 L300 350", dash="10 10", width=DETAIL)
    # the cow, lifted into the beam
    with p.at(200, 286, 0.7, rotate=-12) as q:
        for x in (-30, -16, 18, 30):
            q.rect(x - 4, 6, 8, 30, r=3, fill="#ffffff")
        q.ellipse(0, 0, 42, 24, fill="#ffffff")
        q.path("M-20 -16 C-8 -10 -8 4 -22 8 C-30 2 -30 -10 -20 -16 Z M12 -10 C22 -14 30 -6 26 6 C18 8 10 2 12 -10 Z",
               fill=C["dark"], stroke=None)
        q.ellipse(0, 0, 42, 24)
        q.ellipse(48, -16, 14, 12, fill="#ffffff")
        q.ellipse(54, -10, 8, 6, fill=C["pink"])
        q.path("M42 -28 L38 -36 M54 -28 L58 -36")
        q.dot(46, -20, 2.2)
    if done:
        with p.at(200, 168, 2.4) as q:
            s.flying_saucer(q)
    else:
        pic.empty(82, 100, 236, 92, r=40)
    return pic


def grandpa(done):
    pic = Picture(400, 400)
    p = pic.pen
    with p.at(60, 200, 2.2) as q:
        s.tree(q)
    with p.at(352, 230, 1.6) as q:
        s.tree(q, C["leaf"])
    _ground(p, 348, 400)
    with p.at(96, 352, 0.4, flip=True) as q:
        s.bird(q, C["grey"])
    if done:
        with p.at(210, 300, 1.55) as q:
            s.bench(q)
    else:
        pic.empty(126, 236, 180, 110, r=26)
    # grandpa, sitting facing right
    p.path("M246 260 L250 338 L272 338", width=LINE * 3.6)
    p.path("M246 260 L250 338 L272 338", stroke=C["navy"], width=LINE * 2)
    p.path("M188 262 L248 262", width=LINE * 4.2)
    p.path("M188 262 L248 262", stroke=C["navy"], width=LINE * 2.6)
    p.path("M250 340 L276 340 C282 340 284 348 278 350 L248 350 Z", fill=C["dark"])
    p.path("M170 272 C164 236 168 198 188 180 L220 180 C228 200 226 240 214 270 Z", fill=C["green"])
    p.path("M210 200 L246 232 L258 226", width=LINE * 3.2)
    p.path("M210 200 L246 232 L258 226", stroke=C["green"], width=LINE * 1.6)
    p.line((276, 196), (262, 350), width=LINE * 1.1)
    p.path("M276 196 C280 184 292 184 294 194", width=LINE * 1.1)
    p.circle(262, 224, 9, fill=C["skin"])
    p.circle(202, 150, 30, fill=C["skin"])
    p.path("M178 170 C186 192 222 192 228 166 C218 172 190 174 178 170 Z", fill="#ffffff")
    p.path("M174 140 C172 112 232 112 232 140 C216 130 190 130 174 140 Z", fill=C["stone"])
    p.path("M174 140 L238 140", width=LINE * 1.1)
    p.circle(214, 150, 7, fill="#ffffff")
    p.circle(230, 150, 7, fill="#ffffff")
    p.line((221, 150), (223, 150))
    p.dot(214, 150, 1.8)
    p.dot(230, 150, 1.8)
    return pic


def room(done):
    pic = Picture(400, 400)
    p = pic.pen
    # Without its bulb the room is dark.
    p.rect(0, 0, 400, 330, fill=C["wall"] if done else "#aeb6dc", stroke=None)
    p.rect(0, 330, 400, 70, fill=C["brown"] if done else "#b99f8a", stroke=None)
    p.line((0, 330), (400, 330))
    p.rect(0, 0, 400, 26, fill=C["grey"], stroke=None)
    p.line((0, 26), (400, 26))
    p.rect(26, 120, 104, 120, r=4, fill="#8d9bd0" if not done else C["sky"])
    p.line((78, 120), (78, 240))
    p.line((26, 180), (130, 180))
    with p.at(52, 148, 0.7) as q:
        q.circle(0, 0, 14, fill=C["yellow"])
        q.circle(7, -5, 12, fill="#8d9bd0" if not done else C["sky"], stroke=None)
    # the armchair and a little table with a book
    p.path("M250 330 L250 240 C250 222 262 214 280 214 L340 214 C358 214 370 222 370 240 L370 330", fill=C["pink"])
    p.rect(236, 264, 148, 48, r=16, fill=C["pink"])
    p.rect(262, 256, 96, 22, r=8, fill=C["pink"])
    p.line((246, 312), (246, 340))
    p.line((374, 312), (374, 340))
    p.rect(150, 290, 70, 10, r=3, fill=C["wood"])
    p.line((162, 300), (162, 340))
    p.line((208, 300), (208, 340))
    p.rect(164, 278, 40, 12, r=2, fill=C["green"])
    p.line((200, 26), (200, 86))
    p.rect(186, 82, 28, 24, r=4, fill=C["stone"])
    if done:
        with p.at(200, 150, 1.2, rotate=180) as q:
            s.light_bulb(q, rays=True)
    else:
        pic.empty(150, 106, 100, 90, r=40)
    return pic


def newton(done):
    pic = Picture(400, 400)
    p = pic.pen
    _ground(p, 360, 400)
    p.path("M104 362 C114 300 110 240 108 180 L146 180 C144 240 142 300 156 362 Z", fill=C["wood"])
    p.bumpy(130, 110, 120, 86, 14, C["green"])
    for x, y in ((60, 90), (110, 60), (170, 120), (80, 150), (200, 70)):
        with p.at(x, y, 0.22) as q:
            s.apple(q)
    # Newton, sitting against the trunk, looking up
    p.path("M196 348 L260 348 L270 362 L190 362 Z", fill=C["dark"])
    p.path("M150 350 L150 300 C150 280 164 268 186 268 L216 268 C232 268 240 280 240 300 L240 350 Z", fill=C["navy"])
    p.path("M176 344 L250 344", width=LINE * 4)
    p.path("M176 344 L250 344", stroke=C["purple"], width=LINE * 2.4)
    p.circle(200, 238, 30, fill=C["skin"])
    p.path("M172 236 C160 240 156 262 166 280 C176 276 180 264 176 252 Z M228 236 C240 240 244 262 234 280 "
           "C224 276 220 264 224 252 Z", fill="#ffffff")
    p.bumpy(200, 218, 32, 14, 8, "#ffffff", start=math.pi)
    p.circle(190, 234, 5, fill="#ffffff")
    p.circle(210, 234, 5, fill="#ffffff")
    p.dot(190, 231, 2.2)
    p.dot(210, 231, 2.2)
    p.circle(200, 252, 5, fill="#ffffff")
    for dx in (-14, 0, 14):
        p.line((268 + dx, 90), (268 + dx, 120), width=DETAIL, dash="6 8")
    if done:
        with p.at(268, 160, 0.5) as q:
            s.apple(q)
    else:
        pic.empty(238, 130, 60, 60)
    return pic


# name of the content picture, name of the preview, scene
SCENES = [
    ("tutorial_illustration", "tutorial_result", tutorial),
    ("aquarium_task", "aquarium", aquarium),
    ("teeth_task", "teeth_vampire", teeth),
    ("submarine_task", "submarine", submarine),
    ("eyeglasses_task", "eyeglasses", eyeglasses),
    ("passport_task", "passport", passport),
    ("parachute_illustration", "parachute", parachute),
    ("computer_illustration", "computer", computer),
    ("pirate_task", "pirate", pirate),
    ("cars_illustration", "cars", cars),
    ("web_task", "web_spider", web),
    ("safety_belt_task", "safety_belt", safety_belt),
    ("snowman_hat_task", "snowman_hat", snowman_hat),
    ("flying_saucer_task", "flying_saucer", flying_saucer),
    ("grandpa_illustration", "grandpa", grandpa),
    ("room_illustration", "room", room),
    ("newton_task", "newton", newton),
]
