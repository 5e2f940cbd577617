// Big operators of the office flavour given an empty operand where nothing follows them.
#include "atoms/core/mathml_office_operands.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "foundations/text/char_references.h"

namespace formulant {

using namespace std::string_view_literals;

namespace {

constexpr size_t npos = std::u16string::npos;

struct TElement {
  std::u16string_view Name;
  size_t Start = 0, End = 0;  // the element's markup, from "<" to after its closing ">"
  size_t ContentStart = 0, ContentEnd = 0;
  size_t Parent = npos;
  std::vector<size_t> Children;
};

// The sums, products, coproducts and integrals office suites read as operators taking an
// operand (the others, unions and circled operators among them, are ordinary to them).
bool IsOfficeBodyOperator(uint32_t ACode) {
  return (ACode >= 0x220F && ACode <= 0x2211) || (ACode >= 0x222B && ACode <= 0x2230);
}

// The one character of an element's escaped text, or 0.
uint32_t SoleChar(std::u16string_view AText) {
  if (AText.size() == 1) return AText[0];
  if (!AText.starts_with(u"&") || !AText.ends_with(u";")) return 0;
  return NumericCharReference(AText.substr(1, AText.size() - 2)).value_or(0);
}

// Elements whose first child is a base the others stand around.
bool IsScripted(std::u16string_view AName) {
  return AName == u"msub"sv || AName == u"msup"sv || AName == u"msubsup"sv || AName == u"munder"sv ||
         AName == u"mover"sv || AName == u"munderover"sv || AName == u"mmultiscripts"sv;
}

// Elements whose children are parts of their own, not the items of a row.
bool HasFixedParts(std::u16string_view AName) {
  return IsScripted(AName) || AName == u"mfrac"sv || AName == u"mroot"sv;
}

}  // namespace

void GiveOfficeBigOperatorsOperands(std::u16string& AMathML, size_t AFrom) {
  const std::u16string_view text(AMathML);
  std::vector<TElement> elements;
  std::vector<size_t> open;
  for (size_t at = text.find(u'<', AFrom); at != npos; at = text.find(u'<', at + 1)) {
    const size_t end = text.find(u'>', at);
    if (end == npos) return;
    if (at + 1 < text.size() && text[at + 1] == u'/') {
      if (open.empty()) return;
      TElement& closed = elements[open.back()];
      if (text.substr(at + 2, end - at - 2) != closed.Name) return;
      closed.ContentEnd = at;
      closed.End = end + 1;
      open.pop_back();
      at = end;
      continue;
    }
    if (text[at + 1] == u'?' || text[at + 1] == u'!') {
      at = end;
      continue;
    }
    size_t nameEnd = at + 1;
    while (nameEnd < end && text[nameEnd] != u' ' && text[nameEnd] != u'/') ++nameEnd;
    TElement element;
    element.Name = text.substr(at + 1, nameEnd - at - 1);
    element.Start = at;
    element.End = element.ContentStart = element.ContentEnd = end + 1;
    element.Parent = open.empty() ? npos : open.back();
    const size_t index = elements.size();
    if (!open.empty()) elements[open.back()].Children.push_back(index);
    elements.push_back(element);
    if (text[end - 1] != u'/') open.push_back(index);
    at = end;
  }
  if (!open.empty()) return;
  // The elements that stand for an operator lacking its operand, in document order.
  std::vector<size_t> lone;
  std::vector<size_t> asText;  // operator elements written as text elements instead
  for (size_t k = 0; k < elements.size(); ++k) {
    const TElement& mo = elements[k];
    if (mo.Name != u"mo"sv || !mo.Children.empty() ||
        !IsOfficeBodyOperator(SoleChar(text.substr(mo.ContentStart, mo.ContentEnd - mo.ContentStart))))
      continue;
    // The operator with the scripts and limits it is the base of.
    size_t item = k;
    while (elements[item].Parent != npos && IsScripted(elements[elements[item].Parent].Name) &&
           elements[elements[item].Parent].Children.front() == item)
      item = elements[item].Parent;
    const size_t parent = elements[item].Parent;
    bool followed = false;
    if (parent == npos) {
      // A child of the math element: the items after it are the other top elements.
      for (size_t n = item + 1; n < elements.size() && !followed; ++n) followed = elements[n].Parent == npos;
    } else if (!HasFixedParts(elements[parent].Name)) {
      followed = elements[parent].Children.back() != item;
    }
    if (followed) continue;
    if (text.substr(mo.Start, mo.ContentStart - mo.Start).find(u" largeop=\"true\"") != npos) {
      if (std::find(lone.begin(), lone.end(), item) == lone.end()) lone.push_back(item);
    } else {
      // The character as an operator of the text's size (\smallint): a text element, which
      // suites draw as its character and our reader reads back as the operator its class says.
      asText.push_back(k);
    }
  }
  if (lone.empty() && asText.empty()) return;
  struct TInsert {
    size_t At, Skip;
    std::u16string_view Text;
  };
  std::vector<TInsert> inserts;
  for (const size_t item : lone) {
    inserts.push_back({elements[item].Start, 0, u"<mrow>"sv});
    inserts.push_back({elements[item].End, 0, u"<mrow></mrow></mrow>"sv});
  }
  for (const size_t k : asText) {
    inserts.push_back({elements[k].Start + 1, 2, u"mtext"sv});
    inserts.push_back({elements[k].ContentEnd + 2, 2, u"mtext"sv});
  }
  std::stable_sort(inserts.begin(), inserts.end(), [](const TInsert& A, const TInsert& B) { return A.At < B.At; });
  std::u16string out;
  out.reserve(AMathML.size() + lone.size() * 25 + asText.size() * 6);
  size_t copied = 0;
  for (const TInsert& insert : inserts) {
    out.append(AMathML, copied, insert.At - copied);
    out += insert.Text;
    copied = insert.At + insert.Skip;
  }
  out.append(AMathML, copied, npos);
  AMathML = std::move(out);
}

}  // namespace formulant
