/*
 * Holds what both kinds of content share: keeping the layout box and ink rectangle, giving root
 * lists their look, and rendering to an image. The kinds themselves supply PrepareDraw and Draw,
 * which AsBitmap calls in that order, first to measure and then to paint. Style and colours come
 * from the owning equation, so a content needs its owner alive for as long as it is used.
 */
#include "glimmet/core/math_content.h"

#include <algorithm>
#include <cstdint>

#include "foundations/core/math_color.h"
#include "foundations/text/math_error.h"
#include "glimmet/core/math_equation.h"
#include "glimmet/core/multiple_content.h"
#include "glimmet/core/single_content.h"
#include "platform/device_context.h"
#include "platform/image.h"
#include "platform/image_encoders.h"

namespace formulant {

namespace {

// A side of an image: the content plus a gap on both sides, refused beyond what an image
// can hold.
int ImageSide(int32_t AContent, int32_t AGap) {
  // Summed in 64 bits, since a content of 2000000000 with a gap of 100000000 gives 2200000000,
  // beyond int32_t. The limit is tested before the cast narrows the value.
  const int64_t side = int64_t{AContent} + 2 * int64_t{AGap};
  if (side > platform::Image::kMaxSide) throw EMathException(u"The formula is too large for an image");
  return static_cast<int>(side);
}

}  // namespace

void TCustomMathContent::ResetLayout() {
  FLayout = {};
  FRect = {};
}

// Only the style and the colours are stored in the root lists, so other properties need nothing
// here.
void TCustomMathContent::PropertyChanged(TEquationProp AProperty) {
  switch (AProperty) {
    case TEquationProp::eqStyle:
    case TEquationProp::eqTextColor:
    case TEquationProp::eqHyperlinkColor:
    case TEquationProp::eqBackground:
      ApplyRootPropertiesToAll();
      break;
    default:
      break;
  }
}

// Example for the growing case: ink from -3 to 50 across and -20 to 5 down, with a box of width
// 40, height 25 and depth 2, gives ink -3 to 50 and -25 to 5, hence a layout of width 53, height
// 25 and depth 5.
void TCustomMathContent::UpdateLayout(const TLayoutData& ABox) {
  const TRect r = ABox.AsRect();
  const bool covers = r.Left <= FRect.Left && r.Top <= FRect.Top && r.Right >= FRect.Right && r.Bottom >= FRect.Bottom;
  if (covers || r == FRect) {
    FLayout = ABox;
    FRect = r;
    return;
  }
  FRect.Left = std::min(FRect.Left, 0);
  FRect.Right = std::max(FRect.Right, ABox.Width);
  FRect.Top = std::min(FRect.Top, SaturatingSub(0, ABox.Height));
  FRect.Bottom = std::max(FRect.Bottom, ABox.Depth);
  FLayout.Width = FRect.Width();
  FLayout.Height = SaturatingSub(0, FRect.Top);
  FLayout.Depth = FRect.Bottom;
}

// The parent flags are turned off so that the list uses the values set below instead of inherited
// ones.
void TCustomMathContent::ApplyRootProperties(TMathAtomList& AList) const {
  AList.SetParentStyle(false);
  AList.SetParentColor(false);
  AList.SetParentHyperlinkColor(false);
  AList.SetParentBackground(false);
  AList.SetStyle(FOwner->DisplayInline() ? TMathStyle::msTextStyle : TMathStyle::msDisplayStyle);
  const TEquationProperties& properties = FOwner->Properties();
  AList.SetColor(properties.GetTextColor());
  AList.SetHyperlinkColor(properties.GetHyperlinkColor());
  AList.SetBackground(properties.GetBackgroundColor());
}

// Putting the box back is not enough, because the atoms were laid out for the other resolution;
// Invalidate makes the owner rebuild them.
TCustomMathContent::TLayoutKeeper::~TLayoutKeeper() {
  FContent.FLayout = FLayout;
  FContent.FRect = FRect;
  FContent.FOwner->Invalidate();
}

std::unique_ptr<platform::Image> TCustomMathContent::AsBitmap(int32_t ADpi, int32_t AGap) {
  // Declared first, so it is destroyed last and also covers the early return and both size
  // refusals.
  const TLayoutKeeper keeper(*this);

  // Measured on a scratch context; the image is made once its size is known.
  platform::Image scratch(1, 1);
  std::unique_ptr<platform::DeviceContext> measure = scratch.CreateContext();
  TEquationLayoutInfo layout = FOwner->LayoutInfo(measure.get(), ADpi);
  // UpdateLayout grows whatever rectangle it finds, so the old one must be emptied before
  // measuring.
  ResetLayout();
  PrepareDraw(layout);
  // Tested before the gap is added, so an empty formula gives no image made of margin alone.
  if (FLayout.Width <= 0 || SaturatingAdd(FLayout.Height, FLayout.Depth) <= 0)
    return std::make_unique<platform::Image>(0, 0);
  const int32_t gap = std::max(AGap, 0);
  const int32_t width = ImageSide(FLayout.Width, gap);
  const int32_t height = ImageSide(SaturatingAdd(FLayout.Height, FLayout.Depth), gap);
  // No picture of more pixels than an image file holds is made: they alone would take gigabytes.
  if (int64_t{width} * height > platform::kMaxBitmapPixels) throw EMathException(u"The formula is too large for an image");
  auto image = std::make_unique<platform::Image>(width, height);
  const TColor background = FOwner->Properties().GetBackgroundColor();
  image->Fill(ColorToRGB(background == clNone || background == clDefault ? clWhite : background));
  std::unique_ptr<platform::DeviceContext> dc = image->CreateContext();
  dc->SetTextColor(ColorToRGB(FOwner->Properties().GetTextColor()));
  // The layout measured on the scratch context is reused; only the target context changes.
  layout.DC = dc.get();
  // Draw takes the baseline, not the top: with a gap of 4 and a height of 20 it lies at y = 24.
  Draw(layout, gap, gap + FLayout.Height);
  return image;
}

std::unique_ptr<TCustomMathContent> CreateMathContent(TMathContentKind AKind, TMathEquation* AOwner) {
  if (AKind == TMathContentKind::mckMultiple) return std::make_unique<TMathMultipleContent>(AOwner);
  return std::make_unique<TMathSingleContent>(AOwner);
}

}  // namespace formulant
