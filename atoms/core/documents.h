// The documents: one formula (a root atom list and the LaTeX text it came from) or several
// paragraphs (root lists with their texts and a centring flag). They are what the editor,
// the clipboard and files exchange: each writes its content as the payload of a block of the
// native stream and reads it back, and each is the entry point of the exports (LaTeX in three
// dialects, MathML in two flavours, OMML, plain text, bitmaps and SVG).
//
// Reading is all or nothing: a payload is read into new lists, which replace the document's
// content only when the whole payload was read; damage raises EMathReadException and leaves
// the document as it was.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "atoms/list/math_list.h"
#include "foundations/writers/latex_dialect.h"
#include "foundations/core/math_stream.h"
#include "foundations/units/tex_size.h"

namespace formulant {

class TEquationProperties;
class TMathMLWriterCache;
class TOMMLWriterCache;
namespace platform {
class Image;
}

// Namespace names the document writers declare.
inline constexpr std::u16string_view kMathMLNamespace = u"http://www.w3.org/1998/Math/MathML";
inline constexpr std::u16string_view kOMMLNamespace = u"http://schemas.openxmlformats.org/officeDocument/2006/math";
inline constexpr std::u16string_view kWordprocessingMLNamespace =
    u"http://schemas.openxmlformats.org/wordprocessingml/2006/main";
inline constexpr std::u16string_view kRelationshipsNamespace =
    u"http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr std::u16string_view kXmlDeclaration = u"<?xml version=\"1.0\" encoding=\"utf-8\"?>";

// When false, the MathML writers put an empty mrow into a math element that would otherwise
// be empty (and the MathML readers take the same view). Nothing in the programs changes it.
extern bool MathMLAllowEmpty;

// An object that writes a payload of the native stream and reads it back.
class TMathBaseClass {
 public:
  virtual ~TMathBaseClass() = default;
  virtual void StoreData(TMathWriter& AWriter) const = 0;
  virtual void LoadData(TMathReader& AReader) = 0;
  virtual size_t SizeOfData() const = 0;
};

class TMathBaseDocument : public TMathBaseClass {
 public:
  // Takes the content of another document; sources of a kind the document does not know
  // change nothing.
  virtual void Assign(const TMathBaseDocument& ASource) = 0;
};

// One formula.
class TMathDocument : public TMathBaseDocument {
 public:
  TMathDocument();
  ~TMathDocument() override;
  // The virtual constructor: a new, empty document of this object's own class.
  virtual std::unique_ptr<TMathDocument> NewInstance() const;

  // The root list: owned, without owner, never nullptr.
  TMathAtomList& List() const { return *FList; }
  // The LaTeX text the formula was made from, when the caller keeps one; the document never
  // derives it.
  const std::u16string& Text() const { return FText; }
  void SetText(std::u16string_view AText) { FText = AText; }

  // Frees every atom of the root list; the text stays.
  void Clear();
  // Hands the root list over to the caller and starts a new, empty one.
  [[nodiscard]] std::unique_ptr<TMathAtomList> ExtractList();
  // Takes AList over as the root list (the old one is freed); nullptr and a list with an
  // owner change nothing.
  void AdoptList(std::unique_ptr<TMathAtomList> AList) { SetRootList(std::move(AList)); }
  bool IsEmpty() const { return FList->IsEmpty(); }

  // From a formula: its list and text. From paragraphs: a single paragraph becomes the root
  // list; several become sub-lists of it that inherit style, colour and background again (the
  // text stays).
  void Assign(const TMathBaseDocument& ASource) override;

  // The payload: the root list's data (without the atom record around it), then the text
  // (String value).
  void StoreData(TMathWriter& AWriter) const override;
  void LoadData(TMathReader& AReader) override;
  size_t SizeOfData() const override;

  // LaTeX in a dialect. Natively and in MathJax the definitions come first, each followed by
  // a blank (natively one pair of braces around the whole is dropped); classic LaTeX gives a
  // whole document with the packages and definitions in its preamble and the formula in a
  // math (ADisplayInline) or displaymath environment unless it opens a display environment
  // of its own.
  std::u16string AsLatex(TLatexCompartibleMode CompartibleMode, bool ADisplayInline) const;
  // A math element (display="block" unless ADisplayInline) holding the root list. A caller
  // that writes many formulas may hand the same cache to each (it changes no output).
  std::u16string AsMathML(bool AGenerateXMLHeader, bool AOfficeStyle, bool ADisplayInline,
                          TMathMLWriterCache* ACache = nullptr) const;
  // An m:oMath element holding the root list, as the top atom with the given font and size
  // (in half points); the cache as for AsMathML.
  std::u16string AsOMML(bool AGenerateXMLHeader, bool AGenerateNamespaces, std::u16string_view AFontname,
                        int32_t AFontsizeDouble, TOMMLWriterCache* ACache = nullptr) const;
  std::u16string AsText() const;

  // The formula drawn on a new image (32-bit ARGB, filled with the properties' background or
  // white), and as SVG. Both lay out a copy of the root list with AProperties and no editor,
  // at ADpi pixels per inch (96 when 0), without a width limit when AIntifityWidth, else
  // wrapping at AMaxWidth; the box is widened to take in all ink and AGap pixels are added
  // on each side. A formula without width or height gives an image of 0 x 0 pixels and no
  // svg element. The SVG is the layout at ADpi drawn AScale times as large: it lays out at
  // ADpi times AScale with the width limit scaled alike, so its lines break where they
  // break at ADpi; with AGenerateSVGTag the paths come in an svg element of that size, with
  // their shared definitions in one defs element.
  // Default colours are the properties' text colour (link colour inside a link). A formula
  // too large for an image raises EMathException. AAccept, when given, is asked about the
  // image's width and height once the formula is laid out, before anything is drawn: a
  // refusal gives nullptr.
  std::unique_ptr<platform::Image> AsBitmap(TEquationProperties& AProperties, bool AIntifityWidth,
                                            const TTeXSize& AMaxWidth, int32_t ADpi, int32_t AGap,
                                            const std::function<bool(int32_t, int32_t)>& AAccept = {}) const;
  std::u16string AsSVG(bool AGenerateXMLHeader, bool AGenerateSVGTag, TEquationProperties& AProperties,
                       bool AIntifityWidth, const TTeXSize& AMaxWidth, double AScale, int32_t ADpi,
                       int32_t AGap) const;

 protected:
  // Puts AList in as the root (the old root is freed); nullptr and a list with an owner are
  // ignored.
  void SetRootList(std::unique_ptr<TMathAtomList> AList);

 private:
  std::unique_ptr<TMathAtomList> FList;
  std::u16string FText;
};

// Several formulas, one per paragraph.
class TMathParaDocument : public TMathBaseDocument {
 public:
  TMathParaDocument();
  ~TMathParaDocument() override;

  int32_t Count() const { return static_cast<int32_t>(FLists.size()); }
  bool IsEmpty() const { return FLists.empty(); }
  // The paragraph at AIndex; nullptr outside 0 .. Count - 1.
  TMathAtomList* GetList(int32_t AIndex) const;
  const std::vector<std::unique_ptr<TMathAtomList>>& Lists() const { return FLists; }
  // Appends a paragraph and takes it over; nullptr and a list that has an owner are refused
  // and stay with the caller.
  bool AddList(std::unique_ptr<TMathAtomList>&& AList);
  // One text per paragraph, kept as the caller sets them.
  std::vector<std::u16string>& Texts() { return FTexts; }
  const std::vector<std::u16string>& Texts() const { return FTexts; }
  bool Centered() const { return FCentered; }
  void SetCentered(bool AValue) { FCentered = AValue; }

  // Frees every paragraph; the texts and the centring stay.
  void Clear();
  // From paragraphs: everything. From a formula: one paragraph and one text, centred.
  void Assign(const TMathBaseDocument& ASource) override;

  // The payload: the paragraph count (Integer), each paragraph's list data, Centered
  // (Boolean), and the texts as one String, each text followed by CR LF. Reading splits that
  // String at every line break again (CR LF, CR or LF).
  void StoreData(TMathWriter& AWriter) const override;
  void LoadData(TMathReader& AReader) override;
  size_t SizeOfData() const override;

  // LaTeX of all paragraphs, sharing one list of definitions and packages: natively one per
  // line, in MathJax joined by " \\ ", in classic LaTeX one environment each in one document.
  std::u16string AsLatex(TLatexCompartibleMode CompartibleMode, bool ADisplayInline) const;
  // One math element, each paragraph in an mrow, a newline mspace between them (the cache as
  // for TMathDocument::AsMathML).
  std::u16string AsMathML(bool AGenerateXMLHeader, bool AOfficeStyle, bool ADisplayInline,
                          TMathMLWriterCache* ACache = nullptr) const;
  // An m:oMathPara with the justification AAlign, one m:oMath per paragraph.
  std::u16string AsOMML(bool AGenerateXMLHeader, bool AGenerateNamespaces, std::u16string_view AAlign,
                        std::u16string_view AFontname, int32_t AFontsizeDouble,
                        TOMMLWriterCache* ACache = nullptr) const;
  // The paragraphs' texts, a CR LF before each one once there is text.
  std::u16string AsText() const;

 private:
  // The texts as the stream holds them, and back.
  std::u16string TextsAsString() const;

  std::vector<std::unique_ptr<TMathAtomList>> FLists;
  std::vector<std::u16string> FTexts;
  bool FCentered = true;
};

// The resolution an SVG lays out at: ABasePpi times AScale, rounded; a scale of 1, or one
// that is not a positive number, keeps ABasePpi.
int32_t SvgPixelsPerInch(int32_t ABasePpi, double AScale);
// The width limit, in pixels, for the lists laid out at ALayoutInfo's resolution that breaks
// their lines where a layout at ABasePpi breaks them. The limit is a length on the screen: it
// grows with the resolution as the formula does, whatever its unit, so a limit in pixels is
// scaled too, by as much as the widest list is wider at this resolution than at the base one
// without a limit (the lists are laid out to measure them). A formula that fits the limit at
// the base resolution fits the scaled one. The limit itself when the resolutions are equal.
TTeXSize ScaledWidthLimit(const TTeXSize& AMaxWidth, const TEquationLayoutInfo& ALayoutInfo, int32_t ABasePpi,
                          std::span<TMathAtomList* const> ALists);

// The SVG text around a drawing: with AGenerateSVGTag the svg element (version 1.1, the SVG
// and XLink namespaces, AWidth by AHeight with a view box from 0 0 of that size), the shared
// definitions in one defs element when there are any, then the paths.
std::u16string SvgDocumentBody(bool AGenerateSVGTag, int64_t AWidth, int64_t AHeight, const TMathStringList& ADefs,
                               std::u16string_view APaths);
// The same written around paths appended in place: Start appends the svg element's start tag
// (with AGenerateSVGTag) and answers where the definitions go; the caller appends the paths;
// Finish puts the definitions there and closes the element.
size_t StartSvgDocument(std::u16string& AText, bool AGenerateSVGTag, int64_t AWidth, int64_t AHeight);
void FinishSvgDocument(std::u16string& AText, size_t ADefsAt, bool AGenerateSVGTag, const TMathStringList& ADefs);

// The lines of a text: split at CR LF, CR and LF; a break at the very end opens no further
// line, and an empty text has none.
std::vector<std::u16string> SplitTextLines(std::u16string_view AText);

}  // namespace formulant
