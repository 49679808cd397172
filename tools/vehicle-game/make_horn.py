#!/usr/bin/env python3
"""Writes the demo's horn clip (content/audio/Horn.wav): a quarter second of two mixed tones,
8 kHz 8-bit mono, about 2 KB. Run once from the top folder; the clip is committed."""
import math
import struct
import sys

RATE = 8000
SECONDS = 0.25
frames = int(RATE * SECONDS)
samples = bytes(
    int(128 + 60 * (math.sin(2 * math.pi * 440 * i / RATE) + math.sin(2 * math.pi * 554 * i / RATE)) / 2)
    for i in range(frames))
header = b"RIFF" + struct.pack("<I", 36 + len(samples)) + b"WAVE"
header += b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE, 1, 8)
header += b"data" + struct.pack("<I", len(samples))
path = sys.argv[1] if len(sys.argv) > 1 else "content/audio/Horn.wav"
with open(path, "wb") as out:
    out.write(header + samples)
