// MathJax's \enclose reads as the native commands it stands for (\boxed with its marks, \sqrt
// for a radical, colour switches for its attributes), its body read where it stands: nested
// boxes read at every depth the native commands read, as the same formula, and one level past
// the deepest the reader refuses them as nested too deeply.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "atoms/core/documents.h"
#include "atoms/list/math_list.h"
#include "formats/latex/latex_limits.h"
#include "formats/latex/latex_parser.h"
#include "foundations/core/math_stream.h"
#include "foundations/text/math_error.h"
#include "foundations/text/unicode.h"

namespace formulant {
namespace {

struct TEncloseCase {
  const char* Name;
  // One level of \enclose, and of the native commands it stands for.
  std::u16string_view Open, Close;
  std::u16string_view NativeOpen, NativeClose;
};

const TEncloseCase kCases[] = {
    {"Bottom", u"\\enclose{bottom}{", u"}", u"\\boxed[b]{", u"}"},
    {"LeftAndRight", u"\\enclose{left,right}{", u"}", u"\\boxed[lr]{", u"}"},
    {"Box", u"\\enclose{box}{", u"}", u"\\boxed{", u"}"},
    {"Actuarial", u"\\enclose{actuarial}{", u"}", u"\\boxed[rt]{", u"}"},
    // As MathJax LaTeX writes a box whose lines have a colour of their own.
    {"LineColour", u"\\enclose{top,bottom}[mathcolor=red]{\\color{blue} ", u"}",
     u"\\linecolor{red}\\boxed[tb]{\\color{blue} ", u"}"},
    {"Background", u"\\enclose{box}[mathcolor=red,mathbackground=yellow]{", u"}",
     u"\\linecolor{red}\\pagecolor{yellow}\\boxed{", u"}"},
    {"Radical", u"\\enclose{radical}{", u"}", u"\\sqrt{", u"}"},
    {"RadicalAndBox", u"\\enclose{radical,box}{", u"}", u"\\sqrt{\\boxed{", u"}}"},
    {"BodyAfterTheOption", u"\\enclose{bottom} [mathcolor=red] {y+", u"}", u"\\linecolor{red}\\boxed[b]{y+", u"}"},
};

std::u16string Nested(std::u16string_view AOpen, std::u16string_view AClose, int ALevels) {
  std::u16string text;
  for (int i = 0; i < ALevels; ++i) text += AOpen;
  text += u"x";
  for (int i = 0; i < ALevels; ++i) text += AClose;
  return text;
}

// The stored formula the text reads as; the message it is refused with otherwise.
struct TReading {
  std::optional<TBytes> Stored;
  std::string Refusal;
};

TReading Read(const std::u16string& AText) {
  TReading reading;
  try {
    TMathDocument document;
    ReadLatexInto(AText, document.List());
    TMathWriter writer;
    document.StoreData(writer);
    reading.Stored = writer.TakeBytes();
  } catch (const EMathException& e) {
    reading.Refusal = Utf16ToUtf8(e.Message());
  }
  return reading;
}

// The most levels of the native commands the reader takes.
int DeepestNative(const TEncloseCase& ACase) {
  int taken = 1, refused = kMaxLatexNestingDepth + 1;
  EXPECT_TRUE(Read(Nested(ACase.NativeOpen, ACase.NativeClose, taken)).Stored.has_value());
  EXPECT_FALSE(Read(Nested(ACase.NativeOpen, ACase.NativeClose, refused)).Stored.has_value());
  while (refused - taken > 1) {
    const int middle = (taken + refused) / 2;
    (Read(Nested(ACase.NativeOpen, ACase.NativeClose, middle)).Stored ? taken : refused) = middle;
  }
  return taken;
}

TEST(LatexEncloseDepth, NestedEnclosuresReadAsTheNativeCommandsAtEveryDepth) {
  const std::string nesting = Utf16ToUtf8(EMathException(TMathErrorId::meNestedTooDeeply).Message());
  for (const TEncloseCase& c : kCases) {
    SCOPED_TRACE(c.Name);
    const int deepest = DeepestNative(c);
    // Every level nests at least a group: the native commands reach most of the reader's levels.
    EXPECT_GT(deepest, kMaxLatexNestingDepth / 2 - 4);
    int failed = 0;
    // The first levels, every seventh, and the last ones up to the deepest: the copies of a
    // body grew with the square of the depth, so the faults show near the limit.
    for (int levels = 1; levels <= deepest; levels += (levels < 16 || levels >= deepest - 16) ? 1 : 7) {
      const TReading native = Read(Nested(c.NativeOpen, c.NativeClose, levels));
      const TReading enclose = Read(Nested(c.Open, c.Close, levels));
      if (native.Stored.has_value() && enclose.Stored == native.Stored) continue;
      if (++failed <= 3)
        ADD_FAILURE() << levels << " levels: " << (enclose.Stored ? "read otherwise" : "refused: " + enclose.Refusal);
    }
    EXPECT_EQ(failed, 0) << "of " << deepest << " depths";
    // One level more is too deep, for the \enclose text as for the native one.
    EXPECT_EQ(Read(Nested(c.Open, c.Close, deepest + 1)).Refusal, nesting);
  }
}

// The body is read once, where it stands, not copied for each level around it (the copies
// would pass the reader's bound on expanded text): many enclosures around a long body read as
// the native commands do.
TEST(LatexEncloseDepth, LargeBodiesInsideManyEnclosuresRead) {
  std::u16string body;
  for (int i = 0; i < 4000; ++i) body += u"a+";
  body += u"b";
  const int levels = 200;
  std::u16string text, native;
  for (int i = 0; i < levels; ++i) {
    text += u"\\enclose{bottom}{";
    native += u"\\boxed[b]{";
  }
  text += body;
  native += body;
  text.append(levels, u'}');
  native.append(levels, u'}');
  const TReading read = Read(text);
  ASSERT_TRUE(read.Stored.has_value()) << read.Refusal;
  EXPECT_EQ(read.Stored, Read(native).Stored);
}

}  // namespace
}  // namespace formulant
