"""Regenerate every picture under content/art/, write content/art/manifest.json and check each file.

Run: python3 tools/art/build_all.py   (Python 3 standard library only)
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import svgkit  # noqa: E402
import gen_ui, gen_icons, gen_species, gen_planet, gen_structures, gen_map  # noqa: E402,E401
import palette  # noqa: E402

MODULES = [gen_ui, gen_icons, gen_species, gen_planet, gen_structures, gen_map]


def main():
    for m in MODULES:
        m.build()
    faults = []
    for name, e in svgkit.IMAGES.items():
        faults += svgkit.check_file(os.path.join(svgkit.ROOT, "content", e["path"]))
    for field, arr in svgkit.ARRAYS.items():
        for item in arr["items"]:
            if item is not None and item not in svgkit.IMAGES:
                faults.append("array %s names unknown picture %s" % (field, item))
        for rec in arr.get("records", {}).values():
            for v in rec.values():
                for item in (v if isinstance(v, list) else [v]):
                    if "/" in item and " " not in item and item not in svgkit.IMAGES:
                        faults.append("array %s names unknown picture %s" % (field, item))
    # files on disk that nothing registers are stale
    known = {os.path.normpath(os.path.join(svgkit.ROOT, "content", e["path"])) for e in svgkit.IMAGES.values()}
    for dp, _, fns in os.walk(svgkit.ART):
        for fn in fns:
            p = os.path.normpath(os.path.join(dp, fn))
            if fn.endswith(".svg") and p not in known:
                faults.append("stale file %s" % p)
    manifest = {
        "format": 1,
        "note": "Logical picture names with path (relative to content/), intended display size in pixels "
                "and, for frames, 9-slice insets [left, top, right, bottom] in the picture's own pixels. "
                "'arrays' gives each TemplateSO picture array in index order; 'colors' the colour tables.",
        "images": dict(sorted(svgkit.IMAGES.items())),
        "arrays": svgkit.ARRAYS,
        "colors": palette.color_tables(),
    }
    with open(os.path.join(svgkit.ART, "manifest.json"), "w") as fh:
        json.dump(manifest, fh, indent=1, sort_keys=False)
        fh.write("\n")
    for x in faults:
        print("FAULT", x)
    print("%d pictures, %d arrays, %d faults" % (len(svgkit.IMAGES), len(svgkit.ARRAYS), len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
