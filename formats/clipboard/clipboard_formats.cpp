/*
 * Ties each clipboard format to the names it may stand under and gives names numeric identifiers.
 * The free functions read fixed tables; the registry builds on them, turning an alias into its
 * format's registered name before it searches the names it has stored. Its constructor registers
 * the four formats first, so they hold identifiers 1 to 4, and other names follow in the order
 * they arrive.
 */
#include "formats/clipboard/clipboard_formats.h"

#include <array>

namespace formulant {

namespace {

constexpr std::array<std::u16string_view, 2> kMathMLNames = {kClipboardFormatMathML, kMimeMathML};
constexpr std::array<std::u16string_view, 2> kMathMLPresentationNames = {kClipboardFormatMathMLPresentation,
                                                                         kMimeMathMLPresentation};
constexpr std::array<std::u16string_view, 1> kMathEquationNames = {kClipboardFormatMathEquation};
constexpr std::array<std::u16string_view, 1> kSVGNames = {kClipboardFormatSVG};

// The order fixes the identifiers: cfMathML gets 1 and cfSVG gets 4. A format missing here would
// be neither registered nor found by name.
constexpr TClipboardFormat kAllFormats[] = {TClipboardFormat::cfMathML, TClipboardFormat::cfMathMLPresentation,
                                            TClipboardFormat::cfMathEquation, TClipboardFormat::cfSVG};

char16_t AsciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool SameName(std::u16string_view A, std::u16string_view B) {
  if (A.size() != B.size()) return false;
  for (size_t i = 0; i < A.size(); ++i)
    if (AsciiLower(A[i]) != AsciiLower(B[i])) return false;
  return true;
}

}  // namespace

std::span<const std::u16string_view> ClipboardFormatNames(TClipboardFormat AFormat) {
  switch (AFormat) {
    case TClipboardFormat::cfMathML:
      return kMathMLNames;
    case TClipboardFormat::cfMathMLPresentation:
      return kMathMLPresentationNames;
    case TClipboardFormat::cfMathEquation:
      return kMathEquationNames;
    case TClipboardFormat::cfSVG:
      return kSVGNames;
  }
  return {};
}

// Needs a format that has a case in the switch above, as front() on the empty span is undefined.
std::u16string_view ClipboardFormatName(TClipboardFormat AFormat) { return ClipboardFormatNames(AFormat).front(); }

// AFormat is written only on a match, so test the result before using it.
bool FindClipboardFormat(std::u16string_view AName, TClipboardFormat& AFormat) {
  for (TClipboardFormat format : kAllFormats)
    for (std::u16string_view name : ClipboardFormatNames(format))
      if (SameName(name, AName)) {
        AFormat = format;
        return true;
      }
  return false;
}

TClipboardFormatRegistry& TClipboardFormatRegistry::Instance() {
  static TClipboardFormatRegistry registry;
  return registry;
}

TClipboardFormatRegistry::TClipboardFormatRegistry() {
  for (TClipboardFormat format : kAllFormats) Register(ClipboardFormatName(format));
}

TClipboardFormatId TClipboardFormatRegistry::Register(std::u16string_view AName) {
  if (AName.empty()) return 0;
  // Another spelling of a known name adds nothing: u"mathml" and the alias kMimeMathML both answer
  // 1.
  if (TClipboardFormatId id = Find(AName)) return id;
  FNames.emplace_back(AName);
  // The size after the append is the new index plus one, which keeps 0 free for "no format"; the
  // first name after the built-in four gets 5.
  return static_cast<TClipboardFormatId>(FNames.size());
}

TClipboardFormatId TClipboardFormatRegistry::Find(std::u16string_view AName) const {
  // An alias stands for its format's registered name.
  TClipboardFormat format;
  if (FindClipboardFormat(AName, format)) AName = ClipboardFormatName(format);
  for (size_t i = 0; i < FNames.size(); ++i)
    if (SameName(FNames[i], AName)) return static_cast<TClipboardFormatId>(i + 1);
  return 0;
}

TClipboardFormatId TClipboardFormatRegistry::Id(TClipboardFormat AFormat) const {
  return Find(ClipboardFormatName(AFormat));
}

std::u16string_view TClipboardFormatRegistry::Name(TClipboardFormatId AId) const {
  if (AId == 0 || AId > FNames.size()) return {};
  // The view refers to the stored string and holds until the next Register, which may move the
  // strings.
  return FNames[AId - 1];
}

}  // namespace formulant
