// Arguments of OMML structures given a run that office suites keep where they hold nothing.
#include "atoms/core/omml_empty_arguments.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "atoms/core/atom_export.h"
#include "foundations/text/char_references.h"

namespace formulant {

using namespace std::string_view_literals;

namespace {

constexpr std::u16string_view kArgumentNames[] = {u"e", u"sub", u"sup", u"num", u"den", u"lim", u"fName", u"deg"};

bool IsArgumentName(std::u16string_view AName) {
  for (const std::u16string_view name : kArgumentNames)
    if (name == AName) return true;
  return false;
}

// Whether a character of a run's text is one a suite strips before it looks.
bool IsStripped(uint32_t ACode) { return ACode != 0x2060 && IsOMMLWhiteSpace(static_cast<char32_t>(ACode)); }

// Whether the escaped text AText holds a character a suite keeps.
bool HoldsKeptChar(std::u16string_view AText) {
  for (size_t k = 0; k < AText.size(); ++k) {
    uint32_t code = AText[k];
    if (code == u'&') {
      const size_t end = AText.find(u';', k);
      if (end == std::u16string_view::npos) return true;
      const std::u16string_view ref = AText.substr(k + 1, end - k - 1);
      k = end;
      // A named reference is a visible character; so is a reference that is none.
      const std::optional<uint32_t> referred = NumericCharReference(ref);
      if (!referred) return true;
      code = *referred;
    }
    if (!IsStripped(code)) return true;
  }
  return false;
}

// The math structures a suite draws something of; a phantom it drops, shown or not.
bool IsDrawnStructure(std::u16string_view AName) {
  constexpr std::u16string_view kStructures[] = {
      u"m:acc",      u"m:bar",    u"m:box",  u"m:borderBox", u"m:d",    u"m:eqArr", u"m:f",      u"m:func",
      u"m:groupChr", u"m:limLow", u"m:limUpp", u"m:m",       u"m:nary", u"m:rad",   u"m:sPre",   u"m:sSub",
      u"m:sSubSup",  u"m:sSup",   u"w:hyperlink"};
  for (const std::u16string_view name : kStructures)
    if (name == AName) return true;
  return false;
}

}  // namespace

void FillEmptyOMMLArguments(std::u16string& AOMML, size_t AFrom) {
  constexpr size_t npos = std::u16string::npos;
  // The elements open at the point reached, with what is known of each argument among them.
  struct TOpen {
    size_t NameStart = 0, NameLength = 0;
    bool Argument = false;
    bool Kept = false;       // it holds something a suite keeps
    size_t CtrlPr = npos;    // where its control properties start, when they are its last child
  };
  std::vector<TOpen> open;
  std::vector<size_t> fills;  // where runs go, ascending
  size_t textStart = npos;    // the start of the text of the m:t element open, if any
  auto keep = [&] {
    for (size_t k = open.size(); k-- > 0;)
      if (open[k].Argument) {
        open[k].Kept = true;
        return;
      }
  };
  for (size_t at = AOMML.find(u'<', AFrom); at != npos; at = AOMML.find(u'<', at + 1)) {
    const size_t end = AOMML.find(u'>', at);
    if (end == npos) return;  // not the writers' own markup: left as it is
    if (at + 1 < AOMML.size() && AOMML[at + 1] == u'/') {
      if (open.empty()) return;
      const TOpen closed = open.back();
      open.pop_back();
      const std::u16string_view name = std::u16string_view(AOMML).substr(closed.NameStart, closed.NameLength);
      if (name == u"m:t" && textStart != npos) {
        if (HoldsKeptChar(std::u16string_view(AOMML).substr(textStart, at - textStart))) keep();
        textStart = npos;
      }
      if (closed.Argument && !closed.Kept) fills.push_back(closed.CtrlPr != npos ? closed.CtrlPr : at);
      at = end;
      continue;
    }
    if (at + 1 < AOMML.size() && (AOMML[at + 1] == u'?' || AOMML[at + 1] == u'!')) {
      at = end;
      continue;
    }
    size_t nameEnd = at + 1;
    while (nameEnd < end && AOMML[nameEnd] != u' ' && AOMML[nameEnd] != u'/') ++nameEnd;
    const std::u16string_view name = std::u16string_view(AOMML).substr(at + 1, nameEnd - at - 1);
    const bool selfClosed = AOMML[end - 1] == u'/';
    // A child of an argument: its control properties end it; anything after them does not.
    if (!open.empty() && open.back().Argument)
      open.back().CtrlPr = name == u"m:ctrlPr" ? at : npos;
    if (IsDrawnStructure(name)) keep();
    if (!selfClosed) {
      TOpen element;
      element.NameStart = at + 1;
      element.NameLength = name.size();
      element.Argument = name.starts_with(u"m:") && nameEnd == end && IsArgumentName(name.substr(2));
      open.push_back(element);
      if (name == u"m:t") textStart = end + 1;
    }
    at = end;
  }
  if (fills.empty()) return;
  std::u16string filled;
  filled.reserve(AOMML.size() + fills.size() * kOMMLEmptyArgumentRun.size());
  size_t copied = 0;
  for (const size_t fill : fills) {
    filled.append(AOMML, copied, fill - copied);
    filled += kOMMLEmptyArgumentRun;
    copied = fill;
  }
  filled.append(AOMML, copied, npos);
  AOMML = std::move(filled);
}

}  // namespace formulant
