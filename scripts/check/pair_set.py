#!/usr/bin/env python3
"""Writes formulas that put one generated command inside or beside another, one a line, for
read-back-check: the single commands of formula_set.py meet in pairs, each pair in one of a
few places (the one in the other's argument, in a script of it, beside it in a row, both in
cells of aligned equations, of a matrix or of a fraction). Pairs are drawn at random with a
fixed seed, so the same COUNT and SEED give the same lines. With --triples, a pair meets a
third command in the same way (lines of up to 400 characters).

usage: pair_set.py [--triples] [COUNT [SEED]] > FILE; fuzz/read-back-check FILE
"""
import random
import sys

import formula_set

PLACES = [
    lambda x, y: y.replace("{a}", "{" + x + "}", 1) if "{a}" in y else "{%s}%s" % (x, y),
    lambda x, y: "{%s}_{%s}^{b}" % (y, x),
    lambda x, y: "%s%s" % (x, y),
    lambda x, y: "a=%s+%s" % (x, y),
    lambda x, y: "\\begin{aligned}%s&=%s\\\\a&=b\\end{aligned}" % (x, y),
    lambda x, y: "\\begin{pmatrix}%s&%s\\\\a&\\end{pmatrix}" % (x, y),
    lambda x, y: "\\frac{%s}{%s}" % (x, y),
    lambda x, y: "\\left(%s\\right)^{%s}" % (x, y),
    lambda x, y: "\\sqrt{%s}%s" % (x, y),
]


def drawn(count, seed, make, longest=None):
    """COUNT distinct one-line formulas, each MAKE(generator, singles), at most LONGEST long."""
    generator = random.Random(seed)
    singles = [text for text, _ in formula_set.items()]
    singles += formula_set.environments()
    seen = set()
    out = []
    tries = 0
    while len(out) < count and tries < count * 4:
        tries += 1
        formula = make(generator, singles)
        if formula not in seen and "\n" not in formula and (longest is None or len(formula) < longest):
            seen.add(formula)
            out.append(formula)
    return out


def pairs(count, seed):
    def make(generator, singles):
        x = generator.choice(singles)
        y = generator.choice(singles)
        return generator.choice(PLACES)(x, y)
    return drawn(count, seed, make)


def triples(count, seed):
    def make(generator, singles):
        x, y, z = generator.choice(singles), generator.choice(singles), generator.choice(singles)
        return generator.choice(PLACES)(generator.choice(PLACES)(x, y), z)
    return drawn(count, seed, make, 400)


def main():
    args = sys.argv[1:]
    make = pairs
    if args and args[0] == "--triples":
        make = triples
        args = args[1:]
    count = int(args[0]) if len(args) > 0 else 60000
    seed = int(args[1]) if len(args) > 1 else 7
    for formula in make(count, seed):
        print(formula)


if __name__ == "__main__":
    main()
