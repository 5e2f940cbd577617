/*
 * Turns the string table's filter texts into the parallel lists a file dialog needs, and decides
 * from a file name which format applies. BuildFileFilter and BuildExportFilter walk their formats
 * in a fixed order and AddFormat appends the Qt text and the extensions of each. The name
 * functions build the full filter on each call and compare its extensions with FileExtension, so
 * the patterns in the string table decide which extensions are recognised.
 */
#include "ui/actions/file/file_filters.h"

#include <algorithm>
#include <filesystem>

#include "foundations/text/ascii.h"
#include "localization/math_localize.h"
#include "localization/math_string_names.h"

namespace formulant {

namespace {

bool IsBlank(char16_t C) { return C == u' ' || C == u'\t'; }

// The result is a view into the argument's characters and is valid only as long as they are.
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
  // A format of value n takes the string n places after kStrLaTeXFiles. The string ids and the
  // enumeration must therefore stay in step; inserting into one alone shifts the later filter
  // texts.
  return kStrLaTeXFiles + static_cast<TMathStringId>(AFormat);
}

// The patterns after the bar ("*.a;*.b"), trimmed, without empty ones; "*" without a bar.
std::vector<std::u16string_view> FilterPatterns(std::u16string_view ATableFilter) {
  const size_t bar = ATableFilter.find(u'|');
  const std::u16string_view patterns = bar == std::u16string_view::npos ? u"*" : ATableFilter.substr(bar + 1);
  // These views point into the caller's text, so it must outlive the result.
  std::vector<std::u16string_view> result;
  size_t start = 0;
  // Each round takes one piece and steps over its semicolon. For "*.a; *.b" (8 characters) the
  // pieces are 0 to 3 and 4 to 8, then start becomes 9 and the loop ends. A trailing semicolon
  // yields an empty piece, which is dropped.
  while (start <= patterns.size()) {
    const size_t end = std::min(patterns.find(u';', start), patterns.size());
    const std::u16string_view pattern = Trimmed(patterns.substr(start, end - start));
    if (!pattern.empty()) result.push_back(pattern);
    start = end + 1;
  }
  return result;
}

template <class Format>
void AddFormat(TFileFilter<Format>& AFilter, Format AFormat, TMathStringId AString) {
  // One entry goes into each list, because FormatAt and Holds use a single position for all three.
  const std::u16string text = GetMathString(AString);
  AFilter.Formats.push_back(AFormat);
  AFilter.Filters.push_back(QtFileFilter(text));
  AFilter.Extensions.push_back(FilterExtensions(text));
}

}  // namespace

std::u16string QtFileFilter(std::u16string_view ATableFilter) {
  // Only a last parenthesis group that closes the description is removed: "Text (old) (*.a;
  // *.b)|*.a;*.b" becomes "Text (old) (*.a *.b)".
  std::u16string_view description = ATableFilter.substr(0, ATableFilter.find(u'|'));
  // The description's own list of patterns goes; Qt shows the list it is given.
  if (const size_t open = description.rfind(u'('); open != std::u16string_view::npos && description.ends_with(u')'))
    description = description.substr(0, open);
  std::u16string result(Trimmed(description));
  result += u" (";
  bool first = true;
  for (const std::u16string_view pattern : FilterPatterns(ATableFilter)) {
    if (!first) result += u' ';
    result += pattern;
    first = false;
  }
  // Still true when no pattern followed the bar, so "All|" becomes "All (*)".
  if (first) result += u'*';
  result += u')';
  return result;
}

std::vector<std::u16string> FilterExtensions(std::u16string_view ATableFilter) {
  std::vector<std::u16string> extensions;
  for (const std::u16string_view pattern : FilterPatterns(ATableFilter)) {
    if (!pattern.starts_with(u"*.") || pattern.size() == 2) continue;
    std::u16string extension(pattern.substr(2));
    // Wildcards cannot be compared literally, and "*.tar.gz" would give "tar.gz", which
    // FileExtension never returns because it takes only what follows the last dot.
    if (extension.find_first_of(u"*?[. ") != std::u16string::npos) continue;
    for (char16_t& c : extension) c = AsciiLower(c);
    extensions.push_back(std::move(extension));
  }
  return extensions;
}

std::u16string FileExtension(std::u16string_view AFileName) {
  // The extension arrives with its dot: "a/b/c.TEX" gives ".TEX", then "tex". A name such as
  // ".tex" has no extension by the library's rule, and "a." ends up empty as well.
  std::u16string extension = std::filesystem::path(AFileName).extension().u16string();
  if (!extension.empty()) extension.erase(0, 1);
  for (char16_t& c : extension) c = AsciiLower(c);
  return extension;
}

TFileFilter<TMathDocumentFileFormat> BuildFileFilter(TMathDocumentFileFormats AFormats) {
  TFileFilter<TMathDocumentFileFormat> filter;
  // This order fixes the dialog's indices, and absent formats leave no gap: without the native
  // format, MathML has index 1.
  for (TMathDocumentFileFormat format : {TMathDocumentFileFormat::mdffNative, TMathDocumentFileFormat::mdffMathML,
                                         TMathDocumentFileFormat::mdffLaTeX}) {
    if (AFormats.Contains(format)) AddFormat(filter, format, FilterStringOf(format));
  }
  return filter;
}

TFileFilter<TMathDocumentExportFormat> BuildExportFilter(TMathDocumentExportFormats AFormats) {
  TFileFilter<TMathDocumentExportFormat> filter;
  // The cast needs the enumeration to run from 0 without gaps.
  for (int i = 0; i < TMathDocumentExportFormats::kMemberCount; ++i) {
    const auto format = static_cast<TMathDocumentExportFormat>(i);
    if (AFormats.Contains(format)) AddFormat(filter, format, FilterStringOf(format));
  }
  return filter;
}

std::optional<TMathDocumentFileFormat> FileFormatOfName(std::u16string_view AFileName,
                                                        std::optional<TMathDocumentFileFormat> AChosen) {
  // All file formats are searched, not just those a dialog offered, so the result can lie outside
  // the action's own set.
  return BuildFileFilter(kAllMathFileFormats).FormatOfName(AFileName, AChosen);
}

std::optional<TMathDocumentExportFormat> ExportFormatOfName(std::u16string_view AFileName,
                                                            std::optional<TMathDocumentExportFormat> AChosen) {
  return BuildExportFilter(kAllMathExportFormats).FormatOfName(AFileName, AChosen);
}

bool IsExportOnlyName(std::u16string_view AFileName) {
  const std::u16string extension = FileExtension(AFileName);
  if (extension.empty()) return false;
  const auto holds = [&extension](const std::vector<std::vector<std::u16string>>& AExtensions) {
    return std::any_of(AExtensions.begin(), AExtensions.end(), [&extension](const std::vector<std::u16string>& AList) {
      return std::find(AList.begin(), AList.end(), extension) != AList.end();
    });
  };
  // An extension found in both sets, such as one shared by the native file and export filters, is
  // not export-only.
  return holds(BuildExportFilter(kAllMathExportFormats).Extensions) &&
         !holds(BuildFileFilter(kAllMathFileFormats).Extensions);
}

}  // namespace formulant
