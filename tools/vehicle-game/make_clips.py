#!/usr/bin/env python3
"""Writes the demo's two clips, 8 kHz 8-bit mono, a few KB each: the horn of the workshop
(content/audio/Horn.wav, a quarter second of two mixed tones) and the bell of the parts bundle's
wheel (content/bundles/parts/audio/Bell.wav, a fading tone). Run once from the top folder; the
clips are committed."""
import math
import struct

RATE = 8000


def write(path, samples):
    header = b"RIFF" + struct.pack("<I", 36 + len(samples)) + b"WAVE"
    header += b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE, 1, 8)
    header += b"data" + struct.pack("<I", len(samples))
    with open(path, "wb") as out:
        out.write(header + samples)


horn = int(RATE * 0.25)
write("content/audio/Horn.wav", bytes(
    int(128 + 60 * (math.sin(2 * math.pi * 440 * i / RATE) + math.sin(2 * math.pi * 554 * i / RATE)) / 2)
    for i in range(horn)))
bell = int(RATE * 0.15)
write("content/bundles/parts/audio/Bell.wav", bytes(
    int(128 + 50 * math.sin(2 * math.pi * 880 * i / RATE) * (1 - i / bell)) for i in range(bell)))
