#include "atoms/core/atom_registry.h"

#include "atoms/core/math_atom.h"
#include "foundations/text/math_error.h"

namespace formulant {

namespace {

std::deque<TMathClassInfo>& Table() {
  static std::deque<TMathClassInfo> table;
  return table;
}

char16_t LowerAscii(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + (u'a' - u'A')) : c; }

bool SameTag(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

TMathClass Find(std::u16string_view tag) {
  for (const TMathClassInfo& entry : Table())
    if (SameTag(entry.Tag, tag)) return &entry;
  return nullptr;
}

bool GStarted = false;

}  // namespace

void RegisterAtomClasses() {
  if (GStarted) return;
  GStarted = true;
  // Table order: the order in which a stream's tags are looked up.
  RegisterMathAtomClass();
  RegisterMathNumberAtomClass();
  RegisterMathOrdinaryAtomClass();
  RegisterMathAlphaAtomClass();
  RegisterMathPlaceholderAtomClass();
  RegisterMathOperatorAtomClass();
  RegisterMathFunctionAtomClass();
  RegisterMathFuncOpAtomClass();
  RegisterMathBigOpAtomClass();
  RegisterMathTextAtomClass();
  RegisterMathSpaceAtomClass();
  RegisterMathKernAtomClass();
  RegisterMathAtomListClass();
  RegisterMathFencedAtomClass();
  RegisterMathFracAtomClass();
  RegisterMathSqrtAtomClass();
  RegisterMathBaseAtomClass();
  RegisterMathChoiceAtomClass();
  RegisterMathToggleAtomClass();
  RegisterMathRuleAtomClass();
  RegisterMathBarAtomClass();
  RegisterMathBoxedAtomClass();
  RegisterMathAccentAtomClass();
  RegisterMathStretchStackAtomClass();
  RegisterMathSetAtomClass();
  RegisterMathClassAtomClasses();
  RegisterMathShiftAtomClasses();
  RegisterMathMatrixAtomClass();
}

TMathClass RegisterAtomClass(std::u16string_view ATag, TMathAtomFactory AFactory) {
  RegisterAtomClasses();
  if (ATag.size() != 3 || !IsAsciiLetter(ATag[0]) || !IsAsciiLetter(ATag[1]) || !IsAsciiLetter(ATag[2]))
    throw EMathDebugException(u"Invalid atom class tag");
  if (AFactory == nullptr) throw EMathDebugException(u"Atom class without factory");
  if (TMathClass known = Find(ATag)) {
    if (known->Create != AFactory) throw EMathDebugException(u"Atom class tag already registered");
    return known;
  }
  std::u16string tag(ATag);
  for (char16_t& c : tag) c = LowerAscii(c);
  Table().push_back(TMathClassInfo{std::move(tag), AFactory});
  return &Table().back();
}

TMathClass FindAtomClassByTag(std::u16string_view ATag) {
  RegisterAtomClasses();
  return Find(ATag);
}

const std::deque<TMathClassInfo>& GetAtomClasses() {
  RegisterAtomClasses();
  return Table();
}

}  // namespace formulant
