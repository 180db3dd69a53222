#!/usr/bin/env python3
"""Checks the encoded sounds the way the game will hear them.

    python3 check_sounds.py ASSET_DIR [--masters DIR] [--png DIR]

Decodes each .ogg with oggdec and reports its length, size, peak and loudness. Effects must start
and end on (near) silence. For the tunes, the file is looked at as if played twice in a row:

  * no click at the join: what lies above 4 kHz within 3 ms of it must not stand out from what
    lies there in the tenth of a second around it (nor rise above -60 dBFS). The second
    difference across the wrap is printed next to the largest one within 2048 samples, as a hint;
  * with --masters (the folder holding the unencoded NAME.wav of each tune, as make_sounds.sh
    leaves it), the master must wrap exactly, and the encoder's error right at the join must be no
    louder than its error anywhere else in the tune, where it is masked by the music.

With --png it renders, for each tune, a spectrogram of the second around the join.
Exits non-zero when something is off.
"""
import argparse
import math
import os
import subprocess
import sys
import tempfile
import wave

TUNES = ["bgmusic", "Select", "Game"]
EFFECTS = ["click", "cancel", "let'sgo", "scenechange", "movestone", "movegold", "voiceyes", "win",
           "again", "tipohmygod", "tip", "waytogo", "congratulations"]

EFFECT_MAX_BYTES = 50 * 1024
TUNE_MAX_BYTES = 400 * 1024
PEAK_DB = {"again": -5.5}  # aimed peak where it differs from -6 (tunes) and -3 (effects)
EDGE = 1e-2      # first and last samples of an effect stay below -40 dBFS
NEAR = 2048      # samples either side of a join that it is compared with
WINDOW = 256     # samples per window when comparing encoder error


def read_wav(path):
    with wave.open(path) as w:
        ch, rate, n = w.getnchannels(), w.getframerate(), w.getnframes()
        if w.getsampwidth() != 2:
            raise SystemExit(path + ": expected 16-bit samples")
        data = memoryview(w.readframes(n)).cast("h")
    return rate, [[data[i] / 32768.0 for i in range(c, len(data), ch)] for c in range(ch)]


def decode(path, tmp):
    wav = os.path.join(tmp, "decoded.wav")
    subprocess.run(["oggdec", "-Q", "-b", "16", "-o", wav, path], check=True)
    return read_wav(wav)


def db(x):
    return 20.0 * math.log10(x) if x > 0 else -120.0


def bend(x, i):
    """Second difference at i, wrapping around the ends as a loop does."""
    n = len(x)
    return abs(x[(i + 1) % n] - 2.0 * x[i % n] + x[(i - 1) % n])


def join_bend(x):
    """(bend across the wrap, largest bend within NEAR samples of it, not counting the wrap)."""
    at_join = max(bend(x, -1), bend(x, 0))
    near = max(bend(x, i) for i in list(range(-NEAR, -1)) + list(range(1, NEAR)))
    return at_join, near


def error_windows(decoded, master):
    """RMS of the encoder's error in the window that straddles the join, and in the worst window
    elsewhere. The straddling window runs across the wrap as the loop plays."""
    err = [d - m for d, m in zip(decoded, master)]
    n = len(err)
    half = WINDOW // 2
    at_join = math.sqrt(sum(err[i % n] ** 2 for i in range(-half, half)) / WINDOW)
    worst = 0.0
    for start in range(WINDOW, n - 2 * WINDOW, WINDOW):
        worst = max(worst, math.sqrt(sum(e * e for e in err[start:start + WINDOW]) / WINDOW))
    return at_join, worst


def spectrogram(path, name, png_dir, seconds):
    os.makedirs(png_dir, exist_ok=True)
    png = os.path.join(png_dir, name + "-join.png")
    start = max(0.0, seconds - 0.5)
    subprocess.run(["sox", path, path, "-n", "remix", "-", "trim", "%.6f" % start, "1.0",
                    "spectrogram", "-x", "800", "-y", "257", "-z", "100",
                    "-t", name + ": the loop point is at 0.5 s", "-o", png], check=True)
    return png


def highpass(x, fc=4000.0, rate=44100):
    """Fourth-order Butterworth high-pass (two biquads)."""
    for q in (0.5412, 1.3066):
        w = 2.0 * math.pi * fc / rate
        alpha = math.sin(w) / (2.0 * q)
        cw = math.cos(w)
        b0, b1, b2 = (1 + cw) / 2, -(1 + cw), (1 + cw) / 2
        a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
        b0, b1, b2, a1, a2 = b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0
        y = [0.0] * len(x)
        x1 = x2 = y1 = y2 = 0.0
        for i, v in enumerate(x):
            out = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1, y2, y1 = x1, v, y1, out
            y[i] = out
        x = y
    return x


def join_click(x):
    """(peak above 4 kHz within 3 ms of the join, peak above 4 kHz elsewhere within 0.1 s of it).

    A click is broadband; in a tune its high end is what the music around it does not cover.
    """
    n = len(x)
    span = 4410
    y = highpass(x[-3 * span:] + x[:2 * span])[span:]  # a settled stretch either side of the join
    j = 2 * span
    at = max(abs(v) for v in y[j - 128:j + 128])
    near = max(abs(v) for v in y[:j - 128] + y[j + 128:])
    return at, near


def check_tune(name, chans, args, problems):
    for c, x in enumerate(chans):
        b_join, b_near = join_bend(x)
        h_join, h_near = join_click(x)
        print("    channel %d: bend at the join %.4f, largest nearby %.4f; above 4 kHz at the join "
              "%.1f dB, nearby %.1f dB" % (c, b_join, b_near, db(h_join), db(h_near)))
        if h_join > max(1.5 * h_near, 0.001):
            problems.append("%s: a click at the loop point" % name)
    if args.masters:
        _, master = read_wav(os.path.join(args.masters, name + ".wav"))
        for c, (x, m) in enumerate(zip(chans, master)):
            if len(m) != len(x):
                problems.append("%s: %d samples decoded, the master has %d" % (name, len(x), len(m)))
                continue
            m_join, m_near = join_bend(m)
            e_join, e_worst = error_windows(x, m)
            print("    channel %d: master bend at the join %.4f, largest nearby %.4f; "
                  "encoder error at the join %.1f dB, worst elsewhere %.1f dB"
                  % (c, m_join, m_near, db(e_join), db(e_worst)))
            if m_join > m_near:
                problems.append("%s: the master does not wrap smoothly" % name)
            if e_join > e_worst:
                problems.append("%s: the encoder left a seam at the loop point" % name)


def main(argv):
    ap = argparse.ArgumentParser(description="Checks the game's encoded sounds.")
    ap.add_argument("folder")
    ap.add_argument("--masters")
    ap.add_argument("--png")
    args = ap.parse_args(argv[1:])
    problems = []
    with tempfile.TemporaryDirectory() as tmp:
        print("%-16s %8s %7s %3s %6s %8s %7s" % ("file", "seconds", "bytes", "ch", "rate", "peak dB",
                                               "rms dB"))
        for name in TUNES + EFFECTS:
            path = os.path.join(args.folder, name + ".ogg")
            if not os.path.exists(path):
                problems.append(name + ": missing")
                continue
            size = os.path.getsize(path)
            rate, chans = decode(path, tmp)
            n = len(chans[0])
            peak = max(max(abs(v) for v in c) for c in chans)
            rms = math.sqrt(sum(v * v for c in chans for v in c) / (n * len(chans)))
            print("%-16s %8.3f %7d %3d %6d %8.1f %7.1f" % (name, n / rate, size, len(chans), rate,
                                                         db(peak), db(rms)))
            if name in TUNES:
                if size > TUNE_MAX_BYTES:
                    problems.append("%s: %d bytes is too big for a tune" % (name, size))
                check_tune(name, chans, args, problems)
                if args.png:
                    print("    " + spectrogram(path, name, args.png, n / rate))
                target = -6.0
            else:
                if size > EFFECT_MAX_BYTES:
                    problems.append("%s: %d bytes is too big for an effect" % (name, size))
                head = max(abs(c[0]) for c in chans)
                tail = max(abs(c[-1]) for c in chans)
                if head > EDGE or tail > EDGE:
                    problems.append("%s: starts or ends off zero (%.4f, %.4f)" % (name, head, tail))
                target = PEAK_DB.get(name, -3.0)
            if abs(db(peak) - target) > 1.5:
                problems.append("%s: peak %.1f dBFS, aimed at %.0f" % (name, db(peak), target))
    for p in problems:
        print("PROBLEM: " + p)
    if not problems:
        print("all %d sounds fine" % (len(TUNES) + len(EFFECTS)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
