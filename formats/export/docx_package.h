// A word-processing document (.docx, an Office Open XML package) holding one formula as
// display paragraphs: the content types, the package's relationships, and the main document
// with each line of the formula's OMML in an m:oMathPara of its own paragraph.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "foundations/core/math_stream.h"

namespace formulant {

// The package's part names, in the order the archive holds them.
inline constexpr std::string_view kDocxContentTypesPart = "[Content_Types].xml";
inline constexpr std::string_view kDocxRelationshipsPart = "_rels/.rels";
inline constexpr std::string_view kDocxDocumentPart = "word/document.xml";

// Whether a file of that name is written as such a package: its extension is ".docx" in any case.
bool IsDocxFileName(std::string_view AUtf8Path);

// The main document's XML around ALines, m:oMath elements written without namespace
// declarations (the document declares the w: and m: prefixes): a paragraph with an
// m:oMathPara for each.
std::u16string DocxDocumentXml(std::span<const std::u16string> ALines);
// The same for one m:oMath.
std::u16string DocxDocumentXml(std::u16string_view AOMath);

// The zip package of the three parts.
TBytes BuildDocxPackage(std::span<const std::u16string> ALines);
TBytes BuildDocxPackage(std::u16string_view AOMath);

}  // namespace formulant
