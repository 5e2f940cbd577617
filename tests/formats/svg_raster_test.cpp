// The SVG and the bitmap of a formula show the same picture: the SVG is rasterised by
// rsvg-convert (an external program; the tests skip without it) and compared with the bitmap
// drawn at the same resolution. Anti-aliasing differs between the two renderers, so the ink
// is compared as a mask with a threshold, a few per cent of edge pixels may differ, and the
// ink bounding boxes must agree within a pixel. FORMULANT_KEEP_RASTER=1 keeps the files in
// the temporary directory for a look.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "atoms/core/documents.h"
#include "formats/latex/latex_parser.h"
#include "foundations/core/equation_properties.h"
#include "foundations/units/tex_size.h"
#include "foundations/text/unicode.h"
#include "platform/image.h"

extern char** environ;

namespace formulant {
namespace {

std::string FindRsvgConvert() {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string candidate = dirs.substr(start, end - start) + "/rsvg-convert";
    if (end > start && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return {};
}

// Runs rsvg-convert on the SVG file; true when it wrote the PNG.
bool Rasterise(const std::string& program, const std::string& svgPath, const std::string& pngPath) {
  std::vector<std::string> args = {program, "--format=png", "--output=" + pngPath, svgPath};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// How far a pixel (premultiplied ARGB) composited over the background (0xRRGGBB) is from it:
// the largest channel difference, 0 to 255.
int Darkness(uint32_t pixel, uint32_t background) {
  const int a = static_cast<int>(pixel >> 24);
  int most = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int b = static_cast<int>((background >> shift) & 0xFF);
    const int c = static_cast<int>((pixel >> shift) & 0xFF) + b * (255 - a) / 255;
    most = std::max(most, std::abs(c - b));
  }
  return most;
}

struct TInk {
  std::vector<bool> Mask;
  int Left = 1 << 30, Top = 1 << 30, Right = -1, Bottom = -1;
  int Count = 0;
};

TInk InkOf(const platform::Image& image, uint32_t background, int threshold) {
  TInk ink;
  ink.Mask.resize(static_cast<size_t>(image.Width()) * image.Height());
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      if (Darkness(image.Pixel(x, y), background) < threshold) continue;
      ink.Mask[static_cast<size_t>(y) * image.Width() + x] = true;
      ++ink.Count;
      ink.Left = std::min(ink.Left, x);
      ink.Top = std::min(ink.Top, y);
      ink.Right = std::max(ink.Right, x);
      ink.Bottom = std::max(ink.Bottom, y);
    }
  }
  return ink;
}

struct TRasterCase {
  const char* Name;
  const char* Latex;
};

const TRasterCase kCases[] = {
    {"letters", R"(abc xyz)"},
    {"operators", R"(a+b-c=d\le e)"},
    {"fraction", R"(\frac{a+b}{c})"},
    {"radical", R"(\sqrt{x^2+1}+\sqrt[3]{y})"},
    {"fences", R"(\left(\frac{a}{b}\right)+\left[x\right])"},
    {"bigOperatorLimits", R"(\sum_{i=1}^{n} i^2)"},
    {"matrix", R"(\begin{pmatrix}a&b\\c&d\end{pmatrix})"},
    {"accents", R"(\hat{a}+\vec{v}+\bar{x})"},
    {"boxed", R"(\boxed{a+b})"},
    {"rule", R"(a\rule{20pt}{4pt}b)"},
    {"colour", R"(\color{red}{a+b}c)"},
    {"background", R"(\pagecolor{yellow}{x+y})"},
    // Thin strokes that whole-pixel outlines lose at text sizes.
    {"minusPlusEpsilon", R"(-a+b=\varepsilon\pm\epsilon)"},
};

// Text size (12 pt: one SVG unit a device pixel) and a large one.
constexpr double kSizes[] = {12, 200};

class SvgRaster : public ::testing::TestWithParam<std::tuple<TRasterCase, double>> {
 protected:
  void SetUp() override {
    program_ = FindRsvgConvert();
    if (program_.empty()) GTEST_SKIP() << "rsvg-convert is not installed (Debian package librsvg2-bin)";
    properties_.SetFontname(u"Latin Modern Math");
    const auto& [c, size] = GetParam();
    properties_.SetFontsizeDouble(size);
    const std::string base =
        (std::filesystem::temp_directory_path() / ("formulant_svg_raster_" + std::to_string(::getpid()) + "_" +
                                                   c.Name + "_" + std::to_string(static_cast<int>(size))))
            .string();
    svgPath_ = base + ".svg";
    pngPath_ = base + ".png";
  }
  void TearDown() override {
    if (std::getenv("FORMULANT_KEEP_RASTER")) return;
    std::error_code ec;
    std::filesystem::remove(svgPath_, ec);
    std::filesystem::remove(pngPath_, ec);
  }

  std::string program_, svgPath_, pngPath_;
  TEquationProperties properties_;
};

TEST_P(SvgRaster, SvgRendersLikeTheBitmap) {
  const TRasterCase& c = std::get<0>(GetParam());
  TMathDocument doc;
  ReadLatexInto(Utf8ToUtf16(c.Latex), doc.List());
  ASSERT_FALSE(doc.IsEmpty());

  constexpr int kGap = 4;
  std::unique_ptr<platform::Image> bitmap = doc.AsBitmap(properties_, true, TTeXSize::Empty(), 96, kGap);
  ASSERT_TRUE(bitmap);
  ASSERT_GT(bitmap->Width(), 0);
  const std::u16string svg = doc.AsSVG(true, true, properties_, true, TTeXSize::Empty(), 1, 96, kGap);
  {
    std::ofstream out(svgPath_, std::ios::binary | std::ios::trunc);
    out << Utf16ToUtf8(svg);
  }
  ASSERT_TRUE(Rasterise(program_, svgPath_, pngPath_)) << Utf16ToUtf8(svg);
  std::unique_ptr<platform::Image> raster = platform::Image::LoadPng(pngPath_);
  ASSERT_TRUE(raster);
  ASSERT_EQ(raster->Width(), bitmap->Width());
  ASSERT_EQ(raster->Height(), bitmap->Height());

  if (std::getenv("FORMULANT_KEEP_RASTER")) bitmap->WritePng(pngPath_ + ".bitmap.png");
  // The SVG has no page background: compare both over the bitmap's.
  const uint32_t background = bitmap->Pixel(0, 0) & 0xFFFFFF;
  constexpr int kThreshold = 128;
  const TInk a = InkOf(*bitmap, background, kThreshold);
  const TInk b = InkOf(*raster, background, kThreshold);
  ASSERT_GT(a.Count, 0);
  ASSERT_GT(b.Count, 0) << Utf16ToUtf8(svg);
  EXPECT_NEAR(a.Left, b.Left, 1);
  EXPECT_NEAR(a.Top, b.Top, 1);
  EXPECT_NEAR(a.Right, b.Right, 1);
  EXPECT_NEAR(a.Bottom, b.Bottom, 1);

  int differing = 0;
  for (size_t i = 0; i < a.Mask.size(); ++i) differing += a.Mask[i] != b.Mask[i];
  // A few per cent of the ink may lie on edges that the two renderers round differently.
  EXPECT_LE(differing, std::max(6, (a.Count + b.Count) / 2 * 8 / 100))
      << differing << " of " << a.Count << " / " << b.Count << " ink pixels differ\n"
      << Utf16ToUtf8(svg);

  // The colours of the inked pixels agree too: compare the mean of each channel.
  double sumA[3] = {0, 0, 0}, sumB[3] = {0, 0, 0};
  int both = 0;
  for (int y = 0; y < bitmap->Height(); ++y) {
    for (int x = 0; x < bitmap->Width(); ++x) {
      const size_t i = static_cast<size_t>(y) * bitmap->Width() + x;
      if (!a.Mask[i] || !b.Mask[i]) continue;
      const uint32_t pa = bitmap->Pixel(x, y), pb = raster->Pixel(x, y);
      if ((pa >> 24) != 255 || (pb >> 24) != 255) continue;
      for (int k = 0; k < 3; ++k) {
        sumA[k] += (pa >> (8 * k)) & 0xFF;
        sumB[k] += (pb >> (8 * k)) & 0xFF;
      }
      ++both;
    }
  }
  if (both > 0) {
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(sumA[k] / both, sumB[k] / both, 24) << "channel " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Formulas, SvgRaster, ::testing::Combine(::testing::ValuesIn(kCases), ::testing::ValuesIn(kSizes)),
                         [](const ::testing::TestParamInfo<SvgRaster::ParamType>& info) {
                           return std::string(std::get<0>(info.param).Name) + "At" +
                                  std::to_string(static_cast<int>(std::get<1>(info.param))) + "pt";
                         });

}  // namespace
}  // namespace formulant
