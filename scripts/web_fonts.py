#!/usr/bin/python3
"""Subsets the four DejaVu Sans faces to the characters the game shows, for the browser build.

Usage: web_fonts.py OUT_DIR SOURCE_ROOT

Keeps printable ASCII plus every other character found in the text files of content/ and src/
(the game's own texts), so a page download carries a few kilobytes of font instead of 1.4 MB.
Uses Debian's python3-fonttools (run with /usr/bin/python3).
"""
import pathlib
import sys

from fontTools import subset

FACES = ["DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
         "DejaVuSans-BoldOblique.ttf"]
SYSTEM = pathlib.Path("/usr/share/fonts/truetype/dejavu")
TEXT_SUFFIXES = {".json", ".cpp", ".h", ".txt", ".md"}


def used_characters(root):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for folder in ("content", "src"):
        for path in sorted((root / folder).rglob("*")):
            if path.suffix in TEXT_SUFFIXES and path.is_file():
                text = path.read_text(encoding="utf-8", errors="ignore")
                chars.update(c for c in text if ord(c) > 0x7F and c.isprintable())
    return sorted(chars)


def main():
    out, root = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    unicodes = [ord(c) for c in used_characters(root)]
    for face in FACES:
        source = root / "content" / "fonts" / face
        if not source.is_file():
            source = SYSTEM / face
        if not source.is_file():
            print(f"web_fonts: {face} not found (fonts-dejavu-extra?); the game draws without it")
            continue
        options = subset.Options()
        options.layout_features = ["kern"]
        options.hinting = False
        options.name_IDs = ["*"]
        font = subset.load_font(str(source), options)
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=unicodes)
        subsetter.subset(font)
        subset.save_font(font, str(out / face), options)
    print(f"web_fonts: {len(unicodes)} characters in {len(FACES)} faces -> {out}")


if __name__ == "__main__":
    main()
