/*
 * Checks the native binary form of an equation: what StoreToStream writes and what LoadFromStream
 * accepts, passes over or refuses. A stream is a short head followed by blocks, each with a header
 * that gives its type and payload size, up to an end block. BlocksOf walks a good stream and
 * yields the offsets at which tests splice in or damage bytes. The altered stream is then loaded
 * into an equation, whose text, properties and events are compared with what was there before or
 * with the source.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "atoms/core/documents.h"
#include "formats/container/native_container.h"
#include "formats/latex/latex_parser.h"
#include "foundations/text/math_error.h"
#include "glimmet/core/math_equation.h"
#include "glimmet/core/single_content.h"
#include "tests/glimmet/glimmet_test_util.h"
#include "tests/support/bytes.h"
#include "tests/support/formula_with_selection.h"
#include "tests/support/text.h"

namespace formulant {
namespace {

using testing::Bytes;
using testing::Concat;
using testing::EquationOf;
using testing::U8;

// Bytes before the first block: the four of the signature and two more.
constexpr size_t kHeadSize = 6;

// Takes the type as a number so that tests can write types which the loader doesn't know. The size
// counts the payload alone, without the header.
TBytes Header(int type, int32_t size) {
  TMathWriter w;
  TMathBlockRecord::Create(static_cast<TMathBlockType>(type), size).Write(w);
  return w.TakeBytes();
}

// Only the length is used: the damaged-stream test cuts this many bytes off the tail to drop the
// end block.
const TBytes kEnd = Bytes({0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00});

// Offsets of the blocks of a stream (after the head), with their headers.
std::vector<std::pair<size_t, TMathBlockRecord>> BlocksOf(const TBytes& stream) {
  std::vector<std::pair<size_t, TMathBlockRecord>> blocks;
  TMathReader reader(stream);
  reader.Skip(kHeadSize);
  for (;;) {
    // Taken before the header is read, so the offset points at the header and not at the payload.
    const size_t at = reader.Position();
    const TMathBlockRecord block = TMathBlockRecord::Read(reader);
    // The end block is recorded before the loop stops, so it counts: a plain formula gives three
    // blocks, properties, content and end.
    blocks.push_back({at, block});
    if (block.BlockType == TMathBlockType::mbtEndData) break;
    // Moves past the payload, whose first bytes would otherwise be read as the next header.
    reader.Skip(static_cast<size_t>(block.Size));
  }
  return blocks;
}

// A state of the equation that a failed load must keep.
struct TKeptState {
  std::u16string Text;
  std::u16string Latex;
  int32_t FontsizeDouble;
  bool DisplayInline;
  bool InfinityWidth;
  // The default comparison covers every member, so a field added here is compared without further
  // code, provided StateOf fills it in the order of declaration.
  bool operator==(const TKeptState&) const = default;
};

TKeptState StateOf(const TMathEquation& e) {
  return {e.Text(), e.AsLatex(TLatexCompartibleMode::lcmNative), e.Properties().GetFontsizeDouble(),
          e.DisplayInline(), e.InfinityWidth()};
}

TEST(EquationStream, RoundTripKeepsFormulaPropertiesAndWidth) {
  struct Case {
    const char16_t* latex;
    bool multiline;
  } cases[] = {{u"x^{2}+\\frac{a}{b}", false}, {u"a=b\r\nc\\sqrt{d}", true}};
  for (const Case& c : cases) {
    auto source = EquationOf(c.latex);
    source->Properties().SetFontsizeDouble(31);
    source->SetDisplayInline(true);
    source->SetInfinityWidth(false);
    // 321 differs from the default of 500 pixels, so a target that kept its own width would fail.
    source->SetMaxWidth(TTeXSize::GetSize(321, TSizeDimension::sdPixel));
    const TBytes stream = source->StoreToStream();

    TMathEquation target;
    target.LoadFromStream(stream);
    EXPECT_EQ(target.IsMultiline(), c.multiline) << U8(c.latex);
    EXPECT_EQ(U8(target.Text()), U8(source->Text()));
    EXPECT_EQ(U8(target.AsLatex(TLatexCompartibleMode::lcmNative)), U8(source->AsLatex(TLatexCompartibleMode::lcmNative)));
    EXPECT_EQ(target.Properties().GetFontsizeDouble(), 31);
    EXPECT_TRUE(target.DisplayInline());
    EXPECT_FALSE(target.InfinityWidth());
    EXPECT_TRUE(target.MaxWidth().IsEqual(source->MaxWidth()));
    // Comparing the bytes also catches differences that the getters above don't show.
    EXPECT_EQ(target.StoreToStream(), stream) << "a stream read back is written byte for byte";
  }
}

TEST(EquationStream, SingleFormulaIsTheEditorFileLayout) {
  auto equation = EquationOf(u"\\sum_{i}x_{i}");
  equation->SetInfinityWidth(false);
  const auto& content = dynamic_cast<const TMathSingleContent&>(*equation->GetContent());
  // The file is built from the parts directly, without the equation's own writer, so the two ways
  // of storing a single formula must stay identical to the byte.
  const TBytes editorFile = StoreNativeFile(equation->Properties(),
                                            {equation->InfinityWidth(), equation->MaxWidth(), equation->DisplayInline()},
                                            content.Document());
  EXPECT_EQ(equation->StoreToStream(), editorFile);
}

TEST(EquationStream, BlocksAndSizesFollowTheContent) {
  auto single = EquationOf(u"x");
  auto blocks = BlocksOf(single->StoreToStream());
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[0].second.BlockType, TMathBlockType::mbtProperties);
  EXPECT_EQ(blocks[1].second.BlockType, TMathBlockType::mbtSingleContent);
  // The size in the header has to be what SizeOfData foretells, since a reader finds the next
  // block by it.
  EXPECT_EQ(static_cast<size_t>(blocks[1].second.Size), single->GetContent()->SizeOfData());

  auto multiple = EquationOf(u"x\ny");
  multiple->SetStoreProperties(false);
  blocks = BlocksOf(multiple->StoreToStream());
  ASSERT_EQ(blocks.size(), 2u);
  // With the properties left out, the content block starts right after the head, at offset 6.
  EXPECT_EQ(blocks[0].first, kHeadSize) << "no properties block";
  EXPECT_EQ(blocks[0].second.BlockType, TMathBlockType::mbtParaContent);
  EXPECT_EQ(static_cast<size_t>(blocks[0].second.Size), multiple->GetContent()->SizeOfData());
}

TEST(EquationStream, WithoutPropertiesBlockTheCurrentPropertiesStay) {
  auto source = EquationOf(u"y");
  source->Properties().SetFontsizeDouble(40);
  source->SetStoreProperties(false);
  auto target = EquationOf(u"x");
  target->Properties().SetFontsizeDouble(26);
  target->SetDisplayInline(true);
  target->LoadFromStream(source->StoreToStream());
  EXPECT_EQ(U8(target->Text()), "y");
  // The source was set to 40, but its stream doesn't carry that, so the target keeps its own 26.
  EXPECT_EQ(target->Properties().GetFontsizeDouble(), 26);
  EXPECT_TRUE(target->DisplayInline());
}

TEST(EquationStream, ReadsEditorFilesWhoseContentCarriesTheSelection) {
  TMathDocument document;
  ReadLatexInto(u"\\frac{1}{2}", document.List());
  // Parsing fills the list of atoms; the source text is set by its own call, and it is the text
  // that is read back from the equation below.
  document.SetText(u"\\frac{1}{2}");
  // The content block then holds the selection as well as the formula, and loading must cope with
  // the extra data.
  const testing::TFormulaWithSelection withSelection(document);
  TEquationProperties properties;
  properties.SetFontsizeDouble(28);
  const TBytes file = StoreNativeFile(properties, {true, TTeXSize::GetSize(100, TSizeDimension::sdPixel), true},
                                      withSelection);
  TMathEquation equation;
  equation.LoadFromStream(file);
  EXPECT_EQ(U8(equation.Text()), "\\frac{1}{2}");
  EXPECT_EQ(equation.Properties().GetFontsizeDouble(), 28);
  EXPECT_TRUE(equation.DisplayInline());
}

TEST(EquationStream, UnknownBlocksArePassedOverOrHandedToTheHandler) {
  auto source = EquationOf(u"z");
  const TBytes stream = source->StoreToStream();
  const TBytes unknown = Concat(Header(3, 5), Bytes({1, 2, 3, 4, 5}));
  // The unknown block stands between the properties and the content block.
  const size_t contentAt = BlocksOf(stream)[1].first;
  TBytes withUnknown(stream.begin(), stream.begin() + static_cast<long>(contentAt));
  withUnknown.insert(withUnknown.end(), unknown.begin(), unknown.end());
  withUnknown.insert(withUnknown.end(), stream.begin() + static_cast<long>(contentAt), stream.end());

  TMathEquation passed;
  // Without a handler the size in the header is enough to step over the block and reach the
  // content.
  passed.LoadFromStream(withUnknown);
  EXPECT_EQ(U8(passed.Text()), "z");

  TMathEquation handled;
  std::vector<uint8_t> seen;
  int seenType = -1;
  handled.OnReadUnknownBlock = [&](TMathEquation&, TMathReader& payload, const TMathBlockRecord& block) {
    seenType = static_cast<int>(block.BlockType);
    // The reader given to the handler ends with the payload: Remaining() is 5 here, although the
    // content and end blocks still follow in the stream.
    seen.resize(payload.Remaining());
    payload.ReadBytes(seen.data(), seen.size());
  };
  handled.LoadFromStream(withUnknown);
  EXPECT_EQ(seenType, 3);
  EXPECT_EQ(seen, Bytes({1, 2, 3, 4, 5}));
  EXPECT_EQ(U8(handled.Text()), "z");
}

TEST(EquationStream, AdditionalBlocksAreWrittenBeforeTheEnd) {
  auto equation = EquationOf(u"z");
  TConnection writing = equation->OnWriteAdditionalBlock.Connect([](const TMathEquation&, TMathWriter& w) {
    // The listener writes header and payload itself, so the size of 1 must match the single byte
    // that follows, or BlocksOf would lose its place in the stream.
    TMathBlockRecord::Create(static_cast<TMathBlockType>(9), 1).Write(w);
    w.WriteUInt8(7);
  });
  const auto blocks = BlocksOf(equation->StoreToStream());
  ASSERT_EQ(blocks.size(), 4u);
  EXPECT_EQ(static_cast<int>(blocks[2].second.BlockType), 9);
  EXPECT_EQ(blocks[3].second.BlockType, TMathBlockType::mbtEndData);
}

// Every listener writes its blocks, in the order they connected; a disconnected one none.
TEST(EquationStream, EveryWriterOfAdditionalBlocksAddsItsOwn) {
  auto equation = EquationOf(u"z");
  auto writer = [](int AType) {
    // The type is captured by value because the returned function is called long after writer()
    // has ended.
    return [AType](const TMathEquation&, TMathWriter& w) {
      TMathBlockRecord::Create(static_cast<TMathBlockType>(AType), 1).Write(w);
      w.WriteUInt8(static_cast<uint8_t>(AType));
    };
  };
  TConnection first = equation->OnWriteAdditionalBlock.Connect(writer(9));
  TConnection second = equation->OnWriteAdditionalBlock.Connect(writer(11));
  auto blocks = BlocksOf(equation->StoreToStream());
  ASSERT_EQ(blocks.size(), 5u);
  EXPECT_EQ(static_cast<int>(blocks[2].second.BlockType), 9);
  EXPECT_EQ(static_cast<int>(blocks[3].second.BlockType), 11);
  first.Disconnect();
  blocks = BlocksOf(equation->StoreToStream());
  ASSERT_EQ(blocks.size(), 4u);
  // With the first listener gone, block 11 moves up from place 3 to place 2, directly behind the
  // content.
  EXPECT_EQ(static_cast<int>(blocks[2].second.BlockType), 11);
  EXPECT_EQ(blocks[3].second.BlockType, TMathBlockType::mbtEndData);
}

// Each row breaks a good stream in one way, and each must raise EMathReadException, leave the
// equation as it was and fire no change event. The stream holds a formula, font size and display
// mode that differ from those of the equation it is loaded into, so anything taken over from it
// would show.
TEST(EquationStream, DamagedStreamsRaiseAndChangeNothing) {
  auto other = EquationOf(u"\\sqrt{q}");
  other->Properties().SetFontsizeDouble(44);
  other->SetDisplayInline(true);
  const TBytes good = other->StoreToStream();
  const auto blocks = BlocksOf(good);
  const size_t contentAt = blocks[1].first;
  const int32_t contentSize = blocks[1].second.Size;

  auto withSize = [&](int32_t size) {
    TBytes b = good;
    // Overwrites the size field, which starts 4 bytes into the block header, lowest byte first:
    // 300, or 0x12C, is written as 2C 01 00 00. The cast to unsigned comes before the shift, so -8
    // becomes F8 FF FF FF.
    for (int i = 0; i < 4; ++i) b[contentAt + 4 + i] = static_cast<uint8_t>(static_cast<uint32_t>(size) >> (8 * i));
    return b;
  };
  struct Case {
    const char* name;
    TBytes stream;
  } cases[] = {
      {"wrong signature", Concat(Bytes({'K', 'V', 'L', 'X'}), TBytes(good.begin() + 4, good.end()))},
      {"signature only", Bytes({'K', 'V', 'L', 'R'})},
      {"negative block size", withSize(-8)},
      {"block size past the end", withSize(static_cast<int32_t>(good.size()))},
      {"block size short of the content", withSize(contentSize - 3)},
      {"content damaged", [&] {
         TBytes b = good;
         // The payload starts 8 bytes after the start of the block, so the header stays valid and
         // the failure has to come from reading the content.
         for (int32_t i = 0; i < contentSize; ++i) b[contentAt + 8 + static_cast<size_t>(i)] = 0xEE;
         return b;
       }()},
      {"no end block", TBytes(good.begin(), good.end() - static_cast<long>(kEnd.size()))},
      {"only a head", TBytes(good.begin(), good.begin() + kHeadSize)},
  };
  for (const Case& c : cases) {
    auto equation = EquationOf(u"a+b");
    equation->Properties().SetFontsizeDouble(22);
    int changes = 0;
    TConnection counted = equation->OnChange.Connect([&](TMathEquation&) { ++changes; });
    // Taken after the font size is set, so the snapshot holds the 22 that must survive.
    const TKeptState before = StateOf(*equation);
    EXPECT_THROW(equation->LoadFromStream(c.stream), EMathReadException) << c.name;
    EXPECT_EQ(StateOf(*equation), before) << c.name;
    EXPECT_EQ(changes, 0) << c.name;
  }
}

TEST(EquationStream, FilesRoundTrip) {
  const std::string path = ::testing::TempDir() + "glimmet_equation_test.eqx";
  auto source = EquationOf(u"e^{i\\pi}");
  source->StoreToFile(path);
  TMathEquation target;
  target.LoadFromFile(path);
  EXPECT_EQ(U8(target.Text()), "e^{i\\pi}");
  // EXPECT_EQ lets the test run on after a mismatch, so the file is removed in that case too.
  std::remove(path.c_str());
}

}  // namespace
}  // namespace formulant
