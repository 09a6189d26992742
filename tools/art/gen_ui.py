"""UI kit: 9-slice frames, buttons, toggles, sliders, scrollbars, tabs, round icons, bubbles, banner, gauges."""
import math
from svgkit import SVG, light, dark, line_of, mix, rpoly, star_points, arc_path, register_array, f

CREAM = "#fff4de"
HONEY = "#f0b760"
ORANGE = "#f39a45"
TEAL = "#3bb3a3"
GREY = "#b9b1a9"
NAVY = "#1d2550"
VIOLET = "#5a5ea8"


def frame(name, rel, w, h, inset, face, band, radius, bandw, lip=True, op=None, slice_=None):
    """A 9-slice friendly frame: only the border carries detail; the centre is one flat colour."""
    s = SVG(w, h)
    s.sw = 2.2
    if op is not None:
        s.group(opacity=op)
    o = 1.5
    # outer body (band colour), lip drawn as a darker strip at the bottom edge
    s.rect(o, o, w - 2 * o, h - 2 * o, band, rx=radius, grad=None, stroke=line_of(band))
    if lip:
        s.path("M%s %s H%s" % (f(o + radius * 0.6), f(h - o - 2.2), f(w - o - radius * 0.6)), "none", grad=None,
               stroke=dark(band, 0.25), sw=2.6)
    # top light edge
    s.path("M%s %s H%s" % (f(o + radius * 0.8), f(o + 2.6), f(w - o - radius * 0.8)), "none", grad=None,
           stroke=light(band, 0.45), sw=2.0)
    # face
    r2 = max(2, radius - bandw * 0.8)
    s.rect(o + bandw, o + bandw, w - 2 * (o + bandw), h - 2 * (o + bandw), face, rx=r2, grad=None,
           stroke=dark(band, 0.2), sw=1.4)
    if op is not None:
        s.end()
    sl = slice_ or [inset, inset, inset, inset]
    return s.save(name, rel, size=(w, h), slice=sl)


def button(state, rel_prefix):
    w, h = 96, 56
    s = SVG(w, h)
    s.sw = 2.2
    base = {"normal": ORANGE, "pressed": dark(ORANGE, 0.12), "disabled": GREY}[state]
    dy = 3 if state == "pressed" else 0
    # lip (the part under the button)
    s.rect(1.5, 4.5, w - 3, h - 6, dark(base, 0.35), rx=16, grad=None, stroke=line_of(base))
    s.rect(1.5, 1.5 + dy, w - 3, h - 9, base, rx=16, grad=None, stroke=line_of(base))
    # top gloss inside the top inset only
    s.path("M16 %s H80" % f(7 + dy), "none", grad=None, stroke=light(base, 0.5), sw=3)
    return s.save("ui/button_%s" % state, "%s/button_%s.svg" % (rel_prefix, state), size=(w, h),
                  slice=[22, 16, 22, 20])


def round_button(state, col=TEAL, suffix=""):
    s = SVG(64)
    base = {"normal": col, "pressed": dark(col, 0.12), "disabled": GREY}[state]
    dy = 2.5 if state == "pressed" else 0
    s.circle(32, 34.5, 28, dark(base, 0.35), grad=None)
    s.circle(32, 32 + dy, 28, base, grad="r")
    s.shine(26, 20 + dy, 14, 8, 0.45)
    return s


def glyph(s, kind, cx=32, cy=32, sc=1.0, col="#ffffff"):
    """White pictogram drawn on a round button."""
    w = 6.5 * sc
    ink = mix(col, "#2a1b2d", 0.15)
    def L(d):
        s.stroke_path(d, ink, sw=w)
    if kind == "close":
        L("M%s %s L%s %s M%s %s L%s %s" % (f(cx - 10 * sc), f(cy - 10 * sc), f(cx + 10 * sc), f(cy + 10 * sc),
                                          f(cx + 10 * sc), f(cy - 10 * sc), f(cx - 10 * sc), f(cy + 10 * sc)))
    elif kind == "back":
        L("M%s %s L%s %s L%s %s" % (f(cx + 3 * sc), f(cy - 12 * sc), f(cx - 9 * sc), f(cy), f(cx + 3 * sc), f(cy + 12 * sc)))
        L("M%s %s H%s" % (f(cx - 8 * sc), f(cy), f(cx + 12 * sc)))
    elif kind == "info":
        s.circle(cx, cy - 11 * sc, 3.8 * sc, ink, grad=None, stroke=False)
        L("M%s %s V%s" % (f(cx), f(cy - 2 * sc), f(cy + 12 * sc)))
    elif kind == "planet":
        s.circle(cx, cy, 10 * sc, ink, grad=None, stroke=False)
        s.ellipse(cx, cy, 17 * sc, 5 * sc, "none", grad=None, stroke=ink, sw=3 * sc)
    elif kind == "system":
        s.circle(cx, cy, 5 * sc, ink, grad=None, stroke=False)
        s.circle(cx, cy, 13 * sc, "none", grad=None, stroke=ink, sw=2.6 * sc)
        s.circle(cx + 9.2 * sc, cy - 9.2 * sc, 3.6 * sc, ink, grad=None, stroke=False)
    elif kind == "plus":
        L("M%s %s H%s M%s %s V%s" % (f(cx - 11 * sc), f(cy), f(cx + 11 * sc), f(cx), f(cy - 11 * sc), f(cy + 11 * sc)))


def build():
    P = "ui"
    frame("ui/panel", P + "/panel.svg", 96, 96, 28, CREAM, HONEY, 22, 7)
    frame("ui/panel_dark", P + "/panel_dark.svg", 96, 96, 28, mix(NAVY, "#000000", 0.1), VIOLET, 22, 6, op=0.94)
    frame("ui/panel_inset", P + "/panel_inset.svg", 64, 64, 18, mix(CREAM, HONEY, 0.22), mix(HONEY, "#c98a44", 0.5), 12, 3, lip=False)
    frame("ui/tooltip", P + "/tooltip.svg", 64, 64, 18, "#fffaf0", "#d9c4a0", 14, 3, lip=False)
    for st in ("normal", "pressed", "disabled"):
        button(st, P)
        s = round_button(st)
        s.save("ui/round_button_%s" % st, "%s/round_button_%s.svg" % (P, st), size=(64, 64))
    # round icon buttons
    for kind, col in (("close", "#e0645a"), ("back", TEAL), ("info", "#4f8fd8"), ("planet", TEAL), ("system", "#7566c9")):
        s = round_button("normal", col)
        glyph(s, kind)
        s.save("ui/icon_%s" % kind, "%s/icon_%s.svg" % (P, kind), size=(64, 64))
    # toggle
    for on in (False, True):
        s = SVG(96, 52)
        track = TEAL if on else "#c8bfb6"
        s.rect(3, 8, 90, 36, track, rx=18, grad=None, stroke=line_of(track))
        s.rect(9, 12, 78, 8, light(track, 0.3), rx=4, grad=None, stroke=False, op=0.6)
        kx = 70 if on else 26
        s.circle(kx, 28, 22, "#fffaf0", grad="r")
        s.shine(kx - 5, 20, 10, 6, 0.7)
        s.save("ui/toggle_%s" % ("on" if on else "off"), "%s/toggle_%s.svg" % (P, "on" if on else "off"), size=(96, 52))
    # slider parts (horizontal, 9-slice on x)
    s = SVG(64, 24)
    s.rect(2, 5, 60, 14, "#d8cbbb", rx=7, grad=None, stroke=line_of("#d8cbbb"))
    s.rect(6, 8, 52, 4, "#bfae99", rx=2, grad=None, stroke=False)
    s.save("ui/slider_track", P + "/slider_track.svg", size=(64, 24), slice=[12, 0, 12, 0])
    s = SVG(64, 24)
    s.rect(2, 5, 60, 14, ORANGE, rx=7, grad=None, stroke=line_of(ORANGE))
    s.rect(6, 7.5, 52, 3.5, light(ORANGE, 0.45), rx=2, grad=None, stroke=False)
    s.save("ui/slider_fill", P + "/slider_fill.svg", size=(64, 24), slice=[12, 0, 12, 0])
    s = SVG(48)
    s.circle(24, 25.5, 19, dark(ORANGE, 0.3), grad=None)
    s.circle(24, 24, 19, "#fffaf0", grad="r", stroke=line_of(ORANGE))
    s.circle(24, 24, 8, ORANGE, grad="r", stroke=False)
    s.save("ui/slider_handle", P + "/slider_handle.svg", size=(48, 48))
    # scrollbar (vertical, 9-slice on y)
    s = SVG(20, 64)
    s.rect(3, 2, 14, 60, "#e6d9c6", rx=7, grad=None, stroke=line_of("#e6d9c6"), op=0.9)
    s.save("ui/scrollbar_track", P + "/scrollbar_track.svg", size=(20, 64), slice=[0, 10, 0, 10])
    s = SVG(20, 64)
    s.rect(3, 2, 14, 60, HONEY, rx=7, grad=None, stroke=line_of(HONEY))
    s.path("M7 12 V52", "none", grad=None, stroke=light(HONEY, 0.5), sw=2.4)
    s.save("ui/scrollbar_thumb", P + "/scrollbar_thumb.svg", size=(20, 64), slice=[0, 12, 0, 12])
    # tabs (open at the bottom so they sit on a panel)
    for active in (True, False):
        s = SVG(96, 48)
        col = CREAM if active else mix(HONEY, "#c9a477", 0.4)
        s.path("M2 48 V16 Q2 3 16 3 H80 Q94 3 94 16 V48 Z", col, grad=None, stroke=line_of(HONEY))
        if not active:
            s.rect(0, 44, 96, 4, dark(HONEY, 0.25), grad=None, stroke=False)
        else:
            s.path("M14 8 H82", "none", grad=None, stroke="#ffffff", sw=2.4, op=0.9)
        nm = "tab_active" if active else "tab_inactive"
        s.save("ui/" + nm, "%s/%s.svg" % (P, nm), size=(96, 48), slice=[20, 18, 20, 6])
    # popup backdrop: dark veil, stretched over the screen
    s = SVG(64)
    g = s.rad([(0, "#140c22", 0.55), (1, "#0a0614", 0.82)], 0.5, 0.5, 0.75)
    s.el("rect", x=0, y=0, width=64, height=64, fill=g)
    s.save("ui/popup_backdrop", P + "/popup_backdrop.svg", size=(64, 64), stretch=True)
    # bubbles: body (9-slice) and its tail; a round info bubble for slots
    frame("ui/bubble", P + "/bubble.svg", 64, 64, 20, "#fffdf6", "#fffdf6", 18, 1.5, lip=False)
    s = SVG(32, 24)
    s.path("M6 0 L26 0 L12 21 Q10 23 10 19 Z", "#fffdf6", grad=None, stroke=False)
    s.path("M7 1 L10.5 19 Q10.5 23 12.5 20.5 L25 1", "none", grad=None, stroke=line_of("#fffdf6"), sw=2.2)
    s.save("ui/bubble_tail", P + "/bubble_tail.svg", size=(32, 24))
    s = SVG(96)
    s.path("M48 6 C72 6 90 22 90 44 C90 66 72 80 52 80 L40 92 L40 79 C22 76 6 62 6 44 C6 22 24 6 48 6 Z",
           "#fffdf6", grad=None)
    s.shine(36, 24, 22, 10, 0.6)
    s.save("ui/bubble_info", P + "/bubble_info.svg", size=(96, 96))
    # bubble state icons (one per BUBBLE_INFO_STATES value 0..4)
    states = ["NO_MORE_ENERGY", "NO_RESOURCE_FOR_RECIPE", "EMPTY_SLOT_LIQUID", "ADD_A_CIV_TO_CONSTRUCT", "EMPTY_SLOT_SOLID"]
    names = []
    for st in states:
        s = SVG(64)
        bubble_state_icon(s, st)
        names.append(s.save("ui/bubble_state/" + st, "%s/bubble_state/%s.svg" % (P, st), size=(64, 64)))
    register_array("bubbleText.iconSprite", names, "BUBBLE_INFO_STATES 0..4")
    # The template asset's single pictures.
    register_array("menuBackSprite", ["ui/menu_back"])
    register_array("civColorEmpty", ["ui/civ_color_empty"])
    register_array("civColorFilled", ["ui/civ_color_filled"])
    # banner: ribbon, 9-slice on x
    s = SVG(160, 64)
    red = "#d9534f"
    s.path("M2 14 H30 V56 H2 L12 35 Z", dark(red, 0.2), grad=None)
    s.path("M158 14 H130 V56 H158 L148 35 Z", dark(red, 0.2), grad=None)
    s.path("M22 50 L30 56 V48 Z M138 50 L130 56 V48 Z", dark(red, 0.5), grad=None, stroke=False)
    s.rect(22, 6, 116, 44, red, rx=6, grad=None)
    s.path("M28 12 H132", "none", grad=None, stroke=light(red, 0.45), sw=2.4)
    s.path("M28 44 H132", "none", grad=None, stroke=dark(red, 0.2), sw=2.4)
    s.save("ui/banner", P + "/banner.svg", size=(160, 64), slice=[40, 0, 40, 0])
    # day gauge: dial frame with sun and moon, radial fill disc, day slider
    s = SVG(128)
    s.circle(64, 64, 58, "#2b3468", grad="r")
    s.circle(64, 64, 46, "#1b2148", grad=None, stroke=False)
    for i in range(12):
        a = math.radians(i * 30)
        s.line(64 + 50 * math.sin(a), 64 - 50 * math.cos(a), 64 + 55 * math.sin(a), 64 - 55 * math.cos(a),
               "#f7d98c", sw=2.4, op=0.8)
    s.circle(64, 14, 9, "#ffcf4a", grad="r")
    s.circle(64, 113, 8, "#dfe6ff", grad=None)
    s.circle(68, 110, 7, "#28315f", grad=None, stroke=False)
    s.save("ui/day_gauge_frame", P + "/day_gauge_frame.svg", size=(128, 128))
    s = SVG(128)
    g = s.rad([(0, "#ffe9a6"), (0.7, "#ffc457"), (1, "#f08a3a")], 0.5, 0.5, 0.5)
    s.el("circle", cx=64, cy=64, r=46, fill=g)
    s.save("ui/day_gauge_fill", P + "/day_gauge_fill.svg", size=(128, 128), fill="radial")
    s = SVG(64, 20)
    s.rect(2, 3, 60, 14, "#1b2148", rx=7, grad=None, stroke="#0c1030", op=0.9)
    s.save("ui/day_slider_track", P + "/day_slider_track.svg", size=(64, 20), slice=[10, 0, 10, 0])
    s = SVG(64, 20)
    s.rect(2, 3, 60, 14, "#ffc457", rx=7, grad=None, stroke=line_of("#ffc457"))
    s.rect(6, 5.5, 52, 3, "#fff1c0", rx=1.5, grad=None, stroke=False)
    s.save("ui/day_slider_fill", P + "/day_slider_fill.svg", size=(64, 20), slice=[10, 0, 10, 0])
    # experience ring (ascension / research circle): frame and radial fill
    s = SVG(128)
    s.circle(64, 64, 58, "none", grad=None, stroke="#3a2a4a", sw=14)
    s.circle(64, 64, 58, "none", grad=None, stroke="#58467a", sw=9)
    s.save("ui/xp_ring_frame", P + "/xp_ring_frame.svg", size=(128, 128))
    s = SVG(128)
    s.circle(64, 64, 58, "none", grad=None, stroke="#ffd25c", sw=9)
    s.circle(64, 64, 58, "none", grad=None, stroke="#fff4c2", sw=3, op=0.8)
    s.save("ui/xp_ring_fill", P + "/xp_ring_fill.svg", size=(128, 128), fill="radial")
    s = SVG(128)
    s.circle(64, 64, 62, "none", grad=None, stroke="#fff0a0", sw=5, op=0.9)
    s.poly(star_points(64, 64, 30, 13, 5), "#ffd25c", grad="v")
    s.save("ui/xp_ring_full", P + "/xp_ring_full.svg", size=(128, 128))
    # cinematic borders: black bars that fade into the picture (stretch on x)
    for side in ("top", "bottom"):
        s = SVG(64, 96)
        if side == "top":
            g = s.lin([(0, "#05030a"), (0.75, "#05030a"), (1, "#05030a", 0)])
        else:
            g = s.lin([(0, "#05030a", 0), (0.25, "#05030a"), (1, "#05030a")])
        s.el("rect", x=0, y=0, width=64, height=96, fill=g)
        s.save("ui/cinematic_border_" + side, "%s/cinematic_border_%s.svg" % (P, side), size=(64, 96), stretch=True)
    # empty and filled worker pips (TemplateSO.civColorEmpty / civColorFilled)
    s = SVG(32)
    s.circle(16, 16, 11, "#fff8ea", grad=None, stroke="#7a6a58", sw=2.6, op=0.9)
    s.save("ui/civ_color_empty", P + "/civ_color_empty.svg", size=(32, 32))
    s = SVG(32)
    s.circle(16, 16, 11, "#7ed27a", grad="r", stroke="#2f6b3a", sw=2.6)
    s.save("ui/civ_color_filled", P + "/civ_color_filled.svg", size=(32, 32))
    # slot menu disc backdrop (TemplateSO.menuBackSprite)
    s = SVG(256)
    s.circle(128, 128, 122, "#fff4de", grad=None, stroke=line_of(HONEY), sw=4, op=0.92)
    s.circle(128, 128, 112, "none", grad=None, stroke=HONEY, sw=6, op=0.8)
    s.circle(128, 128, 56, "#f6e2bc", grad=None, stroke=dark(HONEY, 0.2), sw=3, op=0.95)
    s.save("ui/menu_back", P + "/menu_back.svg", size=(256, 256))
    # hold gauge ring (radial fill) of press-and-hold buttons
    s = SVG(96)
    s.circle(48, 48, 42, "none", grad=None, stroke="#62d67a", sw=8)
    s.save("ui/hold_gauge", P + "/hold_gauge.svg", size=(96, 96), fill="radial")


def bubble_state_icon(s, st):
    if st == "NO_MORE_ENERGY":
        s.circle(32, 32, 27, "#ffe7a0", grad="r")
        s.poly([(36, 8), (18, 36), (30, 36), (26, 56), (46, 26), (34, 26)], "#f7b523", grad="v")
        s.line(12, 52, 52, 12, "#d9443b", sw=6)
    elif st == "NO_RESOURCE_FOR_RECIPE":
        s.rect(12, 18, 40, 34, "#c98b52", rx=6, grad="v")
        s.path("M12 28 H52", "none", grad=None, stroke=dark("#c98b52", 0.3), sw=3)
        s.circle(44, 18, 11, "#e0645a", grad="r")
        s.stroke_path("M44 11 V20", "#ffffff", sw=4)
        s.circle(44, 25, 2, "#ffffff", grad=None, stroke=False)
    elif st == "EMPTY_SLOT_LIQUID":
        s.path("M32 8 C40 22 48 30 48 40 A16 16 0 0 1 16 40 C16 30 24 22 32 8 Z", "#9fd1f0", grad="v", op=0.9)
        s.stroke_path("M24 42 Q26 50 34 50", "#ffffff", sw=3)
        s.line(12, 52, 52, 12, "#d9443b", sw=6)
    elif st == "ADD_A_CIV_TO_CONSTRUCT":
        s.circle(28, 24, 12, "#f3c38b", grad="r")
        s.path("M10 54 C10 40 46 40 46 54 Z", "#f3c38b", grad="v")
        s.circle(46, 44, 12, "#62c46f", grad="r")
        s.stroke_path("M46 37 V51 M39 44 H53", "#ffffff", sw=4)
    elif st == "EMPTY_SLOT_SOLID":
        s.path("M10 44 L22 22 L34 30 L44 16 L56 44 Z", "#a39a90", grad="v")
        s.line(12, 52, 52, 12, "#d9443b", sw=6)


if __name__ == "__main__":
    build()
