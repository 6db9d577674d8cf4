#!/usr/bin/env python3
"""Draws the ten brand-mark images (512 x 512 RGBA PNG) of the application icon.

Each mark is a rounded tile in one colour, or split diagonally in two, carrying a
quill-tipped "Q". Run from anywhere: writes <key>.svg next to this script and turns it
into <key>.png with rsvg-convert (librsvg2-bin). The images are committed, so the
build needs neither this script nor rsvg-convert.
"""
import pathlib
import subprocess

COLOURS = {
    "ink": "#1f1d2b",
    "paper": "#f3ede1",
    "crimson": "#b3263a",
    "indigo": "#3b3f9c",
    "sage": "#7d9b7b",
    "amber": "#e3a23a",
}
LIGHT = {"paper", "amber", "sage"}

MARKS = [
    ("ink", ["ink"]),
    ("paper", ["paper"]),
    ("crimson", ["crimson"]),
    ("indigo", ["indigo"]),
    ("sage", ["sage"]),
    ("split-crimson-indigo", ["crimson", "indigo"]),
    ("split-indigo-sage", ["indigo", "sage"]),
    ("split-sage-amber", ["sage", "amber"]),
    ("split-amber-paper", ["amber", "paper"]),
    ("split-ink-crimson", ["ink", "crimson"]),
]


def glyph_colour(names):
    # Dark glyph on light tiles; a split tile takes the glyph of its first colour.
    return COLOURS["ink"] if names[0] in LIGHT else COLOURS["paper"]


def svg_for(names):
    first = COLOURS[names[0]]
    second = COLOURS[names[-1]]
    ink = glyph_colour(names)
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">
  <defs>
    <clipPath id="tile"><rect x="24" y="24" width="464" height="464" rx="104"/></clipPath>
  </defs>
  <g clip-path="url(#tile)">
    <rect x="0" y="0" width="512" height="512" fill="{first}"/>
    <polygon points="512,0 512,512 0,512" fill="{second}"/>
  </g>
  <circle cx="244" cy="240" r="118" fill="none" stroke="{ink}" stroke-width="44"/>
  <path d="M300 300 L392 404" stroke="{ink}" stroke-width="44" stroke-linecap="round"/>
  <path d="M392 404 C404 360 420 332 440 316 C424 352 414 380 392 404 Z" fill="{ink}"/>
</svg>
"""


def main():
    here = pathlib.Path(__file__).resolve().parent
    for key, names in MARKS:
        svg = here / f"{key}.svg"
        svg.write_text(svg_for(names))
        subprocess.run(
            ["rsvg-convert", "--width", "512", "--height", "512", "--format", "png",
             "--output", str(here / f"{key}.png"), str(svg)],
            check=True,
        )
        svg.unlink()


if __name__ == "__main__":
    main()
