// The context of every layout, drawing and SVG call: the device context, its resolution, the
// equation properties and, in an editor only, the editor's display options. Its methods
// find the equation manager of an atom's font, read math constants in pixels, and draw the
// marks of a formula that are not glyphs: filled rectangles, matrix and table rules, lines
// with arrowheads, the marks of spaces and kerns, ellipses, rounded boxes and paths.
//
// All units are device pixels in the device context's logical coordinates. Colours are
// resolved with ColorToRGB before they are drawn. Without a device context nothing is drawn.
#pragma once

#include <cstdint>

#include "foundations/core/equation_properties.h"
#include "foundations/core/math_base.h"
#include "foundations/core/math_color.h"
#include "foundations/fonts/edit_equation_properties.h"
#include "foundations/fonts/math_const_values.h"
#include "foundations/units/math_size.h"
#include "foundations/units/math_size_context.h"
#include "foundations/units/rect.h"
#include "platform/device_context.h"

namespace formulant {

class TEquationManager;

// A fractional point of a mark.
struct TFloatPoint {
  float X = 0;
  float Y = 0;

  static TFloatPoint Create(float AX, float AY) { return {AX, AY}; }
  void Offset(int32_t AX, int32_t AY) {
    X += static_cast<float>(AX);
    Y += static_cast<float>(AY);
  }
};

// Passed by value; owns nothing.
struct TEquationLayoutInfo {
  platform::DeviceContext* DC = nullptr;  // the target (a screen, an image, or one recording a path)
  int32_t PixelsPerInch = 96;             // the resolution of every size
  TEquationProperties* Properties = nullptr;
  TCustomEditEquationProperties* EditProperties = nullptr;  // none outside an editor

  // The equation's font name and base size (half points); the initial values without
  // properties.
  const TMathFontName& Fontname() const;
  int32_t FontsizeDouble() const;

  // The size context of an atom at a style and size, at this resolution and base font size;
  // without arguments at the base size (display style, normal size).
  TMathSizeContext SizeContext(TMathStyle AStyle, TMathSize AMathSize, const TMathSizeEx& AMathSizeEx) const {
    return {PixelsPerInch, FontsizeDouble(), AStyle, AMathSize, AMathSizeEx};
  }
  TMathSizeContext SizeContext() const { return {PixelsPerInch, FontsizeDouble()}; }

  // An atom's own font falls back to the equation's font, and only then to the default
  // manager; an empty name gives the manager of the equation's font.
  TEquationManager* GetManager(const TMathFontName& AFontname) const;
  // The manager of the equation's font (GetManager of an empty name).
  TEquationManager* GetEquationFontManager() const;
  int32_t GetMathConst(TEquationManager* AManager, TMathConst AConst, TMathStyle AStyle, TMathSize AMathSize,
                       const TMathSizeEx& AMathSizeEx) const;
  // Every constant at once (all 0 without a manager); read what is needed before the
  // manager is asked again.
  const TMathConstValues& GetMathConsts(TEquationManager* AManager, TMathStyle AStyle, TMathSize AMathSize,
                                 const TMathSizeEx& AMathSizeEx) const;
  // The constant of the equation's font in display style at the normal size.
  int32_t GetMathConstDefault(TMathConst AConst) const;
  int32_t GetMathConst2(TEquationManager* AManager, TMathConst2 AConst) const;

  // Exactly the rectangle's pixels, no antialiasing.
  void FillRectByColor(const TRect& ARect, TColor AColor) const;
  // The same pixels at opacity Alpha (0 transparent, 255 opaque).
  void FillRectAlphaByColor(const TRect& ARect, TColor AColor, uint8_t Alpha) const;

  // One line appended to a path: a horizontal rule's centre line from right to left, a
  // vertical rule's from bottom to top, or the line between two points.
  void AddHorzLinePath(const TRect& ARect, platform::Path& APath) const;
  void AddVertLinePath(const TRect& ARect, platform::Path& APath) const;
  void AddLinePath(TFloatPoint APoint1, TFloatPoint APoint2, platform::Path& APath) const;

  // A rule filling the rectangle's thickness: solid rules fill it; dashed and dotted rules
  // stroke its centre line with a pen as thick as the rectangle. Nothing for an empty
  // rectangle or mlsNoLine.
  void DrawHorzLine(const TRect& ARect, TColor AColor, TMatrixLineStyle AStyle) const;
  void DrawVertLine(const TRect& ARect, TColor AColor, TMatrixLineStyle AStyle) const;

  // A line at least 1 pixel thick; with ADrawEndArrow an open arrowhead 0.7 ex long and
  // 0.7 times that wide (ex of AManager at the style and size) at APoint2.
  void DrawLine(TFloatPoint APoint1, TFloatPoint APoint2, int32_t AThickness, TColor AColor,
                TMatrixLineStyle ALineStyle, const TMathSizeEx& AMathSizeEx, TEquationManager* AManager,
                TMathStyle AStyle, TMathSize AMathSize, bool ADrawEndArrow) const;
  // The mark of a space or kern: a solid line with a small open arrowhead at APoint2.
  void DrawSpaceArrow(TPoint APoint1, TPoint APoint2, int32_t AThickness, TColor AColor) const;
  // A bracket open at the top: down from APoint1, across, and up to APoint2's x at
  // APoint1's y, with an arrowhead at that end when AShowArrow.
  void DrawOpenBox(TPoint APoint1, TPoint APoint2, TColor AColor, int32_t AThickness, bool AShowArrow) const;
  // The ellipse inscribed in the box of the two points, whichever corners they are.
  void DrawEllipse(TFloatPoint APoint1, TFloatPoint APoint2, int32_t AThickness, TColor AColor) const;
  // The box of the two points with rounded corners of diameter 3 times the thickness (at
  // most the box's width less one, then its height less one).
  void DrawRoundedRect(TFloatPoint APoint1, TFloatPoint APoint2, int32_t AThickness, TColor AColor) const;
  // Strokes a path with a solid pen; the path is consumed.
  void DrawPath(int32_t AThickness, TColor AColor, platform::Path APath) const;
};

}  // namespace formulant
