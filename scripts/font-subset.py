#!/usr/bin/python3
"""Cuts a font to the glyphs the game can draw, for the browser build's download.

The set is the font atlas's own (platform/render/gles3/FontAtlas.cpp: printable ASCII,
Latin-1, its icon symbols, the replacement character) plus every non-ASCII character in
the content's JSON and the game's sources, so nothing the game writes loses its glyph.

Usage: font-subset.py SOURCE_ROOT IN.ttf OUT.ttf
"""
import pathlib
import re
import sys

from fontTools import subset


def codepoints(root: pathlib.Path) -> set[int]:
    wanted = set(range(0x20, 0x7F)) | set(range(0xA0, 0x100)) | {0xFFFD}
    atlas = (root / "platform/render/gles3/FontAtlas.cpp").read_text(encoding="utf-8")
    symbols = re.search(r"kSymbols\[\]\s*=\s*\{(.*?)\};", atlas, re.S)
    if not symbols:
        sys.exit("font-subset: no kSymbols table in FontAtlas.cpp")
    wanted |= {int(h, 16) for h in re.findall(r"0x([0-9A-Fa-f]+)", symbols.group(1))}
    folders = ["content", "core", "player", "weapons", "enemies", "abilities", "world",
               "lobby", "scenes", "app", "platform"]
    for folder in folders:
        for path in (root / folder).rglob("*"):
            if path.suffix in (".json", ".cpp", ".h") and path.is_file():
                text = path.read_text(encoding="utf-8", errors="ignore")
                wanted |= {ord(c) for c in text if ord(c) > 0x7F}
                # \uXXXX escapes in JSON texts
                wanted |= {int(h, 16) for h in re.findall(r"\\u([0-9A-Fa-f]{4})", text)}
    return wanted


def main() -> None:
    root, source, target = map(pathlib.Path, sys.argv[1:4])
    options = subset.Options()
    options.hinting = False  # stb_truetype rasterises without hints
    options.desubroutinize = True
    options.layout_features = ["kern"]
    options.notdef_outline = True
    options.drop_tables += ["FFTM"]  # a font tool's timestamp, which nothing reads
    font = subset.load_font(str(source), options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(codepoints(root)))
    subsetter.subset(font)
    target.parent.mkdir(parents=True, exist_ok=True)
    subset.save_font(font, str(target), options)


if __name__ == "__main__":
    main()
