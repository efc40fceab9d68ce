#!/usr/bin/env python3
"""Measures how penmark-wc reads texts in legacy encodings: for each language and encoding, chunks of
real prose of several sizes are encoded with iconv's codecs (Python's) and counted; a chunk is right when
its count equals the count of the same chunk in UTF-8, refused when undetermined, and wrong otherwise.
The prose comes from the translations installed on the machine (the message catalogues in
/usr/share/locale), joined into paragraphs.

Usage: encoding_table.py PENMARK_WC [CHUNKS_PER_SIZE] [--random]
With --random, random bytes of the same sizes are counted too: every such chunk must be refused.
"""
import glob
import os
import random
import struct
import subprocess
import sys
import tempfile

# Language, catalogue folder, encodings to try.
CASES = [
    ("German", "de", ["latin-1", "cp1252"]),
    ("French", "fr", ["latin-1", "cp1252"]),
    ("Polish", "pl", ["cp1250", "iso-8859-2"]),
    ("Czech", "cs", ["cp1250", "iso-8859-2"]),
    ("Turkish", "tr", ["cp1254", "iso-8859-9"]),
    ("Greek", "el", ["cp1253", "iso-8859-7"]),
    ("Russian", "ru", ["cp1251", "koi8-r", "iso-8859-5"]),
    ("Ukrainian", "uk", ["cp1251", "koi8-u"]),
    ("Japanese", "ja", ["shift_jis", "euc-jp"]),
    ("Chinese", "zh_CN", ["gb18030", "gbk"]),
]
LATIN = {"German", "French", "Polish", "Czech", "Turkish"}
SIZES = [100, 200, 400, 800, 1600, 6400]


def catalogue_strings(path):
    """The translated strings of a .mo file."""
    data = open(path, "rb").read()
    if len(data) < 28:
        return []
    magic = struct.unpack("<I", data[:4])[0]
    order = "<" if magic == 0x950412DE else ">"
    _, count, _, table = struct.unpack(order + "4I", data[4:20])
    strings = []
    for i in range(count):
        length, offset = struct.unpack(order + "2I", data[table + 8 * i : table + 8 * i + 8])
        try:
            text = data[offset : offset + length].decode("utf-8")
        except UnicodeDecodeError:
            continue
        strings.extend(text.split("\0"))
    return strings


def prose(folder, latin):
    """Sentences of a language: translated messages of some length, without markup or placeholders."""
    sentences = []
    seen = set()
    for path in sorted(glob.glob("/usr/share/locale/%s/LC_MESSAGES/*.mo" % folder)):
        for text in catalogue_strings(path):
            text = " ".join(text.split())
            if len(text) < 40 or text in seen or any(c in text for c in "%<>{}\\_=|$@"):
                continue
            # A sentence of the language, not an English one left untranslated.
            if sum(ord(c) > 127 for c in text) < (1 if latin else len(text) // 3):
                continue
            seen.add(text)
            sentences.append(text)
    random.Random(folder).shuffle(sentences)
    return sentences


def paragraphs(sentences, encoding):
    """The sentences the encoding can hold, five to a paragraph."""
    kept = []
    for sentence in sentences:
        try:
            sentence.encode(encoding)
            kept.append(sentence)
        except UnicodeEncodeError:
            pass
    return "\n\n".join(" ".join(kept[i : i + 5]) for i in range(0, len(kept), 5))


def chunks(text, encoding, size, count):
    """`count` pieces of the text that take about `size` bytes in the encoding, from spread-out places."""
    pieces = []
    step = max(1, (len(text) - size) // count)
    for n in range(count):
        start = n * step
        while start < len(text) and not text[start].isspace():
            start += 1
        end = start + 1
        piece = ""
        while end <= len(text):
            candidate = text[start:end].strip()
            try:
                encoded = candidate.encode(encoding)
            except UnicodeEncodeError:
                break
            if len(encoded) >= size:
                break
            piece = candidate
            end += 1
        if piece:
            pieces.append(piece)
    return pieces


def counts(tool, paths):
    """penmark-wc's answer for each path: a number or None."""
    result = subprocess.run([tool] + paths, capture_output=True, text=True)
    answers = {}
    for line in result.stdout.splitlines():
        value, path = line.split("\t", 1)
        answers[path] = None if value == "undetermined" else int(value)
    return [answers[p] for p in paths]


def main():
    tool = sys.argv[1]
    per_size = int(sys.argv[2]) if len(sys.argv) > 2 and sys.argv[2].isdigit() else 12
    folder = tempfile.mkdtemp(prefix="encoding-table-")
    print("| language | encoding | " + " | ".join("%d B" % s for s in SIZES) + " | whole |")
    print("|---|---|" + "---|" * (len(SIZES) + 1))
    totals = {"right": 0, "refused": 0, "wrong": 0}
    for language, catalogue, encodings in CASES:
        sentences = prose(catalogue, language in LATIN)
        for encoding in encodings:
            text = paragraphs(sentences, encoding)
            cells = []
            for size in SIZES + [None]:
                if size is None:
                    try:
                        whole = text.encode(encoding, errors="strict")
                    except UnicodeEncodeError:
                        whole = None
                    pieces = [text] if whole is not None else []
                else:
                    pieces = chunks(text, encoding, size, per_size)
                originals, legacy = [], []
                for i, piece in enumerate(pieces):
                    base = os.path.join(folder, "%s-%s-%s-%d" % (catalogue, encoding, size, i))
                    with open(base + ".utf8.txt", "wb") as out:
                        out.write(piece.encode("utf-8"))
                    with open(base + ".txt", "wb") as out:
                        out.write(piece.encode(encoding))
                    originals.append(base + ".utf8.txt")
                    legacy.append(base + ".txt")
                if not pieces:
                    cells.append("-")
                    continue
                right = refused = wrong = 0
                worst = ""
                for expected, got in zip(counts(tool, originals), counts(tool, legacy)):
                    if got is None:
                        refused += 1
                    elif got == expected:
                        right += 1
                    else:
                        wrong += 1
                        worst = " (%d for %d)" % (got, expected)
                totals["right"] += right
                totals["refused"] += refused
                totals["wrong"] += wrong
                cell = "%d/%d" % (right, len(pieces))
                if wrong:
                    cell += " **%d wrong%s**" % (wrong, worst)
                cells.append(cell)
            print("| %s | %s | %s |" % (language, encoding, " | ".join(cells)))
    print()
    print("Chunks right %(right)d, refused %(refused)d, wrong %(wrong)d" % totals)
    if "--random" in sys.argv:
        generator = random.Random(1)
        paths = []
        for size in SIZES + [64, 100000]:
            for i in range(50):
                path = os.path.join(folder, "random-%d-%d.txt" % (size, i))
                with open(path, "wb") as out:
                    out.write(bytes(generator.randrange(256) for _ in range(size)))
                paths.append(path)
        answers = counts(tool, paths)
        print("Random bytes: %d of %d refused" % (sum(a is None for a in answers), len(answers)))


if __name__ == "__main__":
    main()
