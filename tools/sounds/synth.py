#!/usr/bin/env python3
"""Small synthesizer for the game's music loops and effect layers (Python 3 standard library only).

    python3 synth.py OUTDIR [NAME ...]

Writes OUTDIR/NAME.f32: raw little-endian float32 at 44100 Hz, stereo for the tunes, mono for the
effects. Without names it renders everything. Every bit of noise comes from a seeded generator, so
two runs give the same samples.

The tunes are rendered into a circular buffer exactly one loop long: a note whose tail runs past the
end of the loop continues at its start, so the waveform wraps around without a seam.
"""
import math
import os
import random
import sys
from array import array
from multiprocessing import Pool

SR = 44100
TAU = 2.0 * math.pi

# ---------------------------------------------------------------------------------------------
# Pitch helpers

_STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def midi(name):
    """'F#5' -> 78, 'Bb2' -> 46."""
    step = _STEPS[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        step += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return step + 12 * (int(rest) + 1)


def hz(note):
    m = midi(note) if isinstance(note, str) else note
    return 440.0 * 2.0 ** ((m - 69) / 12.0)


def decay(tau):
    """Per-sample factor of an exponential decay with time constant tau seconds."""
    return math.exp(-1.0 / (tau * SR))


# ---------------------------------------------------------------------------------------------
# Instruments. Each returns a list of mono samples, roughly within -1..1, that starts at zero
# and dies out to silence at its end.


def partials(f, modes, length, attack=0.002):
    """Sum of exponentially decaying sines. modes: (ratio, amplitude, tau seconds) per partial.

    Each partial is a damped two-pole resonator (a sine that decays by itself), which is cheap to run.
    """
    n = int(length * SR)
    out = [0.0] * n
    for ratio, amp, tau in modes:
        w = TAU * f * ratio / SR
        if w >= math.pi * 0.95:
            continue
        r = decay(tau)
        c = 2.0 * r * math.cos(w)
        r2 = r * r
        y2 = 0.0
        y1 = amp * math.sin(w)  # y[n] = amp * r^n * sin(w n)
        out[1] += y1
        for i in range(2, n):
            y = c * y1 - r2 * y2
            out[i] += y
            y2 = y1
            y1 = y
    shape(out, attack, min(0.02, length * 0.2))
    return out


def shape(buf, attack, release):
    """Linear fade in over `attack` and fade out over `release` seconds, in place."""
    n = len(buf)
    a = max(1, int(attack * SR))
    for i in range(min(a, n)):
        buf[i] *= i / a
    r = max(1, int(release * SR))
    for i in range(min(r, n)):
        buf[n - 1 - i] *= i / r
    return buf


def epiano(f, dur, vel):
    """Soft electric piano: one-to-one FM whose brightness fades, plus a short tine."""
    tail = 1.0
    n = int((dur + tail) * SR)
    off = int(dur * SR)
    out = [0.0] * n
    w = TAU * f / SR
    amp_d = decay(1.8 * (262.0 / f) ** 0.5)
    idx_d = decay(0.35)
    tine_d = decay(0.04)
    rel_d = decay(0.15)
    att = int(0.005 * SR)
    amp, idx, tine = vel, 1.1 * vel + 0.4, 0.12 * vel
    ph = 0.0
    for i in range(n):
        y = math.sin(ph + (idx + 0.15) * math.sin(ph)) * amp + math.sin(4.0 * ph) * tine
        if i < att:
            y *= i / att
        out[i] = y
        ph += w
        amp *= amp_d if i < off else amp_d * rel_d
        idx *= idx_d
        tine *= tine_d
    return shape(out, 0.0, 0.05)


def celesta(f, dur, vel):
    """Music-box like bell: a sine with a quick octave and a quicker double octave on top."""
    length = min(dur, 1.2) + 1.4
    return partials(f, [(1.0, vel, 0.9 * (523.0 / f) ** 0.3),
                        (2.0, 0.22 * vel, 0.28),
                        (4.01, 0.10 * vel, 0.09),
                        (6.98, 0.03 * vel, 0.04)], length, attack=0.0015)


def marimba(f, vel):
    """Wooden bar: fundamental plus the bar's high overtones that die fast."""
    return partials(f, [(1.0, vel, 0.32 * (392.0 / f) ** 0.4),
                        (3.93, 0.30 * vel, 0.05),
                        (9.2, 0.07 * vel, 0.015)], 0.9, attack=0.001)


def pluck(f, vel, tau=0.45, bright=1.0, length=None):
    """Plucked string: harmonics whose level and ring time fall with their number."""
    modes = []
    for k in range(1, 9):
        modes.append((k * (1.0 + 0.0004 * k * k), vel * bright ** (k - 1) / (k ** 1.3),
                     tau / (1.0 + 0.55 * (k - 1))))
    return partials(f, modes, length or tau * 4.0, attack=0.003)


_PAD_TABLE = None


def pad_table():
    """One cycle of a soft, band-limited wave for the pad (2048 points)."""
    global _PAD_TABLE
    if _PAD_TABLE is None:
        size = 2048
        t = [0.0] * (size + 1)
        for k in range(1, 9):
            a = 1.0 / k ** 1.8
            for i in range(size):
                t[i] += a * math.sin(TAU * k * i / size)
        t[size] = t[0]
        _PAD_TABLE = t
    return _PAD_TABLE


def pad(f, dur, vel, attack=1.0, release=1.6):
    """Warm pad of three slightly detuned voices; returns (left, right)."""
    table = pad_table()
    size = len(table) - 1
    n = int((dur + release) * SR)
    left = [0.0] * n
    right = [0.0] * n
    a_n = int(attack * SR)
    off = int(dur * SR)
    r_n = int(release * SR)
    env = [0.0] * n
    for i in range(n):
        if i < a_n:
            e = math.sin(0.5 * math.pi * i / a_n) ** 2
        else:
            e = 1.0
        if i >= off:
            x = (i - off) / r_n
            e *= 0.5 + 0.5 * math.cos(math.pi * min(1.0, x))
        env[i] = e * vel
    for cents, gl, gr in ((-7.0, 0.75, 0.25), (0.0, 0.5, 0.5), (6.0, 0.25, 0.75)):
        inc = size * f * 2.0 ** (cents / 1200.0) / SR
        ph = (cents + 7.0) * 37.0 % size  # distinct start phases avoid a flanging onset
        for i in range(n):
            k = int(ph)
            s = table[k] + (table[k + 1] - table[k]) * (ph - k)
            s *= env[i]
            left[i] += gl * s
            right[i] += gr * s
            ph += inc
            if ph >= size:
                ph -= size
    return left, right


def sine_bass(f, dur, vel):
    """Round bass: sine with a little second harmonic, gentle attack."""
    n = int((dur + 0.4) * SR)
    off = int(dur * SR)
    out = [0.0] * n
    w = TAU * f / SR
    att = int(0.03 * SR)
    rel = int(0.4 * SR)
    for i in range(n):
        e = min(1.0, i / att)
        if i >= off:
            e *= max(0.0, 1.0 - (i - off) / rel)
        ph = w * i
        out[i] = vel * e * (math.sin(ph) + 0.25 * math.sin(2 * ph))
    return out


def noise(n, seed):
    rnd = random.Random(seed)
    return [rnd.uniform(-1.0, 1.0) for _ in range(n)]


def svf(buf, fc, q, mode="band"):
    """Chamberlin state-variable filter; fc may be a number or a per-sample list of Hz."""
    low = band = 0.0
    out = [0.0] * len(buf)
    fixed = not isinstance(fc, list)
    fk = 2.0 * math.sin(math.pi * min(fc, SR / 6) / SR) if fixed else 0.0
    damp = 1.0 / q
    for i, x in enumerate(buf):
        if not fixed:
            fk = 2.0 * math.sin(math.pi * min(fc[i], SR / 6) / SR)
        low += fk * band
        high = x - low - damp * band
        band += fk * high
        out[i] = band if mode == "band" else (low if mode == "low" else high)
    return out


def kick(vel):
    """Soft kick: a short sine that drops in pitch, with a little click for small speakers."""
    n = int(0.3 * SR)
    out = [0.0] * n
    ph = 0.0
    for i in range(n):
        t = i / SR
        f = 55.0 + 95.0 * math.exp(-t / 0.03)
        ph += TAU * f / SR
        out[i] = vel * math.exp(-t / 0.09) * math.sin(ph)
    click = partials(900.0, [(1.0, 0.15 * vel, 0.004)], 0.02)
    for i, s in enumerate(click):
        out[i] += s
    return shape(out, 0.001, 0.02)


def shaker(vel, seed):
    n = int(0.09 * SR)
    src = noise(n, seed)
    hp = svf(src, 6500.0, 0.9, "high")
    return shape([vel * s * math.exp(-i / (0.018 * SR)) for i, s in enumerate(hp)], 0.004, 0.01)


def snap(vel, seed):
    """Finger snap / soft clap: a band of noise and a short body tone."""
    n = int(0.16 * SR)
    src = noise(n, seed)
    bp = svf(src, 1900.0, 2.5)
    out = [vel * s * math.exp(-i / (0.03 * SR)) for i, s in enumerate(bp)]
    body = partials(1100.0, [(1.0, 0.2 * vel, 0.012)], 0.05)
    for i, s in enumerate(body):
        out[i] += s
    return shape(out, 0.001, 0.02)


# ---------------------------------------------------------------------------------------------
# Circular stereo mixing for the tunes


class Loop:
    def __init__(self, bpm, beats_per_bar, bars):
        self.spb = SR * 60.0 / bpm
        self.n = int(round(self.spb * beats_per_bar * bars))
        self.left = [0.0] * self.n
        self.right = [0.0] * self.n
        self.cache = {}

    def at(self, beat):
        return int(round(beat * self.spb))

    def secs(self, beats):
        return beats * self.spb / SR

    def add(self, beat, sound, gain=1.0, pan=0.0, offset=0):
        """Mix a mono list, or a (left, right) pair, starting at `beat`, wrapping at the loop end.

        `offset` (samples) loosens the timing a little, except for notes on the loop point: those
        start exactly on it, so their onsets cover the seam the encoder leaves at a stream's ends.
        """
        start = self.at(beat) + (offset if self.at(beat) % self.n else 0)
        n = self.n
        L, R = self.left, self.right
        if isinstance(sound, tuple):
            sl, sr = sound
            gl = gr = gain
        else:
            sl = sr = sound
            gl = gain * math.cos((pan + 1.0) * math.pi / 4.0)
            gr = gain * math.sin((pan + 1.0) * math.pi / 4.0)
        for i in range(len(sl)):
            j = (start + i) % n
            L[j] += sl[i] * gl
            R[j] += sr[i] * gr

    def cached(self, key, make):
        if key not in self.cache:
            self.cache[key] = make()
        return self.cache[key]

    def samples(self):
        out = array("f", bytes(8 * self.n))
        out[0::2] = array("f", self.left)
        out[1::2] = array("f", self.right)
        return out


# ---------------------------------------------------------------------------------------------
# Tunes


def tune_menu():
    """Main menu: calm and friendly. F major, 80 bpm, eight bars of 4/4 (24 s)."""
    lp = Loop(80, 4, 8)
    # bass, chord tones for the arpeggio and pad
    bars = [
        ("F2", ["F3", "A3", "C4", "F4"]),
        ("E2", ["E3", "G3", "C4", "E4"]),
        ("D2", ["D3", "F3", "A3", "D4"]),
        ("C2", ["E3", "G3", "C4", "E4"]),
        ("Bb1", ["D3", "F3", "Bb3", "D4"]),
        ("A1", ["F3", "A3", "C4", "F4"]),
        ("G2", ["G3", "Bb3", "D4", "F4"]),
        ("C2", ["E3", "G3", "Bb3", "C4"]),
    ]
    melody = [
        [("A5", 1.5), ("G5", 0.5), ("F5", 1), ("C6", 1)],
        [("G5", 3), ("E5", 1)],
        [("F5", 1.5), ("E5", 0.5), ("D5", 1), ("A5", 1)],
        [("G5", 3), (None, 1)],
        [("F5", 1.5), ("G5", 0.5), ("A5", 1), ("Bb5", 1)],
        [("C6", 2), ("A5", 1), ("F5", 1)],
        [("Bb5", 1.5), ("A5", 0.5), ("G5", 1), ("D5", 1)],
        [("E5", 2), ("G5", 1), (None, 1)],
    ]
    rnd = random.Random(80)
    arp = [0, 2, 1, 2, 3, 2, 1, 2]
    for b, (bass, tones) in enumerate(bars):
        t0 = 4 * b
        f = hz(bass) * 2  # octave 2-3: audible on small speakers
        lp.add(t0, lp.cached(("pl", bass, 1), lambda: pluck(f, 0.5, tau=0.6, bright=0.7)), 0.9, -0.1)
        lp.add(t0 + 2.5, lp.cached(("pl", bass, 2), lambda: pluck(f, 0.35, tau=0.5, bright=0.7)), 0.9, -0.1)
        for i, k in enumerate(arp):
            note = tones[k]
            vel = 0.32 if i % 2 == 0 else 0.24
            s = lp.cached(("ep", note, vel), lambda: epiano(hz(note), lp.secs(0.5), vel))
            lp.add(t0 + 0.5 * i, s, 0.65, 0.25 if i % 2 else -0.25, offset=rnd.randint(-40, 40))
        for j, note in enumerate(tones[1:]):
            s = lp.cached(("pad", note), lambda: pad(hz(note), lp.secs(4.0), 0.12, 1.0, 1.8))
            lp.add(t0, s, 1.0)
        beat = t0
        for note, length in melody[b]:
            if note:
                s = lp.cached(("ce", note, length), lambda: celesta(hz(note), lp.secs(length), 0.6))
                lp.add(beat, s, 1.0, 0.1, offset=rnd.randint(-60, 60))
            beat += length
    return lp


def tune_levels():
    """Level menu: light and bouncy. G major, 105 bpm, eight bars of 4/4 (about 18.3 s)."""
    lp = Loop(105, 4, 8)
    chords = [
        ("G2", ["G3", "B3", "D4"]),
        ("E2", ["G3", "B3", "E4"]),
        ("C3", ["G3", "C4", "E4"]),
        ("D3", ["F#3", "A3", "D4"]),
        ("G2", ["G3", "B3", "D4"]),
        ("E2", ["G3", "B3", "E4"]),
        ("C3", ["G3", "C4", "E4"]),
        ("D3", ["F#3", "C4", "D4"]),
    ]
    melody = [
        [("D5", .5), ("G5", .5), ("B5", .5), ("G5", .5), ("A5", .75), ("B5", .25), ("G5", 1)],
        [("E5", .5), ("G5", .5), ("B5", .5), ("G5", .5), ("A5", 1), ("G5", 1)],
        [("E5", .5), ("G5", .5), ("C6", .5), ("B5", .5), ("A5", .75), ("G5", .25), ("E5", 1)],
        [("F#5", .5), ("A5", .5), ("D6", 1), ("C6", .5), ("A5", .5), ("F#5", 1)],
        [("D5", .5), ("G5", .5), ("B5", .5), ("G5", .5), ("A5", .75), ("B5", .25), ("G5", 1)],
        [("B5", .5), ("A5", .5), ("G5", .5), ("E5", .5), ("G5", 1), ("B5", 1)],
        [("C6", .5), ("B5", .5), ("A5", .5), ("G5", .5), ("E5", .5), ("G5", .5), ("A5", 1)],
        [("D6", .75), ("C6", .25), ("B5", .5), ("A5", .5), ("F#5", 1), ("D5", 1)],
    ]
    rnd = random.Random(105)
    k = lp.cached("kick", lambda: kick(0.55))
    sn = lp.cached("snap", lambda: snap(0.35, 11))
    shakers = [shaker(0.22, 20 + i) for i in range(4)]
    for b, (bass, tones) in enumerate(chords):
        t0 = 4 * b
        fb = hz(bass)
        root = lp.cached(("bs", bass), lambda: pluck(fb * 2, 0.55, tau=0.22, bright=0.75))
        fifth = lp.cached(("bs5", bass), lambda: pluck(fb * 3, 0.40, tau=0.18, bright=0.75))
        octave = lp.cached(("bso", bass), lambda: pluck(fb * 4, 0.3, tau=0.12, bright=0.7))
        lp.add(t0, root, 1.0, -0.05)
        lp.add(t0 + 1.5, octave, 1.0)
        lp.add(t0 + 2, fifth, 1.0, -0.05)
        lp.add(t0 + 3.5, octave, 0.8)
        for beat in (1, 3):  # offbeat chord stabs: the "pah" of oom-pah
            for i, note in enumerate(tones):
                s = lp.cached(("st", note), lambda: pluck(hz(note), 0.22, tau=0.09, bright=0.55))
                lp.add(t0 + beat, s, 1.0, 0.35 - 0.2 * i, offset=60 * i)
        for beat in (0, 2):
            lp.add(t0 + beat, k, 0.9)
        for beat in (1, 3):
            lp.add(t0 + beat, sn, 0.8, 0.15)
        for i in range(8):
            g = 0.6 if i % 2 == 0 else 1.0
            lp.add(t0 + 0.5 * i, shakers[(b + i) % 4], g, 0.4, offset=rnd.randint(-50, 50))
        beat = t0
        for note, length in melody[b]:
            v = 0.62 if (beat - t0) % 1 == 0 else 0.5
            s = lp.cached(("ma", note, v), lambda: marimba(hz(note), v))
            lp.add(beat, s, 1.0, -0.15, offset=rnd.randint(-50, 50))
            beat += length
    # a soft bell doubling the last phrase one octave up, for a little sparkle
    beat = 28
    for note, length in melody[7]:
        s = lp.cached(("ce", note), lambda: celesta(hz(note) * 2, 0.2, 0.12))
        lp.add(beat, s, 1.0, 0.3)
        beat += length
    return lp


def tune_game():
    """In game: soft pads and sparse plucks, no melody to follow. D major, 60 bpm, eight bars (32 s)."""
    lp = Loop(60, 4, 8)
    sections = [  # two bars each: bass, pad voicing, tones for the plucks
        ("D2", ["A3", "C#4", "E4", "F#4"], ["F#4", "A4", "C#5", "E5", "A5"]),
        ("B1", ["A3", "D4", "E4", "F#4"], ["D4", "F#4", "A4", "B4", "E5"]),
        ("G1", ["F#3", "A3", "B3", "D4"], ["B4", "D5", "F#5", "A4", "G4"]),
        ("A1", ["G3", "A3", "D4", "E4"], ["E4", "A4", "B4", "D5", "E5"]),
    ]
    rnd = random.Random(60)
    patterns = [[0.0, 1.5, 2.5], [0.5, 2.0], [0.0, 1.0, 3.0], [1.5, 2.5, 3.5]]
    for s_i, (bass, voicing, tones) in enumerate(sections):
        t0 = 8 * s_i
        for note in voicing:
            s = lp.cached(("pad", note), lambda: pad(hz(note), lp.secs(8.0), 0.11, 2.0, 2.5))
            lp.add(t0, s, 1.0)
        fb = hz(bass)
        lp.add(t0, lp.cached(("sub", bass), lambda: sine_bass(fb * 2, lp.secs(7.5), 0.22)), 1.0)
        last = None
        for bar in range(2):
            for beat in patterns[(2 * s_i + bar) % 4]:
                choices = [t for t in tones if t != last]
                note = choices[rnd.randrange(len(choices))]
                last = note
                vel = rnd.uniform(0.28, 0.42)
                s = pluck(hz(note), vel, tau=0.7, bright=0.5)
                lp.add(t0 + 4 * bar + beat, s, 1.0, rnd.uniform(-0.6, 0.6), offset=rnd.randint(-300, 300))
        if s_i == 0:  # a soft high bell on the loop point, bright enough to cover the seam
            lp.add(0, celesta(hz("A6"), 0.5, 0.12), 1.0, 0.2)
        # one high glint per section, very quiet
        g = tones[(s_i * 2 + 1) % len(tones)]
        lp.add(t0 + 6.5, lp.cached(("gl", g), lambda: celesta(hz(g) * 2, 0.5, 0.07)), 1.0, 0.5)
    return lp


# ---------------------------------------------------------------------------------------------
# Effects (mono)


def cat(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def mix_into(dst, src, at_s, gain=1.0):
    start = int(at_s * SR)
    need = start + len(src)
    if need > len(dst):
        dst.extend([0.0] * (need - len(dst)))
    for i, s in enumerate(src):
        dst[start + i] += s * gain
    return dst


def silence(secs):
    return [0.0] * int(secs * SR)


def tap(f, vel, tau=0.03):
    """The shared 'soft mallet' timbre of the interface sounds."""
    return partials(f, [(1.0, vel, tau), (2.01, 0.18 * vel, tau * 0.4), (4.2, 0.05 * vel, tau * 0.2)],
                    tau * 6.0, attack=0.0015)


def fx_click():
    out = tap(1050.0, 1.0, 0.018)
    n = int(0.004 * SR)
    burst = svf(noise(n, 1), 3000.0, 0.8, "low")
    return mix_into(out, shape(burst, 0.0005, 0.003), 0.0, 0.25)


def fx_cancel():
    out = tap(587.0, 1.0, 0.035)
    return mix_into(out, tap(440.0, 0.9, 0.05), 0.075)


def whoosh(length, f_lo, f_hi, seed, peak_at=0.55):
    """Noise through a band-pass that sweeps up, swelling and fading: a swipe of air."""
    n = int(length * SR)
    src = noise(n, seed)
    fc = []
    env = []
    for i in range(n):
        x = i / n
        fc.append(f_lo * (f_hi / f_lo) ** (math.sin(0.5 * math.pi * x)))
        if x < peak_at:
            e = math.sin(0.5 * math.pi * x / peak_at) ** 2
        else:
            e = math.cos(0.5 * math.pi * (x - peak_at) / (1 - peak_at)) ** 2
        env.append(e)
    bp = svf(src, fc, 1.6)
    bp2 = svf(bp, fc, 1.2)
    return [a * b for a, b in zip(bp2, env)]


def fx_scenechange():
    out = whoosh(0.5, 250.0, 4200.0, 7)
    # a faint rising tone under the air gives the swipe a direction
    n = len(out)
    ph = 0.0
    for i in range(n):
        x = i / n
        ph += TAU * (300.0 + 600.0 * x * x) / SR
        out[i] += 0.04 * math.sin(math.pi * x) ** 2 * math.sin(ph)
    return out


def fx_movestone():
    """Stone block settling: a short gritty scrape, then a low, dull thud."""
    scrape_n = int(0.07 * SR)
    grit = svf(noise(scrape_n, 3), 700.0, 0.9, "band")
    grit = [s * 0.35 * math.sin(math.pi * i / scrape_n) ** 2 for i, s in enumerate(grit)]
    out = list(grit)
    t_hit = 0.05
    body = partials(1.0, [(175.0, 0.9, 0.07), (410.0, 0.55, 0.035), (730.0, 0.25, 0.018),
                          (1180.0, 0.12, 0.01)], 0.3, attack=0.0015)
    mix_into(out, body, t_hit)
    thump_n = int(0.22 * SR)
    thump = [0.0] * thump_n
    ph = 0.0
    for i in range(thump_n):
        t = i / SR
        ph += TAU * (65.0 + 60.0 * math.exp(-t / 0.02)) / SR
        thump[i] = 0.8 * math.exp(-t / 0.06) * math.sin(ph)
    mix_into(out, shape(thump, 0.002, 0.02), t_hit)
    hit = svf(noise(int(0.02 * SR), 4), 1400.0, 0.7, "low")
    mix_into(out, shape([s * math.exp(-i / (0.004 * SR)) for i, s in enumerate(hit)], 0.0005, 0.005),
             t_hit, 0.6)
    return shape(out, 0.002, 0.03)


def fx_movegold():
    """Wood-and-gold block settling: a bright wooden clack with a short metallic ring."""
    wood = partials(1.0, [(880.0, 0.8, 0.03), (2310.0, 0.4, 0.012), (4070.0, 0.18, 0.006)], 0.2,
                    attack=0.0008)
    ring = partials(1.0, [(3136.0, 0.10, 0.09), (3151.0, 0.08, 0.09), (5274.0, 0.04, 0.05)], 0.35,
                    attack=0.002)
    out = mix_into(list(ring), wood, 0.0)
    hit = svf(noise(int(0.01 * SR), 5), 5000.0, 0.7, "high")
    mix_into(out, shape([s * math.exp(-i / (0.0015 * SR)) for i, s in enumerate(hit)], 0.0003, 0.003),
             0.0, 0.35)
    return shape(out, 0.0008, 0.03)


def fx_win():
    """Short fanfare: a quick rising arpeggio into a ringing chord."""
    out = silence(1.7)
    for i, note in enumerate(["D5", "F#5", "A5"]):
        mix_into(out, celesta(hz(note), 0.1, 0.55), 0.095 * i)
        mix_into(out, marimba(hz(note), 0.35), 0.095 * i)
    for note, g in (("D6", 0.55), ("A5", 0.35), ("F#5", 0.3), ("D5", 0.3)):
        mix_into(out, celesta(hz(note), 0.9, g), 0.3)
    for note in ("D3", "A3", "D4"):
        mix_into(out, epiano(hz(note), 0.9, 0.3), 0.3)
    sparkle(out, 0.38, 0.9, 10, 0.08, 31)
    return shape(out[:int(1.7 * SR)], 0.001, 0.15)


def sparkle(out, start, spread, count, vel, seed, rising=True):
    """Tiny high bell pings at random moments, on pentatonic D major, rising or falling."""
    rnd = random.Random(seed)
    scale = ["D6", "E6", "F#6", "A6", "B6", "D7", "E7", "F#7", "A7"]
    for i in range(count):
        x = i / max(1, count - 1)
        pos = int(x * (len(scale) - 1)) if rising else int((1 - x) * (len(scale) - 1))
        note = scale[min(len(scale) - 1, max(0, pos + rnd.choice((-1, 0, 0, 1))))]
        t = start + spread * (x ** 1.3) + rnd.uniform(0.0, 0.03)
        g = vel * (1.0 - 0.6 * x) * rnd.uniform(0.7, 1.0)
        mix_into(out, partials(hz(note), [(1.0, g, 0.12), (2.0, 0.15 * g, 0.05)], 0.6, 0.001), t)
    return out


def fx_tip():
    """A hint applied: a shimmer of pings while the block vanishes."""
    out = silence(1.0)
    sparkle(out, 0.0, 0.55, 16, 0.5, 41)
    air = whoosh(0.8, 3000.0, 9000.0, 42, peak_at=0.25)
    mix_into(out, air, 0.0, 0.12)
    # a soft low bell underneath so the sparkle has a body
    mix_into(out, celesta(hz("D5"), 0.4, 0.25), 0.0)
    return shape(out[:int(1.0 * SR)], 0.001, 0.2)


def fx_again():
    """Retry: a quick rewind-like chirp that runs down with a tape flutter, then a small up-blip."""
    n = int(0.2 * SR)
    down = [0.0] * n
    ph = 0.0
    for i in range(n):
        x = i / n
        f = 1300.0 * (350.0 / 1300.0) ** x
        ph += TAU * f / SR
        flutter = 0.55 + 0.45 * math.cos(TAU * 38.0 * i / SR)
        env = math.sin(math.pi * min(1.0, x * 1.25)) ** 0.7 if x < 0.8 else 0.0
        down[i] = 0.55 * flutter * env * (math.sin(ph) + 0.2 * math.sin(2 * ph))
    out = list(down)
    m = int(0.09 * SR)
    up = [0.0] * m
    ph = 0.0
    for i in range(m):
        x = i / m
        ph += TAU * (440.0 + 440.0 * x) / SR
        up[i] = 0.7 * math.sin(math.pi * x) ** 1.5 * math.sin(ph)
    mix_into(out, up, 0.2)
    mix_into(out, tap(880.0, 0.5, 0.04), 0.27)
    return shape(out, 0.002, 0.03)


def fx_letsgo_whoosh():
    return whoosh(0.3, 400.0, 5000.0, 9, peak_at=0.6)


def fx_ohmy_chime():
    """A curious two-note chime, rising a fourth, under the surprised voice."""
    out = silence(1.2)
    mix_into(out, celesta(hz("A5"), 0.15, 0.5), 0.0)
    mix_into(out, celesta(hz("D6"), 0.3, 0.45), 0.14)
    return shape(out, 0.001, 0.1)


def fx_yes_sparkle():
    out = silence(0.8)
    sparkle(out, 0.0, 0.3, 6, 0.35, 51)
    return shape(out, 0.001, 0.1)


def fx_cheer_sparkle():
    out = silence(1.0)
    sparkle(out, 0.0, 0.5, 10, 0.3, 61)
    return shape(out, 0.001, 0.1)


# ---------------------------------------------------------------------------------------------

TUNES = {"bgmusic": tune_menu, "Select": tune_levels, "Game": tune_game}
EFFECTS = {
    "click": fx_click,
    "cancel": fx_cancel,
    "scenechange": fx_scenechange,
    "movestone": fx_movestone,
    "movegold": fx_movegold,
    "win": fx_win,
    "tip": fx_tip,
    "again": fx_again,
    "layer_whoosh": fx_letsgo_whoosh,
    "layer_chime": fx_ohmy_chime,
    "layer_sparkle_short": fx_yes_sparkle,
    "layer_sparkle": fx_cheer_sparkle,
}


def render(job):
    name, outdir = job
    if name in TUNES:
        data = TUNES[name]().samples()
    else:
        data = array("f", EFFECTS[name]())
    # leave headroom: sox clips float input beyond full scale, and normalises later anyway
    peak = max(max(data), -min(data)) or 1.0
    data = array("f", (x * (0.5 / peak) for x in data))
    if sys.byteorder != "little":
        data.byteswap()
    with open(os.path.join(outdir, name + ".f32"), "wb") as fh:
        data.tofile(fh)
    return name


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    outdir = argv[1]
    names = argv[2:] or list(TUNES) + list(EFFECTS)
    unknown = [n for n in names if n not in TUNES and n not in EFFECTS]
    if unknown:
        print("unknown sound: " + ", ".join(unknown), file=sys.stderr)
        return 2
    os.makedirs(outdir, exist_ok=True)
    with Pool(min(len(names), os.cpu_count() or 1)) as pool:
        for done in pool.imap_unordered(render, [(n, outdir) for n in names]):
            print("  rendered " + done)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
