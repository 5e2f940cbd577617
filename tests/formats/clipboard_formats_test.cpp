/*
 * Checks the mapping between clipboard format names, enum values and numeric identifiers, and the
 * lookup of data blocks that uses it. The registry tests work on local registries, so names
 * registered in one test cannot satisfy a lookup in another. Zero stands for "no identifier"
 * throughout. The last test puts blocks into an in-memory clipboard and reads them back by format,
 * so aliases are tested on stored data as well as on names.
 */
#include <gtest/gtest.h>

#include <string>

#include "formats/clipboard/clipboard_formats.h"
#include "formats/clipboard/clipboard_port.h"
#include "foundations/text/unicode.h"

namespace formulant {
namespace {

TEST(ClipboardFormats, RegistryGivesTheFourNamesTheirOwnIdentifiersInOrder) {
  TClipboardFormatRegistry registry;
  const TClipboardFormat formats[] = {TClipboardFormat::cfMathML, TClipboardFormat::cfMathMLPresentation,
                                      TClipboardFormat::cfMathEquation, TClipboardFormat::cfSVG};
  const std::u16string_view names[] = {u"MathML", u"MathML Presentation", u"Velmora Math Equation",
                                       u"image/svg+xml"};
  // Starting from 0 makes the first comparison reject a missing identifier; later rounds require
  // strictly rising, hence distinct, ones.
  TClipboardFormatId previous = 0;
  for (size_t i = 0; i < std::size(formats); ++i) {
    const TClipboardFormatId id = registry.Id(formats[i]);
    EXPECT_GT(id, previous) << i;
    EXPECT_EQ(registry.Name(id), names[i]);
    EXPECT_EQ(ClipboardFormatName(formats[i]), names[i]);
    EXPECT_EQ(registry.Register(names[i]), id) << "registering again answers the same identifier";
    previous = id;
  }
  const TClipboardFormatId other = registry.Register(u"text/html");
  EXPECT_GT(other, previous);
  // Registered as "text/html" and found in capitals: lookup ignores letter case for added names
  // too.
  EXPECT_EQ(registry.Find(u"TEXT/HTML"), other);
  EXPECT_EQ(registry.Register(u""), 0u);
  EXPECT_EQ(registry.Find(u"unknown/type"), 0u);
  EXPECT_EQ(TClipboardFormatRegistry::Instance().Id(TClipboardFormat::cfSVG),
            TClipboardFormatRegistry::Instance().Find(u"image/svg+xml"));
}

TEST(ClipboardFormats, NamesAndAliasesFindTheirFormat) {
  struct Case {
    std::u16string_view name;
    bool found;
    TClipboardFormat format;
  };
  // Aliases match regardless of case but otherwise exactly: "MathML " with its trailing blank is
  // not found. The format in a row that is not found is only a filler and is never compared.
  const Case cases[] = {
      {u"MathML", true, TClipboardFormat::cfMathML},
      {u"mathml", true, TClipboardFormat::cfMathML},
      {u"application/mathml+xml", true, TClipboardFormat::cfMathML},
      {u"MathML Presentation", true, TClipboardFormat::cfMathMLPresentation},
      {u"Application/MathML-Presentation+XML", true, TClipboardFormat::cfMathMLPresentation},
      {u"Velmora Math Equation", true, TClipboardFormat::cfMathEquation},
      {u"image/svg+xml", true, TClipboardFormat::cfSVG},
      {u"image/png", false, TClipboardFormat::cfMathML},
      {u"MathML ", false, TClipboardFormat::cfMathML},
      {u"", false, TClipboardFormat::cfMathML},
  };
  TClipboardFormatRegistry registry;
  for (const Case& c : cases) {
    // This equals the expected value of the cfMathML rows, so for them the returned bool carries
    // the proof.
    TClipboardFormat format = TClipboardFormat::cfMathML;
    EXPECT_EQ(FindClipboardFormat(c.name, format), c.found) << Utf16ToUtf8(c.name);
    if (!c.found) {
      EXPECT_EQ(registry.Find(c.name), 0u) << Utf16ToUtf8(c.name);
      continue;
    }
    EXPECT_EQ(format, c.format) << Utf16ToUtf8(c.name);
    EXPECT_EQ(registry.Find(c.name), registry.Id(c.format)) << Utf16ToUtf8(c.name);
  }
}

TEST(ClipboardFormats, PortFindsAFormatUnderItsAliasAndPrefersTheRegisteredName) {
  TMemoryClipboard clipboard;
  TClipboardContents contents;
  contents.Blocks.emplace(std::u16string(kMimeMathML), TBytes{'a'});
  clipboard.SetContents(contents);
  EXPECT_TRUE(HasClipboardFormat(clipboard, TClipboardFormat::cfMathML));
  EXPECT_FALSE(HasClipboardFormat(clipboard, TClipboardFormat::cfMathMLPresentation));
  EXPECT_EQ(GetClipboardFormat(clipboard, TClipboardFormat::cfMathML), TBytes{'a'});

  // The alias block with 'a' stays in the contents beside this one, so reading 'b' shows that the
  // registered name wins.
  contents.Blocks.emplace(std::u16string(kClipboardFormatMathML), TBytes{'b'});
  clipboard.SetContents(contents);
  EXPECT_EQ(GetClipboardFormat(clipboard, TClipboardFormat::cfMathML), TBytes{'b'});
  EXPECT_FALSE(GetClipboardFormat(clipboard, TClipboardFormat::cfSVG).has_value());

  // Setting empty contents replaces the earlier blocks; a merge would leave MathML available.
  clipboard.SetContents({});
  EXPECT_TRUE(clipboard.Contents().IsEmpty());
  EXPECT_FALSE(HasClipboardFormat(clipboard, TClipboardFormat::cfMathML));
}

}  // namespace
}  // namespace formulant
