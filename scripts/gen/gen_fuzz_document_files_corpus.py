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
    # Document types whose literals, comments and instructions hold "]" and ">", XML of
    # another document element, text that begins with "<", UTF-16 without a mark, and bytes
    # that are no text: each under names and filters of the other formats.
    native_names = 1 | 1 << 2
    mathml_names = 2 | 2 << 2
    math = b"<math><mfrac><mi>a</mi><mi>b</mi></mfrac></math>"
    for i, doctype in enumerate([
            b"<!DOCTYPE math SYSTEM \"a]>b.dtd\">",
            b"<!DOCTYPE math PUBLIC '-//x>//' \"y]\" [<!ENTITY e 'a>]'>]>",
            b"<!DOCTYPE math [<!-- ]> --><?pi ]> ?><!ENTITY f \"[\">]>"]):
        put(f"any-doctype-{i}", b"\x06" + bytes([native_names]) + b"<?xml version=\"1.0\"?>\n" + doctype + math)
    put("any-svg", b"\x06" + bytes([latex_names]) + b"<svg xmlns=\"http://www.w3.org/2000/svg\"><text>x</text></svg>")
    put("any-text-tag", b"\x06" + bytes([mathml_names]) + b"<x> = 1")
    latex16 = "\\frac{a}{b}+\\sqrt{c}\u0436".encode("utf-16-le")
    put("any-utf16le", b"\x06" + bytes([mathml_names]) + latex16)
    put("any-utf16be", b"\x06" + bytes([native_names]) + "x^{2}\r\n".encode("utf-16-be"))
    put("any-binary", b"\x06" + bytes([mathml_names]) + b"\x01\x02\x00 damaged KVL")
    put("any-latin1", b"\x06" + bytes([latex_names]) + b"\\text{caf\xe9}")
    print(f"{written} seeds in {OUT}", file=sys.stderr)


if __name__ == "__main__":
    main()
