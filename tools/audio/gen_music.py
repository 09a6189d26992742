"""The music: a small sequencer with a handful of instruments, and one function per track.

Looping tracks are rendered one loop long; the tails that ring past the end (notes and reverb)
are folded back onto the start, so the file loops without a seam.
"""
import math
import os
import random
import subprocess
import tempfile
import zlib
from synth import (TABLES, osc, fm, noise, pluck, env_adsr, env_perc, apply, gain, mix_into, lowpass, highpass,
                   bandpass, reverb, normalize, write_wav, midi)

SR = 32000
ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "content", "audio", "music")


# ---------------------------------------------------------------------------- instruments
class Inst:
    """Renders notes, caching each (pitch, length) once."""

    def __init__(self, fn, g=1.0):
        self.fn, self.g, self.cache = fn, g, {}

    def note(self, m, dur):
        k = (m, round(dur, 3))
        if k not in self.cache:
            self.cache[k] = gain(self.fn(m, dur), self.g)
        return self.cache[k]


def n_(sec):
    return int(sec * SR)


def pad(m, dur, cut=1600):
    n = n_(dur + 1.4)
    f0 = midi(m)
    s = [0.0] * n
    for dt in (-9, 0, 8):
        mix_into(s, osc(TABLES.soft_saw, f0, n, SR, dt, phase=(dt + 9) / 40.0), 0, 0.33)
    s = lowpass(lowpass(s, SR, cut), SR, cut * 1.5)
    return apply(s, env_adsr(n, SR, 0.5, 0.6, 0.75, 1.3, hold=dur))


def glass_pad(m, dur):
    n = n_(dur + 1.6)
    f0 = midi(m)
    s = [0.0] * n
    mix_into(s, osc(TABLES.sine, f0, n, SR, -5), 0, 0.5)
    mix_into(s, osc(TABLES.organ, f0, n, SR, 6, vib=0.002, vib_rate=0.3), 0, 0.35)
    return apply(s, env_adsr(n, SR, 1.2, 0.8, 0.7, 1.5, hold=dur))


def epiano(m, dur):
    n = n_(min(dur + 0.6, 3.0))
    s = fm(midi(m), n, SR, 1.0, 1.6, 2.5)
    s2 = fm(midi(m), n, SR, 14.0, 0.25, 12)
    s = [a + 0.08 * b for a, b in zip(s, s2)]
    return apply(s, env_adsr(n, SR, 0.004, 1.2, 0.35, 0.5, hold=dur))


def bell(m, dur):
    n = n_(2.2)
    return apply(fm(midi(m), n, SR, 3.5, 1.3, 5.0), env_perc(n, SR, 0.002, 2.8))


def pluck_i(m, dur):
    n = n_(1.4)
    s = pluck(midi(m), n, SR, seed=m, damp=0.997, bright=0.3)
    return lowpass(apply(s, env_perc(n, SR, 0.002, 2.5)), SR, 3200)


def marimba(m, dur):
    n = n_(0.9)
    f0 = midi(m)
    s = osc(TABLES.sine, f0, n, SR)
    s = apply(s, env_perc(n, SR, 0.002, 6))
    h = apply(osc(TABLES.sine, f0 * 3.9, n, SR), env_perc(n, SR, 0.001, 30))
    return [a + 0.25 * b for a, b in zip(s, h)]


def bass(m, dur):
    n = n_(dur + 0.2)
    s = osc(TABLES.warm, midi(m), n, SR)
    s = lowpass(s, SR, 700)
    return apply(s, env_adsr(n, SR, 0.01, 0.25, 0.6, 0.18, hold=dur))


def lead(m, dur):
    n = n_(dur + 0.35)
    f0 = midi(m)
    vib = lambda t: f0 * (1 + 0.006 * math.sin(2 * math.pi * 5.2 * t) * min(1.0, max(0.0, t - 0.15) * 4))
    s = osc(TABLES.warm, vib, n, SR)
    b = osc(TABLES.sine, lambda t: vib(t) * 2, n, SR)
    s = [a + 0.15 * c for a, c in zip(s, b)]
    return apply(lowpass(s, SR, 2600), env_adsr(n, SR, 0.04, 0.2, 0.8, 0.3, hold=dur))


def brass(m, dur):
    n = n_(dur + 0.3)
    f0 = midi(m)
    s = [0.0] * n
    for dt in (-6, 6):
        mix_into(s, osc(TABLES.soft_saw, f0, n, SR, dt), 0, 0.5)
    cut = lambda t: 500 + 2200 * min(1.0, t / 0.08) * (0.6 + 0.4 * math.exp(-3 * t))
    return apply(lowpass(s, SR, cut), env_adsr(n, SR, 0.05, 0.2, 0.8, 0.25, hold=dur))


def strings_stacc(m, dur):
    n = n_(dur + 0.2)
    f0 = midi(m)
    s = [0.0] * n
    for dt in (-7, 0, 7):
        mix_into(s, osc(TABLES.soft_saw, f0, n, SR, dt), 0, 0.33)
    return apply(lowpass(s, SR, 1700), env_adsr(n, SR, 0.012, 0.12, 0.35, 0.12, hold=dur))


def kick(m, dur):
    n = n_(0.4)
    f = lambda t: 45 + 80 * math.exp(-t * 30)
    return apply(osc(TABLES.sine, f, n, SR), env_perc(n, SR, 0.002, 9))


def shaker(m, dur):
    n = n_(0.09)
    s = lowpass(highpass(noise(n, m), SR, 5000), SR, 9000)
    return apply(s, env_perc(n, SR, 0.006, 45))


def rim(m, dur):
    n = n_(0.18)
    s = bandpass(noise(n, m + 3), SR, 1800, 1.5)
    t = osc(TABLES.sine, 330, n, SR)
    return apply([a + 0.4 * b for a, b in zip(s, t)], env_perc(n, SR, 0.002, 28))


def tom(m, dur):
    n = n_(0.7)
    f0 = midi(m)
    f = lambda t: f0 * (1 + 0.5 * math.exp(-t * 18))
    s = osc(TABLES.sine, f, n, SR)
    thump = lowpass(noise(n, m), SR, 600)
    return apply([a + 0.2 * b for a, b in zip(s, thump)], env_perc(n, SR, 0.003, 6))


def timpani(m, dur):
    n = n_(1.6)
    f0 = midi(m)
    s = osc(TABLES.sine, lambda t: f0 * (1 + 0.08 * math.exp(-t * 10)), n, SR)
    s2 = osc(TABLES.sine, f0 * 1.5, n, SR)
    return apply([a + 0.3 * b for a, b in zip(s, s2)], env_perc(n, SR, 0.004, 2.6))


# ---------------------------------------------------------------------------- harmony helpers
CHORDS = {"maj": (0, 4, 7), "min": (0, 3, 7), "maj7": (0, 4, 7, 11), "min7": (0, 3, 7, 10), "sus2": (0, 2, 7),
          "sus4": (0, 5, 7), "add9": (0, 4, 7, 14), "min9": (0, 3, 7, 14), "dom7": (0, 4, 7, 10)}
NOTE = {"C": 0, "C#": 1, "Db": 1, "D": 2, "Eb": 3, "E": 4, "F": 5, "F#": 6, "G": 7, "Ab": 8, "A": 9, "Bb": 10, "B": 11}


def chord(name):
    """'Am7' style name -> (root pitch class, intervals)."""
    root = name[:2] if len(name) > 1 and name[1] in "#b" else name[:1]
    kind = name[len(root):] or "maj"
    kind = {"m": "min", "m7": "min7", "7": "dom7", "m9": "min9"}.get(kind, kind)
    return NOTE[root], CHORDS[kind]


def voicing(name, low=55):
    r, iv = chord(name)
    base = low + ((r - low) % 12)
    return [base + i for i in iv]


class Song:
    def __init__(self, bpm, bars, beats=4):
        self.bpm, self.bars, self.beats = bpm, bars, beats
        self.events = []
        self.spb = 60.0 / bpm

    @property
    def seconds(self):
        return self.bars * self.beats * self.spb

    def add(self, inst, beat, dur, m, vel=1.0):
        self.events.append((inst, beat, dur, m, vel))

    def render(self, loop=True, rev=0.28, room=0.84, tail=4.0):
        L = n_(self.seconds)
        buf = [0.0] * (L + n_(tail))
        for inst, beat, dur, m, vel in self.events:
            sig = inst.note(m, dur * self.spb)
            mix_into(buf, sig, n_(beat * self.spb), vel)
        buf = reverb(buf, SR, rev, room, 0.35)
        if loop:
            head, extra = buf[:L], buf[L:]
            mix_into(head, extra, 0)
            buf = head
        else:
            k = n_(tail)
            n = len(buf)
            for i in range(k):
                buf[n - 1 - i] *= i / k
        buf = normalize(buf, -3.0)
        rms = math.sqrt(sum(v * v for v in buf) / len(buf))
        target = 10 ** (-18.0 / 20)
        if rms > target:
            buf = [v * target / rms for v in buf]
        return buf


def melody(rng, chords_per_bar, scale, lo, hi, patterns, rest_p=0.1):
    """A phrase: per bar a rhythm pattern, notes moving by steps, strong beats on chord tones."""
    out = []
    cur = (lo + hi) // 2
    for bar, ch in enumerate(chords_per_bar):
        pat = patterns[rng.randrange(len(patterns))]
        r, iv = chord(ch)
        tones = [p for p in range(lo, hi + 1) if (p - r) % 12 in [i % 12 for i in iv]]
        beat = 0.0
        for k, d in enumerate(pat):
            if k == 0 or d >= 1.5:
                cur = min(tones, key=lambda p: abs(p - cur) + rng.random() * 2)
            else:
                step = rng.choice((-2, -1, -1, 1, 1, 2))
                cands = [p for p in range(lo, hi + 1) if p % 12 in scale]
                idx = min(range(len(cands)), key=lambda i: abs(cands[i] - cur))
                cur = cands[max(0, min(len(cands) - 1, idx + step))]
            if not (k > 0 and rng.random() < rest_p):
                out.append((bar * 4 + beat, d * 0.92, cur))
            beat += d
    return out


def scale_of(key, minor=False):
    r = NOTE[key]
    steps = (0, 2, 3, 5, 7, 8, 10) if minor else (0, 2, 4, 5, 7, 9, 11)
    return {(r + s) % 12 for s in steps}


PATTERNS = [[1, 1, 1, 1], [1.5, 0.5, 1, 1], [2, 1, 1], [1, 1, 2], [0.5, 0.5, 1, 2], [1, 0.5, 0.5, 2], [3, 1], [2, 2]]


def beat(song, bars, start, kick_i, shaker_i, rim_i=None, kick_vel=0.8, busy=False):
    for b in range(start, start + bars):
        o = b * 4
        song.add(kick_i, o, 0.5, 0, kick_vel)
        song.add(kick_i, o + 2.5 if busy else o + 2, 0.5, 0, kick_vel * 0.8)
        for k in range(8):
            song.add(shaker_i, o + k * 0.5, 0.25, (b * 8 + k) % 5 + 1, 0.35 if k % 2 else 0.22)
        if rim_i:
            song.add(rim_i, o + 1, 0.25, 1, 0.45)
            song.add(rim_i, o + 3, 0.25, 2, 0.45)


# ---------------------------------------------------------------------------- tracks
def make_instruments():
    return {"pad": Inst(pad, 0.5), "glass": Inst(glass_pad, 0.5), "ep": Inst(epiano, 0.45), "bell": Inst(bell, 0.35),
            "pluck": Inst(pluck_i, 0.6), "marimba": Inst(marimba, 0.5), "bass": Inst(bass, 0.75), "lead": Inst(lead, 0.4),
            "brass": Inst(brass, 0.4), "str": Inst(strings_stacc, 0.35), "kick": Inst(kick, 0.9), "shaker": Inst(shaker, 0.5),
            "rim": Inst(rim, 0.45), "tom": Inst(tom, 0.7), "timp": Inst(timpani, 0.8)}


def song_warm(bpm, prog, key, minor, sections, seed, lead_inst="lead", arp_inst="pluck", low=55):
    """A friendly in-game style: pads, bass, an arpeggio, a melody in some sections and a soft beat."""
    I = make_instruments()
    bars = len(prog) * len(sections)
    s = Song(bpm, bars)
    rng = random.Random(seed)
    sc = scale_of(key, minor)
    phrases = {}
    for si, sec in enumerate(sections):
        for bi, ch in enumerate(prog):
            bar = si * len(prog) + bi
            o = bar * 4
            v = voicing(ch, low)
            for p in v:
                s.add(I["pad"], o, 4, p, 0.55 if "P" in sec else 0.4)
            r, iv = chord(ch)
            b0 = 36 + (r - 36) % 12
            if "B" in sec:
                s.add(I["bass"], o, 1.5, b0, 0.9)
                s.add(I["bass"], o + 2, 1, b0 + 7 if (b0 + 7) < 52 else b0, 0.7)
                s.add(I["bass"], o + 3, 0.8, b0 + 12 if bi % 2 else b0, 0.6)
            if "A" in sec:
                arp = v + [v[0] + 12]
                for k in range(8):
                    s.add(I[arp_inst], o + k * 0.5, 0.5, arp[(k * 3 + bi) % len(arp)] + 12, 0.5 if k % 2 else 0.7)
        if "M" in sec or "N" in sec:
            tag = "M" if "M" in sec else "N"
            if tag not in phrases:
                phrases[tag] = melody(random.Random(seed * 7 + ord(tag)), prog, sc, 67, 84, PATTERNS)
            for b, d, p in phrases[tag]:
                s.add(I[lead_inst], si * len(prog) * 4 + b, d, p, 0.8)
        if "D" in sec:
            beat(s, len(prog), si * len(prog), I["kick"], I["shaker"], I["rim"] if "R" in sec else None)
        if "E" in sec:
            # a bell answer on the last beat of each two bars
            for bi in range(1, len(prog), 2):
                v = voicing(prog[bi], 72)
                s.add(I["bell"], (si * len(prog) + bi) * 4 + 3, 1, v[-1], 0.6)
    return s


def title():
    return song_warm(92, ["D", "Bm", "G", "A", "D", "Bm", "Em", "A"], "D", False,
                     ["PA", "PABE", "PABMD", "PABNDE"], 11, lead_inst="ep").render()


def game_1():
    return song_warm(100, ["C", "G", "Am", "F", "C", "G", "F", "C"], "C", False,
                     ["PAB", "PABMD", "PABMDR", "PABE"], 21, lead_inst="marimba", arp_inst="pluck").render()


def game_2():
    return song_warm(108, ["Fmaj7", "Gm7", "Am7", "Bbmaj7", "Fmaj7", "Dm7", "Gm7", "C"], "F", False,
                     ["PAB", "PABDR", "PABMDR", "PABNDR", "PAE"], 33, lead_inst="lead", arp_inst="marimba").render()


def game_3():
    return song_warm(88, ["Am", "F", "C", "G", "Am", "F", "Dm", "E"], "A", True,
                     ["PA", "PABE", "PABMD", "PABM"], 45, lead_inst="ep", arp_inst="pluck").render(rev=0.32)


def map_music():
    I = make_instruments()
    prog = ["Em9", "Cmaj7", "Am9", "Bsus4", "Em9", "Cmaj7", "Gmaj7", "Dadd9"]
    s = Song(66, 16)
    rng = random.Random(5)
    for bar in range(16):
        ch = prog[bar % 8]
        o = bar * 4
        for p in voicing(ch, 52):
            s.add(I["glass"], o, 4, p, 0.6)
        r, iv = chord(ch)
        s.add(I["bass"], o, 3.5, 28 + (r - 28) % 12, 0.5)
        v = voicing(ch, 76)
        for k in range(3):
            if rng.random() < 0.8:
                s.add(I["bell"], o + rng.choice((0, 1, 1.5, 2, 2.5, 3)), 1, rng.choice(v), 0.35 + 0.2 * rng.random())
    return s.render(rev=0.45, room=0.9, tail=6.0)


def war():
    I = make_instruments()
    prog = ["Dm", "Bb", "C", "A", "Dm", "Bb", "Gm", "A"]
    s = Song(118, 32)
    sc = scale_of("D", True)
    mel = melody(random.Random(77), prog, sc, 62, 77, [[1, 1, 2], [1.5, 0.5, 2], [1, 1, 1, 1], [2, 2]], 0.05)
    for bar in range(32):
        ch = prog[bar % 8]
        o = bar * 4
        sec = bar // 8
        v = voicing(ch, 57)
        for p in v:
            s.add(I["pad"], o, 4, p - 12, 0.35)
        r, iv = chord(ch)
        root = 38 + (r - 38) % 12
        for k in range(8):
            s.add(I["str"], o + k * 0.5, 0.4, v[k % len(v)] if k % 2 else root + 12, 0.55 if k % 4 == 0 else 0.4)
        s.add(I["bass"], o, 1, root, 0.9)
        s.add(I["bass"], o + 1.5, 0.5, root, 0.6)
        s.add(I["bass"], o + 2, 1.5, root, 0.8)
        s.add(I["tom"], o, 1, 50, 0.8)
        s.add(I["tom"], o + 1.5, 1, 50, 0.5)
        s.add(I["tom"], o + 2, 1, 45, 0.7)
        if sec >= 1:
            s.add(I["tom"], o + 3, 0.5, 57, 0.45)
            s.add(I["tom"], o + 3.5, 0.5, 55, 0.45)
        if bar % 4 == 3:
            s.add(I["timp"], o + 3, 1, 38, 0.6)
        if sec in (1, 2) and bar % 8 == 0:
            for b, d, p in mel:
                s.add(I["brass"], o + b, d, p, 0.7)
    return s.render(rev=0.22)


def arrival():
    I = make_instruments()
    s = Song(96, 12)
    prog = ["Bb", "F", "Gm", "Eb", "Bb", "F", "Eb", "F", "Bb", "Eb", "F", "Bb"]
    fan = [(0, 1, 70), (1, 0.5, 70), (1.5, 0.5, 74), (2, 2, 77), (4, 1, 77), (5, 1, 75), (6, 2, 74), (8, 1, 72), (9, 1, 74),
           (10, 2, 75), (12, 1.5, 74), (13.5, 0.5, 72), (14, 2, 70)]
    for bar, ch in enumerate(prog):
        o = bar * 4
        for p in voicing(ch, 53):
            s.add(I["pad"], o, 4 if bar < 11 else 8, p, 0.55)
            s.add(I["brass"], o, 1.8 if bar < 11 else 6, p + 12 if p < 60 else p, 0.35)
        r, iv = chord(ch)
        s.add(I["bass"], o, 3.5 if bar < 11 else 8, 34 + (r - 34) % 12, 0.8)
        s.add(I["timp"], o, 1, 34 + (r - 34) % 12 + 12, 0.6)
        if bar % 2 == 1:
            s.add(I["timp"], o + 3, 0.5, 34 + (r - 34) % 12 + 12, 0.35)
            s.add(I["timp"], o + 3.5, 0.5, 34 + (r - 34) % 12 + 12, 0.45)
    for rep in (0, 16, 32):
        for b, d, p in fan:
            if rep + b < 44:
                s.add(I["brass"], 4 + rep + b, d, p + (0 if rep < 32 else 0), 0.75)
    for k, p in enumerate((70, 74, 77, 82, 86)):
        s.add(I["bell"], 44 + k * 0.25, 1, p, 0.5)
    return s.render(loop=False, rev=0.3, tail=3.0)


TRACKS = [("musicMenuClip", "title", title, True), ("musicInGameClip", "game_1", game_1, True),
          ("musicInGameClip", "game_2", game_2, True), ("musicInGameClip", "game_3", game_3, True),
          ("musicMapClip", "map", map_music, True), ("musicWarClip", "war", war, True),
          ("musicArrival", "arrival", arrival, False)]


def encode_ogg(sig, path):
    with tempfile.NamedTemporaryFile(suffix=".wav", delete=False) as fh:
        tmp = fh.name
    write_wav(tmp, sig, SR)
    subprocess.check_call(["oggenc", "-Q", "-q", "3", "-s", str(zlib.crc32(os.path.basename(path).encode()) & 0x7fffffff), "-o", path, tmp])
    os.unlink(tmp)


def build(only=None):
    os.makedirs(OUT, exist_ok=True)
    roles = {}
    for role, name, fn, loop in TRACKS:
        path = os.path.join(OUT, name + ".ogg")
        if only is None or name in only:
            sig = fn()
            encode_ogg(sig, path)
            secs = len(sig) / SR
        else:
            secs = None
        entry = {"file": "audio/music/%s.ogg" % name, "loop": loop}
        if secs is not None:
            entry["seconds"] = round(secs, 2)
        if role == "musicInGameClip":
            roles.setdefault(role, []).append(entry)
        else:
            roles[role] = entry
    return roles
