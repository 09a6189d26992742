"""The sound effects, one function per SoundManager.SOUND_ID, written as 16-bit mono WAV at 44.1 kHz."""
import math
import os
from synth import (TABLES, osc, fm, noise, pluck, env_adsr, env_perc, apply, gain, mix_into, add, lowpass, highpass,
                   bandpass, reverb, fade_edges, normalize, write_wav, midi)

SR = 44100
ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "content", "audio", "sfx")

SOUND_IDS = ["EXTRACT_LIQUID", "EXTRACT_SOLID", "EXTRACT_WOOD", "EXTRACT_DEFAULT", "CIV_CREATED", "CIV_DEAD", "CIV_AFFECTED",
             "CIV_AFFECTED_BONUS", "EXTRACT_ABSTRACT", "EXTRACT_DIAMOND", "EXTRACT_SAND", "EXTRACT_TECHNO", "EXTRACT_FOOD",
             "CHANGE_PAGE", "BUTTON_IN_GAME", "CLICK", "CANON_EXPLOSION", "MISSILE_EXPLOSION", "LASER_EXPLOSION",
             "PLANET_EXPLOSION", "CANON_SHOT", "MISSILE_SHOT", "LASER_SHOT", "SELECT_GROUND", "BUBBLE_INFO", "BUILD_COMPLETE",
             "BUILDING_STRUCTURE", "FACTION_TALK_1", "FACTION_TALK_2", "FACTION_TALK_3", "FACTION_TALK_4", "HIT_PINATOSAURE",
             "GRAB_LOOT_CRATE", "POP_CRATE", "SHIP_LIFT_OFF", "HAMMER_HIT", "BUILD_PLANET", "RELATIONSHIP_CHANGE"]

# pitchMin, pitchMax, volume of each effect (SOUND_ELEMENTS); UI sounds keep their pitch.
SETTINGS = {
    "EXTRACT_LIQUID": (0.95, 1.05, 0.7), "EXTRACT_SOLID": (0.95, 1.05, 0.7), "EXTRACT_WOOD": (0.95, 1.05, 0.7),
    "EXTRACT_DEFAULT": (0.95, 1.05, 0.7), "CIV_CREATED": (1.0, 1.0, 0.8), "CIV_DEAD": (1.0, 1.0, 0.7),
    "CIV_AFFECTED": (0.9, 1.1, 0.7), "CIV_AFFECTED_BONUS": (1.0, 1.0, 0.8), "EXTRACT_ABSTRACT": (0.95, 1.05, 0.6),
    "EXTRACT_DIAMOND": (0.95, 1.05, 0.6), "EXTRACT_SAND": (0.9, 1.1, 0.6), "EXTRACT_TECHNO": (0.95, 1.05, 0.6),
    "EXTRACT_FOOD": (0.9, 1.1, 0.7), "CHANGE_PAGE": (1.0, 1.0, 0.6), "BUTTON_IN_GAME": (1.0, 1.0, 0.7),
    "CLICK": (1.0, 1.0, 0.6), "CANON_EXPLOSION": (0.9, 1.1, 0.8), "MISSILE_EXPLOSION": (0.9, 1.1, 0.85),
    "LASER_EXPLOSION": (0.9, 1.1, 0.8), "PLANET_EXPLOSION": (1.0, 1.0, 1.0), "CANON_SHOT": (0.9, 1.1, 0.75),
    "MISSILE_SHOT": (0.95, 1.05, 0.75), "LASER_SHOT": (0.9, 1.1, 0.7), "SELECT_GROUND": (0.95, 1.05, 0.6),
    "BUBBLE_INFO": (0.95, 1.1, 0.6), "BUILD_COMPLETE": (1.0, 1.0, 0.85), "BUILDING_STRUCTURE": (0.9, 1.1, 0.6),
    "FACTION_TALK_1": (0.95, 1.05, 0.8), "FACTION_TALK_2": (0.95, 1.05, 0.8), "FACTION_TALK_3": (0.95, 1.05, 0.8),
    "FACTION_TALK_4": (0.95, 1.05, 0.8), "HIT_PINATOSAURE": (0.9, 1.1, 0.8), "GRAB_LOOT_CRATE": (1.0, 1.0, 0.8),
    "POP_CRATE": (0.95, 1.05, 0.7), "SHIP_LIFT_OFF": (1.0, 1.0, 0.9), "HAMMER_HIT": (0.9, 1.1, 0.6),
    "BUILD_PLANET": (1.0, 1.0, 0.9), "RELATIONSHIP_CHANGE": (1.0, 1.0, 0.8),
}


def N(sec):
    return int(sec * SR)


def tone(freq, sec, table=None, decay=8.0, a=0.004, detune=0.0):
    n = N(sec)
    return apply(osc(table or TABLES.sine, freq, n, SR, detune), env_perc(n, SR, a, decay))


def sweep(f0, f1, sec, table=None, decay=6.0, a=0.004, curve=1.0):
    n = N(sec)
    fn = lambda t: f0 + (f1 - f0) * min(1.0, t / sec) ** curve
    return apply(osc(table or TABLES.sine, fn, n, SR), env_perc(n, SR, a, decay))


def bell(freq, sec, ratio=3.5, index=2.5, decay=5.0, idecay=6.0):
    n = N(sec)
    return apply(fm(freq, n, SR, ratio, index, idecay), env_perc(n, SR, 0.003, decay))


def noise_burst(sec, lo=None, hi=None, decay=20.0, seed=1, a=0.002, bp=None, q=2.0):
    n = N(sec)
    s = noise(n, seed)
    if bp:
        s = bandpass(s, SR, bp, q)
    if hi:
        s = lowpass(s, SR, hi)
    if lo:
        s = highpass(s, SR, lo)
    return apply(s, env_perc(n, SR, a, decay))


def seq(parts):
    """[(start seconds, signal, gain)] mixed into one signal."""
    buf = []
    for at, sig, g in parts:
        mix_into(buf, sig, N(at), g)
    return buf


def voice(pitch, sec, vowels, seed):
    """Gibberish speech: a buzzy pulse through two moving formants."""
    n = N(sec)
    vib = lambda t: pitch * (1 + 0.06 * math.sin(TAU6 * t) + 0.15 * math.sin(2.3 * t * 6.28) * (t / sec))
    src = osc(TABLES.soft_saw, vib, n, SR)
    k = len(vowels)
    f1 = lambda t: vowels[min(k - 1, int(t / sec * k))][0]
    f2 = lambda t: vowels[min(k - 1, int(t / sec * k))][1]
    s = add(gain(bandpass(src, SR, f1, 5), 1.0), gain(bandpass(src, SR, f2, 7), 0.6))
    # syllable envelope
    env = [0.0] * n
    for i in range(n):
        t = i / sec / SR * k
        ph = t - int(t)
        env[i] = math.sin(math.pi * ph) ** 0.7 * min(1.0, i / (0.01 * SR))
    return apply(s, env)


TAU6 = 2 * math.pi * 6


def rv(sig, mix=0.3):
    """Reverb with room for its tail, keeping the effect within 1.5 s."""
    room = max(0, min(N(0.45), N(1.5) - len(sig)))
    return reverb(sig + [0.0] * room, SR, mix)


def make(name):
    if name == "EXTRACT_LIQUID":
        return seq([(0, sweep(300, 900, 0.16, decay=14), 1.0), (0.09, sweep(420, 1200, 0.14, decay=16), 0.7),
                    (0.18, sweep(350, 1000, 0.12, decay=18), 0.4)])
    if name == "EXTRACT_SOLID":
        return seq([(0, noise_burst(0.05, lo=1500, decay=60, seed=2), 0.35), (0, bell(880, 0.35, 2.76, 1.4, 11, 20), 0.8),
                    (0, tone(220, 0.2, TABLES.warm, 20), 0.5)])
    if name == "EXTRACT_WOOD":
        return seq([(0, noise_burst(0.12, bp=900, q=4, decay=35, seed=3), 1.2), (0, sweep(260, 150, 0.18, TABLES.warm, 22), 0.8),
                    (0.11, noise_burst(0.1, bp=1200, q=4, decay=40, seed=4), 0.6)])
    if name == "EXTRACT_DEFAULT":
        n = N(0.4)
        return lowpass(seq([(0, apply(pluck(midi(67), n, SR, 5, 0.994), env_perc(n, SR, 0.002, 7)), 0.9),
                            (0, tone(midi(55), 0.3, TABLES.warm, 12), 0.3)]), SR, 3500)
    if name == "CIV_CREATED":
        return seq([(0, bell(midi(72), 0.35, 2, 1.2, 9), 0.6), (0.1, bell(midi(76), 0.35, 2, 1.2, 9), 0.6),
                    (0.2, bell(midi(79), 0.5, 2, 1.2, 6), 0.7), (0.2, tone(midi(84), 0.4, decay=7), 0.2)])
    if name == "CIV_DEAD":
        vib = lambda f0, f1, d: (lambda t: (f0 + (f1 - f0) * min(1, t / d)) * (1 + 0.02 * math.sin(6.28 * 5 * t)))
        a = apply(osc(TABLES.warm, vib(midi(67), midi(65), 0.35), N(0.4), SR), env_adsr(N(0.4), SR, 0.03, 0.1, 0.7, 0.15))
        b = apply(osc(TABLES.warm, vib(midi(64), midi(60), 0.6), N(0.7), SR), env_adsr(N(0.7), SR, 0.03, 0.2, 0.6, 0.35))
        return lowpass(seq([(0, a, 0.7), (0.35, b, 0.7)]), SR, 2500)
    if name == "CIV_AFFECTED":
        return seq([(0, sweep(380, 620, 0.14, TABLES.warm, 20), 0.9), (0, noise_burst(0.03, lo=2000, decay=90, seed=6), 0.15)])
    if name == "CIV_AFFECTED_BONUS":
        return seq([(0, sweep(380, 620, 0.14, TABLES.warm, 20), 0.8), (0.08, bell(midi(84), 0.4, 3, 1.5, 8), 0.45),
                    (0.16, bell(midi(88), 0.4, 3, 1.5, 8), 0.45), (0.24, bell(midi(91), 0.45, 3, 1.5, 7), 0.4)])
    if name == "EXTRACT_ABSTRACT":
        parts = [(i * 0.05, bell(midi(79 + k), 0.5, 1.5, 1.0, 7), 0.35) for i, k in enumerate((0, 4, 7, 12, 16))]
        return rv(seq(parts), 0.35)
    if name == "EXTRACT_DIAMOND":
        return rv(seq([(0, bell(midi(91), 0.7, 3.7, 1.1, 6, 10), 0.6), (0.06, bell(midi(96), 0.6, 3.7, 0.9, 7, 10), 0.4)]), 0.3)
    if name == "EXTRACT_SAND":
        n = N(0.35)
        s = lowpass(bandpass(noise(n, 7), SR, lambda t: 1800 + 2500 * t, 1.5), SR, 4500)
        return apply(s, env_adsr(n, SR, 0.06, 0.1, 0.6, 0.18))
    if name == "EXTRACT_TECHNO":
        return lowpass(seq([(0, tone(midi(76), 0.08, TABLES.soft_square, 25), 0.5), (0.09, tone(midi(83), 0.12, TABLES.soft_square, 20), 0.5),
                            (0.2, tone(midi(88), 0.1, TABLES.soft_square, 25), 0.35)]), SR, 3500)
    if name == "EXTRACT_FOOD":
        return seq([(0, noise_burst(0.07, bp=1400, q=3, decay=45, seed=8), 1.0), (0.12, noise_burst(0.07, bp=1100, q=3, decay=45, seed=9), 0.9),
                    (0.22, noise_burst(0.06, bp=1600, q=3, decay=50, seed=10), 0.7), (0.05, sweep(300, 200, 0.1, TABLES.warm, 30), 0.4)])
    if name == "CHANGE_PAGE":
        n = N(0.2)
        s = lowpass(bandpass(noise(n, 11), SR, lambda t: 900 + 6000 * t, 1.2), SR, 5000)
        return apply(s, env_adsr(n, SR, 0.02, 0.05, 0.6, 0.1))
    if name == "BUTTON_IN_GAME":
        return seq([(0, sweep(520, 760, 0.1, TABLES.warm, 35), 0.8), (0, noise_burst(0.015, lo=3000, decay=200, seed=12), 0.2)])
    if name == "CLICK":
        return seq([(0, tone(1400, 0.05, TABLES.warm, 80), 0.6), (0, noise_burst(0.01, lo=3000, decay=300, seed=13), 0.25)])
    if name == "CANON_EXPLOSION":
        return seq([(0, sweep(110, 40, 0.6, decay=5), 1.0), (0, noise_burst(1.1, hi=1200, decay=4.5, seed=14, a=0.005), 0.9)])
    if name == "MISSILE_EXPLOSION":
        crack = [(0.05 + i * 0.07, noise_burst(0.05, lo=1500, decay=60, seed=20 + i), 0.2) for i in range(6)]
        return seq([(0, sweep(90, 35, 0.8, decay=4), 1.0), (0, noise_burst(1.3, hi=900, decay=3.5, seed=15, a=0.006), 1.0)] + crack)
    if name == "LASER_EXPLOSION":
        return rv(seq([(0, sweep(1600, 200, 0.5, TABLES.soft_square, 7), 0.35), (0, noise_burst(0.8, hi=3000, decay=6, seed=16), 0.6),
                           (0.05, bell(midi(84), 0.6, 1.41, 3, 6), 0.25)]), 0.3)
    if name == "PLANET_EXPLOSION":
        n = N(1.5)
        rumble = apply(lowpass(noise(n, 17), SR, lambda t: 700 - 400 * t / 1.5), env_adsr(n, SR, 0.02, 0.4, 0.6, 1.0))
        return seq([(0, rumble, 1.2), (0, sweep(70, 28, 1.4, decay=2.2), 1.0), (0.1, noise_burst(1.2, hi=2500, decay=3, seed=18), 0.5)])
    if name == "CANON_SHOT":
        return seq([(0, sweep(160, 60, 0.35, decay=9), 1.0), (0, noise_burst(0.4, hi=1500, decay=10, seed=19), 0.6)])
    if name == "MISSILE_SHOT":
        n = N(0.9)
        wh = apply(bandpass(noise(n, 21), SR, lambda t: 400 + 2600 * t / 0.9, 1.4), env_adsr(n, SR, 0.12, 0.2, 0.8, 0.4))
        return seq([(0, wh, 1.0), (0, sweep(120, 60, 0.2, decay=14), 0.5)])
    if name == "LASER_SHOT":
        return seq([(0, sweep(1800, 500, 0.3, TABLES.soft_square, 9, curve=0.6), 0.4), (0, sweep(900, 250, 0.3, decay=9, curve=0.6), 0.5)])
    if name == "SELECT_GROUND":
        return seq([(0, sweep(240, 180, 0.12, TABLES.warm, 28), 0.9), (0, noise_burst(0.05, bp=700, q=2, decay=60, seed=22), 0.4)])
    if name == "BUBBLE_INFO":
        return seq([(0, sweep(600, 1400, 0.1, decay=25), 0.7), (0.05, tone(1500, 0.08, decay=40), 0.25)])
    if name == "BUILD_COMPLETE":
        notes = [(0, 72), (0.1, 76), (0.2, 79), (0.3, 84)]
        parts = [(t, bell(midi(m), 0.7, 2, 1.3, 5), 0.5) for t, m in notes]
        n = N(0.8)
        parts.append((0.3, lowpass(apply(pluck(midi(60), n, SR, 3, 0.996), env_perc(n, SR, 0.004, 4)), SR, 3000), 0.6))
        parts.append((0.3, bell(midi(91), 0.8, 3.5, 1.2, 4), 0.2))
        return rv(seq(parts), 0.3)
    if name == "BUILDING_STRUCTURE":
        return seq([(0, noise_burst(0.1, bp=700, q=5, decay=40, seed=23), 1.0), (0, sweep(200, 140, 0.12, TABLES.warm, 30), 0.6)])
    if name.startswith("FACTION_TALK_"):
        k = int(name[-1])
        pitch = [0, 220, 300, 160, 380][k]
        V = {"a": (800, 1200), "e": (500, 1900), "i": (320, 2300), "o": (500, 900), "u": (330, 800)}
        words = [["a", "o", "e"], ["e", "i", "a", "u"], ["o", "u", "a"], ["i", "e", "o", "a"]][k - 1]
        sec = [0, 0.6, 0.75, 0.65, 0.7][k]
        return lowpass(voice(pitch, sec, [V[w] for w in words], k), SR, 4000)
    if name == "HIT_PINATOSAURE":
        return seq([(0, noise_burst(0.12, bp=500, q=2.5, decay=30, seed=24), 1.0), (0, sweep(180, 110, 0.15, TABLES.warm, 20), 0.8),
                    (0.06, sweep(900, 1300, 0.15, TABLES.warm, 14), 0.25)])
    if name == "GRAB_LOOT_CRATE":
        return seq([(0, bell(midi(88), 0.25, 2, 1.0, 12), 0.55), (0.08, bell(midi(95), 0.4, 2, 1.0, 8), 0.55)])
    if name == "POP_CRATE":
        return seq([(0, noise_burst(0.03, lo=800, decay=120, seed=25), 0.6), (0, sweep(500, 250, 0.08, decay=30), 0.8),
                    (0.16, sweep(300, 220, 0.06, TABLES.warm, 40), 0.35)])
    if name == "SHIP_LIFT_OFF":
        n = N(1.5)
        rumble = apply(lowpass(noise(n, 26), SR, lambda t: 300 + 500 * t / 1.5), env_adsr(n, SR, 0.5, 0.3, 0.9, 0.5))
        roar = apply(bandpass(noise(n, 27), SR, lambda t: 500 + 1800 * (t / 1.5) ** 2, 1.2), env_adsr(n, SR, 0.7, 0.2, 0.8, 0.5))
        return seq([(0, rumble, 1.0), (0, roar, 0.5), (0, apply(osc(TABLES.warm, lambda t: 55 + 30 * t, n, SR), env_adsr(n, SR, 0.4, 0.3, 0.8, 0.5)), 0.4)])
    if name == "HAMMER_HIT":
        return seq([(0, noise_burst(0.04, lo=1000, decay=90, seed=28), 0.4), (0, bell(620, 0.22, 1.45, 1.8, 16, 30), 0.6),
                    (0, sweep(180, 120, 0.1, TABLES.warm, 35), 0.6)])
    if name == "BUILD_PLANET":
        n = N(1.5)
        swell = apply(bandpass(noise(n, 29), SR, lambda t: 300 + 3000 * t / 1.5, 3), env_adsr(n, SR, 0.8, 0.2, 0.7, 0.5))
        parts = [(0, swell, 0.6)]
        for i, m in enumerate((60, 64, 67, 72, 76, 79, 84)):
            parts.append((0.15 + i * 0.12, bell(midi(m), 0.6, 2, 1.0, 5), 0.3))
        return rv(seq(parts), 0.35)
    if name == "RELATIONSHIP_CHANGE":
        return rv(seq([(0, bell(midi(76), 0.4, 1.0, 1.5, 6), 0.6), (0.14, bell(midi(81), 0.5, 1.0, 1.5, 5), 0.6)]), 0.25)
    raise KeyError(name)


def build():
    os.makedirs(OUT, exist_ok=True)
    out = {}
    for name in SOUND_IDS:
        sig = fade_edges(normalize(make(name), -3.0), SR)
        path = os.path.join(OUT, name + ".wav")
        write_wav(path, sig, SR)
        lo, hi, vol = SETTINGS[name]
        # even out loudness: quieter effects get more volume, louder ones less (target about -17 dB RMS)
        rms = math.sqrt(sum(v * v for v in sig) / len(sig))
        rms_db = 20 * math.log10(max(rms, 1e-6))
        vol = round(max(0.3, min(1.0, vol * 10 ** ((-17.0 - rms_db) / 20.0))), 2)
        out[name] = {"file": "audio/sfx/%s.wav" % name, "pitchMin": lo, "pitchMax": hi, "volume": vol,
                     "seconds": round(len(sig) / SR, 3)}
    return out
