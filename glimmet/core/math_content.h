// The content of Glimmet's equation object: the atoms of the formula with the layout they
// had last. A content is either one formula (TMathSingleContent) or several paragraphs
// stacked line under line (TMathMultipleContent). It lays the formula out for a device
// context and resolution, draws it, hit-tests it, writes it in every text form and as an
// image, and is the content block of the equation's native stream.
//
// Coordinates: FLayout is the box of the laid-out content (Height above the first baseline,
// Depth below it); FRect is the ink rectangle relative to the first baseline's origin (its
// Left may be negative, its Top is minus the ascent).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "atoms/list/math_list.h"
#include "foundations/core/equation_properties.h"
#include "foundations/core/math_stream.h"
#include "foundations/fonts/layout_info.h"
#include "foundations/units/layout_data.h"
#include "foundations/units/rect.h"
#include "foundations/writers/latex_dialect.h"

namespace formulant {

namespace platform {
class Image;
}

class TMathEquation;
class TMathAtom;

// The two kinds of content.
enum class TMathContentKind : uint8_t { mckSingle, mckMultiple };

// A rectangle of four zeros counts as empty: the union is the other one, else the smallest
// rectangle that holds both.
inline TRect UnionNonEmptyRect(const TRect& A, const TRect& B) { return UniteBounds(A, B); }

class TCustomMathContent {
 public:
  explicit TCustomMathContent(TMathEquation* AOwner) : FOwner(AOwner) {}
  virtual ~TCustomMathContent() = default;
  TCustomMathContent(const TCustomMathContent&) = delete;
  TCustomMathContent& operator=(const TCustomMathContent&) = delete;

  virtual TMathContentKind Kind() const = 0;
  // The block type of the content in the native stream.
  virtual TMathBlockType ContentBlockType() const = 0;

  const TLayoutData& Layout() const { return FLayout; }
  const TRect& Rect() const { return FRect; }
  int32_t LinesCount() const { return GetLinesCount(); }
  virtual int32_t GetLinesCount() const = 0;

  // Empties the box and the ink rectangle.
  virtual void ResetLayout();
  // Passes a change of style or colour on to the root list(s).
  virtual void PropertyChanged(TEquationProp AProperty);
  // Takes the formula of another content of either kind.
  virtual void Assign(const TCustomMathContent& ASource) = 0;

  // The content block's payload. LoadData raises EMathReadException on damage.
  virtual void LoadData(TMathReader& AReader) = 0;
  virtual void StoreData(TMathWriter& AWriter) const = 0;
  virtual size_t SizeOfData() const = 0;

  virtual std::u16string AsText() const = 0;
  virtual std::u16string AsLatex(TLatexCompartibleMode ACompartibleMode) const = 0;
  virtual std::u16string AsMathML(bool AGenerateXMLHeader, bool AOfficeStyle) const = 0;
  virtual std::u16string AsOMML(bool AGenerateXMLHeader, bool AGenerateNamespaces) const = 0;
  // Lays out again for the SVG's resolution (ADpi, 96 when 0, times AScale); the layout
  // kept for drawing is put back and the owner marked for rebuild.
  virtual std::u16string AsSVG(bool AGenerateXMLHeader, bool AGenerateSVGTag, double AScale, int32_t ADpi,
                               int32_t AGap) = 0;

  // The content takes the list over; an empty text is replaced by the list's LaTeX.
  virtual void SetAtomList(std::unique_ptr<TMathAtomList> ATopAtom, std::u16string_view AText) = 0;
  virtual void AddAtomList(std::unique_ptr<TMathAtomList> ATopAtom, std::u16string_view AText) = 0;
  virtual bool IsValid() const = 0;

  virtual void PrepareDraw(const TEquationLayoutInfo& ALayout) = 0;
  // AY is the first baseline, AX the left edge of the box.
  virtual void Draw(const TEquationLayoutInfo& ALayout, int32_t AX, int32_t AY) = 0;
  virtual void DrawClipped(const TEquationLayoutInfo& ALayout, int32_t AX, int32_t AY, const TRect& AClipRect) = 0;
  // AX, AY from the top-left corner of the content's box.
  virtual bool HitTest(int32_t AX, int32_t AY, TMathAtom*& AAtom) = 0;
  virtual std::u16string GetText() const = 0;

  // The formula drawn on a new image (filled with the background, white when there is none)
  // at ADpi (96 when 0) with AGap pixels around it; an empty formula gives 0 x 0 pixels. The
  // layout kept for drawing is put back and the owner marked for rebuild.
  std::unique_ptr<platform::Image> AsBitmap(int32_t ADpi, int32_t AGap);

  int32_t ViewToDocumentX(int32_t AX) const { return AX + FRect.Left; }
  int32_t ViewToDocumentY(int32_t AY) const { return AY - FLayout.Height; }
  int32_t DocumentToViewX(int32_t AX) const { return AX - FRect.Left; }
  int32_t DocumentToViewY(int32_t AY) const { return AY + FLayout.Height; }

  // Takes ABox as the layout when it covers the ink rectangle; otherwise the box grows to
  // cover both.
  void UpdateLayout(const TLayoutData& ABox);
  // The root look the owner asks for: display or text style, the properties' colours.
  void ApplyRootProperties(TMathAtomList& AList) const;
  // ApplyRootProperties on every root list of the content.
  virtual void ApplyRootPropertiesToAll() = 0;

 protected:
  // For a layout at another resolution (an image, SVG): puts the layout kept for drawing
  // back when it ends, also when an exception passes, and marks the owner for rebuild.
  class TLayoutKeeper {
   public:
    explicit TLayoutKeeper(TCustomMathContent& AContent)
        : FContent(AContent), FLayout(AContent.FLayout), FRect(AContent.FRect) {}
    ~TLayoutKeeper();
    TLayoutKeeper(const TLayoutKeeper&) = delete;
    TLayoutKeeper& operator=(const TLayoutKeeper&) = delete;

   private:
    TCustomMathContent& FContent;
    TLayoutData FLayout;
    TRect FRect;
  };

  TMathEquation* FOwner;  // not owned
  TLayoutData FLayout;
  TRect FRect;
};

std::unique_ptr<TCustomMathContent> CreateMathContent(TMathContentKind AKind, TMathEquation* AOwner);

}  // namespace formulant
