// corpus-bench: reads a file of formulas, one per line (LaTeX, or with --mathml one MathML
// document per line), runs one stage on each, and prints one summary line:
//
//   formulas N errors E seconds S per_second R peak_rss_mb M
//
// Stages (--to): parse, layout, svg, png, mathml, mathml-office, omml, latex, latex-classic,
// latex-mathjax, text, native. With --out DIR every output is written as DIR/<line>.<ext>
// and every error as a line of DIR/errors.tsv (line number, message, position). --repeat N
// runs the corpus N times (outputs are written on the first run only). --font NAME and
// --fontsize HALFPOINTS set the equation's font and size (default: the default font at 12 pt,
// 24 half points; 1500 gives 1000 pixels per em at 96 dpi). The time covers the formulas
// only: reading the file and loading fonts and tables come before it.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "atoms/core/documents.h"
#include "atoms/core/mathml_writer_context.h"
#include "atoms/core/omml_writer_context.h"
#include "atoms/core/view_info.h"
#include "atoms/list/math_list.h"
#include "formats/latex/latex_parser.h"
#include "formats/latex/latex_parser_exception.h"
#include "formats/mathml/mathml_parser.h"
#include "foundations/core/equation_properties.h"
#include "foundations/core/math_stream.h"
#include "foundations/fonts/layout_info.h"
#include "foundations/text/unicode.h"
#include "foundations/units/tex_size.h"
#include "platform/device_context.h"
#include "platform/image.h"
#include "platform/xml_document.h"

namespace formulant {
namespace {

enum class TStage { Parse, Layout, Svg, Png, MathML, MathMLOffice, OMML, Latex, LatexClassic, LatexMathJax, Text, Native };

struct TStageName {
  const char* Name;
  TStage Stage;
  const char* Ext;
};

constexpr TStageName kStages[] = {
    {"parse", TStage::Parse, ""},           {"layout", TStage::Layout, "txt"},
    {"svg", TStage::Svg, "svg"},            {"png", TStage::Png, "png"},
    {"mathml", TStage::MathML, "mml"},      {"mathml-office", TStage::MathMLOffice, "mml"},
    {"omml", TStage::OMML, "xml"},          {"latex", TStage::Latex, "tex"},
    {"latex-classic", TStage::LatexClassic, "tex"}, {"latex-mathjax", TStage::LatexMathJax, "tex"},
    {"text", TStage::Text, "txt"},          {"native", TStage::Native, "bin"},
};

struct TOptions {
  std::string Input;
  const TStageName* Stage = &kStages[0];
  bool MathMLInput = false;
  std::string OutDir;
  int Repeat = 1;
  std::string Font;   // empty: the default font
  int FontsizeDouble = 24;
};

// An error of one formula: the message and the 1-based position (0 when there is none).
struct TFormulaError {
  std::string Message;
  int32_t Position = 0;
};

// A stage's output: a text (written as UTF-8) or bytes. Encoding happens only when the output
// is written to a file.
struct TStageOutput {
  std::u16string Text;
  std::string Bytes;
  void Clear() {
    Text.clear();
    Bytes.clear();
  }
  std::string Encoded() const { return Text.empty() ? Bytes : Utf16ToUtf8(Text); }
};

// What the stages share: the layout target and the equation's properties (the default font
// at 12 pt, 96 pixels per inch), made once before the timed loop.
class TStageContext {
 public:
  explicit TStageContext(const TOptions& AOptions) : FImage(1, 1), FDC(FImage.CreateContext()) {
    FProperties.SetFontsizeDouble(AOptions.FontsizeDouble);
    if (!AOptions.Font.empty()) FProperties.SetFontname(Utf8ToUtf16(AOptions.Font));
    FLayout.DC = FDC.get();
    FLayout.PixelsPerInch = 96;
    FLayout.Properties = &FProperties;
  }

  TEquationLayoutInfo& Layout() { return FLayout; }
  TEquationProperties& Properties() { return FProperties; }
  // A converter of many formulas keeps the writers' caches from one formula to the next.
  TMathMLWriterCache& MathMLCache() { return FMathMLCache; }
  TOMMLWriterCache& OMMLCache() { return FOMMLCache; }

 private:
  platform::Image FImage;
  std::unique_ptr<platform::DeviceContext> FDC;
  TEquationProperties FProperties;
  TEquationLayoutInfo FLayout;
  TMathMLWriterCache FMathMLCache;
  TOMMLWriterCache FOMMLCache;
};

void ReadFormula(const std::u16string& text, bool mathml, TMathDocument& document) {
  if (!mathml) {
    ReadLatexInto(text, document.List());
    return;
  }
  platform::XmlDocument xml;
  platform::XmlLoadResult loaded = TMathMLParser::LoadDocument(xml, text);
  if (!loaded) throw EMathParserException(TMathErrorId::meInvalidChar, loaded.message, loaded.column);
  TMathMLParser parser;
  parser.ParseDocument(&xml);
  std::unique_ptr<TMathAtomList> list = parser.ExtractList();
  if (list == nullptr) return;
  list->TransferRootProperties(document.List());
  document.List().AddAtoms(list->ExtractAllAtoms(false, false));
}

// The document's own SVG and image writers (the list's layout and drawing), where this build
// has them; otherwise the stages draw the root list through its view info.
template <typename TDocument>
concept HasDocumentImages = requires(const TDocument& document, TEquationProperties& properties, TTeXSize width) {
  document.AsSVG(false, true, properties, true, width, 1.0, 96, 0);
  document.AsBitmap(properties, true, width, 96, 0);
};

template <typename TDocument>
bool DocumentSvg(const TDocument& document, TEquationProperties& properties, TStageOutput& out) {
  if constexpr (HasDocumentImages<TDocument>) {
    out.Text = document.AsSVG(false, true, properties, true, TTeXSize::Empty(), 1.0, 96, 0);
    return true;
  } else {
    return false;
  }
}

template <typename TDocument>
bool DocumentPng(const TDocument& document, TEquationProperties& properties, TStageOutput& out) {
  if constexpr (HasDocumentImages<TDocument>) {
    const std::unique_ptr<platform::Image> image = document.AsBitmap(properties, true, TTeXSize::Empty(), 96, 0);
    if (image != nullptr && image->Width() > 0 && image->Height() > 0) {
      const std::vector<uint8_t> png = image->PngBytes();
      out.Bytes.assign(png.begin(), png.end());
    }
    return true;
  } else {
    return false;
  }
}

TLayoutData LayoutList(TMathAtomList& list, TEquationLayoutInfo& layout) {
  list.InitViewInfo(layout, {});
  TCustomMathViewInfo* info = list.GetViewInfo();
  info->ResetOffsets();
  return info->CalcLayout(layout, {0, false});
}

std::string FormatInt(int64_t v) { return std::to_string(v); }

// Runs the stage on one formula; the output goes to `out` (bytes).
void RunStage(TStage stage, const std::u16string& text, bool mathml, TStageContext& context, TStageOutput& out) {
  TMathDocument document;
  ReadFormula(text, mathml, document);
  switch (stage) {
    case TStage::Parse:
      break;
    case TStage::Layout: {
      const TLayoutData box = LayoutList(document.List(), context.Layout());
      out.Bytes = "width " + FormatInt(box.Width) + " height " + FormatInt(box.Height) + " depth " + FormatInt(box.Depth) +
                  "\n";
      break;
    }
    case TStage::Svg: {
      if (DocumentSvg(document, context.Properties(), out)) break;
      const TLayoutData box = LayoutList(document.List(), context.Layout());
      TMathStringList defs;
      const std::u16string body = document.List().GetViewInfo()->AsSVG(0, box.Height, context.Layout(), defs);
      std::u16string svg = u"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Utf8ToUtf16(FormatInt(box.Width)) +
                           u"\" height=\"" + Utf8ToUtf16(FormatInt(box.Height + box.Depth)) + u"\">";
      if (!defs.Empty()) {
        svg += u"<defs>";
        for (const std::u16string& d : defs) svg += d;
        svg += u"</defs>";
      }
      svg += body + u"</svg>\n";
      out.Text = std::move(svg);
      break;
    }
    case TStage::Png: {
      if (DocumentPng(document, context.Properties(), out)) break;
      const TLayoutData box = LayoutList(document.List(), context.Layout());
      platform::Image image(std::max(1, box.Width), std::max(1, box.Height + box.Depth));
      image.Fill(0xFFFFFF, 255);
      std::unique_ptr<platform::DeviceContext> dc = image.CreateContext();
      TEquationLayoutInfo draw = context.Layout();
      draw.DC = dc.get();
      dc->SetTextColor(0);
      document.List().GetViewInfo()->Draw(0, box.Height, draw, true, false, {}, false);
      dc.reset();
      const std::vector<uint8_t> png = image.PngBytes();
      out.Bytes.assign(png.begin(), png.end());
      break;
    }
    case TStage::MathML:
    case TStage::MathMLOffice:
      out.Text = document.AsMathML(false, stage == TStage::MathMLOffice, false, &context.MathMLCache());
      break;
    case TStage::OMML:
      out.Text = document.AsOMML(false, true, u"Cambria Math", 24, &context.OMMLCache());
      break;
    case TStage::Latex:
      out.Text = document.AsLatex(TLatexCompartibleMode::lcmNative, false);
      break;
    case TStage::LatexClassic:
      out.Text = document.AsLatex(TLatexCompartibleMode::lcmClassic, false);
      break;
    case TStage::LatexMathJax:
      out.Text = document.AsLatex(TLatexCompartibleMode::lcmMathJax, false);
      break;
    case TStage::Text:
      out.Text = document.AsText();
      break;
    case TStage::Native: {
      TMathWriter writer;
      document.StoreData(writer);
      const TBytes bytes = writer.TakeBytes();
      out.Bytes.assign(bytes.begin(), bytes.end());
      break;
    }
  }
}

bool ParseArgs(int argc, char** argv, TOptions& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "--to") {
      const char* v = value();
      if (v == nullptr) return false;
      options.Stage = nullptr;
      for (const TStageName& s : kStages)
        if (std::strcmp(s.Name, v) == 0) options.Stage = &s;
      if (options.Stage == nullptr) {
        std::cerr << "unknown stage: " << v << "\n";
        return false;
      }
    } else if (arg == "--mathml") {
      options.MathMLInput = true;
    } else if (arg == "--out") {
      const char* v = value();
      if (v == nullptr) return false;
      options.OutDir = v;
    } else if (arg == "--font") {
      const char* v = value();
      if (v == nullptr) return false;
      options.Font = v;
    } else if (arg == "--fontsize") {
      const char* v = value();
      if (v == nullptr || std::atoi(v) <= 0) return false;
      options.FontsizeDouble = std::atoi(v);
    } else if (arg == "--repeat") {
      const char* v = value();
      if (v == nullptr) return false;
      options.Repeat = std::max(1, std::atoi(v));
    } else if (!arg.empty() && arg[0] == '-') {
      std::cerr << "unknown option: " << arg << "\n";
      return false;
    } else {
      options.Input = arg;
    }
  }
  return !options.Input.empty();
}

std::string OneLine(std::string s) {
  for (char& c : s)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return s;
}

int Run(int argc, char** argv) {
  TOptions options;
  if (!ParseArgs(argc, argv, options)) {
    std::cerr << "usage: corpus-bench [--mathml] [--to STAGE] [--out DIR] [--repeat N] [--font NAME]"
                 " [--fontsize HALFPOINTS] FILE\n"
                 "stages: parse layout svg png mathml mathml-office omml latex latex-classic latex-mathjax text native\n";
    return 2;
  }
  std::ifstream in(options.Input, std::ios::binary);
  if (!in) {
    std::cerr << "cannot read " << options.Input << "\n";
    return 2;
  }
  std::vector<std::u16string> formulas;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    formulas.push_back(Utf8ToUtf16(line));
  }
  const bool writeOut = !options.OutDir.empty();
  std::ofstream errors;
  if (writeOut) {
    std::filesystem::create_directories(options.OutDir);
    errors.open(options.OutDir + "/errors.tsv", std::ios::binary);
  }

  TStageContext context(options);
  const TStage stage = options.Stage->Stage;
  // Loads the fonts and tables the stage needs before the clock starts.
  {
    TStageOutput warm;
    try {
      RunStage(stage, options.MathMLInput ? u"<math><mi>x</mi></math>" : u"x^2", options.MathMLInput, context, warm);
    } catch (const std::exception&) {
    }
  }

  int64_t count = 0;
  int64_t errorCount = 0;
  TStageOutput out;
  const auto start = std::chrono::steady_clock::now();
  for (int run = 0; run < options.Repeat; ++run) {
    for (size_t k = 0; k < formulas.size(); ++k) {
      if (formulas[k].empty()) continue;
      ++count;
      out.Clear();
      TFormulaError error;
      bool failed = false;
      try {
        RunStage(stage, formulas[k], options.MathMLInput, context, out);
      } catch (const EMathParserException& e) {
        failed = true;
        error = {e.what(), e.Position()};
      } catch (const std::exception& e) {
        failed = true;
        error = {e.what(), 0};
      }
      if (failed) ++errorCount;
      if (!writeOut || run != 0) continue;
      const std::string number = std::to_string(k + 1);
      if (failed) {
        errors << number << '\t' << OneLine(error.Message) << '\t' << error.Position << '\n';
      } else if (options.Stage->Ext[0] != 0) {
        const std::string bytes = out.Encoded();
        std::ofstream file(options.OutDir + "/" + number + "." + options.Stage->Ext, std::ios::binary);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      }
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  const double peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  std::printf("formulas %lld errors %lld seconds %.3f per_second %.0f peak_rss_mb %.1f\n",
              static_cast<long long>(count), static_cast<long long>(errorCount), seconds,
              seconds > 0 ? static_cast<double>(count) / seconds : 0.0, peakMb);
  return 0;
}

}  // namespace
}  // namespace formulant

int main(int argc, char** argv) { return formulant::Run(argc, argv); }
