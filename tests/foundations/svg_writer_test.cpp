/*
 * Pins down the exact SVG text that the writer functions return for rectangles, rules, lines,
 * curves and paths. The first three tests fill a table of got and expected strings, then hand it
 * to one shared check that reports the row number. The last test covers the pair of calls that
 * builds a filled path inside a longer text: start, append the data, end, with the mark from the
 * first call passed to the last.
 */
#include "foundations/writers/svg_writer.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "foundations/text/unicode.h"

namespace formulant {
namespace {

using enum TMatrixLineStyle;

// Pure red and pure blue come out as colour names, while k123456 comes out as #123456, so the
// tables cover both spellings.
constexpr TColor kRed = RGBColor(0xFF, 0, 0);
constexpr TColor kBlue = RGBColor(0, 0, 0xFF);
constexpr TColor k123456 = RGBColor(0x12, 0x34, 0x56);

struct Case {
  std::u16string Got;
  std::u16string Expected;
};

template <size_t N>
void Check(const Case (&cases)[N]) {
  // Both sides go through UTF-8 so that a mismatch prints as plain text.
  for (size_t i = 0; i < N; ++i) EXPECT_EQ(Utf16ToUtf8(cases[i].Got), Utf16ToUtf8(cases[i].Expected)) << "case " << i;
}

TEST(SvgWriter, RectanglesAndRules) {
  // A rule is one stroke as wide as the rectangle is thick, placed at the near edge plus
  // (thickness - 1) / 2: from 10 to 12 gives 10.5, from 5 to 8 gives 6. An empty or reversed
  // rectangle, or a rule without a line style, gives an empty string. The row from INT_MIN to
  // INT_MAX needs a difference of 4294967295, which does not fit in a 32-bit int.
  const Case cases[] = {
      {SvgFillRect({2, 3, 10, 7}, kRed), u"<rect x=\"2\" y=\"3\" width=\"8\" height=\"4\" fill=\"red\"/>"},
      {SvgFillRect({0, 0, 5, 5}, clNone), u"<rect x=\"0\" y=\"0\" width=\"5\" height=\"5\" fill=\"transparent\"/>"},
      {SvgFillRect({-4, -2, 0, 0}, k123456), u"<rect x=\"-4\" y=\"-2\" width=\"4\" height=\"2\" fill=\"#123456\"/>"},
      {SvgFillRect({5, 0, 4, 1}, kRed), u""},  // negative width
      {SvgFillRect({5, 0, 5, 1}, kRed), u""},  // no width: draws nothing
      {SvgFillRect({5, 2, 9, 2}, kRed), u""},  // no height
      {SvgFillRect({INT_MIN, 0, INT_MAX, 1}, kRed),
       u"<rect x=\"-2147483648\" y=\"0\" width=\"4294967295\" height=\"1\" fill=\"red\"/>"},
      {SvgHorzLine({2, 10, 50, 12}, kRed, mlsDashLine),
       u"<line x1=\"2\" y1=\"10.5\" x2=\"50\" y2=\"10.5\" stroke=\"red\" stroke-width=\"2\" stroke-dasharray=\"3 1\"/>"},
      {SvgHorzLine({0, 5, 10, 6}, kBlue, mlsSolidLine),
       u"<line x1=\"0\" y1=\"5\" x2=\"10\" y2=\"5\" stroke=\"blue\" stroke-width=\"1\"/>"},
      {SvgHorzLine({0, 5, 10, 8}, kBlue, mlsDotLine),
       u"<line x1=\"0\" y1=\"6\" x2=\"10\" y2=\"6\" stroke=\"blue\" stroke-width=\"3\" stroke-dasharray=\"1 1\"/>"},
      {SvgHorzLine({0, 5, 10, 5}, kRed, mlsSolidLine), u""},
      {SvgHorzLine({0, 5, 10, 4}, kRed, mlsSolidLine), u""},
      {SvgHorzLine({0, 5, 10, 7}, kRed, mlsNoLine), u""},
      {SvgHorzLine({0, 0, 10, 2}, clNone, mlsSolidLine),  // only fills may be transparent
       u"<line x1=\"0\" y1=\"0.5\" x2=\"10\" y2=\"0.5\" stroke=\"white\" stroke-width=\"2\"/>"},
      {SvgVertLine({4, 0, 7, 20}, k123456, mlsDotLine),
       u"<line x1=\"5\" y1=\"0\" x2=\"5\" y2=\"20\" stroke=\"#123456\" stroke-width=\"3\" stroke-dasharray=\"1 1\"/>"},
      {SvgVertLine({4, -3, 8, 20}, kRed, mlsDashLine),
       u"<line x1=\"5.5\" y1=\"-3\" x2=\"5.5\" y2=\"20\" stroke=\"red\" stroke-width=\"4\" stroke-dasharray=\"3 1\"/>"},
      {SvgVertLine({4, 0, 4, 20}, kRed, mlsSolidLine), u""},
      {SvgVertLine({4, 0, 5, 20}, kRed, mlsNoLine), u""},
  };
  Check(cases);
}

TEST(SvgWriter, FloatGeometry) {
  // Coordinates are single precision and print with up to 15 significant digits, so 0.1f shows its
  // stored value 0.100000001490116. 16777217 is 2^24 + 1, which a float cannot hold, so it becomes
  // 16777216.
  const Case cases[] = {
      {SvgLine(clBlack, 1, 0.1f, 2, 3.5f, -4),
       u"<line x1=\"0.100000001490116\" y1=\"2\" x2=\"3.5\" y2=\"-4\" stroke=\"black\" stroke-width=\"1\"/>"},
      {SvgLine(kRed, 2, 16777217.0f, 0, 0.25f, 1e-6f),  // single precision: 16777216, 9.99999997475243E-7
       u"<line x1=\"16777216\" y1=\"0\" x2=\"0.25\" y2=\"9.99999997475243E-7\" stroke=\"red\" stroke-width=\"2\"/>"},
      {SvgArrowLine(kBlue, 2, u"FmlArrow1", 0, 10, 10, 0),
       u"<line x1=\"0\" y1=\"10\" x2=\"10\" y2=\"0\" stroke=\"blue\" stroke-width=\"2\" marker-end=\"url(#FmlArrow1)\"/>"},
      {SvgEllipse(RGBColor(0, 0x80, 0), 1, 5, 6, 2.5f, 3),
       u"<ellipse cx=\"5\" cy=\"6\" rx=\"2.5\" ry=\"3\" fill=\"none\" stroke=\"green\" stroke-width=\"1\"/>"},
      {SvgRoundRect(clBlack, 1, 1, 2, 30, 40, 0.3f),
       u"<rect x=\"1\" y=\"2\" width=\"30\" height=\"40\" rx=\"0.300000011920929\" fill=\"none\" stroke=\"black\" "
       u"stroke-width=\"1\"/>"},
  };
  Check(cases);
}

TEST(SvgWriter, Paths) {
  const Case cases[] = {
      {SvgPath(u"M0 0 L1 1", kRed, 1), u"<path d=\"M0 0 L1 1\" fill=\"none\" stroke=\"red\" stroke-width=\"1\"/>"},
      {SvgArrowPath(u"M0 0 L1 1", kRed, 3, u"FmlArrow1"),
       u"<path d=\"M0 0 L1 1\" fill=\"none\" stroke=\"red\" stroke-width=\"3\" marker-end=\"url(#FmlArrow1)\"/>"},
      {SvgFillPath(u"M1 2 L3 4 Z", k123456), u"<path d=\"M1 2 L3 4 Z\" fill=\"#123456\"/>"},
      {SvgFillPath(u"M1 2 Z", clWindowText), u"<path d=\"M1 2 Z\" fill=\"black\"/>"},
  };
  Check(cases);
}

// A filled path whose data is appended in place between Start and End: the same element as
// SvgFillPath after what the text held, or nothing at all when no data came.
TEST(SvgWriter, FillPathsWithDataAppendedInPlace) {
  const struct {
    std::u16string before;
    std::u16string data;
    TColor color;
    std::u16string expected;
  } cases[] = {
      {u"", u"M1 2 L3 4 Z", k123456, u"<path d=\"M1 2 L3 4 Z\" fill=\"#123456\"/>"},
      {u"<rect/>", u"M0 0 Z", clWindowText, u"<rect/><path d=\"M0 0 Z\" fill=\"black\"/>"},
      {u"<rect/>", u"", kRed, u"<rect/>"},
      {u"", u"", kBlue, u""},
  };
  for (const auto& c : cases) {
    std::u16string text = c.before;
    // When no data follows, EndSvgFillPath has to bring the text back to what it was before this
    // call, as the third and fourth rows expect.
    const size_t mark = StartSvgFillPath(text);
    text += c.data;
    EndSvgFillPath(text, mark, c.color);
    EXPECT_EQ(Utf16ToUtf8(text), Utf16ToUtf8(c.expected));
    if (!c.data.empty()) {
      EXPECT_EQ(text, c.before + SvgFillPath(c.data, c.color));
    }
  }
}

}  // namespace
}  // namespace formulant
