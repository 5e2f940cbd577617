/*
 * Exports a small formula through the document exporter, in memory and to files, and checks the
 * result by reading it back or inspecting its bytes. The fixture holds a document, its properties
 * and a source that points at both, so a change a test makes to either shows in its next export.
 * Formats with a reader are turned back into a document and compared as native LaTeX; pictures are
 * judged by their headers, and packages by their parts. The file tests work in a fresh temporary
 * folder, and also check that a failed export leaves the earlier file as it was.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "atoms/core/documents.h"
#include "formats/export/docx_package.h"
#include "atoms/kinds/operator/operator.h"
#include "formats/export/document_export.h"
#include "formats/latex/latex_parser.h"
#include "formats/mathml/mathml_parser.h"
#include "foundations/text/unicode.h"
#include "platform/file_io.h"
#include "platform/image.h"
#include "platform/platform.h"
#include "platform/xml_document.h"
#include "platform/zip_archive.h"

namespace formulant {
namespace {

using F = TMathDocumentExportFormat;

// Both sides of a read-back comparison pass through this one writer, so differences in how the
// source was spelled cancel out.
std::u16string LatexOf(const TMathDocument& document) { return document.AsLatex(TLatexCompartibleMode::lcmNative, false); }

// Shifts the bytes in, most significant first: FF D8 with n = 2 gives 0xFF, then 0xFFD8. The
// result has room for four bytes, and `at()` throws on a file that is too short.
uint32_t BE(const TBytes& b, size_t at, int n) {
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = (v << 8) | b.at(at + static_cast<size_t>(i));
  return v;
}

// The top byte is widened to unsigned before its shift, since a value of 0x80 or more moved up by
// 24 would reach the sign bit of an int.
uint32_t LE32(const TBytes& b, size_t at) { return b.at(at) | (b.at(at + 1) << 8) | (b.at(at + 2) << 16) | (uint32_t{b.at(at + 3)} << 24); }

// The picture's size as the file's header gives it.
std::pair<int, int> ImageSize(F format, const TBytes& b) {
  switch (format) {
    case F::medfBitmap:
      EXPECT_EQ(b.at(0), 'B');
      // A bitmap's header stores width and height little-endian at offsets 18 and 22.
      return {static_cast<int>(LE32(b, 18)), static_cast<int>(LE32(b, 22))};
    case F::medfPng:
      EXPECT_EQ(BE(b, 0, 4), 0x89504E47u);
      // The 8-byte signature, the chunk length and the chunk name, 4 bytes each, come before the
      // width, hence offset 16.
      return {static_cast<int>(BE(b, 16, 4)), static_cast<int>(BE(b, 20, 4))};
    default:
      EXPECT_EQ(BE(b, 0, 2), 0xFFD8u);
      // Walks the JPEG segments from just after the start marker until a frame header turns up.
      // The bound keeps the furthest byte read below, `at + 8`, inside the file; without a frame
      // header the size is 0 by 0, which matches no drawn picture.
      for (size_t at = 2; at + 9 < b.size();) {
        if (b[at] != 0xFF) break;
        const uint8_t marker = b[at + 1];
        // C0 is a baseline frame and C2 a progressive one. After the marker come two length bytes
        // and one precision byte, so height is at 5 and width at 7, in that order.
        if (marker == 0xC0 || marker == 0xC2) return {static_cast<int>(BE(b, at + 7, 2)), static_cast<int>(BE(b, at + 5, 2))};
        // The stored length counts its own two bytes but not the two of the marker: a length of 16
        // moves on by 18.
        at += 2 + BE(b, at + 2, 2);
      }
      return {0, 0};
  }
}

// The framework builds a new fixture for each test, so settings changed in one test do not reach
// another.
class DocumentExport : public ::testing::Test {
 protected:
  void SetUp() override {
    ReadLatexInto(u"x^{2}+\\frac{a}{b}-\\sqrt{y}", document_.List());
    properties_.SetFontname(u"Latin Modern Math");
    source_.Document = &document_;
    source_.Properties = &properties_;
    // Set so that the native format has a setting to carry, which the read-back test looks for
    // after loading.
    source_.Settings.InfinityWidth = true;
  }

  // The formula of a MathML export.
  std::u16string ReadMathML(const TBytes& bytes) {
    platform::XmlDocument xml;
    EXPECT_TRUE(xml.LoadFromBytes(bytes).ok);
    TMathMLParser parser;
    EXPECT_TRUE(parser.ParseDocument(&xml));
    TMathDocument read;
    std::unique_ptr<TMathAtomList> list = parser.ExtractList();
    // A parse that yields no list gives a text that differs from the formula, so the caller's
    // comparison fails instead of a null being followed.
    if (list == nullptr) return u"(none)";
    // The root's properties go over before its atoms are taken out, so the new document has both
    // when it is written as LaTeX.
    list->TransferRootProperties(read.List());
    read.List().AddAtoms(list->ExtractAllAtoms(false, false));
    return LatexOf(read);
  }

  std::u16string ReadLatexFile(const TBytes& bytes) {
    EXPECT_GE(bytes.size(), 3u);
    // Skips the three bytes of the UTF-8 byte order mark, which would otherwise be read as part of
    // the formula.
    std::string utf8(bytes.begin() + 3, bytes.end());
    TMathDocument read;
    ReadLatexInto(Utf8ToUtf16(utf8), read.List());
    return LatexOf(read);
  }

  TMathDocument document_;
  TEquationProperties properties_;
  TDocumentExportSource source_;
};

TEST_F(DocumentExport, EveryFormatReadsBack) {
  const std::u16string formula = LatexOf(document_);
  // The reference for the three picture formats: drawn straight from the document with the same
  // properties and maximum width, its pixel size is what their headers must state.
  std::unique_ptr<platform::Image> bitmap = document_.AsBitmap(properties_, true, source_.MaxWidth, 0, 0);
  ASSERT_GT(bitmap->Width(), 0);
  const TBytes utf8Bom = {0xEF, 0xBB, 0xBF};

  // Relies on the format enumerators running from 0 to `medfSVG` without gaps. A format added
  // after `medfSVG` is not visited, and one without a case below is checked for non-empty output
  // alone.
  for (int f = 0; f <= static_cast<int>(F::medfSVG); ++f) {
    const F format = static_cast<F>(f);
    SCOPED_TRACE(f);
    const TBytes bytes = ExportDocument(source_, format);
    ASSERT_FALSE(bytes.empty());
    switch (format) {
      case F::mdefNative: {
        TEquationProperties loaded;
        TNativeFileContent content = LoadNativeFile(bytes, loaded);
        ASSERT_NE(content.Document, nullptr);
        EXPECT_EQ(LatexOf(*content.Document), formula);
        EXPECT_EQ(loaded.GetFontname(), u"Latin Modern Math");
        EXPECT_TRUE(content.Settings.InfinityWidth);
        break;
      }
      case F::mdefMathMLClassic:
      case F::mdefMathMLOffice:
        EXPECT_EQ(TBytes(bytes.begin(), bytes.begin() + 3), utf8Bom);
        EXPECT_EQ(ReadMathML(bytes), formula);
        break;
      case F::mdefOMML:
      case F::medfSVG: {
        platform::XmlDocument xml;
        ASSERT_TRUE(xml.LoadFromBytes(bytes).ok);
        // The local name leaves the namespace prefix out, so `m:oMath` compares as `oMath`.
        EXPECT_EQ(xml.DocumentElement()->LocalName(), format == F::medfSVG ? u"svg" : u"oMath");
        break;
      }
      case F::medfLaTeXNative:
      case F::medfLaTeXMathJax: EXPECT_EQ(ReadLatexFile(bytes), formula); break;
      case F::medfLaTeXClassic:
        // This form wraps the formula in a complete LaTeX document, so it is searched for the
        // document's opening rather than compared with the formula.
        EXPECT_NE(Utf8ToUtf16(std::string(bytes.begin() + 3, bytes.end())).find(u"\\begin{document}"), std::u16string::npos);
        break;
      case F::medfBitmap:
      case F::medfJpeg:
      case F::medfPng:
        EXPECT_EQ(ImageSize(format, bytes), std::make_pair(bitmap->Width(), bitmap->Height()));
        break;
    }
  }
}

TEST_F(DocumentExport, TextFilesNameTheEncodingTheyUse) {
  struct Case {
    TStreamEncoding encoding;
    TBytes bom;
    std::u16string declared;
  };
  const Case cases[] = {{TStreamEncoding::seUTF8, {0xEF, 0xBB, 0xBF}, u"encoding=\"utf-8\""},
                        {TStreamEncoding::seUTF16LE, {0xFF, 0xFE}, u"encoding=\"utf-16\""},
                        {TStreamEncoding::seUTF16BE, {0xFE, 0xFF}, u"encoding=\"utf-16\""}};
  for (const Case& c : cases) {
    for (F format : {F::mdefMathMLOffice, F::mdefOMML, F::medfSVG}) {
      SCOPED_TRACE(static_cast<int>(format));
      const TBytes bytes = ExportDocument(source_, format, c.encoding);
      ASSERT_GT(bytes.size(), c.bom.size());
      EXPECT_EQ(TBytes(bytes.begin(), bytes.begin() + static_cast<long>(c.bom.size())), c.bom);
      std::u16string text;
      if (c.encoding == TStreamEncoding::seUTF8) {
        text = Utf8ToUtf16(std::string(bytes.begin() + 3, bytes.end()));
      } else {
        const bool little = c.encoding == TStreamEncoding::seUTF16LE;
        // Starts after the two-byte mark and joins the pairs by hand: `<` is 3C 00 in
        // little-endian and 00 3C in big-endian, both giving 0x003C.
        for (size_t i = 2; i + 1 < bytes.size(); i += 2)
          text.push_back(static_cast<char16_t>(little ? bytes[i] | (bytes[i + 1] << 8) : (bytes[i] << 8) | bytes[i + 1]));
      }
      const size_t close = text.find(u"?>");
      ASSERT_NE(close, std::u16string::npos);
      // The search stops at the end of the XML declaration, so the same words further down could
      // not satisfy it.
      EXPECT_NE(text.substr(0, close).find(c.declared), std::u16string::npos);
      if (format == F::mdefMathMLOffice) {
        // The bytes go in with their mark, so the XML reader has to find out the encoding by
        // itself.
        EXPECT_EQ(ReadMathML(bytes), LatexOf(document_));
      }
    }
  }
}

TEST_F(DocumentExport, ImagesTakeTheBackgroundAndTheScreenResolution) {
  for (TColor background : {clNone, TColor(0x0000FF)}) {
    properties_.SetBackgroundColor(background);
    // The resolution field counts pixels per metre, and an inch is 0.0254 m: 96 per inch gives
    // 3779.53, rounded to 3780.
    const TBytes bmp = ExportDocument(source_, F::medfBitmap);
    // Drawn at the screen's resolution, which the file declares.
    EXPECT_EQ(LE32(bmp, 38), static_cast<uint32_t>(platform::ScreenPixelsPerInch() / 0.0254 + 0.5));
    // The first stored pixel (bottom left, BGR) is background: the formula has a margin of
    // white or red there.
    const size_t offset = LE32(bmp, 10);
    // With no background colour the bitmap is white. The colour 0x0000FF holds red in its low
    // byte, and the file stores blue first, so red reads 00 00 FF.
    const TBytes expected = background == clNone ? TBytes{0xFF, 0xFF, 0xFF} : TBytes{0x00, 0x00, 0xFF};
    EXPECT_EQ(TBytes(bmp.begin() + static_cast<long>(offset), bmp.begin() + static_cast<long>(offset) + 3), expected);
  }
}

TEST_F(DocumentExport, FailedFileExportKeepsTheOldFile) {
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "formulant-export-XXXXXX").string();
  // `mkdtemp` writes the folder's final name over the X's, so it needs a writable string, and the
  // path is taken from it afterwards.
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path folder = pattern;
  const fs::path target = folder / "a.mml";
  ExportDocumentFile(target.string(), source_, F::mdefMathMLClassic);
  std::ifstream in(target, std::ios::binary);
  TBytes written{std::istreambuf_iterator<char>(in), {}};
  // Proves the first export good, so that the later comparison is with a sound file and not with
  // an empty one.
  EXPECT_EQ(ReadMathML(written), LatexOf(document_));
  // A drawing over the bitmap limits is reported, and the file stays.
  properties_.SetFontsizeDouble(1200);
  source_.MaxWidth = TTeXSize::GetSize(1, TSizeDimension::sdInch);
  ReadLatexInto(u"\\sum\\sum\\sum\\sum\\sum\\sum\\sum\\sum\\sum\\sum\\sum\\sum\\sum\\sum\\sum\\sum\\sum\\sum\\sum\\sum", document_.List());
  EXPECT_ANY_THROW(ExportDocumentFile(target.string(), source_, F::medfPng));
  EXPECT_EQ(platform::ReadWholeFile(target.string(), 1 << 20), written);
  // One entry in the folder means the failed export left no partial or temporary file beside the
  // target.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1);
  fs::remove_all(folder);
}

// OMML exported to a file named .docx (in any case) is a word-processing package whose main
// document holds the writer's OMML of the formula as a display paragraph; other names keep the
// bare OMML.
TEST_F(DocumentExport, OmmlToADocxFileIsAPackageHoldingTheFormula) {
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "formulant-docx-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path folder = pattern;
  struct Case {
    const char* Latex;
    const char* File;
  };
  const Case cases[] = {
      {"x", "one.docx"},
      {"a+b+c", "three.DOCX"},
      {"\\frac{1}{n+1}", "fraction.docx"},
      {"\\begin{pmatrix}a&b\\\\c&d\\end{pmatrix}", "matrix.Docx"},
      {"x^{2}+\\frac{a}{b}-\\sqrt{y}", "neighbours.docx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Latex);
    ReadLatexInto(Utf8ToUtf16(c.Latex), document_.List());
    // The expected text comes from the same document, font name and size as the export, so the
    // package must hold it character for character.
    const std::u16string omath =
        document_.AsOMML(false, false, properties_.GetFontname(), properties_.GetFontsizeDouble());
    ASSERT_NE(omath.find(u"<m:oMath"), std::u16string::npos);
    const std::string path = (folder / c.File).string();
    ExportDocumentFile(path, source_, F::mdefOMML);
    const TBytes written = platform::ReadWholeFile(path, 1 << 20);
    ASSERT_GE(written.size(), 4u);
    // The bytes 50 4B 03 04, "PK" and the mark of a local file header, read as a little-endian
    // number.
    EXPECT_EQ(LE32(written, 0), 0x04034B50u) << "a zip archive";
    const std::vector<platform::ZipEntry> parts = platform::ReadZipArchive(written, 1 << 20);
    // Stops the test here on a wrong count, because the parts are indexed below.
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].name, kDocxContentTypesPart);
    EXPECT_EQ(parts[1].name, kDocxRelationshipsPart);
    EXPECT_EQ(parts[2].name, kDocxDocumentPart);
    const std::string types(parts[0].bytes.begin(), parts[0].bytes.end());
    EXPECT_NE(types.find("PartName=\"/word/document.xml\" ContentType=\"application/"
                         "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\""),
              std::string::npos);
    const std::string rels(parts[1].bytes.begin(), parts[1].bytes.end());
    EXPECT_NE(rels.find("relationships/officeDocument\" Target=\"word/document.xml\""), std::string::npos);
    // Every part is well-formed XML.
    for (const platform::ZipEntry& part : parts) {
      platform::XmlDocument xml;
      EXPECT_TRUE(xml.LoadFromBytes(part.bytes).ok) << part.name;
    }
    const std::u16string document = Utf8ToUtf16(std::string(parts[2].bytes.begin(), parts[2].bytes.end()));
    EXPECT_NE(document.find(u"xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""),
              std::u16string::npos);
    EXPECT_NE(document.find(u"xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\""),
              std::u16string::npos);
    // The searched text runs from the body's opening to its close, so an extra paragraph or
    // anything else in the body fails the check.
    EXPECT_NE(document.find(u"<w:body><w:p><m:oMathPara>" + omath + u"</m:oMathPara></w:p></w:body>"),
              std::u16string::npos)
        << Utf16ToUtf8(document);
  }
  // The same formula to .xml and .mml is the bare OMML of the stream export.
  const TBytes bare = ExportDocument(source_, F::mdefOMML);
  // The last two names contain "docx" but do not end in ".docx", so they must get the bare form
  // too.
  for (const char* name : {"bare.xml", "bare.mml", "docx", "bare.docx.xml"}) {
    SCOPED_TRACE(name);
    const std::string path = (folder / name).string();
    ExportDocumentFile(path, source_, F::mdefOMML);
    EXPECT_EQ(platform::ReadWholeFile(path, 1 << 20), bare);
  }
  // A package that cannot be written leaves the old file.
  const std::string kept = (folder / "one.docx").string();
  const TBytes before = platform::ReadWholeFile(kept, 1 << 20);
  // Without write permission on the folder no file can be created or replaced in it. The document
  // now holds the last formula of the cases while `one.docx` holds `x`, so an overwrite would show
  // as a difference.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  // A privileged user can write despite the permission bits; the export would then succeed, so the
  // check is skipped.
  if (::access(folder.c_str(), W_OK) != 0) {
    EXPECT_ANY_THROW(ExportDocumentFile(kept, source_, F::mdefOMML));
    EXPECT_EQ(platform::ReadWholeFile(kept, 1 << 20), before);
  }
  // Write permission has to come back first, or the folder's entries could not be removed.
  fs::permissions(folder, fs::perms::owner_all);
  fs::remove_all(folder);
}

// A formula of several lines goes into a word-processing document as a paragraph per line,
// each the OMML of that line written alone: office suites draw a break inside one m:oMath as
// nothing. The bare OMML export keeps its breaks.
TEST_F(DocumentExport, EachLineOfAFormulaIsAParagraphOfItsOwnInADocx) {
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "formulant-docx-lines-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path folder = pattern;
  const char* const pieces[] = {"x=1", "\\frac{a}{b}=2", "y^{2}+\\sqrt{z}", "\\left(c\\right)"};
  // Returns the content between the paragraph wrappers in document order. A package without
  // exactly three parts gives an empty list, which fails the comparisons below. The search goes on
  // from the closing text just found, so a paragraph is not taken twice.
  auto paragraphsOf = [&](const std::string& APath) {
    const std::vector<platform::ZipEntry> parts =
        platform::ReadZipArchive(platform::ReadWholeFile(APath, 1 << 20), 1 << 20);
    std::vector<std::u16string> paragraphs;
    if (parts.size() != 3) return paragraphs;
    const std::u16string document = Utf8ToUtf16(std::string(parts[2].bytes.begin(), parts[2].bytes.end()));
    const std::u16string open = u"<w:p><m:oMathPara>", close = u"</m:oMathPara></w:p>";
    for (size_t at = document.find(open); at != std::u16string::npos; at = document.find(open, at)) {
      const size_t end = document.find(close, at);
      if (end == std::u16string::npos) break;
      paragraphs.push_back(document.substr(at + open.size(), end - at - open.size()));
      at = end;
    }
    return paragraphs;
  };
  // One to four lines, from every start.
  for (size_t count = 1; count <= 4; ++count) {
    // The start rotates through the pieces: three lines from start 2 are pieces 2, 3 and 0. Each
    // piece thus appears as first, middle and last line.
    for (size_t first = 0; first < 4; ++first) {
      std::string latex;
      std::vector<std::u16string> expected;
      for (size_t k = 0; k < count; ++k) {
        const char* piece = pieces[(first + k) % 4];
        if (k > 0) latex += "\\\\";
        latex += piece;
        TMathDocument alone;
        ReadLatexInto(Utf8ToUtf16(piece), alone.List());
        // Written from a document of its own, so nothing of the neighbouring lines can enter the
        // expected text.
        expected.push_back(alone.AsOMML(false, false, properties_.GetFontname(), properties_.GetFontsizeDouble()));
      }
      SCOPED_TRACE(latex);
      // Empties the document of the previous round's lines before the next set is read.
      document_.Clear();
      ReadLatexInto(Utf8ToUtf16(latex), document_.List());
      const std::string path = (folder / "lines.docx").string();
      ExportDocumentFile(path, source_, F::mdefOMML);
      const std::vector<std::u16string> paragraphs = paragraphsOf(path);
      EXPECT_EQ(paragraphs, expected);
      for (const std::u16string& paragraph : paragraphs) EXPECT_EQ(paragraph.find(u"m:brk"), std::u16string::npos);
      if (count > 1) {
        const TBytes bare = ExportDocument(source_, F::mdefOMML);
        // The bare OMML, as pasted, sets the lines apart as the rows of an equation array.
        const std::string text(bare.begin(), bare.end());
        EXPECT_EQ(text.find("m:brk"), std::string::npos) << text;
        EXPECT_NE(text.find("<m:eqArr>"), std::string::npos) << text;
      }
    }
  }
  // An operator that begins a new line begins a paragraph, and is there an operator as any other.
  document_.Clear();
  ReadLatexInto(u"a+b", document_.List());
  // In `a+b` the items count from 0, so item 1 is the plus; the cast gives null if it is some
  // other kind of atom.
  auto* plus = dynamic_cast<TMathOperatorAtom*>(document_.List().Item(1));
  ASSERT_NE(plus, nullptr);
  // Here the break is a property of the operator and not a `\\` in the source, yet it must split
  // the formula in the same way: `a`, then a paragraph containing the plus.
  plus->SetBreakType(TLineBreakType::lbtNewLine);
  const std::string path = (folder / "operator.docx").string();
  ExportDocumentFile(path, source_, F::mdefOMML);
  const std::vector<std::u16string> paragraphs = paragraphsOf(path);
  ASSERT_EQ(paragraphs.size(), 2u);
  EXPECT_EQ(paragraphs[1].find(u"m:brk"), std::u16string::npos);
  EXPECT_NE(paragraphs[1].find(u"+"), std::u16string::npos);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace formulant
