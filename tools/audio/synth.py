"""A small synthesiser in pure Python: oscillators, envelopes, filters, a reverb and WAV output.

Signals are plain lists of floats at a given sample rate. Everything is deterministic (seeded noise),
so the sounds regenerate bit for bit.
"""
import math
import random
import struct
import wave

TAU = 2 * math.pi


class Tables:
    """Single-cycle wavetables, built once per sample rate."""
    N = 4096

    def __init__(self):
        n = self.N
        self.sine = [math.sin(TAU * i / n) for i in range(n)]
        self.soft_saw = self._additive([1.0 / k for k in range(1, 13)])
        self.soft_square = self._additive([(1.0 / k if k % 2 else 0.0) for k in range(1, 14)])
        self.organ = self._additive([1.0, 0.5, 0.0, 0.25, 0.0, 0.12, 0, 0.08])
        self.warm = self._additive([1.0, 0.35, 0.18, 0.08, 0.04])

    def _additive(self, amps):
        n = self.N
        t = [0.0] * n
        for k, a in enumerate(amps, start=1):
            if a:
                for i in range(n):
                    t[i] += a * math.sin(TAU * k * i / n)
        m = max(abs(v) for v in t)
        return [v / m for v in t]


TABLES = Tables()


def osc(table, freq, n, sr, detune=0.0, phase=0.0, vib=0.0, vib_rate=5.0):
    """n samples of a wavetable at `freq` (or a function of time returning the frequency)."""
    N = Tables.N
    out = [0.0] * n
    ph = phase * N
    if callable(freq):
        for i in range(n):
            out[i] = table[int(ph) % N]
            ph += freq(i / sr) * N / sr
        return out
    f0 = freq * (2 ** (detune / 1200.0))
    inc = f0 * N / sr
    if vib:
        for i in range(n):
            out[i] = table[int(ph) % N]
            ph += inc * (1 + vib * math.sin(TAU * vib_rate * i / sr))
        return out
    for i in range(n):
        out[i] = table[int(ph) % N]
        ph += inc
    return out


def fm(freq, n, sr, ratio=2.0, index=2.0, index_decay=6.0, mod_table=None):
    """Two-operator FM: a sine carrier modulated by a sine at freq*ratio with a decaying index."""
    sine = TABLES.sine
    N = Tables.N
    out = [0.0] * n
    pc = pm = 0.0
    ic, im = freq * N / sr, freq * ratio * N / sr
    for i in range(n):
        idx = index * math.exp(-index_decay * i / sr)
        m = sine[int(pm) % N]
        out[i] = sine[int(pc + idx * m * N / TAU) % N]
        pc += ic
        pm += im
    return out


def noise(n, seed=1):
    r = random.Random(seed)
    return [r.uniform(-1.0, 1.0) for _ in range(n)]


def pluck(freq, n, sr, seed=1, damp=0.996, bright=0.5):
    """Karplus-Strong plucked string."""
    r = random.Random(seed)
    p = max(2, int(sr / freq))
    buf = [r.uniform(-1, 1) for _ in range(p)]
    # soften the excitation
    for k in range(2):
        buf = [(buf[i] + buf[i - 1]) * 0.5 for i in range(p)]
    out = [0.0] * n
    a = 0.5 + 0.5 * bright
    b = 1 - a
    for i in range(n):
        j = i % p
        v = buf[j]
        out[i] = v
        buf[j] = damp * (a * v + b * buf[j - 1])
    return out


# ---- envelopes -------------------------------------------------------------

def env_adsr(n, sr, a=0.01, d=0.1, s=0.7, r=0.2, hold=None):
    """Attack, decay, sustain, release; `hold` is the time the key is down (default: until release)."""
    out = [0.0] * n
    hold = (n / sr - r) if hold is None else hold
    for i in range(n):
        t = i / sr
        if t < a:
            v = t / a
        elif t < a + d:
            v = 1 - (1 - s) * (t - a) / d
        else:
            v = s
        if t > hold:
            v *= max(0.0, 1 - (t - hold) / r)
        out[i] = v
    return out


def env_perc(n, sr, a=0.004, decay=8.0):
    """A soft attack then an exponential decay (decay in 1/s)."""
    out = [0.0] * n
    an = max(1, int(a * sr))
    for i in range(n):
        t = i / sr
        v = math.exp(-decay * max(0.0, t - a))
        if i < an:
            v *= (i / an) ** 1.5
        out[i] = v
    return out


def apply(sig, env):
    return [s * e for s, e in zip(sig, env)]


def gain(sig, g):
    return [s * g for s in sig]


def mix_into(buf, sig, at=0, g=1.0):
    """Adds sig into buf starting at sample `at` (buf grows as needed)."""
    end = at + len(sig)
    if end > len(buf):
        buf.extend([0.0] * (end - len(buf)))
    if g == 1.0:
        buf[at:end] = map(float.__add__, buf[at:end], sig)
    else:
        buf[at:end] = [x + y * g for x, y in zip(buf[at:end], sig)]
    return buf


def add(*sigs):
    n = max(len(s) for s in sigs)
    out = [0.0] * n
    for s in sigs:
        mix_into(out, s)
    return out


# ---- filters ---------------------------------------------------------------

def lowpass(sig, sr, cutoff):
    """One-pole low-pass; cutoff may be a function of time."""
    out = [0.0] * len(sig)
    y = 0.0
    if callable(cutoff):
        for i, x in enumerate(sig):
            c = cutoff(i / sr)
            a = 1 - math.exp(-TAU * c / sr)
            y += a * (x - y)
            out[i] = y
        return out
    a = 1 - math.exp(-TAU * cutoff / sr)
    for i, x in enumerate(sig):
        y += a * (x - y)
        out[i] = y
    return out


def highpass(sig, sr, cutoff):
    lp = lowpass(sig, sr, cutoff)
    return [x - l for x, l in zip(sig, lp)]


def bandpass(sig, sr, freq, q=2.0):
    """State-variable band-pass; freq may be a function of time."""
    out = [0.0] * len(sig)
    low = band = 0.0
    damp = 1.0 / q
    for i, x in enumerate(sig):
        fc = freq(i / sr) if callable(freq) else freq
        fcoef = 2 * math.sin(math.pi * min(fc, sr / 6) / sr)
        low += fcoef * band
        high = x - low - damp * band
        band += fcoef * high
        out[i] = band
    return out


def reverb(sig, sr, mix=0.25, room=0.82, damp=0.3):
    """A small Schroeder reverb (four combs, two all-passes)."""
    scale = sr / 44100.0
    combs = [int(d * scale) for d in (1557, 1617, 1491, 1422)]
    aps = [int(d * scale) for d in (556, 441)]
    n = len(sig)
    wet = [0.0] * n
    for d in combs:
        buf = [0.0] * d
        filt = 0.0
        j = 0
        for i in range(n):
            y = buf[j]
            filt = y * (1 - damp) + filt * damp
            buf[j] = sig[i] + filt * room
            wet[i] += y
            j += 1
            if j == d:
                j = 0
    for d in aps:
        buf = [0.0] * d
        j = 0
        for i in range(n):
            b = buf[j]
            x = wet[i]
            y = -x + b
            buf[j] = x + b * 0.5
            wet[i] = y
            j += 1
            if j == d:
                j = 0
    return [s * (1 - mix) + w * mix * 0.25 for s, w in zip(sig, wet)]


# ---- finishing and output ----------------------------------------------------

def fade_edges(sig, sr, fin=0.002, fout=0.01):
    n = len(sig)
    a, b = int(fin * sr), int(fout * sr)
    for i in range(min(a, n)):
        sig[i] *= i / a
    for i in range(min(b, n)):
        sig[n - 1 - i] *= i / b
    return sig


def normalize(sig, peak_db=-3.0):
    m = max(abs(v) for v in sig) or 1.0
    g = 10 ** (peak_db / 20.0) / m
    return [v * g for v in sig]


def write_wav(path, sig, sr):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(sr)
        frames = bytearray()
        for v in sig:
            frames += struct.pack("<h", max(-32767, min(32767, int(round(v * 32767)))))
        w.writeframes(bytes(frames))


def midi(n):
    return 440.0 * 2 ** ((n - 69) / 12.0)
