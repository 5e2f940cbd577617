#!/usr/bin/env python3
"""Writes the seeds of the document_files fuzz target (fuzz/corpus/document_files/) from the
seeds of the other readers: formula payloads of native_stream framed as native files and
clipboard streams, MathML and LaTeX seeds as files and as pasted formats.

The first byte of a seed picks the way in: 0 native file, 1 MathML file, 2 LaTeX file,
3 pasted native stream, 4 pasted MathML, 5 pasted text, 6 a file of any format (then a byte
whose low bit pairs give the formats its name and filter stand for: 1 native, 2 MathML,
3 LaTeX)."""
import os
import struct
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
CORPUS = os.path.join(ROOT, "fuzz", "corpus")
OUT = os.path.join(CORPUS, "document_files")
EVERY = 6  # one seed in EVERY of each source folder: enough variety, a short replay


def seeds(folder):
    path = os.path.join(CORPUS, folder)
    names = sorted(os.listdir(path))
    for name in names[::EVERY]:
        with open(os.path.join(path, name), "rb") as f:
            yield name, f.read()


def block(kind, payload):
    return struct.pack("<BBHi", kind, 0, 256, len(payload)) + payload


def container(payload):
    return b"KVLR" + struct.pack("<H", 256) + block(4, payload) + block(1, b"")


def main():
    os.makedirs(OUT, exist_ok=True)
    for name in os.listdir(OUT):
        os.remove(os.path.join(OUT, name))
    written = 0

    def put(name, data):
        nonlocal written
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)
        written += 1

    for name, data in seeds("native_stream"):
        if data and data[0] % 3 == 1:  # a formula's payload
            put("native-file-" + name, b"\x00" + container(data[1:]))
            put("native-paste-" + name, b"\x03" + container(data[1:]))
    for name, data in seeds("mathml_reader"):
        put("mathml-file-" + name, b"\x01" + data)
        put("mathml-paste-" + name, b"\x04" + data)
    for name, data in seeds("latex_reader"):
        put("latex-file-" + name, b"\x02" + data)
        put("text-paste-" + name, b"\x05" + data)
    # Files whose content tells another format than their name and filter, and content that
    # tells none: MathML under a LaTeX name, native under a MathML one, LaTeX under MathML.
    latex_names = 3 | 3 << 2
    formulas = [(name, data) for name, data in seeds("native_stream") if data and data[0] % 3 == 1]
    for name, data in formulas[:4]:
        put("any-native-" + name, b"\x06" + bytes([2 | 3 << 2]) + container(data[1:]))
    for name, data in list(seeds("mathml_reader"))[:8]:
        put("any-mathml-" + name, b"\x06" + bytes([latex_names]) + data)
    for name, data in list(seeds("latex_reader"))[:8]:
        put("any-latex-" + name, b"\x06" + bytes([2 | 3 << 2]) + data)
    put("any-mathml-prolog", b"\x06" + bytes([latex_names]) + b"\xef\xbb\xbf<?xml version=\"1.0\"?>\n"
        b"<!-- a comment -->\n<!DOCTYPE math [<!ENTITY x \"y\">]>\n"
        b"<m:math xmlns:m=\"http://www.w3.org/1998/Math/MathML\"><m:mi>x</m:mi></m:math>")
    print(f"{written} seeds in {OUT}", file=sys.stderr)


if __name__ == "__main__":
    main()
