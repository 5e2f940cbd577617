#include "formats/mathml/mathml_atom_attributes.h"

#include "atoms/list/math_list.h"
#include "formats/mathml/mathml_attributes.h"
#include "formats/mathml/mathml_exception.h"
#include "foundations/tables/math_color_names.h"

namespace formulant {

namespace {

TColor ColorValue(std::u16string_view text, bool allowTransparent) {
  TColor color = clDefault;
  if (!MathMLToColor(text, allowTransparent, color)) RaiseMathMLInvalidColor(text);
  return color;
}

void ApplyAttributes(const platform::XmlNode& node, TMathAtom* atom, bool inherited) {
  if (!atom) return;
  if (auto v = GetMathMLAttribute(node, u"href")) {
    if (!inherited || !atom->GetProperties().Contains(TMathAtomProperty::mapHyperlink)) atom->SetHyperlink(*v);
  }
  if (auto v = GetMathMLAttribute(node, u"mathcolor")) {
    // The colour pair in force: the link colour for an atom with a hyperlink, else the
    // text colour. Both halves go to the same pair, so the colour is what is drawn.
    if (!inherited || atom->GetParentColorEx()) {
      TColor color = ColorValue(*v, false);
      atom->SetParentColorEx(false);
      atom->SetColorEx(color);
    }
  }
  if (auto v = GetMathMLAttribute(node, u"mathbackground")) {
    if (!inherited || atom->ParentBackground()) {
      TColor color = ColorValue(*v, true);
      atom->SetParentBackground(false);
      atom->SetBackground(color);
    }
  }
}

}  // namespace

void ApplyCommonAttributes(const platform::XmlNode& node, TMathAtom* atom) { ApplyAttributes(node, atom, false); }

void ApplyInheritedCommonAttributes(const platform::XmlNode& node, TMathAtom* atom) {
  ApplyAttributes(node, atom, true);
}

void ApplyTokenStyle(TMathAtom* atom, const TMStyleProperties& style) {
  if (!atom) return;
  if (style.SetMathVariant) atom->SetVariant(style.MathVariant);
  // The atoms inside have the sizes in force where they stand: the size goes to those that
  // have none (the rows made around them).
  if (style.SetMathSize) atom->TrySetAtomSize(style.MathSize, style.MathSizeEx);
}

std::unique_ptr<TMathAtom> WrapScriptedBase(std::unique_ptr<TMathAtom> atom, bool post, bool pre) {
  if (!atom || !((post && atom->HavePostScripts()) || (pre && atom->HavePreScripts()))) return atom;
  auto list = std::make_unique<TMathAtomList>();
  list->AddAtom(std::move(atom));
  return list;
}

bool TeXClassOfName(std::u16string_view name, TMathAtomClass& atomClass) {
  static constexpr std::u16string_view kNames[] = {u"ord",  u"op",    u"bin",   u"rel",  u"open",
                                                   u"fence", u"close", u"punct", u"inner"};
  for (size_t i = 0; i < std::size(kNames); ++i) {
    if (name != kNames[i]) continue;
    atomClass = static_cast<TMathAtomClass>(i);
    return true;
  }
  return false;
}

bool ReadTeXClassAttribute(const platform::XmlNode& node, TMathAtomClass& atomClass, bool& vcenter) {
  vcenter = false;
  std::optional<std::u16string> value = GetMathMLAttribute(node, u"fml-texclass");
  if (!value) return false;
  if (*value == u"vcenter") {
    vcenter = true;
    return true;
  }
  return TeXClassOfName(*value, atomClass);
}

}  // namespace formulant
