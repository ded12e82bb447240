#!/usr/bin/env python3
"""Stages the game data for the web page: a copy of assets/ made small for the wire.

  web/stage_data.py ASSETS OUT    writes OUT (a folder the page packs at /assets) and prints a
                                  line per kind of file with its size before and after

What changes against the desktop's data, and only here:
  - the fonts keep the glyphs a player can meet (and no OpenType layout tables, which the
    page's text layout does not read): Basic Latin, Latin-1, Latin Extended-A,
    Cyrillic, general punctuation, and every other character the game's data and code write
    (translations, scenes, level files, labels), so a level named in any Latin or Cyrillic
    letter still draws; a character outside them draws the font's box, as before;
  - sound effects are Ogg Vorbis under the same names (the loader finds Name.ogg where no
    Name.wav is);
  - JSON files are written without spaces (the same values, key order kept).
Everything else is copied as it is. Files that come out the same as the last staging keep
their times, so a rebuild packs nothing new.
"""
import json
import os
import pathlib
import re
import subprocess
import sys
import tempfile

# The ranges every font keeps whatever the data says.
RANGES = [(0x20, 0x7E), (0xA0, 0xFF), (0x100, 0x17F), (0x400, 0x4FF), (0x2000, 0x206F)]
# Signs a player may type in a level's name beside letters.
EXTRA = "№€₽™"
# Vorbis quality of the sound effects (sox's -C; 4 is about 128 kbit/s, clean for short clips).
VORBIS_QUALITY = "4"


# Escapes that write a character in C++ and JSON text: \u2192, \U0001F600, and runs of \xNN
# that spell one in UTF-8.
ESCAPE = re.compile(r"\\u([0-9a-fA-F]{4})|\\U([0-9a-fA-F]{8})|((?:\\x[0-9a-fA-F]{2})+)")


def used_characters(root):
    """Every character beyond ASCII in the game's text: its data and the strings of its code,
    written out or as escapes."""
    chars = set()
    for folder in (root, root.parent / "src"):
        for p in folder.rglob("*"):
            if not p.is_file() or p.suffix not in (".json", ".txt", ".cpp", ".h"):
                continue
            text = p.read_text(encoding="utf-8", errors="ignore")
            chars.update(ord(c) for c in text if ord(c) > 0x7E)
            for short, long, bytes_ in ESCAPE.findall(text):
                if short or long:
                    chars.add(int(short or long, 16))
                else:
                    raw = bytes(int(b, 16) for b in bytes_.split("\\x")[1:])
                    chars.update(ord(c) for c in raw.decode("utf-8", errors="ignore"))
    return {c for c in chars if c > 0x7E}


def write_if_changed(target, data):
    if target.exists() and target.read_bytes() == data:
        return
    target.parent.mkdir(parents=True, exist_ok=True)
    tmp = target.with_name(target.name + ".tmp")
    tmp.write_bytes(data)
    os.replace(tmp, target)


def subset_font(source, unicodes):
    with tempfile.TemporaryDirectory() as tmp:
        out = pathlib.Path(tmp) / source.name
        # The page's SDL_ttf lays text out without HarfBuzz, so the OpenType layout tables go,
        # and FontForge's time stamps; the names stay whole (they carry the copyright and licence).
        subprocess.run(["pyftsubset", str(source), "--output-file=" + str(out), "--unicodes=" + unicodes,
                        "--notdef-outline", "--name-IDs=*", "--name-languages=*", "--drop-tables+=GPOS,GSUB,GDEF,MATH,FFTM"],
                       check=True)
        return out.read_bytes()


def check_font(data, source, wanted):
    """The subset keeps every wanted character the whole font has."""
    from fontTools.ttLib import TTFont
    import io
    full = set(TTFont(str(source)).getBestCmap())
    kept = set(TTFont(io.BytesIO(data)).getBestCmap())
    lost = sorted(c for c in wanted if c in full and c not in kept)
    if lost:
        sys.exit("web data: %s lost %s" % (source.name, " ".join("U+%04X" % c for c in lost)))


def vorbis(source):
    with tempfile.TemporaryDirectory() as tmp:
        out = pathlib.Path(tmp) / "clip.ogg"
        subprocess.run(["sox", str(source), "-C", VORBIS_QUALITY, str(out)], check=True)
        return out.read_bytes()


def minified_json(source):
    text = source.read_bytes()
    try:
        # A number out of a double's range would come back as Infinity, which is no JSON.
        return json.dumps(json.loads(text), ensure_ascii=False, separators=(",", ":"), allow_nan=False).encode("utf-8")
    except ValueError:
        return text  # the game reports a broken file itself; it goes as it is


def main():
    assets, out = pathlib.Path(sys.argv[1]).resolve(), pathlib.Path(sys.argv[2]).resolve()
    wanted = {c for lo, hi in RANGES for c in range(lo, hi + 1)}
    wanted.update(used_characters(assets) | {ord(c) for c in EXTRA})
    unicodes = ",".join("U+%04X" % c for c in sorted(wanted))
    sizes = {}
    staged = set()
    for source in sorted(assets.rglob("*")):
        if not source.is_file():
            continue
        rel = source.relative_to(assets)
        kind = source.suffix.lstrip(".")
        if kind == "ttf":
            data = subset_font(source, unicodes)
            check_font(data, source, wanted)
        elif kind == "wav":
            rel = rel.with_suffix(".ogg")
            data = vorbis(source)
        elif kind == "json":
            data = minified_json(source)
        else:
            data = source.read_bytes()
        if (assets / rel).exists() and rel != source.relative_to(assets):
            sys.exit("web data: %s and %s would both be %s" % (source.name, (assets / rel).name, rel))
        write_if_changed(out / rel, data)
        staged.add(rel)
        before, after = sizes.get(kind, (0, 0))
        sizes[kind] = (before + source.stat().st_size, after + len(data))
    # Files of an earlier staging that the data no longer has.
    for p in sorted(out.rglob("*"), reverse=True):
        if p.is_file() and p.relative_to(out) not in staged:
            p.unlink()
        elif p.is_dir() and not any(p.iterdir()):
            p.rmdir()
    for kind, (before, after) in sorted(sizes.items()):
        print("web data: %-4s %8.1f kB -> %8.1f kB" % (kind, before / 1000, after / 1000))


if __name__ == "__main__":
    main()
