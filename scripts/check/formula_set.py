"""The generated formulas the client checks run over: every command and environment of the
LaTeX reader's dictionary (read from the tables' inputs in scripts/gen/data) in a few shapes,
and the two corpora of bench/data.

Shapes of a command X (its arguments filled with letters):
  alone            X
  scripted         X_{a}^{b}
  script argument  a^{X}
  under/over       \\overset{X}{a} and \\underset{a}{X}
  fraction         \\frac{X}{a}
  cell             \\begin{matrix}X&a\\\\b&c\\end{matrix}
  negated          a\\not X b
  nested twice     a command with arguments inside its own argument, twice; a symbol twice
                   inside a root in a fraction
A command that sizes a delimiter (\\left, \\middle, \\big...) is also given a delimiter.

Lines the reader refuses are dropped by the checks (corpus-bench says which).
"""
import csv
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
DATA = os.path.join(ROOT, "scripts", "gen", "data")

# Arguments of kinds that want a word of their own rather than a letter.
SPECIAL_ARGUMENTS = {
    "mftColor": ["{red}"],
    "mftPageColor": ["{yellow}"],
    "mftLineColor": ["{blue}"],
    "mftFontname": ["{Latin Modern Math}"],
    "mftHRef": ["{https://example.org}", "{a}"],
    "mftTooltip": ["{a}", "{tip}"],
    "mftStatusLine": ["{status}", "{a}"],
}
# Kinds that size the delimiter after them (\\left, \\middle, \\big...): also tried with each of
# these delimiters, a bar and an angle bracket (a command of its own), and the null one.
DELIMITER_KINDS = {"mftDelimiter", "mftMarchDelimiter", "mftLargeDelimiter", "mftLargeDelimiterEx"}
DELIMITERS = ["|", "\\langle", "."]
# Kinds that are no formula on their own.
SKIPPED_KINDS = {"mftEnvBegin", "mftEnvEnd", "mftEndToggle", "mftEndFenced", "mftVerb"}


def rows(name):
    with open(os.path.join(DATA, name), encoding="utf-8") as f:
        lines = [line for line in f if not line.startswith("#") and line.strip()]
    return list(csv.DictReader(lines, delimiter="\t"))


def kind_rules():
    rules = {}
    for row in rows("latex_function_rules.tsv"):
        count = row["arguments"]
        rules[row["kind"]] = (row["option"] == "yes", row["dimension"] == "yes",
                              2 if count == "unbounded" else int(count))
    return rules


def items():
    """(command text with arguments, number of arguments) for every command of the dictionary."""
    out = []
    for table in ("math_entities.tsv", "math_class_entities.tsv"):
        for row in rows(table):
            out.append(("\\" + row["name"], 0))
    for row in rows("math_accents.tsv"):
        out.append(("\\" + row["name"] + "{a}", 1))
    for row in rows("math_stretch_arrows.tsv"):
        out.append(("\\" + row["name"] + "{a}", 1))
        out.append(("\\" + row["name"] + "[b]{a}", 1))
    for row in rows("math_macros.tsv"):
        count = int(row["parameters"])
        out.append(("\\" + row["name"] + "{a}" * count, count))
    rules = kind_rules()
    for row in rows("math_named_functions.tsv"):
        kind = row["kind"]
        if not kind or kind in SKIPPED_KINDS:
            continue
        option, dimension, count = rules.get(kind, (False, False, 0))
        head = "\\" + row["name"] + ("[b]" if option else "") + ("1em " if dimension else "")
        tail = "\\endtoggle" if kind == "mftToggle" else "\\endfenced" if kind == "mftFenced" else ""
        for argument in SPECIAL_ARGUMENTS.get(kind, ["{a}"]):
            out.append((head + argument * count + tail, count))
            if count and kind not in SPECIAL_ARGUMENTS:
                break
        if kind in DELIMITER_KINDS:
            for delimiter in DELIMITERS:
                out.append((head + delimiter + " x", 0))
        if count == 0 and kind in ("mftOperator", "mftLargeDelimiter", "mftLargeDelimiterEx", "mftStyleChange",
                                   "mftSetTextStyle", "mftMathSize", "mftSizeEntity"):
            out.append((head + " x", 0))
    return out


def environments():
    out = []
    for row in rows("latex_environments.tsv"):
        name = row["name"]
        for argument in ("", "{cc}", "{2}"):
            out.append("\\begin{%s}%sa&b\\\\c&d\\end{%s}" % (name, argument, name))
    return out


def nested(text, count):
    """The command inside its own (first) argument, twice."""
    if count == 0:
        return "\\frac{%s}{\\sqrt{%s}}" % (text, text)
    inner = text
    for _ in range(2):
        inner = text.replace("{a}", "{" + inner + "}", 1)
    return inner


def shapes(text, count):
    return [
        text,
        "{%s}_{a}^{b}" % text,
        "a^{%s}" % text,
        "\\overset{%s}{a}" % text,
        "\\underset{a}{%s}" % text,
        "\\frac{%s}{a}" % text,
        "\\begin{matrix}%s&a\\\\b&c\\end{matrix}" % text,
        "a\\not%s b" % (text if text[:1] == "\\" else "{" + text + "}"),
        nested(text, count),
    ]


def corpora():
    out = []
    for name in ("corpus.tex", "documents.tex"):
        with open(os.path.join(ROOT, "bench", "data", name), encoding="utf-8") as f:
            out += [line.rstrip("\n") for line in f if line.strip()]
    return out


def generated():
    """(origin, formula) for every generated formula, without repeats, in a fixed order."""
    seen = set()
    out = []

    def add(origin, formula):
        if formula not in seen and "\n" not in formula:
            seen.add(formula)
            out.append((origin, formula))

    for text, count in items():
        for shape in shapes(text, count):
            add("dictionary", shape)
    for text in environments():
        for shape in shapes(text, 0):
            add("environment", shape)
    for formula in corpora():
        add("corpus", formula)
    return out
