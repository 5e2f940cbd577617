// The writers of the atom list: LaTeX, MathML (with the office flavour's fenced elements for
// loose delimiters), OMML (runs of equal properties merged, loose delimiters as delimiter
// structures, functions taking the next item as their argument) and plain text; and the row
// of alternatives that JoinAtomLists makes.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "atoms/core/atom_export.h"
#include "atoms/core/atom_of_kind.h"
#include "atoms/core/atom_stream.h"
#include "atoms/core/atom_stand_in.h"
#include "atoms/core/export_omml.h"
#include "atoms/kinds/accent/accent.h"
#include "atoms/kinds/bar/bar.h"
#include "atoms/kinds/boxed/boxed.h"
#include "atoms/kinds/char_atoms/char_atoms.h"
#include "atoms/kinds/fraction/fraction.h"
#include "atoms/kinds/radical/radical.h"
#include "atoms/kinds/class_atoms/class_atoms.h"
#include "atoms/kinds/function/function.h"
#include "atoms/kinds/kern/kern.h"
#include "atoms/kinds/matrix/matrix.h"
#include "atoms/list/bin_spacing.h"
#include "atoms/list/delimiter_pair.h"
#include "atoms/list/list_layout.h"
#include "atoms/list/math_list.h"
#include "atoms/list/mathml_cell_row.h"
#include "atoms/list/negated_relation.h"
#include "atoms/list/office_operands.h"
#include "foundations/text/ascii.h"
#include "atoms/list/overlay_spacing.h"
#include "atoms/kinds/class_atoms/class_atoms.h"
#include "atoms/kinds/operator/operator.h"
#include "atoms/kinds/set_atom/set_atom.h"
#include "atoms/kinds/space/space.h"
#include "foundations/tables/math_symbol_lookup.h"
#include "foundations/text/math_error.h"
#include "foundations/writers/latex_writer.h"
#include "foundations/writers/mathml_writer.h"

namespace formulant {

using namespace std::string_view_literals;

namespace {

using TItems = std::vector<const TMathAtom*>;

constexpr char16_t kDoubleBar = 0x2016;

// The vectors that row writers lend out, one pool of each element type. Rows nest, and each
// level takes vectors from the pools of the writers' cache, so that writing a row allocates
// nothing once the pools have vectors large enough.
struct TVectorPools {
  template <typename T>
  using TPool = std::vector<std::vector<T>>;

  TPool<const TMathAtom*> Atoms;
  TPool<size_t> Indices;
  TPool<TOMMLDelimiter> Roles;
  TPool<char16_t> Texts;

  template <typename T>
  TPool<T>& Of() {
    if constexpr (std::is_same_v<T, const TMathAtom*>)
      return Atoms;
    else if constexpr (std::is_same_v<T, size_t>)
      return Indices;
    else if constexpr (std::is_same_v<T, TOMMLDelimiter>)
      return Roles;
    else
      return Texts;
  }
};

// A vector lent to a row writer for the time it writes one row, and given back after. It
// comes empty.
template <typename T>
class TLentVector {
  static constexpr size_t kKeptCapacity = size_t{1} << 16;

 public:
  explicit TLentVector(TVectorPools& APools) : FPool(APools.Of<T>()) {
    if (!FPool.empty()) {
      FItems = std::move(FPool.back());
      FPool.pop_back();
    }
  }
  ~TLentVector() {
    // The room of a very long row is not kept for the rows after it.
    if (FItems.capacity() > kKeptCapacity) return;
    FItems.clear();
    FPool.push_back(std::move(FItems));
  }
  TLentVector(const TLentVector&) = delete;
  TLentVector& operator=(const TLentVector&) = delete;

  std::vector<T>& operator*() { return FItems; }
  std::vector<T>* operator->() { return &FItems; }

 private:
  typename TVectorPools::TPool<T>& FPool;
  std::vector<T> FItems;
};

// ---- loose delimiters ----

// A run of loose delimiters: the opening item, the closing one (nullptr when the row ends
// first), the separator they share (nullptr when there is none or they differ), and the items
// between, split at the shared separator. Once there is a separator every part is kept, even an
// empty one ("(a|)" has two, the second empty), so that each separator stands between two
// parts; without one the items are one part, or none when there are none.
struct TDelimiterRun {
  size_t Depth = 0;  // the runs of the same row around it
  const TMathAtom* Open = nullptr;
  const TMathAtom* Close = nullptr;
  const TMathAtom* Separator = nullptr;
  std::vector<TItems> Parts;
  TItems Separators;  // the items the parts were split at, in order
};

// Two separators carry the same character: operators by their code point, spaces by their
// size, anything else by its run text.
bool SameSeparator(const TMathAtom& A, const TMathAtom& B) {
  const auto* opA = AsKind<TMathOperatorAtom>(&A);
  const auto* opB = AsKind<TMathOperatorAtom>(&B);
  if (opA || opB) return opA && opB && opA->OpOperator() == opB->OpOperator();
  const auto* spA = AsKind<TMathSpaceAtom>(&A);
  const auto* spB = AsKind<TMathSpaceAtom>(&B);
  if (spA || spB) return spA && spB && spA->Size() == spB->Size();
  return A.GetOMMLText() == B.GetOMMLText();
}

// The scripts of a closing delimiter go around the row of its pair (TeX sets them on the
// whole, and a renderer stretches a delimiter in a script element no further): only plain
// post-scripts of a delimiter that has no look, link or tip of its own.
bool ScriptsGoOnThePair(const TMathAtom& AClose) {
  return AClose.HavePostScripts() && !AClose.HavePreScripts() &&
         AClose.GetStaticLimitsPosition() != TMathLimitsPosition::mlpOver && !AClose.HasOwnHyperlink() &&
         !AClose.HasOwnTextTooltip() && !AClose.HasOwnMathTooltip() &&
         !AClose.GetProperties().Contains(TMathAtomProperty::mapStatusLine) && AClose.ParentStyle() &&
         AClose.DefaultSize() && AClose.GetParentColorEx() && AClose.ParentBackground();
}

// A closing delimiter that carries scripts: GetOMMLDelimiter gives no role to an item with
// scripts, so the closing side is told by the kind itself (a delimiter class, else the class
// of the operator).
bool IsScriptedClosingDelimiter(const TMathAtom& AItem) {
  if (!ScriptsGoOnThePair(AItem)) return false;
  const auto* op = AsKind<TMathOperatorAtom>(&AItem);
  if (!op && !AsKind<TMathSpaceAtom>(&AItem)) return false;
  const TDelimiterClass side = AItem.GetDelimiterClass();
  if (side != TDelimiterClass::dcNotDefine) return side == TDelimiterClass::dcRight;
  return op && op->OperatorClass() == TMathAtomClass::macClose;
}

// The written runs of loose delimiters of one row. A run's text stands in the text around it
// as a mark until the whole row is written; the marks are then replaced in one pass. An outer
// run so holds the marks of the inner ones instead of copies of their text, and deeply nested
// delimiters cost no more than the length of what is written. A mark is U+FFFF, the level of
// its table in decimal digits, a full stop, the run's number in decimal digits and U+FFFF
// again: the writers escape every character outside ASCII, so no written text holds U+FFFF
// itself.
// The parts of a written run are rows of their own, which may group runs of their own in a
// table of their own, one level further in; their text also holds the marks of the runs of the
// enclosing rows that stand in the parts. A table replaces only its own marks and leaves those
// of the tables around it for them; a mark of no table around it, or of a run it never kept,
// is a fault of the writer and raises, never reads what is not there.
class TRunTexts {
 public:
  // AEnclosing: the table of the row whose run the row of this table is a part of, if any.
  explicit TRunTexts(const TRunTexts* AEnclosing = nullptr) : FLevel(AEnclosing ? AEnclosing->FLevel + 1 : 0) {}
  TRunTexts(const TRunTexts&) = delete;
  TRunTexts& operator=(const TRunTexts&) = delete;

  bool Empty() const { return FTexts.empty(); }

  // Keeps the text of a run and answers its mark.
  std::u16string Add(std::u16string AText) {
    std::u16string mark(1, kMark);
    AppendNumber(mark, FLevel);
    mark += kLevelEnd;
    AppendNumber(mark, FTexts.size());
    mark += kMark;
    FTexts.push_back(std::move(AText));
    return mark;
  }

  // The text with every mark of this table replaced by its run's text, marks in that text too,
  // appended to AOut (which AText must not be part of). The marks of enclosing tables are kept.
  void AppendExpanded(std::u16string& AOut, std::u16string_view AText) const {
    std::vector<std::u16string_view> stack{AText};
    while (!stack.empty()) {
      std::u16string_view& text = stack.back();
      const size_t mark = FindMark(text, 0);
      if (mark == std::u16string_view::npos) {
        AOut += text;
        stack.pop_back();
        continue;
      }
      AOut += text.substr(0, mark);
      const size_t end = FindMark(text, mark + 1);
      if (end == std::u16string_view::npos) throw EMathDebugException(u"Unterminated mark of a delimiter run");
      const std::u16string_view body = text.substr(mark + 1, end - mark - 1);
      const size_t levelEnd = body.find(kLevelEnd);
      if (levelEnd == std::u16string_view::npos) throw EMathDebugException(u"Damaged mark of a delimiter run");
      const size_t level = ParseNumber(body.substr(0, levelEnd));
      const size_t index = ParseNumber(body.substr(levelEnd + 1));
      if (level < FLevel) {
        // A run of an enclosing row: its table replaces it.
        AOut += text.substr(mark, end + 1 - mark);
        text.remove_prefix(end + 1);
        continue;
      }
      if (level != FLevel || index >= FTexts.size())
        throw EMathDebugException(u"Mark of an unknown delimiter run");
      text.remove_prefix(end + 1);
      // Only the run texts of this table go onto the stack; the views into them stay valid.
      stack.push_back(FTexts[index]);
    }
  }

 private:
  static constexpr char16_t kMark = 0xFFFF;
  static constexpr char16_t kLevelEnd = u'.';

  static void AppendNumber(std::u16string& AOut, size_t AValue) {
    for (char c : std::to_string(AValue)) AOut += static_cast<char16_t>(c);
  }

  // A number of a mark; anything but a few decimal digits is damage.
  static size_t ParseNumber(std::u16string_view ADigits) {
    if (ADigits.empty() || ADigits.size() > 18) throw EMathDebugException(u"Damaged mark of a delimiter run");
    size_t value = 0;
    for (const char16_t c : ADigits) {
      if (c < u'0' || c > u'9') throw EMathDebugException(u"Damaged mark of a delimiter run");
      value = value * 10 + static_cast<size_t>(c - u'0');
    }
    return value;
  }

  // The first mark in AText from AFrom on, or npos. Written text is ASCII but for the marks, so
  // a byte 0xFF is looked for (a fast search) and the character it lies in checked.
  static size_t FindMark(std::u16string_view AText, size_t AFrom) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(AText.data());
    const size_t size = AText.size() * sizeof(char16_t);
    for (size_t at = AFrom * sizeof(char16_t); at < size;) {
      const void* found = std::memchr(bytes + at, 0xFF, size - at);
      if (found == nullptr) break;
      const size_t index = static_cast<size_t>(static_cast<const unsigned char*>(found) - bytes) / sizeof(char16_t);
      if (AText[index] == kMark) return index;
      at = (index + 1) * sizeof(char16_t);
    }
    return std::u16string_view::npos;
  }

  size_t FLevel;
  std::vector<std::u16string> FTexts;
};

// The three characters of a run, escaped, each after its lead-in: the opening one, the shared
// separator (nothing when there is none) and the closing one (nothing when the row ended first).
void AppendRunCharacters(std::u16string& AOut, const TDelimiterRun& ARun, std::u16string_view AOpen,
                         std::u16string_view ASeparator, std::u16string_view AClose) {
  AOut += AOpen;
  AppendXmlText(AOut, ARun.Open->GetOMMLText());
  AOut += ASeparator;
  if (ARun.Separator) AppendXmlText(AOut, ARun.Separator->GetOMMLText());
  AOut += AClose;
  if (ARun.Close) AppendXmlText(AOut, ARun.Close->GetOMMLText());
}

// The character of a vertical bar ("|" or the double one) standing loose in a row, without a
// delimiter command: one that may pair with another as the two sides of a fence. A bar with
// scripts counts when they may go around its pair (it can then only close one). 0 for any
// other item.
char16_t LooseBar(const TMathAtom& AItem) {
  const auto* op = AsKind<TMathOperatorAtom>(&AItem);
  if (op == nullptr || op->GetDelimiterClass() != TDelimiterClass::dcNotDefine) return 0;
  const uint32_t code = op->OpOperator();
  if (code != u'|' && code != kDoubleBar) return 0;
  if (op->HaveScripts() && !ScriptsGoOnThePair(*op)) return 0;
  return static_cast<char16_t>(code);
}

// A delimiter operator of a size of its own (\big and its kin, or a length).
bool IsSizedDelimiter(const TMathAtom& AItem) {
  const auto* op = AsKind<TMathOperatorAtom>(&AItem);
  return op != nullptr && op->DelimiterSize() == TDelimiterSizeType::dstCustomSize;
}

// An item whose style, colour, background or font size is not its row's: a fenced element
// gives its delimiters the look of what it encloses.
bool LooksUnlikeItsRow(const TMathAtom& AItem) {
  if (!AItem.ParentStyle() || !AItem.GetParentColorEx() || !AItem.ParentBackground()) return true;
  const TMathAtom* owner = AItem.GetOwner();
  if (owner == nullptr || owner->DefaultSize()) return !AItem.DefaultSize();
  return AItem.DefaultSize() || AItem.SizeDiffers(false, owner->GetAtomSize(), owner->GetAtomSizeEx());
}

// An angle bracket (of either side), as bras and kets are written.
bool IsAngleBracket(const TMathAtom& AItem) {
  const std::u16string text = AItem.GetOMMLText();
  return text.size() == 1 &&
         (text[0] == 0x27E8 || text[0] == 0x27E9 || text[0] == 0x2329 || text[0] == 0x232A || text[0] == 0x3008 ||
          text[0] == 0x3009);
}

// Gives loose bars that pair the roles of an opening and a closing delimiter, in ARoles;
// answers whether one became an opening one. A pair encloses no delimiter left unmatched, and
// a bar left alone keeps its role (inside a run it is a separator):
// - a bar before a closing angle bracket that no opening one matches, the only bar since the
//   row's start or the previous such delimiter, opens it ("|n>");
// - a bar after the one opening angle bracket that no closing one matches, the only bar after
//   it, closes it ("<n|");
// - two bars of the same character, in the same bracket, pair where the first opens a place
//   for an operand and the second ends one ("|x|+|y|", "(|a|+|b|)", but "P(A|B)", "a|b");
//   a bar closes the innermost open bar when that one is of its character; inside a pair of
//   the other character it opens after an operand too, as a factor ("|a\|b\||", "\|a|b|\|";
//   "|a\|b|" so pairs none).
bool PairBars(const TItems& AItems, std::vector<TOMMLDelimiter>& ARoles, const std::vector<uint8_t>& AStayLoose) {
  const size_t count = AItems.size();
  using D = TOMMLDelimiter;
  // The nesting depth of every item (an opening item counts outside its run), and which
  // delimiters are left unmatched.
  std::vector<uint32_t> depth(count);
  std::vector<uint8_t> unmatched(count, 0);
  auto measure = [&] {
    std::vector<size_t> opens;
    for (size_t i = 0; i < count; ++i) {
      depth[i] = static_cast<uint32_t>(opens.size());
      unmatched[i] = 0;
      if (ARoles[i] == D::odOpen) {
        opens.push_back(i);
      } else if (ARoles[i] == D::odClose) {
        if (opens.empty())
          unmatched[i] = 1;
        else
          opens.pop_back();
      }
    }
    for (size_t open : opens) unmatched[open] = 1;
  };
  // A bar still free to pair: loose, outside every run, not given a role here yet.
  auto freeBar = [&](size_t i) {
    return depth[i] == 0 && ARoles[i] != D::odOpen && ARoles[i] != D::odClose && LooseBar(*AItems[i]) != 0 &&
           (AStayLoose.empty() || AStayLoose[i] == 0);
  };
  auto canOpen = [&](size_t i) { return !AItems[i]->HaveScripts(); };
  bool opened = false;

  measure();
  // Kets: a lone bar before an unmatched closing angle bracket.
  size_t segment = 0;
  for (size_t i = 0; i < count; ++i) {
    if (ARoles[i] != D::odClose || !unmatched[i]) continue;
    if (!IsAngleBracket(*AItems[i])) {
      segment = i + 1;
      continue;
    }
    size_t found = SIZE_MAX;
    size_t bars = 0;
    for (size_t k = segment; k < i; ++k)
      if (freeBar(k)) {
        found = k;
        ++bars;
      }
    if (bars == 1 && canOpen(found)) {
      ARoles[found] = D::odOpen;
      opened = true;
    }
    segment = i + 1;
  }
  // Bras: the lone bar after the one unmatched opening delimiter, directly in its run.
  measure();
  size_t lonelyOpen = SIZE_MAX;
  size_t unmatchedOpens = 0;
  for (size_t i = 0; i < count; ++i)
    if (ARoles[i] == D::odOpen && unmatched[i]) {
      lonelyOpen = i;
      ++unmatchedOpens;
    }
  if (unmatchedOpens == 1 && IsAngleBracket(*AItems[lonelyOpen])) {
    size_t found = SIZE_MAX;
    size_t bars = 0;
    for (size_t k = lonelyOpen + 1; k < count; ++k)
      if (depth[k] == depth[lonelyOpen] + 1 && ARoles[k] != D::odOpen && ARoles[k] != D::odClose &&
          LooseBar(*AItems[k]) != 0) {
        found = k;
        ++bars;
      }
    if (bars == 1) ARoles[found] = D::odClose;
  }
  // Pairs of the same bar, in one pass over the row: each bracket holds the bars opened in
  // it and not yet closed, innermost last. A bar opens a pair where a place for an operand
  // opens (the row's or the bracket's start, after an operator, relation, punctuation, an
  // opening item, a bar left alone or another pair) and closes the innermost bar opened, of
  // its character, where an operand ends. A bar that does neither stays alone, as do the
  // bars a bracket or a delimiter left unmatched shuts off.
  measure();
  enum class TPlace : uint8_t { Opens, AfterOperand, AfterPair };
  // The open bars of a bracket, innermost last, each with its character.
  struct TFrame {
    std::vector<std::pair<size_t, char16_t>> Bars;
    TPlace Place = TPlace::Opens;
    void Clear() { Bars.clear(); }
  };
  std::vector<TFrame> frames(1);
  for (size_t i = 0; i < count; ++i) {
    const TMathAtom& item = *AItems[i];
    TFrame& frame = frames.back();
    // A bar that stays loose (of a size of its own) pairs with none: it stands as a bar left alone.
    if (!AStayLoose.empty() && AStayLoose[i] != 0 && LooseBar(item) != 0) {
      frame.Place = TPlace::Opens;
      continue;
    }
    if (const char16_t bar = ARoles[i] == D::odOpen || ARoles[i] == D::odClose ? 0 : LooseBar(item); bar != 0) {
      if (frame.Place != TPlace::Opens && !frame.Bars.empty() && frame.Bars.back().second == bar) {
        ARoles[frame.Bars.back().first] = D::odOpen;
        ARoles[i] = D::odClose;
        frame.Bars.pop_back();
        frame.Place = TPlace::AfterPair;
        opened = true;
      } else if ((frame.Place != TPlace::AfterOperand || !frame.Bars.empty()) && canOpen(i)) {
        frame.Bars.emplace_back(i, bar);
        frame.Place = TPlace::Opens;
      } else {
        frame.Place = TPlace::Opens;
      }
      continue;
    }
    switch (ARoles[i]) {
      case D::odOpen:
        // A bracket left open runs to the row's end: no bar before it pairs across it.
        if (unmatched[i]) frame.Clear();
        frames.emplace_back();
        continue;
      case D::odClose:
        if (unmatched[i])
          frame.Clear();
        else if (frames.size() > 1)
          frames.pop_back();
        frames.back().Place = TPlace::AfterPair;
        continue;
      case D::odSeparator:
        frame.Clear();
        frame.Place = TPlace::Opens;
        continue;
      default: break;
    }
    switch (SpacedEdgeClass(item.GetAtomClass(2))) {
      case TMathAtomClass::macSpace: break;
      case TMathAtomClass::macOp:
      case TMathAtomClass::macBin:
      case TMathAtomClass::macRel:
      case TMathAtomClass::macOpen:
      case TMathAtomClass::macPunct: frame.Place = TPlace::Opens; break;
      default: frame.Place = TPlace::AfterOperand; break;
    }
  }
  return opened;
}

// The levels of runs nested in one another that a row of AItems can hold, each run one level
// of the formula, so that the formula stays within the levels a reader takes (the row's own
// level in its formula counted): runs nested deeper stand flat, as loose delimiters, as a
// reader reads a fence too deep.
size_t RunNestingRoom(const TItems& AItems, const TMathMLWriter& AWriter) {
  for (const TMathAtom* item : AItems) {
    if (item->GetOwner() == nullptr) continue;  // a made item
    const int32_t level = NestingLevel(*item) + AWriter.FencedLevels();
    return level < kMaxAtomNestingDepth - 1 ? static_cast<size_t>(kMaxAtomNestingDepth - 1 - level) : 0;
  }
  return SIZE_MAX;
}

// Replaces, in AItems, each run from an opening delimiter to its closing one (or to the end)
// by one made atom that stands for what AWrite makes of the run (kept in ATexts); the
// innermost runs go first (the last opening item, then the first closing item after it), so
// that an outer run holds the made atoms of the inner ones. AMade keeps the made atoms alive.
// A closing delimiter with plain post-scripts also ends its run (AWrite puts the scripts around
// the whole run); any other item with scripts plays no part. Runs nested deeper than ARoom
// (AItems) says stay loose items, with every item inside them.
template <typename TRoom, typename TWrite>
void GroupLooseDelimiters(TItems& AItems, std::vector<std::unique_ptr<TMathAtom>>& AMade, TRunTexts& ATexts,
                          TVectorPools& APools, TRoom&& ARoom, TWrite&& AWrite, bool AKeepSizedLoose = false) {
  const size_t count = AItems.size();
  TLentVector<TOMMLDelimiter> lentRoles(APools);
  std::vector<TOMMLDelimiter>& roles = *lentRoles;
  // With AKeepSizedLoose a delimiter of a size of its own, or of a look unlike its row's, stays
  // a loose item, which keeps its size and look where a fenced element could not.
  std::vector<uint8_t> stayLoose;
  if (AKeepSizedLoose) {
    stayLoose.reserve(count);
    bool anyLook = false;
    for (const TMathAtom* item : AItems) {
      const bool look = LooksUnlikeItsRow(*item);
      anyLook = anyLook || look;
      stayLoose.push_back(look ? 2 : IsSizedDelimiter(*item) ? 1 : 0);
    }
    // A pair one of whose delimiters stays loose for its look keeps both loose: the fenced
    // element of the other would enclose it.
    if (anyLook) {
      TLentVector<size_t> lentOpen(APools);
      std::vector<size_t>& open = *lentOpen;
      for (size_t i = 0; i < count; ++i) {
        const TOMMLDelimiter role = AItems[i]->GetOMMLDelimiter();
        if (role == TOMMLDelimiter::odOpen) {
          open.push_back(i);
        } else if (role == TOMMLDelimiter::odClose && !open.empty()) {
          const size_t partner = open.back();
          open.pop_back();
          if (stayLoose[partner] == 2 || stayLoose[i] == 2) stayLoose[partner] = stayLoose[i] = 2;
        }
      }
    }
  }
  bool anyOpen = false;
  bool anyBar = false;
  for (size_t i = 0; i < count; ++i) {
    const TMathAtom* item = AItems[i];
    if (!stayLoose.empty() && stayLoose[i] != 0) {
      roles.push_back(TOMMLDelimiter::odNone);
      continue;
    }
    TOMMLDelimiter role = item->GetOMMLDelimiter();
    if (role == TOMMLDelimiter::odNone && IsScriptedClosingDelimiter(*item))
      role = TOMMLDelimiter::odClose;
    anyOpen = anyOpen || role == TOMMLDelimiter::odOpen;
    anyBar = anyBar || LooseBar(*item) != 0;
    roles.push_back(role);
  }
  if (anyBar) anyOpen = PairBars(AItems, roles, stayLoose) || anyOpen;
  // Without an opening item there is no run: the row stays as it is.
  if (!anyOpen) return;

  // The run each opening item starts ends at the first closing item that no later opening
  // item has taken: the usual bracket matching, found in one pass. An opening item left
  // unmatched runs to the end of the row.
  TLentVector<size_t> lentRunEnd(APools), lentOpens(APools), lentNext(APools), lentDepth(APools);
  std::vector<size_t>& runEnd = *lentRunEnd;  // for an opening item: its closing item, or count
  runEnd.assign(count, count);
  std::vector<size_t>& opens = *lentOpens;
  std::vector<size_t>& depth = *lentDepth;  // for an opening item: the runs around it
  depth.resize(count);
  for (size_t i = 0; i < count; ++i) {
    if (roles[i] == TOMMLDelimiter::odOpen) {
      depth[i] = opens.size();
      opens.push_back(i);
    } else if (roles[i] == TOMMLDelimiter::odClose && !opens.empty()) {
      runEnd[opens.back()] = i;
      opens.pop_back();
    }
  }
  if (const size_t room = ARoom(AItems); room != SIZE_MAX) {
    // What each run holds nests a level deeper for each run around it: the levels of the
    // items inside each run (their atom records), those of the runs inside it included, at
    // least one. A run stays when the runs kept around it, it and what it holds fit the room.
    TLentVector<size_t> lentHeld(APools);
    std::vector<size_t>& held = *lentHeld;  // for an opening item: the levels its run holds
    held.assign(count, 1);
    opens.clear();
    auto hold = [&](size_t ALevels) {
      if (!opens.empty()) held[opens.back()] = std::max(held[opens.back()], ALevels);
    };
    for (size_t i = 0; i < count; ++i) {
      if (roles[i] == TOMMLDelimiter::odOpen) {
        opens.push_back(i);
      } else if (roles[i] == TOMMLDelimiter::odClose && !opens.empty()) {
        const size_t inner = opens.back();
        opens.pop_back();
        hold(held[inner]);
      } else {
        hold(static_cast<size_t>(NestingHeight(const_cast<TMathAtom&>(*AItems[i]))));
      }
    }
    while (!opens.empty()) {
      const size_t inner = opens.back();
      opens.pop_back();
      hold(held[inner]);
    }
    // The runs past the room, outermost first: each stands flat with all it holds.
    for (size_t i = 0; i < count; ++i) {
      if (roles[i] == TOMMLDelimiter::odOpen) {
        if (opens.size() + held[i] > room) {
          const size_t end = std::min(runEnd[i], count - 1);
          for (size_t k = i; k <= end; ++k) roles[k] = TOMMLDelimiter::odNone;
          i = end;
          continue;
        }
        opens.push_back(i);
      } else if (roles[i] == TOMMLDelimiter::odClose && !opens.empty()) {
        opens.pop_back();
      }
    }
  }

  // The runs are written from the last opening item back, so that an outer run holds the
  // made atoms of the inner ones. A written run is skipped as a whole: next[i] is the item
  // after the run that the made atom at i stands for.
  std::vector<size_t>& next = *lentNext;
  next.resize(count);
  for (size_t i = 0; i < count; ++i) next[i] = i + 1;
  bool any = false;
  for (size_t open = count; open-- > 0;) {
    if (roles[open] != TOMMLDelimiter::odOpen) continue;
    any = true;
    const size_t end = runEnd[open];
    const bool closed = end < count;

    TDelimiterRun run;
    run.Depth = depth[open];
    run.Open = AItems[open];
    run.Close = closed ? AItems[end] : nullptr;
    bool shared = true;
    for (size_t i = next[open]; i < end && shared; i = next[i]) {
      if (roles[i] != TOMMLDelimiter::odSeparator) continue;
      if (!run.Separator)
        run.Separator = AItems[i];
      else if (!SameSeparator(*run.Separator, *AItems[i]))
        shared = false;
    }
    if (!shared) run.Separator = nullptr;
    TItems part;
    for (size_t i = next[open]; i < end; i = next[i]) {
      if (run.Separator && roles[i] == TOMMLDelimiter::odSeparator) {
        run.Parts.push_back(std::move(part));
        run.Separators.push_back(AItems[i]);
        part.clear();
      } else {
        part.push_back(AItems[i]);
      }
    }
    if (!part.empty() || !run.Separators.empty()) run.Parts.push_back(std::move(part));

    auto made = std::make_unique<TMathOOMLDelimitersAtom>(nullptr, ATexts.Add(AWrite(run)));
    AItems[open] = made.get();
    roles[open] = TOMMLDelimiter::odNone;
    next[open] = closed ? end + 1 : count;
    AMade.push_back(std::move(made));
  }
  if (!any) return;

  // The row as it now reads: every item that no run swallowed.
  TItems row;
  for (size_t i = 0; i < count; i = next[i]) row.push_back(AItems[i]);
  AItems = std::move(row);
}

// ---- MathML ----

constexpr std::u16string_view kApplyFunction = u"<mo>&#x2061;</mo>";

bool IsOperandGap(const TMathAtom& AItem);
bool AppendCompositeOperator(const TMathAtom& AItem, TItems& AOut, std::vector<std::unique_ptr<TMathAtom>>& AMade,
                             bool ASole);

// A row of items appended to AOut. AList is the list whose link the row carries under AWithHref
// (nullptr for the parts of a fenced element). AEnclosingRuns: for the part of a fenced element,
// the run table of the row the element stands in. ALeadingGroup: an empty group opens a row of
// several items, and its first item is spaced after it.
void AppendMathMLRow(std::u16string& AOut, const TMathAtomList* AList, const TItems& AItems, bool ANeedGroupInRow,
                     TMathMLWriter& AWriter, bool AWithHref, const TRunTexts* AEnclosingRuns = nullptr,
                     bool ALeadingGroup = false);

constexpr size_t kFencedReserve = 256;

// Office suites draw a bar written as the operator "|" as a word, or not at all, and the
// divides sign (U+2223) as a bar: marked a fence, as the character itself wherever it stands;
// stretched between two parts and marked a fence, as their middle line, which they draw only
// outside a row, so a stretched one goes without the mark (it is then their relation, drawn
// between its operands). A bar of the fence class that stands alone in the office flavour
// (paired with none, a separator, "\middle|") is so written with that sign, its other
// attributes kept: our reader reads the sign of the fence class back as the bar. AFrom: where
// the item's text starts in AOut; the first operator there is the item's own (a script comes
// after its base).
void SpellOfficeBar(std::u16string& AOut, size_t AFrom, const TMathAtom& AItem) {
  const auto* op = AsKind<TMathOperatorAtom>(&AItem);
  if (op == nullptr || op->OpOperator() != u'|' || op->OperatorClass() != TMathAtomClass::macFence) return;
  static constexpr std::u16string_view kBar = u">|</mo>";
  static constexpr std::u16string_view kFence = u" fence=\"true\"";
  const size_t at = AOut.find(kBar, AFrom);
  if (at == std::u16string::npos) return;
  AOut.replace(at + 1, 1, u"&#x2223;"sv);
  if (op->DelimiterSize() == TDelimiterSizeType::dstNormal) return;
  const size_t tag = AOut.rfind(u"<mo", at);
  if (tag == std::u16string::npos || tag < AFrom) return;
  if (const size_t fence = AOut.find(kFence, tag); fence < at) AOut.erase(fence, kFence.size());
}

// Office suites mark a function or big operator with nothing after it as missing its operand:
// one that stands alone in its row (written in AOut from AStart) gets an empty one.
void GiveOfficeFunctionOperand(std::u16string& AOut, size_t AStart, const TMathAtom& AItem) {
  if (AsFunctionAtom(&AItem) == nullptr || AOut.size() == AStart) return;
  AOut.insert(AStart, u"<mrow>"sv);
  if (AsKind<TMathFuncOpAtom>(&AItem) != nullptr) AOut += u"<mo>&#x2061;</mo>"sv;
  AOut += u"<mrow></mrow></mrow>"sv;
}

// A line break of the row, with nothing around it of its own.
bool IsHardLineBreak(const TMathAtom& AItem) {
  const auto* space = dynamic_cast<const TMathSpaceAtom*>(&AItem);
  return space != nullptr && !AItem.HaveScripts() &&
         (space->SpaceType() == TMathSpaceType::mstBreak || space->SpaceType() == TMathSpaceType::mstDisplayBreak);
}

// Browsers and office suites draw a row on one line whatever breaks it holds: a row (in AOut
// from ARowStart) that its own line breaks split is written as a table of one column, a line in
// each row, aligned to the left as our lines are (no style element stays open across a break
// of the row), the first line on the baseline. A private attribute tells our reader that the
// table is the lines of one row.
// A group's lines in the office flavour are marked a group: where the office flavour writes the
// group alone in a fence, the fenced element's part would else stand in the fence's row, whose
// lines they would become.
void WriteLinesAsTable(std::u16string& AOut, size_t ARowStart, bool AOffice, bool ADisplayStyle, bool AGroup) {
  static constexpr std::u16string_view kBreak = u"<mspace linebreak=\"newline\"></mspace>";
  if (AOut.find(kBreak, ARowStart) == std::u16string::npos) return;
  const size_t contentStart = AOut.find(u'>', ARowStart) + 1;
  const size_t contentEnd = AOut.size() - u"</mrow>"sv.size();
  std::vector<size_t> breaks;
  int depth = 0;
  for (size_t i = contentStart; i < contentEnd; ++i) {
    if (AOut[i] != u'<') continue;
    if (depth == 0 && std::u16string_view(AOut).substr(i).starts_with(kBreak)) {
      breaks.push_back(i);
      i += kBreak.size() - 1;
      continue;
    }
    const size_t close = AOut.find(u'>', i);
    if (AOut[i + 1] == u'/')
      --depth;
    else if (AOut[close - 1] != u'/')
      ++depth;
    i = close;
  }
  if (breaks.empty()) return;
  std::u16string table = AOut.substr(ARowStart, contentStart - ARowStart);
  if (AOffice && AGroup && table.starts_with(u"<mrow"sv)) table.insert(5, u" fml-group=\"true\""sv);
  table += u"<mtable fml-lines=\"true\" columnalign=\"left\""sv;
  // Our first line stands on the baseline of the row around, where browsers centre a table on
  // the axis: one engine takes the table's alignment on its first row, the other sets a table
  // laid out as a column of its rows on the baseline of the first (and the first takes both).
  if (!AOffice) table += u" align=\"baseline 1\" style=\"display: inline-flex; flex-direction: column\""sv;
  table += ADisplayStyle ? u" displaystyle=\"true\">"sv : u" displaystyle=\"false\">"sv;
  size_t from = contentStart;
  breaks.push_back(contentEnd);
  for (const size_t at : breaks) {
    table += AOffice ? u"<mtr><mtd><mrow>"sv : u"<mtr><mtd style=\"text-align: left; text-align: -webkit-left\"><mrow>"sv;
    table.append(AOut, from, at - from);
    table += u"</mrow></mtd></mtr>"sv;
    from = at + kBreak.size();
  }
  table += u"</mtable></mrow>"sv;
  AOut.resize(ARowStart);
  AOut += table;
}

// An item of the office flavour as its own element, a bar left alone as SpellOfficeBar says.
void AppendOfficeMathMLItem(std::u16string& AOut, const TMathAtom& AItem, TMathMLWriter& AWriter) {
  const size_t start = AOut.size();
  AppendMathMLGroup(AOut, &AItem, false, AWriter, false);
  SpellOfficeBar(AOut, start, AItem);
}

// A delimiter of a run our reader reads back from the characters of a fenced element alone: none,
// the empty delimiter of "\left.", or an operator of its normal size, stretched or matching, without
// scripts, link or look of its own (a size that repeats the one in force around it is none).
bool PlainRunDelimiter(const TMathAtom* AItem, const TMathMLWriter& AWriter, bool AScriptsAround = false) {
  if (AItem == nullptr) return true;
  if (!InheritsMathMLLook(*AItem, AWriter) || !AItem->GetProperties().Empty() || AItem->HavePreScripts() ||
      (AItem->HavePostScripts() && !AScriptsAround))
    return false;
  if (const auto* space = AsKind<TMathSpaceAtom>(AItem)) return space->GetDelimiterClass() != TDelimiterClass::dcNotDefine;
  const auto* op = AsKind<TMathOperatorAtom>(AItem);
  return op != nullptr &&
         (op->DelimiterSize() == TDelimiterSizeType::dstNormal || op->DelimiterSize() == TDelimiterSizeType::dstStretch ||
          op->DelimiterSize() == TDelimiterSizeType::dstMatch);
}

// The mark that tells our reader a fenced element stands for a run of loose delimiters of their
// normal size (clients, and readers of MathML at large, stretch the delimiters of a fenced
// element): its delimiters and parts are items of the row it stands in.
// Its value is the TeX class of each delimiter ("none" for an empty one), with "/stretch" for a
// stretched one and "/match" for one sized to match the items (\mleft): the opening, the closing, then the separators the element names.
// The scripts of the closing delimiter stand around the element, whose base it is.
void AppendLooseRunMark(std::u16string& AOut, const TDelimiterRun& ARun, bool ASeparatorsWritten,
                        const TMathMLWriter& AWriter) {
  if (!PlainRunDelimiter(ARun.Open, AWriter) || !PlainRunDelimiter(ARun.Close, AWriter, true)) return;
  if (ASeparatorsWritten)
    for (const TMathAtom* separator : ARun.Separators)
      if (!PlainRunDelimiter(separator, AWriter)) return;
  std::u16string classes;
  auto add = [&](const TMathAtom* ADelimiter) {
    if (!classes.empty()) classes += u' ';
    const auto* op = AsKind<TMathOperatorAtom>(ADelimiter);
    if (op == nullptr) {
      // None, or the empty delimiter of "\left.".
      classes += ADelimiter == nullptr ? u"none"sv : u"none/stretch"sv;
      return true;
    }
    // The class's word, from its fml-texclass attribute.
    const std::u16string_view attr = AtomClassAttrToMathML(op->OperatorClass());
    const size_t from = attr.find(u'"');
    if (from == attr.npos) return false;
    classes += attr.substr(from + 1, attr.size() - from - 2);
    // One without a side is drawn at its own size, stretched or matching, as the character
    // read back.
    if (op->GetDelimiterClass() != TDelimiterClass::dcNotDefine) {
      if (op->DelimiterSize() == TDelimiterSizeType::dstStretch) classes += u"/stretch"sv;
      if (op->DelimiterSize() == TDelimiterSizeType::dstMatch) classes += u"/match"sv;
    }
    return true;
  };
  if (!add(ARun.Open) || !add(ARun.Close)) return;
  if (ASeparatorsWritten)
    for (const TMathAtom* separator : ARun.Separators)
      if (!add(separator)) return;
  AOut += u" fml-loose=\""sv;
  AOut += classes;
  AOut += u'"';
}

// Whether AText is one element of the name AName (the first one closes at its very end).
bool IsOneElement(std::u16string_view AText, std::u16string_view AName) {
  size_t depth = 0;
  for (size_t at = 0; at < AText.size();) {
    const size_t tag = AText.find(AName, at);
    if (tag == AText.npos) return false;
    at = tag + AName.size();
    if (at == AText.size() || (AText[at] != u'>' && AText[at] != u' ' && AText[at] != u'/')) continue;
    const bool opens = tag >= 1 && AText[tag - 1] == u'<';
    const bool closes = tag >= 2 && AText.substr(tag - 2, 2) == u"</";
    if (!opens && !closes) continue;
    const size_t end = AText.find(u'>', tag);
    if (end == AText.npos) return false;
    if (opens) {
      if (AText[end - 1] != u'/') ++depth;
    } else if (depth == 0 || --depth == 0) {
      return end + 1 == AText.size();
    }
  }
  return false;
}

// Takes away the plain row element (no attribute) that wraps all of AOut from AFrom on, when
// one does: its items then stand in the row around it.
void UnwrapPlainRow(std::u16string& AOut, size_t AFrom) {
  static constexpr std::u16string_view kOpen = u"<mrow>";
  static constexpr std::u16string_view kClose = u"</mrow>";
  const std::u16string_view text = std::u16string_view(AOut).substr(AFrom);
  // The first row element must close at the very end: "<mrow>a</mrow><mrow>b</mrow>" is two.
  if (!text.starts_with(kOpen) || !text.ends_with(kClose) || !IsOneElement(text, u"mrow")) return;
  AOut.erase(AOut.size() - kClose.size());
  AOut.erase(AFrom, kOpen.size());
}

// Whether a row AText is an office run of loose delimiters alone (with the closing one's
// scripts around it): the reader puts the run's items in the row around the row.
bool IsRowOfOneLooseRun(std::u16string_view AText) {
  static constexpr std::u16string_view kOpen = u"<mrow>", kClose = u"</mrow>";
  if (!AText.starts_with(kOpen) || !AText.ends_with(kClose)) return false;
  const std::u16string_view inner = AText.substr(kOpen.size(), AText.size() - kOpen.size() - kClose.size());
  for (std::u16string_view name : {u"mfenced"sv, u"msup"sv, u"msub"sv, u"msubsup"sv}) {
    if (!inner.starts_with(u"<" + std::u16string(name)) || !IsOneElement(inner, name)) continue;
    const size_t fenced = name == u"mfenced"sv ? 0 : inner.find(u'>') + 1;
    return inner.substr(fenced).starts_with(u"<mfenced "sv) &&
           inner.substr(fenced, inner.find(u'>', fenced) - fenced).find(u"fml-loose"sv) != std::u16string_view::npos;
  }
  return false;
}

// The fenced element of a run of loose delimiters; each part is a row of its own. The scripts
// of the closing delimiter take the whole element as their base. ARuns: the run table of the row
// the element stands in.
std::u16string MathMLFenced(const TDelimiterRun& ARun, TMathMLWriter& AWriter, const TRunTexts& ARuns) {
  // The parts stand inside this element and the ones around it in its row.
  const int32_t levels = static_cast<int32_t>(std::min<size_t>(ARun.Depth + 1, INT32_MAX / 2));
  AWriter.AddFencedLevels(levels);
  struct TLevelsBack {
    TMathMLWriter& Writer;
    int32_t Levels;
    ~TLevelsBack() { Writer.AddFencedLevels(-Levels); }
  } back{AWriter, levels};
  std::u16string s;
  // Room for a usual run at once, not grown a few characters at a time.
  s.reserve(kFencedReserve);
  const bool scripted = ARun.Close && ARun.Close->HavePostScripts();
  if (scripted) s += MathMLPostScriptsOpen(*ARun.Close);
  // Clients draw no separator a fenced element names, and a bar between its parts is the
  // formula's own: the parts and bars stand in one row, each bar an operator of its own.
  const bool bars = ARun.Separator && IsVerticalBarChar(ARun.Separator->GetCharCode());
  if (bars) {
    TDelimiterRun unsplit;
    unsplit.Open = ARun.Open;
    unsplit.Close = ARun.Close;
    AppendRunCharacters(s, unsplit, u"<mfenced open=\"", u"\" separators=\"", u"\" close=\"");
    s += u'"';
    AppendLooseRunMark(s, ARun, false, AWriter);
    s += u"><mrow>"sv;
    for (size_t k = 0; k < ARun.Parts.size(); ++k) {
      if (k > 0) AppendOfficeMathMLItem(s, *ARun.Separators[k - 1], AWriter);
      // A part's items stand in the run's one row: a row of their own would read back as a
      // group (spaced as an ordinary item, and a level more of the formula).
      const size_t partStart = s.size();
      AppendMathMLRow(s, nullptr, ARun.Parts[k], false, AWriter, false, &ARuns);
      if (ARun.Parts[k].size() > 1) UnwrapPlainRow(s, partStart);
      // A part that is an empty group is an item of the row all the same ("{}" before a bar).
      if (s.size() == partStart && ARun.Parts[k].size() == 1 && ARun.Parts[k].front()->IsAtomList())
        s += u"<mrow></mrow>"sv;
    }
    s += u"</mrow></mfenced>"sv;
    if (scripted) s += MathMLPostScriptsClose(*ARun.Close, AWriter);
    return s;
  }
  AppendRunCharacters(s, ARun, u"<mfenced open=\"", u"\" separators=\"", u"\" close=\"");
  s += u'"';
  AppendLooseRunMark(s, ARun, true, AWriter);
  s += u'>';
  for (const TItems& part : ARun.Parts) {
    const size_t partStart = s.size();
    AppendMathMLRow(s, nullptr, part, true, AWriter, false, &ARuns);
    // A part that is one group of several items: the group's row is marked a group, which the
    // reader keeps (the items of a part's plain row stand in the run's row).
    if (part.size() == 1 && part.front()->IsAtomList() && !part.front()->HaveScripts() &&
        static_cast<const TMathAtomList*>(part.front())->Count() > 1 &&
        std::u16string_view(s).substr(partStart).starts_with(u"<mrow>"))
      s.insert(partStart + 5, u" fml-texclass=\"ord\" fml-group=\"true\"");
  }
  s += u"</mfenced>"sv;
  if (scripted) s += MathMLPostScriptsClose(*ARun.Close, AWriter);
  return s;
}

// What the classic row writer asks of each item of a row, asked once: whether it is an
// operator, the side it stands on as a stretching delimiter (\left and \right, their operators
// or the empty space of "\left."; dcNotDefine for anything else) and, where the row has an
// operator to space, its class as a whole and on each edge.
struct TRowItem {
  bool Operator = false;
  bool Named = false;  // a named function, after which the classic flavour marks the application
  bool Colon = false;  // an operator ":", which MathML's operator dictionary spaces in its own way
  bool Bar = false;    // a vertical bar that is no relation sign, whose space is always said
  // An overlay laid over the relation after it, spaced as that relation; where it overlays one
  // operator, that operator carries the overlay's space (SpacedAtom).
  bool Overlay = false;
  const TMathAtom* SpacedAtom = nullptr;  // the atom whose element carries the space, if not the item
  TDelimiterClass Stretching = TDelimiterClass::dcNotDefine;
  std::array<TMathAtomClass, 3> Class{};  // by side, as the layout spaces them (SpacedEdgeClass)
  uint32_t Space = kNoSpace;  // the index of its explicit space in TRowScratch::Spaces, if any
  static constexpr uint32_t kNoSpace = UINT32_MAX;
};

// One row of operator spacing: its items as binary atoms see them (a delimiter pair inside by
// its two delimiters), the indices of its items that are spaced (a delimiter pair inside by its
// opening item, which stands as one ordinary item), and the index of the opening item the row
// is the pair of, if any. The rows being walked share two stacks of items: a row's own are the
// ones from its start on, an inner row's being taken off again before its outer row goes on.
struct TSpacingRow {
  size_t End = SIZE_MAX;     // the index of the row's closing item
  size_t Opener = SIZE_MAX;  // the index of the row's opening item
  size_t EdgesStart = 0;
  size_t UnitsStart = 0;
};

// The vectors the classic writer of one row works in. Rows nest, and each level borrows its
// own from TLentRowScratch, so that writing a row allocates nothing once they are large enough.
struct TRowScratch {
  std::vector<TRowItem> Items;
  std::vector<size_t> Pairs;    // for an item opening a stretching pair its closing item, else itself
  std::vector<size_t> Opens;    // the opening items not yet closed while pairs are matched
  std::vector<uint8_t> OrdinaryBin;  // the binary items spaced as ordinary ones
  std::vector<TSpacingRow> Rows;
  std::vector<size_t> Edges;
  std::vector<size_t> Units;
  std::vector<size_t> Overlays;  // the overlays laid over a relation (CollectRelationOverlays)
  std::vector<TMathMLOperatorSpace> Spaces;
  std::vector<size_t> Closers;  // the closing items of the pairs being written, innermost last
  bool AnyPair = false;         // whether Pairs pairs any item with another
  bool LeadingGroup = false;    // an empty group stands before the row's first item
  const TMathAtomList* List = nullptr;  // the list whose items the row holds, if any
  std::optional<TMathStyle> ListStyle;  // its style, once asked for
  // The space of the operator group whose items the row holds: its first and last operator
  // carry it (GroupSpacedByItsOperators).
  const TMathMLOperatorSpace* GroupSpace = nullptr;
};

// The row scratches of a writers' cache: the scratches from the first on are lent out, one
// per row being written.
class TRowScratchPool {
 public:
  TRowScratch* Lend() {
    if (FLent == FScratches.size()) FScratches.push_back(std::make_unique<TRowScratch>());
    return FScratches[FLent++].get();
  }
  void GiveBack() { --FLent; }

 private:
  std::vector<std::unique_ptr<TRowScratch>> FScratches;
  size_t FLent = 0;
};

class TLentRowScratch {
  static constexpr size_t kKeptCapacity = size_t{1} << 16;

 public:
  explicit TLentRowScratch(TRowScratchPool& APool) : FPool(APool), FScratch(APool.Lend()) {}
  ~TLentRowScratch() {
    // Kept empty for the next row; the room of a very long row is not kept for the rows (and
    // the formulas of a kept cache) after it.
    auto reset = [](auto& AVector) {
      if (AVector.capacity() > kKeptCapacity)
        std::remove_reference_t<decltype(AVector)>().swap(AVector);
      else
        AVector.clear();
    };
    TRowScratch& s = *FScratch;
    reset(s.Items), reset(s.Opens), reset(s.OrdinaryBin), reset(s.Rows), reset(s.Overlays);
    reset(s.Spaces), reset(s.Closers);
    // The pairs and the two stacks of operator spacing keep their size: only the part a row
    // writes is read.
    auto keep = [](auto& AVector) {
      if (AVector.capacity() > kKeptCapacity) std::remove_reference_t<decltype(AVector)>().swap(AVector);
    };
    keep(s.Pairs), keep(s.Edges), keep(s.Units);
    FPool.GiveBack();
  }
  TLentRowScratch(const TLentRowScratch&) = delete;
  TLentRowScratch& operator=(const TLentRowScratch&) = delete;

  TRowScratch& operator*() { return *FScratch; }
  TRowScratch* operator->() { return FScratch; }

 private:
  TRowScratchPool& FPool;
  TRowScratch* FScratch;
};

}  // namespace

// The vectors an OMML writers' cache lends its row writers.
struct TOMMLListScratch {
  TVectorPools Vectors;
};

// The vectors a MathML writers' cache lends its row writers.
struct TMathMLListScratch {
  TVectorPools Vectors;
  TRowScratchPool Rows;
};

namespace {

// The operator an overlay lays over what follows, when its content is that one operator (an
// operator such as the "/" of "\rlap{/}", or the large one "\not" overlays): the element the
// overlay's own element wraps.
const TMathAtom* OverlaidOperator(const TMathAtom& AOverlay) {
  if (!SameClassTag(AOverlay.GetClassTag(), TMathOverlapAtom::kClassTag)) return nullptr;
  const TMathAtom* base = static_cast<const TMathOverlapAtom&>(AOverlay).GetBase();
  if (const auto* list = AsKind<TMathAtomList>(base)) base = list->Count() == 1 ? list->Item(0) : nullptr;
  if (AsKind<TMathOperatorAtom>(base) || AsKind<TMathBigOpAtom>(base)) return base;
  return nullptr;
}

// Whether an element of the atom is an operator element whose space the row can tell.
bool IsOperatorElement(const TMathAtom& AAtom) {
  const std::u16string_view tag = AAtom.GetClassTag();
  return SameClassTag(tag, TMathOperatorAtom::kClassTag) || SameClassTag(tag, TMathBigOpAtom::kClassTag);
}

// An operator made of several in a group ("\mathop{\sum\sum}", "\mathop{\int\!\!\int}"):
// its row is an element without space of its own, so the space its row gives it goes onto the
// operators at its two ends. A group of class Op whose items, but for spaces, start and end
// with an operator element.
bool GroupSpacedByItsOperators(const TMathAtom& AGroup) {
  if (static_cast<const TMathSpecialClassAtom&>(AGroup).AtomClass() != TMathAtomClass::macOp) return false;
  const auto* list = AsKind<TMathAtomList>(static_cast<const TMathSpecialClassAtom&>(AGroup).GetBase());
  if (!list || list->Count() < 2 || list->HaveScripts() || !InheritsMathMLLook(*list)) return false;
  const auto& items = list->List();
  auto spaced = [](const std::unique_ptr<TMathAtom>& AItem) {
    return SpacedEdgeClass(AItem->GetAtomClass(0)) != TMathAtomClass::macSpace;
  };
  const auto first = std::find_if(items.begin(), items.end(), spaced);
  const auto last = std::find_if(items.rbegin(), items.rend(), spaced);
  return first != items.end() && IsOperatorElement(**first) && IsOperatorElement(**last) &&
         InheritsMathMLLook(**first) && InheritsMathMLLook(**last);
}

// A vertical bar (|, U+2016, U+2223, U+2225) that is no relation sign: clients space it by the
// place it has in its row (first, last, between), whatever it stands for, and between items as
// a relation; its space is always said, as for the plain "|", so that each of its spellings
// ("\lvert", "\rVert", "\bigl|", "\left|"...) is drawn as it is laid out. The divides and
// parallel signs of the relation class keep the dictionary's relation space.
bool IsSpacedBar(const TMathOperatorAtom& AOperator) {
  const uint32_t code = AOperator.OpOperator();
  if (!IsVerticalBarChar(code)) return false;
  return code == u'|' || code == 0x2016 || AOperator.OperatorClass() != TMathAtomClass::macRel;
}

// Fills AScratch.Items for the items; answers whether any of them is an operator, and only then
// asks for their classes.
bool DescribeItems(const TItems& AItems, TRowScratch& AScratch) {
  std::vector<TRowItem>& described = AScratch.Items;
  described.resize(AItems.size());
  bool anyOperator = false;
  for (size_t i = 0; i < AItems.size(); ++i) {
    const TMathAtom& item = *AItems[i];
    TRowItem& d = described[i];
    // The kind is told by the tag, asked once.
    const std::u16string_view tag = item.GetClassTag();
    if (SameClassTag(tag, TMathOperatorAtom::kClassTag)) {
      d.Operator = anyOperator = true;
      const uint32_t code = item.GetCharCode();
      d.Colon = code == u':';
      d.Bar = IsSpacedBar(static_cast<const TMathOperatorAtom&>(item));
      const TDelimiterSizeType size = static_cast<const TMathOperatorAtom&>(item).DelimiterSize();
      if (size == TDelimiterSizeType::dstStretch || size == TDelimiterSizeType::dstMatch)
        d.Stretching = item.GetDelimiterClass();
    } else if (SameClassTag(tag, TMathSpaceAtom::kClassTag)) {
      d.Stretching = item.GetDelimiterClass();
    } else if (SameClassTag(tag, TMathBigOpAtom::kClassTag)) {
      // A large operator, with its scripts around it or not: its element is an operator,
      // spaced as its class.
      d.Operator = anyOperator = true;
    } else if (SameClassTag(tag, TMathSpecialClassAtom::kClassTag)) {
      // A group that hands its space on to its operators is spaced as one.
      d.Operator = GroupSpacedByItsOperators(item);
      anyOperator = anyOperator || d.Operator;
    } else if (SameClassTag(tag, TMathOverlapAtom::kClassTag)) {
      // An overlap of one operator ("\not\frac{a}{b}", "\llap{-}"): clients would space its
      // element by the operator dictionary, which puts the slash beside what it overlays.
      if (const TMathAtom* op = OverlaidOperator(item)) {
        d.Operator = d.Overlay = anyOperator = true;
        d.SpacedAtom = op;
      }
    } else {
      d.Named = SameClassTag(tag, TMathFuncOpAtom::kClassTag);
    }
  }
  if (!anyOperator) return false;
  for (size_t i = 0; i < AItems.size(); ++i)
    for (int side = 0; side < 3; ++side) described[i].Class[side] = SpacedEdgeClass(AItems[i]->GetAtomClass(side));
  // An overlay laid over a relation is set with it as one relation, as the layout sets it: it
  // takes the relation's class on its edges. Its element is as wide as nothing, so the space
  // before the pair goes onto the operator it overlays, which makes the overlay an operator
  // for clients: the slash then stands over the relation, not against the item before. An
  // overlap of one operator laid over anything else is spaced as the layout spaces the overlap
  // (an ordinary item), its space always said.
  CollectRelationOverlays(AItems, AScratch.Overlays);
  for (const size_t k : AScratch.Overlays) {
    const TMathAtom* op = OverlaidOperator(*AItems[k]);
    if (op == nullptr) continue;
    TRowItem& d = described[k];
    d.Class[1] = d.Class[2] = TMathAtomClass::macRel;
    d.Operator = d.Overlay = true;
    d.SpacedAtom = op;
  }
  return true;
}

// For each item that opens a pair of stretching delimiters, the index of its closing item (the
// usual bracket matching), into AScratch.Pairs; every other entry is the item's own index. A pair
// that spans the whole row is left out, the row already holding just it, unless its scripts go
// around it.
void StretchingPairs(const TItems& AItems, TRowScratch& AScratch) {
  std::vector<size_t>& close = AScratch.Pairs;
  std::vector<size_t>& opens = AScratch.Opens;
  // Every entry up to the row's size is written; the vector keeps its size between rows.
  if (close.size() < AItems.size()) close.resize(AItems.size());
  size_t paired = 0;
  for (size_t i = 0; i < AItems.size(); ++i) {
    close[i] = i;
    const TDelimiterClass side = AScratch.Items[i].Stretching;
    if (side == TDelimiterClass::dcLeft) {
      opens.push_back(i);
    } else if (side == TDelimiterClass::dcRight && !opens.empty()) {
      close[opens.back()] = i;
      opens.pop_back();
      ++paired;
    }
  }
  if (!AItems.empty() && close.front() == AItems.size() - 1 && !ScriptsGoOnThePair(*AItems.back())) {
    close.front() = 0;
    --paired;
  }
  AScratch.AnyPair = paired > 0;
}

// The space in mu on each side of an operator of the class that MathML's operator dictionary
// gives it, as far as its TeX class tells (a sign first in its row is a prefix, unspaced); -1
// where the class says nothing certain (ordinary operators, fences such as "|", which the
// dictionary spaces as a relation between items, and ":", which it spaces as neither a
// relation nor punctuation), so that TeX's space is always written. AUnsure: the operator is
// one of those whose space the class leaves uncertain, whatever its class (":", a bar).
std::pair<int32_t, int32_t> DictionarySpacing(TMathAtomClass AClass, bool AFirst, bool AUnsure) {
  if (AUnsure) return {-1, -1};
  switch (AClass) {
    case TMathAtomClass::macRel: return {5, 5};
    case TMathAtomClass::macBin: return AFirst ? std::pair{0, 0} : std::pair{4, 4};
    case TMathAtomClass::macPunct: return {0, 3};
    case TMathAtomClass::macOpen:
    case TMathAtomClass::macClose: return {0, 0};
    default: return {-1, -1};
  }
}

// An operator's style: the one of the list whose items the row holds, asked for once, when it
// takes its style from that list (the list gives its items its own).
TMathStyle OperatorStyle(const TMathAtom& AOperator, TRowScratch& AScratch) {
  if (!AOperator.ParentStyle() || AScratch.List == nullptr || AOperator.GetOwner() != AScratch.List)
    return AOperator.GetStyle();
  if (!AScratch.ListStyle) AScratch.ListStyle = AScratch.List->GetStyle();
  return *AScratch.ListStyle;
}

// KPairs: whether any item of the whole row opens a pair (without, no item is asked).
template <bool KPairs>
void AddRowSpacing(const TSpacingRow& ARow, std::span<const size_t> AEdges, std::span<const size_t> AUnits,
                   const TItems& AItems, TRowScratch& AScratch) {
  std::vector<TRowItem>& described = AScratch.Items;
  const std::vector<size_t>& pairs = AScratch.Pairs;
  // A delimiter pair inside the row stands as one ordinary item.
  auto isPair = [&](size_t AIndex) { return KPairs && AIndex != ARow.Opener && pairs[AIndex] != AIndex; };
  auto isOperator = [&](size_t AIndex) { return !isPair(AIndex) && described[AIndex].Operator; };
  const std::span<const size_t> units = AUnits;
  size_t first = 0;
  while (first < units.size() && !isOperator(units[first])) ++first;
  if (first == units.size()) return;  // no operator to space

  // The binary atoms spaced as ordinary ones are marked. A mark another row left is never asked
  // for here: an inner row's items are not this row's, but for its opening item, which stands
  // here as a pair.
  std::vector<uint8_t>& ordinaryBin = AScratch.OrdinaryBin;
  ForEachBinSpacedAsOrd(
      AEdges.size(), [&](size_t k, int ASide) { return described[AEdges[k]].Class[ASide]; },
      [&](size_t k) { ordinaryBin[AEdges[k]] = 1; });
  auto spacingClass = [&](size_t AIndex, int ASide) {
    return isPair(AIndex) || ordinaryBin[AIndex] ? TMathAtomClass::macOrd : described[AIndex].Class[ASide];
  };
  // An empty group before the whole row is an ordinary item before its first one.
  const bool lead = AScratch.LeadingGroup && ARow.Opener == SIZE_MAX;
  // Whether the unit before is an operator: none before the first operator is.
  bool previousIsOperator = false;
  for (size_t k = first; k < units.size(); ++k) {
    const size_t index = units[k];
    const bool isOp = k == first || isOperator(index);
    const bool afterOperator = std::exchange(previousIsOperator, isOp);
    if (!isOp) continue;
    const TMathAtom* op = AItems[index];
    // The operator's style is asked for only where the space between two classes depends on it.
    std::optional<TMathStyle> style;
    auto spaceMu = [&](TMathAtomClass ALeft, TMathAtomClass ARight) -> int32_t {
      const TInterAtomSpace entry = InterAtomSpaceEntry(ALeft, ARight);
      if (entry.Mu == 0 || !entry.NonScriptOnly) return entry.Mu;
      if (!style) style = OperatorStyle(*op, AScratch);
      // The entry's space is kept only outside the script styles (as InterAtomSpaceMu keeps it).
      return ScriptLevel(*style) == 0 ? entry.Mu : 0;
    };
    const bool hasLeft = k > 0 || lead;
    const bool hasRight = k + 1 < units.size();
    const TMathAtomClass left = k > 0 ? spacingClass(units[k - 1], 2) : TMathAtomClass::macOrd;
    int32_t lspace = hasLeft && !afterOperator ? spaceMu(left, spacingClass(index, 1)) : 0;
    int32_t rspace = hasRight ? spaceMu(spacingClass(index, 2), spacingClass(units[k + 1], 1)) : 0;
    // The operators at the ends of a group's row carry the space the group's row gives it.
    if (const TMathMLOperatorSpace* group = AScratch.GroupSpace; group && ARow.Opener == SIZE_MAX) {
      if (k == 0 && !lead) lspace = group->LSpace;
      if (!hasRight) rspace = group->RSpace;
    }
    // An overlay's operator is spaced by the dictionary as its own class, not as the relation
    // it negates: its space is always said.
    const auto [lDefault, rDefault] =
        described[index].Overlay
            ? std::pair{-1, -1}
            : DictionarySpacing(described[index].Class[0], k == 0 && !lead && hasRight,
                                described[index].Colon || described[index].Bar);
    if (lspace == lDefault && rspace == rDefault) continue;
    described[index].Space = static_cast<uint32_t>(AScratch.Spaces.size());
    const TMathAtom* spaced = described[index].SpacedAtom ? described[index].SpacedAtom : op;
    AScratch.Spaces.push_back({spaced, lspace, rspace, lspace != lDefault, rspace != rDefault});
  }
}

// Classic flavour: the explicit lspace and rspace of a row's operators where TeX spaces them
// otherwise than the dictionary (a sign after a relation, an ordinary "/" or "|", relations in
// scripts), into AScratch.Spaces. Spaces do not count as neighbours; the gap between two items
// belongs to the operator on its left, else to the one on its right. A pair of stretching
// delimiters (AScratch.Pairs) is written as a row of its own: it stands in its row as one
// ordinary item, and its items are spaced as a row. The rows are walked without recursion,
// however deep pairs nest.
void OperatorSpacing(const TItems& AItems, TRowScratch& AScratch) {
  std::vector<TSpacingRow>& rows = AScratch.Rows;
  const std::vector<size_t>& pairs = AScratch.Pairs;
  const std::vector<TRowItem>& described = AScratch.Items;
  const size_t count = AItems.size();
  AScratch.OrdinaryBin.assign(count, 0);
  // The two stacks are given room at once: an item goes onto each at most twice (an opening
  // item of a pair once for the pair and once for its own row), and their tops are counted.
  if (AScratch.Edges.size() < 2 * count) AScratch.Edges.resize(2 * count);
  if (AScratch.Units.size() < 2 * count) AScratch.Units.resize(2 * count);
  size_t* const edges = AScratch.Edges.data();
  size_t* const units = AScratch.Units.data();
  size_t edgeTop = 0;
  size_t unitTop = 0;
  rows.push_back({});
  auto add = [&](size_t AIndex) {
    edges[edgeTop++] = AIndex;
    if (described[AIndex].Class[0] != TMathAtomClass::macSpace) units[unitTop++] = AIndex;
  };
  // The innermost row is spaced, and its items taken off the stacks.
  auto finish = [&] {
    const TSpacingRow row = rows.back();
    rows.pop_back();
    const std::span<const size_t> rowEdges(edges + row.EdgesStart, edgeTop - row.EdgesStart);
    const std::span<const size_t> rowUnits(units + row.UnitsStart, unitTop - row.UnitsStart);
    if (AScratch.AnyPair)
      AddRowSpacing<true>(row, rowEdges, rowUnits, AItems, AScratch);
    else
      AddRowSpacing<false>(row, rowEdges, rowUnits, AItems, AScratch);
    edgeTop = row.EdgesStart;
    unitTop = row.UnitsStart;
  };
  for (size_t i = 0; i < count; ++i) {
    if (pairs[i] != i) {
      edges[edgeTop++] = i;
      edges[edgeTop++] = pairs[i];
      units[unitTop++] = i;
      rows.push_back({pairs[i], i, edgeTop, unitTop});
      add(i);
      continue;
    }
    add(i);
    while (rows.size() > 1 && rows.back().End == i) finish();
  }
  while (!rows.empty()) finish();
}

// The mark of a function's application; in the classic flavour it carries the space TeX puts
// after a function name before the next item (as in "sin A", not in "sin(A)").
// A pair of stretching delimiters next counts as one ordinary item, as its row does.
void AppendApplyFunction(std::u16string& AOut, const TMathAtom& AFunction, const TMathAtom* ANext,
                         bool ANextIsDelimiterPair) {
  int32_t mu = 0;
  if (ANext != nullptr) {
    const TMathAtomClass next =
        ANextIsDelimiterPair ? TMathAtomClass::macOrd : SpacedEdgeClass(ANext->GetAtomClass(1));
    mu = InterAtomSpaceMu(AFunction.GetAtomClass(2), next, AFunction.GetStyle());
  }
  if (mu == 0) {
    AOut += kApplyFunction;
    return;
  }
  AOut += u"<mo rspace=\""sv;
  AppendMuAsMathMLEm(AOut, mu);
  AOut += u"\">&#x2061;</mo>"sv;
}

void AppendMathMLRow(std::u16string& AOut, const TMathAtomList* AList, const TItems& ARowItems, bool ANeedGroupInRow,
                     TMathMLWriter& AWriter, bool AWithHref, const TRunTexts* AEnclosingRuns,
                     bool ALeadingGroup) {
  // A relation negated by a slash laid over it is one operator.
  TItems negated;
  std::vector<std::unique_ptr<TMathAtom>> negations;
  const TItems& AItems = NegateRelations(ARowItems, negated, negations) ? negated : ARowItems;
  const bool office = AWriter.Office();
  const bool listLink = AWithHref && AList && AList->HasOwnHyperlink();
  // The list's link attribute, where the row carries it.
  auto appendHref = [&] {
    if (AWithHref && AList) AppendMathMLHrefAttr(AOut, *AList);
  };

  if (AItems.empty()) {
    // An empty row is written when one element is asked for, or to carry the list's link.
    if (ANeedGroupInRow || listLink) {
      AOut += u"<mrow"sv;
      appendHref();
      AOut += u"></mrow>"sv;
    }
    return;
  }

  if (AItems.size() == 1) {
    const TMathAtom* item = AItems.front();
    // The list's link goes onto the item, or around it when the item has a link of its own.
    const bool wrap = listLink && item->HasOwnHyperlink();
    const bool lend = listLink && !wrap;
    TMathProperties props = TMathProperties::Default();
    TMathMLStyleElements open;
    if (wrap) {
      AOut += u"<mrow"sv;
      appendHref();
      AOut += u'>';
    }
    AppendMathMLStyleChange(AOut, *item, props, open, &AWriter);
    // The lent link goes onto a copy that stands in the item's place (the same owner, so the
    // same inherited look): an export writes nothing into the formula it writes.
    std::unique_ptr<TMathAtom> linked;
    if (lend) {
      linked = StandInFor(*item);
      linked->SetHyperlink(AList->GetHyperlink());
    }
    // A style element or the link's row already makes one element of the item.
    const size_t itemStart = AOut.size();
    (linked ? linked.get() : item)->AppendMathML(AOut, ANeedGroupInRow && open.empty() && !wrap, AWriter);
    if (office) {
      SpellOfficeBar(AOut, itemStart, *item);
      SpellOperandlessOperator(AOut, itemStart, *item, false, false);
      GiveOfficeFunctionOperand(AOut, itemStart, *item);
    }
    // An empty style element reads as nothing (a whole formula of it as no formula): an item
    // that wrote nothing in one is an empty row.
    if (!open.empty() && AOut.size() == itemStart) AOut += u"<mrow></mrow>"sv;
    AppendCloseMathMLStyleElements(AOut, open);
    if (wrap) AOut += u"</mrow>"sv;
    return;
  }

  // The office flavour groups loose delimiters into made items; the classic one writes the
  // items as they are.
  // (The classic one borrows no vector for it.)
  TMathMLListScratch& pools = AWriter.Cache().ListScratch();
  std::optional<TLentVector<const TMathAtom*>> grouped;
  std::vector<std::unique_ptr<TMathAtom>> made;
  TRunTexts runs(AEnclosingRuns);
  // The office flavour also writes the items of an operator made of several in its place, its
  // last operator taking the operand, as OMML does.
  std::vector<std::unique_ptr<TMathAtom>> composites;
  if (office) {
    grouped.emplace(pools.Vectors);
    // Only a group can be one: most rows hold none, and are copied whole.
    const bool anyGroup = std::any_of(AItems.begin(), AItems.end(), [](const TMathAtom* AItem) {
      return SameClassTag(AItem->GetClassTag(), TMathSpecialClassAtom::kClassTag);
    });
    if (!anyGroup) {
      (*grouped)->assign(AItems.begin(), AItems.end());
    } else {
      (*grouped)->reserve(AItems.size());
      for (const TMathAtom* item : AItems)
        if (!AppendCompositeOperator(*item, **grouped, composites, false)) (*grouped)->push_back(item);
    }
    GroupLooseDelimiters(**grouped, made, runs, pools.Vectors,
                         [&](const TItems& ARow) { return RunNestingRoom(ARow, AWriter); },
                         [&](const TDelimiterRun& ARun) { return MathMLFenced(ARun, AWriter, runs); }, true);
  }
  const TItems& items = office ? **grouped : AItems;
  // The made atoms of the runs, in address order for a search (they are never stored, so no
  // other item is one).
  std::vector<const TMathAtom*> madeAtoms;
  if (!made.empty()) {
    madeAtoms.reserve(made.size());
    for (const std::unique_ptr<TMathAtom>& atom : made) madeAtoms.push_back(atom.get());
    std::sort(madeAtoms.begin(), madeAtoms.end(), std::less<const TMathAtom*>());
  }
  auto isMade = [&](const TMathAtom* AItem) {
    return !madeAtoms.empty() &&
           std::binary_search(madeAtoms.begin(), madeAtoms.end(), AItem, std::less<const TMathAtom*>());
  };
  // In the classic flavour a pair of stretching delimiters and what they enclose make a row of
  // their own, so that they stretch to their content and not to the tallest item of the row.
  TLentRowScratch scratch(pools.Rows);
  std::optional<TMathMLRowSpacing> spacing;
  if (!office) {
    const bool anyOperator = DescribeItems(items, *scratch);
    StretchingPairs(items, *scratch);
    scratch->List = AList;
    scratch->ListStyle.reset();
    scratch->LeadingGroup = ALeadingGroup;
    // The row of a group spaced by its operators finds the group's space told.
    const TMathMLOperatorSpace* told = AWriter.ItemSpace();
    scratch->GroupSpace = told && AList && told->Operator == AList->GetOwner() ? told : nullptr;
    if (anyOperator) OperatorSpacing(items, *scratch);
    spacing.emplace(AWriter);
  }
  const std::vector<size_t>& pairs = scratch->Pairs;
  std::vector<size_t>& closers = scratch->Closers;

  const size_t rowStart = AOut.size();
  AOut += u"<mrow"sv;
  appendHref();
  AOut += u'>';
  if (ALeadingGroup) AOut += u"<mrow/>"sv;
  TMathProperties props = TMathProperties::Default();
  TMathMLStyleElements open;
  for (size_t i = 0; i < items.size(); ++i) {
    const TMathAtom* item = items[i];
    if (spacing) {
      const uint32_t space = scratch->Items[i].Space;
      spacing->SetItemSpace(space == TRowItem::kNoSpace ? nullptr : &scratch->Spaces[space]);
    }
    if (!office && pairs[i] != i) {
      // The pair's row opens (inside the element of the closing item's scripts when they go
      // around it); the look starts again in it.
      AppendCloseMathMLStyleElements(AOut, open);
      props = TMathProperties::Default();
      if (ScriptsGoOnThePair(*items[pairs[i]])) AOut += MathMLPostScriptsOpen(*items[pairs[i]]);
      AOut += u"<mrow>"sv;
      closers.push_back(pairs[i]);
    } else if (!closers.empty() && closers.back() == i) {
      const bool scriptsAround = ScriptsGoOnThePair(*item);
      AppendMathMLStyleChange(AOut, *item, props, open, &AWriter);
      if (scriptsAround)
        item->AppendBaseMathML(AOut, false, AWriter, false);
      else
        item->AppendMathML(AOut, false, AWriter);
      AppendCloseMathMLStyleElements(AOut, open);
      props = TMathProperties::Default();
      AOut += u"</mrow>"sv;
      if (scriptsAround) AOut += MathMLPostScriptsClose(*item, AWriter);
      closers.pop_back();
      continue;
    }
    // The office flavour asks whether the item is a function; both flavours whether it is named.
    const bool function = office && AsFunctionAtom(item) != nullptr;
    const bool named = office ? function && AsKind<TMathFuncOpAtom>(item) != nullptr : scratch->Items[i].Named;
    if (office && function) {
      // The function and its argument make one row; they start from the inherited look. A
      // function there takes the item after it in turn, its row nested in the argument
      // ("sum_i sum_j a_ij" is the sum over i of the sum over j of a_ij).
      AppendCloseMathMLStyleElements(AOut, open);
      props = TMathProperties::Default();
      // Spaces and kerns before an argument are written inside it.
      size_t opened = 0;
      for (const TMathAtom* current = item;;) {
        AOut += u"<mrow>"sv;
        ++opened;
        // The function takes its argument there: it lacks no operand.
        AppendMathMLGroup(AOut, current, true, AWriter, false);
        if (AsKind<TMathFuncOpAtom>(current) != nullptr) AOut += kApplyFunction;
        if (i + 1 == items.size() || IsHardLineBreak(*items[i + 1])) {
          // Office suites mark a function with nothing after it (on its line) as missing its
          // operand: the row gives it an empty one.
          AOut += u"<mrow></mrow>"sv;
          break;
        }
        AOut += u"<mrow>"sv;
        ++opened;
        current = items[++i];
        while (i + 1 < items.size() && IsOperandGap(*current)) {
          AppendMathMLGroup(AOut, current, false, AWriter);
          current = items[++i];
        }
        if (AsFunctionAtom(current) == nullptr) {
          // An empty group as the operand is a row in the operand's (in its look's element): an
          // empty operand row is the one of a function with nothing after it.
          const auto* group = AsKind<TMathAtomList>(current);
          const bool empty = group != nullptr && group->Count() == 0 && !group->HaveScripts();
          const size_t operandStart = AOut.size();
          AppendMathMLGroup(AOut, current, empty, AWriter);
          if (AOut.size() == operandStart && current->IsAtomList()) AOut += u"<mrow></mrow>"sv;
          break;
        }
      }
      for (; opened > 0; --opened) AOut += u"</mrow>"sv;
    } else if (office && isMade(item)) {
      AppendCloseMathMLStyleElements(AOut, open);
      props = TMathProperties::Default();
      item->AppendMathML(AOut, false, AWriter);
    } else if (IsHardLineBreak(*item)) {
      // The lines of a row become rows of a table (WriteLinesAsTable): no style element stays
      // open across a break, the items after it open theirs again.
      AppendCloseMathMLStyleElements(AOut, open);
      props = TMathProperties::Default();
      item->AppendMathML(AOut, false, AWriter);
    } else {
      if (!InheritsMathMLLook(props) || !InheritsMathMLLook(*item, AWriter)) AppendMathMLStyleChange(AOut, *item, props, open, &AWriter);
      // An empty group among items is written as one ("{}=" spaces the relation after it), and
      // so is a group of groups that write nothing.
      const bool emptyGroup = item->IsAtomList() && static_cast<const TMathAtomList*>(item)->Count() == 0 &&
                              !item->HaveScripts();
      const size_t itemStart = AOut.size();
      item->AppendMathML(AOut, emptyGroup, AWriter);
      if (AOut.size() == itemStart && item->IsAtomList()) AOut += u"<mrow></mrow>"sv;
      // A row of a function and a group that writes nothing reads as the office flavour's
      // function with nothing after it: the group is a row in a row.
      if (i == 1 && items.size() == 2 && AsFunctionAtom(items[0]) != nullptr &&
          std::u16string_view(AOut).substr(itemStart) == u"<mrow></mrow>"sv)
        AOut.insert(itemStart, u"<mrow>"sv), AOut += u"</mrow>"sv;
      if (office) {
        SpellOfficeBar(AOut, itemStart, *item);
        SpellOperandlessOperator(AOut, itemStart, *item, i > 0 || ALeadingGroup, i + 1 < items.size());
      }
      if (!office && named) {
        const bool last = i + 1 == items.size();
        AppendApplyFunction(AOut, *item, last ? nullptr : items[i + 1], !last && pairs[i + 1] != i + 1);
      }
    }
  }
  AppendCloseMathMLStyleElements(AOut, open);
  AOut += u"</mrow>"sv;
  if (!runs.Empty()) {
    // The marks of the loose delimiter runs stand in this row only.
    const std::u16string row = AOut.substr(rowStart);
    AOut.resize(rowStart);
    runs.AppendExpanded(AOut, row);
  }
  WriteLinesAsTable(AOut, rowStart, office,
                    AList != nullptr && (AList->GetStyle() == TMathStyle::msDisplayStyle ||
                                         AList->GetStyle() == TMathStyle::msDisplayStyleCramped),
                    AList != nullptr && AsKind<TMathAtomList>(AList->GetOwner()) != nullptr);
}

// ---- OMML ----

// The arguments every OMML writer passes down.
struct TOMMLContext {
  TOMMLWriter& Writer;
  std::u16string_view Fontname;
  int32_t FontsizeDouble;
};

// The text of an item in a run. Office suites read a bare "|" in a run as logical "or": a bar
// there (one paired with none, in no delimiter structure) is written as the divides sign
// (U+2223), which every suite draws as a bar.
std::u16string OMMLRunText(const TMathAtom& AItem) {
  std::u16string text = AItem.GetOMMLText();
  if (text.size() == 1 && text[0] == u'|' && AsKind<TMathOperatorAtom>(&AItem) != nullptr) text[0] = 0x2223;
  return text;
}

// The run properties of the run item AItem: normal text, drawn as its character, where it is an
// operator without an operand (AAlone), as a run of its own.
TOMMLRunProperties OMMLRunPropertiesOf(const TMathAtom& AItem, bool AAlone) {
  TOMMLRunProperties properties = AItem.GetOMMLRunProperties();
  if (AAlone) properties.Normal = true;
  return properties;
}

// An item that is no run of the row, as its own structure. A bar with scripts of its own writes
// its run inside the script structure, as the first run: its text there is the divides sign too.
void AppendOMMLItem(std::u16string& AOut, const TMathAtom& AItem, bool AInsideOMathArg, bool ATopAtom,
                    const TOMMLContext& AContext) {
  const size_t start = AOut.size();
  AItem.AppendOMML(AOut, AContext.Writer, AInsideOMathArg, ATopAtom, AContext.Fontname, AContext.FontsizeDouble);
  const auto* op = AsKind<TMathOperatorAtom>(&AItem);
  if (op == nullptr || op->OpOperator() != u'|' || !op->HaveScripts()) return;
  static constexpr std::u16string_view kBar = u"<m:t>|</m:t>";
  if (const size_t at = AOut.find(kBar, start); at != std::u16string::npos) AOut.replace(at + 5, 1, u"&#x2223;"sv);
}

// The run being gathered: whether one is open, its text, its break and align mark, and the
// properties and font it was opened with. Its element is written when it is flushed.
struct TPendingRun {
  bool Open = false;
  std::u16string Text;
  bool Break = false;
  int32_t AlignAt = 0;
  bool AlignPoint = false;
  bool TopAtom = false;
  // The run is an operator office suites find no operand beside, written as a run of its own.
  bool Alone = false;
  TOMMLRunProperties Properties{};
  std::u16string_view Fontname;

  // A run with text is written; so is a run without text whose properties carry a break or
  // an align mark, which would be lost otherwise.
  void Flush(std::u16string& AOut, const TOMMLContext& AContext) {
    if (Open && (!Text.empty() || Break || AlignPoint)) {
      AppendOMMLRunStart(AOut, AContext.Writer, Properties, Break, AlignAt, AlignPoint, false, TopAtom, Fontname,
                         AContext.FontsizeDouble);
      AppendOMMLRunEnd(AOut, Text);
    }
    Open = false;
    Text.clear();
  }

  // Opens a new run with the item's properties (AProperties), font and text.
  void Start(const TMathAtom& AItem, const TOMMLRunProperties& AProperties, std::u16string_view AFontname,
             bool ATopAtom, bool AAlone = false) {
    Open = true;
    Alone = AAlone;
    AlignAt = 0;
    Break = AItem.GetOMMLBreak(AlignAt);
    AlignPoint = AItem.IsOMMLAlignPoint();
    TopAtom = ATopAtom;
    Properties = AProperties;
    Fontname = AFontname;
    Text = OMMLRunText(AItem);
  }

  // The item's text joins the run: there is text to join, the item carries no break or align
  // mark, and it shares the run's properties (AProperties are the item's) and font.
  bool TryJoin(const TMathAtom& AItem, const TOMMLRunProperties& AProperties, std::u16string_view AFontname) {
    if (!Open || Alone || Text.empty() || AItem.IsOMMLAlignPoint()) return false;
    int32_t alignAt = 0;
    if (AItem.GetOMMLBreak(alignAt)) return false;
    if (!SameOMMLRunProperties(AProperties, Properties)) return false;
    // Neighbours mostly name their font through the same text: the same view is the same font.
    const bool sameFont =
        AFontname.size() == Fontname.size() &&
        (AFontname.data() == Fontname.data() || AFontname.empty() ||
         std::memcmp(AFontname.data(), Fontname.data(), AFontname.size() * sizeof(char16_t)) == 0);
    if (!sameFont) return false;
    Text += OMMLRunText(AItem);
    return true;
  }
};

// AItemBefore and AItemAfter: whether the row, as a cell of a row of aligned equations, has an
// item before it and one after it in the row it is written into.
void AppendOMMLRow(std::u16string& AOut, const TItems& AItems, bool AGroupDelimiters, bool AInsideOMathArg,
                   bool ATopAtom, const TOMMLContext& AContext, bool AItemBefore = false, bool AItemAfter = false);

// A written structure as the base of scripts: the scripts of a closing delimiter around the
// delimiter structure it ends.
class TScriptedBase final : public TMathAtom {
 public:
  explicit TScriptedBase(std::u16string ABody, TMathAtom* AOwner = nullptr)
      : TMathAtom(AOwner), FBody(std::move(ABody)) {}
  std::unique_ptr<TMathAtom> NewInstance(TMathAtom* AOwner) const override {
    return std::make_unique<TScriptedBase>(u"", AOwner);
  }
  std::u16string BaseToOMML(TOMMLWriter&, const TOMMLRunProperties&, std::u16string_view, int32_t, bool,
                            bool) const override {
    return FBody;
  }

 private:
  std::u16string FBody;
};

// A function with the argument it takes in a row, as the argument of the function before it.
class TAppliedFunction final : public TMathAtom {
 public:
  TAppliedFunction(const TMathFunctionAtom& AFunction, const TMathAtom* AArgument)
      : TMathAtom(nullptr), FFunction(AFunction), FArgument(AArgument) {}
  void AppendOMML(std::u16string& AOut, TOMMLWriter& AOMML, bool AInsideOMathArg, bool ATopAtom,
                  std::u16string_view ADefaultFontname, int32_t AFontsizeDouble) const override {
    FFunction.AppendFunctionOMML(AOut, AOMML, AInsideOMathArg && !FFunction.HasOwnHyperlink(), ATopAtom,
                                 ADefaultFontname, AFontsizeDouble, FArgument);
  }

 private:
  const TMathFunctionAtom& FFunction;
  const TMathAtom* FArgument;
};

// Several items of a row as the argument of the function before them: a row of their own.
class TOperandRow final : public TMathAtom {
 public:
  explicit TOperandRow(TItems AItems) : TMathAtom(nullptr), FItems(std::move(AItems)) {}
  void AppendOMML(std::u16string& AOut, TOMMLWriter& AOMML, bool AInsideOMathArg, bool ATopAtom,
                  std::u16string_view ADefaultFontname, int32_t AFontsizeDouble) const override {
    const TOMMLContext context{AOMML, ADefaultFontname, AFontsizeDouble};
    AppendOMMLRow(AOut, FItems, false, AInsideOMathArg, ATopAtom, context);
  }

 private:
  TItems FItems;
};

// Whether an item is only room between an operator and its operand: a space or kern without
// scripts that neither breaks the line nor marks an alignment point, nor is the empty side of a
// pair ("\left.").
bool IsOperandGap(const TMathAtom& AItem) {
  const std::u16string_view tag = AItem.GetClassTag();
  if (!SameClassTag(tag, TMathSpaceAtom::kClassTag) && !SameClassTag(tag, TMathKernAtom::kClassTag)) return false;
  if (AItem.GetDelimiterClass() != TDelimiterClass::dcNotDefine) return false;
  int32_t alignAt = 0;
  return !AItem.HaveScripts() && !AItem.GetOMMLBreak(alignAt) && !AItem.IsOMMLAlignPoint();
}

// What a row writes before the operand of an operator it made: the scripts the operator
// carries beside it where its own scripts are its limits, and what follows it inside its
// group (a prime). Keyed by the made operator.
using TOperatorLeads = std::vector<std::pair<const TMathAtom*, std::unique_ptr<TMathAtom>>>;

// A piece that continues the prime chain before it in the clients' texts, written without a
// blank before it: an apostrophe (LaTeX starts a new superscript, a double one, at an
// apostrophe after a blank) or a classic "\primesup" (its definition gathers only those that
// follow it at once). The native text keeps its blanks.
bool JoinsPrimeChain(std::u16string_view APiece, TLatexCompartibleMode AMode) {
  return AMode != TLatexCompartibleMode::lcmNative && (APiece.starts_with(u'\'') || APiece.starts_with(u"\\primesup{"));
}

// Whether an atom takes its whole look from around it and carries no link: a group of such
// atoms may be written as its items.
bool InheritsLook(const TMathAtom& AAtom) {
  return AAtom.ParentStyle() && AAtom.ParentColor() && AAtom.ParentBackground() && AAtom.ParentFontname() &&
         AAtom.DefaultSize() && !AAtom.HasOwnHyperlink();
}

// The one item of a list, or the atom itself when it is no list; nullptr for a list of another
// number of items, or one with scripts or a look of its own.
const TMathAtom* SoleItem(const TMathAtom* AAtom) {
  const auto* list = AsKind<TMathAtomList>(AAtom);
  if (list == nullptr) return AAtom;
  return list->Count() == 1 && !list->HaveScripts() && InheritsLook(*list) ? list->Item(0) : nullptr;
}

// A named function that a group of another class than Op holds alone ("\mathord{\operatorname{mod}}"):
// the group makes the name no operator, so it takes no operand and is written as its run.
const TMathFuncOpAtom* NameStandingAsNoOperator(const TMathAtom& AItem) {
  const auto* group = AsKind<TMathSpecialClassAtom>(&AItem);
  if (group == nullptr || group->AtomClass() == TMathAtomClass::macOp || group->HaveScripts() ||
      !InheritsLook(*group) || group->GetProperties().Contains(TMathAtomProperty::mapTooltip) ||
      group->GetProperties().Contains(TMathAtomProperty::mapTooltipMath))
    return nullptr;
  const auto* name = AsKind<TMathFuncOpAtom>(SoleItem(group->GetBase()));
  return name && !name->HaveScripts() && !name->HasOwnHyperlink() ? name : nullptr;
}

// A structure around a named function that stands as its name ("\underrightarrow{\lim}"): the
// whole structure is the name of the function structure, the operand its argument.
class TStructureNamedFunction final : public TMathFunctionAtom {
 public:
  explicit TStructureNamedFunction(std::unique_ptr<TMathAtom> AStructure)
      : TMathFunctionAtom(nullptr), FStructure(std::move(AStructure)) {}
  void AppendFunctionOMML(std::u16string& AOut, TOMMLWriter& AOMML, bool AInsideOMathArg, bool ATopAtom,
                          std::u16string_view ADefaultFontname, int32_t AFontsizeDouble,
                          const TMathAtom* AArgument) const override {
    const std::u16string_view font = FontnameOf(*FStructure, ADefaultFontname);
    const TOMMLRunProperties run = FStructure->GetOMMLRunProperties();
    AOut += u"<m:func><m:funcPr>"sv;
    if (!AInsideOMathArg) AppendOMMLCtrlPr(AOut, AOMML, run, ATopAtom, font, AFontsizeDouble);
    AOut += u"</m:funcPr><m:fName>"sv;
    if (AInsideOMathArg) AppendOMMLArgPr(AOut, run);
    FStructure->AppendOMML(AOut, AOMML, true, false, ADefaultFontname, AFontsizeDouble);
    if (AInsideOMathArg) AppendOMMLCtrlPr(AOut, AOMML, run, ATopAtom, font, AFontsizeDouble);
    AOut += u"</m:fName><m:e>"sv;
    if (AArgument) AArgument->AppendOMML(AOut, AOMML, true, ATopAtom, ADefaultFontname, AFontsizeDouble);
    AOut += u"</m:e></m:func>"sv;
  }

 private:
  std::unique_ptr<TMathAtom> FStructure;
};

// The name of a named function as a run of its own, standing where the function stood; the
// name's own scripts stand around it as they stand around the name. AAsText: the run is
// normal text (see AppendNameRunOMML).
class TNameRun final : public TMathAtom {
 public:
  TNameRun(const TMathFuncOpAtom& AName, TMathAtom* AOwner, bool AAsText = false)
      : TMathAtom(AOwner), FName(AName), FAsText(AAsText) {
    if (const TMathAtom* sub = AName.GetSubscript()) AddSubscript(TMathAtom::CloneWithoutOwner(sub));
    if (const TMathAtom* sup = AName.GetSuperscript()) AddSuperscript(TMathAtom::CloneWithoutOwner(sup));
    if (HaveScripts()) SetLimits(AName.GetStaticLimitsPosition());
  }
  std::u16string BaseToOMML(TOMMLWriter& AOMML, const TOMMLRunProperties&, std::u16string_view ADefaultFontname,
                            int32_t AFontsizeDouble, bool ATopAtom, bool) const override {
    std::u16string s;
    FName.AppendNameRunOMML(s, AOMML, false, ATopAtom, ADefaultFontname, AFontsizeDouble, FAsText);
    return s;
  }

 private:
  const TMathFuncOpAtom& FName;
  bool FAsText;
};

// A decoration over or under a named function alone (an accent or an arrow: "\varinjlim",
// "\varprojlim_n", "\widehat{\lim}"; a bar: "\varliminf_n", "\overline{\lim}"), without
// pre-scripts or a link of its own, the name without pre-scripts or a link either: as a
// function named by a copy of the decoration whose base is the function's name run (kept in
// AMade). The decoration and its limits are the name's; what follows is the operand.
const TMathFunctionAtom* DecoratedFunctionOf(const TMathBaseAtom& ADecoration,
                                             std::vector<std::unique_ptr<TMathAtom>>& AMade) {
  if (ADecoration.HavePreScripts() || ADecoration.HasOwnHyperlink()) return nullptr;
  const auto* name = AsKind<TMathFuncOpAtom>(SoleItem(ADecoration.GetBase()));
  if (!name || name->HavePreScripts() || name->HasOwnHyperlink()) return nullptr;
  const auto* accent = AsKind<TMathAccentAtom>(&ADecoration);
  std::unique_ptr<TMathAtom> copy;
  if (const uint32_t limit = accent ? accent->UnderMarkLimit() : 0; limit != 0 && InheritsLook(ADecoration)) {
    // A mark under the name is the name's limit, its plain character under it.
    auto set = std::make_unique<TMathSetAtom>(ADecoration.GetOwner());
    set->AddBase(std::make_unique<TNameRun>(*name, set.get()));
    set->AddUnder(TMathOperatorAtom::CreateAtom(set.get(), limit, TMathAtomClass::macOrd));
    // The scripts of the accent are the name's.
    if (const TMathAtom* sub = ADecoration.GetSubscript()) set->AddSubscript(TMathAtom::CloneWithoutOwner(sub));
    if (const TMathAtom* sup = ADecoration.GetSuperscript()) set->AddSuperscript(TMathAtom::CloneWithoutOwner(sup));
    set->SetLimits(ADecoration.GetLimitsPosition());
    copy = std::move(set);
  } else {
    copy = StandInFor(ADecoration);
    // The decoration places its scripts where it did over the name itself.
    if (copy->HaveScripts()) copy->SetLimits(ADecoration.GetStaticLimitsPosition());
    auto* decoration = static_cast<TMathBaseAtom*>(copy.get());
    // Inside the decoration the name is normal text: office suites otherwise take a name such
    // as "lim" for their operator keyword, whose operand they then miss inside the decoration.
    decoration->AddBase(std::make_unique<TNameRun>(*name, decoration, true));
  }
  AMade.push_back(std::make_unique<TStructureNamedFunction>(std::move(copy)));
  return static_cast<const TMathFunctionAtom*>(AMade.back().get());
}

// The decoration AItem is (ATag its class tag), when it is one that can stand over a
// function's name.
const TMathBaseAtom* AsNameDecoration(const TMathAtom& AItem, std::u16string_view ATag) {
  if (SameClassTag(ATag, TMathAccentAtom::kClassTag) || SameClassTag(ATag, TMathBarAtom::kClassTag))
    return static_cast<const TMathBaseAtom*>(&AItem);
  return nullptr;
}

// An operator made of several ("\idotsint": "\mathop{\int\cdots\int}"): a group of class Op
// whose items end with a big operator, with no look of its own. Appends to AOut the items as
// they stand in the row, the last operator as a copy carrying the group's scripts as its limits
// (kept in AMade), so that it takes the operand and the operators before take what follows
// them; false, and nothing appended, for any other item. ASole: a group of one big operator
// ("\mathop{\int}") is taken too, the copy standing alone in its place; with no scripts of
// the group's, the copy keeps the operator's own scripts and their place.
bool AppendCompositeOperator(const TMathAtom& AItem, TItems& AOut, std::vector<std::unique_ptr<TMathAtom>>& AMade,
                             bool ASole) {
  const auto* group = AsKind<TMathSpecialClassAtom>(&AItem);
  if (!group || group->AtomClass() != TMathAtomClass::macOp || group->HavePreScripts() || !InheritsLook(*group) ||
      group->GetProperties().Contains(TMathAtomProperty::mapTooltip) ||
      group->GetProperties().Contains(TMathAtomProperty::mapTooltipMath))
    return false;
  const TMathAtom* base = group->GetBase();
  const auto* list = AsKind<TMathAtomList>(base);
  if (list && (list->Count() < (ASole ? 1 : 2) || list->HaveScripts() || !InheritsLook(*list))) return false;
  if (!list && !ASole) return false;
  const TMathAtom* last = list ? list->List().back().get() : base;
  const auto* op = AsKind<TMathBigOpAtom>(last);
  if (!op || op->HasOwnHyperlink()) return false;
  // A sole operator's own scripts ("\mathop{\int_a^b}") stay its own where the group has none.
  const bool ownScripts = ASole && op->HaveScripts() && !group->HavePostScripts();
  if (op->HaveScripts() && !ownScripts) return false;
  std::unique_ptr<TMathAtom> copy = StandInFor(*op);
  if (!ownScripts) {
    if (const TMathAtom* sub = group->GetSubscript()) copy->AddSubscript(TMathAtom::CloneWithoutOwner(sub));
    if (const TMathAtom* sup = group->GetSuperscript()) copy->AddSuperscript(TMathAtom::CloneWithoutOwner(sup));
    copy->SetLimits(group->GetLimitsPosition());
  }
  if (list)
    for (size_t k = 0; k + 1 < list->List().size(); ++k) AOut.push_back(list->List()[k].get());
  AOut.push_back(copy.get());
  AMade.push_back(std::move(copy));
  return true;
}

// An operator put together with scripts on every side ("\sideset"): a group of class Op whose
// items are an empty stand-in carrying the scripts before the operator (an overlapping
// phantom), room, the operator itself in a group of class Op with the scripts after it, and
// what follows it. As a copy of the operator with the scripts before it as its pre-scripts and
// the group's scripts as its limits (kept in AMade); the scripts after it are its own scripts
// beside it when the group has none, else they lead its operand (kept in ALeads).
const TMathFunctionAtom* SideSetOperatorOf(const TMathSpecialClassAtom& AGroup,
                                           std::vector<std::unique_ptr<TMathAtom>>& AMade, TOperatorLeads& ALeads) {
  // The groups take their look from around them: the copy of the operator stands outside them.
  const auto isOpGroup = [&](const TMathAtom* AAtom) {
    const auto* group = AsKind<TMathSpecialClassAtom>(AAtom);
    return group && group->AtomClass() == TMathAtomClass::macOp && InheritsLook(*group) && !group->HavePreScripts()
               ? group
               : nullptr;
  };
  if (!isOpGroup(&AGroup)) return nullptr;
  const auto* list = AsKind<TMathAtomList>(AGroup.GetBase());
  if (!list || list->HaveScripts() || !InheritsLook(*list)) return nullptr;
  const auto& items = list->List();
  size_t at = 0;
  // The stand-in of the scripts before the operator: nothing of it is drawn.
  const TMathAtom* before = nullptr;
  if (at < items.size()) {
    if (const auto* group = isOpGroup(items[at].get())) {
      const auto* overlap = AsKind<TMathOverlapAtom>(group->GetBase());
      if (overlap && !overlap->HaveScripts() && AsKind<TMathPhantomAtom>(overlap->GetBase()) != nullptr) {
        before = group;
        ++at;
      }
    }
  }
  while (at < items.size() && IsOperandGap(*items[at])) ++at;
  if (at >= items.size()) return nullptr;
  const auto* holder = isOpGroup(items[at].get());
  const auto* op = holder ? AsKind<TMathBigOpAtom>(holder->GetBase()) : nullptr;
  if (!op || op->HaveScripts() || op->HasOwnHyperlink()) return nullptr;
  // The scripts after the operator stand beside it.
  if (holder->HavePostScripts() && holder->GetLimitsPosition() != TMathLimitsPosition::mlpAfter) return nullptr;
  ++at;

  // The copy inherits the look the operator inherits.
  std::unique_ptr<TMathAtom> copy = StandInFor(*op);
  if (before) {
    if (const TMathAtom* sub = before->GetSubscript()) copy->AddPreSubscript(TMathAtom::CloneWithoutOwner(sub));
    if (const TMathAtom* sup = before->GetSuperscript()) copy->AddPreSuperscript(TMathAtom::CloneWithoutOwner(sup));
  }
  const bool trailing = at < items.size();
  if (!AGroup.HavePostScripts() && !trailing) {
    if (const TMathAtom* sub = holder->GetSubscript()) copy->AddSubscript(TMathAtom::CloneWithoutOwner(sub));
    if (const TMathAtom* sup = holder->GetSuperscript()) copy->AddSuperscript(TMathAtom::CloneWithoutOwner(sup));
    copy->SetLimits(TMathLimitsPosition::mlpAfter);
  } else {
    if (const TMathAtom* sub = AGroup.GetSubscript()) copy->AddSubscript(TMathAtom::CloneWithoutOwner(sub));
    if (const TMathAtom* sup = AGroup.GetSuperscript()) copy->AddSuperscript(TMathAtom::CloneWithoutOwner(sup));
    copy->SetLimits(AGroup.GetLimitsPosition());
    TItems lead;
    if (holder->HavePostScripts()) {
      // The scripts beside the operator on a base that takes no room, with the look of the
      // group that held them.
      auto scripted = std::make_unique<TScriptedBase>(std::u16string(kOMMLEmptyArgumentRun),
                                                       holder->GetOwner());
      if (const TMathAtom* sub = holder->GetSubscript()) scripted->AddSubscript(TMathAtom::CloneWithoutOwner(sub));
      if (const TMathAtom* sup = holder->GetSuperscript()) scripted->AddSuperscript(TMathAtom::CloneWithoutOwner(sup));
      lead.push_back(scripted.get());
      AMade.push_back(std::move(scripted));
    }
    for (size_t k = at; k < items.size(); ++k) lead.push_back(items[k].get());
    if (!lead.empty()) {
      AMade.push_back(std::move(copy));
      ALeads.emplace_back(AMade.back().get(), std::make_unique<TOperandRow>(std::move(lead)));
      return AsFunctionAtom(AMade.back().get());
    }
  }
  AMade.push_back(std::move(copy));
  return AsFunctionAtom(AMade.back().get());
}

// The function an item of a row stands for as an operator: a function atom itself; a set
// whose base is a big operator alone, with limits below and above and nothing else of its own
// ("\underoverset"), as a copy of the operator that carries the set's parts as its limits
// (kept in AMade); an operator with scripts on every side and a named function under an
// accent or a bar, as above.
const TMathFunctionAtom* OperatorOf(const TMathAtom& AItem, std::vector<std::unique_ptr<TMathAtom>>& AMade,
                                    TOperatorLeads& ALeads) {
  // Asked of every item of a row that is not a run: the kind is told from one look at the tag.
  const std::u16string_view tag = AItem.GetClassTag();
  if (IsFunctionClassTag(tag)) return static_cast<const TMathFunctionAtom*>(&AItem);
  if (SameClassTag(tag, TMathSpecialClassAtom::kClassTag))
    return SideSetOperatorOf(static_cast<const TMathSpecialClassAtom&>(AItem), AMade, ALeads);
  if (const TMathBaseAtom* decoration = AsNameDecoration(AItem, tag)) return DecoratedFunctionOf(*decoration, AMade);
  if (!SameClassTag(tag, TMathSetAtom::kClassTag)) return nullptr;
  const auto* set = static_cast<const TMathSetAtom*>(&AItem);
  if (set->HaveScripts() || set->HasOwnHyperlink() || (!set->GetOver() && !set->GetUnder())) return nullptr;
  const TMathAtom* base = set->GetBase();
  if (const auto* list = AsKind<TMathAtomList>(base)) base = list->Count() == 1 ? list->List().front().get() : nullptr;
  const auto* op = AsKind<TMathBigOpAtom>(base);
  if (!op || op->HaveScripts() || op->HasOwnHyperlink()) return nullptr;
  std::unique_ptr<TMathAtom> copy = TMathAtom::CloneWithoutOwner(op);
  if (const TMathAtom* under = set->GetUnder()) copy->AddSubscript(TMathAtom::CloneWithoutOwner(under));
  if (const TMathAtom* over = set->GetOver()) copy->AddSuperscript(TMathAtom::CloneWithoutOwner(over));
  copy->SetLimits(TMathLimitsPosition::mlpOver);
  AMade.push_back(std::move(copy));
  return AsFunctionAtom(AMade.back().get());
}

// The end of the operand of a function whose next item is AItems[AFrom]: the gaps there, then
// the item after them (a run of loose delimiters is one item by then).
size_t OperandEnd(const TItems& AItems, size_t AFrom) {
  size_t end = AFrom;
  while (end < AItems.size() && IsOperandGap(*AItems[end])) ++end;
  return end < AItems.size() ? end + 1 : end;
}

// The room a delimiter structure makes at once: its properties, and a usual run per item.
constexpr size_t kOMMLDelimiterReserve = 320;
constexpr size_t kOMMLItemReserve = 160;

// The delimiter structure of a run of loose delimiters; each part is an argument of its own.
std::u16string OMMLDelimiter(const TDelimiterRun& ARun, bool ATopAtom, const TOMMLContext& AContext) {
  TDelimiterSizeType sizeType = TDelimiterSizeType::dstNormal;
  if (const auto* op = AsKind<TMathOperatorAtom>(ARun.Open)) sizeType = op->DelimiterSize();
  const bool grows = sizeType == TDelimiterSizeType::dstStretch || sizeType == TDelimiterSizeType::dstMatch;
  // Room for the properties and a usual run per item, made at once.
  size_t items = 0;
  for (const TItems& part : ARun.Parts) items += part.size();
  std::u16string s;
  s.reserve(kOMMLDelimiterReserve + items * kOMMLItemReserve);
  AppendRunCharacters(s, ARun, u"<m:d><m:dPr><m:begChr m:val=\""sv, u"\"/><m:sepChr m:val=\""sv,
                      u"\"/><m:endChr m:val=\""sv);
  s += u"\"/>"sv;
  s += grows ? u"<m:grow m:val=\"1\"/>"sv : u"<m:grow m:val=\"0\"/>"sv;
  s += sizeType == TDelimiterSizeType::dstMatch ? u"<m:shp m:val=\"match\"/>"sv : u"<m:shp m:val=\"centered\"/>"sv;
  AppendOMMLCtrlPr(s, AContext.Writer, ARun.Open->GetOMMLRunProperties(), ATopAtom,
                   FontnameOf(*ARun.Open, AContext.Fontname), AContext.FontsizeDouble);
  s += u"</m:dPr>"sv;
  for (const TItems& part : ARun.Parts) {
    s += u"<m:e>"sv;
    AppendOMMLRow(s, part, false, true, false, AContext);
    s += u"</m:e>"sv;
  }
  // A delimiter holds at least one argument, even an empty one.
  if (ARun.Parts.empty()) s += u"<m:e></m:e>"sv;
  s += u"</m:d>"sv;
  if (!ARun.Close || !ARun.Close->HavePostScripts()) return s;
  // The scripts of the closing delimiter take the whole structure as their base.
  TScriptedBase base(std::move(s));
  if (const TMathAtom* sub = ARun.Close->GetSubscript()) base.AddSubscript(TMathAtom::CloneWithoutOwner(sub));
  if (const TMathAtom* sup = ARun.Close->GetSuperscript()) base.AddSuperscript(TMathAtom::CloneWithoutOwner(sup));
  base.SetAlignScripts(ARun.Close->AlignScripts());
  return base.ToOMML(AContext.Writer, false, ATopAtom, AContext.Fontname, AContext.FontsizeDouble);
}

void AppendOMMLRow(std::u16string& AOut, const TItems& ARowItems, bool AGroupDelimiters, bool AInsideOMathArg,
                   bool ATopAtom, const TOMMLContext& AContext, bool AItemBefore, bool AItemAfter) {
  // Most rows hold neither an overlay nor a class group: one look at each item's tag tells.
  bool anyOverlap = false;
  bool anyGroup = false;
  for (const TMathAtom* item : ARowItems) {
    const std::u16string_view tag = item->GetClassTag();
    anyOverlap = anyOverlap || SameClassTag(tag, TMathOverlapAtom::kClassTag);
    anyGroup = anyGroup || SameClassTag(tag, TMathSpecialClassAtom::kClassTag);
  }
  // A relation negated by a slash laid over it is one operator, a run with the text around it.
  TItems negated;
  std::vector<std::unique_ptr<TMathAtom>> negations;
  const TItems& AItems = anyOverlap && NegateRelations(ARowItems, negated, negations, true) ? negated : ARowItems;
  TPendingRun pending;
  // The items of an operator made of several stand in the row in its place.
  TVectorPools& pools = AContext.Writer.Cache().ListScratch().Vectors;
  std::vector<std::unique_ptr<TMathAtom>> operators;
  // Only a group of class Op can be one: most rows hold none, and are not copied.
  const auto anyOpGroup = anyGroup && std::any_of(AItems.begin(), AItems.end(), [](const TMathAtom* AItem) {
    const auto* group = AsKind<TMathSpecialClassAtom>(AItem);
    return group && group->AtomClass() == TMathAtomClass::macOp;
  });
  if (anyOpGroup) {
    TLentVector<const TMathAtom*> spliced(pools);
    bool anyComposite = false;
    for (const TMathAtom* item : AItems) {
      if (AppendCompositeOperator(*item, *spliced, operators, true))
        anyComposite = true;
      else
        spliced->push_back(item);
    }
    if (anyComposite) {
      AppendOMMLRow(AOut, *spliced, AGroupDelimiters, AInsideOMathArg, ATopAtom, AContext, AItemBefore, AItemAfter);
      return;
    }
  }
  if (AItems.size() == 1) {
    const TMathAtom& item = *AItems.front();
    std::vector<std::unique_ptr<TMathAtom>> made;
    TOperatorLeads leads;
    const auto* group = AsKind<TMathSpecialClassAtom>(&item);
    if (item.IsOMMLRun()) {
      const bool alone = OperatorLacksOfficeOperand(item, AItemBefore, AItemAfter);
      pending.Start(item, OMMLRunPropertiesOf(item, alone), FontnameOf(item, AContext.Fontname), ATopAtom, alone);
      pending.Flush(AOut, AContext);
    } else if (const auto* function = group ? SideSetOperatorOf(*group, made, leads) : nullptr) {
      // An operator with scripts on every side that ends its row: its operand is only what
      // leads it.
      function->AppendFunctionOMML(AOut, AContext.Writer, AInsideOMathArg, ATopAtom, AContext.Fontname,
                                   AContext.FontsizeDouble, leads.empty() ? nullptr : leads.front().second.get());
    } else if (const TMathFuncOpAtom* name = group ? NameStandingAsNoOperator(*group) : nullptr) {
      name->AppendNameRunOMML(AOut, AContext.Writer, false, ATopAtom, AContext.Fontname, AContext.FontsizeDouble);
    } else if (const TMathBaseAtom* decoration = AsNameDecoration(item, item.GetClassTag());
               const TMathFunctionAtom* decorated = decoration ? DecoratedFunctionOf(*decoration, made) : nullptr) {
      // A function named by the structure around it, ending its row.
      decorated->AppendFunctionOMML(AOut, AContext.Writer, AInsideOMathArg, ATopAtom, AContext.Fontname,
                                   AContext.FontsizeDouble, nullptr);
    } else {
      AppendOMMLItem(AOut, item, AInsideOMathArg, ATopAtom, AContext);
    }
    return;
  }

  TLentVector<const TMathAtom*> grouped(pools);
  std::vector<std::unique_ptr<TMathAtom>> made;
  TRunTexts runs;
  if (AGroupDelimiters) {
    grouped->assign(AItems.begin(), AItems.end());
    GroupLooseDelimiters(*grouped, made, runs, pools, [](const TItems&) { return SIZE_MAX; },
                         [&](const TDelimiterRun& ARun) { return OMMLDelimiter(ARun, ATopAtom, AContext); });
  }
  const TItems& items = AGroupDelimiters ? *grouped : AItems;

  const size_t rowStart = AOut.size();
  // The operators made for sets over big operators (and the parts of operators made of
  // several) are kept in operators while the row is written.
  TOperatorLeads leads;
  for (size_t i = 0; i < items.size(); ++i) {
    const TMathAtom& item = *items[i];
    if (item.IsOMMLRun()) {
      const bool alone = OperatorLacksOfficeOperand(item, i > 0 || AItemBefore, i + 1 < items.size() || AItemAfter);
      const TOMMLRunProperties properties = OMMLRunPropertiesOf(item, alone);
      const std::u16string_view font = FontnameOf(item, AContext.Fontname);
      if (!alone && pending.TryJoin(item, properties, font)) continue;
      pending.Flush(AOut, AContext);
      pending.Start(item, properties, font, ATopAtom, alone);
    } else if (const TMathFuncOpAtom* name = NameStandingAsNoOperator(item)) {
      pending.Flush(AOut, AContext);
      name->AppendNameRunOMML(AOut, AContext.Writer, false, ATopAtom, AContext.Fontname, AContext.FontsizeDouble);
    } else if (const auto* function = OperatorOf(item, operators, leads)) {
      // A function takes the next item as its argument; a function there takes the item after
      // it in turn ("dim ker A" is dim of ker A). Spaces and kerns before an argument are
      // written inside it.
      pending.Flush(AOut, AContext);
      std::vector<size_t> chain{i};
      // The made operator of each link after the first, when it has one.
      std::vector<const TMathAtom*> chained{nullptr};
      for (;;) {
        size_t next = chain.back() + 1;
        while (next < items.size() && IsOperandGap(*items[next])) ++next;
        if (next >= items.size() || OperatorOf(*items[next], operators, leads) == nullptr) break;
        chain.push_back(next);
        chained.push_back(operators.empty() ? nullptr : operators.back().get());
      }
      std::vector<std::unique_ptr<TMathAtom>> made;
      // The argument of the function at AAt: the items from it up to AEnd, AArgument in place
      // of the last of them.
      auto argumentOf = [&](size_t AAt, size_t AEnd, const TMathAtom* AArgument) -> const TMathAtom* {
        if (AEnd <= AAt + 2) return AArgument;
        TItems operand(items.begin() + static_cast<std::ptrdiff_t>(AAt + 1),
                       items.begin() + static_cast<std::ptrdiff_t>(AEnd));
        operand.back() = AArgument;
        made.push_back(std::make_unique<TOperandRow>(std::move(operand)));
        return made.back().get();
      };
      // The argument of AOperator behind what leads it, when the operator has a lead.
      auto ledArgument = [&](const TMathAtom* AOperator, const TMathAtom* AArgument) -> const TMathAtom* {
        for (const auto& [op, lead] : leads) {
          if (op != AOperator) continue;
          TItems operand{lead.get()};
          if (AArgument) operand.push_back(AArgument);
          made.push_back(std::make_unique<TOperandRow>(std::move(operand)));
          return made.back().get();
        }
        return AArgument;
      };
      const size_t end = OperandEnd(items, chain.back() + 1);
      const TMathAtom* argument = argumentOf(chain.back(), end, end > chain.back() + 1 ? items[end - 1] : nullptr);
      for (size_t k = chain.size() - 1; k > 0; --k) {
        const TMathFunctionAtom* link = AsFunctionAtom(items[chain[k]]);
        if (!link) link = AsFunctionAtom(chained[k]);
        made.push_back(std::make_unique<TAppliedFunction>(*link, ledArgument(link, argument)));
        argument = argumentOf(chain[k - 1], chain[k] + 1, made.back().get());
      }
      i = std::max(i, end - 1);
      function->AppendFunctionOMML(AOut, AContext.Writer, false, ATopAtom, AContext.Fontname, AContext.FontsizeDouble,
                                   ledArgument(function, argument));
    } else {
      pending.Flush(AOut, AContext);
      AppendOMMLItem(AOut, item, false, ATopAtom, AContext);
    }
  }
  pending.Flush(AOut, AContext);
  if (!runs.Empty()) {
    // The marks of the loose delimiter runs stand in this row only; the row is moved aside
    // into a lent buffer and written back expanded.
    TLentVector<char16_t> row(pools);
    row->assign(AOut.begin() + static_cast<std::ptrdiff_t>(rowStart), AOut.end());
    AOut.resize(rowStart);
    runs.AppendExpanded(AOut, std::u16string_view(row->data(), row->size()));
  }
}

// The items of a list, in a lent vector.
void ItemsOf(const TMathAtomList& AList, TItems& AItems) {
  AItems.reserve(AList.List().size());
  for (const auto& item : AList.List()) AItems.push_back(item.get());
}

}  // namespace

// ---- the writers' caches ----

TOMMLWriterCache::TOMMLWriterCache() = default;

TOMMLWriterCache::~TOMMLWriterCache() = default;

TOMMLListScratch& TOMMLWriterCache::ListScratch() {
  if (!FListScratch) FListScratch = std::make_unique<TOMMLListScratch>();
  return *FListScratch;
}

TOMMLWriter::~TOMMLWriter() = default;

TOMMLWriterCache& TOMMLWriter::OwnCache() {
  FOwnCache = std::make_unique<TOMMLWriterCache>();
  FCache = FOwnCache.get();
  return *FCache;
}

TMathMLWriterCache::TMathMLWriterCache() = default;

TMathMLWriterCache::~TMathMLWriterCache() = default;

TMathMLListScratch& TMathMLWriterCache::ListScratch() {
  if (!FListScratch) FListScratch = std::make_unique<TMathMLListScratch>();
  return *FListScratch;
}

TMathMLWriter::~TMathMLWriter() = default;

TMathMLWriterCache& TMathMLWriter::OwnCache() {
  FOwnCache = std::make_unique<TMathMLWriterCache>();
  FCache = FOwnCache.get();
  return *FCache;
}

// ---- LaTeX ----

namespace {

// How a row's \left commands count against the levels of groups the LaTeX reader takes (as
// many as the formula's levels). The reader reads a \left ... \right as loose delimiters in
// the row, no level of the formula: a \left opens a level of groups until its \right, save
// the first item of a group, which shares the group's level (the formula's own top has no
// group to share). Groups: the groups around the row's items. Every group the writers write
// around an item is a level of the formula above it, and only the classic and MathJax texts
// keep the braces of the formula's own row: an item at level L lies in at most L - 2 groups of
// the native text, L - 1 of the others.
struct TLeftCount {
  int32_t Groups = 0;
  int32_t Open = 0;
  int32_t TakenOut = 0;
  int32_t Unopened = 0;  // \right commands no \left opened, in the native text
  bool Shares = false;  // the row's first \left is open and shares the row's group level
};

int32_t GroupsAroundItems(const TMathAtomList& AList, TLatexCompartibleMode AMode) {
  return NestingLevel(AList) - 1 + (AMode == TLatexCompartibleMode::lcmNative ? 0 : 1);
}

// The levels a reader opens inside a piece of written LaTeX, at most: its groups, options
// and environments, and the \left commands it opens, nested as the text nests them.
int32_t LevelsWithin(std::u16string_view AText) {
  int32_t depth = 0, deepest = 0;
  std::vector<int32_t> options;  // the depths at which an option's "[" opened a level
  auto open = [&] { deepest = std::max(deepest, ++depth); };
  for (size_t i = 0; i < AText.size(); ++i) {
    const char16_t c = AText[i];
    if (c == u'\\') {
      size_t end = i + 1;
      while (end < AText.size() && IsAsciiLetter(AText[end])) ++end;
      if (end == i + 1) {
        ++i;  // an escaped character
        continue;
      }
      const std::u16string_view name = AText.substr(i + 1, end - i - 1);
      if (name == u"left" || name == u"mleft" || name == u"begin") open();
      if ((name == u"right" || name == u"mright" || name == u"end") && depth > 0) --depth;
      i = end - 1;
      if (end < AText.size() && AText[end] == u'[') {
        options.push_back(depth);
        open();
        i = end;
      }
      continue;
    }
    if (c == u'{') open();
    if (c == u'}' && depth > 0) --depth;
    if (c == u']' && !options.empty() && options.back() == depth - 1) {
      options.pop_back();
      --depth;
    }
  }
  return deepest;
}

// The \left (\mleft) or \right (\mright) command at `AAt` in the LaTeX of a delimiter item; empty
// when the item's text starts with no such command.
std::u16string_view LeftOrRightCommand(std::u16string_view APiece, size_t AAt, const TMathAtom& AItem) {
  const bool left = AItem.GetDelimiterClass() == TDelimiterClass::dcLeft;
  if (!left && AItem.GetDelimiterClass() != TDelimiterClass::dcRight) return {};
  const std::u16string_view rest = APiece.substr(AAt);
  auto starts = [rest](std::u16string_view ACommand) {
    return rest.substr(0, ACommand.size()) == ACommand &&
           !(rest.size() > ACommand.size() && IsAsciiLetter(rest[ACommand.size()]));
  };
  static constexpr std::u16string_view kLefts[] = {u"\\left", u"\\mleft"}, kRights[] = {u"\\right", u"\\mright"};
  for (const std::u16string_view command : left ? kLefts : kRights)
    if (starts(command)) return command;
  return {};
}

// The delimiter command (\middle, \right) at `AAt` in the LaTeX of a delimiter item (its
// delimiter command comes first, ACommandSize characters) that stands in no \left ... \right
// pair of its row: LaTeX and MathJax refuse it there, and we draw it at its own size, spaced as
// its class. It is written as its delimiter in the command of that class ("\mathrel{|}",
// "\mathclose{)}"), which draws it so and reads back as a formula that draws the same. A null
// delimiter, which draws nothing, is written as nothing, or as a pair of null delimiters that
// carries its scripts as it does; it is an item of its row all the same, which an accent over
// the row sees (set over the row, not as over its other item alone): there it is an empty kern
// ("\mkern 0mu"), an item that draws nothing and that the spaces pass over. Past the levels a
// reader takes (AGroups: the groups around the item) the delimiter is plain (its scripts after
// an empty group). AAlone: the item is alone in its row, whose group takes the item's class:
// a null delimiter there is spaced as a space, as an empty kern is, where an empty group would
// be an ordinary atom.
// Whether the item's row is the base of an accent, alone in rows around it: the accent is
// set over a row of one item as over that item (a letter's own place for it), over a row of
// more items as over a box.
bool InRowUnderAccent(const TMathAtom& AItem) {
  const TMathAtom* row = AItem.GetOwner();
  if (row == nullptr) return false;
  for (const TMathAtom* owner = row->GetOwner(); owner != nullptr; row = owner, owner = owner->GetOwner()) {
    // A script of a group is no item of it.
    if (owner->GetSubscript() == row || owner->GetSuperscript() == row || owner->GetPreSubscript() == row ||
        owner->GetPreSuperscript() == row)
      return false;
    if (const auto* accent = AsKind<TMathAccentAtom>(owner)) return accent->GetBase() == row;
    if (!owner->IsAtomList() || static_cast<const TMathAtomList*>(owner)->Count() != 1) return false;
  }
  return false;
}

void WriteAsClassDelimiter(std::u16string& APiece, size_t AAt, size_t ACommandSize, const TMathAtom& AItem,
                           int32_t AGroups, bool AAlone = false) {
  size_t from = AAt + ACommandSize;
  auto skipBlank = [&] {
    if (from < APiece.size() && APiece[from] == u' ') ++from;
  };
  skipBlank();
  // The null delimiter of a character that is no delimiter, or of none.
  if (from < APiece.size() && APiece[from] == u'.') {
    ++from;
    skipBlank();
  }
  // The delimiter's own text runs to its scripts.
  size_t to = from;
  for (int32_t depth = 0; to < APiece.size(); ++to) {
    const char16_t c = APiece[to];
    if (c == u'\\' && to + 1 < APiece.size()) {
      ++to;
      continue;
    }
    if (c == u'{') ++depth;
    if (c == u'}') --depth;
    if (depth == 0 && (c == u'_' || c == u'^')) break;
  }
  std::u16string symbol = APiece.substr(from, to - from);
  while (!symbol.empty() && symbol.back() == u' ') symbol.pop_back();
  std::u16string written;
  const std::u16string command = AtomClassToLatex(AItem.GetAtomClass(0));
  if (symbol.empty() && (AAlone || (to == APiece.size() && InRowUnderAccent(AItem))))
    written = u"\\mkern 0mu";
  else if (!symbol.empty() && !command.empty() && AGroups + 1 <= kMaxAtomNestingDepth)
    written = command + u"{" + symbol + u"}";
  else if (!symbol.empty())
    written = symbol;
  else if (to < APiece.size())
    written = AGroups + 1 <= kMaxAtomNestingDepth ? u"\\left. \\right." : u"{}";
  APiece.replace(AAt, to - AAt, written);
}

// A \left or \right (\mleft, \mright) at `AAt` in the LaTeX of a delimiter item (its delimiter
// command comes first), counted in ACount; a \left that would open a level deeper than a reader
// takes is taken out, counted in TakenOut, and so is the \right that closes it: both are
// written as plain delimiters, as a reader reads a fence too deep. A null delimiter taken out
// goes with its command. AFirstInGroup: the item is the first of a row written in a group of
// its own. AInside: the levels the text written while a \left stays open opens within it (its
// own scripts, the items up to its \right): a \left stays open only when they fit too, and
// once one is taken out, so is every \left inside it.
void CountLeftCommand(std::u16string& APiece, size_t AAt, const TMathAtom& AItem, bool AFirstInGroup,
                      TLeftCount& ACount, TLatexCompartibleMode AMode, int32_t AInside) {
  const bool left = AItem.GetDelimiterClass() == TDelimiterClass::dcLeft;
  const std::u16string_view command = LeftOrRightCommand(APiece, AAt, AItem);
  if (command.empty()) return;
  const bool shares = ACount.Shares || (AFirstInGroup && AAt == 0);
  if (left && ACount.TakenOut == 0 &&
      ACount.Groups + ACount.Open + 1 - (shares ? 1 : 0) + AInside <= kMaxAtomNestingDepth) {
    ACount.Shares = shares;
    ++ACount.Open;
    return;
  }
  if (!left && ACount.TakenOut == 0) {
    if (ACount.Open > 0) {
      if (--ACount.Open == 0) ACount.Shares = false;
      return;
    }
    // A \right no \left of the group opened pairs with nothing, and we draw it at its own size.
    // Outside the native text, where LaTeX refuses it, it is its delimiter in the command of
    // its class: a null \left at the start of the group would stretch it over the group.
    if (AMode != TLatexCompartibleMode::lcmNative) {
      WriteAsClassDelimiter(APiece, AAt, command.size(), AItem, ACount.Groups);
      return;
    }
    if (ACount.Groups + ACount.Unopened + 1 <= kMaxAtomNestingDepth) {
      ++ACount.Unopened;
      return;
    }
  } else {
    ACount.TakenOut += left ? 1 : -1;
  }
  size_t end = AAt + command.size();
  if (end < APiece.size() && APiece[end] == u' ') ++end;
  if (end < APiece.size() && APiece[end] == u'.') {
    ++end;
    if (end < APiece.size() && APiece[end] == u' ') ++end;
  }
  APiece.erase(AAt, end - AAt);
}

// A \middle at `AAt` in the LaTeX of a middle delimiter item that no \left of its row opened
// is written, outside the native text, as its delimiter in the command of its class. A null
// one draws nothing but is an item of its row all the same (an accent over the row is centred
// over it, not set as over its other item alone), which the kerns of the row's edges and its
// spaces pass over: a pair of null delimiters stands for it, as for one with scripts.
void WriteLoneMiddle(std::u16string& APiece, size_t AAt, const TMathAtom& AItem, const TLeftCount& ACount,
                     TLatexCompartibleMode AMode) {
  if (AMode == TLatexCompartibleMode::lcmNative || ACount.Open > 0) return;
  const std::u16string_view rest = std::u16string_view(APiece).substr(AAt);
  constexpr std::u16string_view kCommand = u"\\middle";
  if (!rest.starts_with(kCommand) || (rest.size() > kCommand.size() && IsAsciiLetter(rest[kCommand.size()]))) return;
  WriteAsClassDelimiter(APiece, AAt, kCommand.size(), AItem, ACount.Groups);
  if (APiece.size() == AAt && ACount.Groups + 1 <= kMaxAtomNestingDepth) APiece += u"\\left. \\right."sv;
}

// Outside the native text a \left still open at the end of a group is closed by a null
// delimiter ("\right."): LaTeX and MathJax refuse a group whose \left and \right do not pair,
// and the null delimiter draws nothing, as the end of the row closes it in our drawing. Our
// reader reads the null delimiter as nothing.
void CloseOpenLefts(std::u16string& AGroup, int32_t AOpen, TLatexCompartibleMode AMode) {
  if (AMode == TLatexCompartibleMode::lcmNative) return;
  for (int32_t i = 0; i < AOpen; ++i) AGroup += u" \\right."sv;
}

}  // namespace

namespace {

// Whether scripts on the item take the font's shifts for a character, as a letter, digit or
// symbol of its normal size does: a group of only that item takes a box's shifts instead.
bool IsCharacterScriptBase(const TMathAtom& AItem) {
  if (AItem.GetCharCode() == 0 || AItem.IsOpClass()) return false;
  const auto* op = AsKind<TMathOperatorAtom>(&AItem);
  return op == nullptr || op->DelimiterSize() == TDelimiterSizeType::dstNormal;
}

// Whether scripts written after the item alone look as they do after a group of only that
// item. An item with a look of its own (style, size, variant, link, background) would give it
// to the scripts, and brackets over and under, delimiters, big operators and fences put
// scripts elsewhere. A character (a letter, digit or symbol) takes the font's script shifts,
// where a group of it takes those of a box, which rise with its top: only a number of several
// digits, fractions, radicals and boxes without pre-scripts take them as their group does.
bool TakesScriptsAsItsGroup(const TMathAtom& AItem, bool AHasLookCommands) {
  if (AHasLookCommands || !AItem.GetProperties().Empty() || !AItem.ParentBackground()) return false;
  if (AItem.GetVariant() != TMathVariant::mvDefault || AItem.GetDelimiterClass() != TDelimiterClass::dcNotDefine)
    return false;
  // Pre-scripts widen the item's box: scripts after the group are placed on that box.
  if (IsCharacterScriptBase(AItem) || AItem.HavePreScripts()) return false;
  return AsKind<TMathNumberAtom>(&AItem) != nullptr || AsKind<TMathFracAtom>(&AItem) != nullptr ||
         AsKind<TMathSqrtAtom>(&AItem) != nullptr || AsKind<TMathBoxedAtom>(&AItem) != nullptr ||
         AsKind<TMathBarAtom>(&AItem) != nullptr;
}

bool HasOwnBackground(const TMathAtom& AAtom) { return !AAtom.ParentBackground() && AAtom.Background() != clNone; }

// Whether a row's background of its own lies under its one item's own background: written as
// the item alone after the row's background (the native command, MathML's style element), the
// row's background would be the one in force that the item's own replaces, and a reader would
// give it to nothing. (The client LaTeX dialects box each background.)
bool ItemCoversRowsBackground(const TMathAtomList& ARow, const TMathAtom& AItem) {
  return HasOwnBackground(ARow) && HasOwnBackground(AItem);
}

// Whether a row of one box with scripts has a background of its own, or stands alone in a group
// with one: written as the box with the scripts, the box would be all that row or group holds,
// which a reader takes for the box, and the background for the box's own, which stops at its
// frame.
bool BoxTakesItsGroupsBackground(const TMathAtomList& ARow, const TMathAtom& AItem) {
  if (!ARow.HavePostScripts() || AsKind<TMathBoxedAtom>(&AItem) == nullptr) return false;
  auto ownBackground = [](const TMathAtom& AGroup) {
    return !AGroup.ParentBackground() && AGroup.Background() != clNone;
  };
  const auto* group = dynamic_cast<const TMathAtomList*>(ARow.GetOwner());
  return ownBackground(ARow) || (group != nullptr && group->Count() == 1 && ownBackground(*group));
}

}  // namespace

const TMathAtom* TMathAtomList::SoleLatexItem(TLatexCompartibleMode AMode) const {
  if (FList.size() == 1) return FList.front().get();
  if (FList.empty() || AMode == TLatexCompartibleMode::lcmNative) return nullptr;
  const TMathAtom* sole = nullptr;
  for (const auto& item : FList) {
    const auto* space = dynamic_cast<const TMathSpaceAtom*>(item.get());
    TMathStringList defines, packages;
    if (space != nullptr && !space->CommandSpace() && !space->HaveScripts() &&
        space->ToLatex(false, AMode, defines, packages).empty())
      continue;
    if (sole != nullptr) return nullptr;
    sole = item.get();
  }
  return sole;
}

namespace {

// A group's own alignment places what takes it from the group: its scripts against each other
// (and pre-scripts, limits), the parts of fractions, sets and stacks, the lines of a cell.
// The client texts write it inside the group's braces, where our reader gives it to the
// group (ClientGroupAlignment); the native text writes it as the group's property, before
// the group, but inside the braces for the formula's own row, which only the row itself can
// write, and for an item of a row of several, where the command before it is the row's. Empty where
// the group takes its owner's alignment, and for a cell of a matrix whose alignment the
// matrix writes (one whose items the alignment does not move inside it); a cell with scripts
// keeps its alignment in its group, where the scripts take it.
std::u16string OwnAlignment(const TMathAtomList& AList, TLatexCompartibleMode AMode, TMathStringList& ADefines) {
  if (AList.ParentAlign()) return {};
  if (AMode == TLatexCompartibleMode::lcmNative)
    return AList.GetOwner() == nullptr || AlignsInsideItsBraces(AList) ? AtomAlignToLatex(AList.Align()) + u' '
                                                                        : std::u16string();
  const auto* matrix = AsKind<TMathMatrixAtom>(AList.GetOwner());
  if (matrix != nullptr && matrix->IsCell(&AList) && !AList.HaveScripts() && !AList.HavePreScripts() &&
      DrawsCellWithoutAlignment(AList))
    return {};
  return ClientGroupAlignment(AList.Align(), AMode, ADefines);
}

}  // namespace

std::u16string TMathAtomList::BaseToLatex(bool NeedGroupBraces, TLatexCompartibleMode CompartibleMode,
                                          TMathStringList& Defines, TMathStringList& Packages) const {
  TMathProperties props = TMathProperties::Default();
  const std::u16string ownAlignment = OwnAlignment(*this, CompartibleMode, Defines);
  auto properties = [&](const TMathAtom& AItem) {
    std::u16string commands = GetLatexRootProperties(AItem, CompartibleMode, Defines, Packages, props);
    if (!commands.empty()) commands += u' ';
    return commands;
  };

  // The spacing an alignment adds, where the dialect writes it as nothing, does not make a row
  // of one item one of several (whose braces would read back as a group of its own).
  const TMathAtom* single = SoleLatexItem(CompartibleMode);
  if (single != nullptr) {
    const TMathAtom& item = *single;
    std::u16string s = properties(item);
    const size_t body = s.size();
    s += item.ToLatex(false, CompartibleMode, Defines, Packages);
    // A delimiter alone in its row pairs with nothing and stretches over nothing: we draw it
    // at its own size, and the row's group takes its class. Outside the native text it is its
    // delimiter in the command of that class.
    if (item.GetDelimiterClass() != TDelimiterClass::dcNotDefine && CompartibleMode != TLatexCompartibleMode::lcmNative) {
      const std::u16string_view rest = std::u16string_view(s).substr(body);
      for (std::u16string_view command : {u"\\left"sv, u"\\mleft"sv, u"\\middle"sv, u"\\right"sv, u"\\mright"sv})
        if (rest.starts_with(command) && !(rest.size() > command.size() && IsAsciiLetter(rest[command.size()]))) {
          WriteAsClassDelimiter(s, body, command.size(), item, GroupsAroundItems(*this, CompartibleMode), true);
          break;
        }
    }
    // MathJax's pre-scripts are an empty base's scripts before the item, which the item writes
    // braced as one group already: under the row's scripts that group is the row's (a reader
    // keeps a group with scripts after it), not braced again.
    const bool bracedItself = CompartibleMode == TLatexCompartibleMode::lcmMathJax && body == 0 && HavePostScripts() &&
                              (item.GetPreSubscript() != nullptr || item.GetPreSuperscript() != nullptr) &&
                              HasOuterBraces(s);
    if (!ownAlignment.empty())
      s = u"{" + ownAlignment + s + u"}";
    else if (!bracedItself &&
             (NeedGroupBraces || item.HavePostScripts() || (HavePostScripts() && !TakesScriptsAsItsGroup(item, body > 0)) ||
              BoxTakesItsGroupsBackground(*this, item) ||
              (CompartibleMode == TLatexCompartibleMode::lcmNative && ItemCoversRowsBackground(*this, item))))
      s = u"{" + s + u"}";
    return s;
  }

  // Items that write nothing (the spacing an alignment adds) take no blank either, so that
  // the text reads back to the same text.
  // The alignment's blank is the one before the first item.
  std::u16string s = u"{" + ownAlignment.substr(0, ownAlignment.empty() ? 0 : ownAlignment.size() - 1);
  // A \left a reader reads opens one level until its \right: those still open past the levels
  // a reader takes are written as plain delimiters, as a reader reads a fence too deep.
  TLeftCount lefts;
  lefts.Groups = GroupsAroundItems(*this, CompartibleMode);
  // The native text of a formula's own row is written without its braces.
  const bool ownGroup = CompartibleMode != TLatexCompartibleMode::lcmNative || NestingLevel(*this) > 1;
  // The items' texts first (AtBody: where each item's own text starts, after its property
  // commands), then what each \left encloses: the most levels the text opens within it while
  // it is open, from its own scripts to its \right, the items of the pairs inside it included.
  std::vector<std::u16string> pieces(FList.size());
  std::vector<size_t> bodies(FList.size());
  std::vector<int32_t> inside(FList.size(), 0);
  std::vector<std::pair<size_t, int32_t>> open;  // the \left items still open, with what they enclose
  auto close = [&] {
    const auto [at, levels] = open.back();
    open.pop_back();
    inside[at] = levels;
    if (!open.empty()) open.back().second = std::max(open.back().second, levels);
  };
  for (size_t i = 0; i < FList.size(); ++i) {
    const TMathAtom& item = *FList[i];
    std::u16string& piece = pieces[i];
    piece = properties(item);
    bodies[i] = piece.size();
    piece += item.IsAtomList() ? item.ToLatexInList(CompartibleMode, Defines, Packages)
                               : item.ToLatex(false, CompartibleMode, Defines, Packages);
    const std::u16string_view command = LeftOrRightCommand(piece, bodies[i], item);
    const bool left = !command.empty() && item.GetDelimiterClass() == TDelimiterClass::dcLeft;
    // Only what is written while a \left is open counts (most rows open none).
    if (!left && open.empty()) continue;
    const int32_t levels = LevelsWithin(std::u16string_view(piece).substr(bodies[i] + command.size()));
    if (left) {
      open.emplace_back(i, levels);
      continue;
    }
    // A \right's scripts stand outside the pair it closes.
    if (!command.empty()) close();
    if (!open.empty()) open.back().second = std::max(open.back().second, levels);
  }
  while (!open.empty()) close();
  // A group of an empty base with scripts and one item after it is how pre-scripts are written
  // ("{{}_{a}^{b} X}", which readers take as X's): an empty base with scripts of its own that
  // stands so in a group of two keeps a group of its own. (The formula's own row is no such
  // group: a reader takes a formula written as one group for its items.)
  if (ownGroup && GetOwner() != nullptr) {
    size_t written = 0, first = FList.size();
    for (size_t i = 0; i < FList.size(); ++i)
      if (!pieces[i].empty() && ++written == 1) first = i;
    if (written == 2 && bodies[first] == 0 && FList[first]->IsAtomList() &&
        static_cast<const TMathAtomList&>(*FList[first]).Count() == 0 && FList[first]->HavePostScripts() &&
        !FList[first]->HavePreScripts())
      pieces[first] = u"{" + pieces[first] + u"}";
  }
  // Classic LaTeX sets an atom of a size of its own in a text box at that size. Neighbours of
  // one size and style share one box, so that the client spaces a binary operator or a
  // relation among them as we do (alone in a box it is an ordinary atom); our reader takes
  // the box's items back into the row.
  std::vector<std::u16string> boxes(FList.size());  // the opening of the item's box of its own
  std::vector<bool> joinsBox(FList.size(), false);  // the item's math goes into the box before it
  if (CompartibleMode == TLatexCompartibleMode::lcmClassic) {
    for (size_t i = 0; i < FList.size(); ++i) {
      if (pieces[i].empty()) continue;
      TMathStringList scratch;
      std::u16string box = ClassicSizeBoxOpening(*FList[i], scratch);
      const std::u16string_view written = std::u16string_view(pieces[i]).substr(bodies[i]);
      // Only an item whose text is that box alone: its group closes at the end.
      if (!box.empty() && written.starts_with(box) && written.ends_with(ClassicSizeBoxClosing(box)) &&
          HasOuterBraces(written.substr(5)))
        boxes[i] = std::move(box);
    }
    for (size_t i = 0; i < FList.size();) {
      if (boxes[i].empty()) {
        ++i;
        continue;
      }
      size_t k = i + 1;
      for (; k < FList.size(); ++k) {
        if (pieces[k].empty()) continue;  // writes nothing
        if (boxes[k] != boxes[i] || bodies[k] != 0) break;
        joinsBox[k] = true;
      }
      i = k;
    }
  }
  for (size_t i = 0; i < FList.size(); ++i) {
    const TMathAtom& item = *FList[i];
    std::u16string& piece = pieces[i];
    const size_t body = bodies[i];
    if (item.GetDelimiterClass() == TDelimiterClass::dcLeft || item.GetDelimiterClass() == TDelimiterClass::dcRight)
      CountLeftCommand(piece, body, item, ownGroup && s.size() == 1, lefts, CompartibleMode, inside[i]);
    else if (item.GetDelimiterClass() == TDelimiterClass::dcMiddle)
      WriteLoneMiddle(piece, body, item, lefts, CompartibleMode);
    if (piece.empty()) continue;
    if (joinsBox[i]) {
      // The previous box's closing closes after this item's math instead.
      const std::u16string_view closing = ClassicSizeBoxClosing(boxes[i]);
      const std::u16string_view math =
          std::u16string_view(piece).substr(boxes[i].size(), piece.size() - boxes[i].size() - closing.size());
      s.resize(s.size() - closing.size());
      if (!JoinsPrimeChain(math, CompartibleMode)) s += u' ';
      s += math;
      s += closing;
      continue;
    }
    if (s.size() > 1 && !JoinsPrimeChain(piece, CompartibleMode)) s += u' ';
    s += piece;
  }
  CloseOpenLefts(s, lefts.Open, CompartibleMode);
  s += u"}"sv;
  return s;
}

// ---- MathML ----

std::u16string TMathAtomList::BaseToMathML(bool ANeedGroupInRow, TMathMLWriter& AWriter, bool AWithHref) const {
  std::u16string s;
  AppendBaseMathML(s, ANeedGroupInRow, AWriter, AWithHref);
  return s;
}

void TMathAtomList::AppendBaseMathML(std::u16string& AOut, bool ANeedGroupInRow, TMathMLWriter& AWriter,
                                     bool AWithHref) const {
  // Scripts on a group of one item are placed as on a box, where the item alone would place
  // them as its own (a character by the font's shifts, a big operator, a bracket over or
  // under or a fence by its own rules, an item with a look of its own giving it to them): the
  // item stands in a row of its own, which the reader keeps as the group. The office flavour
  // already sets a base of limits in a row for its client, so a row of one such element is
  // marked as the group's. A pair of stretching delimiters and what they enclose, written as a
  // row, reads as a fence, which places scripts otherwise than the group: the row stands in a
  // row of its own too.
  const TMathAtom* sole = FList.size() == 1 ? FList.front().get() : nullptr;
  const bool keptItem = sole != nullptr && !sole->HaveScripts() &&
                        (!TakesScriptsAsItsGroup(*sole, false) || BoxTakesItsGroupsBackground(*this, *sole));
  if (HaveScripts() && (keptItem || (!AWriter.Office() && IsDelimiterPairList(*this)))) {
    const size_t start = AOut.size();
    AOut += u"<mrow>"sv;
    AppendGroupBodyMathML(AOut, ANeedGroupInRow, AWriter, AWithHref);
    AOut += u"</mrow>"sv;
    const std::u16string_view body = std::u16string_view(AOut).substr(start + 6);
    if (GetStaticLimitsPosition() == TMathLimitsPosition::mlpOver || body.starts_with(u"<munder"sv) ||
        body.starts_with(u"<mover"sv))
      AOut.insert(start + 5, u" fml-group=\"true\""sv);
    return;
  }
  AppendGroupBodyMathML(AOut, ANeedGroupInRow, AWriter, AWithHref);
}

void TMathAtomList::AppendGroupBodyMathML(std::u16string& AOut, bool ANeedGroupInRow, TMathMLWriter& AWriter,
                                          bool AWithHref) const {
  const auto* row = dynamic_cast<const TMathAtomList*>(GetOwner());
  const bool ownLink = AWithHref && HasOwnHyperlink();
  // Among neighbours in its row, or in the row around groups of one that hold it (each written
  // as what it holds, its look in the style elements of the row around).
  auto inRowOfSeveral = [&] {
    for (const TMathAtomList* around = row; around != nullptr;
         around = dynamic_cast<const TMathAtomList*>(around->GetOwner())) {
      if (around->Count() > 1) return true;
      if (around->HaveScripts() || around->GetOwner() == nullptr) return false;
    }
    return false;
  };
  const bool amongNeighbours = FList.size() == 1 && !HaveScripts() && !ownLink && inRowOfSeveral();
  // An italic item gives its italic correction to a neighbour after it that is not italic; a
  // group around it gives none, and takes one from an italic item before it, which its italic
  // item alone would not. The group is written as the item its groups of one item hold.
  auto italicBeforeUpright = [&] {
    if (!amongNeighbours || ItemOfGroupsOfOne(FList.front().get())->GetVariant() != TMathVariant::mvItalic) return false;
    const int32_t next = row->IndexOf(this) + 1;
    return next > 0 && next < row->Count() && row->Item(next)->GetVariant() != TMathVariant::mvItalic;
  };
  auto italicAfterItalic = [&] {
    if (!amongNeighbours || ItemOfGroupsOfOne(FList.front().get())->GetVariant() != TMathVariant::mvItalic) return false;
    for (int32_t before = row->IndexOf(this) - 1; before >= 0; --before) {
      const TMathAtom* item = row->Item(before);
      if (item == nullptr || item->GetAtomClass(0) == TMathAtomClass::macSpace) continue;
      return item->GetVariant() == TMathVariant::mvItalic;
    }
    return false;
  };
  // A slash laid over the item after the group ("{\not}=") stands apart from it; alone in the
  // row it would negate that item.
  auto overlayBeforeItsItem = [&] {
    if (!amongNeighbours) return false;
    const int32_t next = row->IndexOf(this) + 1;
    if (next <= 0 || next >= row->Count() || row->Item(next) == nullptr) return false;
    return OverlaysRelation(*FList.front(), *row->Item(next)) || NegatesRelation(*FList.front(), *row->Item(next));
  };
  // The base of an atom that answers for its base, a group around one italic item, makes that
  // atom upright, which its item alone would not.
  const bool uprightBase = IsUprightBaseOfItalicItem(*this);
  // A group of one italic item with a link of its own: the link on its item would make it that
  // item, which is italic.
  const bool linkedGroup = ownLink && IsUprightGroupOfItalicItem(*this);
  // A group of one box with a background of its own: the box alone in the style element would
  // take the background for its own, which stops at its frame. A group of one item of a
  // background of its own: the item's style element inside the group's would leave the group's
  // background to nothing.
  const bool boxInBackground = FList.size() == 1 && !HaveScripts() && HasOwnBackground(*this) &&
                               (AsKind<TMathBoxedAtom>(FList.front().get()) != nullptr ||
                                ItemCoversRowsBackground(*this, *FList.front()));
  // A list of one item that looks as the list does, and carries no link of the list's, is that
  // item (a script, a numerator...).
  if (FList.size() == 1 && !ownLink && InheritsMathMLLook(*FList.front()) && !italicBeforeUpright() &&
      !italicAfterItalic() && !overlayBeforeItsItem() && !uprightBase && !boxInBackground) {
    const size_t start = AOut.size();
    FList.front()->AppendMathML(AOut, ANeedGroupInRow, AWriter);
    if (AWriter.Office()) {
      SpellOperandlessOperator(AOut, start, *FList.front(), false, false);
      GiveOfficeFunctionOperand(AOut, start, *FList.front());
    }
    return;
  }
  TLentVector<const TMathAtom*> items(AWriter.Cache().ListScratch().Vectors);
  ItemsOf(*this, *items);
  const size_t start = AOut.size();
  if (amongNeighbours || uprightBase || linkedGroup || boxInBackground) {
    // A group of one item of a look of its own (a size, a style) among neighbours is spaced
    // against them as an atom of the row's style; its item alone, in its style element, would
    // stand in the row read back and be spaced in its own style. The group's row says its
    // class and that it is a group; so does the group of an italic item, which gives no italic
    // correction. As a base, the marked row stands in a plain one: a marked row right under
    // the parts of an element over or under is a group that carries them as its limits.
    const std::u16string_view attr = AtomClassAttrToMathML(GetAtomClass(0));
    if (!attr.empty()) {
      if (uprightBase) AOut += u"<mrow>"sv;
      AOut += u"<mrow "sv;
      AOut += attr;
      AOut += u" fml-group=\"true\""sv;
      if (linkedGroup) AppendMathMLHrefAttr(AOut, *this);
      AOut += u'>';
      AppendMathMLRow(AOut, this, *items, false, AWriter, AWithHref && !linkedGroup);
      AOut += u"</mrow>"sv;
      if (uprightBase) AOut += u"</mrow>"sv;
      return;
    }
  }
  AppendMathMLRow(AOut, this, *items, ANeedGroupInRow, AWriter, AWithHref);
  // The group's text as written so far (read again after each mark put into it).
  auto written = [&] { return std::u16string_view(AOut).substr(start); };
  // A group that the office flavour writes as one run of loose delimiters is marked a group:
  // the run's items would stand in the row around it, spaced at the size of its last one (a
  // function's operand keeps the row the function takes).
  auto operandOfFunction = [&] {
    const int32_t before = row->IndexOf(this) - 1;
    return before >= 0 && dynamic_cast<const TMathFunctionAtom*>(ItemOfGroupsOfOne(row->Item(before))) != nullptr;
  };
  if (AWriter.Office() && row != nullptr && FList.size() > 1 && !HaveScripts() &&
      IsRowOfOneLooseRun(written()) && !operandOfFunction()) {
    const std::u16string_view attr = AtomClassAttrToMathML(GetAtomClass(0));
    if (!attr.empty()) AOut.insert(start + 5, u" " + std::u16string(attr) + u" fml-group=\"true\"");
  }
  // A group of a function (alone in groups of one) and a row after it reads as the function
  // applied to that row, whose items stand in the row around them: among neighbours the group
  // says it is one (the class of its last item would else space what follows).
  if (row != nullptr && FList.size() == 2 && !HaveScripts() &&
      dynamic_cast<const TMathFunctionAtom*>(ItemOfGroupsOfOne(FList.front().get())) != nullptr &&
      written().starts_with(u"<mrow>"sv) && written().ends_with(u"</mrow></mrow>"sv))
    AOut.insert(start + 5, u" fml-group=\"true\""sv);
  // A group of a row that holds only a pair of stretching delimiters and what they enclose (a
  // binomial) is an ordinary atom of that row, spaced as one; the row a row's writer gives a
  // bare pair looks the same and stands in the enclosing row when read, spaced as its
  // delimiters. The group's row says its class where it has neighbours to be spaced against.
  // The office flavour makes a fenced element of such a pair, but not of one whose delimiters
  // take looks apart (a size inside the pair reaches its closing delimiter): that one is marked
  // too, but for a function's operand, which keeps the row the function takes.
  const bool officePair = AWriter.Office() && row != nullptr && !written().starts_with(u"<mrow><mfenced"sv) &&
                          !written().starts_with(u"<mrow fml-"sv) && !operandOfFunction();
  if ((!AWriter.Office() || officePair) && !HaveScripts() && row != nullptr && row->Count() > 1 &&
      IsDelimiterPairList(*this) && written().starts_with(u"<mrow>"))
    AOut.insert(start + 5, u" fml-texclass=\"ord\"");
}

void AppendMathMLAfterEmptyGroup(std::u16string& AOut, const TMathAtom& ACell, TMathMLWriter& AWriter) {
  TMathProperties props = TMathProperties::Default();
  TMathMLStyleElements open;
  AppendMathMLStyleChange(AOut, ACell, props, open, &AWriter);
  const auto* list = ACell.IsAtomList() ? dynamic_cast<const TMathAtomList*>(&ACell) : nullptr;
  const TMathAtomProperties properties = ACell.GetProperties();
  if (list && list->Count() >= 2 && !list->HaveScripts() && !properties.Contains(TMathAtomProperty::mapTooltip) &&
      !properties.Contains(TMathAtomProperty::mapTooltipMath) &&
      !properties.Contains(TMathAtomProperty::mapStatusLine)) {
    // The group opens the cell's own row.
    TLentVector<const TMathAtom*> items(AWriter.Cache().ListScratch().Vectors);
    ItemsOf(*list, *items);
    AppendMathMLRow(AOut, list, *items, true, AWriter, true, nullptr, true);
  } else {
    AOut += u"<mrow><mrow/>"sv;
    ACell.AppendMathML(AOut, false, AWriter);
    AOut += u"</mrow>"sv;
  }
  AppendCloseMathMLStyleElements(AOut, open);
}

// ---- OMML ----

FORMULANT_ATOM_OMML_WRITER_FROM_APPENDER(TMathAtomList)

void TMathAtomList::AppendBaseOMML(std::u16string& AOut, TOMMLWriter& AOMML, const TOMMLRunProperties&,
                                   std::u16string_view ADefaultFontname, int32_t AFontsizeDouble, bool ATopAtom,
                                   bool) const {
  const TOMMLContext context{AOMML, ADefaultFontname, AFontsizeDouble};
  TLentVector<const TMathAtom*> items(AOMML.Cache().ListScratch().Vectors);
  ItemsOf(*this, *items);
  const auto [before, after] = AOMML.TakeRowNeighbours();
  AppendOMMLRow(AOut, *items, true, false, ATopAtom, context, before, after);
}

// ---- plain text ----

std::u16string TMathAtomList::BaseToText() const {
  std::u16string s;
  for (const auto& item : FList) AppendOwned(s, item->ToText());
  return s;
}

// ---- rows of alternatives ----

std::unique_ptr<TMathAtomList> JoinAtomLists(std::span<const TMathAtom* const> AItems) {
  auto list = std::make_unique<TMathAtomList>();
  for (size_t i = 0; i < AItems.size(); ++i) {
    const TMathAtom* item = AItems[i];
    if (item && !item->IsPlaceholder()) {
      std::unique_ptr<TMathAtom> clone = list->CloneAtom(item);
      auto* sub = dynamic_cast<TMathAtomList*>(clone.get());
      if (sub && !sub->HaveScripts()) {
        // A bare list gives its items, each carrying the look the list gave it.
        TMathAtomArray atoms = sub->ExtractAllAtoms(false, false);
        sub->TransferRootPropertiesToAtoms(atoms);
        list->AddAtoms(std::move(atoms));
      } else {
        list->AddAtom(std::move(clone));
      }
    }
    if (i + 1 < AItems.size())
      list->AddAtom(TMathSpaceAtom::CreateAtom(nullptr, TMathSpaceType::mstNormal, 0, true));
  }
  return list;
}

}  // namespace formulant
