#!/usr/bin/env python3
"""Writes formats/latex/latex_decimal_digits_table.cpp: the digit zero of each run of ten
decimal digits above U+00FF that the LaTeX reader reads as digits."""

import sys

sys.dont_write_bytecode = True  # no cache folder beside the scripts

from latex_table_gen import array, main, source_file

PER_LINE = 12


def render(rows, path):
    zeros = [int(row["zero"], 16) for row in rows]
    if zeros != sorted(zeros) or any(z <= 0xFF or z > 0xFFFF for z in zeros):
        raise SystemExit(f"{path}: the zeros must ascend within U+0100..U+FFFF")
    lines = [" ".join(f"0x{z:04X}," for z in zeros[i : i + PER_LINE]) for i in range(0, len(zeros), PER_LINE)]
    return source_file(
        "The decimal digits of the Basic Multilingual Plane above U+00FF: each run of ten digits\n"
        "by its digit zero.",
        "formats/latex/latex_decimal_digits.h",
        array("constinit const char16_t", "LatexDecimalDigitZeros", lines, "kLatexDecimalDigitRunCount"),
    )


if __name__ == "__main__":
    sys.exit(main(__file__, "latex_decimal_digits.tsv", "formats/latex/latex_decimal_digits_table.cpp", render))
