#include "platform/path_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace formulant::platform {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// What a recorded number must read: v * 100 rounded to the nearest integer, halves to even,
// as a decimal with the point two digits from the right and trailing zeros dropped; no sign
// on zero. Written plainly with the standard library.
std::u16string Expected(double v) {
  const auto n = static_cast<long long>(std::nearbyint(v * 100.0));
  std::string digits = std::to_string(n < 0 ? -n : n);
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  std::string text = digits.substr(0, digits.size() - 2) + "." + digits.substr(digits.size() - 2);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  if (n < 0) text.insert(0, "-");
  return std::u16string(text.begin(), text.end());
}

std::u16string Written(double v) {
  char16_t buffer[32];
  const char16_t* end = WriteHundredths(buffer, v);
  return std::u16string(static_cast<const char16_t*>(buffer), end);
}

// Values where the rounding or the digits are easy to get wrong.
std::vector<double> TrickyValues() {
  std::vector<double> values = {0,      -0.0,    0.004,      -0.004,     0.005,       -0.005,       0.0050000001,
                                0.015,  0.025,   0.125,      0.375,      -0.125,      0.1,          0.07,
                                0.995,  -0.995,  9.995,      10,         99.99,       99.995,       100,
                                100.07, 999.5,   1000.005,   1234.5678,  9999.99,     10000,        65535.99,
                                1e5,    1e6 - 0.005, 4294967.295, 4294967.2951, 42949672.96, 123456789.01,
                                -987654321.5, 999999999.995, 1e9, -1e9};
  // Every hundredth around whole numbers of each length, and the halves between them.
  for (double whole : {0.0, 7.0, 42.0, 365.0, 2048.0, 81920.0, 1048575.0}) {
    for (int h = -150; h <= 150; ++h) {
      values.push_back(whole + h / 100.0);
      values.push_back(whole + (h + 0.5) / 100.0);
      values.push_back(-whole + (h + 0.5) / 100.0);
    }
  }
  return values;
}

TEST(PathText, NumbersAreHundredthsRoundedHalfToEvenWithoutTrailingZeros) {
  // A few read by eye first.
  const struct {
    double value;
    const char16_t* text;
  } known[] = {{0, u"0"},          {-0.004, u"0"},      {0.125, u"0.12"},      {0.375, u"0.38"},
               {-0.25, u"-0.25"},  {10.5, u"10.5"},      {100.07, u"100.07"},   {-0.5, u"-0.5"},
               {1e9, u"1000000000"}, {-987654321.5, u"-987654321.5"}, {12345.6, u"12345.6"}};
  for (const auto& k : known) EXPECT_EQ(Written(k.value), k.text) << k.value;

  for (double v : TrickyValues()) EXPECT_EQ(Written(v), Expected(v)) << v;

  // And many values of every magnitude up to the limit.
  std::mt19937_64 random(20261214);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  for (int i = 0; i < 200000; ++i) {
    const double v = unit(random) * std::pow(10.0, i % 10);
    ASSERT_EQ(Written(v), Expected(v)) << v;
  }
}

// An outline of every kind of element, its numbers drawn from `next`.
template <class Next>
std::vector<PathCommand> Outline(Next next) {
  using K = PathCommand::Kind;
  std::vector<PathCommand> outline;
  auto point = [&](K kind) { outline.push_back({kind, {next(), 0, 0}, {next(), 0, 0}}); };
  point(K::MoveTo);
  point(K::LineTo);
  outline.push_back({K::CubicTo, {next(), next(), next()}, {next(), next(), next()}});
  outline.push_back({K::Close, {}, {}});
  point(K::MoveTo);
  outline.push_back({K::CubicTo, {next(), next(), next()}, {next(), next(), next()}});
  point(K::LineTo);
  return outline;
}

// The outline at the pen, written number by number as the general path rules write it.
std::u16string AtPen(const std::vector<PathCommand>& outline, double x, double y) {
  std::u16string text;
  PathTextWriter out(text);
  for (const PathCommand& c : outline) {
    switch (c.Type) {
      case PathCommand::Kind::MoveTo:
        out.Move(x + c.X[0], y + c.Y[0]);
        break;
      case PathCommand::Kind::LineTo:
        out.Line(x + c.X[0], y + c.Y[0]);
        break;
      case PathCommand::Kind::CubicTo:
        out.Curve(x + c.X[0], y + c.Y[0], x + c.X[1], y + c.Y[1], x + c.X[2], y + c.Y[2]);
        break;
      case PathCommand::Kind::Close:
        out.Close();
        break;
    }
  }
  out.Flush();
  return text;
}

std::u16string Prepared(const OutlineText& prepared, double x, double y) {
  std::u16string text;
  PathTextWriter out(text);
  out.Outline(prepared, x, y);
  out.Flush();
  return text;
}

// A prepared outline writes what its numbers placed at the pen one by one would write, at
// every whole-pixel pen the form takes, for numbers of the kinds glyph outlines have.
TEST(PathText, PreparedOutlinesWriteWhatTheirPlacedNumbersWrite) {
  std::mt19937_64 random(7);
  const struct {
    const char* name;
    std::function<double()> next;
  } kinds[] = {
      // Font units in 26.6 fixed point, among them halves of a hundredth (0.125, 0.375 ...).
      {"sixty-fourths", [&] { return static_cast<double>(static_cast<int>(random() % 4096) - 2048) / 64.0; }},
      // Control points of quadratic curves: thirds, never exact.
      {"thirds",
       [&] {
         const double a = static_cast<int>(random() % 2048) / 64.0, b = static_cast<int>(random() % 2048) / 64.0;
         return a + 2.0 / 3.0 * (b - a);
       }},
      // Within a hair of a half hundredth, on both sides.
      {"near ties",
       [&] {
         const double half = (static_cast<int>(random() % 20000) - 10000 + 0.5) / 100.0;
         return half + (static_cast<int>(random() % 5) - 2) * 1e-9;
       }},
      {"anything", [&] { return std::uniform_real_distribution<double>(-1048575.0, 1048575.0)(random); }},
  };
  const double pens[] = {0, 1, -1, 7, -13, 99, -100, 101, 990, -990, 1000, -1000, 4095, -65536, 1048576, 4194304, -4194304};
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.name);
    for (int i = 0; i < 300; ++i) {
      const std::vector<PathCommand> outline = Outline(kind.next);
      const std::unique_ptr<OutlineText> prepared = OutlineText::Prepare(outline);
      ASSERT_NE(prepared, nullptr);
      for (size_t a = 0; a < std::size(pens); ++a) {
        const double x = pens[a];
        const double y = pens[(a + static_cast<size_t>(i)) % std::size(pens)];
        ASSERT_TRUE(OutlineText::FitsPen(x, y));
        ASSERT_EQ(Prepared(*prepared, x, y), AtPen(outline, x, y)) << "pen " << x << ", " << y;
      }
    }
  }
}

// Whole pixels from 0 to 999 are written from a table: placed numbers on both sides of its
// ends, on either axis, write what the general rules write.
TEST(PathText, PreparedOutlinesAtTheEndsOfShortWholePixelsWriteAlike) {
  using K = PathCommand::Kind;
  const struct {
    double low, high;  // the outline's smallest and largest number
  } ranges[] = {{0, 0.25}, {-0.01, 0.5}, {-0.5, 0}, {0.75, 9.99}, {0.125, 10}, {-3.375, 5.5}};
  const double pens[] = {0, 1, 3, 4, 989, 990, 995, 996, 999, 1000};
  for (const auto& r : ranges) {
    for (const bool onY : {false, true}) {
      const double mid = (r.low + r.high) / 2;
      auto point = [&](K kind, double v) { return PathCommand{kind, {onY ? mid : v, 0, 0}, {onY ? v : mid, 0, 0}}; };
      const std::vector<PathCommand> outline = {point(K::MoveTo, r.low), point(K::LineTo, r.high),
                                                {K::CubicTo, {r.low, mid, r.high}, {r.high, mid, r.low}},
                                                {K::Close, {}, {}}};
      const std::unique_ptr<OutlineText> prepared = OutlineText::Prepare(outline);
      ASSERT_NE(prepared, nullptr);
      for (const double pen : pens) {
        for (const double other : {0.0, 500.0, -1.0}) {
          const double x = onY ? other : pen, y = onY ? pen : other;
          EXPECT_EQ(Prepared(*prepared, x, y), AtPen(outline, x, y))
              << r.low << ".." << r.high << (onY ? " on y" : " on x") << " at " << x << ", " << y;
        }
      }
    }
  }
}

// Outlines of any length, one after another in one writer, reach the text whole and in
// order however they fall across the writer's buffer.
TEST(PathText, PreparedOutlinesOfAnyLengthCrossTheBufferIntact) {
  std::mt19937_64 random(11);
  auto next = [&] { return static_cast<double>(static_cast<int>(random() % 8192) - 4096) / 64.0; };
  std::u16string written;
  std::u16string expected;
  PathTextWriter out(written);
  for (const int copies : {1, 3, 40, 170, 171, 600, 2500}) {
    SCOPED_TRACE(copies);
    std::vector<PathCommand> outline;
    for (int i = 0; i < copies; ++i) {
      const std::vector<PathCommand> part = Outline(next);
      outline.insert(outline.end(), part.begin(), part.end());
    }
    const std::unique_ptr<OutlineText> prepared = OutlineText::Prepare(outline);
    ASSERT_NE(prepared, nullptr);
    // Pens where the numbers land between 0 and 999 pixels, and where they do not.
    for (const auto& [x, y] : {std::pair{500.0, 100.0 + copies % 800}, std::pair{copies % 1200 * 1.0, -copies * 1.0}}) {
      ASSERT_EQ(Prepared(*prepared, x, y), AtPen(outline, x, y)) << x << ", " << y;
      out.Outline(*prepared, x, y);
      expected += AtPen(outline, x, y);
      out.Line(0.5, copies);
      expected += u"L0.5 " + Expected(copies) + u" ";
    }
  }
  out.Flush();
  EXPECT_EQ(written, expected);
}

TEST(PathText, PreparedOutlinesKnowWhereThePenEnds) {
  using K = PathCommand::Kind;
  const std::vector<PathCommand> open = {{K::MoveTo, {1, 0, 0}, {2, 0, 0}}, {K::LineTo, {3, 0, 0}, {4, 0, 0}}};
  const std::vector<PathCommand> curve = {{K::MoveTo, {1, 0, 0}, {2, 0, 0}}, {K::CubicTo, {3, 5, 7}, {4, 6, 8}}};
  const std::vector<PathCommand> closed = {{K::MoveTo, {1, 0, 0}, {2, 0, 0}},
                                           {K::LineTo, {3, 0, 0}, {4, 0, 0}},
                                           {K::Close, {}, {}},
                                           {K::MoveTo, {9, 0, 0}, {10, 0, 0}},
                                           {K::LineTo, {11, 0, 0}, {12, 0, 0}},
                                           {K::Close, {}, {}}};
  const struct {
    const char* name;
    const std::vector<PathCommand>& outline;
    double x, y;
  } cases[] = {{"open", open, 3, 4}, {"curve", curve, 7, 8}, {"closed", closed, 9, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<OutlineText> prepared = OutlineText::Prepare(c.outline);
    ASSERT_NE(prepared, nullptr);
    EXPECT_FALSE(prepared->Empty());
    EXPECT_EQ(prepared->EndX(), c.x);
    EXPECT_EQ(prepared->EndY(), c.y);
  }
  const std::unique_ptr<OutlineText> none = OutlineText::Prepare({});
  ASSERT_NE(none, nullptr);
  EXPECT_TRUE(none->Empty());
}

// Outlines the form does not take are left to the general rules, and so are pens it does
// not take.
TEST(PathText, PreparedFormRefusesWhatItCannotWriteAlike) {
  using K = PathCommand::Kind;
  const PathCommand move{K::MoveTo, {1, 0, 0}, {1, 0, 0}};
  const PathCommand line{K::LineTo, {2, 0, 0}, {2, 0, 0}};
  const PathCommand close{K::Close, {}, {}};
  const struct {
    const char* name;
    std::vector<PathCommand> outline;
  } refused[] = {
      {"line first", {line, move}},
      {"curve first", {{K::CubicTo, {1, 2, 3}, {1, 2, 3}}}},
      {"line after a close", {move, line, close, line}},
      {"close outside a figure", {move, line, close, close}},
      {"not a number", {move, {K::LineTo, {kNaN, 0, 0}, {1, 0, 0}}}},
      {"infinite", {move, {K::CubicTo, {1, 2, 3}, {1, HUGE_VAL, 3}}}},
      {"too far", {move, {K::LineTo, {1048576, 0, 0}, {1, 0, 0}}}},
  };
  for (const auto& r : refused) EXPECT_EQ(OutlineText::Prepare(r.outline), nullptr) << r.name;

  const struct {
    double x, y;
    bool fits;
  } pens[] = {{0, 0, true},          {-4194304, 4194304, true}, {4194305, 0, false}, {0, -4194305, false},
              {0.5, 0, false},       {0, 1e-9, false},          {kNaN, 0, false},    {0, HUGE_VAL, false}};
  for (const auto& p : pens) EXPECT_EQ(OutlineText::FitsPen(p.x, p.y), p.fits) << p.x << ", " << p.y;
}

TEST(PathText, TheWriterAppendsToTheTextAndCanForgetAnUnflushedPart) {
  std::u16string text = u"<path d=\"";
  {
    PathTextWriter out(text);
    out.Move(1, 2);
    out.Line(3.5, -4.25);
    out.Curve(1, 2, 3, 4, 5, 6);
    out.Close();
  }
  EXPECT_EQ(text, u"<path d=\"M1 2 L3.5 -4.25 C1 2,3 4,5 6 Z ");

  // Many elements pass through the buffer in blocks and all arrive, in order.
  std::u16string many;
  std::u16string expected;
  {
    PathTextWriter out(many);
    for (int i = 0; i < 5000; ++i) {
      out.Curve(i, -i, i + 0.5, i + 0.25, -i - 0.75, 1e8 + i);
      const std::u16string a = Expected(i), b = Expected(-i), c = Expected(i + 0.5), d = Expected(i + 0.25),
                           e = Expected(-i - 0.75), f = Expected(1e8 + i);
      expected += u"C" + a + u" " + b + u"," + c + u" " + d + u"," + e + u" " + f + u" ";
    }
  }
  EXPECT_EQ(many, expected);

  std::u16string kept = u"x";
  {
    PathTextWriter out(kept);
    out.Move(1, 1);
    out.Discard();
    out.Line(2, 2);
  }
  EXPECT_EQ(kept, u"xL2 2 ");
}

}  // namespace
}  // namespace formulant::platform
