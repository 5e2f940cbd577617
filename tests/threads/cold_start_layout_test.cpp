// Layout, drawing, SVG and bitmaps, and the text exports (MathML in both flavours, OMML,
// LaTeX, text) from several threads at once, in a process that has laid out and written
// nothing before: the font managers and the writers' tables start on the threads, and each
// later round brings
// characters, pixel sizes and fonts that no thread has measured yet, so the manager registry,
// the font library and every glyph, string and outline cache are filled while other threads
// read them. Every output must equal the same export made alone afterwards; a thread that
// sees a half-started manager gets an empty picture, and a shared cache or shaping buffer
// shows as a crash, a sanitizer report or a different picture.
//
// This file is its own test program with one case: nothing may be laid out in the process
// before the threads start.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <exception>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "atoms/core/documents.h"
#include "formats/latex/latex_parser.h"
#include "foundations/core/equation_properties.h"
#include "foundations/fonts/equation_manager.h"
#include "foundations/text/utf16.h"
#include "foundations/units/tex_size.h"
#include "platform/image.h"

namespace formulant {
namespace {

enum class TOutput : uint8_t { Svg, Bitmap, MathML, MathMLOffice, OMML, Latex, Text };

// One export: which document, as what, in which font (the equation's default when null), at
// which size and resolution.
struct TJob {
  size_t Document = 0;
  TOutput Output = TOutput::Svg;
  const char16_t* Font = nullptr;
  int32_t FontsizeDouble = 20;
  int32_t Dpi = 96;
};

// What an export gave: the SVG or other text, or the image's size and pixels, or the message
// of what it raised.
struct TResult {
  std::u16string Text;  // SVG or the text export
  int32_t Width = -1;
  int32_t Height = -1;
  std::vector<uint8_t> Pixels;
  std::string Error;

  bool operator==(const TResult&) const = default;
};

std::unique_ptr<TMathDocument> DocumentOf(std::u16string_view ALatex) {
  auto document = std::make_unique<TMathDocument>();
  ReadLatexInto(ALatex, document->List());
  return document;
}

TResult Export(const TMathDocument& ADocument, const TJob& AJob) {
  TResult result;
  try {
    TEquationProperties properties;
    if (AJob.Font) properties.SetFontname(AJob.Font);
    properties.SetFontsizeDouble(AJob.FontsizeDouble);
    switch (AJob.Output) {
      case TOutput::Svg:
        result.Text = ADocument.AsSVG(false, true, properties, true, TTeXSize::Empty(), 1, AJob.Dpi, 2);
        return result;
      case TOutput::MathML:
      case TOutput::MathMLOffice:
        result.Text = ADocument.AsMathML(true, AJob.Output == TOutput::MathMLOffice, false);
        return result;
      case TOutput::OMML:
        result.Text = ADocument.AsOMML(true, true, AJob.Font ? AJob.Font : kDefaultMathFontName, AJob.FontsizeDouble);
        return result;
      case TOutput::Latex:
        result.Text = ADocument.AsLatex(TLatexCompartibleMode::lcmNative, false);
        return result;
      case TOutput::Text:
        result.Text = ADocument.AsText();
        return result;
      case TOutput::Bitmap:
        break;
    }
    const std::unique_ptr<platform::Image> image =
        ADocument.AsBitmap(properties, true, TTeXSize::Empty(), AJob.Dpi, 2);
    result.Width = image->Width();
    result.Height = image->Height();
    const size_t row = static_cast<size_t>(image->Width()) * 4;
    for (int32_t y = 0; y < image->Height(); ++y) {
      const uint8_t* data = image->Data() + static_cast<size_t>(y) * image->Stride();
      result.Pixels.insert(result.Pixels.end(), data, data + row);
    }
  } catch (const std::exception& e) {
    result.Error = e.what();
  }
  return result;
}

// The jobs run each on a thread of its own, all released at once.
std::vector<TResult> ExportTogether(const std::vector<std::unique_ptr<TMathDocument>>& ADocuments,
                                    const std::vector<TJob>& AJobs) {
  std::vector<TResult> results(AJobs.size());
  std::latch start(static_cast<std::ptrdiff_t>(AJobs.size()));
  std::vector<std::thread> threads;
  for (size_t i = 0; i < AJobs.size(); ++i) {
    threads.emplace_back([&, i] {
      start.arrive_and_wait();
      results[i] = Export(*ADocuments[AJobs[i].Document], AJobs[i]);
    });
  }
  for (std::thread& t : threads) t.join();
  return results;
}

// Whether the export gave something: an SVG with a path, a text of the formula, or an image
// with a pixel that is not the white background.
bool HasInk(const TResult& AResult, TOutput AOutput) {
  if (!AResult.Error.empty()) return false;
  if (AOutput == TOutput::Svg) return AResult.Text.find(u"<path") != std::u16string::npos;
  if (AOutput != TOutput::Bitmap) return AResult.Text.size() > 1;
  for (size_t i = 0; i + 3 < AResult.Pixels.size(); i += 4) {
    uint32_t pixel;
    std::memcpy(&pixel, &AResult.Pixels[i], 4);
    if ((pixel & 0xFFFFFF) != 0xFFFFFF) return true;
  }
  return false;
}

// A formula of twelve characters from AFirst on, in scripts, a fraction, a radical with a
// degree and an overline: each part is measured at its own size.
std::u16string FormulaOfRange(uint32_t AFirst) {
  std::u16string c[12];
  for (uint32_t k = 0; k < 12; ++k) c[k] = UCS4ToString(AFirst + k);
  return c[0] + u"^{" + c[1] + c[2] + u"}_{" + c[3] + u"}+\\frac{" + c[4] + c[5] + u"}{" + c[6] + u"}+\\sqrt[" +
         c[7] + u"]{" + c[8] + c[9] + u"}+\\overline{" + c[10] + c[11] + u"}";
}

// Math alphabets, Greek, letterlike symbols, operators, arrows and shapes: three ranges a
// round, none of them measured by an earlier round.
constexpr uint32_t kRanges[] = {
    0x1D400, 0x1D434, 0x1D468,  // bold, italic and bold italic letters
    0x1D49C, 0x1D504, 0x1D538,  // script, fraktur and double-struck letters
    0x1D5A0, 0x1D670, 0x1D6A8,  // sans-serif and monospace letters, bold Greek
    0x2200,  0x2A00,  0x2190,   // operators and arrows
    0x27F0,  0x2900,  0x2980,   // more arrows and delimiters
    0x0391,  0x2100,  0x25A0,   // Greek, letterlike symbols, geometric shapes
};

// The font of each round: the equation's default first, then math fonts no earlier round
// used (a font that is not installed gives the default again).
const char16_t* const kRoundFonts[] = {nullptr, u"STIX Math", u"Asana Math", u"TeX Gyre Pagella Math",
                                       u"DejaVu Math TeX Gyre", u"Latin Modern Math"};

TEST(ThreadsFromColdStart, ExportsOnSeveralThreadsEqualTheSameExportsMadeAlone) {
  std::vector<std::unique_ptr<TMathDocument>> documents;
  documents.push_back(DocumentOf(u"\\frac{a+b}{\\sqrt{x^2+y^2}}+\\sum_{i=1}^{n} i^{3}"));
  documents.push_back(DocumentOf(u"\\left(\\int_0^\\infty e^{-x^2}\\,dx\\right)^2=\\frac{\\pi}{4}"));
  documents.push_back(DocumentOf(u"\\begin{pmatrix}\\alpha&\\beta\\\\\\gamma&\\delta\\end{pmatrix}\\cdot\\vec{v}"));

  struct TRun {
    std::vector<TJob> Jobs;
    std::vector<TResult> Results;
  };
  std::vector<TRun> runs;
  // Cold: two threads on one document, two on others, SVG and bitmaps, and every text
  // export of each document beside them.
  {
    TRun cold;
    cold.Jobs = {{0, TOutput::Svg}, {0, TOutput::Svg}, {1, TOutput::Bitmap}, {2, TOutput::Svg}};
    for (size_t document = 0; document < documents.size(); ++document) {
      for (TOutput output : {TOutput::MathML, TOutput::MathMLOffice, TOutput::OMML, TOutput::Latex, TOutput::Text}) {
        cold.Jobs.push_back({document, output});
      }
    }
    cold.Results = ExportTogether(documents, cold.Jobs);
    runs.push_back(std::move(cold));
  }
  // Warm: rounds of new characters at new sizes, in a font of the round, on two or three threads.
  constexpr size_t kRounds = std::size(kRanges) / 3;
  for (size_t round = 0; round < kRounds; ++round) {
    const size_t first = documents.size();
    for (size_t k = 0; k < 3; ++k) documents.push_back(DocumentOf(FormulaOfRange(kRanges[round * 3 + k])));
    const char16_t* font = kRoundFonts[round % std::size(kRoundFonts)];
    const auto size = static_cast<int32_t>(20 + 3 * round);
    const auto dpi = static_cast<int32_t>(96 + 11 * round);
    TRun warm;
    if (round % 2 == 0) {
      warm.Jobs = {{first, TOutput::Svg, font, size, dpi},
                   {first, TOutput::Bitmap, font, size, dpi},
                   {first + 1, TOutput::Svg, font, size + 1, dpi + 5}};
    } else {
      warm.Jobs = {{first, TOutput::Svg, font, size, dpi}, {first + 2, TOutput::Bitmap, font, size, dpi + 3}};
    }
    warm.Results = ExportTogether(documents, warm.Jobs);
    runs.push_back(std::move(warm));
  }

  // Alone, afterwards: every export again on this thread only.
  for (size_t r = 0; r < runs.size(); ++r) {
    for (size_t j = 0; j < runs[r].Jobs.size(); ++j) {
      const TJob& job = runs[r].Jobs[j];
      SCOPED_TRACE("run " + std::to_string(r) + ", job " + std::to_string(j) + ", document " +
                   std::to_string(job.Document) + ", output " + std::to_string(static_cast<int>(job.Output)));
      const TResult alone = Export(*documents[job.Document], job);
      EXPECT_TRUE(HasInk(alone, job.Output)) << alone.Error;
      const TResult& together = runs[r].Results[j];
      EXPECT_EQ(together.Error, alone.Error);
      EXPECT_EQ(together.Width, alone.Width);
      EXPECT_EQ(together.Height, alone.Height);
      EXPECT_TRUE(together == alone) << "text of " << together.Text.size() << " characters against "
                                     << alone.Text.size() << " made alone";
    }
  }
}

}  // namespace
}  // namespace formulant
