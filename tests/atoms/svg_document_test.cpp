// The text around a formula's SVG paths: the svg element, and the shared definitions put in
// front of the paths once these are written.
#include <gtest/gtest.h>

#include <string>

#include "atoms/core/documents.h"
#include "foundations/text/unicode.h"

namespace formulant {
namespace {

constexpr char16_t kSvgStart[] =
    u"<svg version=\"1.1\" xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
    u"width=\"61\" height=\"20\" viewBox=\"0 0 61 20\">";

TEST(SvgDocument, DefinitionsGoBeforeThePathsWrittenInPlace) {
  TMathStringList none;
  TMathStringList two;
  two.Add(u"<marker id=\"a\"/>");
  two.Add(u"<marker id=\"b\"/>");
  const std::u16string paths = u"<path d=\"M0 0 Z\" fill=\"black\"/><rect/>";
  const struct {
    const char* name;
    bool tag;
    const TMathStringList& defs;
    std::u16string expected;
  } cases[] = {
      {"element and definitions", true, two,
       kSvgStart + std::u16string(u"<defs><marker id=\"a\"/><marker id=\"b\"/></defs>") + paths + u"</svg>"},
      {"element only", true, none, kSvgStart + paths + u"</svg>"},
      {"definitions only", false, two, u"<defs><marker id=\"a\"/><marker id=\"b\"/></defs>" + paths},
      {"paths only", false, none, paths},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::u16string before = u"<?xml version=\"1.0\"?>";
    std::u16string text = before;
    const size_t defsAt = StartSvgDocument(text, c.tag, 61, 20);
    text += paths;
    FinishSvgDocument(text, defsAt, c.tag, c.defs);
    EXPECT_EQ(Utf16ToUtf8(text), Utf16ToUtf8(before + c.expected));
    // The body written around paths handed over whole reads the same.
    EXPECT_EQ(Utf16ToUtf8(SvgDocumentBody(c.tag, 61, 20, c.defs, paths)), Utf16ToUtf8(c.expected));
  }
}

}  // namespace
}  // namespace formulant
