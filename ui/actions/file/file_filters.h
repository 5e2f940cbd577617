// The filters of the file dialogs: the formats of a set in their fixed order, each with its
// filter text from the string table turned into the form Qt shows ("Description (*.a *.b)").
// A dialog's filter index n, counted from 1, stands for the n-th format of the list.
//
// A file name whose extension is one of the program's formats is written by Save As and
// Export in that format, whatever filter is chosen: the chosen filter decides only when its own
// patterns hold the extension (several formats share ".mml" or ".tex") or when the extension is
// none of the program's. Open does the same where the file's content does not tell its format,
// and Save writes the format the file was read in or last saved as.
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
// The extensions a filter of the string table stands for, from its patterns "*.ext", in lower
// case and without the dot; other patterns give none.
std::vector<std::u16string> FilterExtensions(std::u16string_view ATableFilter);
// The extension of the file-name part of a path, in lower case and without the dot; empty
// for a name without one.
std::u16string FileExtension(std::u16string_view AFileName);

template <class Format>
struct TFileFilter {
  std::vector<Format> Formats;
  std::vector<std::u16string> Filters;  // Qt's form, one per format
  std::vector<std::vector<std::u16string>> Extensions;  // one list per format, as FilterExtensions gives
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
  // Whether the format is in the list and one of its patterns has the extension.
  bool Holds(Format AFormat, std::u16string_view AExtension) const {
    const int32_t index = IndexOf(AFormat);
    if (index == 0 || AExtension.empty()) return false;
    for (const std::u16string& extension : Extensions[static_cast<size_t>(index - 1)])
      if (extension == AExtension) return true;
    return false;
  }
  // The format a file of that name is read or written in: AChosen when the name's extension
  // is one of its own or none of the list's, else the first format of the list that has it.
  std::optional<Format> FormatOfName(std::u16string_view AFileName, std::optional<Format> AChosen) const {
    const std::u16string extension = FileExtension(AFileName);
    if (extension.empty() || (AChosen && Holds(*AChosen, extension))) return AChosen;
    for (Format format : Formats)
      if (Holds(format, extension)) return format;
    return AChosen;
  }
};

// Native, MathML, LaTeX, as far as the set holds them; the undefined format is ignored.
TFileFilter<TMathDocumentFileFormat> BuildFileFilter(TMathDocumentFileFormats AFormats);
// The export formats of the set in the order of their enumeration.
TFileFilter<TMathDocumentExportFormat> BuildExportFilter(TMathDocumentExportFormats AFormats);

// The format a file of that name is read or written in: the one its extension stands for
// among all the program's file formats (or export formats), else AChosen, the format of the
// filter the user chose. AChosen also decides when the extension is one of its own.
std::optional<TMathDocumentFileFormat> FileFormatOfName(std::u16string_view AFileName,
                                                        std::optional<TMathDocumentFileFormat> AChosen);
std::optional<TMathDocumentExportFormat> ExportFormatOfName(std::u16string_view AFileName,
                                                            std::optional<TMathDocumentExportFormat> AChosen);

// Whether the name's extension is one that only Export writes: one of the patterns of the
// export formats and none of the file formats', whose files the program does not read back
// (images, SVG, a .docx package). Save As refuses such a name.
bool IsExportOnlyName(std::u16string_view AFileName);

}  // namespace formulant
