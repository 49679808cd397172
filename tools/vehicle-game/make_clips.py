#!/usr/bin/env python3
"""Writes the demo's clips, 8 kHz 8-bit mono, a few KB each: the horn of the workshop
(content/audio/Horn.wav, a quarter second of two mixed tones), the bell of the bundled wheel
(content/bundles/parts/audio/Bell.wav, a fading tone), the menu music of the main scene
(content/audio/MenuMusic.wav, a four-second tune that loops) and the hero's laugh
(content/audio/Laugh.wav, three falling "ha"s). Run once from the top folder; the clips are
committed."""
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

# Eight notes of half a second, each fading a little so the tune does not click at the loop.
tune = [523, 659, 784, 659, 587, 698, 880, 698]
note = RATE // 2
write("content/audio/MenuMusic.wav", bytes(
    int(128 + 40 * math.sin(2 * math.pi * tune[i // note] * i / RATE) * (1 - 0.6 * (i % note) / note))
    for i in range(note * len(tune))))
ha = int(RATE * 0.3)
write("content/audio/Laugh.wav", bytes(
    int(128 + 55 * math.sin(2 * math.pi * (620 - 80 * (i // ha) - 200 * (i % ha) / ha) * i / RATE)
        * math.sin(math.pi * (i % ha) / ha))
    for i in range(ha * 3)))
