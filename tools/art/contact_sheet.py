"""Render a contact sheet PNG of pictures whose logical name starts with a prefix (for looking only).

Run: python3 tools/art/contact_sheet.py PREFIX OUT.png [CELL_PX] [BG]
Needs rsvg-convert (Debian package librsvg2-bin); reads content/art/manifest.json.
"""
import json
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def main():
    prefix, out = sys.argv[1], sys.argv[2]
    cell = int(sys.argv[3]) if len(sys.argv) > 3 else 96
    bg = sys.argv[4] if len(sys.argv) > 4 else "#7f8c99"
    man = json.load(open(os.path.join(ROOT, "content", "art", "manifest.json")))
    names = [n for n in sorted(man["images"]) if n.startswith(prefix)]
    cols = max(1, min(12, len(names)))
    rows = (len(names) + cols - 1) // cols
    pad = 8
    W, H = cols * (cell + pad) + pad, rows * (cell + pad) + pad
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d"><rect width="%d" height="%d" fill="%s"/>'
             % (W, H, W, H, bg)]
    for i, n in enumerate(names):
        txt = open(os.path.join(ROOT, "content", man["images"][n]["path"])).read()
        tag = "k%d_" % i
        txt = re.sub(r'id="', 'id="' + tag, txt)
        txt = txt.replace("url(#", "url(#" + tag)
        m = re.match(r'<svg ([^>]*)>', txt)
        vb = re.search(r'viewBox="([^"]+)"', m.group(1)).group(1)
        inner = txt[m.end():].rsplit("</svg>", 1)[0]
        x, y = pad + (i % cols) * (cell + pad), pad + (i // cols) * (cell + pad)
        parts.append('<svg x="%d" y="%d" width="%d" height="%d" viewBox="%s">%s</svg>' % (x, y, cell, cell, vb, inner))
    parts.append("</svg>")
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as fh:
        fh.write("".join(parts))
    subprocess.check_call(["rsvg-convert", fh.name, "-o", out])
    print(out, len(names), "pictures")


if __name__ == "__main__":
    main()
