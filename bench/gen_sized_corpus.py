#!/usr/bin/env python3
"""Writes the ten-size corpus: the formulas of a corpus, one per line, each put in one of the
ten size commands from \\tiny to \\Huge in turn, so that a pass over it lays out and draws at
every size with its script sizes.

usage: gen_sized_corpus.py [SOURCE] [TARGET]   (default: data/corpus.tex -> data/corpus-sizes.tex)

Its warm cost against the corpus itself shows whether the measuring caches keep every size:
  stage-costs BUILD/bench/corpus-bench --stages svg --corpus bench/data/corpus-sizes.tex
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SIZES = ["tiny", "scriptsize", "footnotesize", "small", "normalsize", "large", "Large", "LARGE", "huge", "Huge"]


def main():
    source = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "data", "corpus.tex")
    target = sys.argv[2] if len(sys.argv) > 2 else os.path.join(HERE, "data", "corpus-sizes.tex")
    with open(source, encoding="utf-8") as f:
        lines = [line for line in f.read().split("\n") if line]
    with open(target, "w", encoding="utf-8") as f:
        for k, line in enumerate(lines):
            f.write("\\%s{%s}\n" % (SIZES[k % len(SIZES)], line))


if __name__ == "__main__":
    main()
