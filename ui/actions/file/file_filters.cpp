#include "ui/actions/file/file_filters.h"

#include "localization/math_localize.h"
#include "localization/math_string_names.h"

namespace formulant {

namespace {

bool IsBlank(char16_t C) { return C == u' ' || C == u'\t'; }

std::u16string_view Trimmed(std::u16string_view AText) {
  while (!AText.empty() && IsBlank(AText.front())) AText.remove_prefix(1);
  while (!AText.empty() && IsBlank(AText.back())) AText.remove_suffix(1);
  return AText;
}

TMathStringId FilterStringOf(TMathDocumentFileFormat AFormat) {
  switch (AFormat) {
    case TMathDocumentFileFormat::mdffNative: return kStrFormulantFiles;
    case TMathDocumentFileFormat::mdffMathML: return kStrMathMLFiles;
    case TMathDocumentFileFormat::mdffLaTeX: return kStrLaTeXFiles;
    case TMathDocumentFileFormat::mdffUndefine: break;
  }
  return 0;
}

// The native export shares the file filter; the others follow the enumeration from
// kStrMathMLFilesClassic on.
TMathStringId FilterStringOf(TMathDocumentExportFormat AFormat) {
  if (AFormat == TMathDocumentExportFormat::mdefNative) return kStrFormulantFiles;
  return kStrLaTeXFiles + static_cast<TMathStringId>(AFormat);
}

}  // namespace

std::u16string QtFileFilter(std::u16string_view ATableFilter) {
  const size_t bar = ATableFilter.find(u'|');
  std::u16string_view description = ATableFilter.substr(0, bar);
  const std::u16string_view patterns = bar == std::u16string_view::npos ? u"*" : ATableFilter.substr(bar + 1);
  // The description's own list of patterns goes; Qt shows the list it is given.
  if (const size_t open = description.rfind(u'('); open != std::u16string_view::npos && description.ends_with(u')'))
    description = description.substr(0, open);
  std::u16string result(Trimmed(description));
  result += u" (";
  bool first = true;
  size_t start = 0;
  while (start <= patterns.size()) {
    const size_t end = std::min(patterns.find(u';', start), patterns.size());
    const std::u16string_view pattern = Trimmed(patterns.substr(start, end - start));
    if (!pattern.empty()) {
      if (!first) result += u' ';
      result += pattern;
      first = false;
    }
    start = end + 1;
  }
  if (first) result += u'*';
  result += u')';
  return result;
}

TFileFilter<TMathDocumentFileFormat> BuildFileFilter(TMathDocumentFileFormats AFormats) {
  TFileFilter<TMathDocumentFileFormat> filter;
  for (TMathDocumentFileFormat format : {TMathDocumentFileFormat::mdffNative, TMathDocumentFileFormat::mdffMathML,
                                         TMathDocumentFileFormat::mdffLaTeX}) {
    if (!AFormats.Contains(format)) continue;
    filter.Formats.push_back(format);
    filter.Filters.push_back(QtFileFilter(GetMathString(FilterStringOf(format))));
  }
  return filter;
}

TFileFilter<TMathDocumentExportFormat> BuildExportFilter(TMathDocumentExportFormats AFormats) {
  TFileFilter<TMathDocumentExportFormat> filter;
  for (int i = 0; i < TMathDocumentExportFormats::kMemberCount; ++i) {
    const auto format = static_cast<TMathDocumentExportFormat>(i);
    if (!AFormats.Contains(format)) continue;
    filter.Formats.push_back(format);
    filter.Filters.push_back(QtFileFilter(GetMathString(FilterStringOf(format))));
  }
  return filter;
}

}  // namespace formulant
