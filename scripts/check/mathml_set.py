#!/usr/bin/env python3
"""Writes a generated set of MathML documents, one a line, for read-back-check --mathml:
tables with each spacing, alignment and line attribute in every fence, rows and cells aligned
on their own, operators with their own lspace and rspace, and runs of mstyle sizes.

usage: mathml_set.py > FILE; fuzz/read-back-check --mathml FILE
"""
import itertools

NS = '<math xmlns="http://www.w3.org/1998/Math/MathML" display="block">'

ROWS = [
    "<mtr><mtd><mo>.</mo></mtd><mtd><mi>x</mi><mo>+</mo><mi>y</mi></mtd><mtd><mi>a</mi></mtd></mtr>",
    "<mtr><mtd><mi>i</mi></mtd><mtd><mn>1</mn></mtd><mtd><mfrac><mi>a</mi><mi>b</mi></mfrac></mtd></mtr>",
    "<mtr><mtd><mn>0</mn></mtd><mtd><mi>w</mi></mtd><mtd><msup><mi>z</mi><mn>2</mn></msup></mtd></mtr>",
]
FENCES = [("", ""), ("(", ")"), ("[", "]"), ("|", "|"), ("{", "}"), ("&#x2016;", "&#x2016;"), ("{", "")]
COLUMNS = ["", 'columnspacing="0em"', 'columnspacing="0.2778em"', 'columnspacing="1em"', 'columnspacing="6pt"',
           'columnspacing="0em 2em"', 'columnspacing="1em 0.5em"']
ROW_SPACINGS = ["", 'rowspacing="0em"', 'rowspacing="0.2em"', 'rowspacing="1ex"', 'rowspacing="0.2em 1em"']
OTHERS = ["", 'displaystyle="true"', 'columnalign="left"', 'columnalign="right left"', 'rowlines="solid"',
          'columnlines="solid"', 'frame="solid" columnlines="solid" rowlines="solid"', 'align="top"']


def math(body):
    return NS + body + "</math>"


def fence(c):
    return f'<mo fence="true" stretchy="true">{c}</mo>' if c else ""


def table(attributes, rows, open_="", close=""):
    t = f"<mtable {attributes}>" + "".join(ROWS[:rows]) + "</mtable>"
    return f"<mrow>{fence(open_)}{t}{fence(close)}</mrow>" if open_ or close else t


def tables():
    for (o, c), cols, rows, other in itertools.product(FENCES, COLUMNS, ROW_SPACINGS, OTHERS):
        t = table(" ".join(a for a in (cols, rows, other) if a), 3, o, c)
        yield math(t)
    for other in OTHERS:
        t = table('columnspacing="1em" rowspacing="0.2em" ' + other, 2)
        yield math(f"<mrow><mi>f</mi><mo>=</mo>{t}<mo>+</mo><mn>1</mn></mrow>")
        yield math(f"<msup>{t}<mi>T</mi></msup>")
        yield math(f"<munder><mo>&#x2211;</mo>{t}</munder><mi>a</mi>")


def aligned_rows():
    wide = "<mi>a</mi><mo>+</mo><mi>b</mi><mo>+</mo><mi>c</mi>"
    narrow = "<mo>+</mo><mi>d</mi>"
    for column, first, second in itertools.product(["", "left", "right", "center"], ["left", "right", "center"],
                                                   ["left", "right", "center"]):
        attribute = f'columnalign="{column}" ' if column else ""
        row1 = f'<mtr columnalign="{first}"><mtd>{wide}</mtd>'
        row2 = f'<mtr><mtd columnalign="{second}">{narrow}</mtd>'
        yield math(f'<mtable {attribute}rowspacing="0.2em">{row1}</mtr>{row2}</mtr></mtable>')
        more = "<mtd><mi>x</mi></mtd><mtd><mn>12</mn></mtd></mtr>"
        yield math(f'<mtable {attribute}columnspacing="1em">{row1}{more}{row2}{more}</mtable>')


def operators():
    spaces = ["0em", "0.1667em", "0.2778em", "1em"]
    for op, lspace, rspace in itertools.product(["=", "+", "(", ")", "|", ",", "&#x2211;"], spaces, spaces):
        yield math(f'<mrow><mi>f</mi><mo lspace="{lspace}" rspace="{rspace}">{op}</mo><mi>n</mi></mrow>')
    yield math('<mrow><mo fence="true" rspace="0.2778em">|</mo><mi>x</mi><mo fence="true" lspace="0em">|</mo>'
               '<mo>=</mo><mn>1</mn></mrow>')


def sizes():
    values = ["0.5em", "0.7em", "0.85em", "1em", "1.2em", "1.44em", "2em", "small", "big", "normal", "80%", "150%"]
    for a, b in itertools.product(values, values):
        yield math(f'<mrow><mstyle mathsize="{a}"><mi>a</mi></mstyle><mi>b</mi>'
                   f'<mstyle mathsize="{b}"><mi>c</mi><mo>+</mo><mi>d</mi></mstyle></mrow>')


def main():
    for generator in (tables, aligned_rows, operators, sizes):
        for line in generator():
            print(line)


if __name__ == "__main__":
    main()
