#!/usr/bin/env python3
"""Peak and length of each sound in a 16-bit PCM WAV file, the sounds told apart by the
silence between them (as `gunwake --sound-test` writes them). For machines without sox.

    scripts/wav-stats.py effects.wav [--gap SECONDS]
"""
import argparse
import math
import struct
import sys
import wave


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("file")
    parser.add_argument("--gap", type=float, default=0.1,
                        help="silence that separates two sounds, seconds (default 0.1)")
    args = parser.parse_args()
    with wave.open(args.file, "rb") as w:
        if w.getsampwidth() != 2:
            sys.exit("expected 16-bit samples")
        rate, channels, count = w.getframerate(), w.getnchannels(), w.getnframes()
        raw = w.readframes(count)
    samples = struct.unpack("<%dh" % (len(raw) // 2), raw)[::channels]
    gap = int(args.gap * rate)
    segments, start, last, peak, quiet = [], None, 0, 0, 0
    for i, s in enumerate(samples):
        if s != 0:
            if start is None:
                start, peak = i, 0
            last, quiet = i, 0
            peak = max(peak, abs(s))
        elif start is not None:
            quiet += 1
            if quiet >= gap:
                segments.append((start, last + 1 - start, peak))
                start = None
    if start is not None:
        segments.append((start, last + 1 - start, peak))
    print("%s: %d Hz, %d channel(s), %.3f s, %d sounds" % (args.file, rate, channels,
                                                            len(samples) / rate, len(segments)))
    for n, (begin, length, top) in enumerate(segments, 1):
        level = top / 32767.0
        db = 20 * math.log10(level) if level > 0 else float("-inf")
        print("%2d  start %7.3f s  length %6.3f s  peak %.3f (%.1f dBFS)" %
              (n, begin / rate, length / rate, level, db))


if __name__ == "__main__":
    main()
