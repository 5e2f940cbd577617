// The atom pass of the LaTeX reader for symbols, numbers and groups: the loop that turns a
// group's lexemes into atoms under the running state, and the filling of a matrix body.
#include <algorithm>
#include <memory>

#include "atoms/core/atom_from_char.h"
#include "atoms/core/atom_stream.h"
#include "atoms/kinds/accent/accent.h"
#include "atoms/kinds/bar/bar.h"
#include "atoms/kinds/boxed/boxed.h"
#include "atoms/kinds/char_atoms/char_atoms.h"
#include "atoms/list/math_list.h"
#include "atoms/kinds/matrix/matrix.h"
#include "atoms/kinds/operator/operator.h"
#include "atoms/kinds/space/space.h"
#include "formats/latex/latex_function.h"
#include "formats/latex/latex_group.h"
#include "formats/latex/latex_mathjax_moves.h"
#include "formats/latex/latex_parser_exception.h"

namespace formulant {

namespace {

using enum TListAddType;

// A code point no atom can hold (a lone surrogate) is shown as the replacement character.
constexpr uint32_t kReplacementChar = 0xFFFD;

// Whether the state gives an atom added to the list nothing of its look (the common case).
bool PlainLook(const TGroupStackProperties& stack) {
  return stack.ParentStyle && stack.ParentColor && stack.ParentBackground && stack.ParentFontname &&
         stack.DefaultLineColor && stack.DefaultSize;
}

// The state's style, colours, font, line colour and size given to an atom added to the list.
[[gnu::noinline]] void ApplyLook(const TGroupStackProperties& stack, TMathAtom* atom) {
  if (atom->ParentStyle() && !stack.ParentStyle) {
    atom->SetParentStyle(false);
    atom->SetStyle(stack.CurrentStyle);
  }
  if (!stack.ParentColor && atom->GetParentColorEx()) {
    atom->SetParentColorEx(false);
    atom->SetColorEx(stack.CurrentColor);
  }
  if (atom->ParentBackground() && !stack.ParentBackground) {
    atom->SetParentBackground(false);
    atom->SetBackground(stack.CurrentBackground);
  }
  if (atom->ParentFontname() && !stack.ParentFontname) atom->SetFontname(stack.CurrentFontname);
  if (!stack.DefaultLineColor) atom->SetLineColor(stack.LineColor);
  if (!stack.DefaultSize) atom->TrySetAtomSize(stack.CurrentSize, stack.CurrentSizeEx);
}

// The state's look, variant and script alignment given to an atom.
inline void GiveStackLook(const TGroupStackProperties& stack, TMathAtom& atom) {
  if (stack.AddType == latAddList && !PlainLook(stack)) ApplyLook(stack, &atom);
  if (stack.CurrentTextVariant != TMathVariant::mvDefault) atom.TrySetVariant(stack.CurrentTextVariant, false);
  atom.SetAlignScripts(stack.AlignScripts);
}

// Puts a built atom where the state says: into the list, or as the last atom's script;
// then applies the pending delimiter and line-break settings to it. The atom has its look.
[[gnu::noinline]] void PlaceStyledAtom(TGroupStackProperties& state, std::unique_ptr<TMathAtom>&& atom,
                                       int32_t position) {
  TMathAtom* placed = atom.get();
  if (state.AddType == latAddList) {
    state.CurrentList->AddAtom(std::move(atom));
    state.LastAtom = placed;
  } else {
    const bool super = state.AddType == latSetSuperscript;
    if (state.LastAtom == nullptr) {
      // A script without a base gets an empty list as its base.
      auto base = std::make_unique<TMathAtomList>();
      TGroupStackProperties plain = state;
      plain.AddType = latAddList;
      ApplyStackProperties(plain, base.get());
      state.LastAtom = base.get();
      state.CurrentList->AddAtom(std::move(base));
    }
    if (super && PrimeScriptApostrophes(state.LastAtom->GetSuperscript()) > 0 && IsClosingDelimiter(*state.LastAtom)) {
      // A superscript after the primes of a closing delimiter joins them, as TeX reads ")'^2".
      auto joined = std::make_unique<TMathAtomList>();
      joined->AddAtom(state.LastAtom->RemoveSuperscript());
      joined->AddAtom(std::move(atom));
      atom = std::move(joined);
    } else if (super ? state.LastAtom->GetSuperscript() != nullptr : state.LastAtom->GetSubscript() != nullptr) {
      throw EMathParserException::CreateErr(
          super ? TMathErrorId::meAlreadyHaveSuperscript : TMathErrorId::meAlreadyHaveSubscript, position);
    }
    if (super) {
      state.LastAtom->AddSuperscript(std::move(atom));
    } else {
      state.LastAtom->AddSubscript(std::move(atom));
    }
    state.AddType = latAddList;
  }
  if (state.AddProperties.Contains(TListAddProperty::lapDelimiter)) {
    switch (state.DelimiterSize) {
      case TDelimiterSizeType::dstStretch:
        placed->SetStretchDelimiter(state.DelimiterClass);
        break;
      case TDelimiterSizeType::dstMatch:
        placed->SetMatchDelimiter(state.DelimiterClass);
        break;
      case TDelimiterSizeType::dstCustomSize:
        placed->SetCustomSizeDelimiter(state.OperatorSize, state.OperatorSizeEx, state.DelimiterClass);
        break;
      case TDelimiterSizeType::dstNormal:
        break;
    }
    state.DelimiterSize = TDelimiterSizeType::dstNormal;
  }
  if (state.AddProperties.Contains(TListAddProperty::lapBreak)) {
    placed->SetBreakProp(state.BreakType, state.BreakStyle, state.BreakAlignAt);
    state.BreakType = TLineBreakType::lbtAuto;
    state.BreakStyle = TLineBreakStyle::lbsAuto;
  }
  state.AddProperties = TListAddProperties();
}

// The state's look given to a built atom, which then goes where the state says; an atom that
// simply goes to the end of the list, nothing pending, is placed here.
void PlaceAtom(TGroupStackProperties& state, std::unique_ptr<TMathAtom>&& atom, int32_t position) {
  GiveStackLook(state, *atom);
  if (state.AddType != latAddList || !state.AddProperties.Empty()) {
    PlaceStyledAtom(state, std::move(atom), position);
    return;
  }
  TMathAtom* placed = atom.get();
  state.CurrentList->AddAtom(std::move(atom));
  state.LastAtom = placed;
}

bool HasOwnLook(const TMathAtom& atom);

// The math of a text box after size commands ("\\mbox{\\large$c + d$}", as classic LaTeX sets
// a run of atoms of a size of their own): a row of several items that each have that size, and
// nothing of its own.
bool IsSizedTextBoxRow(const TParserLexem& item, const TMathAtom& atom) {
  const auto* function = dynamic_cast<const TParserFunction*>(&item);
  if (function == nullptr || function->Kind() != TMathFunctionType::mftWriteStyle || function->OrdValue() >= 0 ||
      function->Group1() == nullptr)
    return false;
  const auto* list = dynamic_cast<const TMathAtomList*>(&atom);
  if (list == nullptr || list->Count() < 2 || list->HaveScripts() || HasOwnLook(*list)) return false;
  return std::all_of(list->List().begin(), list->List().end(),
                     [](const std::unique_ptr<TMathAtom>& AItem) { return !AItem->DefaultSize(); });
}

// Whether the item is a script mark or an apostrophe, which raises onto the atom before it.
bool IsScriptMark(const TParserLexem* item) {
  const auto* symbol = dynamic_cast<const TParserSymbol*>(item);
  return symbol != nullptr && (symbol->Symbol() == u'^' || symbol->Symbol() == u'_' || symbol->Symbol() == u'\'');
}

// Builds one item into the state's list (nothing for items that only change the state); next
// is the item after it, if any.
void BuildItem(TParserLexem& item, TGroupStackProperties& state, const TParserLexem* next = nullptr) {
  std::unique_ptr<TMathAtom> atom;
  if (!item.GetAtom(state, atom) || atom == nullptr) return;
  // A sized text box's row stands for its items in the row around, each at its size, as the
  // size commands would set them there: spaced among themselves and with their neighbours as
  // items of that row. Scripts after the box stay the box's.
  if (state.AddType == latAddList && state.AddProperties.Empty() && !IsScriptMark(next) &&
      IsSizedTextBoxRow(item, *atom)) {
    for (std::unique_ptr<TMathAtom>& part : static_cast<TMathAtomList&>(*atom).ExtractAllAtoms(false, false))
      PlaceAtom(state, std::move(part), item.Position());
    return;
  }
  PlaceAtom(state, std::move(atom), item.Position());
}

void StartList(TGroupStackProperties& state, TMathAtomList* list) {
  state.CurrentList = list;
  state.LastAtom = nullptr;
  state.AddType = latAddList;
  state.AddProperties = TListAddProperties();
  state.DelimiterSize = TDelimiterSizeType::dstNormal;
}

// Whether an atom of the tree lies deeper than the native stream reads back (a root alone is
// depth 1), counted as the stream counts its records: the scripts and a tool tip's formula are
// levels of their own. A list that already has owners starts at its own level.
bool TooDeep(TMathAtom* root) { return NestingLevel(*root) - 1 + NestingHeight(*root) > kMaxAtomNestingDepth; }

// The opening position of the most deeply nested group below `group` (argument groups of
// commands included), and its depth.
void FindDeepestGroup(const TParserGroup& group, int32_t& depth, int32_t& position) {
  if (group.Depth() > depth) {
    depth = group.Depth();
    position = group.Position();
  }
  for (const auto& item : group.Items()) {
    if (const auto* sub = dynamic_cast<const TParserGroup*>(item.get())) {
      FindDeepestGroup(*sub, depth, position);
    } else if (const auto* function = dynamic_cast<const TParserFunction*>(item.get())) {
      for (const TParserGroup* g : {function->Group1(), function->Group2(), function->Group3(), function->Group4()})
        if (g != nullptr) FindDeepestGroup(*g, depth, position);
      for (const auto& g : function->Groups()) FindDeepestGroup(*g, depth, position);
    }
  }
}

constexpr uint32_t kPrime = 0x2032;
constexpr uint32_t kTriplePrime = 0x2034;

// An apostrophe after a closing delimiter is a prime raised onto it, as TeX reads it: a new
// superscript (atom, placed by the state), or one more prime of the superscript the
// apostrophes before made (atom stays null). False when the delimiter's superscript is
// something else, or three primes already: the prime then stands in the row.
bool RaisePrime(TGroupStackProperties& stack, std::unique_ptr<TMathAtom>& atom) {
  TMathAtom* script = stack.LastAtom->GetSuperscript();
  if (script == nullptr) {
    atom = CreateAtomByChar(kPrime);
    stack.AddType = latSetSuperscript;
    return true;
  }
  const size_t primes = PrimeScriptApostrophes(script);
  if (primes == 0 || kPrime + primes > kTriplePrime) return false;
  static_cast<TMathOperatorAtom*>(script)->SetOpOperator(kPrime + static_cast<uint32_t>(primes));
  return true;
}

bool HasOwnLookBesidesSize(const TMathAtom& atom) {
  return !atom.ParentStyle() || !atom.ParentColor() || !atom.ParentHyperlinkColor() || !atom.ParentBackground() ||
         !atom.ParentFontname() || !atom.ParentAlign() || !atom.GetProperties().Empty();
}

bool HasOwnLook(const TMathAtom& atom) { return HasOwnLookBesidesSize(atom) || !atom.DefaultSize(); }

bool HasOwnLookBesidesAlignment(const TMathAtom& atom) {
  return !atom.ParentStyle() || !atom.ParentColor() || !atom.ParentHyperlinkColor() || !atom.ParentBackground() ||
         !atom.ParentFontname() || !atom.GetProperties().Empty() || !atom.DefaultSize();
}

// Whether a group holding only this atom reads as the atom itself: a box, strike or bar, which
// the classic dialect writes in a group of its own for the next box around it to take as one
// argument. It spaces as the group does (ordinary as a whole and at both edges).
bool StandsForItsGroup(const TMathAtom& atom) {
  if (dynamic_cast<const TMathBoxedAtom*>(&atom) == nullptr && dynamic_cast<const TMathBarAtom*>(&atom) == nullptr)
    return false;
  for (int side = 0; side <= 2; ++side)
    if (atom.GetAtomClass(side) != TMathAtomClass::macOrd) return false;
  return true;
}

// A script that is a row of one atom and nothing of its own is that atom to the eye. The
// writers write an atom in a script as a group, which reads as such a row one level deeper
// than the atom was: where the tree read would lie too deep to store, the rows give way to
// their structures, and the formula is as deep as the one written.
void UnwrapScriptRows(TMathAtom& AAtom) {
  using TReplace = std::unique_ptr<TMathAtom> (TMathAtom::*)(std::unique_ptr<TMathAtom>);
  struct TSlot {
    TMathAtom* (TMathAtom::*Get)() const;
    TReplace Replace;
  };
  static constexpr TSlot kSlots[] = {{&TMathAtom::GetSuperscript, &TMathAtom::ReplaceSuperscript},
                                     {&TMathAtom::GetSubscript, &TMathAtom::ReplaceSubscript},
                                     {&TMathAtom::GetPreSuperscript, &TMathAtom::ReplacePreSuperscript},
                                     {&TMathAtom::GetPreSubscript, &TMathAtom::ReplacePreSubscript}};
  for (const TSlot& slot : kSlots) {
    auto* row = dynamic_cast<TMathAtomList*>((AAtom.*slot.Get)());
    if (row == nullptr || row->Count() != 1 || row->HaveScripts()) continue;
    // A script of one token stays as written: only a structure in a script nests.
    TMathAtom& inner = *row->Item(0);
    if (!inner.HaveScripts() && !inner.ForEachChild([](TMathAtom&) { return true; })) continue;
    // The size a size command before a group gives the row and its item alike is the item's
    // own: the item stands for the row. Any other look of the row's own keeps it.
    const bool sizeOfItsItem = !row->DefaultSize() && !inner.SizeDiffers(false, row->GetAtomSize(), row->GetAtomSizeEx());
    if (sizeOfItsItem ? HasOwnLookBesidesSize(*row) : HasOwnLook(*row)) continue;
    std::unique_ptr<TMathAtom> item = row->ExtractAtom(0, false);
    std::unique_ptr<TMathAtom> old = (AAtom.*slot.Replace)(std::move(item));
  }
  for (const TSlot& slot : kSlots)
    if (TMathAtom* script = (AAtom.*slot.Get)()) UnwrapScriptRows(*script);
  if (TMathAtom* tooltip = AAtom.GetTooltipMath()) UnwrapScriptRows(*tooltip);
  AAtom.ForEachChild([](TMathAtom& AChild) {
    UnwrapScriptRows(AChild);
    return false;
  });
}

}  // namespace

void ApplyStackProperties(const TGroupStackProperties& stack, TMathAtom* atom) {
  if (atom != nullptr) GiveStackLook(stack, *atom);
}

std::unique_ptr<TMathAtom> TakeSingleOrList(std::unique_ptr<TMathAtomList> list, bool keepEmpty, bool extractStyle) {
  if (list == nullptr) return nullptr;
  // A list without a look of its own has nothing to hand over (the common case).
  if (list->Count() == 1) return list->ExtractAtom(0, extractStyle && HasOwnLook(*list));
  if (list->IsEmpty() && !keepEmpty) return nullptr;
  return list;
}

bool TParserSymbol::GetAtom(TGroupStackProperties& stack, std::unique_ptr<TMathAtom>& atom) {
  // Capital letters and every character past "_" stand for themselves.
  if (FSymbol > u'_' || (FSymbol >= u'A' && FSymbol <= u'Z')) {
    atom = CreateAtomByChar(IsValidAtomCode(FSymbol) ? FSymbol : kReplacementChar);
    return atom != nullptr;
  }
  return GetMarkAtom(stack, atom);
}

bool TParserSymbol::GetMarkAtom(TGroupStackProperties& stack, std::unique_ptr<TMathAtom>& atom) {
  if (FSymbol == u'^' || FSymbol == u'_') {
    if (stack.AddType != latAddList) {
      throw EMathParserException::CreateErrFmt(TMathErrorId::meAtomRequired,
                                               {std::u16string(1, static_cast<char16_t>(FSymbol))}, FPosition);
    }
    stack.AddType = FSymbol == u'^' ? latSetSuperscript : latSetSubscript;
    return false;
  }
  if (FSymbol == u'&') {
    atom = TMathSpaceAtom::CreateAtom(nullptr, TMathSpaceType::mstAlignPoint, 0, true);
    return true;
  }
  if (FSymbol == u'.' && stack.AddType == latAddList &&
      stack.AddProperties.Contains(TListAddProperty::lapDelimiter)) {
    atom = TMathSpaceAtom::CreateAtom(nullptr, TMathSpaceType::mstCustom, 0, true);
    return true;
  }
  const uint32_t code = FOwner != nullptr ? FOwner->ReplaceAsciiChar(FSymbol) : FSymbol;
  if (code == kPrime && stack.AddType == latAddList && stack.AddProperties.Empty() && stack.LastAtom != nullptr &&
      IsClosingDelimiter(*stack.LastAtom) && RaisePrime(stack, atom))
    return atom != nullptr;
  atom = CreateAtomByChar(IsValidAtomCode(code) ? code : kReplacementChar);
  return atom != nullptr;
}

bool TParserNumber::GetAtom(TGroupStackProperties&, std::unique_ptr<TMathAtom>& atom) {
  atom = TMathNumberAtom::CreateAtom(nullptr, FNumber, TMathVariant::mvDefault);
  return true;
}

namespace {

// A mark that MathJax draws over the character before it: combining marks and the brackets
// over and under.
bool IsMarkOverThePrevious(uint32_t ACode) {
  return (ACode >= 0x0300 && ACode <= 0x036F) || (ACode >= 0x20D0 && ACode <= 0x20FF) ||
         (ACode >= 0xFE20 && ACode <= 0xFE2F) || ACode == 0x23B4 || ACode == 0x23B5 ||
         (ACode >= 0x23DC && ACode <= 0x23E1);
}

// "{{base} \unicode{xHHHH}}" with such a mark: how MathJax LaTeX writes an accent it has no
// command for. The mark is over the base.
TParserGroup* AccentedBase(const TParserLexemList& AItems, uint32_t& ACode) {
  if (AItems.size() != 2) return nullptr;
  auto* base = dynamic_cast<TParserGroup*>(AItems[0].get());
  const auto* mark = dynamic_cast<const TParserFunction*>(AItems[1].get());
  if (base == nullptr || mark == nullptr || mark->Name() != u"unicode") return nullptr;
  ACode = mark->GetChar();
  return IsMarkOverThePrevious(ACode) ? base : nullptr;
}

// "{{}_{a}^{b} X}", a group of the two, how MathJax LaTeX writes pre-scripts: the scripts of
// the empty group before X are X's pre-scripts, as MathJax draws them. The group is left with
// X alone. (The formula's own items are not a group: the writer braces such a formula twice.)
// Whether it joined them.
bool JoinPreScripts(TMathAtomList& AList) {
  if (AList.Count() != 2) return false;
  auto* empty = dynamic_cast<TMathAtomList*>(AList.Item(0));
  TMathAtom* base = AList.Item(1);
  if (empty == nullptr || !empty->IsEmpty() || empty->HavePreScripts() || !empty->HavePostScripts() ||
      HasOwnLook(*empty) || base->HavePreScripts())
    return false;
  // The base and each script are read as \prescript reads its arguments: a row of one atom
  // (braced, as the writers brace a base) is that atom.
  // An alignment of the row's own is its item's, which places the pre-scripts (a group of one
  // item with an alignment is braced twice, as the writers brace a group of one as a base).
  if (auto* row = dynamic_cast<TMathAtomList*>(base);
      row != nullptr && row->Count() == 1 && !row->HaveScripts() && !HasOwnLookBesidesAlignment(*row) &&
      !row->Item(0)->HavePreScripts() && (row->ParentAlign() || row->Item(0)->ParentAlign())) {
    std::unique_ptr<TMathAtom> item = row->ExtractAtom(0, false);
    base = item.get();
    std::unique_ptr<TMathAtom> braced = AList.ExtractAtom(1, false);
    AList.InsertAtom(1, std::move(item));
  }
  auto part = [](std::unique_ptr<TMathAtom> AScript) -> std::unique_ptr<TMathAtom> {
    auto* row = dynamic_cast<TMathAtomList*>(AScript.get());
    if (row == nullptr || row->HaveScripts() || row->Count() != 1) return AScript;
    std::unique_ptr<TMathAtomList> list(row);
    AScript.release();
    return TakeSingleOrList(std::move(list), true, true);
  };
  std::unique_ptr<TMathAtom> sub = part(empty->ReplaceSubscript(nullptr));
  std::unique_ptr<TMathAtom> sup = part(empty->ReplaceSuperscript(nullptr));
  std::unique_ptr<TMathAtom> old = base->ReplacePreSubscript(std::move(sub));
  old = base->ReplacePreSuperscript(std::move(sup));
  std::unique_ptr<TMathAtom> dropped = AList.ExtractAtom(0, false);
  return true;
}

}  // namespace

bool TParserGroup::GetAtom(TGroupStackProperties&, std::unique_ptr<TMathAtom>& atom) {
  uint32_t mark = 0;
  if (TParserGroup* base = AccentedBase(FItems, mark)) {
    auto accent = TMathAccentAtom::CreateAtom(nullptr, mark);
    accent->AddBase(BuildGroupAtom(base, true));
    atom = std::move(accent);
    return true;
  }
  auto list = std::make_unique<TMathAtomList>();
  GetList(TGroupStackProperties::Default(), list.get());
  const bool joined = JoinPreScripts(*list);
  // The atom with pre-scripts stands for the group, unless scripts follow the group: they
  // are the group's, placed as on a box (the atom's own post-scripts are written inside).
  // A group that holds such a group ("{{{}^{a} x_{b}}}") is a group of its own around it
  // where the atom has post-scripts: the writers brace a group of one so.
  if (list->Count() == 1 && !HasOwnLook(*list) && list->Item(0)->HavePreScripts() &&
      (joined || !list->Item(0)->HavePostScripts()) && !FScriptsAfter) {
    atom = list->ExtractAtom(0, false);
    return true;
  }
  // So does a box alone in a group with nothing of its own (its look set by switches in the
  // group, as the writers set a box's own colour): a box is upright and ordinary, as the group
  // is, and a box whose lines have their own colour nests no deeper than the box.
  if (list->Count() == 1 && !HasOwnLook(*list) && StandsForItsGroup(*list->Item(0)) &&
      (FStandsForCommand || (FNothingAfter && AsKind<TMathBoxedAtom>(list->Item(0)) != nullptr))) {
    atom = list->ExtractAtom(0, false);
    return true;
  }
  atom = std::move(list);
  return true;
}

void TParserGroup::GetList(const TGroupStackProperties&, TMathAtomList* list) {
  // Every group starts from the default state: settings from outside reach its atoms by
  // inheritance from the list that holds them.
  TGroupStackProperties state = TGroupStackProperties::Default();
  StartList(state, list);
  // About one atom per item (scripts and switches make fewer).
  if (list->IsEmpty()) list->Reserve(static_cast<int32_t>(FItems.size()));
  for (size_t i = 0; i < FItems.size(); ++i) BuildItem(*FItems[i], state, i + 1 < FItems.size() ? FItems[i + 1].get() : nullptr);
  JoinMathJaxMoves(*list);
}

namespace {

// Whether the item defines a command (\newcommand, \definecolor, \Newextarrow): it builds nothing.
bool IsDefinitionItem(const TParserLexem& AItem) {
  const auto* function = dynamic_cast<const TParserFunction*>(&AItem);
  if (function == nullptr || function->Kind() != TMathFunctionType::mftEnclose) return false;
  const auto dialect = static_cast<TDialectCommand>(function->OrdValue());
  return dialect == TDialectCommand::dkNewCommand || dialect == TDialectCommand::dkDefineColor ||
         dialect == TDialectCommand::dkNewExtArrow;
}

}  // namespace

void TParserGroup::GetTopList(TMathAtomList* list) {
  // A formula written as one group (after the definitions of its commands, as the clients'
  // texts give them) is the formula: the group's atoms are the formula's, one level up, as
  // they are without the braces.
  TParserGroup* whole = nullptr;
  for (const auto& item : FItems) {
    if (IsDefinitionItem(*item)) continue;
    auto* group = dynamic_cast<TParserGroup*>(item.get());
    if (group == nullptr || whole != nullptr) {
      whole = nullptr;
      break;
    }
    whole = group;
  }
  uint32_t mark = 0;
  if (whole != nullptr && AccentedBase(whole->Items(), mark) == nullptr)
    whole->GetList(TGroupStackProperties::Default(), list);
  else
    GetList(TGroupStackProperties::Default(), list);
  // A tree deeper than the native stream holds could be saved but never loaded again. One
  // level of groups adds at most three levels of atoms (a list, an atom holding a script or
  // an argument, the script's or argument's list), so shallow texts need no walk.
  constexpr int32_t kAtomLevelsPerGroup = 4;
  const bool maybeDeep = (FBudget->MaxDepth - FDepth + 1) * kAtomLevelsPerGroup + 2 > kMaxAtomNestingDepth;
  if (maybeDeep && TooDeep(list)) UnwrapScriptRows(*list);
  if (maybeDeep && TooDeep(list)) {
    int32_t depth = -1;
    int32_t position = FPosition + 1;
    FindDeepestGroup(*this, depth, position);
    throw EMathParserException::CreateErr(TMathErrorId::meNestedTooDeeply, std::max(position, 1));
  }
}

std::unique_ptr<TMathAtom> TParserGroup::BuildGroupAtom(TParserGroup* group, bool keep) {
  auto list = std::make_unique<TMathAtomList>();
  if (group != nullptr) group->GetList(TGroupStackProperties::Default(), list.get());
  JoinPreScripts(*list);
  return TakeSingleOrList(std::move(list), keep, true);
}

std::unique_ptr<TMathAtom> TParserGroup::BuildLookGroupAtom(TParserGroup* group) {
  auto list = std::make_unique<TMathAtomList>();
  if (group != nullptr) group->GetList(TGroupStackProperties::Default(), list.get());
  JoinPreScripts(*list);
  if (list->Count() == 1 && HasOwnLook(*list)) return list;
  return TakeSingleOrList(std::move(list), true, true);
}

void TParserGroup::SetMatrix(const TGroupStackProperties& startProp, TMathMatrixAtom* matrix) {
  using enum TMatrixItemType;
  ApplyStackProperties(startProp, matrix);
  TGroupStackProperties state = TGroupStackProperties::Default();
  auto cell = std::make_unique<TMathAtomList>();
  StartList(state, cell.get());

  // The last row has a cell already (an "&" ended one): its last cell counts even when empty.
  auto rowStarted = [&] {
    const int32_t n = matrix->RowEntryCount();
    const TMathMatrixRow* row = n > 0 ? matrix->RowAt(n - 1) : nullptr;
    return row != nullptr && !row->IsEmpty();
  };
  // A fill at a cell's end sets the cell to its left side, one at its start to its right side,
  // one at both ends centres it (as MathJax and LaTeX fill the room the column leaves); a fill
  // amid the cell's items does nothing.
  auto isFill = [](const TParserLexem& AItem) {
    const TParserFunction* function = AItem.AsFunction();
    return function != nullptr && function->Name() == u"hfill";
  };
  auto endsCell = [&](size_t AIndex) {
    TMatrixItemType next = mitAlignPoint;
    return AIndex >= FItems.size() ||
           (FItems[AIndex]->IsMatrixItem(next) && (next == mitAlignPoint || next == mitNextRow));
  };
  bool cellOpened = false;  // the cell has items (a fill after them may end it)
  bool fillFirst = false, fillLast = false;
  auto alignByFills = [&] {
    if (fillFirst || fillLast) {
      cell->SetParentAlign(false);
      cell->SetAlign(fillFirst && fillLast ? TAtomAlign::aaCenter : fillFirst ? TAtomAlign::aaRight : TAtomAlign::aaLeft);
    }
    cellOpened = fillFirst = fillLast = false;
  };
  auto endCell = [&](bool nextLine, bool last) {
    alignByFills();
    JoinMathJaxMoves(*cell);
    std::unique_ptr<TMathAtom> atom = TakeSingleOrList(std::move(cell), false, false);
    TTeXSize extraSpace = TTeXSize::Default();
    if (!last || atom != nullptr || rowStarted()) matrix->AddColumn(std::move(atom), nextLine, extraSpace);
    cell = std::make_unique<TMathAtomList>();
    StartList(state, cell.get());
    return extraSpace;
  };

  for (size_t k = 0; k < FItems.size(); ++k) {
    const auto& item = FItems[k];
    TMatrixItemType kind = mitAlignPoint;
    if (isFill(*item)) {
      if (!cellOpened) fillFirst = true;
      else if (endsCell(k + 1)) fillLast = true;
      continue;
    }
    if (!item->IsMatrixItem(kind)) {
      cellOpened = true;
      BuildItem(*item, state);
      continue;
    }
    const TParserFunction* function = item->AsFunction();
    const std::vector<TTeXSize> noSizes;
    const std::vector<TTeXSize>& sizes = function != nullptr ? function->Sizes() : noSizes;
    const bool sized = !sizes.empty();
    switch (kind) {
      case mitSetMatrixProps:
        if (sizes.size() >= 4) {
          matrix->SetRowShift(sizes[0]);
          matrix->SetRowGap(sizes[1]);
          matrix->SetHorzShift(sizes[2]);
          matrix->SetHorzGap(sizes[3]);
        }
        break;
      case mitSetRowShift:
        if (sized) matrix->SetRowShift(sizes[0]);
        break;
      case mitSetRowGap:
        if (sized) matrix->SetRowGap(sizes[0]);
        break;
      case mitSetHorzShift:
        if (sized) matrix->SetHorzShift(sizes[0]);
        break;
      case mitSetHorzGap:
        if (sized) matrix->SetHorzGap(sizes[0]);
        break;
      case mitSetRowLineGap:
        if (sized) matrix->SetRowLineGap(sizes[0]);
        break;
      case mitSetRowBetweenLinesGap:
        if (sized) matrix->SetRowBetweenLinesGap(sizes[0]);
        break;
      case mitSetHorzLineGap:
        if (sized) matrix->SetHorzLineGap(sizes[0]);
        break;
      case mitSetHorzBetweenLinesGap:
        if (sized) matrix->SetHorzBetweenLinesGap(sizes[0]);
        break;
      case mitSetLineThickness:
        if (sized) matrix->SetLineThickness(sizes[0]);
        break;
      case mitSetOddHorzShift:
        if (sized) matrix->SetOddHorzShift(sizes[0]);
        break;
      case mitSetOddHorzGap:
        if (sized) matrix->SetOddHorzGap(sizes[0]);
        break;
      case mitSetEvenHorzShift:
        if (sized) matrix->SetEvenHorzShift(sizes[0]);
        break;
      case mitSetEvenHorzGap:
        if (sized) matrix->SetEvenHorzGap(sizes[0]);
        break;
      case mitDisplayStyle:
      case mitTextStyle:
      case mitScriptStyle:
      case mitScriptScriptStyle:
        matrix->SetStyleConversion(
            static_cast<TMatrixStyleConversion>(static_cast<int>(kind) - static_cast<int>(mitDisplayStyle)));
        break;
      case mitOddEvenColSpacing:
        matrix->SetOddEvenColsSpacing(true);
        break;
      case mitShoveLeft:
        matrix->GetLastRow()->SetRowAlign(TAtomAlign::aaLeft);
        break;
      case mitShoveRight:
        matrix->GetLastRow()->SetRowAlign(TAtomAlign::aaRight);
        break;
      case mitHidePlaceholders:
        matrix->SetShowPlaceholders(false);
        break;
      case mitShowPlaceholders:
        matrix->SetShowPlaceholders(true);
        break;
      // The matrix's lines' own colour, apart from its text's.
      case mitSetLineColor:
        if (function != nullptr) {
          matrix->SetLineColorAsTextColor(false);
          matrix->SetOwnLineColor(function->Color());
        }
        break;
      case mitColumnLineEx:
        if (sized && function != nullptr)
          matrix->Columns().SetColumnLineStyle(function->OrdValue() - 1, function->Color(), sizes[0]);
        break;
      case mitAlignPoint:
        endCell(false, false);
        break;
      case mitNextRow: {
        endCell(false, false);
        TTeXSize extra = TTeXSize::Default();
        const int32_t indent = function != nullptr ? function->BreakAlignAt() : 0;
        if (sized) {
          extra = sizes[0];
        } else if (indent >= 1) {
          extra = TTeXSize::GetEntity(indent, TMathConst::mcBaseLineHeight);
        }
        matrix->AddRow(extra);
        break;
      }
      case mitAddSolidLine:
      case mitAddDashLine:
      case mitAddDotLine: {
        TTeXSize extra = endCell(true, false);
        matrix->AddLine(static_cast<TMatrixLineStyle>(static_cast<int>(kind) - static_cast<int>(mitAddSolidLine) + 1),
                        extra);
        break;
      }
      case mitAddSolidLineEx:
      case mitAddDashLineEx:
      case mitAddDotLineEx: {
        TTeXSize extra = endCell(true, false);
        if (sized && function != nullptr) {
          matrix->AddLineEx(
              static_cast<TMatrixLineStyle>(static_cast<int>(kind) - static_cast<int>(mitAddSolidLineEx) + 1),
              sizes[0], function->Color(), extra);
        }
        break;
      }
    }
  }
  endCell(false, true);
  matrix->DeleteLastEmptyRow();
}

}  // namespace formulant
