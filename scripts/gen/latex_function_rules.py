#!/usr/bin/env python3
"""Writes formats/latex/latex_function_rules_table.cpp: how the LaTeX reader reads each command
kind (option, dimension after the name, argument count), one row per kind in kind order."""

import re
import sys

sys.dont_write_bytecode = True  # no cache folder beside the scripts

from latex_table_gen import array, flag, main, source_file


def arguments(value, path):
    if value == "unbounded":
        return "kUnboundedParamCount"
    if not value.isdigit():
        raise SystemExit(f"{path}: arguments must be a count or unbounded, not {value!r}")
    return value


def render(rows, path):
    lines = []
    for row in rows:
        kind = row["kind"]
        if not re.fullmatch(r"mft\w+", kind):
            raise SystemExit(f"{path}: bad kind {kind!r}")
        rules = ", ".join(
            [
                flag(row["option"], path, "option"),
                flag(row["dimension"], path, "dimension"),
                flag(row["relative"], path, "relative"),
                flag(row["size_entity"], path, "size_entity"),
                arguments(row["arguments"], path),
            ]
        )
        note = f"  // {row['note']}" if row["note"] else ""
        lines.append(f"{{{kind}, {{{rules}}}}},{note}")
    return source_file(
        "The reading rules of every command kind: option, dimension after the name (relative and\n"
        "size entities allowed in it), number of arguments.",
        "formats/latex/latex_function_rules.h",
        "using enum TMathFunctionType;\n\n"
        "// {HaveOptions, NeedDimension, AllowRelativeEntity, AllowSizeEntity, ParamCount}\n"
        + array("constexpr TFunctionKindRules", "LatexFunctionKindRules", lines, "kMathFunctionTypeCount")
        + "\n"
        "namespace {\n"
        "constexpr bool InKindOrder() {\n"
        "  for (int i = 0; i < kMathFunctionTypeCount; ++i) {\n"
        "    if (static_cast<int>(LatexFunctionKindRules[i].Kind) != i) return false;\n"
        "  }\n"
        "  return true;\n"
        "}\n"
        'static_assert(InKindOrder(), "one row per kind, in kind order");\n'
        "}  // namespace\n",
    )

if __name__ == "__main__":
    sys.exit(main(__file__, "latex_function_rules.tsv", "formats/latex/latex_function_rules_table.cpp", render))
