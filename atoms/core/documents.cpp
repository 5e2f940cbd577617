#include "atoms/core/documents.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>

#include "atoms/core/atom_stream.h"
#include "atoms/core/mathml_office_operands.h"
#include "atoms/core/mathml_writer_context.h"
#include "atoms/core/omml_empty_arguments.h"
#include "atoms/core/omml_limit_chains.h"
#include "atoms/core/omml_writer_context.h"
#include "atoms/list/formula_lines.h"
#include "atoms/list/list_layout.h"
#include "foundations/core/equation_properties.h"
#include "foundations/fonts/layout_info.h"
#include "foundations/text/math_error.h"
#include "foundations/text/string_list.h"
#include "foundations/writers/latex_text.h"
#include "foundations/writers/classic_fallback_font.h"
#include "foundations/writers/mathml_writer.h"
#include "foundations/writers/writer_text.h"
#include "platform/device_context.h"
#include "platform/image.h"
#include "platform/image_encoders.h"

namespace formulant {

using namespace std::string_view_literals;

bool MathMLAllowEmpty = false;

namespace {

constexpr std::u16string_view kCrLf = u"\r\n";

// The opening tag of a document's math element, after the XML declaration when asked, in a
// text with room for a usual document.
std::u16string MathMLOpen(bool AGenerateXMLHeader, bool ADisplayInline) {
  std::u16string s;
  s.reserve(kRootMathMLReserve);
  if (AGenerateXMLHeader) s += kXmlDeclaration;
  s += u"<math xmlns=\""sv;
  s += kMathMLNamespace;
  s += u"\""sv;
  if (!ADisplayInline) s += u" display=\"block\""sv;
  s += u'>';
  return s;
}

// The body of a document's math element and its closing tag: an empty body is an empty row
// unless empty math elements are allowed.
void AppendMathMLBodyClose(std::u16string& AOut, size_t ABodyStart) {
  if (AOut.size() == ABodyStart && !MathMLAllowEmpty) AOut += u"<mrow></mrow>"sv;
  AOut += u"</math>"sv;
}

// The opening of an OMML root element up to its name (after the XML declaration when asked),
// in a text with room for a usual document; the namespace declarations follow when asked.
std::u16string OMMLOpen(bool AGenerateXMLHeader, std::u16string_view AElement, bool AGenerateNamespaces) {
  // The namespace declarations, made once.
  static const std::u16string kNamespaces =
      JoinText({u" xmlns:m=\"", kOMMLNamespace, u"\" xmlns:w=\"", kWordprocessingMLNamespace, u"\" xmlns:r=\"",
                kRelationshipsNamespace, u"\""});
  std::u16string s;
  s.reserve(kRootOMMLReserve);
  if (AGenerateXMLHeader) s += kXmlDeclaration;
  s += AElement;
  if (AGenerateNamespaces) s += kNamespaces;
  return s;
}

// A root list as the top atom of an OMML formula, in its m:oMath element.
void AppendRootOMML(std::u16string& AOut, TOMMLWriter& AOMML, const TMathAtomList& AList, std::u16string_view AFontname,
                    int32_t AFontsizeDouble) {
  AOut += u"<m:oMath>"sv;
  AList.AppendOMML(AOut, AOMML, false, true, AFontname, AFontsizeDouble);
  AOut += u"</m:oMath>"sv;
}

// The definitions, each followed by a blank (the native and MathJax forms).
std::u16string InlineDefinitions(const TMathStringList& ADefines) {
  std::u16string s;
  for (const std::u16string& define : ADefines) {
    s += define;
    s += u' ';
  }
  return s;
}

// The definitions, each followed by a blank, in front of AFormula (which is taken over).
std::u16string WithInlineDefinitions(const TMathStringList& ADefines, std::u16string&& AFormula) {
  if (ADefines.Empty()) return std::move(AFormula);
  std::u16string s = InlineDefinitions(ADefines);
  s += AFormula;
  return s;
}

// A classic LaTeX document up to and including its definition lines.
std::u16string ClassicDocumentHead(const TMathStringList& ADefines, const TMathStringList& APackages) {
  std::u16string s;
  for (std::u16string_view line : {u"\\documentclass{article}", u"\\usepackage{amsmath}", u"\\usepackage{amssymb}",
                                   u"\\usepackage{unicode-math}", u"\\usepackage[dvipsnames]{xcolor}"}) {
    s += line;
    s += kCrLf;
  }
  // The package of coloured tables goes before that of dashed lines, which builds on it.
  constexpr std::u16string_view kFirst = u"colortbl";
  if (APackages.Contains(kFirst)) s += u"\\usepackage{" + std::u16string(kFirst) + u"}" + std::u16string(kCrLf);
  for (const std::u16string& package : APackages) {
    if (!IsClassicFontNote(package) && package != kFirst)
      s += u"\\usepackage{" + package + u"}" + std::u16string(kCrLf);
  }
  s += ClassicFallbackFontLines(APackages, kCrLf);
  s += u"\\begin{document}";
  s += kCrLf;
  for (const std::u16string& define : ADefines) s += define + std::u16string(kCrLf);
  return s;
}

constexpr std::u16string_view kClassicDocumentEnd = u"\r\n\\end{document}";

// A formula of a classic document in its math environment, unless it opens a display
// environment of its own. A formula that writes nothing takes no line of its own: an empty
// line is a paragraph's end, which LaTeX refuses in math.
std::u16string ClassicFormula(const std::u16string& ALatex, bool ADisplayInline) {
  if (!NeedsMathEnvironment(ALatex)) return ALatex;
  const std::u16string_view environment = ADisplayInline ? u"math" : u"displaymath";
  std::u16string s = u"\\begin{" + std::u16string(environment) + u"}" + std::u16string(kCrLf);
  if (!ALatex.empty()) s += ALatex + std::u16string(kCrLf);
  return s + u"\\end{" + std::u16string(environment) + u"}";
}

// A new list, without owner, holding a copy of ASource.
std::unique_ptr<TMathAtomList> CopyList(const TMathAtomList& ASource) {
  auto list = std::make_unique<TMathAtomList>();
  list->Assign(ASource);
  return list;
}

// A formula nested deeper than the reader reads back is not written: its stream could never
// be opened again.
void RefuseUnreadableDepth(TMathAtomList& ARoot) {
  if (NestingHeight(ARoot) > kMaxAtomNestingDepth) throw EMathException(TMathErrorId::meNestedTooDeeply);
}

// A list read from its data alone (no atom record around it), as a root.
std::unique_ptr<TMathAtomList> LoadRootList(TMathReader& AReader) {
  auto list = std::make_unique<TMathAtomList>();
  TAtomNestingGuard guard;
  list->LoadData(AReader);
  return list;
}

}  // namespace

std::vector<std::u16string> SplitTextLines(std::u16string_view AText) {
  std::vector<std::u16string> lines;
  size_t start = 0;
  while (start < AText.size()) {
    size_t end = start;
    while (end < AText.size() && AText[end] != u'\r' && AText[end] != u'\n') ++end;
    lines.emplace_back(AText.substr(start, end - start));
    if (end < AText.size() && AText[end] == u'\r') ++end;
    if (end < AText.size() && AText[end] == u'\n') ++end;
    start = end;
  }
  return lines;
}

// ---- one formula ----

TMathDocument::TMathDocument() : FList(std::make_unique<TMathAtomList>()) {}

TMathDocument::~TMathDocument() = default;

std::unique_ptr<TMathDocument> TMathDocument::NewInstance() const { return std::make_unique<TMathDocument>(); }

void TMathDocument::Clear() { FList->DeleteRange(0, FList->Count()); }

std::unique_ptr<TMathAtomList> TMathDocument::ExtractList() {
  return std::exchange(FList, std::make_unique<TMathAtomList>());
}

void TMathDocument::SetRootList(std::unique_ptr<TMathAtomList> AList) {
  if (AList && AList->IsRoot()) FList = std::move(AList);
}

void TMathDocument::Assign(const TMathBaseDocument& ASource) {
  if (&ASource == this) return;
  if (const auto* document = dynamic_cast<const TMathDocument*>(&ASource)) {
    Clear();
    FList->Assign(*document->FList);
    FText = document->FText;
    return;
  }
  const auto* paragraphs = dynamic_cast<const TMathParaDocument*>(&ASource);
  if (!paragraphs) return;
  Clear();
  if (paragraphs->Count() == 1) {
    FList->Assign(*paragraphs->GetList(0));
    return;
  }
  for (const auto& paragraph : paragraphs->Lists()) {
    std::unique_ptr<TMathAtomList> list = CopyList(*paragraph);
    for (TMathAtomRootProperty property :
         {TMathAtomRootProperty::mrpStyle, TMathAtomRootProperty::mrpColor, TMathAtomRootProperty::mrpBackground})
      list->SetRootProperty(property, true, {TRootPropertyPart::rppUseParent}, {});
    FList->AddAtom(std::move(list));
  }
}

void TMathDocument::StoreData(TMathWriter& AWriter) const {
  RefuseUnreadableDepth(*FList);
  FList->StoreData(AWriter);
  AWriter.WriteString(FText);
}

void TMathDocument::LoadData(TMathReader& AReader) {
  std::unique_ptr<TMathAtomList> list = LoadRootList(AReader);
  std::u16string text = AReader.ReadString();
  FList = std::move(list);
  FText = std::move(text);
}

size_t TMathDocument::SizeOfData() const { return FList->SizeOfData() + SizeOfWriterString(FText); }

std::u16string TMathDocument::AsLatex(TLatexCompartibleMode CompartibleMode, bool ADisplayInline) const {
  TMathStringList defines;
  TMathStringList packages;
  std::u16string latex = FList->ToLatex(false, CompartibleMode, defines, packages);
  switch (CompartibleMode) {
    case TLatexCompartibleMode::lcmNative: {
      std::u16string s = WithInlineDefinitions(defines, std::move(latex));
      StripOuterBraces(s);
      return s;
    }
    case TLatexCompartibleMode::lcmMathJax: return WithInlineDefinitions(defines, std::move(latex));
    case TLatexCompartibleMode::lcmClassic: break;
  }
  std::u16string s = ClassicDocumentHead(defines, packages);
  s += ClassicFormula(latex, ADisplayInline);
  s += kClassicDocumentEnd;
  return s;
}

std::u16string TMathDocument::AsMathML(bool AGenerateXMLHeader, bool AOfficeStyle, bool ADisplayInline,
                                       TMathMLWriterCache* ACache) const {
  std::u16string s = MathMLOpen(AGenerateXMLHeader, ADisplayInline);
  const size_t bodyStart = s.size();
  TMathMLWriter writer(AOfficeStyle, ACache);
  writer.SetTop(FList.get(), false);
  FList->AppendMathML(s, false, writer);
  if (AOfficeStyle) GiveOfficeBigOperatorsOperands(s, bodyStart);
  AppendMathMLBodyClose(s, bodyStart);
  return s;
}

std::u16string TMathDocument::AsOMML(bool AGenerateXMLHeader, bool AGenerateNamespaces, std::u16string_view AFontname,
                                     int32_t AFontsizeDouble, TOMMLWriterCache* ACache) const {
  std::u16string s = OMMLOpen(AGenerateXMLHeader, u"<m:oMath"sv, AGenerateNamespaces);
  s += u'>';
  const size_t body = s.size();
  TOMMLWriter writer(nullptr, ACache);
  // Office suites draw a break inside a formula as nothing: the lines of a formula that breaks
  // are the rows of an equation array.
  const std::vector<std::unique_ptr<TMathDocument>> lines = FormulaLines(*this);
  if (lines.size() <= 1) {
    (lines.empty() ? *FList : lines.front()->List()).AppendOMML(s, writer, false, true, AFontname, AFontsizeDouble);
  } else {
    s += u"<m:eqArr>"sv;
    for (const auto& line : lines) {
      s += u"<m:e>"sv;
      line->List().AppendOMML(s, writer, false, true, AFontname, AFontsizeDouble);
      s += u"</m:e>"sv;
    }
    s += u"</m:eqArr>"sv;
  }
  GroupChainedOMMLLimits(s, body);
  FillEmptyOMMLArguments(s, body);
  s += u"</m:oMath>"sv;
  return s;
}

std::u16string TMathDocument::AsText() const { return FList->ToText(); }

// ---- images ----

namespace {

// The resolution of a display when none is given.
constexpr int32_t kScreenDpi = 96;

// The room made at once for a formula's SVG text: what a formula of a few dozen glyphs takes.
constexpr size_t kFormulaSvgReserve = 8192;

// A copy of a root list, laid out with the extent that takes in all its ink.
struct TLaidOutCopy {
  explicit TLaidOutCopy(const TMathAtomList& ASource) : List(std::make_unique<TMathAtomList>()) {
    List->Assign(ASource);
  }
  void LayOut(const TEquationLayoutInfo& ALayoutInfo, bool AIntifityWidth, const TTeXSize& AMaxWidth);

  std::unique_ptr<TMathAtomList> List;
  int32_t Left = 0;    // x of the extent's left edge (0 or less)
  int32_t Width = 0;   // from Left to the right edge
  int32_t Height = 0;  // above the first baseline
  int32_t Depth = 0;   // below the first baseline
  bool HasArea() const { return Width > 0 && SaturatingAdd(Height, Depth) > 0; }
};

void TLaidOutCopy::LayOut(const TEquationLayoutInfo& ALayoutInfo, bool AIntifityWidth, const TTeXSize& AMaxWidth) {
  TLayoutData box;
  TRect ink;
  List->GetListViewInfo()->PrepareList(ALayoutInfo, AIntifityWidth, AMaxWidth, box, ink);
  Left = std::min(ink.Left, 0);
  const int32_t right = std::max(ink.Right, box.Width);
  Height = SaturatingSub(0, std::min(ink.Top, SaturatingSub(0, box.Height)));
  Depth = std::max(ink.Bottom, box.Depth);
  Width = SaturatingSub(right, Left);
}

// A side of an image: the content plus a gap on both sides, refused beyond what an image
// can hold.
int32_t ImageSide(int32_t AContent, int32_t AGap) {
  const int64_t side = int64_t{AContent} + 2 * int64_t{std::max(AGap, 0)};
  if (side > platform::Image::kMaxSide) throw EMathException(u"The formula is too large for an image");
  return static_cast<int32_t>(side);
}

void AppendInt64(std::u16string& AText, int64_t AValue) {
  char digits[24];
  const char* const end = std::to_chars(digits, digits + sizeof digits, AValue).ptr;
  for (const char* digit = digits; digit != end; ++digit) AText += static_cast<char16_t>(*digit);
}

}  // namespace

std::unique_ptr<platform::Image> TMathDocument::AsBitmap(TEquationProperties& AProperties, bool AIntifityWidth,
                                                         const TTeXSize& AMaxWidth, int32_t ADpi, int32_t AGap,
                                                         const std::function<bool(int32_t, int32_t)>& AAccept) const {
  // The layout measures on a scratch context; the image is made once its size is known.
  platform::Image scratch(1, 1);
  std::unique_ptr<platform::DeviceContext> measure = scratch.CreateContext();
  TEquationLayoutInfo layout;
  layout.DC = measure.get();
  layout.PixelsPerInch = ADpi > 0 ? ADpi : kScreenDpi;
  layout.Properties = &AProperties;
  TLaidOutCopy copy(*FList);
  copy.LayOut(layout, AIntifityWidth, AMaxWidth);
  if (!copy.HasArea()) return std::make_unique<platform::Image>(0, 0);

  const int32_t gap = std::max(AGap, 0);
  const int32_t width = ImageSide(copy.Width, gap);
  const int32_t height = ImageSide(SaturatingAdd(copy.Height, copy.Depth), gap);
  if (AAccept && !AAccept(width, height)) return nullptr;
  // No picture of more pixels than an image file holds is made: they alone would take gigabytes.
  if (int64_t{width} * height > platform::kMaxBitmapPixels) throw EMathException(u"The formula is too large for an image");
  auto image = std::make_unique<platform::Image>(width, height);
  const TColor background = AProperties.GetBackgroundColor();
  image->Fill(ColorToRGB(background == clNone || background == clDefault ? clWhite : background));
  std::unique_ptr<platform::DeviceContext> dc = image->CreateContext();
  dc->SetTextColor(ColorToRGB(AProperties.GetTextColor()));
  layout.DC = dc.get();
  copy.List->GetListViewInfo()->DrawList(gap - copy.Left, gap + copy.Height, layout);
  return image;
}

std::u16string TMathDocument::AsSVG(bool AGenerateXMLHeader, bool AGenerateSVGTag, TEquationProperties& AProperties,
                                    bool AIntifityWidth, const TTeXSize& AMaxWidth, double AScale, int32_t ADpi,
                                    int32_t AGap) const {
  platform::Image scratch(1, 1);
  std::unique_ptr<platform::DeviceContext> dc = scratch.CreateContext();
  TEquationLayoutInfo layout;
  layout.DC = dc.get();
  const int32_t basePpi = ADpi > 0 ? ADpi : kScreenDpi;
  layout.PixelsPerInch = SvgPixelsPerInch(basePpi, AScale);
  layout.Properties = &AProperties;

  std::u16string text = AGenerateXMLHeader ? std::u16string(kXmlDeclaration) : std::u16string();
  TLaidOutCopy copy(*FList);
  TMathAtomList* const lists[] = {copy.List.get()};
  copy.LayOut(layout, AIntifityWidth, AIntifityWidth ? AMaxWidth : ScaledWidthLimit(AMaxWidth, layout, basePpi, lists));
  if (!copy.HasArea()) return text;
  const int32_t gap = std::max(AGap, 0);
  const int64_t width = int64_t{copy.Width} + 2 * gap;
  const int64_t height = int64_t{copy.Height} + copy.Depth + 2 * gap;
  // The paths are written straight into the document's text, which gets room for a usual
  // formula at once.
  text.reserve(kFormulaSvgReserve);
  const size_t defsAt = StartSvgDocument(text, AGenerateSVGTag, width, height);
  TMathStringList defs;
  copy.List->GetListViewInfo()->AppendSVG(gap - copy.Left, gap + copy.Height, layout, defs, text);
  FinishSvgDocument(text, defsAt, AGenerateSVGTag, defs);
  return text;
}

int32_t SvgPixelsPerInch(int32_t ABasePpi, double AScale) {
  if (AScale == 1 || !std::isfinite(AScale) || AScale <= 0) return ABasePpi;
  return static_cast<int32_t>(std::clamp(std::nearbyint(ABasePpi * AScale), 1.0, 1.0e6));
}

namespace {

// The width of the widest of the lists laid out without a width limit.
int32_t UnbrokenWidth(std::span<TMathAtomList* const> ALists, const TEquationLayoutInfo& ALayoutInfo) {
  int32_t width = 0;
  for (TMathAtomList* list : ALists) {
    TLayoutData box;
    TRect ink;
    list->GetListViewInfo()->PrepareList(ALayoutInfo, true, TTeXSize::Empty(), box, ink);
    width = std::max(width, box.Width);
  }
  return width;
}

}  // namespace

TTeXSize ScaledWidthLimit(const TTeXSize& AMaxWidth, const TEquationLayoutInfo& ALayoutInfo, int32_t ABasePpi,
                          std::span<TMathAtomList* const> ALists) {
  if (ABasePpi <= 0 || ABasePpi == ALayoutInfo.PixelsPerInch) return AMaxWidth;
  // The limit as the layout at the base resolution sees it.
  TEquationLayoutInfo base = ALayoutInfo;
  base.PixelsPerInch = ABasePpi;
  const int32_t limit = std::max(0, AMaxWidth.DefaultSize(base));
  if (limit == 0) return TTeXSize::GetSize(0, TSizeDimension::sdPixel);
  // Then as much wider as the formula is here: about the ratio of the resolutions, but glyph
  // metrics round to whole pixels at each. Rounded down, a formula fits here exactly when it
  // fits at the base resolution.
  const int32_t baseWidth = UnbrokenWidth(ALists, base);
  const int32_t width = UnbrokenWidth(ALists, ALayoutInfo);
  const double pixels = baseWidth > 0 && width > 0 ? static_cast<double>(limit) * width / baseWidth
                                                   : static_cast<double>(limit) * ALayoutInfo.PixelsPerInch / ABasePpi;
  return TTeXSize::GetSize(std::min(std::floor(pixels), double{INT32_MAX}), TSizeDimension::sdPixel);
}

size_t StartSvgDocument(std::u16string& AText, bool AGenerateSVGTag, int64_t AWidth, int64_t AHeight) {
  if (AGenerateSVGTag) {
    AText += u"<svg version=\"1.1\" xmlns=\"http://www.w3.org/2000/svg\" "
             u"xmlns:xlink=\"http://www.w3.org/1999/xlink\" ";
    AText += u"width=\"";
    AppendInt64(AText, AWidth);
    AText += u"\" height=\"";
    AppendInt64(AText, AHeight);
    AText += u"\" viewBox=\"0 0 ";
    AppendInt64(AText, AWidth);
    AText += u' ';
    AppendInt64(AText, AHeight);
    AText += u"\">";
  }
  return AText.size();
}

void FinishSvgDocument(std::u16string& AText, size_t ADefsAt, bool AGenerateSVGTag, const TMathStringList& ADefs) {
  if (!ADefs.Empty()) {
    std::u16string defs = u"<defs>";
    for (const std::u16string& def : ADefs) defs += def;
    defs += u"</defs>";
    AText.insert(ADefsAt, defs);
  }
  if (AGenerateSVGTag) AText += u"</svg>";
}

std::u16string SvgDocumentBody(bool AGenerateSVGTag, int64_t AWidth, int64_t AHeight, const TMathStringList& ADefs,
                               std::u16string_view APaths) {
  std::u16string text;
  size_t size = APaths.size() + 256;
  for (const std::u16string& def : ADefs) size += def.size();
  text.reserve(size);
  const size_t defsAt = StartSvgDocument(text, AGenerateSVGTag, AWidth, AHeight);
  text += APaths;
  FinishSvgDocument(text, defsAt, AGenerateSVGTag, ADefs);
  return text;
}

// ---- paragraphs ----

TMathParaDocument::TMathParaDocument() = default;

TMathParaDocument::~TMathParaDocument() = default;

TMathAtomList* TMathParaDocument::GetList(int32_t AIndex) const {
  return AIndex >= 0 && AIndex < Count() ? FLists[AIndex].get() : nullptr;
}

bool TMathParaDocument::AddList(std::unique_ptr<TMathAtomList>&& AList) {
  if (!AList || !AList->IsRoot()) return false;
  FLists.push_back(std::move(AList));
  return true;
}

void TMathParaDocument::Clear() { FLists.clear(); }

void TMathParaDocument::Assign(const TMathBaseDocument& ASource) {
  if (&ASource == this) return;
  if (const auto* paragraphs = dynamic_cast<const TMathParaDocument*>(&ASource)) {
    Clear();
    FCentered = paragraphs->FCentered;
    FTexts = paragraphs->FTexts;
    for (const auto& paragraph : paragraphs->FLists) FLists.push_back(CopyList(*paragraph));
    return;
  }
  const auto* document = dynamic_cast<const TMathDocument*>(&ASource);
  if (!document) return;
  Clear();
  FCentered = true;
  FLists.push_back(CopyList(document->List()));
  FTexts = {document->Text()};
}

std::u16string TMathParaDocument::TextsAsString() const {
  std::u16string s;
  for (const std::u16string& text : FTexts) s += text + std::u16string(kCrLf);
  return s;
}

void TMathParaDocument::StoreData(TMathWriter& AWriter) const {
  AWriter.WriteInteger(Count());
  for (const auto& list : FLists) RefuseUnreadableDepth(*list);
  for (const auto& list : FLists) list->StoreData(AWriter);
  AWriter.WriteBoolean(FCentered);
  AWriter.WriteString(TextsAsString());
}

void TMathParaDocument::LoadData(TMathReader& AReader) {
  const int32_t count = ReadItemCount(AReader);
  std::vector<std::unique_ptr<TMathAtomList>> lists;
  lists.reserve(count);
  for (int32_t i = 0; i < count; ++i) lists.push_back(LoadRootList(AReader));
  const bool centered = AReader.ReadBoolean();
  std::vector<std::u16string> texts = SplitTextLines(AReader.ReadString());
  FLists = std::move(lists);
  FCentered = centered;
  FTexts = std::move(texts);
}

size_t TMathParaDocument::SizeOfData() const {
  size_t size = SizeOfWriterInteger(Count()) + SizeOfWriterBoolean() + SizeOfWriterString(TextsAsString());
  for (const auto& list : FLists) size += list->SizeOfData();
  return size;
}

std::u16string TMathParaDocument::AsLatex(TLatexCompartibleMode CompartibleMode, bool ADisplayInline) const {
  if (FLists.empty()) return {};
  TMathStringList defines;
  TMathStringList packages;
  std::vector<std::u16string> formulas;
  formulas.reserve(FLists.size());
  for (const auto& list : FLists) {
    std::u16string latex = list->ToLatex(false, CompartibleMode, defines, packages);
    if (CompartibleMode == TLatexCompartibleMode::lcmNative) StripOuterBraces(latex);
    formulas.push_back(std::move(latex));
  }
  auto join = [&](std::u16string_view ASeparator) {
    std::u16string s;
    for (size_t i = 0; i < formulas.size(); ++i) {
      if (i > 0) s += ASeparator;
      s += formulas[i];
    }
    return s;
  };
  switch (CompartibleMode) {
    case TLatexCompartibleMode::lcmNative: return join(kCrLf);
    case TLatexCompartibleMode::lcmMathJax: return WithInlineDefinitions(defines, join(u" \\\\ "));
    case TLatexCompartibleMode::lcmClassic: break;
  }
  std::u16string s = ClassicDocumentHead(defines, packages);
  for (const std::u16string& formula : formulas) {
    s += ClassicFormula(formula, ADisplayInline);
    s += kCrLf;
  }
  s += kClassicDocumentEnd;
  return s;
}

std::u16string TMathParaDocument::AsMathML(bool AGenerateXMLHeader, bool AOfficeStyle, bool ADisplayInline,
                                           TMathMLWriterCache* ACache) const {
  std::u16string s = MathMLOpen(AGenerateXMLHeader, ADisplayInline);
  const size_t bodyStart = s.size();
  TMathMLWriter writer(AOfficeStyle, ACache);
  for (size_t i = 0; i < FLists.size(); ++i) {
    if (i > 0) s += u"<mspace linebreak=\"newline\"></mspace>"sv;
    s += u"<mrow>"sv;
    writer.SetTop(FLists[i].get(), false);
    FLists[i]->AppendMathML(s, false, writer);
    s += u"</mrow>"sv;
  }
  if (AOfficeStyle) GiveOfficeBigOperatorsOperands(s, bodyStart);
  AppendMathMLBodyClose(s, bodyStart);
  return s;
}

std::u16string TMathParaDocument::AsOMML(bool AGenerateXMLHeader, bool AGenerateNamespaces, std::u16string_view AAlign,
                                         std::u16string_view AFontname, int32_t AFontsizeDouble,
                                         TOMMLWriterCache* ACache) const {
  std::u16string s = OMMLOpen(AGenerateXMLHeader, u"<m:oMathPara"sv, AGenerateNamespaces);
  s += u"><m:oMathParaPr><m:jc m:val=\""sv;
  s += EscapeXmlText(AAlign);
  s += u"\"/></m:oMathParaPr>"sv;
  const size_t body = s.size();
  TOMMLWriter writer(nullptr, ACache);
  for (const auto& list : FLists) AppendRootOMML(s, writer, *list, AFontname, AFontsizeDouble);
  GroupChainedOMMLLimits(s, body);
  FillEmptyOMMLArguments(s, body);
  s += u"</m:oMathPara>"sv;
  return s;
}

std::u16string TMathParaDocument::AsText() const {
  std::u16string s;
  for (const auto& list : FLists) {
    if (!s.empty()) s += kCrLf;
    s += list->ToText();
  }
  return s;
}

}  // namespace formulant
