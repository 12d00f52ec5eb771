#!/usr/bin/env python3
"""Makes the library's font files.

  make_fonts.py OUTDIR      writes the 13 text fonts, the 10 outline fonts
                            and NOTICE into OUTDIR
  make_fonts.py --sources   lists the input files, one a line; fails naming
                            the Debian packages to install when one is missing
"""

import argparse
import logging
import os
import sys
from pathlib import Path

from font_sources import (
    HERSHEY_DIR,
    NOTICE_NAME,
    OUTLINE_FONTS,
    STENCIL_TIE,
    TEXT_FONTS,
    hershey_path,
    source_paths,
)
from letter_fonts import SWEDISH_LETTERS, build_letter_font
from notices import notice_text
from outline_font import build_outline_font, write_outline_font
from symbol_fonts import build_symbols1, build_symbols2
from text_font import write_text_font


def build_text_font(source, hershey_dir):
    if source.kind == "letters":
        return build_letter_font(hershey_path(hershey_dir, source.sets[0]))
    if source.kind == "swedish":
        return build_letter_font(
            hershey_path(hershey_dir, source.sets[0]), size=256, composites=SWEDISH_LETTERS
        )
    if source.kind == "symbols1":
        return build_symbols1(hershey_dir)
    return build_symbols2(hershey_dir)


def _write_atomically(path, write):
    """Writes through a temporary file, so that an interrupted run leaves no
    half-written font that looks up to date."""
    temporary = path.with_name(path.name + ".part")
    write(temporary)
    os.replace(temporary, path)


def make_fonts(out_dir, hershey_dir=HERSHEY_DIR):
    out_dir.mkdir(parents=True, exist_ok=True)
    for source in TEXT_FONTS:
        metrics, glyphs = build_text_font(source, hershey_dir)
        _write_atomically(out_dir / source.name, lambda p: write_text_font(p, metrics, glyphs))
    for source in OUTLINE_FONTS:
        font = build_outline_font(source.path, STENCIL_TIE if source.stencil else None)
        _write_atomically(out_dir / source.name, lambda p: write_outline_font(p, font))
    text = notice_text(hershey_dir)
    _write_atomically(out_dir / NOTICE_NAME, lambda p: p.write_text(text, encoding="utf-8"))


def main():
    # fontTools warns about the over-long kerning subtable that some fonts
    # carry (its length field has only 16 bits); it reads the table whole.
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    parser = argparse.ArgumentParser(description="Makes the library's font files.")
    parser.add_argument("out_dir", nargs="?", type=Path, help="directory for the font files")
    parser.add_argument("--sources", action="store_true", help="list the input files and stop")
    parser.add_argument(
        "--hershey-dir", default=HERSHEY_DIR, help="directory of the Hershey .jhf files"
    )
    args = parser.parse_args()
    if args.sources:
        missing = sorted(
            {
                package
                for package, path in source_paths(args.hershey_dir)
                if not Path(path).is_file()
            }
        )
        if missing:
            print(
                "make_fonts: missing input files; install: apt-get install " + " ".join(missing),
                file=sys.stderr,
            )
            return 1
        for _, path in source_paths(args.hershey_dir):
            print(path)
        return 0
    if args.out_dir is None:
        parser.error("an output directory is needed")
    make_fonts(args.out_dir, args.hershey_dir)
    return 0


if __name__ == "__main__":
    sys.exit(main())
