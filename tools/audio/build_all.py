"""Regenerate every sound under content/audio/ and write content/audio/manifest.json.

Run: python3 tools/audio/build_all.py [TRACK ...]   (Python 3 standard library; music needs oggenc
from the Debian package vorbis-tools). With track names (title, game_1, ...) only those are rendered.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_sfx  # noqa: E402
import gen_music  # noqa: E402


def main():
    only = set(sys.argv[1:]) or None
    sfx = gen_sfx.build()
    music = gen_music.build(only)
    path = os.path.join(gen_sfx.ROOT, "content", "audio", "manifest.json")
    old = {}
    if only and os.path.exists(path):
        old = json.load(open(path)).get("music", {})
    # keep the recorded lengths of tracks that were not rendered this time
    for role, entry in music.items():
        prev = old.get(role)
        if isinstance(entry, list):
            for i, e in enumerate(entry):
                if "seconds" not in e and isinstance(prev, list) and i < len(prev) and "seconds" in prev[i]:
                    e["seconds"] = prev[i]["seconds"]
        elif "seconds" not in entry and isinstance(prev, dict) and "seconds" in prev:
            entry["seconds"] = prev["seconds"]
    manifest = {
        "format": 1,
        "note": "Paths are relative to content/. 'sfx' lists every SoundManager.SOUND_ID in value order with the "
                "SOUND_ELEMENTS values pitchMin, pitchMax and volume; 'music' gives each SoundManager music field.",
        "sfx": [dict(soundId=k, **v) for k, v in sfx.items()],
        "music": music,
    }
    with open(path, "w") as fh:
        json.dump(manifest, fh, indent=1)
        fh.write("\n")
    print("%d effects, %d music roles" % (len(sfx), len(music)))


if __name__ == "__main__":
    main()
