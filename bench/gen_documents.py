#!/usr/bin/env python3
"""Writes bench/data/documents.tex: about a thousand formulas in the style of papers and
lecture notes (mean about fifty characters, about one in six an environment), and
bench/data/documents.kinds, the kind of each line (same line numbers):

  flat      rows of symbols, operators, functions and simple scripts
  scripts   sums, integrals and limits with limits, primes, sub- and superscripts
  fractions fractions, binomials and roots
  fences    grown delimiters around a row
  aligned   aligned equation systems
  cases     definitions by cases
  matrix    pmatrix, bmatrix, vmatrix, matrix

The formulas are made from templates whose slots are filled from small vocabularies by a
fixed-seed random generator: the output is the same on every run.

usage: gen_documents.py [OUT_DIR]   (default: the data folder next to this script)
"""
import os
import random
import sys

COUNT = 1000
SEED = 20261214

LETTERS = list("abcdefghkmnpqrstuvwxyz")
UPPER = list("ABCDFGHKLMNPQRSTUVWXYZ")
GREEK = [r"\alpha", r"\beta", r"\gamma", r"\delta", r"\epsilon", r"\theta", r"\lambda", r"\mu",
         r"\nu", r"\xi", r"\rho", r"\sigma", r"\tau", r"\phi", r"\psi", r"\omega", r"\varphi"]
FUNCS = [r"\sin", r"\cos", r"\tan", r"\log", r"\ln", r"\exp", r"\det", r"\dim", r"\ker"]
RELS = ["=", "<", ">", r"\leq ", r"\geq ", r"\neq ", r"\approx ", r"\equiv ", r"\sim ", r"\le "]
OPS = ["+", "-", r"\cdot", r"\times", r"\pm"]
INDICES = ["i", "j", "k", "n", "m"]
SETS = [r"\mathbb{R}", r"\mathbb{N}", r"\mathbb{Z}", r"\mathbb{C}", r"\mathbb{Q}"]
FENCES = [(r"\left(", r"\right)"), (r"\left[", r"\right]"), (r"\left|", r"\right|"),
          (r"\left\{", r"\right\}"), (r"\left\langle ", r"\right\rangle "), (r"\left\|", r"\right\|")]
MATRICES = ["pmatrix", "bmatrix", "vmatrix", "matrix", "Bmatrix"]


class Maker:
    def __init__(self, rng):
        self.r = rng

    def pick(self, items):
        return self.r.choice(items)

    def var(self):
        return self.pick(LETTERS + GREEK[:6])

    def num(self, hi=9):
        return str(self.r.randint(1, hi))

    def sub(self):
        return self.var() + "_" + self.pick(INDICES + ["0", "1", "2"])

    def sup(self):
        return self.var() + "^" + self.pick(["2", "3", "n", "{-1}", "{k+1}", r"\prime"])

    def atom(self):
        roll = self.r.random()
        if roll < 0.45:
            return self.var()
        if roll < 0.6:
            return self.num(99)
        if roll < 0.75:
            return self.sub()
        if roll < 0.88:
            return self.sup()
        return self.pick(FUNCS) + " " + self.var()

    def term(self, n=None):
        n = n or self.r.randint(2, 5)
        parts = [self.atom()]
        for _ in range(n - 1):
            parts.append(self.pick(OPS))
            parts.append(self.atom())
        return "".join(p if p[0].isalnum() or p[0] in "+-=<>{}" else p + " " for p in parts).strip()

    def relation(self):
        return self.term() + self.pick(RELS) + self.term()

    def frac(self):
        return r"\frac{" + self.term(self.r.randint(1, 3)) + "}{" + self.term(self.r.randint(1, 2)) + "}"

    def cell(self):
        roll = self.r.random()
        if roll < 0.45:
            return self.var()
        if roll < 0.7:
            return self.sub()
        if roll < 0.85:
            return self.pick(["0", "1", "-1", self.num()])
        return self.var() + self.pick(["+", "-"]) + self.var()


def flat(m):
    templates = [
        lambda: m.relation(),
        lambda: "f(" + m.var() + ")" + "=" + m.term(),
        lambda: m.var() + r"\in " + m.pick(SETS) + r",\quad " + m.relation(),
        lambda: m.pick(FUNCS) + "^2 " + m.var() + "+" + m.pick(FUNCS) + "^2 " + m.var() + "=1",
        lambda: m.sub() + "=" + m.sub() + "+" + m.sub() + r"\,t",
        lambda: r"\forall " + m.var() + r"\in " + m.pick(UPPER) + r"\colon " + m.relation(),
        lambda: m.pick(UPPER) + r"\subseteq " + m.pick(UPPER) + r"\cup " + m.pick(UPPER),
        lambda: r"\| " + m.var() + r"\|_2\leq " + m.term(),
        lambda: "(" + m.term() + ")(" + m.term() + ")=" + m.term(),
        lambda: m.pick(UPPER) + "=" + m.pick(UPPER) + "^T " + m.pick(UPPER) + "+" + m.num() + m.pick(UPPER),
    ]
    return m.pick(templates)()


def scripts(m):
    i = m.pick(INDICES)
    templates = [
        lambda: r"\sum_{" + i + "=1}^{n}" + m.sub() + "^2" + m.pick(RELS) + m.term(),
        lambda: r"\int_0^{" + m.pick(["1", r"\infty", r"\pi", "T"]) + "}" + m.term() + r"\,d" + m.var(),
        lambda: r"\lim_{" + m.var() + r"\to " + m.pick(["0", r"\infty", "a"]) + "}" + m.term() + "=" + m.var(),
        lambda: r"\prod_{" + i + "=1}^{" + m.pick(["n", "N", "m"]) + "}(1+" + m.sub() + ")",
        lambda: m.var() + "^{(" + m.pick(["n", "k", "2"]) + ")}(" + m.var() + ")=" + m.term(),
        lambda: r"e^{" + m.term(2) + "}=" + r"\sum_{k=0}^{\infty}" + m.var() + "^k",
        lambda: r"\oint_{\partial " + m.pick(UPPER) + "}" + m.var() + r"\cdot d\vec{s}=" + m.term(),
        lambda: r"\max_{" + m.var() + r"\in " + m.pick(UPPER) + "}" + m.term() + r"\geq " + m.sub(),
        lambda: m.var() + "_{" + i + "+1}=" + m.var() + "_" + i + "-" + m.pick(GREEK) + r"\nabla " + m.sub(),
    ]
    return m.pick(templates)()


def fractions(m):
    templates = [
        lambda: m.var() + "=" + m.frac(),
        lambda: m.frac() + "+" + m.frac() + "=" + m.term(2),
        lambda: r"\sqrt{" + m.term() + "}" + m.pick(RELS) + m.term(2),
        lambda: r"\frac{\partial " + m.var() + r"}{\partial " + m.var() + "}=" + m.term(),
        lambda: r"\binom{" + m.var() + "}{" + m.pick(INDICES) + "}" + m.var() + "^" + m.pick(INDICES),
        lambda: m.var() + "=" + r"\frac{-b\pm\sqrt{b^2-4" + m.var() + " c}}{2a}",
        lambda: r"\sqrt[" + m.num() + "]{" + m.term(2) + "}+" + m.frac(),
        lambda: r"\frac{d}{d" + m.var() + "}" + m.pick(FUNCS) + " " + m.var() + "=" + m.term(2),
    ]
    return m.pick(templates)()


def fences(m):
    opening, closing = m.pick(FENCES)
    templates = [
        lambda: opening + m.term() + closing.strip() + "^" + m.num(),
        lambda: m.var() + "=" + opening + m.frac() + closing,
        lambda: opening + m.relation() + closing + r"\cdot " + m.var(),
        lambda: r"\left\{" + m.var() + r"\in " + m.pick(SETS) + r"\mid " + m.relation() + r"\right\}",
        lambda: m.pick(FUNCS) + opening + m.term() + closing + "=" + m.term(2),
    ]
    return m.pick(templates)()


def aligned(m):
    rows = m.r.randint(2, 3)
    lines = []
    for _ in range(rows):
        lines.append(m.term(m.r.randint(1, 2)) + "&=" + m.term(m.r.randint(1, 3)))
    return r"\begin{aligned}" + r"\\".join(lines) + r"\end{aligned}"


def cases(m):
    rows = m.r.randint(2, 3)
    lines = []
    for _ in range(rows):
        cond = m.pick([m.var() + m.pick(["<", ">", r"\geq ", r"\leq "]) + m.pick(["0", "1", m.var()]),
                       r"\text{otherwise}", m.var() + r"\in " + m.pick(UPPER)])
        lines.append(m.term(m.r.randint(1, 2)) + "&" + cond)
    return m.pick(UPPER[:5]).lower() + "(" + m.var() + ")=" + r"\begin{cases}" + r"\\".join(lines) + r"\end{cases}"


def matrix(m):
    kind = m.pick(MATRICES)
    size = m.pick([(2, 2), (2, 2), (3, 3), (2, 3), (3, 1)])
    rows = ["&".join(m.cell() for _ in range(size[1])) for _ in range(size[0])]
    body = r"\begin{" + kind + "}" + r"\\".join(rows) + r"\end{" + kind + "}"
    return m.pick([m.pick(UPPER) + "=", "", r"\det" if kind == "vmatrix" else m.pick(UPPER)]) + body


KINDS = [("flat", flat, 30), ("scripts", scripts, 20), ("fractions", fractions, 20), ("fences", fences, 13),
         ("aligned", aligned, 6), ("cases", cases, 5), ("matrix", matrix, 6)]


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "data")
    rng = random.Random(SEED)
    m = Maker(rng)
    weights = [w for _, _, w in KINDS]
    lines, kinds = [], []
    while len(lines) < COUNT:
        name, make, _ = rng.choices(KINDS, weights)[0]
        formula = make(m)
        if len(formula) > 140:
            continue
        lines.append(formula)
        kinds.append(name)
    with open(os.path.join(out, "documents.tex"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
    with open(os.path.join(out, "documents.kinds"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(kinds) + "\n")
    mean = sum(len(x) for x in lines) / len(lines)
    envs = sum(1 for k in kinds if k in ("aligned", "cases", "matrix"))
    print("%d formulas, mean %.1f characters, %d with an environment" % (len(lines), mean, envs))


if __name__ == "__main__":
    main()
