#!/usr/bin/env python3
"""Writes formats/latex/latex_environments_table.cpp: the environment names that \\begin and
\\end know and the environment each stands for."""

import re
import sys

sys.dont_write_bytecode = True  # no cache folder beside the scripts

from latex_table_gen import array, main, source_file


def render(rows, path):
    lines = []
    for row in rows:
        name, environment = row["name"], row["environment"]
        if not re.fullmatch(r"[A-Za-z*]+", name) or not re.fullmatch(r"te\w+", environment):
            raise SystemExit(f"{path}: bad row {name!r} {environment!r}")
        lines.append(f'{{u"{name}", {environment}}},')
    return source_file(
        "The environment names that \\begin and \\end know, compared case-sensitively.",
        "formats/latex/latex_function_rules.h",
        "using enum TTexEnvironment;\n\n"
        + array("constinit const TTexEnvironmentName", "TexEnvironmentNames", lines, "kTexEnvironmentNameCount"),
    )


if __name__ == "__main__":
    sys.exit(main(__file__, "latex_environments.tsv", "formats/latex/latex_environments_table.cpp", render))
