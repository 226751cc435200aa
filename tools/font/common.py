"""What the font tools share: where the texts are and which characters they use."""

import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "assets")
SRC = os.path.join(ROOT, "src")
FONT = os.path.join(ASSETS, "fonts", "nimbra.ttf")

# Files that are not text (never scanned).
BINARY_EXT = {".png", ".jpg", ".jpeg", ".webp", ".wav", ".ogg", ".mp3", ".ttf", ".ttc",
              ".otf", ".bin", ".pkg"}
SOURCE_EXT = {".cpp", ".cc", ".h", ".hpp", ".inl"}


def ignorable(ch):
    """Characters a text may hold that are never drawn."""
    o = ord(ch)
    return o < 0x20 or o == 0x7F or o == 0xFEFF


def text_files(top, exts=None):
    for dirpath, dirnames, filenames in os.walk(top):
        dirnames[:] = sorted(d for d in dirnames if not d.startswith("."))
        for f in sorted(filenames):
            if f.startswith(".") or f.startswith("LICENSE"):
                continue   # hidden files and licence notes are never shown
            ext = os.path.splitext(f)[1].lower()
            if exts is not None and ext not in exts:
                continue
            if exts is None and ext in BINARY_EXT:
                continue
            yield os.path.join(dirpath, f)


def json_strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, list):
        for v in value:
            yield from json_strings(v)
    elif isinstance(value, dict):
        for k, v in value.items():
            yield k
            yield from json_strings(v)


def chars_of_file(path):
    """The characters a text file shows: its decoded text and, for JSON, the
    strings it holds (so \\u escapes count too). None when it is not UTF-8."""
    try:
        with open(path, encoding="utf-8") as f:
            text = f.read()
    except (UnicodeDecodeError, OSError):
        return None
    chars = set(text)
    if path.lower().endswith(".json"):
        try:
            for s in json_strings(json.loads(text)):
                chars.update(s)
        except ValueError:
            pass  # a broken table is the table checker's business
    return {c for c in chars if not ignorable(c)}
