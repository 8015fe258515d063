#!/usr/bin/env python3
"""Writes the game's sound files into Resources/data: mono, 16-bit, 22.05 kHz WAVs.

Every sound is synthesised here from a fixed seed, so running the script again writes
the same bytes. Standard library only:

    python3 tools/sounds/make_sounds.py [output folder]

The two looping sounds ("brush", "ambient") are rendered into a circular buffer: what
rings past the end of the loop wraps round to its start, and the noise filters run over
the loop twice so that their state at the end meets their state at the start. Played
end to start, they join without a click.
"""

import math
import random
import struct
import sys
import wave
from pathlib import Path

RATE = 22050
SEED = 20261217


def seconds(duration):
    return int(round(duration * RATE))


def write(folder, name, samples):
    """Normalises nothing: samples are floats in [-1, 1], clipped and written as int16."""
    frames = bytearray()
    for value in samples:
        value = max(-1.0, min(1.0, value))
        frames += struct.pack("<h", int(round(value * 32767)))
    with wave.open(str(folder / f"{name}.wav"), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(bytes(frames))


def note(frequency):
    """The frequency of a MIDI note number."""
    return 440.0 * 2 ** ((frequency - 69) / 12)


def add_tone(buffer, start, duration, frequency, level, attack=0.005, decay=None, harmonics=(1.0,), wrap=False):
    """Adds a tone with a short attack and an exponential decay (time constant `decay`,
    a third of the duration by default)."""
    decay = decay or duration / 3
    begin = seconds(start)
    for i in range(seconds(duration)):
        t = i / RATE
        envelope = min(1.0, t / attack) * math.exp(-t / decay)
        # A short fade at the very end, so a tone never stops on a step.
        remaining = duration - t
        envelope *= min(1.0, remaining / 0.01)
        value = sum(weight * math.sin(2 * math.pi * frequency * (k + 1) * t) for k, weight in enumerate(harmonics))
        index = begin + i
        if wrap:
            index %= len(buffer)
        elif index >= len(buffer):
            break
        buffer[index] += level * envelope * value


def one_pole_circular(signal, coefficient):
    """A one-pole low-pass run twice round a loop, the second pass kept."""
    state = 0.0
    out = [0.0] * len(signal)
    for _ in range(2):
        for i, x in enumerate(signal):
            state += coefficient * (x - state)
            out[i] = state
    return out


def brush(rng):
    """A pencil on paper: band-limited noise with a slow, uneven grain, 1.6 s, looping."""
    n = seconds(1.6)
    white = [rng.uniform(-1, 1) for _ in range(n)]
    low = one_pole_circular(white, 0.55)
    lower = one_pole_circular(white, 0.08)
    band = [a - b for a, b in zip(low, lower)]  # keeps the hiss, drops the rumble
    # The grain: a few slow swells whose periods divide the loop, so they meet at the seam.
    out = []
    for i, x in enumerate(band):
        phase = i / n
        grain = 0.75 + 0.15 * math.sin(2 * math.pi * 3 * phase) + 0.1 * math.sin(2 * math.pi * 7 * phase + 1.3)
        out.append(0.55 * grain * x)
    return out


def click():
    """A short dry tick."""
    buffer = [0.0] * seconds(0.05)
    add_tone(buffer, 0, 0.05, 1800, 0.5, attack=0.0005, decay=0.006, harmonics=(1.0, 0.4))
    add_tone(buffer, 0, 0.05, 600, 0.3, attack=0.0005, decay=0.01)
    return buffer


def error_pitch():
    """Two falling, slightly buzzy notes."""
    buffer = [0.0] * seconds(0.45)
    add_tone(buffer, 0.0, 0.2, note(64), 0.3, decay=0.12, harmonics=(1.0, 0.0, 0.33, 0.0, 0.2))
    add_tone(buffer, 0.18, 0.27, note(58), 0.3, decay=0.15, harmonics=(1.0, 0.0, 0.33, 0.0, 0.2))
    return buffer


def success_alarm():
    """A rising major arpeggio on a bell-like tone."""
    buffer = [0.0] * seconds(0.9)
    for k, pitch in enumerate((72, 76, 79, 84)):
        add_tone(buffer, k * 0.09, 0.9 - k * 0.09, note(pitch), 0.22, decay=0.25, harmonics=(1.0, 0.3, 0.1))
    return buffer


def completed():
    """Two bright notes, a fifth apart."""
    buffer = [0.0] * seconds(0.5)
    add_tone(buffer, 0.0, 0.3, note(79), 0.28, decay=0.1, harmonics=(1.0, 0.25))
    add_tone(buffer, 0.1, 0.4, note(86), 0.28, decay=0.14, harmonics=(1.0, 0.25))
    return buffer


def earned():
    """A quick sparkle of rising notes."""
    buffer = [0.0] * seconds(0.7)
    for k, pitch in enumerate((76, 79, 83, 88, 91)):
        add_tone(buffer, k * 0.06, 0.7 - k * 0.06, note(pitch), 0.18, decay=0.12, harmonics=(1.0, 0.2))
    return buffer


def applauses(rng):
    """A crowd clapping for two and a half seconds: many short filtered noise bursts, dense
    at first and thinning out."""
    duration = 2.5
    buffer = [0.0] * seconds(duration)
    clap_length = seconds(0.025)
    t = 0.0
    while t < duration - 0.05:
        density = 90 * (1.0 - 0.7 * t / duration)  # claps per second
        t += rng.expovariate(density)
        begin = seconds(t)
        level = rng.uniform(0.08, 0.22) * min(1.0, (duration - t) / 0.6)
        brightness = rng.uniform(0.3, 0.7)
        state = 0.0
        for i in range(clap_length):
            index = begin + i
            if index >= len(buffer):
                break
            state += brightness * (rng.uniform(-1, 1) - state)
            buffer[index] += level * state * math.exp(-i / (clap_length / 4))
    return buffer


def ambient():
    """Soft background music: four slow chords of a pad with a few bell notes over it,
    eight seconds, looping."""
    n = seconds(8.0)
    buffer = [0.0] * n
    chords = ((57, 60, 64), (53, 57, 60), (48, 52, 55), (55, 59, 62))  # Am F C G
    for k, chord in enumerate(chords):
        for pitch in chord:
            # Each chord swells and fades over three seconds, overlapping the next; the last
            # one's tail wraps round into the first.
            add_tone(buffer, k * 2.0, 3.0, note(pitch), 0.11, attack=0.8, decay=1.4, harmonics=(1.0, 0.15), wrap=True)
    melody = (76, 72, 74, 71, 72, 69, 71, 67)
    for k, pitch in enumerate(melody):
        add_tone(buffer, k * 1.0 + 0.5, 1.2, note(pitch), 0.09, attack=0.01, decay=0.35, harmonics=(1.0, 0.2), wrap=True)
    return buffer


def main():
    root = Path(__file__).resolve().parents[2]
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else root / "Resources" / "data"
    folder.mkdir(parents=True, exist_ok=True)
    rng = random.Random(SEED)
    write(folder, "brush", brush(rng))
    write(folder, "click", click())
    write(folder, "error_pitch", error_pitch())
    write(folder, "success_alarm", success_alarm())
    write(folder, "completed", completed())
    write(folder, "earned", earned())
    write(folder, "applauses", applauses(rng))
    write(folder, "ambient", ambient())


if __name__ == "__main__":
    main()
