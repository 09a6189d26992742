"""Small SVG writer shared by the art generators: palette, shading, outlines and the manifest registry.

Every picture is plain SVG 1.1 that nanosvg reads: shapes, paths, linear and radial gradients,
opacity and group transforms. No filters, masks, clip paths, text, <use>, CSS or external links.
"""
import math
import os
import xml.etree.ElementTree as ET

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ART = os.path.join(ROOT, "content", "art")

# Outline ink: a warm dark plum mixed into each fill to get its outline.
INK = "#2a1b2d"

# Registry of every written picture (logical name -> entry) and of TemplateSO arrays.
IMAGES = {}
ARRAYS = {}


def hx(c):
    c = c.lstrip("#")
    if len(c) == 3:
        c = "".join(ch * 2 for ch in c)
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def rgb(t):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in t)


def mix(a, b, t):
    a, b = hx(a), hx(b)
    return rgb(tuple(a[i] + (b[i] - a[i]) * t for i in range(3)))


def light(c, t=0.3):
    return mix(c, "#ffffff", t)


def dark(c, t=0.3):
    return mix(c, INK, t)


def line_of(c):
    """Outline colour of a fill: the fill pulled well towards the ink."""
    return mix(c, INK, 0.62)


def f(v):
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pts(points):
    return " ".join("%s,%s" % (f(x), f(y)) for x, y in points)


class SVG:
    """One picture: a viewBox of w x h units shown at a display size of px x py pixels."""

    def __init__(self, w, h=None, px=None, py=None):
        self.w = w
        self.h = h if h is not None else w
        self.px = px or self.w
        self.py = py or (self.h * self.px / self.w)
        self.defs = []
        self.body = []
        self.n = 0
        self.sw = max(self.w, self.h) * 0.022

    # --- gradients -------------------------------------------------------
    def _stops(self, stops):
        out = []
        for s in stops:
            off, col = s[0], s[1]
            op = s[2] if len(s) > 2 else 1
            extra = "" if op == 1 else ' stop-opacity="%s"' % f(op)
            out.append('<stop offset="%s" stop-color="%s"%s/>' % (f(off), col, extra))
        return "".join(out)

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1, user=False):
        self.n += 1
        gid = "g%d" % self.n
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>'
                         % (gid, f(x1), f(y1), f(x2), f(y2), units, self._stops(stops)))
        return "url(#%s)" % gid

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
        self.n += 1
        gid = "g%d" % self.n
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        foc = ""
        if fx is not None:
            foc = ' fx="%s" fy="%s"' % (f(fx), f(fy))
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s%s>%s</radialGradient>'
                         % (gid, f(cx), f(cy), f(r), foc, units, self._stops(stops)))
        return "url(#%s)" % gid

    def vgrad(self, c, top=0.28, bottom=0.18):
        """The house look: a soft top-to-bottom gradient of one colour."""
        return self.lin([(0, light(c, top)), (1, dark(c, bottom))])

    def rgrad(self, c, hi=0.35, lo=0.22, fx=0.35, fy=0.3):
        return self.rad([(0, light(c, hi)), (1, dark(c, lo))], 0.5, 0.5, 0.62, fx, fy)

    def fill_of(self, c, grad):
        if c is None:
            return "none"
        if c.startswith("url("):
            return c
        if grad == "v":
            return self.vgrad(c)
        if grad == "r":
            return self.rgrad(c)
        return c

    # --- raw output ------------------------------------------------------
    def add(self, s):
        self.body.append(s)

    def el(self, tag, **a):
        attrs = []
        for k, v in a.items():
            if v is None:
                continue
            k = k.rstrip("_").replace("_", "-")
            if isinstance(v, float):
                v = f(v)
            attrs.append('%s="%s"' % (k, v))
        self.body.append("<%s %s/>" % (tag, " ".join(attrs)))

    def _paint(self, c, grad, stroke, sw, op):
        fill = self.fill_of(c, grad)
        a = {"fill": fill}
        if stroke is not False:
            if stroke is None or stroke is True:
                base = c if (c and not c.startswith("url(")) else "#808080"
                stroke = line_of(base)
            a["stroke"] = stroke
            a["stroke_width"] = f(sw if sw is not None else self.sw)
            a["stroke_linejoin"] = "round"
            a["stroke_linecap"] = "round"
        if op is not None and op != 1:
            a["opacity"] = f(op)
        return a

    # --- shapes ----------------------------------------------------------
    def circle(self, cx, cy, r, c, grad="r", stroke=None, sw=None, op=None):
        self.el("circle", cx=f(cx), cy=f(cy), r=f(r), **self._paint(c, grad, stroke, sw, op))

    def ellipse(self, cx, cy, rx, ry, c, grad="r", stroke=None, sw=None, op=None):
        self.el("ellipse", cx=f(cx), cy=f(cy), rx=f(rx), ry=f(ry), **self._paint(c, grad, stroke, sw, op))

    def rect(self, x, y, w, h, c, rx=0, grad="v", stroke=None, sw=None, op=None):
        self.el("rect", x=f(x), y=f(y), width=f(w), height=f(h), rx=f(rx) if rx else None,
                **self._paint(c, grad, stroke, sw, op))

    def path(self, d, c, grad="v", stroke=None, sw=None, op=None):
        self.el("path", d=d, **self._paint(c, grad, stroke, sw, op))

    def poly(self, points, c, grad="v", stroke=None, sw=None, op=None):
        self.el("polygon", points=pts(points), **self._paint(c, grad, stroke, sw, op))

    def line(self, x1, y1, x2, y2, c, sw=None, op=None):
        self.el("line", x1=f(x1), y1=f(y1), x2=f(x2), y2=f(y2), stroke=c,
                stroke_width=f(sw if sw is not None else self.sw), stroke_linecap="round",
                opacity=f(op) if op not in (None, 1) else None)

    def stroke_path(self, d, c, sw=None, op=None):
        self.el("path", d=d, fill="none", stroke=c, stroke_width=f(sw if sw is not None else self.sw),
                stroke_linecap="round", stroke_linejoin="round", opacity=f(op) if op not in (None, 1) else None)

    def shine(self, cx, cy, rx, ry, op=0.35):
        """A soft white highlight."""
        g = self.rad([(0, "#ffffff", op), (1, "#ffffff", 0)])
        self.el("ellipse", cx=f(cx), cy=f(cy), rx=f(rx), ry=f(ry), fill=g)

    def shadow(self, cx, cy, rx, ry, op=0.22):
        g = self.rad([(0, "#1a1020", op), (1, "#1a1020", 0)])
        self.el("ellipse", cx=f(cx), cy=f(cy), rx=f(rx), ry=f(ry), fill=g)

    def group(self, transform=None, opacity=None):
        a = []
        if transform:
            a.append('transform="%s"' % transform)
        if opacity is not None:
            a.append('opacity="%s"' % f(opacity))
        self.body.append("<g %s>" % " ".join(a) if a else "<g>")

    def end(self):
        self.body.append("</g>")

    # --- output ----------------------------------------------------------
    def text(self):
        head = ('<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="%s" height="%s" viewBox="0 0 %s %s">'
                % (f(self.px), f(self.py), f(self.w), f(self.h)))
        defs = "<defs>%s</defs>" % "".join(self.defs) if self.defs else ""
        return head + defs + "\n".join(self.body) + "</svg>\n"

    def save(self, name, rel, size=None, slice=None, **extra):
        """Write content/art/<rel> and register it under its logical name."""
        path = os.path.join(ART, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as fh:
            fh.write(self.text())
        entry = {"path": "art/" + rel, "size": list(size) if size else [int(round(self.px)), int(round(self.py))]}
        if slice:
            entry["slice"] = list(slice)
        entry.update(extra)
        IMAGES[name] = entry
        return name


# --- geometry helpers ------------------------------------------------------

def smooth(points, closed=True, k=1.0):
    """A smooth path through points (Catmull-Rom turned into cubic Beziers)."""
    n = len(points)
    if n < 3:
        return "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in points)
    d = ["M%s %s" % (f(points[0][0]), f(points[0][1]))]
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = points[(i - 1) % n] if closed or i > 0 else points[0]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if closed or i + 2 < n else p2
        c1 = (p1[0] + (p2[0] - p0[0]) * k / 6, p1[1] + (p2[1] - p0[1]) * k / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) * k / 6, p2[1] - (p3[1] - p1[1]) * k / 6)
        d.append("C%s %s %s %s %s %s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1])))
    if closed:
        d.append("Z")
    return "".join(d)


def blob(cx, cy, r, n=9, wobble=0.15, seed=1, rot=0.0, sx=1.0, sy=1.0):
    """Points of a rounded irregular blob (deterministic)."""
    out = []
    for i in range(n):
        a = rot + 2 * math.pi * i / n
        w = 1 + wobble * math.sin(seed * 12.9898 + i * 78.233) * math.cos(seed * 4.1 + i * 1.7)
        out.append((cx + math.cos(a) * r * w * sx, cy + math.sin(a) * r * w * sy))
    return out


def rpoly(points, r):
    """A polygon with rounded corners of radius r."""
    n = len(points)
    d = []
    for i in range(n):
        p0, p1, p2 = points[i - 1], points[i], points[(i + 1) % n]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1 = math.hypot(*v1) or 1
        l2 = math.hypot(*v2) or 1
        rr = min(r, l1 / 2, l2 / 2)
        a = (p1[0] + v1[0] / l1 * rr, p1[1] + v1[1] / l1 * rr)
        b = (p1[0] + v2[0] / l2 * rr, p1[1] + v2[1] / l2 * rr)
        d.append(("M" if i == 0 else "L") + "%s %s" % (f(a[0]), f(a[1])))
        d.append("Q%s %s %s %s" % (f(p1[0]), f(p1[1]), f(b[0]), f(b[1])))
    return "".join(d) + "Z"


def star_points(cx, cy, r1, r2, n=5, rot=-math.pi / 2):
    out = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2
        a = rot + math.pi * i / n
        out.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    return out


def arc_path(cx, cy, r, a0, a1):
    """An open arc from angle a0 to a1 (degrees, 0 = right, clockwise on screen)."""
    x0, y0 = cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0))
    x1, y1 = cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1))
    large = 1 if (a1 - a0) % 360 > 180 else 0
    return "M%s %s A%s %s 0 %d 1 %s %s" % (f(x0), f(y0), f(r), f(r), large, f(x1), f(y1))


def register_array(field, names, note=None):
    ARRAYS[field] = {"items": list(names)}
    if note:
        ARRAYS[field]["index"] = note


# --- checks -----------------------------------------------------------------

FORBIDDEN = {"filter", "mask", "clipPath", "text", "tspan", "use", "style", "image", "symbol", "pattern",
             "foreignObject", "script"}


def check_file(path, limit=20 * 1024):
    """Return a list of faults of one SVG file (empty when it is fine)."""
    faults = []
    size = os.path.getsize(path)
    if size > limit:
        faults.append("%s: %d bytes (over %d)" % (path, size, limit))
    try:
        tree = ET.parse(path)
    except ET.ParseError as e:
        return faults + ["%s: does not parse: %s" % (path, e)]
    ids = set()
    refs = set()
    for node in tree.iter():
        tag = node.tag.split("}")[-1]
        if tag in FORBIDDEN:
            faults.append("%s: forbidden element <%s>" % (path, tag))
        for k, v in node.attrib.items():
            if k == "id":
                ids.add(v)
            if "href" in k:
                faults.append("%s: external or linked reference %s" % (path, v))
            if "url(#" in v:
                refs.add(v.split("url(#")[1].split(")")[0])
    for r in refs - ids:
        faults.append("%s: reference to missing #%s" % (path, r))
    return faults
