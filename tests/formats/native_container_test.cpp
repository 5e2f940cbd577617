/*
 * Checks the binary container that carries formulas on the clipboard and in files: a fixed head,
 * then blocks of type, size and payload, closed by an end block. Helpers build payloads and
 * headers with the library's own writer, so a test can join them into valid streams or into ones
 * whose sizes and contents disagree. Formulas are made from LaTeX and, after loading, compared as
 * LaTeX. Damaged streams must raise EMathReadException.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "atoms/core/documents.h"
#include "formats/container/native_container.h"
#include "formats/latex/latex_parser.h"
#include "foundations/text/math_error.h"
#include "tests/support/bytes.h"
#include "tests/support/formula_with_selection.h"

namespace formulant {
namespace {

using testing::Bytes;
using testing::Concat;
using testing::TFormulaWithSelection;

// Reads the LaTeX into the list of a new document, which the caller owns.
std::unique_ptr<TMathDocument> Formula(std::u16string_view latex) {
  auto document = std::make_unique<TMathDocument>();
  ReadLatexInto(latex, document->List());
  return document;
}

// Two documents count as the same formula here when this text is equal.
std::u16string LatexOf(const TMathDocument& document) { return document.AsLatex(TLatexCompartibleMode::lcmNative, false); }

// Gives the object's stored bytes alone, without a block header, so that tests can frame them
// correctly or wrongly.
TBytes PayloadOf(const TMathBaseClass& object) {
  TMathWriter w;
  object.StoreData(w);
  return w.TakeBytes();
}

// Type and size are free numbers: the cast lets through any type, and the size need not match what
// follows or even be positive.
TBytes Header(int type, int32_t size) {
  TMathWriter w;
  TMathBlockRecord::Create(static_cast<TMathBlockType>(type), size).Write(w);
  return w.TakeBytes();
}

// A well-formed block, its size taken from the payload itself.
TBytes Block(int type, const TBytes& payload) { return Concat(Header(type, static_cast<int32_t>(payload.size())), payload); }

// Four signature bytes, which must match on reading, and two version bytes, which may hold
// anything.
const TBytes kHead = Bytes({0x4B, 0x56, 0x4C, 0x52, 0x00, 0x01});
// A bare block header: type 1 in the first byte and a size of zero in the last four, so no payload
// follows.
const TBytes kEnd = Bytes({0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00});

TEST(NativeContainer, ClipboardStreamIsFramedByteForByte) {
  auto document = Formula(u"x^2+\\frac{a}{b}");
  TBytes payload = PayloadOf(*document);
  // The size an object announces must equal the bytes it writes, or a block's size would not lead
  // to the next header.
  ASSERT_EQ(payload.size(), document->SizeOfData());
  TBytes stream = StoreClipboardDocument(document.get());
  // The size is stored with its low byte first; 300 bytes would give 0x2C, 0x01, 0, 0. The fixed
  // top byte holds for payloads below 16 MiB.
  TBytes size = Bytes({static_cast<int>(payload.size() & 0xFF), static_cast<int>((payload.size() >> 8) & 0xFF),
                       static_cast<int>((payload.size() >> 16) & 0xFF), 0});
  EXPECT_EQ(stream, Concat({kHead, Bytes({0x04, 0x00, 0x00, 0x01}), size, payload, kEnd}));
  // A null document is no error: it gives a stream with no content block.
  EXPECT_EQ(StoreClipboardDocument(nullptr), Concat(kHead, kEnd));

  auto read = LoadClipboardDocument(stream);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(LatexOf(*read), LatexOf(*document));
}

// Loading answers in two places: the equation properties go into the object the caller passes,
// while the formula and the settings come back in the returned content.
TEST(NativeContainer, FileKeepsPropertiesSettingsAndFormulaButNotTheSelection) {
  auto document = Formula(u"\\sqrt{y}_1");
  TEquationProperties properties;
  properties.SetFontsizeDouble(31);
  properties.SetTextColor(0x123456);
  struct Case {
    bool infinity;
    TTeXSize width;
    bool inline_;
  };
  // The two rows flip both flags and pair a width of 5 cm with the default one, so a flag stuck at
  // one value fails in one of them.
  for (const Case& c : {Case{true, TTeXSize::GetSize(5, TSizeDimension::sdCentimeter), false},
                        Case{false, TTeXSize::Default(), true}}) {
    TNativeFileSettings settings{c.infinity, c.width, c.inline_};
    TBytes file = StoreNativeFile(properties, settings, TFormulaWithSelection(*document));
    // Header, properties block, content block, end block.
    ASSERT_GE(file.size(), 6u + 8u);
    EXPECT_EQ(TBytes(file.begin(), file.begin() + 6), kHead);
    // The byte after the head is the type of the first block: properties (2) come before the
    // content.
    EXPECT_EQ(file[6], 0x02);
    EXPECT_EQ(TBytes(file.end() - 8, file.end()), kEnd);

    TEquationProperties loaded;
    TNativeFileContent content = LoadNativeFile(file, loaded);
    ASSERT_NE(content.Document, nullptr);
    EXPECT_EQ(LatexOf(*content.Document), LatexOf(*document));
    EXPECT_TRUE(content.HasProperties);
    EXPECT_EQ(loaded.GetFontsizeDouble(), 31);
    EXPECT_EQ(loaded.GetTextColor(), TColor(0x123456));
    EXPECT_EQ(content.Settings.InfinityWidth, c.infinity);
    EXPECT_TRUE(content.Settings.DocumentWidth.IsEqual(c.width));
    EXPECT_EQ(content.Settings.DisplayInline, c.inline_);
  }
}

// Each stream either raises the read error or answers whether it held a formula, and which.
TEST(NativeContainer, BlocksFromOutsideAreCheckedBeforeUse) {
  // Two different formulas show which block a result came from when a stream holds both.
  auto x = Formula(u"x");
  auto y = Formula(u"y");
  const TBytes px = PayloadOf(*x);
  const TBytes py = PayloadOf(*y);
  // The same formula as x in paragraph form, stored in blocks of type 5.
  TMathParaDocument paragraphs;
  paragraphs.Assign(*x);
  const TBytes para = PayloadOf(paragraphs);
  struct Case {
    const char* name;
    TBytes stream;
    bool raises;
    std::u16string formula;  // empty: no formula
  };
  // Type 4 holds a formula and ends the reading, so the stray bytes after it do no harm. Type 5
  // does not end it, and a later type 4 wins. Other types are skipped by their size, which must
  // still fit the stream. In "size past the end" the payload and end block leave its size plus 8
  // bytes, and the header claims plus 9. A payload that uses one byte more or less than its
  // block's size raises.
  const std::vector<Case> cases = {
      {"signature and version only", kHead, true, u""},
      {"end block only", Concat(kHead, kEnd), false, u""},
      {"wrong signature", Concat({Bytes({0x4B, 0x56, 0x4C, 0x53, 0, 1}), Block(4, px), kEnd}), true, u""},
      {"any version", Concat({Bytes({0x4B, 0x56, 0x4C, 0x52, 0x34, 0x12}), Block(4, px), kEnd}), false, u"x"},
      {"types 3 and 9 skipped", Concat({kHead, Block(3, Bytes({1, 2, 3})), Block(9, Bytes({9})), Block(4, px), kEnd}),
       false, u"x"},
      {"no-data block skipped", Concat({kHead, Block(0, Bytes({7, 7})), Block(4, px), kEnd}), false, u"x"},
      {"negative size", Concat({kHead, Header(3, -1), Block(4, px), kEnd}), true, u""},
      {"most negative size", Concat({kHead, Header(3, INT32_MIN), kEnd}), true, u""},
      {"size past the end", Concat({kHead, Header(4, static_cast<int32_t>(px.size()) + 9), px, kEnd}), true, u""},
      {"size past the end of a skipped block", Concat({kHead, Header(9, INT32_MAX), kEnd}), true, u""},
      {"truncated payload", Concat({kHead, Header(4, static_cast<int32_t>(px.size())), TBytes(px.begin(), px.end() - 1)}),
       true, u""},
      {"payload shorter than its size", Concat({kHead, Header(4, static_cast<int32_t>(px.size()) + 1), px, Bytes({0}), kEnd}),
       true, u""},
      {"payload longer than its size", Concat({kHead, Header(4, static_cast<int32_t>(px.size()) - 1), px, kEnd}), true, u""},
      {"no end block", Concat({kHead, Block(9, Bytes({1}))}), true, u""},
      {"blocks after the content not read", Concat({kHead, Block(4, px), Bytes({0xFF, 0xFF})}), false, u"x"},
      {"paragraphs", Concat({kHead, Block(5, para), kEnd}), false, u"x"},
      {"later content replaces paragraphs", Concat({kHead, Block(5, para), Block(4, py), kEnd}), false, u"y"},
      {"damaged paragraphs", Concat({kHead, Block(5, Bytes({0x04, 0x01})), kEnd}), true, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<TMathDocument> read;
    bool raised = false;
    try {
      read = LoadClipboardDocument(c.stream);
    } catch (const EMathReadException& e) {
      raised = true;
      // Every kind of damage is reported with the same message.
      EXPECT_EQ(e.Message(), MathErrorText(TMathErrorId::meInvalidHeader));
    }
    EXPECT_EQ(raised, c.raises);
    // After a raise nothing was assigned, so the null check covers failed streams and those
    // without a formula alike.
    if (c.formula.empty()) {
      EXPECT_EQ(read, nullptr);
    } else {
      ASSERT_NE(read, nullptr);
      EXPECT_EQ(LatexOf(*read), c.formula);
    }
  }
}

// The clipboard reader accepts a whole file and passes over its properties block.
TEST(NativeContainer, ClipboardSkipsPropertiesAndFileChecksTheirSize) {
  auto x = Formula(u"x");
  TEquationProperties properties;
  properties.SetFontsizeDouble(40);
  TBytes file = StoreNativeFile(properties, {}, TFormulaWithSelection(*x));
  auto read = LoadClipboardDocument(file);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(LatexOf(*read), u"x");

  // A properties block one byte longer than what it holds.
  TMathWriter w;
  // The block is built by hand in the order the reader expects: equation properties, a flag, the
  // width, a second flag.
  properties.StoreData(w);
  w.WriteBoolean(false);
  TTeXSize::Default().StoreData(w);
  w.WriteBoolean(false);
  TBytes props = w.TakeBytes();
  TEquationProperties loaded;
  TBytes padded = Concat(props, Bytes({0}));
  EXPECT_THROW(LoadNativeFile(Concat({kHead, Block(2, padded), Block(4, PayloadOf(*x)), kEnd}), loaded), EMathReadException);
  // The same stream without the extra byte loads, so that byte alone caused the error above.
  EXPECT_NO_THROW(LoadNativeFile(Concat({kHead, Block(2, props), Block(4, PayloadOf(*x)), kEnd}), loaded));
  // Content may carry the selection's two integers, nothing else.
  TBytes extra = Concat(PayloadOf(TFormulaWithSelection(*x)), Bytes({0x02, 0x05}));
  EXPECT_THROW(LoadNativeFile(Concat({kHead, Block(4, extra), kEnd}), loaded), EMathReadException);
}

TEST(NativeContainer, EveryCutOfAFileRaises) {
  auto document = Formula(u"\\left(a_1^2\\right)");
  TEquationProperties properties;
  TBytes file = StoreNativeFile(properties, {}, TFormulaWithSelection(*document));
  // Lengths run from empty input up to the start of the end block. For a file of 100 bytes that is
  // 0 to 92, with 92 skipped below. Longer cuts would damage only the end block, which is not read
  // after the content.
  for (size_t n = 0; n + 8 <= file.size(); ++n) {
    // Cutting the end block off leaves a complete content block, which is read.
    if (n == file.size() - 8) continue;
    // A new object for each cut keeps a failed load from affecting the next one.
    TEquationProperties loaded;
    EXPECT_THROW(LoadNativeFile(std::span<const uint8_t>(file.data(), n), loaded), EMathReadException) << n;
  }
}

}  // namespace
}  // namespace formulant
