#!/usr/bin/env python3
"""Synthesises every sound effect and the two music loops of Gridhold.

    python3 tools/make_sounds.py            # (re)writes assets/Resources/SFX
    python3 tools/make_sounds.py --out DIR  # writes DIR/SFX/... instead

Everything is made from oscillators and seeded noise with the standard
library, so a run always produces the same samples. Effects are 16-bit mono
PCM WAV at 44.1 kHz. The music loops (the menu's MainLoop, the battles'
BattleLoop) are rendered at 22.05 kHz mono and, when sox with Ogg Vorbis
support is installed, stored as SFX/Music/NAME.ogg (sox's repeatable mode keeps
the file identical between runs). Without such a sox an existing NAME.ogg is
kept as it is, and only where there is none (or with --wav-music) the loop is
written as SFX/Music/NAME.wav.
"""

import argparse
import math
import os
import random
import shutil
import struct
import subprocess
import tempfile
import wave

SR = 44100
TAU = 2.0 * math.pi


# ---------------------------------------------------------------------------
# [SECTION] Building blocks
# ---------------------------------------------------------------------------

def write_wav(fn, samples, rate=SR, peak=0.89):
    """Writes float samples as 16-bit mono PCM, normalised to `peak`."""
    top = max(1e-9, max(abs(s) for s in samples))
    g = peak / top
    data = bytearray()
    for s in samples:
        v = int(round(s * g * 32767.0))
        data += struct.pack("<h", max(-32768, min(32767, v)))
    os.makedirs(os.path.dirname(fn), exist_ok=True)
    with wave.open(fn, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(data))


def n_of(seconds, rate=SR):
    return int(round(seconds * rate))


def noise(n, seed):
    r = random.Random(seed)
    return [r.uniform(-1.0, 1.0) for _ in range(n)]


def lowpass(x, fc, rate=SR):
    a = 1.0 - math.exp(-TAU * fc / rate)
    y, out = 0.0, []
    for s in x:
        y += a * (s - y)
        out.append(y)
    return out


def highpass(x, fc, rate=SR):
    lp = lowpass(x, fc, rate)
    return [s - l for s, l in zip(x, lp)]


def bandpass(x, fc, q, rate=SR):
    """RBJ band-pass biquad (constant peak gain)."""
    w0 = TAU * fc / rate
    alpha = math.sin(w0) / (2 * q)
    b0, b2 = alpha, -alpha
    a0, a1, a2 = 1 + alpha, -2 * math.cos(w0), 1 - alpha
    x1 = x2 = y1 = y2 = 0.0
    out = []
    for s in x:
        y = (b0 * s + b2 * x2 - a1 * y1 - a2 * y2) / a0
        x2, x1 = x1, s
        y2, y1 = y1, y
        out.append(y)
    return out


def decay(n, tau, attack=0.0005, rate=SR):
    na = max(1, n_of(attack, rate))
    return [(i / na if i < na else 1.0) * math.exp(-(i / rate) / tau)
            for i in range(n)]


def sweep_sine(n, f0, f1, curve_tau, rate=SR):
    """Sine whose frequency glides exponentially from f0 toward f1."""
    ph, out = 0.0, []
    for i in range(n):
        t = i / rate
        f = f1 + (f0 - f1) * math.exp(-t / curve_tau)
        ph += TAU * f / rate
        out.append(math.sin(ph))
    return out


def mix(*parts):
    n = max(len(p) for _, p in parts)
    out = [0.0] * n
    for g, p in parts:
        for i, s in enumerate(p):
            out[i] += g * s
    return out


def mul(a, b):
    return [x * y for x, y in zip(a, b)]


def fade_out(x, seconds, rate=SR):
    n = min(len(x), n_of(seconds, rate))
    for i in range(n):
        x[len(x) - n + i] *= 1.0 - (i + 1) / n
    return x


# ---------------------------------------------------------------------------
# [SECTION] Effects
# ---------------------------------------------------------------------------

def ar01_fire():
    """Turret rifle shot: sharp crack, body and a short low thump."""
    n = n_of(0.18)
    crack = mul(highpass(noise(n, 101), 1800), decay(n, 0.010))
    body = mul(lowpass(noise(n, 102), 1400), decay(n, 0.040))
    thump = mul(sweep_sine(n, 180, 55, 0.03), decay(n, 0.045, 0.001))
    tail = mul(lowpass(noise(n, 103), 500), decay(n, 0.08, 0.01))
    return fade_out(mix((0.9, crack), (0.8, body), (0.9, thump), (0.5, tail)),
                    0.03)


def ar02_fire():
    """Grenade launcher: a hollow, low 'thoomp' with a metallic click."""
    n = n_of(0.28)
    boom = mul(sweep_sine(n, 150, 42, 0.06), decay(n, 0.10, 0.004))
    puff = mul(lowpass(noise(n, 201), 350), decay(n, 0.07, 0.003))
    click = mul([math.sin(TAU * 1150 * i / SR) for i in range(n)],
                decay(n, 0.006))
    hollow = mul([math.sin(TAU * 240 * i / SR) for i in range(n)],
                 decay(n, 0.035, 0.002))
    return fade_out(mix((1.0, boom), (0.9, puff), (0.25, click),
                        (0.35, hollow)), 0.05)


def smg01_fire():
    """Soldier's sub-machine gun: a short, bright snap."""
    n = n_of(0.09)
    snap = mul(highpass(noise(n, 301), 2600), decay(n, 0.007))
    ring = mul(bandpass(noise(n, 302), 1700, 2.0), decay(n, 0.022))
    low = mul(sweep_sine(n, 260, 110, 0.02), decay(n, 0.02, 0.001))
    return fade_out(mix((0.8, snap), (1.6, ring), (0.5, low)), 0.02)


def tesla_fire():
    """Coil discharge: a jittering buzz with crackles, falling in pitch."""
    n = n_of(0.28)
    r = random.Random(401)
    ph, f, out = 0.0, 120.0, []
    hold = 0
    for i in range(n):
        if hold <= 0:
            f = r.uniform(70, 190)
            hold = n_of(r.uniform(0.003, 0.009))
        hold -= 1
        ph = (ph + f / SR) % 1.0
        out.append(2.0 * ph - 1.0)            # saw
    buzz = bandpass(out, 900, 0.7)
    crackle_src = noise(n, 402)
    gate = []
    g = 0.0
    for i in range(n):
        if r.random() < 0.004:
            g = 1.0
        g *= 0.993
        gate.append(g)
    crackle = mul(highpass(crackle_src, 3000), gate)
    # a fast downward whistle over the top
    whistle = mul(sweep_sine(n, 3400, 500, 0.08), decay(n, 0.06, 0.002))
    env = [min(1.0, i / n_of(0.004)) * (1.0 - i / n) ** 1.5 for i in range(n)]
    return fade_out(mul(mix((1.2, buzz), (0.6, crackle), (0.25, whistle)),
                        env), 0.02)


def new_wave():
    """Alarm: two rising klaxon whoops, about one second in all."""
    n = n_of(1.0)
    out = [0.0] * n
    seg = n_of(0.48)
    for k in range(2):
        start = k * n_of(0.5)
        ph = 0.0
        for i in range(seg):
            if start + i >= n:
                break
            t = i / seg
            f = 420 + 480 * t ** 0.8
            ph += f / SR
            p = ph % 1.0
            # a buzzy square-saw blend
            v = 0.55 * (1.0 if p < 0.5 else -1.0) + 0.45 * (2.0 * p - 1.0)
            env = min(1.0, i / n_of(0.02)) * min(1.0, (seg - i) / n_of(0.06))
            out[start + i] += v * env
    out = lowpass(out, 2600)
    out = lowpass(out, 4000)
    return fade_out(out, 0.02)


def click():
    """UI button: a short, clean tick."""
    n = n_of(0.05)
    tick = mul([math.sin(TAU * 1900 * i / SR) for i in range(n)],
               decay(n, 0.006))
    body = mul([math.sin(TAU * 620 * i / SR) for i in range(n)],
               decay(n, 0.010))
    grit = mul(highpass(noise(n, 501), 4000), decay(n, 0.0015))
    return fade_out(mix((0.8, tick), (0.5, body), (0.4, grit)), 0.01)


def type_click():
    """Typing in a tutorial bubble, one per letter at some 25 a second: a soft, short tick,
    rounded off so that a long line does not tire the ear. Written quieter than the rest."""
    n = n_of(0.022)
    tick = mul(bandpass(noise(n, 601), 2100, 0.9), decay(n, 0.0022, attack=0.001))
    body = mul([math.sin(TAU * 520 * i / SR) for i in range(n)], decay(n, 0.004, attack=0.001))
    return lowpass(fade_out(mix((1.0, tick), (0.8, body)), 0.008), 5000)


# ---------------------------------------------------------------------------
# [SECTION] Music: a calm pad and arpeggio loop
# ---------------------------------------------------------------------------

MSR = 22050
BPM = 80.0
BEAT = 60.0 / BPM               # 0.75 s
BARS = 8                        # 8 bars of 4/4 = 24 s
LOOP = int(round(BARS * 4 * BEAT * MSR))


def midi_hz(m):
    return 440.0 * 2.0 ** ((m - 69) / 12.0)


def table(harmonics, size=2048):
    t = [0.0] * size
    for k, amp in harmonics:
        for i in range(size):
            t[i] += amp * math.sin(TAU * k * i / size)
    top = max(abs(v) for v in t)
    return [v / top for v in t]


PAD_TABLE = table([(1, 1.0), (2, 0.35), (3, 0.22), (4, 0.1), (5, 0.06)])
PLUCK_TABLE = table([(1, 1.0), (3, 0.18), (5, 0.06)])


def add_note(buf, start, dur, hz, amp, tab, attack, release, detune=0.0,
             bright_tau=None):
    """Adds one note into the circular loop buffer (tails wrap around)."""
    size = len(tab)
    n_att = max(1, int(attack * MSR))
    n_hold = int(dur * MSR)
    n_rel = int(release * MSR)
    total = n_hold + n_rel
    voices = [hz] if not detune else [hz * (1 - detune), hz * (1 + detune)]
    phases = [0.0 for _ in voices]
    steps = [v * size / MSR for v in voices]
    gain = amp / len(voices)
    for i in range(total):
        if i < n_att:
            e = i / n_att
        elif i < n_hold:
            e = 1.0
        else:
            e = 1.0 - (i - n_hold) / max(1, n_rel)
        if bright_tau:
            e *= math.exp(-(i / MSR) / bright_tau)
        e = e * e * gain
        s = 0.0
        for v in range(len(voices)):
            p = phases[v]
            j = int(p)
            f = p - j
            a = tab[j % size]
            b = tab[(j + 1) % size]
            s += a + (b - a) * f
            phases[v] = (p + steps[v]) % size
        buf[(start + i) % len(buf)] += s * e


def main_loop():
    buf = [0.0] * LOOP
    bar = 4 * BEAT
    # A minor, F major, C major, G major: two bars each
    chords = [(57, [57, 60, 64, 69]), (53, [53, 57, 60, 65]),
              (48, [55, 60, 64, 67]), (55, [55, 59, 62, 67])]
    for ci, (root, notes) in enumerate(chords):
        t0 = ci * 2 * bar
        for m in notes:
            add_note(buf, int(t0 * MSR), 2 * bar - 0.3, midi_hz(m), 0.16,
                     PAD_TABLE, attack=1.6, release=2.2, detune=0.0035)
        # soft bass on the root, twice a bar
        for k in range(4):
            add_note(buf, int((t0 + k * bar / 2) * MSR), bar / 2 - 0.1,
                     midi_hz(root - 12), 0.22, PLUCK_TABLE, attack=0.02,
                     release=0.5, bright_tau=1.2)
        # arpeggio in eighth notes, up and down the chord an octave up
        pattern = [0, 1, 2, 3, 2, 1, 2, 3]
        for k in range(16):
            m = notes[pattern[k % 8]] + 12
            if k % 8 == 7:
                m += 2 if ci % 2 == 0 else 0
            add_note(buf, int((t0 + k * BEAT / 2) * MSR), BEAT / 2 * 0.5,
                     midi_hz(m), 0.07, PLUCK_TABLE, attack=0.005,
                     release=0.45, bright_tau=0.35)
    return echo_and_soften(buf, int(BEAT * 0.75 * MSR), 0.35, 3200)


def echo_and_soften(buf, delay, feedback, cutoff):
    """A circular echo and a gentle low-pass, each run twice round the loop so that their
    state wraps as well and the loop joins without a click."""
    n = len(buf)
    dry = buf[:]
    wet = buf[:]
    for i in range(2 * n):
        j = i % n
        wet[j] = dry[j] + feedback * wet[(j - delay) % n]
    a = 1.0 - math.exp(-TAU * cutoff / MSR)
    y = 0.0
    out = [0.0] * n
    for i in range(2 * n):
        j = i % n
        y += a * (wet[j] - y)
        out[j] = y
    return out


# ---------------------------------------------------------------------------
# [SECTION] Music: the battle loop, a driving pulse under a minor progression
# ---------------------------------------------------------------------------

BATTLE_BPM = 104.0
BATTLE_BEAT = 60.0 / BATTLE_BPM           # about 0.577 s
BATTLE_BARS = 16                          # about 37 s
BATTLE_LOOP = int(round(BATTLE_BARS * 4 * BATTLE_BEAT * MSR))
LEAD_TABLE = table([(1, 1.0), (2, 0.5), (3, 0.33), (4, 0.2), (5, 0.14), (7, 0.08)])


def add_hit(buf, start, samples, gain):
    """Adds a drum hit into the circular loop buffer."""
    for i, v in enumerate(samples):
        buf[(start + i) % len(buf)] += gain * v


def kick():
    n = n_of(0.22, MSR)
    return mul(sweep_sine(n, 130, 42, 0.03, MSR), decay(n, 0.07, 0.002, MSR))


def hat(seed):
    n = n_of(0.05, MSR)
    return mul(highpass(noise(n, seed), 5000, MSR), decay(n, 0.012, 0.001, MSR))


def snare(seed):
    n = n_of(0.2, MSR)
    body = mul(sweep_sine(n, 240, 170, 0.05, MSR), decay(n, 0.05, 0.001, MSR))
    rattle = mul(bandpass(noise(n, seed), 2400, 0.8, MSR), decay(n, 0.06, 0.001, MSR))
    return mix((0.5, body), (0.9, rattle))


def battle_loop():
    buf = [0.0] * BATTLE_LOOP
    beat = BATTLE_BEAT
    bar = 4 * beat
    at = lambda seconds: int(round(seconds * MSR))  # noqa: E731
    # D minor, B flat, F, C; D minor, B flat, G minor, A: two bars each, A at the end pulls
    # back to D minor when the loop starts again.
    chords = [(50, [62, 65, 69]), (46, [62, 65, 70]), (53, [60, 65, 69]), (48, [60, 64, 67]),
              (50, [62, 65, 69]), (46, [62, 65, 70]), (43, [62, 67, 70]), (45, [61, 64, 69])]
    for ci, (root, notes_) in enumerate(chords):
        t0 = ci * 2 * bar
        for m in notes_:
            add_note(buf, at(t0), 2 * bar - 0.25, midi_hz(m - 12), 0.09, PAD_TABLE,
                     attack=0.9, release=1.2, detune=0.004)
        # the pulse: eighth notes on the root, every downbeat a little louder
        for k in range(16):
            amp = 0.2 if k % 2 == 0 else 0.13
            add_note(buf, at(t0 + k * beat / 2), beat / 2 * 0.55, midi_hz(root - 12), amp,
                     PLUCK_TABLE, attack=0.004, release=0.12, bright_tau=0.25)
        # drums: a kick on each beat, a snare on two and four, hats between
        for k in range(8):
            add_hit(buf, at(t0 + k * beat), kick(), 0.55)
            if k % 2 == 1:
                add_hit(buf, at(t0 + k * beat), snare(900 + ci * 8 + k), 0.22)
            add_hit(buf, at(t0 + k * beat + beat / 2), hat(950 + ci * 8 + k), 0.12)
    # the lead, in the second half of each eight bars: a short call and its answer
    phrase = [(0, 74, 1.0), (1, 72, 0.5), (1.5, 74, 0.5), (2, 77, 1.5), (4, 76, 1.0),
              (5, 74, 0.5), (5.5, 72, 0.5), (6, 69, 2.0)]
    for half in (1, 3):
        for k, (b, m, length) in enumerate(phrase):
            start = half * 4 * bar + b * beat
            add_note(buf, at(start), length * beat * 0.8, midi_hz(m), 0.075, LEAD_TABLE,
                     attack=0.01, release=0.25, bright_tau=0.9)
        for k, (b, m, length) in enumerate(phrase):
            start = half * 4 * bar + 2 * bar + b * beat
            answer = m - 2 if k < len(phrase) - 1 else 69 if half == 1 else 73
            add_note(buf, at(start), length * beat * 0.8, midi_hz(answer), 0.065, LEAD_TABLE,
                     attack=0.01, release=0.25, bright_tau=0.9)
    return echo_and_soften(buf, at(beat * 0.75), 0.22, 4200)


# ---------------------------------------------------------------------------
# [SECTION] Output
# ---------------------------------------------------------------------------

def tone(n, hz, tau, attack=0.002):
    """A sine note with a soft attack and an exponential tail."""
    return mul([math.sin(TAU * hz * i / SR) + 0.25 * math.sin(TAU * 2 * hz * i / SR)
                for i in range(n)], decay(n, tau, attack))


def notes(seq, step, tau, total):
    """Notes (hz, or None for a rest) one after another, `step` seconds apart."""
    out = [0.0] * n_of(total)
    for k, hz in enumerate(seq):
        if hz is None:
            continue
        start = n_of(k * step)
        t = tone(len(out) - start, hz, tau)
        for i, v in enumerate(t):
            out[start + i] += v
    return fade_out(out, 0.05)


def build():
    """A tower set down: a heavy thunk and a short ratchet."""
    n = n_of(0.32)
    thunk = mul(sweep_sine(n, 180, 60, 0.05), decay(n, 0.07))
    clank = mul(bandpass(noise(n, 701), 1800, 2.0), decay(n, 0.02))
    ratchet = [0.0] * n
    for k in range(3):
        start = n_of(0.09 + 0.045 * k)
        click_ = mul(highpass(noise(n - start, 710 + k), 2500), decay(n - start, 0.004))
        for i, v in enumerate(click_):
            ratchet[start + i] += v
    return fade_out(mix((1.0, thunk), (0.5, clank), (0.35, ratchet)), 0.03)


def sell():
    """A tower sold: coins falling into a till."""
    n = n_of(0.45)
    out = [0.0] * n
    for k, hz in enumerate((2300, 2900, 2500, 3300)):
        start = n_of(0.07 * k)
        ring = mul([math.sin(TAU * hz * i / SR) + 0.5 * math.sin(TAU * 2.76 * hz * i / SR)
                    for i in range(n - start)], decay(n - start, 0.05))
        for i, v in enumerate(ring):
            out[start + i] += v
    return fade_out(out, 0.04)


def coin():
    """The bounty of a destroyed enemy: one small, soft coin, low in the mix (a wave can pay
    several times a second)."""
    n = n_of(0.16)
    out = [0.0] * n
    for k, (hz, gain) in enumerate(((1980, 1.0), (2640, 0.7))):
        start = n_of(0.045 * k)
        ring = mul([math.sin(TAU * hz * i / SR) + 0.3 * math.sin(TAU * 2.4 * hz * i / SR)
                    for i in range(n - start)], decay(n - start, 0.035, 0.002))
        for i, v in enumerate(ring):
            out[start + i] += gain * v
    return lowpass(fade_out(out, 0.03), 6000)


def upgrade():
    """A tower upgraded: a rising power-up sweep with a bright ping."""
    n = n_of(0.5)
    rise = mul(sweep_sine(n, 300, 1400, 0.25), [min(1.0, i / n_of(0.05)) * (1 - i / n) for i in range(n)])
    ping = [0.0] * n
    start = n_of(0.3)
    for i, v in enumerate(tone(n - start, 1760, 0.08)):
        ping[start + i] += v
    return fade_out(mix((0.7, rise), (0.6, ping)), 0.03)


def enemy_down():
    """An enemy destroyed: a short crunch with a falling pop."""
    n = n_of(0.22)
    pop = mul(sweep_sine(n, 520, 90, 0.04), decay(n, 0.05))
    crunch = mul(lowpass(noise(n, 801), 2200), decay(n, 0.03))
    return fade_out(mix((0.8, pop), (0.7, crunch)), 0.02)


def life_lost():
    """An enemy got through: a low warning buzz, twice."""
    n = n_of(0.5)
    out = [0.0] * n
    for k in range(2):
        start = n_of(0.22 * k)
        seg = n_of(0.18)
        for i in range(seg):
            p = (i * 110 / SR) % 1.0
            v = (1.0 if p < 0.5 else -1.0) * min(1.0, i / n_of(0.005)) * (1 - i / seg)
            out[start + i] += v
    return fade_out(lowpass(out, 900), 0.02)


def victory():
    """The battle won: a bright rising fanfare."""
    c = midi_hz
    return notes([c(60), c(64), c(67), c(72), None, c(72)], 0.13, 0.35, 1.4)


def defeat():
    """The battle lost: a slow falling phrase."""
    c = midi_hz
    return notes([c(67), c(63), c(60), c(55)], 0.22, 0.45, 1.6)


EFFECTS = {
    "Battle/Build": build,
    "Battle/Sell": sell,
    "Battle/Upgrade": upgrade,
    "Battle/EnemyDown": enemy_down,
    "Battle/Coin": coin,
    "Battle/LifeLost": life_lost,
    "Battle/Victory": victory,
    "Battle/Defeat": defeat,
    "Shoot/Ar01Fire": ar01_fire,
    "Shoot/Ar02Fire": ar02_fire,
    "Shoot/Smg01Fire": smg01_fire,
    "Shoot/TeslaFire": tesla_fire,
    "UI/NewWave": new_wave,
    "UI/Click": click,
    "UI/Type": type_click,
}

# Peaks other than the usual one, by effect.
PEAKS = {"UI/Type": 0.32, "Battle/Coin": 0.4}

MUSIC = {"MainLoop": main_loop, "BattleLoop": battle_loop}


def sox_has_vorbis():
    sox = shutil.which("sox")
    if not sox:
        return None
    try:
        help_text = subprocess.run([sox, "-h"], capture_output=True,
                                   text=True).stdout
    except OSError:
        return None
    return sox if " ogg" in help_text or " vorbis" in help_text else None


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(here, "..", "assets",
                                                  "Resources"))
    ap.add_argument("--wav-music", action="store_true",
                    help="store the music as WAV even when sox is present")
    args = ap.parse_args()
    sfx = os.path.join(args.out, "SFX")
    for name, fn in EFFECTS.items():
        write_wav(os.path.join(sfx, name + ".wav"), fn(), peak=PEAKS.get(name, 0.89))
        print("wrote", name)
    sox = None if args.wav_music else sox_has_vorbis()
    for name, fn in MUSIC.items():
        write_music(sfx, name, fn, sox, args.wav_music)


def write_music(sfx, name, render, sox, wav_music):
    ogg = os.path.join(sfx, "Music", name + ".ogg")
    wav = os.path.join(sfx, "Music", name + ".wav")
    if sox:
        with tempfile.TemporaryDirectory() as tmp:
            tmp_wav = os.path.join(tmp, name + ".wav")
            write_wav(tmp_wav, render(), MSR, peak=0.7)
            os.makedirs(os.path.dirname(ogg), exist_ok=True)
            subprocess.run([sox, "-R", tmp_wav, "-C", "2", ogg], check=True)
        if os.path.exists(wav):
            os.remove(wav)
        print(f"wrote Music/{name}.ogg")
    elif os.path.exists(ogg) and not wav_music:
        # The shipped music is never thrown away for a machine that cannot remake it; a WAV
        # beside it would also take its place, since the game looks for .wav first.
        print(f"kept Music/{name}.ogg: this machine's sox cannot write Ogg Vorbis "
              "(apt-get install sox libsox-fmt-all to remake it)")
    else:
        write_wav(wav, render(), MSR, peak=0.7)
        print(f"wrote Music/{name}.wav" +
              (f" (the game plays it instead of {name}.ogg, which is kept)" if os.path.exists(ogg) else ""))


if __name__ == "__main__":
    main()
