// Limit structures whose limits would chain on one base with those of the structure in their
// base, grouped so that office suites read each on a base of its own.
#include "atoms/core/omml_limit_chains.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace formulant {

using namespace std::string_view_literals;

namespace {

constexpr size_t npos = std::u16string::npos;

// The group a suite reads as its content alone: a delimiter structure without delimiters.
constexpr std::u16string_view kGroupOpen =
    u"<m:d><m:dPr><m:begChr m:val=\"\"/><m:endChr m:val=\"\"/></m:dPr><m:e>";
constexpr std::u16string_view kGroupClose = u"</m:e></m:d>";

// The sides a limit chain takes limits on.
enum TSides : unsigned { sNone = 0, sBelow = 1, sAbove = 2 };

struct TElement {
  std::u16string_view Name;
  size_t Start = 0, End = 0;  // the element's markup, from "<" to after its closing ">"
  size_t ContentStart = 0, ContentEnd = 0;
  std::vector<size_t> Children;
  bool Top = true;            // no element of the markup read holds it
  std::u16string_view Value;  // the m:val attribute, for the properties asked about
};

// The value of the attribute m:val in the start tag ATag, or empty.
std::u16string_view ValueOf(std::u16string_view ATag) {
  const size_t at = ATag.find(u" m:val=\"");
  if (at == npos) return {};
  const size_t start = at + 8;
  const size_t end = ATag.find(u'"', start);
  return end == npos ? std::u16string_view() : ATag.substr(start, end - start);
}

class TLimitChains {
 public:
  explicit TLimitChains(std::u16string_view AOMML) : FText(AOMML) {}

  // Reads the elements from AFrom on; false for markup that is not the writers' own.
  bool Read(size_t AFrom) {
    std::vector<size_t> open;
    for (size_t at = FText.find(u'<', AFrom); at != npos; at = FText.find(u'<', at + 1)) {
      const size_t end = FText.find(u'>', at);
      if (end == npos) return false;
      if (at + 1 < FText.size() && FText[at + 1] == u'/') {
        if (open.empty() || FText.substr(at + 2, end - at - 2) != FElements[open.back()].Name) return false;
        FElements[open.back()].ContentEnd = at;
        FElements[open.back()].End = end + 1;
        open.pop_back();
        at = end;
        continue;
      }
      if (FText[at + 1] == u'?' || FText[at + 1] == u'!') {
        at = end;
        continue;
      }
      size_t nameEnd = at + 1;
      while (nameEnd < end && FText[nameEnd] != u' ' && FText[nameEnd] != u'/') ++nameEnd;
      TElement element;
      element.Name = FText.substr(at + 1, nameEnd - at - 1);
      element.Start = at;
      element.End = element.ContentStart = element.ContentEnd = end + 1;
      if (element.Name == u"m:pos"sv || element.Name == u"m:chr"sv)
        element.Value = ValueOf(FText.substr(at, end - at));
      const size_t index = FElements.size();
      element.Top = open.empty();
      if (!open.empty()) FElements[open.back()].Children.push_back(index);
      FElements.push_back(element);
      if (FText[end - 1] != u'/') open.push_back(index);
      at = end;
    }
    return open.empty();
  }

  // Marks the bases to group below every top element.
  void Mark() {
    for (size_t k = 0; k < FElements.size(); ++k)
      if (FElements[k].Top) Sides(k);
  }

  // AOMML with the marked bases grouped.
  void Apply(std::u16string& AOMML) const {
    if (FGroups.empty()) return;
    struct TInsert {
      size_t At;
      bool Open;
      size_t Order;
    };
    std::vector<TInsert> inserts;
    for (size_t k = 0; k < FGroups.size(); ++k) {
      inserts.push_back({FElements[FGroups[k]].Start, true, k});
      inserts.push_back({FElements[FGroups[k]].End, false, k});
    }
    // At one place a group closes before the next one opens; groups closing together close
    // inner first (the order they were marked in), groups opening together open outer first.
    std::sort(inserts.begin(), inserts.end(), [](const TInsert& A, const TInsert& B) {
      if (A.At != B.At) return A.At < B.At;
      if (A.Open != B.Open) return !A.Open;
      return A.Open ? A.Order > B.Order : A.Order < B.Order;
    });
    std::u16string out;
    out.reserve(AOMML.size() + FGroups.size() * (kGroupOpen.size() + kGroupClose.size()));
    size_t copied = 0;
    for (const TInsert& insert : inserts) {
      out.append(AOMML, copied, insert.At - copied);
      out += insert.Open ? kGroupOpen : kGroupClose;
      copied = insert.At;
    }
    out.append(AOMML, copied, npos);
    AOMML = std::move(out);
  }

 private:
  const TElement* Child(const TElement& AElement, std::u16string_view AName) const {
    for (const size_t child : AElement.Children)
      if (FElements[child].Name == AName) return &FElements[child];
    return nullptr;
  }

  // The one structure the base argument of AElement holds beside its properties, or npos.
  size_t SoleStructureOfBase(const TElement& AElement) const {
    const TElement* base = Child(AElement, u"m:e"sv);
    if (base == nullptr) return npos;
    size_t sole = npos;
    for (const size_t child : base->Children) {
      const std::u16string_view name = FElements[child].Name;
      if (name == u"m:argPr"sv || name == u"m:ctrlPr"sv) continue;
      if (sole != npos) return npos;
      sole = child;
    }
    return sole;
  }

  // The text of a run (its text elements' escaped texts, joined).
  std::u16string RunText(const TElement& ARun) const {
    std::u16string text;
    for (const size_t child : ARun.Children)
      if (FElements[child].Name == u"m:t"sv)
        text += FText.substr(FElements[child].ContentStart, FElements[child].ContentEnd - FElements[child].ContentStart);
    return text;
  }

  // The side the limit of AElement stands on, for a limit structure or a group character.
  unsigned OwnSide(const TElement& AElement) const {
    if (AElement.Name == u"m:limLow"sv) return sBelow;
    if (AElement.Name == u"m:limUpp"sv) return sAbove;
    if (AElement.Name != u"m:groupChr"sv) return sNone;
    const TElement* properties = Child(AElement, u"m:groupChrPr"sv);
    const TElement* pos = properties ? Child(*properties, u"m:pos"sv) : nullptr;
    return pos != nullptr && pos->Value == u"top"sv ? sAbove : sBelow;
  }

  // Whether AElement is a group character a suite reads as an over or under brace.
  bool IsBrace(const TElement& AElement) const {
    if (AElement.Name != u"m:groupChr"sv) return false;
    const TElement* properties = Child(AElement, u"m:groupChrPr"sv);
    const TElement* chr = properties ? Child(*properties, u"m:chr"sv) : nullptr;
    return chr != nullptr && (chr->Value == u"&#x23DE;"sv || chr->Value == u"&#x23DF;"sv ||
                              chr->Value == u"\u23DE"sv || chr->Value == u"\u23DF"sv);
  }

  // The sides the limit chain ending in AIndex takes limits on, after the bases below it are
  // marked; marks the base of AIndex where its own limit would repeat a side.
  unsigned Sides(size_t AIndex) {
    const TElement& element = FElements[AIndex];
    // The children first: every structure below is asked, whatever this one is.
    unsigned inner = sNone;
    const size_t sole = SoleStructureOfBase(element);
    for (const size_t child : element.Children) {
      if (FElements[child].Name != u"m:e"sv) {
        Sides(child);
        continue;
      }
      for (const size_t part : FElements[child].Children) {
        const unsigned sides = Sides(part);
        if (part == sole) inner = sides;
      }
    }
    const unsigned own = OwnSide(element);
    if (own == sNone) return sNone;
    // A group character braces its base, and a brace takes the limit after it as its label.
    if (element.Name == u"m:groupChr"sv) return IsBrace(element) ? sNone : own;
    // The limit of the operator "lim" is the operator's own ("lim from {n}"), under which a
    // limit chains as under a base of its own.
    if (sole != npos && FElements[sole].Name == u"m:r"sv && RunText(FElements[sole]) == u"lim"sv) return sNone;
    // A suite puts the limit of a function structure under or over the function's argument:
    // the function is grouped, and the limit stands under or over it whole.
    if (sole != npos && FElements[sole].Name == u"m:func"sv) {
      FGroups.push_back(sole);
      return own;
    }
    if (sole == npos || (inner & own) == 0) return own | inner;
    FGroups.push_back(sole);
    return own;
  }

  std::u16string_view FText;
  std::vector<TElement> FElements;
  std::vector<size_t> FGroups;
};

}  // namespace

void GroupChainedOMMLLimits(std::u16string& AOMML, size_t AFrom) {
  TLimitChains chains(AOMML);
  if (!chains.Read(AFrom)) return;
  chains.Mark();
  chains.Apply(AOMML);
}

}  // namespace formulant
