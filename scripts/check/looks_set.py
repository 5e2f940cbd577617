#!/usr/bin/env python3
"""Writes random formulas of looks nested in structures, one a line, for read-back-check: rows
of items with the commands that give the items after them a look of their own (a colour, a
background, a size, a style, an alignment, a line colour, bold) inside fractions, roots, boxes,
scripts, pre-scripts, accents, braces, fences, matrices and moves, each nested to DEPTH.
The same COUNT, SEED and DEPTH give the same lines.

usage: looks_set.py COUNT [SEED [DEPTH]] > FILE; fuzz/read-back-check FILE
"""
import random
import re
import sys

LOOKS = [
    "\\color{red}", "\\color{blue}", "\\pagecolor{yellow}", "\\pagecolor{cyan}",
    "\\large", "\\tiny", "\\huge", "\\normalsize",
    "\\displaystyle", "\\textstyle", "\\scriptstyle",
    "\\alignleft", "\\alignright", "\\aligncenter",
    "\\linecolor{blue}", "\\bf",
]
LEAVES = ["x", "f", "2", "+", "(", ")", "=", "\\sum", "\\int", "ab", "\\sin x", "y^{2}", "\\alpha"]


def structures(inner):
    """Each structure, its slots filled by INNER()."""
    a = inner
    return [
        lambda: "\\frac{%s}{%s}" % (a(), a()),
        lambda: "\\sqrt{%s}" % a(),
        lambda: "\\sqrt[%s]{%s}" % (a(), a()),
        lambda: "\\boxed{%s}" % a(),
        lambda: "{%s}^{%s}" % (a(), a()),
        lambda: "{%s}_{%s}^{%s}" % (a(), a(), a()),
        lambda: "x_{%s}" % a(),
        lambda: "\\prescript{%s}{%s}{%s}" % (a(), a(), a()),
        lambda: "\\hat{%s}" % a(),
        lambda: "\\vec{%s}" % a(),
        lambda: "\\overline{%s}" % a(),
        lambda: "\\underline{%s}" % a(),
        lambda: "\\overbrace{%s}^{%s}" % (a(), a()),
        lambda: "\\underbrace{%s}_{%s}" % (a(), a()),
        lambda: "\\left(%s\\right)" % a(),
        lambda: "\\left[%s\\right|^{%s}" % (a(), a()),
        lambda: "\\left.%s\\right\\}" % a(),
        lambda: "\\begin{matrix}%s&%s\\\\%s&%s\\end{matrix}" % (a(), a(), a(), a()),
        lambda: "\\begin{pmatrix}%s\\\\%s\\end{pmatrix}" % (a(), a()),
        lambda: "\\moveup1em{%s}" % a(),
        lambda: "\\movedown3pt{%s}" % a(),
        lambda: "\\moveright2pt{%s}" % a(),
        lambda: "{%s}" % a(),
    ]


def formula(generator, depth):
    def row(level):
        items = []
        for _ in range(generator.randint(1, 3)):
            if generator.random() < 0.45:
                items.append(generator.choice(LOOKS))
            if level > 0 and generator.random() < 0.6:
                items.append(generator.choice(structures(lambda: row(level - 1)))())
            else:
                items.append(generator.choice(LEAVES))
        text = ""
        for item in items:
            # A command's name must not run into the letters after it.
            if re.search(r"\\[A-Za-z]+$", text) and item[0].isalpha():
                text += " "
            text += item
        return text
    return row(depth)


def main(argv):
    count = int(argv[1]) if len(argv) > 1 else 1000
    seed = int(argv[2]) if len(argv) > 2 else 1
    depth = int(argv[3]) if len(argv) > 3 else 2
    generator = random.Random(seed)
    seen = set()
    tries = 0
    while len(seen) < count and tries < count * 4:
        tries += 1
        text = formula(generator, depth)
        if text not in seen:
            seen.add(text)
            print(text)


if __name__ == "__main__":
    main(sys.argv)
