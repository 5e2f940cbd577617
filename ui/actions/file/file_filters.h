// The filters of the file dialogs: the formats of a set in their fixed order, each with its
// filter text from the string table turned into the form Qt shows ("Description (*.a *.b)").
// A dialog's filter index n, counted from 1, stands for the n-th format of the list.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/control/math_edit_control.h"
#include "formats/export/document_export.h"
#include "foundations/core/flag_set.h"

namespace formulant {

using TMathDocumentExportFormats = TFlagSet<TMathDocumentExportFormat, 11>;

inline constexpr TMathDocumentFileFormats kAllMathFileFormats{
    TMathDocumentFileFormat::mdffNative, TMathDocumentFileFormat::mdffMathML, TMathDocumentFileFormat::mdffLaTeX};
inline constexpr TMathDocumentFileFormats kLossyMathFileFormats{TMathDocumentFileFormat::mdffMathML,
                                                                TMathDocumentFileFormat::mdffLaTeX};
inline constexpr TMathDocumentExportFormats kAllMathExportFormats = TMathDocumentExportFormats::FromBits(0x7FF);

// A filter of the string table ("Description (*.a; *.b)|*.a;*.b") in Qt's form: the
// description without its own pattern list, then the patterns after the bar.
std::u16string QtFileFilter(std::u16string_view ATableFilter);

template <class Format>
struct TFileFilter {
  std::vector<Format> Formats;
  std::vector<std::u16string> Filters;  // Qt's form, one per format
  // The format of a filter index counted from 1; nothing outside the list.
  std::optional<Format> FormatAt(int32_t AFilterIndex) const {
    if (AFilterIndex < 1 || AFilterIndex > static_cast<int32_t>(Formats.size())) return std::nullopt;
    return Formats[static_cast<size_t>(AFilterIndex - 1)];
  }
  // The filter index (from 1) of a format; 0 when it is not in the list.
  int32_t IndexOf(Format AFormat) const {
    for (size_t i = 0; i < Formats.size(); ++i)
      if (Formats[i] == AFormat) return static_cast<int32_t>(i) + 1;
    return 0;
  }
};

// Native, MathML, LaTeX, as far as the set holds them; the undefined format is ignored.
TFileFilter<TMathDocumentFileFormat> BuildFileFilter(TMathDocumentFileFormats AFormats);
// The export formats of the set in the order of their enumeration.
TFileFilter<TMathDocumentExportFormat> BuildExportFilter(TMathDocumentExportFormats AFormats);

}  // namespace formulant
