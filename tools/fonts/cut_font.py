#!/usr/bin/env python3
"""Cuts the interface font down to the characters the game can show.

The game's texts are the string values of the JSON assets and the string literals of the
C++ sources (comments do not count); Latin (U+0020-U+007E, U+00A0-U+00FF) is always kept,
for numbers, names and log lines. The cut font is rewritten only when the character set
or the source font changed, so a build that changes no text does not touch it.

    cut_font.py --font wqy-microhei.ttc --face 0 --pyftsubset /usr/bin/pyftsubset \
        --out build/assets/Fonts/WenQuanYiMicroHei.ttf --assets assets --sources src
"""
import argparse
import json
import os
import subprocess
import sys

LATIN = set(range(0x20, 0x7F)) | set(range(0xA0, 0x100))
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")


def json_strings(value, out):
    if isinstance(value, str):
        out.append(value)
    elif isinstance(value, list):
        for v in value:
            json_strings(v, out)
    elif isinstance(value, dict):
        for v in value.values():
            json_strings(v, out)


def _in_number(text, i):
    j = i - 1
    while j >= 0 and (text[j].isalnum() or text[j] in "'._"):
        j -= 1
    return text[j + 1].isdigit()


def cpp_string_literals(text):
    """The contents of the string literals of a C++ source, comments and character
    literals skipped. Raw strings R"d(...)d" are read whole. Escapes stay as written:
    only the characters typed into the source matter here."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c == "/" and text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif c == "/" and text.startswith("/*", i):
            j = text.find("*/", i + 2)
            i = n if j < 0 else j + 2
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_") or text[i - 1] in "8uUL"):
            open_paren = text.find("(", i + 2)
            if open_paren < 0:
                i += 2
                continue
            delim = ")" + text[i + 2:open_paren] + '"'
            end = text.find(delim, open_paren + 1)
            end = n if end < 0 else end
            out.append(text[open_paren + 1:end])
            i = end + len(delim)
        elif c == "'" and i > 0 and text[i - 1].isalnum() and _in_number(text, i):
            i += 1  # a digit separator: 1'000'000
        elif c == '"' or c == "'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            if c == '"':
                out.append(text[i + 1:j])
            i = j + 1
        else:
            i += 1
    return out


def collect(asset_roots, source_roots):
    chars = set(LATIN)
    problems = []
    for root in asset_roots:
        for folder, _, files in os.walk(root):
            for name in sorted(files):
                if not name.endswith(".json"):
                    continue
                path = os.path.join(folder, name)
                try:
                    with open(path, encoding="utf-8") as f:
                        data = json.load(f)
                except (OSError, ValueError) as e:
                    problems.append(f"{path}: {e}")
                    continue
                strings = []
                json_strings(data, strings)
                for s in strings:
                    chars.update(ord(ch) for ch in s)
    for root in source_roots:
        for folder, _, files in os.walk(root):
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(folder, name)
                try:
                    with open(path, encoding="utf-8") as f:
                        text = f.read()
                except (OSError, UnicodeDecodeError) as e:
                    problems.append(f"{path}: {e}")
                    continue
                for s in cpp_string_literals(text):
                    chars.update(ord(ch) for ch in s)
    # Control characters and line breaks are never drawn.
    return sorted(c for c in chars if c >= 0x20 and not 0x7F <= c < 0xA0), problems


def main(argv):
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--font", required=True)
    p.add_argument("--face", type=int, default=0)
    p.add_argument("--pyftsubset", default="pyftsubset")
    p.add_argument("--out", required=True)
    p.add_argument("--assets", nargs="*", default=[])
    p.add_argument("--sources", nargs="*", default=[])
    a = p.parse_args(argv)

    chars, problems = collect(a.assets, a.sources)
    for problem in problems:
        print(f"cut_font: cannot read {problem}", file=sys.stderr)
    if problems:
        return 1
    if not os.path.isfile(a.font):
        print(f"cut_font: the source font {a.font} is missing (Debian package fonts-wqy-microhei)", file=sys.stderr)
        return 1

    # What the cut font was made from: the characters, the source font and its face.
    stat = os.stat(a.font)
    recipe = f"{a.font} face {a.face} size {stat.st_size} mtime {int(stat.st_mtime)}\n" + "".join(f"U+{c:04X}\n" for c in chars)
    recipe_path = a.out + ".glyphs"
    try:
        with open(recipe_path, encoding="utf-8") as f:
            unchanged = f.read() == recipe and os.path.isfile(a.out)
    except OSError:
        unchanged = False
    if unchanged:
        return 0

    os.makedirs(os.path.dirname(os.path.abspath(a.out)), exist_ok=True)
    partial = a.out + ".partial"
    command = [
        a.pyftsubset, a.font, f"--font-number={a.face}", "--unicodes=" + ",".join(f"U+{c:04X}" for c in chars),
        f"--output-file={partial}",
        # stb_truetype draws without hinting; the names carry the font's licence.
        "--no-hinting", "--name-IDs=*", "--name-languages=*", "--notdef-outline",
    ]
    try:
        result = subprocess.run(command, capture_output=True, text=True)
    except OSError as e:
        print(f"cut_font: cannot run {a.pyftsubset} ({e}); install the Debian package fonttools", file=sys.stderr)
        return 1
    if result.returncode != 0:
        print(f"cut_font: {a.pyftsubset} failed:\n{result.stderr}", file=sys.stderr)
        return 1
    os.replace(partial, a.out)
    with open(recipe_path, "w", encoding="utf-8") as f:
        f.write(recipe)
    print(f"cut_font: {a.out}: {len(chars)} characters, {os.path.getsize(a.out)} bytes (source {stat.st_size} bytes)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
