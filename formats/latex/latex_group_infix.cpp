// Infix commands in a group of the LaTeX reader: finding the first one (and the \of or \over
// that closes \root or \buildrel), rewriting the group into the command it stands for, and
// the checks that the rewriting and the syntax check share.
#include <algorithm>

#include "formats/latex/latex_chars.h"
#include "formats/latex/latex_function.h"
#include "formats/latex/latex_group.h"
#include "formats/latex/latex_parser_exception.h"

namespace formulant {

namespace {

using enum TMathFunctionType;
using enum TInfixKind;

// The downcast relies on IsInfix answering true for commands alone, as the base lexeme answers
// false. The item must not be null, so no search may run over slots that MoveItems has emptied.
TParserFunction* AsInfix(const std::unique_ptr<TParserLexem>& item) {
  return item->IsInfix() ? static_cast<TParserFunction*>(item.get()) : nullptr;
}

}  // namespace

bool TParserGroup::IsInfixInGroup() const {
  return std::any_of(FItems.begin(), FItems.end(), [](const auto& item) { return AsInfix(item) != nullptr; });
}

// Searches the half-open range [from, to) and returns `to` itself when nothing matches, so callers
// compare the result with their own end.
size_t TParserGroup::FindInfixFunction(size_t from, size_t to, TInfixKind kind) const {
  for (size_t k = from; k < to; ++k) {
    TParserFunction* infix = AsInfix(FItems[k]);
    if (infix != nullptr && InfixKindOf(infix->OrdValue()) == kind) return k;
  }
  return to;
}

// Splits a matrix body at each item that answers IsMatrixItem, so that a cell's infix takes in
// that cell alone. For "a \over b & c" the separator is item 3 and the scopes are (0, 3) and (4,
// 5). Empty cells give no scope, so in a matrix body the item at a scope's begin exists.
std::vector<std::pair<size_t, size_t>> TParserGroup::InfixScopes() const {
  std::vector<std::pair<size_t, size_t>> scopes;
  if (!FMatrixBody) {
    scopes.emplace_back(0, FItems.size());
    return scopes;
  }
  size_t begin = 0;
  for (size_t k = 0; k < FItems.size(); ++k) {
    TMatrixItemType item{};
    if (!FItems[k]->IsMatrixItem(item)) continue;
    if (begin < k) scopes.emplace_back(begin, k);
    begin = k + 1;
  }
  if (begin < FItems.size()) scopes.emplace_back(begin, FItems.size());
  return scopes;
}

// Index and Partner both start at `end`, which stands for "none". For "\root 3 \of x" the result
// is Index 0, Partner 2 and Count 2. Nothing is moved here, so an error raised from this method
// leaves the scope as it was.
TParserGroup::TInfixSite TParserGroup::LocateInfix(size_t begin, size_t end) const {
  TInfixSite site;
  site.Index = end;
  site.Partner = end;
  site.End = end;
  for (size_t k = begin; k < end; ++k) {
    if (AsInfix(FItems[k]) == nullptr) continue;
    // The first infix decides the rewrite; the loop still runs to the end, because
    // RaiseIfMoreInfix needs the full count.
    if (site.Index == end) site.Index = k;
    ++site.Count;
  }
  if (!site.Found()) return site;
  site.Command = AsInfix(FItems[site.Index]);
  site.Kind = InfixKindOf(site.Command->OrdValue());
  site.FirstPosition = FItems[begin]->Position();
  if (IsInfixPair(site.Kind)) {
    // The partner must come after the opening command, so an \over or \of standing before it
    // cannot close the pair.
    site.Partner = FindInfixFunction(site.Index + 1, end, InfixPartner(site.Kind));
    if (site.Partner == end) {
      RaiseParserError(site.Kind == ikRoot ? TMathErrorId::meOfCommandForRootNotFound : TMathErrorId::meOverForBuildRelNotFound,
            site.Command->NameEndPosition());
    }
  } else if (site.Kind == ikOf) {
    // \of is the first infix in the scope here, so no \root stands before it that it could close.
    RaiseParserError(TMathErrorId::meOfFuncWithoutRoot, site.Command->NameEndPosition());
  }
  return site;
}

// A pair uses up two infix commands and the others one: "\root n \of x" passes with 2, "a \over b
// \over c" raises with 2 against 1. ExtractInfixOperations calls this after the rewrite, when the
// lexeme behind site.Command is destroyed, so it may read just the plain values of the site.
void TParserGroup::RaiseIfMoreInfix(const TInfixSite& site) {
  const size_t used = IsInfixPair(site.Kind) ? 2 : 1;
  if (site.Count > used) RaiseParserError(TMathErrorId::meOnlyOneInfixInGroup, site.FirstPosition);
}

bool TParserGroup::InfixFences(const TInfixSite& site, std::u16string& left, std::u16string& right) {
  switch (site.Kind) {
    case ikChoose:
      left = u"(";
      right = u")";
      return true;
    case ikBrace:
      left = u"{";
      right = u"}";
      return true;
    case ikBrack:
      left = u"[";
      right = u"]";
      return true;
    case ikAboveWithDelims:
    case ikAtopWithDelims:
    case ikOverWithDelims:
      // Two "." delimiters mean a bare fraction. With a single ".", as in "." and ")", the fence
      // is still made and the "." goes through as a delimiter of its own.
      if (site.Command->Delim1() == u"." && site.Command->Delim2() == u".") return false;
      left = site.Command->Delim1();
      right = site.Command->Delim2();
      return !left.empty();
    default:
      return false;
  }
}

std::unique_ptr<TParserLexem> TParserGroup::FenceDelimiter(TParserGroup* owner, const std::u16string& delimiter,
                                                           int32_t position) {
  // A delimiter written as a command, such as "\{", is parsed from index 1, just past its
  // backslash; any other gives its first code point. An empty one becomes ".", which can happen on
  // the right side, since InfixFences tests only the left for emptiness.
  if (!delimiter.empty() && TParserChar::IsBackSlash(delimiter[0])) {
    int32_t e = 1;
    auto entity = TParserFunction::ParseEntity(owner, delimiter, 1, e, position);
    entity->ParseEntityInline();
    return entity;
  }
  int32_t length = 1;
  const uint32_t code = delimiter.empty() ? u'.' : CodePointAt(delimiter, 0, length);
  return std::make_unique<TParserSymbol>(owner, position, code);
}

// Moves the items into a new group and makes that group their owner. The slots left behind in
// FItems hold null until the caller erases or overwrites them. An empty range gives an empty
// group, not a null pointer.
std::unique_ptr<TParserGroup> TParserGroup::MoveItems(size_t from, size_t to, int32_t position) {
  auto group = std::make_unique<TParserGroup>(this, position);
  for (size_t k = from; k < to && k < FItems.size(); ++k) {
    FItems[k]->SetOwner(group.get());
    group->FItems.push_back(std::move(FItems[k]));
  }
  return group;
}

std::unique_ptr<TParserFunction> TParserGroup::MakeInfixCommand(const TInfixSite& site, TMathFunctionType kind,
                                                                int32_t ordinal, const char16_t* name,
                                                                int32_t position) {
  auto command = std::make_unique<TParserFunction>(this, position);
  command->FType = kind;
  command->FOrdValue = ordinal;
  command->FName = name;
  // The source offsets come from the infix command itself, so this must be called while that
  // lexeme is still in FItems.
  command->FOffset = site.Command->FOffset;
  command->FStart = site.Command->FStart;
  return command;
}

// Only one item after the partner belongs to the pair. In "a \root 3 \of x y" Index is 1 and
// Partner 3: "3" and "x" move into the new command, slots 2 to 4 are erased, and "a", the command
// and "y" remain.
void TParserGroup::RewriteInfixPair(const TInfixSite& site) {
  const int32_t infixPosition = site.Command->Position();
  const size_t index = site.Index;
  const size_t other = site.Partner;
  const bool hasNext = other + 1 < site.End;
  auto between = MoveItems(index + 1, other, infixPosition);
  auto next = MoveItems(other + 1, hasNext ? other + 2 : other + 1, infixPosition);
  std::unique_ptr<TParserFunction> command;
  if (site.Kind == ikRoot) {
    // \root n \of x: \sqrt[n]{x}
    command = MakeInfixCommand(site, mftSqrt, 0, u"sqrt", infixPosition);
    // With nothing between \root and \of no option is flagged. Otherwise the option text is a lone
    // blank, and the degree itself travels as the group in FGroup2.
    if (!between->FItems.empty()) {
      command->Rare().Optional = TParserText(std::u16string(u" "));
      command->FHaveOption = true;
    }
    command->FGroup2 = std::move(between);
    command->FGroup1 = std::move(next);
  } else {
    // \buildrel a \over b: \overset{a}{b}
    command = MakeInfixCommand(site, mftSet, 0, u"overset", infixPosition);
    command->FGroup1 = std::move(between);
    command->FGroup2 = std::move(next);
  }
  FItems.erase(FItems.begin() + static_cast<std::ptrdiff_t>(index + 1),
               FItems.begin() + static_cast<std::ptrdiff_t>(hasNext ? other + 2 : other + 1));
  // The new command takes over the slot of the infix, which destroys the lexeme site.Command
  // points to; everything needed from it has been read above.
  FItems[index] = std::move(command);
}

// Everything before the infix becomes the numerator and everything after it the denominator. "a
// \choose b" turns three items into five: \left, "(", the fraction, \right, ")". Without fences
// the whole scope shrinks to the fraction alone.
void TParserGroup::RewriteInfixFraction(const TInfixSite& site, size_t begin, size_t end) {
  const int32_t infixPosition = site.Command->Position();
  // The whole group stands at its own offset; a matrix cell at its first item.
  const int32_t position = begin == 0 && end == FItems.size() ? FPosition : FItems[begin]->Position();
  auto command = MakeInfixCommand(site, mftCommonFrac, 0, u"commonfrac", position);
  // A thickness command that carries no size falls through to the last branch and gets the empty
  // size, not the default rule.
  if (ReadsInfixThickness(site.Kind) && !site.Command->Sizes().empty()) {
    command->Rare().Sizes.push_back(site.Command->Sizes()[0]);
  } else if (DrawsDefaultRule(site.Kind)) {
    command->Rare().Sizes.push_back(TTeXSize::Default());
  } else {
    command->Rare().Sizes.push_back(TTeXSize::Empty());
  }
  std::u16string left;
  std::u16string right;
  const bool fenced = InfixFences(site, left, right);
  command->FGroup1 = MoveItems(begin, site.Index, position);
  command->FGroup2 = MoveItems(site.Index + 1, end, position);
  TParserLexemList replacement;
  if (fenced) {
    replacement.push_back(
        MakeInfixCommand(site, mftDelimiter, static_cast<int32_t>(TDelimiterClass::dcLeft), u"left", infixPosition));
    replacement.push_back(FenceDelimiter(this, left, infixPosition));
    replacement.push_back(std::move(command));
    replacement.push_back(
        MakeInfixCommand(site, mftDelimiter, static_cast<int32_t>(TDelimiterClass::dcRight), u"right", infixPosition));
    replacement.push_back(FenceDelimiter(this, right, infixPosition));
  } else {
    replacement.push_back(std::move(command));
  }
  const auto first = FItems.begin() + static_cast<std::ptrdiff_t>(begin);
  // The erased range holds the emptied slots and the infix command, so site.Command must not be
  // used from here on.
  FItems.erase(first, FItems.begin() + static_cast<std::ptrdiff_t>(end));
  FItems.insert(FItems.begin() + static_cast<std::ptrdiff_t>(begin), std::make_move_iterator(replacement.begin()),
                std::make_move_iterator(replacement.end()));
}

// Each scope is located, rewritten and then checked for surplus infix commands. Scopes without an
// infix stay untouched, so in "a \over b & c" only the first cell changes.
void TParserGroup::ExtractInfixOperations() {
  if (!FInfixRead || !IsInfixInGroup()) return;
  // From the last scope to the first, so that a rewrite leaves the ranges before it in place.
  const auto scopes = InfixScopes();
  for (auto scope = scopes.rbegin(); scope != scopes.rend(); ++scope) {
    const TInfixSite site = LocateInfix(scope->first, scope->second);
    if (!site.Found()) continue;
    if (IsInfixPair(site.Kind)) {
      RewriteInfixPair(site);
    } else {
      RewriteInfixFraction(site, scope->first, scope->second);
    }
    RaiseIfMoreInfix(site);
  }
}

}  // namespace formulant
