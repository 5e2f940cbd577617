/*
 * Wraps OMML lines in the smallest set of parts a word-processing package needs and zips them. The
 * two fixed parts lead a reader to the main document: one gives the content types, the other
 * points to the document's part. The main document is put together as UTF-16 and converted to
 * UTF-8 only when the archive is built. The overloads for a single formula pass it on as a span of
 * one line.
 */
#include "formats/export/docx_package.h"

#include <string>
#include <vector>

#include "foundations/text/ascii.h"
#include "foundations/text/unicode.h"
#include "platform/zip_archive.h"

namespace formulant {

namespace {

// The override names the main document's part, so its path must stay equal to kDocxDocumentPart;
// without it the part would count as plain XML.
constexpr std::string_view kContentTypes =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/word/document.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
    "</Types>";

// The target is relative to the package root and must name the same part too.
constexpr std::string_view kRelationships =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"word/document.xml\"/>"
    "</Relationships>";

// The lines use the m: prefix without declaring it, so dropping a declaration here would leave
// their names unbound.
constexpr std::u16string_view kDocumentStart =
    u"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
    u"<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    u"xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\">"
    u"<w:body>";
constexpr std::u16string_view kLineStart = u"<w:p><m:oMathPara>";
constexpr std::u16string_view kLineEnd = u"</m:oMathPara></w:p>";
constexpr std::u16string_view kDocumentEnd = u"</w:body></w:document>";

std::vector<uint8_t> BytesOf(std::string_view AText) { return {AText.begin(), AText.end()}; }

}  // namespace

bool IsDocxFileName(std::string_view AUtf8Path) {
  const size_t slash = AUtf8Path.find_last_of('/');
  const std::string_view name = slash == std::string_view::npos ? AUtf8Path : AUtf8Path.substr(slash + 1);
  const size_t dot = name.find_last_of('.');
  // A leading dot starts a hidden file's name, not an extension: "out/.docx" gives false.
  // "out/Formula.DOCX" has its dot at 7 of the name and gives "docx" after lowering.
  if (dot == std::string_view::npos || dot == 0) return false;
  std::string extension(name.substr(dot + 1));
  for (char& c : extension) c = static_cast<char>(AsciiLower(c));
  return extension == "docx";
}

std::u16string DocxDocumentXml(std::span<const std::u16string> ALines) {
  std::u16string xml(kDocumentStart);
  // Lines go in as they are, without escaping, so each must already be well-formed markup. No
  // lines give an empty body.
  for (const std::u16string& line : ALines) {
    xml += kLineStart;
    xml += line;
    xml += kLineEnd;
  }
  xml += kDocumentEnd;
  return xml;
}

std::u16string DocxDocumentXml(std::u16string_view AOMath) {
  // The span needs a real string to point at; this copy outlives the call that reads it.
  const std::u16string line(AOMath);
  return DocxDocumentXml(std::span(&line, 1));
}

TBytes BuildDocxPackage(std::span<const std::u16string> ALines) {
  const std::vector<platform::ZipEntry> parts = {
      {std::string(kDocxContentTypesPart), BytesOf(kContentTypes)},
      {std::string(kDocxRelationshipsPart), BytesOf(kRelationships)},
      {std::string(kDocxDocumentPart), BytesOf(Utf16ToUtf8(DocxDocumentXml(ALines)))},
  };
  return platform::BuildZipArchive(parts);
}

TBytes BuildDocxPackage(std::u16string_view AOMath) {
  const std::u16string line(AOMath);
  return BuildDocxPackage(std::span(&line, 1));
}

}  // namespace formulant
