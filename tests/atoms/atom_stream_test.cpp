/*
 * Checks the binary record of an atom: a presence flag, the class tag, the base data, and whatever
 * the class adds after it. Most tests build an atom, store it, load the bytes through the factory
 * found by the tag, and store the result again, expecting identical bytes and a measured size
 * equal to the written one. Others assemble or damage records by hand and expect a read exception.
 * The class registry must hold the test kinds before any of their records can be loaded, which the
 * fixture sees to.
 */
#include "atoms/core/atom_stream.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "atoms/core/documents.h"
#include "atoms/core/math_atom.h"
#include "foundations/text/math_error.h"
#include "tests/support/atom_records.h"
#include "tests/support/test_kinds.h"

namespace formulant {
namespace {

using testing::Char;
using testing::TTestCharAtom;
using testing::TTestListAtom;

using testing::Bytes;
using testing::ReadError;
using testing::Store;

// Reads one atom from the bytes, null if the record says so. By default leftover bytes fail the
// test, which catches a reader that stops short of what the writer wrote. Tests that expect an
// exception pass false, since the end of the stream does not matter there.
std::unique_ptr<TMathAtom> Load(const TBytes& bytes, bool wholeStream = true) {
  TMathReader r(bytes);
  std::unique_ptr<TMathAtom> atom = LoadAtom(r);
  if (wholeStream) {
    EXPECT_TRUE(r.AtEnd()) << "the record is read to its end";
  }
  return atom;
}

// Registration runs before each test, so it has to tolerate being repeated. Without it the tags of
// the test list and test character would raise as unknown.
class AtomStream : public ::testing::Test {
 protected:
  void SetUp() override { testing::RegisterTestAtomClasses(); }
};

// The base data of an atom with every Parent flag set, default size, no extras, no scripts.
const TBytes kDefaultBaseData = Bytes({
    0x00, 0x01,              // version word 256
    0x08, 0x08, 0x08, 0x08,  // four absent scripts
    0x08,                    // AlignScripts False
    0x09,                    // SamePreAlign True
    0x00,                    // Limits mlpDefault
    0x00,                    // DelimiterClass dcNotDefine
    0x09, 0x09,              // ParentStyle, ParentAlign
    0x09, 0x09, 0x09,        // ParentColor, ParentHyperlinkColor, ParentBackground
    0x09,                    // ParentFontname
    0x09,                    // DefaultSize
    0x00,                    // no link, tool tip or status line
});

TEST_F(AtomStream, ADefaultAtomIsEighteenBytesOfBaseData) {
  TMathAtom atom;
  TMathWriter w;
  atom.StoreData(w);
  EXPECT_EQ(w.Bytes(), kDefaultBaseData);
  EXPECT_EQ(atom.SizeOfData(), 18u);

  // The envelope is the presence flag 0x09, the string type 0x06, the length 3 and the three
  // letters. With the 18 bytes of base data the whole record takes 24 bytes.
  TBytes record = Bytes({0x09, 0x06, 0x03, 'a', 't', 'm'});
  record.insert(record.end(), kDefaultBaseData.begin(), kDefaultBaseData.end());
  EXPECT_EQ(Store(&atom), record);
  EXPECT_EQ(SizeOfAtom(&atom), record.size());

  // A null atom is just the flag 0x08, with no tag or data after it, and loads back as null.
  EXPECT_EQ(Store(nullptr), Bytes({0x08}));
  EXPECT_EQ(SizeOfAtom(nullptr), 1u);
  EXPECT_EQ(Load(Bytes({0x08})), nullptr);
}

TEST_F(AtomStream, LoadDataReturnsTheVersionWordUnchecked) {
  TBytes data = kDefaultBaseData;
  // The low byte comes first, so 0x34 followed by 0x12 is read as 0x1234. The value differs from
  // the usual 256, and the loader hands it to the caller instead of raising.
  data[0] = 0x34;
  data[1] = 0x12;
  TMathAtom atom;
  TMathReader r(data);
  EXPECT_EQ(atom.LoadData(r), 0x1234);
}

TEST_F(AtomStream, ACustomSizeWritesTheSizeByteTheDoubleAndTheDimension) {
  TMathAtom atom;
  atom.SetAtomSize(TMathSize::msCustom, TMathSizeEx::GetSizeEx(1.5, TSizeDimension::sdPoint));
  TMathWriter w;
  atom.StoreData(w);
  const TBytes& b = w.Bytes();
  // DefaultSize False at offset 16, then the size fields.
  const TBytes expected = Bytes({0x08, 13, 0x15, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F, 0x00, 0x00});
  // A custom size adds 11 bytes: the size 13, the byte 0x15, the eight bytes of the double and the
  // dimension. The 1.5 ends in 0xF8, 0x3F because its bytes are stored lowest first. The final
  // zero is the property byte, moved from offset 17 to 28.
  ASSERT_EQ(b.size(), 18u + 11u);
  EXPECT_EQ(TBytes(b.begin() + 16, b.end()), expected);

  TMathAtom named;
  // The 1.5 points passed along with a named size are not written: only the size byte 9 stands
  // between the DefaultSize flag and the property byte.
  named.SetAtomSize(TMathSize::msLarge2, TMathSizeEx::GetSizeEx(1.5, TSizeDimension::sdPoint));
  TMathWriter w2;
  named.StoreData(w2);
  EXPECT_EQ(TBytes(w2.Bytes().begin() + 16, w2.Bytes().end()), Bytes({0x08, 9, 0x00}));
}

// ---- round trips ----

TEST_F(AtomStream, EveryOptionalFieldSurvivesARoundTrip) {
  using Setup = std::function<void(TMathAtom&)>;
  using Check = std::function<void(const TMathAtom&)>;
  // One optional field or group of fields: setup changes a fresh atom, and check inspects the atom
  // read back from its record, never the one that was set up.
  struct Case {
    const char* name;
    Setup setup;
    Check check;
  };
  const Case cases[] = {
      {"superscript", [](TMathAtom& a) { a.AddSuperscript(Char('s')); },
       [](const TMathAtom& a) { EXPECT_EQ(a.GetSuperscript()->GetCharCode(), uint32_t{'s'}); }},
      {"subscript", [](TMathAtom& a) { a.AddSubscript(Char('b')); },
       [](const TMathAtom& a) { EXPECT_EQ(a.GetSubscript()->GetOwner(), &a); }},
      {"pre-superscript", [](TMathAtom& a) { a.AddPreSuperscript(Char(0x1D44E)); },
       [](const TMathAtom& a) { EXPECT_EQ(a.GetPreSuperscript()->GetCharCode(), 0x1D44Eu); }},
      {"pre-subscript of a list",
       [](TMathAtom& a) {
         auto list = std::make_unique<TTestListAtom>();
         list->AddItem(Char('1'));
         list->AddItem(Char('2'));
         a.AddPreSubscript(std::move(list));
       },
       [](const TMathAtom& a) { EXPECT_EQ(a.GetPreSubscript()->GetChildCount(TMathChildType::mctItem), 2); }},
      {"script flags",
       [](TMathAtom& a) {
         // Each value here is the opposite of, or differs from, the one in the default base data,
         // so a field the reader skipped would show its default and fail.
         a.SetAlignScripts(true);
         a.SetSamePreAlign(false);
         a.SetLimits(TMathLimitsPosition::mlpOver);
         a.SetStretchDelimiter(TDelimiterClass::dcRight);
       },
       [](const TMathAtom& a) {
         EXPECT_TRUE(a.AlignScripts());
         EXPECT_FALSE(a.SamePreAlign());
         EXPECT_EQ(a.Limits(), TMathLimitsPosition::mlpOver);
         EXPECT_EQ(a.GetDelimiterClass(), TDelimiterClass::dcRight);
       }},
      {"style and alignment",
       [](TMathAtom& a) {
         // The parent flag has to be off for the style to reach the stream, since an inherited
         // style is not written. The alignment below is handled the same way.
         a.SetParentStyle(false);
         a.SetStyle(TMathStyle::msScriptScriptStyleCramped);
         a.SetParentAlign(false);
         a.SetAlign(TAtomAlign::aaRight);
       },
       [](const TMathAtom& a) {
         EXPECT_EQ(a.GetStyle(), TMathStyle::msScriptScriptStyleCramped);
         EXPECT_EQ(a.GetAlign(), TAtomAlign::aaRight);
       }},
      {"colours",
       [](TMathAtom& a) {
         a.SetParentColor(false);
         a.SetColor(0x00123456);
         a.SetParentHyperlinkColor(false);
         // A colour with its top bit set must come back with all 32 bits.
         a.SetHyperlinkColor(static_cast<TColor>(0xFF00000D));
         a.SetParentBackground(false);
         a.SetBackground(clNone);
       },
       [](const TMathAtom& a) {
         EXPECT_EQ(a.Color(), 0x00123456);
         EXPECT_EQ(a.HyperlinkColor(), static_cast<TColor>(0xFF00000D));
         // The background set here equals the constructor's value, so the colour alone would prove
         // nothing; the cleared parent flag shows that the field was read.
         EXPECT_FALSE(a.ParentBackground());
         EXPECT_EQ(a.Background(), clNone);
       }},
      {"ASCII font name", [](TMathAtom& a) { a.SetFontname(u"Cambria Math"); },
       [](const TMathAtom& a) { EXPECT_EQ(a.Fontname(), u"Cambria Math"); }},
      {"font name beyond ASCII", [](TMathAtom& a) { a.SetFontname(u"\u0428\u0440\u0438\u0444\u0442"); },
       [](const TMathAtom& a) { EXPECT_EQ(a.Fontname(), u"\u0428\u0440\u0438\u0444\u0442"); }},
      {"empty font name", [](TMathAtom& a) { a.SetFontname(u""); },
       [](const TMathAtom& a) { EXPECT_FALSE(a.ParentFontname()); }},
      {"named size", [](TMathAtom& a) { a.SetAtomSize(TMathSize::msTiny1, {}); },
       [](const TMathAtom& a) { EXPECT_EQ(a.GetAtomSize(), TMathSize::msTiny1); }},
      {"custom size", [](TMathAtom& a) { a.SetAtomSize(TMathSize::msCustom, TMathSizeEx::GetSizeEx(-0.25, TSizeDimension::sdPixel)); },
       [](const TMathAtom& a) {
         // Exact equality is right for this double: -0.25 is a power of two with a sign, and its
         // bytes are copied without conversion to text.
         EXPECT_EQ(a.GetAtomSizeEx().Value, -0.25);
         EXPECT_EQ(a.GetAtomSizeEx().Dimension, TSizeDimension::sdPixel);
       }},
      {"hyperlink", [](TMathAtom& a) { a.SetHyperlink(u"https://example.org/?a=1&b=\u00E9"); },
       [](const TMathAtom& a) { EXPECT_EQ(a.GetHyperlink(), u"https://example.org/?a=1&b=\u00E9"); }},
      {"tool tip text", [](TMathAtom& a) { a.SetTooltip(std::u16string(300, u't')); },
       [](const TMathAtom& a) { EXPECT_EQ(a.GetTooltip(), std::u16string(300, u't')); }},
      {"tool tip formula",
       [](TMathAtom& a) {
         auto f = Char('f');
         f->AddSubscript(Char('g'));
         a.AddTooltipMath(std::move(f));
       },
       [](const TMathAtom& a) {
         // A fatal assertion inside a lambda leaves only the lambda. It keeps the next lines from
         // following a null pointer, while the loop goes on with the remaining checks.
         ASSERT_NE(a.GetTooltipMath(), nullptr);
         EXPECT_EQ(a.GetTooltipMath()->GetSubscript()->GetCharCode(), uint32_t{'g'});
         // Unlike a script, whose owner is the atom that carries it, a tool tip formula has no
         // owner, and loading must keep it that way.
         EXPECT_EQ(a.GetTooltipMath()->GetOwner(), nullptr);
       }},
      {"text and formula tool tips together",
       [](TMathAtom& a) {
         a.AddTooltipMath(Char('f'));
         // Adds a text beside the formula. Both property bits must be found after loading, so
         // reading one tool tip may not displace the other.
         a.SetRootProperty(TMathAtomRootProperty::mrpTooltip, false,
                           {TRootPropertyPart::rppUseParent, TRootPropertyPart::rppValue}, TextToBytes(u"both"));
       },
       [](const TMathAtom& a) {
         EXPECT_TRUE(a.GetProperties().Contains(TMathAtomProperty::mapTooltip));
         EXPECT_TRUE(a.GetProperties().Contains(TMathAtomProperty::mapTooltipMath));
         EXPECT_EQ(a.GetTooltip(), u"both");
         EXPECT_NE(a.GetTooltipMath(), nullptr);
       }},
      {"formula tool tip flag without a formula",
       [](TMathAtom& a) {
         a.SetHyperlink(u"x");
         a.AddTooltipMath(Char('f'));
         // Takes the formula away but leaves its property bit set. The reader therefore has to
         // accept the bit with a null formula.
         a.AddTooltipMathEx(nullptr);
       },
       [](const TMathAtom& a) {
         EXPECT_TRUE(a.GetProperties().Contains(TMathAtomProperty::mapTooltipMath));
         EXPECT_EQ(a.GetTooltipMath(), nullptr);
       }},
      {"status line", [](TMathAtom& a) { a.SetStatusLine(u"status"); },
       [](const TMathAtom& a) { EXPECT_EQ(a.GetStatusLine(), u"status"); }},
  };
  // Same class and code point as the atom of every case, so any difference in bytes comes from the
  // setup alone.
  const TTestCharAtom plain(nullptr, 'q');
  const TBytes plainBytes = Store(&plain);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTestCharAtom atom(nullptr, 'q');
    c.setup(atom);
    const TBytes bytes = Store(&atom);
    EXPECT_EQ(SizeOfAtom(&atom), bytes.size());
    // Guards against an empty success: if a setup changed nothing in the record, the later
    // comparisons could pass without testing the field.
    EXPECT_NE(bytes, plainBytes) << "the field was written";
    std::unique_ptr<TMathAtom> loaded = Load(bytes);
    ASSERT_NE(loaded, nullptr);
    // The record must produce the class its tag names, not merely some atom with the right base
    // data.
    ASSERT_NE(dynamic_cast<TTestCharAtom*>(loaded.get()), nullptr);
    EXPECT_EQ(loaded->GetCharCode(), uint32_t{'q'});
    c.check(*loaded);
    // Storing the loaded atom again covers fields the case's own check does not look at, since any
    // value lost or altered in loading changes the bytes.
    EXPECT_EQ(Store(loaded.get()), bytes);
    EXPECT_EQ(SizeOfAtom(loaded.get()), bytes.size());
  }
}

TEST_F(AtomStream, FieldsTheStreamLeavesOutKeepTheConstructorsValues) {
  TMathAtom src;
  src.SetStyle(TMathStyle::msScriptStyle);      // not written: the style is inherited
  src.SetHyperlink(u"gone");
  src.SetHyperlink(u"");                        // bit cleared, text empty
  std::unique_ptr<TMathAtom> loaded = Load(Store(&src));
  // The source held a script style, yet the loaded atom has the display style: a value left out of
  // the stream cannot be carried over, even if it was set.
  EXPECT_EQ(loaded->Style(), TMathStyle::msDisplayStyle);
  EXPECT_EQ(loaded->HyperlinkColor(), 0xFF0000);
  EXPECT_EQ(loaded->Background(), clNone);
}

// ---- tags ----

TEST_F(AtomStream, TagsAreMatchedWithoutCaseAndUnknownTagsRaise) {
  struct Case {
    const char16_t* tag;
    const char* kind;  // nullptr for an unknown tag
  };
  const Case cases[] = {
      {u"atm", "base"}, {u"ATM", "base"}, {u"aTm", "base"}, {u"XLS", "list"}, {u"xls", "list"},
      {u"xyz", nullptr}, {u"", nullptr},  {u"atmx", nullptr}, {u"at", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind ? c.kind : "unknown"));
    TMathWriter w;
    // The record is assembled by hand because storing an atom would write the class's own spelling
    // of the tag.
    w.WriteBoolean(true);
    w.WriteString(c.tag);
    TBytes tail = kDefaultBaseData;
    w.WriteBytes(tail.data(), tail.size());
    // A list reads an item count after the base data, so without this zero its record would end
    // too early.
    if (c.kind && std::string(c.kind) == "list") w.WriteInteger(0);
    TBytes bytes = w.TakeBytes();
    if (!c.kind) {
      EXPECT_EQ(ReadError(bytes), u"Atom class on stream differs from object's class.");
      continue;
    }
    std::unique_ptr<TMathAtom> atom = Load(bytes);
    ASSERT_NE(atom, nullptr);
    // The list is recognised by a cast, the base class by its exact type: a cast to TMathAtom
    // would succeed for a list as well.
    if (std::string(c.kind) == "list")
      EXPECT_NE(dynamic_cast<TTestListAtom*>(atom.get()), nullptr);
    else
      EXPECT_EQ(typeid(*atom), typeid(TMathAtom));
    // Written back with the class's own tag.
    TBytes again = Store(atom.get());
    // Index 3 is the first letter of the tag, after the flag, the string type and the length. A
    // record read with "ATM" or "XLS" is thus written back in lower case.
    EXPECT_EQ(again[3], c.kind == std::string("list") ? 'x' : 'a');
  }
}

// ---- nesting depth ----

std::unique_ptr<TMathAtom> Chain(int depth, bool viaToolTip = false) {
  // Builds a single line of atoms in which depth counts the top one, so the loop adds depth - 1
  // more. The raw pointer to the newest atom stays valid after the move, because the atom above it
  // now owns it.
  std::unique_ptr<TMathAtom> top = Char('0');
  TMathAtom* last = top.get();
  for (int i = 1; i < depth; ++i) {
    auto next = Char('0' + i % 10);
    TMathAtom* raw = next.get();
    // Odd steps hang in a tool tip and even ones in a superscript. For depth 3, the second atom is
    // the first one's tool tip and the third is the second one's superscript, so both routes count
    // towards one depth.
    if (viaToolTip && i % 2)
      last->AddTooltipMath(std::move(next));
    else
      last->AddSuperscript(std::move(next));
    last = raw;
  }
  return top;
}

TEST_F(AtomStream, NestingUpToTheLimitReadsAndWalksSafely) {
  std::unique_ptr<TMathAtom> deep = Chain(kMaxAtomNestingDepth);
  const TBytes bytes = Store(deep.get());
  EXPECT_EQ(SizeOfAtom(deep.get()), bytes.size());
  std::unique_ptr<TMathAtom> loaded = Load(bytes);
  ASSERT_NE(loaded, nullptr);
  std::vector<TMathAtom*> all;
  loaded->CollectAtoms(all);
  // CollectAtoms leaves out the atom it is called on, hence one less than the depth.
  EXPECT_EQ(all.size(), static_cast<size_t>(kMaxAtomNestingDepth - 1));
  // Superscripts step the inherited style down, and at the deepest atom it has settled at
  // script-script.
  EXPECT_EQ(all.back()->GetStyle(), TMathStyle::msScriptScriptStyle);
  std::unique_ptr<TMathAtom> clone = TMathAtom::CloneWithoutOwner(loaded.get());
  EXPECT_EQ(Store(clone.get()), bytes);
  int count = 0;
  // The comma expression counts the atom and then returns false, which lets the walk continue.
  // This walk includes the top atom, so its total is the full depth.
  clone->IterateAtomsBottomUp([&](TMathAtom*) { return ++count, false; });
  EXPECT_EQ(count, kMaxAtomNestingDepth);
  // These two have no result to compare; they are here to run through a tree of the greatest
  // depth.
  clone->Normalize(false);
  clone->FreeInfos();
}

// The height a tree is measured at is the depth the reader counts: a document one level too
// deep is refused when it is stored, not written to be refused when it is read.
TEST_F(AtomStream, NestingHeightIsTheReadersDepthAndADocumentTooDeepIsNotWritten) {
  for (bool viaToolTip : {false, true}) {
    for (int depth : {1, 2, 7, kMaxAtomNestingDepth, kMaxAtomNestingDepth + 1}) {
      SCOPED_TRACE(std::to_string(depth) + (viaToolTip ? " via tooltips" : ""));
      std::unique_ptr<TMathAtom> chain = Chain(depth, viaToolTip);
      EXPECT_EQ(NestingHeight(*chain), depth);
      // Storing a bare atom does not apply the limit, which is how a record too deep for the
      // reader can be made at all. Only the document refuses to write.
      const TBytes bytes = Store(chain.get());
      if (depth <= kMaxAtomNestingDepth)
        EXPECT_NO_THROW(Load(bytes));
      else
        EXPECT_EQ(ReadError(bytes), u"Formula is nested too deeply");
      // As the only item of a document's root list, one level deeper.
      TMathDocument document;
      document.List().AddAtom(std::move(chain));
      // The root list is level 1, so its item is at level 2. A chain of exactly the maximum depth
      // therefore loads as an atom but is too deep inside a document.
      EXPECT_EQ(NestingLevel(*document.List().Item(0)), 2);
      TMathWriter writer;
      if (depth + 1 <= kMaxAtomNestingDepth) {
        document.StoreData(writer);
        TMathDocument back;
        TMathReader reader(writer.Bytes());
        EXPECT_NO_THROW(back.LoadData(reader));
      } else {
        EXPECT_THROW(document.StoreData(writer), EMathException);
      }
    }
  }
}

TEST_F(AtomStream, NestingPastTheLimitRaises) {
  for (bool viaToolTip : {false, true}) {
    SCOPED_TRACE(viaToolTip);
    // The temporary chain lives until the end of the full expression, so the raw pointer given to
    // Store is still valid while it is written.
    EXPECT_NO_THROW(Load(Store(Chain(kMaxAtomNestingDepth, viaToolTip).get())));
    const TBytes bytes = Store(Chain(kMaxAtomNestingDepth + 1, viaToolTip).get());
    EXPECT_EQ(ReadError(bytes), u"Formula is nested too deeply");
    // The depth count recovers after the failure.
    EXPECT_NO_THROW(Load(Store(Chain(3).get())));
  }
}

// ---- damaged streams ----

// A record that uses every field of the base data, a list with items and a code point.
std::unique_ptr<TMathAtom> RichTree() {
  // Nests both ways the reader can recurse, through scripts and tool tips and through list items,
  // so cuts and damage fall at many different kinds of position.
  auto root = std::make_unique<TTestListAtom>();
  auto a = Char(0x10FFFF);
  a->AddSuperscript(Char('2'));
  a->AddPreSubscript(Char('k'));
  a->SetParentStyle(false);
  a->SetStyle(TMathStyle::msTextStyle);
  a->SetParentAlign(false);
  a->SetAlign(TAtomAlign::aaCenter);
  a->SetParentColor(false);
  a->SetColor(0x112233);
  a->SetParentHyperlinkColor(false);
  a->SetParentBackground(false);
  a->SetBackground(0x445566);
  a->SetFontname(u"Font \u00E9");
  a->SetAtomSize(TMathSize::msCustom, TMathSizeEx::GetSizeEx(12, TSizeDimension::sdPoint));
  a->SetHyperlink(u"link");
  a->SetStatusLine(u"status");
  a->AddTooltipMath(Char('t'));
  root->AddItem(std::move(a));
  auto inner = std::make_unique<TTestListAtom>();
  inner->AddItem(Char('i'));
  inner->SetTooltip(u"tip");
  root->AddItem(std::move(inner));
  root->AddSubscript(Char('z'));
  return root;
}

TEST_F(AtomStream, EveryTruncationRaises) {
  const TBytes bytes = Store(RichTree().get());
  // Keeps the loop below from passing on a record that has become too small to mean much.
  ASSERT_GT(bytes.size(), 100u);
  // Starts with the empty stream and stops one byte short of the full record, so each prefix lacks
  // something the reader needs.
  for (size_t n = 0; n < bytes.size(); ++n) {
    TBytes cut(bytes.begin(), bytes.begin() + n);
    EXPECT_THROW(Load(cut, false), EMathReadException) << "prefix of " << n << " bytes";
  }
}

// Offsets into a stored default atom record: the 6-byte envelope, then the base data.
constexpr size_t kBase = 6;

TEST_F(AtomStream, InvalidValuesRaise) {
  // The record is built inside make, so each case gets fresh bytes with its own fault.
  struct Case {
    const char* name;
    std::function<TBytes()> make;
  };
  // Changes one byte of an otherwise valid default record, so that byte alone must cause the
  // exception.
  auto patched = [](size_t offset, uint8_t value) {
    TBytes b = Store(std::make_unique<TMathAtom>().get());
    b[offset] = value;
    return b;
  };
  auto charAtom = [](uint32_t code) {
    // The code point is the last four bytes of the record, lowest byte first: 0xD800 becomes 00 D8
    // 00 00.
    TBytes b = Store(Char('a').get());
    for (int i = 0; i < 4; ++i) b[b.size() - 4 + i] = static_cast<uint8_t>(code >> (8 * i));
    return b;
  };
  auto listCount = [](int32_t n) {
    TTestListAtom list;
    TMathWriter w;
    w.WriteBoolean(true);
    w.WriteString(u"xls");
    // The qualified call writes the base data only. A virtual call would reach the list's own
    // writer, which adds an item count, and the chosen count could not take its place.
    static_cast<TMathAtom&>(list).TMathAtom::StoreData(w);
    w.WriteInteger(n);
    // Three records follow whatever the count says, so 4 asks for one too many, while 3 makes a
    // valid list.
    for (int i = 0; i < 3; ++i) StoreAtom(w, Char('a').get());
    return w.TakeBytes();
  };
  const Case cases[] = {
      {"present flag is no Boolean", [&] { return patched(0, 0x02); }},
      {"tag is no string", [&] { return patched(1, 0x09); }},
      {"limits past the last", [&] { return patched(kBase + 8, 3); }},
      {"delimiter class past the last", [&] { return patched(kBase + 9, 4); }},
      {"style past the last",
       [&] {
         TMathAtom a;
         // With an inherited style there would be no style byte, and offset 11 would hold the
         // ParentAlign flag instead. The cases below likewise switch on the field they damage.
         a.SetParentStyle(false);
         a.SetStyle(TMathStyle::msScriptScriptStyleCramped);
         TBytes b = Store(&a);
         b[kBase + 11] = 8;
         return b;
       }},
      {"align past the last",
       [&] {
         TMathAtom a;
         a.SetParentAlign(false);
         TBytes b = Store(&a);
         // The style is still inherited here, so ParentAlign is at offset 11 and the alignment
         // value right after it.
         b[kBase + 12] = 4;
         return b;
       }},
      {"size past the last",
       [&] {
         TMathAtom a;
         a.SetAtomSize(TMathSize::msLarge1, {});
         TBytes b = Store(&a);
         b[kBase + 17] = 14;
         return b;
       }},
      {"size dimension past the last",
       [&] {
         TMathAtom a;
         a.SetAtomSize(TMathSize::msCustom, {});
         TBytes b = Store(&a);
         // The custom size stands at 17, the byte before the double at 18 and the double at 19 to
         // 26, which puts the dimension at 27.
         b[kBase + 27] = 13;
         return b;
       }},
      {"property bits past the set", [&] { return patched(kBase + 17, 0x10); }},
      {"a Boolean that is no Boolean", [&] { return patched(kBase + 6, 0x00); }},
      {"high surrogate code point", [&] { return charAtom(0xD800); }},
      {"low surrogate code point", [&] { return charAtom(0xDFFF); }},
      {"code point past U+10FFFF", [&] { return charAtom(0x110000); }},
      {"code point far past U+10FFFF", [&] { return charAtom(0xFFFFFFFF); }},
      {"negative item count", [&] { return listCount(-1); }},
      {"item count past the bytes left", [&] { return listCount(1000000); }},
      {"item count past the records", [&] { return listCount(4); }},
      {"huge string length",
       [&] {
         TMathAtom a;
         // Two characters beyond ASCII take two bytes each, so the length starts 8 bytes before
         // the end of the record.
         a.SetHyperlink(u"\u00E9\u00E9");
         TBytes b = Store(&a);
         // The link is the last value: type byte, 4-byte length, characters.
         const size_t at = b.size() - 2 * 2 - 4;
         // Lowest byte first, these four bytes make 0x7FFFFFFF, the largest positive 32-bit
         // length. The read must end in a read exception, not in a failed allocation.
         b[at] = 0xFF;
         b[at + 1] = 0xFF;
         b[at + 2] = 0xFF;
         b[at + 3] = 0x7F;
         return b;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TBytes bytes = c.make();
    EXPECT_THROW(Load(bytes, false), EMathReadException);
  }
  // The boundary values themselves are fine.
  EXPECT_EQ(Load(charAtom(0x10FFFF))->GetCharCode(), 0x10FFFFu);
  // The first code point after the surrogates, next to the refused 0xDFFF.
  EXPECT_EQ(Load(charAtom(0xE000))->GetCharCode(), 0xE000u);
  // Shows that the hand-built list is sound, so the counts refused above fail because of the
  // count.
  EXPECT_NO_THROW(Load(listCount(3)));
}

TEST_F(AtomStream, RandomDamageRaisesOrReadsAConsistentTree) {
  const TBytes original = Store(RichTree().get());
  // The seed is fixed and the standard defines this generator's sequence, so a failing iteration
  // can be repeated.
  std::mt19937 rng(20240611);
  int raised = 0, read = 0;
  for (int iteration = 0; iteration < 4000; ++iteration) {
    TBytes b = original;
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
      const size_t at = rng() % b.size();
      // Overwrites a byte, flips one bit, removes a byte or inserts one. The last two shift
      // everything behind them, so lengths and flags are read from the wrong places.
      switch (rng() % 4) {
        case 0: b[at] = static_cast<uint8_t>(rng()); break;
        case 1: b[at] ^= static_cast<uint8_t>(1u << (rng() % 8)); break;
        case 2: b.erase(b.begin() + static_cast<std::ptrdiff_t>(at)); break;
        default: b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), static_cast<uint8_t>(rng())); break;
      }
      // The next edit takes a remainder by the size, which must not be zero.
      if (b.empty()) b.push_back(0x09);
    }
    try {
      // Calls LoadAtom directly because bytes may be left over after damage, and that is no fault
      // here.
      TMathReader r(b);
      std::unique_ptr<TMathAtom> atom = LoadAtom(r);
      ++read;
      // Whatever was read is a sound tree: it measures and writes itself consistently.
      if (atom) {
        // Damage can yield a different but valid atom, so nothing is compared with the original,
        // only the atom's measured size with its own record and that record with a second round
        // trip.
        EXPECT_EQ(SizeOfAtom(atom.get()), Store(atom.get()).size());
        std::unique_ptr<TMathAtom> reread = Load(Store(atom.get()));
        EXPECT_EQ(Store(reread.get()), Store(atom.get()));
      }
    } catch (const EMathReadException&) {
      // Only this exception counts as a refusal; any other type escapes and fails the test.
      ++raised;
    }
  }
  // Both outcomes have to occur, or one half of the loop would have checked nothing.
  EXPECT_GT(raised, 1000);
  EXPECT_GT(read, 0);
}

}  // namespace
}  // namespace formulant
