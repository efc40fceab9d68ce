#!/usr/bin/env python3
"""Writes the benchmark corpus: a plain-text file, a Word document and an RTF file of the same text, and
plain texts for throughput: ASCII-only, mixed-language and mixed-language with a tenth of the words in
scripts that ICU segments with a dictionary, and one unbroken line of letters and of ideographs.

Usage: make_corpus.py OUTPUT_FOLDER [WORDS]
"""
import os
import random
import sys
import zipfile

VOCABULARY = (
    "the of and to in a is that for it as was with be by on not he I this are or his from at which but have "
    "an they you were her she there been one all we their has would when if so no will more can said who "
    "about up out them into time only new some could these two may first then do any like my now over such "
    "our man me even most made after also did many before must through back years where much your way well "
    "down should because each just those people how too little state good very make world still own see men "
    "work long get here between both life being under never day same another know while last might us great "
    "old year off come since against go came right used take three don't it's U.S.A. 3.14 1,000 well-known "
    "naïve café Überraschung"
).split()
PUNCTUATION = ["", "", "", "", "", ",", ".", ";", ":", "!", "?"]

# Real-language prose: French, German and Spanish words with their accents (some with combining marks),
# curly quotes and apostrophes, dashes, ellipses, no-break spaces, names in Greek and Cyrillic, emoji.
MIXED_VOCABULARY = (
    "le la les des une été déjà très où après être français qu’il l’été aujourd’hui c’est n’est "
    "der die das und für über schön Straße Mädchen größer Fußgänger Ärger natürlich "
    "el los señor año niño corazón también pequeño Pérez García jamás ¿qué ¡hola "
    "the of and to in don’t it’s writer’s naïve café résumé coöperate "
    "Ελλάδα Αθήνα Σωκράτης Москва Достоевский Пушкин Київ "
    "e\u0301te\u0301 Zo\u0308e 1,5 3.14 2026 20h30"
).split()
MIXED_JOINERS = [" "] * 14 + [" — ", " – ", " ; ", " : ", "… ", ", ", ". ", " 🙂 ", "\n"]
DICTIONARY_WORDS = "東京 大学 中文 日本語 漢字 かな カタカナ ภาษาไทย สวัสดี 北京 今日は".split()


def mixed_text(megabytes, dictionary_share, seed):
    rng = random.Random(seed)
    out = []
    size = 0
    target = megabytes << 20
    while size < target:
        line = []
        for _ in range(rng.randint(8, 30)):
            if rng.random() < dictionary_share:
                word = rng.choice(DICTIONARY_WORDS)
            else:
                word = rng.choice(MIXED_VOCABULARY)
                kind = rng.random()
                if kind < 0.05:
                    word = "“" + word + "”"
                elif kind < 0.08:
                    word = "« " + word + " »"
                elif kind < 0.1:
                    word = "‘" + word + "’"
            line.append(word + rng.choice(MIXED_JOINERS))
        text = "".join(line).rstrip(" ") + "\n"
        out.append(text)
        size += len(text.encode())
    return "".join(out)


def paragraphs(words, seed=7):
    rng = random.Random(seed)
    made = 0
    while made < words:
        size = min(words - made, rng.randint(20, 120))
        yield [rng.choice(VOCABULARY) + rng.choice(PUNCTUATION) for _ in range(size)]
        made += size


def xml_escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def rtf_escape(text):
    out = []
    for ch in text:
        if ch in "\\{}":
            out.append("\\" + ch)
        elif ord(ch) < 128:
            out.append(ch)
        elif ord(ch) < 256:
            out.append("\\'%02x" % ord(ch))
        else:
            out.append("\\u%d?" % ord(ch))
    return "".join(out)


def write_nested_docx(path, depth):
    # Opening elements only, each inside the one before: a small container that a parser without a depth
    # limit would hold in memory element by element before it finds the document cut short.
    xml = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
           '<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>'
           + "<w:r>" * depth)
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("word/document.xml", xml)


def write_docx(path, paras):
    head = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
            '<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" '
            'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><w:body>')
    body = []
    for number, words in enumerate(paras):
        runs = []
        # Split every paragraph into a few runs, some with formatting, as word processors do.
        step = max(1, len(words) // 3)
        for start in range(0, len(words), step):
            text = " ".join(words[start:start + step]) + " "
            props = '<w:rPr><w:b/><w:lang w:val="en-GB"/></w:rPr>' if (start // step) % 2 else ""
            runs.append('<w:r w:rsidR="00A1%04X">%s<w:t xml:space="preserve">%s</w:t></w:r>'
                        % (number % 65536, props, xml_escape(text)))
        body.append('<w:p w:rsidR="00B2%04X" w:rsidRDefault="00C3"><w:pPr><w:spacing w:after="120"/></w:pPr>%s</w:p>'
                    % (number % 65536, "".join(runs)))
    xml = head + "".join(body) + '<w:sectPr><w:pgSz w:w="11906" w:h="16838"/></w:sectPr></w:body></w:document>'
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("[Content_Types].xml",
                   '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
                   '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
                   '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
                   '<Default Extension="xml" ContentType="application/xml"/>'
                   '<Override PartName="/word/document.xml" ContentType="application/'
                   'vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>')
        z.writestr("_rels/.rels",
                   '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
                   '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                   '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/'
                   'relationships/officeDocument" Target="word/document.xml"/></Relationships>')
        z.writestr("word/document.xml", xml)


def write_rtf(path, paras):
    with open(path, "w", encoding="ascii") as f:
        f.write("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss Arial;}}"
                "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}"
                "{\\stylesheet{\\s0 Normal;}}{\\info{\\title Corpus}{\\author Bench}}\n")
        for number, words in enumerate(paras):
            half = len(words) // 2
            f.write("\\pard\\plain\\s0\\f0\\fs24 %s {\\b\\cf2 %s}\\par\n"
                    % (rtf_escape(" ".join(words[:half])), rtf_escape(" ".join(words[half:]))))
        f.write("}")


def main():
    out = sys.argv[1]
    words = int(sys.argv[2]) if len(sys.argv) > 2 else 600000
    os.makedirs(out, exist_ok=True)
    paras = list(paragraphs(words))
    with open(os.path.join(out, "corpus.txt"), "w", encoding="utf-8") as f:
        for p in paras:
            f.write(" ".join(p) + "\n")
    # A larger plain text for throughput: ten times the same text.
    with open(os.path.join(out, "corpus.txt"), encoding="utf-8") as f:
        text = f.read()
    with open(os.path.join(out, "large.txt"), "w", encoding="utf-8") as f:
        for _ in range(10):
            f.write(text)
    with open(os.path.join(out, "mixed.txt"), "w", encoding="utf-8") as f:
        f.write(mixed_text(48, 0.0, 11))
    with open(os.path.join(out, "dictionary.txt"), "w", encoding="utf-8") as f:
        f.write(mixed_text(48, 0.1, 13))
    with open(os.path.join(out, "unbroken.txt"), "w", encoding="ascii") as f:
        f.write("x" * (60 << 20))
    with open(os.path.join(out, "unbroken-ideographs.txt"), "w", encoding="utf-8") as f:
        f.write("東京大学中文字" * ((60 << 20) // 21))
    write_docx(os.path.join(out, "unbroken.docx"), [["y" * (40 << 20)]])
    write_docx(os.path.join(out, "corpus.docx"), paras)
    write_nested_docx(os.path.join(out, "nested.docx"), 9_600_000)
    write_rtf(os.path.join(out, "corpus.rtf"), paras)


if __name__ == "__main__":
    main()
