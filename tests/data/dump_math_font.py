#!/usr/bin/python3
"""Writes what fontTools reads from an OpenType math font as plain text lines, as test data
for the font table reader. Generator of tests/data/*.mathdump; see README.md beside it.

Usage: /usr/bin/python3 tests/data/dump_math_font.py FONTFILE > tests/data/NAME.mathdump
"""
import os
import sys

from fontTools.ttLib import TTFont

CONSTANT_RECORDS = [
    "MathLeading", "AxisHeight", "AccentBaseHeight", "FlattenedAccentBaseHeight", "SubscriptShiftDown",
    "SubscriptTopMax", "SubscriptBaselineDropMin", "SuperscriptShiftUp", "SuperscriptShiftUpCramped",
    "SuperscriptBottomMin", "SuperscriptBaselineDropMax", "SubSuperscriptGapMin",
    "SuperscriptBottomMaxWithSubscript", "SpaceAfterScript", "UpperLimitGapMin", "UpperLimitBaselineRiseMin",
    "LowerLimitGapMin", "LowerLimitBaselineDropMin", "StackTopShiftUp", "StackTopDisplayStyleShiftUp",
    "StackBottomShiftDown", "StackBottomDisplayStyleShiftDown", "StackGapMin", "StackDisplayStyleGapMin",
    "StretchStackTopShiftUp", "StretchStackBottomShiftDown", "StretchStackGapAboveMin",
    "StretchStackGapBelowMin", "FractionNumeratorShiftUp", "FractionNumeratorDisplayStyleShiftUp",
    "FractionDenominatorShiftDown", "FractionDenominatorDisplayStyleShiftDown", "FractionNumeratorGapMin",
    "FractionNumDisplayStyleGapMin", "FractionRuleThickness", "FractionDenominatorGapMin",
    "FractionDenomDisplayStyleGapMin", "SkewedFractionHorizontalGap", "SkewedFractionVerticalGap",
    "OverbarVerticalGap", "OverbarRuleThickness", "OverbarExtraAscender", "UnderbarVerticalGap",
    "UnderbarRuleThickness", "UnderbarExtraDescender", "RadicalVerticalGap", "RadicalDisplayStyleVerticalGap",
    "RadicalRuleThickness", "RadicalExtraAscender", "RadicalKernBeforeDegree", "RadicalKernAfterDegree",
]
CONSTANT_NUMBERS = ["ScriptPercentScaleDown", "ScriptScriptPercentScaleDown", "DelimitedSubFormulaMinHeight",
                    "DisplayOperatorMinHeight", "RadicalDegreeBottomRaisePercent"]


def value(record):
    """A MathValueRecord: its value, then its device corrections as size:delta (non-zero only)."""
    text = str(record.Value)
    device = getattr(record, "DeviceTable", None)
    if device is not None and getattr(device, "DeltaFormat", 0) in (1, 2, 3):
        for i, delta in enumerate(device.DeltaValue):
            if delta:
                text += " %d:%d" % (device.StartSize + i, delta)
    return text


def main(path):
    font = TTFont(path)
    gid = font.getGlyphID
    out = []
    out.append("file %s checksum %d" % (os.path.basename(path), font["head"].checkSumAdjustment))
    out.append("em %d" % font["head"].unitsPerEm)
    os2 = font["OS/2"]
    out.append("os2 %d %d %d %d %d %d" % (os2.fsSelection, os2.sTypoAscender, os2.sTypoDescender,
                                          os2.sTypoLineGap, os2.usWinAscent, os2.usWinDescent))

    math = font["MATH"].table
    constants = math.MathConstants
    for name in CONSTANT_NUMBERS:
        out.append("number %s %d" % (name, getattr(constants, name)))
    for name in CONSTANT_RECORDS:
        out.append("const %s %s" % (name, value(getattr(constants, name))))

    info = math.MathGlyphInfo
    if info.MathItalicsCorrectionInfo:
        t = info.MathItalicsCorrectionInfo
        for g, v in zip(t.Coverage.glyphs, t.ItalicsCorrection):
            out.append("italic %d %s" % (gid(g), value(v)))
    if info.MathTopAccentAttachment:
        t = info.MathTopAccentAttachment
        for g, v in zip(t.TopAccentCoverage.glyphs, t.TopAccentAttachment):
            out.append("accent %d %s" % (gid(g), value(v)))
    if info.ExtendedShapeCoverage:
        for g in info.ExtendedShapeCoverage.glyphs:
            out.append("extended %d" % gid(g))
    if info.MathKernInfo:
        t = info.MathKernInfo
        corners = ["TopRightMathKern", "TopLeftMathKern", "BottomRightMathKern", "BottomLeftMathKern"]
        for g, record in zip(t.MathKernCoverage.glyphs, t.MathKernInfoRecords):
            for corner in corners:
                kern = getattr(record, corner)
                if kern is None or not kern.HeightCount:
                    continue
                out.append("kern %d %s heights %s kerns %s" % (
                    gid(g), corner, " ".join(str(h.Value) for h in kern.CorrectionHeight),
                    " ".join(str(k.Value) for k in kern.KernValue)))

    variants = math.MathVariants
    out.append("minoverlap %d" % variants.MinConnectorOverlap)
    for direction, coverage, constructions in (
            ("vert", variants.VertGlyphCoverage, variants.VertGlyphConstruction),
            ("horz", variants.HorizGlyphCoverage, variants.HorizGlyphConstruction)):
        if coverage is None:
            continue
        for g, c in zip(coverage.glyphs, constructions):
            records = c.MathGlyphVariantRecord or []
            out.append("%svariants %d %s" % (direction, gid(g), " ".join(
                "%d:%d" % (r.AdvanceMeasurement, gid(r.VariantGlyph)) for r in records)))
            a = c.GlyphAssembly
            if a is not None:
                out.append("%sassembly %d %s parts %s" % (direction, gid(g), value(a.ItalicsCorrection), " ".join(
                    "%d,%d,%d,%d,%d" % (gid(p.glyph), p.StartConnectorLength, p.EndConnectorLength,
                                        p.FullAdvance, p.PartFlags) for p in a.PartRecords)))

    # GSUB: the first feature record of each tag, its lookups in order, extensions unwrapped,
    # the first mapping of a glyph kept.
    if "GSUB" in font:
        gsub = font["GSUB"].table
        records = gsub.FeatureList.FeatureRecord if gsub.FeatureList else []
        lookups = gsub.LookupList.Lookup if gsub.LookupList else []
        for tag in ("flac", "ssty", "dtls"):
            feature = next((r.Feature for r in records if r.FeatureTag == tag), None)
            if feature is None:
                continue
            seen = {}
            for index in feature.LookupListIndex:
                lookup = lookups[index]
                for sub in lookup.SubTable:
                    kind = lookup.LookupType
                    if kind == 7:
                        kind, sub = sub.ExtensionLookupType, sub.ExtSubTable
                    if tag == "ssty" and kind == 3:
                        for g, alternates in sub.alternates.items():
                            seen.setdefault(g, alternates)
                    elif tag != "ssty" and kind == 1:
                        for g, s in sub.mapping.items():
                            seen.setdefault(g, [s])
            for g, subs in seen.items():
                out.append("%s %d %s" % (tag, gid(g), " ".join(str(gid(s)) for s in subs)))

    # cmap: the groups of every 32-bit subtable.
    for sub in font["cmap"].tables:
        if sub.format in (12, 13):
            codes = sorted(sub.cmap)
            start = prev = None
            for c in codes:
                if start is None:
                    start = prev = c
                elif c == prev + 1:
                    prev = c
                else:
                    out.append("cmap32 %d %d" % (start, prev))
                    start = prev = c
            if start is not None:
                out.append("cmap32 %d %d" % (start, prev))
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main(sys.argv[1])
