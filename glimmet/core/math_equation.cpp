/*
 * Holds one formula together: property changes, flags and new content all end in a stale mark, and
 * the next drawing call lays the formula out again before it paints. Events reach the content
 * before they reach outside listeners. Most replacements are built beside the old content and
 * moved in once complete, so the old one stays usable until then. The writers forward to the
 * content and return an empty result when there is none.
 */
#include "glimmet/core/math_equation.h"

#include "atoms/core/math_atom.h"
#include "platform/device_context.h"
#include "platform/image.h"

namespace formulant {

namespace {

constexpr int32_t kScreenDpi = 96;

// Zero and negative resolutions both become 96. Layout and the staleness test share this rule, so
// drawing with 0 after a layout at 96 reuses that layout.
int32_t ResolutionOf(int32_t ADpi) { return ADpi > 0 ? ADpi : kScreenDpi; }

}  // namespace

TMathEquation::TMathEquation(TRootEquationProperties* ARootProperties)
    : FProperties(std::make_unique<TEquationProperties>(ARootProperties)) {
  // The handler holds a bare this pointer, so it must be detached before the equation goes.
  FProperties->SetOnPropertyChange([this](TCustomEquationProperties*, TEquationProp AProperty) {
    PropertiesChanged(AProperty);
  });
}

// Detaches the handler before the members are destroyed, so no late property notification can
// reach an equation whose content is already gone.
TMathEquation::~TMathEquation() { FProperties->SetOnPropertyChange(nullptr); }

void TMathEquation::Assign(const TMathEquation& ASource) {
  if (&ASource == this) return;
  FProperties->Assign(*ASource.FProperties);
  FDisplayInline = ASource.FDisplayInline;
  FMaxWidth = ASource.FMaxWidth;
  if (ASource.FContent) {
    // The copy takes the source's kind but has this equation as its owner. The properties are
    // copied first because the content's Assign ends by applying root properties.
    std::unique_ptr<TCustomMathContent> content = CreateMathContent(ASource.FContent->Kind(), this);
    content->Assign(*ASource.FContent);
    FContent = std::move(content);
  } else {
    FContent.reset();
  }
  Changed();
}

void TMathEquation::SetDisplayInline(bool AValue) {
  if (FDisplayInline == AValue) return;
  FDisplayInline = AValue;
  // The flag is no member of the property set, so it is reported as eqStyle to reach the content
  // and the listeners by the same path.
  PropertiesChanged(TEquationProp::eqStyle);
}

void TMathEquation::SetInfinityWidth(bool AValue) {
  if (FInfinityWidth == AValue) return;
  FInfinityWidth = AValue;
  PropertiesChanged(TEquationProp::eqMaxWidth);
}

void TMathEquation::SetMaxWidth(const TTeXSize& AValue) {
  if (FMaxWidth.IsEqual(AValue)) return;
  FMaxWidth = AValue;
  PropertiesChanged(TEquationProp::eqMaxWidth);
}

TCustomMathContent& TMathEquation::Content() {
  if (!FContent) CreateContent();
  return *FContent;
}

void TMathEquation::Changed() {
  FNeedRebuild = true;
  if (FContent) FContent->ResetLayout();
  OnChange(*this);
}

// The stale mark comes last, so a layout that a listener makes inside its handler is still redone
// at the next draw.
void TMathEquation::PropertiesChanged(TEquationProp AProperty) {
  if (FContent) FContent->PropertyChanged(AProperty);
  OnPropertiesChange(*this, AProperty);
  Invalidate();
}

// Fires no event and leaves FNeedRebuild as it was; callers that replace a visible formula call
// Changed themselves.
void TMathEquation::CreateContent(TMathContentKind AKind) {
  FContent.reset();
  FContent = CreateMathContent(AKind, this);
}

void TMathEquation::ChangeContentClass(TMathContentKind AKind) {
  if (!FContent) {
    CreateContent(AKind);
    return;
  }
  // The old content must live until Assign has read it, so it is replaced only afterwards.
  std::unique_ptr<TCustomMathContent> content = CreateMathContent(AKind, this);
  content->Assign(*FContent);
  FContent = std::move(content);
  Changed();
}

void TMathEquation::ForceContentType(bool AMultiline) {
  ChangeContentClass(AMultiline ? TMathContentKind::mckMultiple : TMathContentKind::mckSingle);
}

// AContent must not be null, as it is used at once.
void TMathEquation::InstallContent(std::unique_ptr<TCustomMathContent> AContent) {
  FContent = std::move(AContent);
  FContent->ApplyRootPropertiesToAll();
  Changed();
}

void TMathEquation::AssignList(TMathContentKind AKind, std::unique_ptr<TMathAtomList> AList,
                               std::u16string_view AText) {
  std::unique_ptr<TCustomMathContent> content = CreateMathContent(AKind, this);
  content->SetAtomList(std::move(AList), AText);
  InstallContent(std::move(content));
}

void TMathEquation::SetAtom(const TMathAtom* AAtom) {
  // Set before AssignList: the empty text passed below makes the content write its own LaTeX,
  // which reads DisplayInline. A null atom gives an empty list.
  FDisplayInline = true;
  auto list = std::make_unique<TMathAtomList>();
  if (const auto* source = dynamic_cast<const TMathAtomList*>(AAtom))
    list->Assign(*source);
  else if (AAtom)
    list->AddAtom(list->CloneAtom(AAtom));
  AssignList(GetDefaultContentKind(), std::move(list), u"");
}

// ---- layout and drawing ----

TEquationLayoutInfo TMathEquation::LayoutInfo(platform::DeviceContext* ADC, int32_t ADpi) {
  TEquationLayoutInfo layout;
  layout.DC = ADC;
  layout.PixelsPerInch = ResolutionOf(ADpi);
  layout.Properties = FProperties.get();
  return layout;
}

void TMathEquation::Relayout(platform::DeviceContext* ADC, int32_t ADpi) {
  FDpi = ResolutionOf(ADpi);
  if (FContent) FContent->PrepareDraw(LayoutInfo(ADC, FDpi));
  FNeedRebuild = false;
}

void TMathEquation::PrepareDraw(platform::DeviceContext* ADC, int32_t ADpi) { Relayout(ADC, ADpi); }

// Looks at the stale mark alone; a changed resolution is noticed by Draw and DrawClipped.
void TMathEquation::PrepareDrawIfNeeded(platform::DeviceContext* ADC, int32_t ADpi) {
  if (FNeedRebuild) Relayout(ADC, ADpi);
}

void TMathEquation::Draw(platform::DeviceContext* ADC, int32_t AX, int32_t AY, int32_t ADpi) {
  if (FNeedRebuild || ResolutionOf(ADpi) != FDpi) Relayout(ADC, ADpi);
  // Uses FDpi, the resolution just laid out, so painting and layout agree.
  if (FContent) FContent->Draw(LayoutInfo(ADC, FDpi), AX, AY);
}

void TMathEquation::DrawClipped(platform::DeviceContext* ADC, int32_t AX, int32_t AY, const TRect& AClipRect,
                                int32_t ADpi) {
  if (FNeedRebuild || ResolutionOf(ADpi) != FDpi) Relayout(ADC, ADpi);
  if (FContent) FContent->DrawClipped(LayoutInfo(ADC, FDpi), AX, AY, AClipRect);
}

// Does no layout of its own: the answer rests on the positions left by the last one.
bool TMathEquation::HitTest(int32_t AX, int32_t AY, TMathAtom*& AAtom) {
  return FContent && FContent->HitTest(AX, AY, AAtom);
}

bool TMathEquation::ToggleAtom(TMathAtom* AAtom) {
  if (!AAtom || !AAtom->Toggle()) return false;
  // The atom changed inside the content, so only the layout is marked stale and OnChange stays
  // silent.
  FNeedRebuild = true;
  return true;
}

// ---- writers ----

std::u16string TMathEquation::AsText() const { return FContent ? FContent->AsText() : std::u16string(); }

std::u16string TMathEquation::AsLatex(TLatexCompartibleMode ACompartibleMode) const {
  return FContent ? FContent->AsLatex(ACompartibleMode) : std::u16string();
}

std::u16string TMathEquation::AsMathML(bool AGenerateXMLHeader, bool AOfficeStyle) const {
  return FContent ? FContent->AsMathML(AGenerateXMLHeader, AOfficeStyle) : std::u16string();
}

std::u16string TMathEquation::AsOMML(bool AGenerateXMLHeader, bool AGenerateNamespaces) const {
  return FContent ? FContent->AsOMML(AGenerateXMLHeader, AGenerateNamespaces) : std::u16string();
}

std::u16string TMathEquation::AsSVG(bool AGenerateXMLHeader, bool AGenerateSVGTag, double AScale, int32_t ADpi,
                                    int32_t AGap) {
  return FContent ? FContent->AsSVG(AGenerateXMLHeader, AGenerateSVGTag, AScale, ADpi, AGap) : std::u16string();
}

std::unique_ptr<platform::Image> TMathEquation::AsBitmap(int32_t ADpi, int32_t AGap) {
  if (!FContent) return std::make_unique<platform::Image>(0, 0);
  return FContent->AsBitmap(ADpi, AGap);
}

}  // namespace formulant
