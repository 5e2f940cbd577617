// The editor control's files: native files, MathML and LaTeX text files, saving as, the
// exports, clearing and installing a formula, and the native stream its copies carry.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "editor/control/math_edit_control.h"
#include "formats/clipboard/clipboard_formats.h"
#include "formats/latex/latex_parser_exception.h"
#include "foundations/text/math_error.h"
#include "foundations/text/unicode.h"
#include "platform/file_io.h"
#include "platform/image.h"
#include "platform/image_encoders.h"
#include "tests/editor/edit_document_test_util.h"
#include "tests/support/bytes.h"
#include "tests/support/peak_memory.h"

namespace formulant {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;
using testing::Concat;
using testing::ReadLatex;
using testing::StreamBytes;

// A view that draws nothing: it counts the layouts and resets the control asks for, and reports a
// client width, gap and zoom that a test can change between calls.
class ClientView : public TMathEditView {
 public:
  void BuildLayout() override { ++Layouts; }
  void ResetDocumentState() override { ++Resets; }
  int32_t ClientWidth() const override { return Client; }
  int32_t GapX() const override { return Gap; }
  double Zoom() const override { return ZoomValue; }
  int Layouts = 0, Resets = 0;
  int32_t Client = 400, Gap = 10;
  double ZoomValue = 1.0;
};

// Gives each test its own temporary folder and a control attached to a counting view. Tests write
// files there, load or save them through the control, and compare formula, settings and remembered
// file. Changes counts the control's change notifications, so a test can also show that a refused
// load stayed silent.
class DocumentFilesTest : public ::testing::Test {
 protected:
  DocumentFilesTest() {
    // The test's name is part of the folder name, so tests of this fixture that run side by side
    // do not share files.
    folder_ = fs::temp_directory_path() / ("formulant-files-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                           "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run may have left, so that no test reads an old file.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    Control.SetView(&View);
    FChanged = Control.OnChange.Connect([this] { ++Changes; });
  }
  ~DocumentFilesTest() override { fs::remove_all(folder_); }

  std::u16string Path(const char* AName) const { return Utf8ToUtf16((folder_ / AName).string()); }
  // A file that cannot be opened reads as empty bytes instead of raising, so a test that needs the
  // file to exist has to check for content.
  static TBytes FileBytes(const std::u16string& APath) {
    std::ifstream in(Utf16ToUtf8(APath), std::ios::binary);
    return TBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Replaces any earlier content of the file. The stream is a temporary that closes at the end of
  // the statement, so the bytes are written out before the control opens the file.
  static void PutFile(const std::u16string& APath, const TBytes& ABytes) {
    std::ofstream(Utf16ToUtf8(APath), std::ios::binary).write(reinterpret_cast<const char*>(ABytes.data()),
                                                               static_cast<std::streamsize>(ABytes.size()));
  }
  // Sets the formula directly in the document, past the file functions, so the remembered file
  // name stays what it was.
  void Load(std::u16string_view ALatex) { Control.Document().SetList(ReadLatex(ALatex), false); }
  // Spaces are removed, so expected strings are written without them: "x x" compares as "xx".
  std::string Latex() {
    std::string latex = Utf16ToUtf8(Control.Document().AsLatex(TLatexCompartibleMode::lcmNative, false));
    std::erase(latex, ' ');
    return latex;
  }
  // What a failed load must leave alone.
  struct Snapshot {
    // The formula is kept as its stream bytes, which also show differences that would not appear
    // in the LaTeX.
    TBytes Formula;
    int32_t FontSize;
    bool Modified;
    std::u16string File;
    TMathDocumentFileFormat Format;
  };
  Snapshot Take() {
    return {StreamBytes(Control.Document()), Control.EquationProperties().GetFontsizeDouble(), Control.Modified(),
            Control.DocumentFilename(), Control.DocumentFileFormat()};
  }
  // Compares the control with the snapshot field by field, so a failure names the part that
  // changed.
  void ExpectSame(const Snapshot& A) {
    EXPECT_EQ(StreamBytes(Control.Document()), A.Formula);
    EXPECT_EQ(Control.EquationProperties().GetFontsizeDouble(), A.FontSize);
    EXPECT_EQ(Control.Modified(), A.Modified);
    EXPECT_EQ(Control.DocumentFilename(), A.File);
    EXPECT_EQ(Control.DocumentFileFormat(), A.Format);
  }

  fs::path folder_;
  // The control holds a pointer to the view, and the connection's handler writes to Changes.
  // Members are destroyed in reverse order, so the connection goes first, then the control, then
  // the view; keep the declarations in this order.
  ClientView View;
  TMathEditControlCore Control;
  int Changes = 0;
  TConnection FChanged;
};

TEST_F(DocumentFilesTest, NativeFileRoundTripRestoresFormulaPropertiesAndSettingsButNotTheSelection) {
  struct Case {
    TDocumentWidthType Saved;
    TDocumentWidthType Loaded;  // the width type of the control that loads the file
    TDocumentWidthType Expected;
  };
  const Case cases[] = {
      {TDocumentWidthType::dwtInfinity, TDocumentWidthType::dwtClientWidth, TDocumentWidthType::dwtInfinity},
      {TDocumentWidthType::dwtCustomSize, TDocumentWidthType::dwtClientWidth, TDocumentWidthType::dwtClientWidth},
      {TDocumentWidthType::dwtClientWidthZoom, TDocumentWidthType::dwtInfinity, TDocumentWidthType::dwtInfinity},
  };
  // A saved infinite width replaces the loading control's width type; in the other two cases the
  // control keeps its own, so a saved custom size loaded into a client-width control gives client
  // width. The width value of 321 pixels is restored in all three.
  for (const Case& c : cases) {
    TMathEditControlCore saver;
    saver.Document().SetList(ReadLatex(u"\\frac{a}{b}+x^{2}"), false);
    // Everything is selected before saving, so that the check for no selection after loading
    // proves something.
    saver.Document().Selection().SelectAll();
    saver.EquationProperties().SetFontsizeDouble(31);
    saver.SetDocumentWidthType(c.Saved);
    saver.SetDocumentWidth(TTeXSize::GetSize(321, TSizeDimension::sdPixel));
    saver.SetDisplayInline(true);
    saver.StoreToFile(Path("a.eqx"), true);
    EXPECT_FALSE(saver.Modified());
    EXPECT_EQ(saver.DocumentFileFormat(), TMathDocumentFileFormat::mdffNative);

    Control.SetDocumentWidthType(c.Loaded);
    // Set by hand so that the load has to clear it.
    Control.SetModified(true);
    const int resets = View.Resets;
    ASSERT_TRUE(Control.LoadFromFile(Path("a.eqx")));
    EXPECT_EQ(Latex(), "\\frac{a}{b}+x^{2}");
    EXPECT_EQ(Control.EquationProperties().GetFontsizeDouble(), 31);
    EXPECT_EQ(Control.DocumentWidthType(), c.Expected);
    EXPECT_TRUE(Control.DocumentWidth().IsEqual(TTeXSize::GetSize(321, TSizeDimension::sdPixel)));
    EXPECT_TRUE(Control.DisplayInline());
    // Inline display shows in the formula as text style on the root list, so the loaded setting
    // must also have reached the list.
    EXPECT_EQ(Control.Document().List().GetStyle(), TMathStyle::msTextStyle);
    EXPECT_FALSE(Control.Document().Selection().IsSelection());
    EXPECT_FALSE(Control.Modified());
    EXPECT_EQ(Control.DocumentFilename(), Path("a.eqx"));
    EXPECT_EQ(Control.DocumentFileFormat(), TMathDocumentFileFormat::mdffNative);
    // A native file is binary and has no text encoding to remember.
    EXPECT_FALSE(Control.DocumentEncoding().has_value());
    EXPECT_EQ(View.Resets, resets + 1);
  }
}

// The control holds a formula, a font size, a file name and a raised modified flag before the
// damaged files are tried. None of these has its starting value, so a load that cleared or
// replaced one of them would be noticed.
TEST_F(DocumentFilesTest, AFailedLoadKeepsFormulaPropertiesAndTheRememberedFile) {
  Load(u"y=1");
  Control.EquationProperties().SetFontsizeDouble(17);
  Control.StoreToFile(Path("keep.eqx"), true);
  Control.SetModified(true);

  // A file of another formula with other properties, to cut and damage.
  TMathEditControlCore other;
  other.Document().SetList(ReadLatex(u"\\sqrt{z}"), false);
  other.EquationProperties().SetFontsizeDouble(40);
  const TBytes good = other.StoreToStream(u"", false);
  // The properties block alone, then the end block: no formula.
  const size_t contentAt = 6 + 8 + static_cast<size_t>(good[6 + 4] | good[6 + 5] << 8);
  const TBytes propertiesOnly = Concat(TBytes(good.begin(), good.begin() + static_cast<long>(contentAt)),
                                       Bytes({0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00}));
  TBytes badSize = good;
  // The size takes bytes 4 to 7 of the block header with the low byte first, so byte 7 holds the
  // sign bit.
  badSize[contentAt + 7] = 0x80;  // the content block's size turns negative
  struct Case {
    const char* Name;
    TBytes File;
    bool Raises;
  };
  // Two kinds of failure are told apart. A stream that is damaged or ends too early raises, while
  // one that is well formed but holds no formula returns false. The last case cuts 12 bytes, which
  // is the 8-byte end block and 4 more bytes before it.
  const Case cases[] = {
      {"signature and version only", TBytes(good.begin(), good.begin() + 6), true},
      {"wrong signature", Concat(Bytes({'K', 'V', 'L', 'X'}), TBytes(good.begin() + 4, good.end())), true},
      {"end block only", Concat(TBytes(good.begin(), good.begin() + 6), Bytes({1, 0, 0, 1, 0, 0, 0, 0})), false},
      {"properties without a formula", propertiesOnly, false},
      {"negative content size", badSize, true},
      {"cut inside the formula", TBytes(good.begin(), good.end() - 12), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    PutFile(Path("bad.eqx"), c.File);
    // Taken anew for each case, so a failure is reported for the file that caused it and not for
    // the ones after it.
    const Snapshot before = Take();
    const int changes = Changes;
    if (c.Raises)
      EXPECT_THROW(Control.LoadFromFile(Path("bad.eqx")), EMathReadException);
    else
      EXPECT_FALSE(Control.LoadFromFile(Path("bad.eqx")));
    ExpectSame(before);
    // A load that fails must not announce a change either, even if it puts everything back
    // afterwards.
    EXPECT_EQ(Changes, changes);
  }
  // A file that cannot be read raises the platform's file error, not the read exception used for
  // bad content.
  EXPECT_THROW(Control.LoadFromFile(Path("missing.eqx")), platform::FileError);
  EXPECT_EQ(Latex(), "y=1");
}

TEST_F(DocumentFilesTest, AFailedSaveKeepsTheOldFileAndModified) {
  Load(u"a+b");
  Control.StoreToFile(Path("old.eqx"), true);
  // The bytes on disk are kept for comparison because the formula changes next; a save that went
  // to the remembered file by mistake would alter them.
  const TBytes old = FileBytes(Path("old.eqx"));
  Load(u"c");
  Control.SetModified(true);
  // The target is a folder, and a file in a folder that does not exist.
  fs::create_directory(folder_ / "dir.eqx");
  EXPECT_THROW(Control.SaveAs(Path("dir.eqx"), TMathDocumentFileFormat::mdffNative, false, std::nullopt),
               platform::FileError);
  EXPECT_THROW(Control.SaveAs(Path("none/x.mml"), TMathDocumentFileFormat::mdffMathML, false, std::nullopt),
               platform::FileError);
  EXPECT_THROW(Control.ExportFile(Path("none/x.png"), TMathDocumentExportFormat::medfPng, std::nullopt),
               platform::FileError);
  // The flag must stay raised, since the new formula has not been stored anywhere, and the
  // remembered name must still be the file that was saved last.
  EXPECT_TRUE(Control.Modified());
  EXPECT_EQ(Control.DocumentFilename(), Path("old.eqx"));
  EXPECT_EQ(FileBytes(Path("old.eqx")), old);
  EXPECT_TRUE(fs::is_directory(folder_ / "dir.eqx"));
}

// Without a requested encoding the file is written as UTF-8 with its mark. Both UTF-16 byte orders
// declare plain "utf-16", so only the mark at the start tells them apart.
TEST_F(DocumentFilesTest, MathMLFilesCarryTheirEncodingAndReadBack) {
  struct Case {
    std::optional<TStreamEncoding> Encoding;
    TBytes Mark;
    std::u16string Declaration;
  };
  const Case cases[] = {
      {std::nullopt, Bytes({0xEF, 0xBB, 0xBF}), u"encoding=\"utf-8\""},
      {TStreamEncoding::seUTF16LE, Bytes({0xFF, 0xFE}), u"encoding=\"utf-16\""},
      {TStreamEncoding::seUTF16BE, Bytes({0xFE, 0xFF}), u"encoding=\"utf-16\""},
  };
  for (const Case& c : cases) {
    Load(u"\\alpha^{2}+\\frac{1}{x}");
    Control.SetModified(true);
    Control.SaveAs(Path("f.mml"), TMathDocumentFileFormat::mdffMathML, false, c.Encoding);
    EXPECT_FALSE(Control.Modified());
    EXPECT_EQ(Control.DocumentFileFormat(), TMathDocumentFileFormat::mdffMathML);
    EXPECT_EQ(Control.DocumentEncoding(), c.Encoding.value_or(TStreamEncoding::seUTF8));
    const TBytes file = FileBytes(Path("f.mml"));
    // The size is checked first because the next line builds a range of that length from the start
    // of the file.
    ASSERT_GE(file.size(), c.Mark.size());
    EXPECT_EQ(TBytes(file.begin(), file.begin() + static_cast<long>(c.Mark.size())), c.Mark);
    const std::u16string text = DecodeStreamText(file);
    EXPECT_NE(text.find(c.Declaration), std::u16string::npos);
    // The classic flavour: no office fences.
    EXPECT_EQ(text.find(u"mfenced"), std::u16string::npos);

    // Another formula is put in place, so the comparison after loading cannot succeed on what was
    // there before the save.
    Load(u"q");
    // No encoding is passed, so the reader has to find it from the file itself, and the control
    // then remembers the one it found.
    ASSERT_TRUE(Control.LoadFromMathMLFile(Path("f.mml"), std::nullopt));
    EXPECT_EQ(Latex(), "\\alpha^{2}+\\frac{1}{x}");
    EXPECT_EQ(Control.DocumentEncoding(), c.Encoding.value_or(TStreamEncoding::seUTF8));
    EXPECT_EQ(Control.DocumentFileFormat(), TMathDocumentFileFormat::mdffMathML);
  }
}

TEST_F(DocumentFilesTest, TextThatIsNoMathMLOrNoLaTeXLeavesTheFormula) {
  Load(u"k");
  Control.SetModified(true);
  const Snapshot before = Take();
  // This is well-formed XML without a math element. It is refused with false, just like the text
  // below that is not XML at all.
  PutFile(Path("b.xml"), Bytes({'<', 'b', '>', 'x', '<', '/', 'b', '>'}));
  EXPECT_FALSE(Control.LoadFromMathMLFile(Path("b.xml"), std::nullopt));
  EXPECT_FALSE(Control.LoadFromMathML(u"m.mml", u"not xml <", std::nullopt));
  ExpectSame(before);
  PutFile(Path("bad.tex"), Bytes({'\\', 'f', 'r', 'a', 'c', '{', 'a'}));
  // Broken LaTeX raises a parser exception, where unusable MathML only returns false; callers have
  // to handle both ways. The formula and the remembered file stay the same in either case.
  EXPECT_THROW(Control.LoadFromLatexFile(Path("bad.tex"), std::nullopt), EMathParserException);
  ExpectSame(before);
  // A MathML text with a named entity reads.
  ASSERT_TRUE(Control.LoadFromMathML(u"e.mml", u"<math><mi>&alpha;</mi></math>", std::nullopt));
  EXPECT_EQ(Latex(), "\\alpha");
}

TEST_F(DocumentFilesTest, LaTeXFilesReadTheirByteOrderMarkAndSaveAsLaTeX) {
  // UTF-16LE with its mark, then UTF-8 without one.
  TBytes utf16 = Bytes({0xFF, 0xFE});
  for (char16_t ch : std::u16string(u"\\sqrt{\u03B1}")) {
    // The low byte goes first, as the mark FF FE promises: U+03B1 is written as B1 03.
    utf16.push_back(static_cast<uint8_t>(ch));
    utf16.push_back(static_cast<uint8_t>(ch >> 8));
  }
  PutFile(Path("a.tex"), utf16);
  ASSERT_TRUE(Control.LoadFromLatexFile(Path("a.tex"), std::nullopt));
  EXPECT_EQ(Latex(), "\\sqrt{\\alpha}");
  EXPECT_EQ(Control.DocumentEncoding(), TStreamEncoding::seUTF16LE);
  EXPECT_EQ(Control.DocumentFileFormat(), TMathDocumentFileFormat::mdffLaTeX);

  Control.SetModified(true);
  ASSERT_TRUE(Control.CanSaveDefault());
  // Saving takes the name, the format and the encoding from the load, so the file has to start
  // with the same UTF-16 mark again.
  Control.SaveDefault();
  EXPECT_FALSE(Control.Modified());
  const TBytes saved = FileBytes(Path("a.tex"));
  ASSERT_GE(saved.size(), 2u);
  EXPECT_EQ(saved[0], 0xFF);
  EXPECT_EQ(saved[1], 0xFE);
  // Replaced so that the last check reads the formula from the saved file and not from memory.
  Load(u"w");
  ASSERT_TRUE(Control.LoadFromLatexFile(Path("a.tex"), std::nullopt));
  EXPECT_EQ(Latex(), "\\sqrt{\\alpha}");
}

TEST_F(DocumentFilesTest, ExportsNeverChangeModifiedOrTheRememberedFile) {
  Load(u"x^{2}");
  Control.StoreToFile(Path("r.eqx"), true);
  Control.SetModified(true);
  for (auto format : {TMathDocumentExportFormat::mdefNative, TMathDocumentExportFormat::mdefMathMLOffice,
                      TMathDocumentExportFormat::mdefOMML, TMathDocumentExportFormat::medfLaTeXMathJax,
                      TMathDocumentExportFormat::medfPng, TMathDocumentExportFormat::medfSVG}) {
    Control.ExportFile(Path("e.out"), format, std::nullopt);
    // Checked on its own because two empty results would also pass the comparison that follows.
    EXPECT_FALSE(FileBytes(Path("e.out")).empty());
    // The formula is exported a second time for this comparison, so an export must give the same
    // bytes on each run.
    EXPECT_EQ(FileBytes(Path("e.out")), Control.ExportStream(format, std::nullopt));
  }
  EXPECT_TRUE(Control.Modified());
  EXPECT_EQ(Control.DocumentFilename(), Path("r.eqx"));
  EXPECT_EQ(Control.DocumentFileFormat(), TMathDocumentFileFormat::mdffNative);
  // A native export is a whole file that loads.
  TMathEditControlCore reader;
  // A fresh control does the reading, so nothing of the exporting control can help the load
  // succeed.
  ASSERT_TRUE(reader.LoadFromStream(u"", Control.ExportStream(TMathDocumentExportFormat::mdefNative, std::nullopt)));
  EXPECT_EQ(reader.Document().AsLatex(TLatexCompartibleMode::lcmNative, false),
            Control.Document().AsLatex(TLatexCompartibleMode::lcmNative, false));
}

TEST_F(DocumentFilesTest, ClearAllForgetsTheFileAndResetsOnlyWhenAsked) {
  Load(u"a+b");
  Control.StoreToFile(Path("c.eqx"), true);
  Control.EquationProperties().SetFontsizeDouble(30);
  // With false as the first argument the width and inline arguments are ignored: infinite width
  // and inline display are passed, yet the control keeps client width with zoom and display style.
  // The font size of 30 stays as well.
  Control.ClearAll(false, TDocumentWidthType::dwtInfinity, TTeXSize::GetSize(1, TSizeDimension::sdPixel), true);
  EXPECT_EQ(Control.Document().List().Count(), 0);
  EXPECT_TRUE(Control.DocumentFilename().empty());
  EXPECT_EQ(Control.DocumentFileFormat(), TMathDocumentFileFormat::mdffUndefine);
  EXPECT_FALSE(Control.CanSaveDefault());
  EXPECT_EQ(Control.EquationProperties().GetFontsizeDouble(), 30);
  EXPECT_EQ(Control.DocumentWidthType(), TDocumentWidthType::dwtClientWidthZoom);
  EXPECT_FALSE(Control.DisplayInline());

  // With true the passed width type and inline flag are applied and the equation properties are
  // reset. The font size is only checked to differ from 30, so the test does not depend on the
  // default value.
  Control.ClearAll(true, TDocumentWidthType::dwtInfinity, TTeXSize::GetSize(1, TSizeDimension::sdPixel), true);
  EXPECT_NE(Control.EquationProperties().GetFontsizeDouble(), 30);
  EXPECT_EQ(Control.DocumentWidthType(), TDocumentWidthType::dwtInfinity);
  EXPECT_TRUE(Control.DisplayInline());
  EXPECT_EQ(Control.Document().List().GetStyle(), TMathStyle::msTextStyle);
  EXPECT_FALSE(Control.Modified());
}

TEST_F(DocumentFilesTest, LayoutWidthFollowsTheWidthTypeAndTheZoom) {
  struct Case {
    TDocumentWidthType Type;
    double Zoom;
    int32_t Pixels;
    bool Infinite;
  };
  // Client 400, gaps 10 on each side, a custom width of 500 pixels.
  const Case cases[] = {
      {TDocumentWidthType::dwtClientWidth, 2.0, 380, false},
      {TDocumentWidthType::dwtClientWidthZoom, 2.0, 180, false},
      {TDocumentWidthType::dwtClientWidthZoom, 1.0, 380, false},
      {TDocumentWidthType::dwtInfinity, 2.0, 0, true},
      {TDocumentWidthType::dwtCustomSize, 2.0, 500, false},
  };
  // Client width ignores the zoom: 400 - 2 * 10 = 380. The zoomed type divides the client width
  // first and then takes off the unscaled gaps: 400 / 2 - 20 = 180, not (400 - 20) / 2 = 190. An
  // infinite width reports 0 pixels, so callers must look at the flag and not at the number.
  for (const Case& c : cases) {
    Control.SetDocumentWidthType(c.Type);
    View.ZoomValue = c.Zoom;
    // Starts as the opposite of the expected value, so the check passes only if the call really
    // writes it.
    bool infinite = !c.Infinite;
    const TTeXSize width = Control.GetDocumentMaxWidth(infinite);
    EXPECT_TRUE(width.IsEqual(TTeXSize::GetSize(c.Pixels, TSizeDimension::sdPixel))) << static_cast<int>(c.Type);
    EXPECT_EQ(infinite, c.Infinite);
  }
}

TEST_F(DocumentFilesTest, SettingChangesLayOutOnceAndFireOnlyOnRealChanges) {
  std::vector<TEquationProp> events;
  TConnection properties = Control.OnPropertiesChange.Connect([&](TEquationProp p) { events.push_back(p); });
  // Counted from here because setting up the control may already have caused layouts.
  const int layouts = View.Layouts;
  Control.SetDisplayInline(false);  // unchanged
  Control.SetDocumentWidth(Control.DocumentWidth());
  EXPECT_TRUE(events.empty());
  // Between Begin and End the changes are collected: three settings lead to no layout until the
  // end and then to exactly one. The events come once per setting, in the order in which they were
  // set.
  Control.BeginPropertiesUpdate();
  Control.SetDisplayInline(true);
  Control.SetDocumentWidthType(TDocumentWidthType::dwtInfinity);
  Control.EquationProperties().SetFontsizeDouble(22);
  EXPECT_EQ(View.Layouts, layouts);
  Control.EndPropertiesUpdate();
  EXPECT_EQ(View.Layouts, layouts + 1);
  EXPECT_EQ(events, (std::vector<TEquationProp>{TEquationProp::eqStyle, TEquationProp::eqMaxWidth,
                                                TEquationProp::eqFontsize}));
  EXPECT_EQ(Control.Document().List().GetStyle(), TMathStyle::msTextStyle);
  // Changing settings does not count as changing the document, so the modified flag stays down.
  EXPECT_FALSE(Control.Modified());
}

// The native stream of a copy, byte for byte: signature, version 256, the content block
// (type 4, version 256, its size) with the document's data, and the end block.
TEST_F(DocumentFilesTest, CopyCarriesTheNativeClipboardStreamAndPastesBack) {
  // A clipboard in memory keeps the test apart from the system's clipboard and lets it read back
  // the exact bytes stored.
  TMemoryClipboard board;
  Control.SetClipboard(&board);
  Load(u"x");
  Control.Document().Selection().SelectAll();
  ASSERT_TRUE(Control.ExecuteCommand(TMathEditCommand::mecCopy));
  const std::optional<TBytes> native = board.GetData(kClipboardFormatMathEquation);
  ASSERT_TRUE(native.has_value());

  const std::unique_ptr<TMathDocument> copied = Control.Document().SelectionAsDocument();
  // The expected bytes come from the selection as its own document, with the root list prepared by
  // the control. Without this step the comparison would use an unprepared list.
  Control.PrepareRootList(copied->List());
  const TBytes payload = StreamBytes(*copied);
  // The size is written in four bytes, low byte first: 300 would be 2C 01 00 00.
  const auto size = static_cast<uint32_t>(payload.size());
  const TBytes expected =
      Concat({Bytes({0x4B, 0x56, 0x4C, 0x52, 0x00, 0x01, 0x04, 0x00, 0x00, 0x01}),
              Bytes({static_cast<uint8_t>(size), static_cast<uint8_t>(size >> 8), static_cast<uint8_t>(size >> 16),
                     static_cast<uint8_t>(size >> 24)}),
              payload, Bytes({0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00})});
  EXPECT_EQ(*native, expected);

  // Drops the selection so that the paste inserts next to the x. With the x still selected the
  // paste would replace it and the result would be a single x.
  Control.Document().Selection().SetCaretStart(false);
  ASSERT_TRUE(Control.ExecuteCommand(TMathEditCommand::mecPaste));
  EXPECT_EQ(Latex(), "xx");
  EXPECT_TRUE(Control.Modified());
  // Read-only: nothing is pasted.
  Control.SetReadOnly(true);
  EXPECT_FALSE(Control.Clipboard()->CanPaste());
  // The command's result is left unchecked on purpose of this step: what counts is that the
  // formula is still "xx".
  Control.ExecuteCommand(TMathEditCommand::mecPaste);
  EXPECT_EQ(Latex(), "xx");
}

// A bitmap export over the files' size limit raises before the formula is drawn.
TEST_F(DocumentFilesTest, ABitmapExportOverTheLimitRaisesBeforeDrawing) {
  Load(u"\\frac{ab}{cd}");
  // A bitmap at the normal font size gives the measure from which the oversized one is calculated.
  const std::unique_ptr<platform::Image> small = Control.GetDocumentBitmap();
  ASSERT_NE(small, nullptr);
  // The area is a divisor below, so it must not be zero.
  ASSERT_GT(small->Width() * small->Height(), 0);
  // About 100 million pixels at the export's resolution (the limit is 64 million).
  const double scale = std::sqrt(100.0e6 / (static_cast<double>(small->Width()) * small->Height()));
  // Width and height both grow with the font size, so the area grows with its square, which is why
  // the scale is a square root. A bitmap of 200 by 100 pixels would need a factor of about 70.7,
  // turning size 20 into 1414.
  Control.EquationProperties().SetFontsizeDouble(
      static_cast<int32_t>(Control.EquationProperties().GetFontsizeDouble() * scale));
  // The peak never falls, so the difference taken after the exports shows how much memory they
  // added to it.
  const int64_t peak = testing::PeakResidentBytes();
  for (const auto format : {TMathDocumentExportFormat::medfPng, TMathDocumentExportFormat::medfBitmap}) {
    EXPECT_THROW(Control.ExportStream(format, std::nullopt), platform::ImageEncodeError);
  }
  // The bound is 150 MiB. A bitmap of 100 million pixels at four bytes each would need about 400
  // MB, so drawing it before checking the limit would go past the bound.
  EXPECT_LT(testing::PeakResidentBytes() - peak, int64_t{150} << 20);
}

// Whatever the control holds saves to a file that opens again: the fence matching after a
// load or a paste of LaTeX stops before it nests deeper than the native reader reads.
TEST_F(DocumentFilesTest, FencesMatchedInReadTextSaveAndReopen) {
  TMemoryClipboard board;
  Control.SetClipboard(&board);
  // The counts 254, 255 and 256 would show a limit that is off by one, while 200 and 400 lie
  // clearly to either side of them.
  for (const int opening : {200, 254, 255, 256, 400}) {
    std::u16string text = u"\\mleft";
    text.append(static_cast<size_t>(opening), u'(');
    text += u"x";
    // The same text, with many opening fences and no closing one, goes in once as an opened
    // formula and once as a paste, because both ways match the fences.
    for (const bool pasted : {false, true}) {
      SCOPED_TRACE(std::to_string(opening) + (pasted ? " pasted" : " opened"));
      if (pasted) {
        // Removes the formula opened in the previous round, so the paste starts from an empty
        // document. The control's own settings are passed along unchanged.
        Control.ClearAll(false, Control.DocumentWidthType(), Control.DocumentWidth(), Control.DisplayInline());
        TClipboardContents contents;
        contents.Text = text;
        board.SetContents(std::move(contents));
        ASSERT_TRUE(Control.ExecuteCommand(TMathEditCommand::mecPaste));
      } else {
        ASSERT_TRUE(Control.LoadFromLatex(u"", text, std::nullopt));
      }
      // Taken before saving, so the reopened file is compared with what the control held and not
      // with the source text, which the matching may have changed.
      const std::u16string formula = Control.Document().AsLatex(TLatexCompartibleMode::lcmNative, false);
      ASSERT_NO_THROW(Control.StoreToFile(Path("deep.eqx"), false));
      TMathEditControlCore reader;
      // The outer check ends the test if loading raises, and the inner one reports a load that
      // returns false.
      ASSERT_NO_THROW(EXPECT_TRUE(reader.LoadFromFile(Path("deep.eqx"))));
      EXPECT_EQ(reader.Document().AsLatex(TLatexCompartibleMode::lcmNative, false), formula);
      // A copy pastes into another control.
      Control.Document().Selection().SelectAll();
      ASSERT_TRUE(Control.ExecuteCommand(TMathEditCommand::mecCopy));
      // A fresh control on the same clipboard has to read the native data that the first one
      // wrote. Only the success of the paste is checked here, not the resulting formula.
      TMathEditControlCore other;
      other.SetClipboard(&board);
      EXPECT_TRUE(other.ExecuteCommand(TMathEditCommand::mecPaste));
    }
  }
}

}  // namespace
}  // namespace formulant
