"""Check the committed sounds without regenerating them.

Every SoundManager.SOUND_ID has one effect in the manifest, in value order: a 16-bit mono 44.1 kHz
WAV of 0.05 to 1.5 s whose peak stays at or below -2.5 dBFS and which starts and ends near silence,
with a pitch range and a volume in 0..1 (pitchMin <= pitchMax). Every music role has its OGG files,
looping tracks last 40 to 90 s, and content/audio stays under 25 MB. Prints "N passed, N failed".

Run: python3 tools/audio/check_audio.py
"""
import json
import math
import os
import struct
import sys
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
from gen_sfx import SOUND_IDS  # noqa: E402

ROLES = ["musicMenuClip", "musicInGameClip", "musicMapClip", "musicWarClip", "musicArrival"]


def main():
    faults, passed = [], 0
    man = json.load(open(os.path.join(ROOT, "content", "audio", "manifest.json")))
    ids = [e["soundId"] for e in man["sfx"]]
    if ids != SOUND_IDS:
        faults.append("sfx entries are not the SOUND_ID members in value order")
    for e in man["sfx"]:
        p = os.path.join(ROOT, "content", e["file"])
        bad = []
        try:
            with wave.open(p, "rb") as w:
                if (w.getnchannels(), w.getsampwidth(), w.getframerate()) != (1, 2, 44100):
                    bad.append("not 16-bit mono 44.1 kHz")
                n = w.getnframes()
                data = struct.unpack("<%dh" % n, w.readframes(n))
        except (OSError, wave.Error, EOFError) as ex:
            faults.append("%s: unreadable (%s)" % (e["file"], ex))
            continue
        secs = n / 44100.0
        if not 0.05 <= secs <= 1.5:
            bad.append("lasts %.2f s" % secs)
        peak = max(abs(v) for v in data) / 32767.0
        if peak > 10 ** (-2.5 / 20):
            bad.append("peak %.1f dBFS" % (20 * math.log10(peak)))
        if abs(data[0]) > 600 or abs(data[-1]) > 600:
            bad.append("does not start and end near silence")
        if not (0 < e["pitchMin"] <= e["pitchMax"] and 0 < e["volume"] <= 1):
            bad.append("pitch range or volume out of range")
        if bad:
            faults.append("%s: %s" % (e["soundId"], ", ".join(bad)))
        else:
            passed += 1
    for role in ROLES:
        entry = man["music"].get(role)
        entries = entry if isinstance(entry, list) else [entry]
        if not entry:
            faults.append("music role %s has no track" % role)
            continue
        for t in entries:
            p = os.path.join(ROOT, "content", t["file"])
            bad = []
            if not os.path.exists(p) or open(p, "rb").read(4) != b"OggS":
                bad.append("missing or not an Ogg file")
            if t.get("loop") and not 40 <= t.get("seconds", 0) <= 90:
                bad.append("loop lasts %s s" % t.get("seconds"))
            if bad:
                faults.append("%s %s: %s" % (role, t["file"], ", ".join(bad)))
            else:
                passed += 1
    total = 0
    for dp, _, fns in os.walk(os.path.join(ROOT, "content", "audio")):
        total += sum(os.path.getsize(os.path.join(dp, fn)) for fn in fns)
    if total > 25 * 1024 * 1024:
        faults.append("content/audio holds %.1f MB" % (total / 1048576.0))
    else:
        passed += 1
    for x in faults:
        print("FAULT", x)
    print("%d passed, %d failed" % (passed, len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
