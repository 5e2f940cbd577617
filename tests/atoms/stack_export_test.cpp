// The writers of the accent, stretch stack and set atoms: LaTeX in the three dialects, MathML
// in both flavours, OMML and plain text, with missing parts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "atoms/kinds/accent/accent.h"
#include "atoms/core/atom_export.h"
#include "atoms/kinds/set_atom/set_atom.h"
#include "atoms/kinds/stretch_stack/stretch_stack.h"
#include "foundations/writers/mathml_writer.h"
#include "foundations/text/unicode.h"
#include "platform/xml_document.h"
#include "tests/support/test_kinds.h"
#include "tests/support/text.h"
#include "tests/support/xml_check.h"

namespace formulant {
namespace {

using M = TLatexCompartibleMode;

using testing::U8;

using TLeaf = testing::TTextLeaf;

// The caller owns the returned leaf, and the Add methods below take it over by move. The expected
// strings show the leaf as an mi element in MathML and as a single run in OMML.
std::unique_ptr<TMathAtom> Leaf(std::u16string s) { return std::make_unique<TLeaf>(nullptr, std::move(s)); }

// An OMML run of the leaf text as an argument without own properties.
std::u16string ArgumentRun(std::u16string_view t) {
  // The font name F appears twice here and once more in the control properties, because every OMML
  // call below passes u"F". The expected strings are compared whole, so changing the font in one
  // place means changing it in all of them.
  return u"<m:r><m:rPr></m:rPr><w:rPr><w:rFonts w:ascii=\"F\" w:hAnsi=\"F\"/></w:rPr><m:t>" + std::u16string(t) +
         u"</m:t></m:r>";
}
// The control properties of an atom without own properties, not the top atom.
constexpr char16_t kArgumentCtrl[] = u"<m:ctrlPr><w:rPr><w:rFonts w:ascii=\"F\" w:hAnsi=\"F\"/></w:rPr></m:ctrlPr>";

// Writes the atom with the fixed font and size used throughout. The last argument, false here,
// keeps the control properties; the accent test passes true in the same place to leave them out.
std::u16string Body(const TMathAtom& a) {
  return a.BaseToOMML(TOneCallOMML(), a.GetOMMLRunProperties(), u"F", 24, false, false);
}

using testing::kMathMLOpen;
using testing::kOMMLOpen;
using testing::Parses;

// Both MathML flavours and the OMML of the atom load as XML.
void CheckXml(const TMathAtom& a) {
  // The atom writes only a fragment, so the opening tag is put before it and the closing tag added
  // by hand. This checks that the text loads as XML, not what it says; the exact text is compared
  // by the callers.
  for (bool office : {false, true}) EXPECT_TRUE(Parses(kMathMLOpen + a.ToMathML(false, office) + u"</math>"));
  // An atom that writes nothing still passes, since an empty m:oMath is well formed. The arrow
  // without parts relies on this.
  EXPECT_TRUE(Parses(kOMMLOpen + a.ToOMML(nullptr, false, true, u"F", 24) + u"</m:oMath>"));
}

// ---- accent ----

std::unique_ptr<TMathAccentAtom> Accent(uint32_t code, std::u16string base = u"x") {
  auto a = TMathAccentAtom::CreateAtom(nullptr, code);
  // The base is always set, so the helper can't produce an accent without one. Tests of a missing
  // base build the atom directly.
  a->AddBase(Leaf(std::move(base)));
  return a;
}

TEST(AccentExport, LatexIsTheAccentCommandOverTheBaseGroup) {
  struct Case {
    uint32_t code;
    TMathStretchType stretch;
    M mode;
    std::u16string expected;
  };
  using enum TMathStretchType;
  // The rows cover both ways to write a mark: by a command, or by its code point when the dialect
  // has none, as 0x0305 in MathJax. Only the stretch type differs between \hat and \widehat, and
  // native LaTeX marks a forbidden stretch with a suffix after the base group.
  const Case cases[] = {
      {0x0302, mstDefault, M::lcmNative, u"\\hat{x}"},
      {0x0302, mstStretch, M::lcmClassic, u"\\widehat{x}"},
      {0x0302, mstNoStretch, M::lcmNative, u"\\hat{x}\\nostretch"},
      {0x0305, mstDefault, M::lcmMathJax, u"{{x} \\unicode{x0305}}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.expected));
    auto a = Accent(c.code);
    a->SetStretch(c.stretch);
    EXPECT_EQ(BodyLatex(*a, c.mode), c.expected);
    // The extra true asks for the same text as one group, so the result must be the plain form
    // inside exactly one pair of braces.
    EXPECT_EQ(BodyLatex(*a, c.mode, true), u"{" + c.expected + u"}");
  }
  // An accent without a command is defined once in the classic preamble.
  TMathStringList defines, packages;
  auto a = Accent(0x0352);
  // The suffix of the command agrees with the code point in base 26 with a as 0: 0x0352 is 850 =
  // 1*676 + 6*26 + 18, which gives b, g, s. A LaTeX command name can hold letters but no digits.
  EXPECT_EQ(a->BaseToLatex(false, M::lcmClassic, defines, packages), u"\\accentbgs{x}");
  // The second call gets the same lists on purpose: the text has to repeat, while the definition
  // must not be added again, because a second \newcommand of the same name is an error in LaTeX.
  EXPECT_EQ(a->BaseToLatex(false, M::lcmClassic, defines, packages), u"\\accentbgs{x}");
  EXPECT_EQ(defines.Count(), 1u);
  // A missing base is an empty group.
  TMathAccentAtom bare;
  // Built without the helper so that no base is ever added. The command still needs its argument,
  // or it would take whatever token follows it.
  bare.SetAccent(0x0302);
  EXPECT_EQ(BodyLatex(bare, M::lcmNative), u"\\hat{}");
}

TEST(AccentExport, MathMLPlacesTheOperatorOverOrUnderTheBase) {
  struct Case {
    uint32_t code;
    TMathStretchType stretch;
    bool office;
    std::u16string expected;
  };
  using enum TMathStretchType;
  // The code alone decides between mover and munder: 0x0332, 0x0324 and 0x23DF go under, the
  // others over. The flavour decides the character: 0x0301 stays &#x301; for office but becomes
  // &#xB4; in the classic flavour. The stretchy attribute appears only when the stretch type is
  // not the default.
  const Case cases[] = {
      {0x0302, mstDefault, true, u"<mover accent=\"true\"><mi>x</mi><mo accent=\"true\">&#x302;</mo></mover>"},
      // The classic flavour writes the spacing form of a combining mark.
      // A hat free to stretch keeps the combining circumflex, the one browsers stretch.
      {0x0302, mstDefault, false, u"<mover accent=\"true\"><mi>x</mi><mo accent=\"true\">&#x302;</mo></mover>"},
      {0x0301, mstStretch, false,
       u"<mover accent=\"true\"><mi>x</mi><mo accent=\"true\" stretchy=\"true\">&#xB4;</mo></mover>"},
      {0x0301, mstNoStretch, true,
       u"<mover accent=\"true\"><mi>x</mi><mo accent=\"true\" stretchy=\"false\">&#x301;</mo></mover>"},
      {0x0332, mstDefault, true,
       u"<munder accentunder=\"true\"><mi>x</mi><mo accent=\"true\">&#x332;</mo></munder>"},
      // A spacing form that reads back as another mark, or a mark of neither side, names the
      // mark it stands for.
      {0x0304, mstDefault, false,
       u"<mover accent=\"true\"><mi>x</mi><mo accent=\"true\" fml-mark=\"&#x304;\">&#xAF;</mo></mover>"},
      {0x0324, mstDefault, false,
       u"<munder accentunder=\"true\"><mi>x</mi><mo accent=\"true\" fml-mark=\"&#x324;\">&#xA8;</mo></munder>"},
      {0x20D2, mstDefault, true,
       u"<mover accent=\"true\"><mi>x</mi><mo accent=\"true\" fml-mark=\"&#x20D2;\">&#x20D2;</mo></mover>"},
      // Brackets are no accents to MathML; the under ones go under.
      // Office suites drop a part marked as no accent: the office flavour leaves the mark out.
      {0x23DE, mstDefault, true, u"<mover><mi>x</mi><mo accent=\"true\">&#x23DE;</mo></mover>"},
      {0x23DF, mstDefault, true,
       u"<munder><mi>x</mi><mo accent=\"true\">&#x23DF;</mo></munder>"},
      // No accent: an empty operator.
      {0, mstDefault, true, u"<mover accent=\"true\"><mi>x</mi><mo accent=\"true\"></mo></mover>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.expected));
    auto a = Accent(c.code);
    a->SetStretch(c.stretch);
    EXPECT_EQ(BodyMathML(*a, false, c.office, false), c.expected);
    // Runs both flavours whatever the row's office flag says, so each row also covers the flavour
    // whose text it doesn't spell out.
    CheckXml(*a);
  }
  auto linked = Accent(0x0302);
  linked->SetHyperlink(u"a&b");
  // The link belongs on the outermost element, so that it covers base and mark together. Its
  // ampersand must be escaped, since a bare one in an attribute is not well-formed XML.
  EXPECT_EQ(BodyMathML(*linked, false, true, true),
            u"<mover accent=\"true\" href=\"a&amp;b\"><mi>x</mi><mo accent=\"true\">&#x302;</mo></mover>");
}

TEST(AccentExport, OmmlWritesAnAccentOrAGroupCharacter) {
  const std::u16string x = ArgumentRun(u"x");
  // An ordinary mark becomes m:acc, which needs only the character. The control properties come
  // last inside the property element, as the OMML schema orders them.
  EXPECT_EQ(Body(*Accent(0x0302)),
            u"<m:acc><m:accPr><m:chr m:val=\"&#x302;\"/>" + std::u16string(kArgumentCtrl) + u"</m:accPr><m:e>" + x +
                u"</m:e></m:acc>");
  // A bracket becomes m:groupChr with its side spelled out. The two values are opposites: the
  // under bracket 0x23DF has position bot and vertical alignment top, the over bracket 0x23DE the
  // reverse.
  EXPECT_EQ(Body(*Accent(0x23DF)), u"<m:groupChr><m:groupChrPr><m:chr m:val=\"&#x23DF;\"/><m:pos m:val=\"bot\"/>"
                                   u"<m:vertJc m:val=\"top\"/>" +
                                       std::u16string(kArgumentCtrl) + u"</m:groupChrPr><m:e>" + x + u"</m:e></m:groupChr>");
  EXPECT_EQ(Body(*Accent(0x23DE)), u"<m:groupChr><m:groupChrPr><m:chr m:val=\"&#x23DE;\"/><m:pos m:val=\"top\"/>"
                                   u"<m:vertJc m:val=\"bot\"/>" +
                                       std::u16string(kArgumentCtrl) + u"</m:groupChrPr><m:e>" + x + u"</m:e></m:groupChr>");
  // Control properties left out on request.
  auto a = Accent(0x0302);
  // Same accent as in the first check of this test; only the last argument differs. The property
  // element stays, because the character is still written in it.
  EXPECT_EQ(a->BaseToOMML(TOneCallOMML(), a->GetOMMLRunProperties(), u"F", 24, false, true),
            u"<m:acc><m:accPr><m:chr m:val=\"&#x302;\"/></m:accPr><m:e>" + x + u"</m:e></m:acc>");
}

TEST(AccentExport, BracketScriptsAreLimitsInOmml) {
  // The brace as it appears inside a limit: without control properties of its own, because the
  // element around it carries them. They must be written once, not at both levels.
  const std::u16string brace = u"<m:groupChr><m:groupChrPr><m:chr m:val=\"&#x23DE;\"/><m:pos m:val=\"top\"/>"
                               u"<m:vertJc m:val=\"bot\"/></m:groupChrPr><m:e>" +
                               ArgumentRun(u"x") + u"</m:e></m:groupChr>";
  const std::u16string ctrl = kArgumentCtrl;
  {
    auto a = Accent(0x23DE);
    a->AddSuperscript(Leaf(u"s"));
    // ToOMML writes the scripts around the brace. A superscript makes the brace the base of an
    // m:limUpp, and the script stands in m:lim.
    EXPECT_EQ(a->ToOMML(nullptr, false, false, u"F", 24),
              u"<m:limUpp><m:limUppPr>" + ctrl + u"</m:limUppPr><m:e>" + brace + u"</m:e><m:lim>" + ArgumentRun(u"s") +
                  u"</m:lim></m:limUpp>");
    CheckXml(*a);
  }
  {
    auto a = Accent(0x23DE);
    a->AddSubscript(Leaf(u"b"));
    // The mirror case: a subscript gives m:limLow, although the brace itself is still the one that
    // goes over the base.
    EXPECT_EQ(a->ToOMML(nullptr, false, false, u"F", 24),
              u"<m:limLow><m:limLowPr>" + ctrl + u"</m:limLowPr><m:e>" + brace + u"</m:e><m:lim>" + ArgumentRun(u"b") +
                  u"</m:lim></m:limLow>");
  }
  {
    auto a = Accent(0x23DE);
    a->AddSuperscript(Leaf(u"s"));
    a->AddSubscript(Leaf(u"b"));
    // With both scripts the lower limit is nested inside the upper one. Only the outer element
    // gets the properties; the inner m:limLow has no property element at all.
    EXPECT_EQ(a->ToOMML(nullptr, false, false, u"F", 24),
              u"<m:limUpp><m:limUppPr>" + ctrl + u"</m:limUppPr><m:e><m:limLow><m:e>" + brace + u"</m:e><m:lim>" +
                  ArgumentRun(u"b") + u"</m:lim></m:limLow></m:e><m:lim>" + ArgumentRun(u"s") + u"</m:lim></m:limUpp>");
    CheckXml(*a);
  }
  {
    // Only a pre-superscript: an m:sPre whose sub slot holds a blank run, the properties in its
    // base.
    auto a = Accent(0x23DE);
    a->AddPreSuperscript(Leaf(u"p"));
    EXPECT_EQ(a->ToOMML(nullptr, false, false, u"F", 24),
              u"<m:sPre><m:sub><m:r><m:t xml:space=\"preserve\">&#x2060;</m:t></m:r></m:sub><m:sup>" + ArgumentRun(u"p") + u"</m:sup><m:e>" + brace + ctrl + u"</m:e></m:sPre>");
    CheckXml(*a);
  }
  {
    // An accent that is no bracket keeps the common script structure.
    auto a = Accent(0x0302);
    a->AddSuperscript(Leaf(u"s"));
    // Checks only that the common superscript element is used, so a change to the rest of that
    // structure won't fail here.
    EXPECT_NE(a->ToOMML(nullptr, false, false, u"F", 24).find(u"<m:sSup>"), std::u16string::npos);
  }
}

// The mark leaves no trace in plain text: base "ab" and superscript "2" are simply joined, without
// a caret between them.
TEST(AccentExport, TextIsTheBasesText) {
  auto a = Accent(0x0302, u"ab");
  a->AddSuperscript(Leaf(u"2"));
  EXPECT_EQ(a->ToText(), u"ab2");
}

// ---- stretch stack ----

std::unique_ptr<TMathStretchStackAtom> Stack(uint32_t code, const char16_t* over, const char16_t* under) {
  auto s = TMathStretchStackAtom::CreateAtom(nullptr, code);
  // A null pointer means the part is absent, which is not the same as a part with empty text. The
  // writers choose their structure by which parts exist.
  if (over) s->AddOver(Leaf(over));
  if (under) s->AddUnder(Leaf(under));
  return s;
}

TEST(StretchStackExport, LatexByDialect) {
  struct Case {
    uint32_t code;
    const char16_t* over;
    const char16_t* under;
    M mode;
    std::u16string expected;
  };
  // The under part goes into the optional argument and the over part into the mandatory one, which
  // is written even when empty. The inner braces in [{g}] keep a closing bracket inside the part
  // from ending the argument early. For 0x2193 the name follows the same base 26 scheme as for
  // accents: 8595 = 12*676 + 18*26 + 15, so m, s, p.
  const Case cases[] = {
      {0x2192, u"f", nullptr, M::lcmNative, u"\\xrightarrow{f}"},
      {0x2192, u"f", u"g", M::lcmClassic, u"\\xrightarrow[{g}]{f}"},
      {0x2192, nullptr, u"g", M::lcmMathJax, u"\\xrightarrow[{g}]{}"},
      // Without a command of the packages: classic defines one of the character.
      {0x2193, u"f", u"g", M::lcmClassic, u"\\xarrowmsp[{g}]{f}"},
      {0x21A4, u"f", nullptr, M::lcmClassic, u"\\xmapsfrom{f}"},
      // Natively the code point, then the under group, then the over group.
      {0x2193, u"f", u"g", M::lcmNative, u"\\stretchstack[x2193]{g}{f}"},
      {0x2193, u"f", nullptr, M::lcmNative, u"\\stretchstack[x2193]{}{f}"},
      {0x2193, nullptr, nullptr, M::lcmMathJax, u"\\xarrowmsp{}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.expected));
    auto s = Stack(c.code, c.over, c.under);
    EXPECT_EQ(BodyLatex(*s, c.mode), c.expected);
    EXPECT_EQ(BodyLatex(*s, c.mode, true), u"{" + c.expected + u"}");
  }
}

TEST(StretchStackExport, MathJaxDefinesAMissingArrowOnce) {
  TMathStringList defines, packages;
  auto down = Stack(0x2193, u"f", nullptr);
  auto down2 = Stack(0x2193, u"g", nullptr);
  EXPECT_EQ(down->BaseToLatex(false, M::lcmMathJax, defines, packages), u"\\xarrowmsp{f}");
  // The second arrow has another part but the same character. The command depends on the character
  // alone, so both arrows share one definition.
  EXPECT_EQ(down2->BaseToLatex(false, M::lcmMathJax, defines, packages), u"\\xarrowmsp{g}");
  // ASSERT rather than EXPECT, because the next line indexes the list and must not run when it is
  // empty.
  ASSERT_EQ(defines.Count(), 1u);
  // The definition gives the command, a pair of paddings and the code point, the three arguments
  // of MathJax's \Newextarrow.
  EXPECT_EQ(defines[0], u"\\Newextarrow{\\xarrowmsp}{5,5}{0x2193}");
  // A named arrow of the dialect defines nothing; classic LaTeX names its package.
  auto right = Stack(0x2192, u"f", nullptr);
  (void)right->BaseToLatex(false, M::lcmMathJax, defines, packages);
  // The count is still that of the down arrow, which shows that \xrightarrow added nothing to the
  // shared list.
  EXPECT_EQ(defines.Count(), 1u);
  TMathStringList classicDefines, classicPackages;
  auto toFrom = Stack(0x21C4, u"f", nullptr);
  EXPECT_EQ(toFrom->BaseToLatex(false, M::lcmClassic, classicDefines, classicPackages), u"\\xtofrom{f}");
  // Has to be checked before the next arrows use the same list; it also makes the count of two
  // below belong to them alone.
  EXPECT_TRUE(classicDefines.Empty());
  EXPECT_TRUE(classicPackages.Contains(u"extpfeil"));
  // An arrow the packages lack is defined once as the font's variant of its character, made
  // by one shared definition.
  auto mapsFrom = Stack(0x21A4, u"f", nullptr);
  auto mapsFrom2 = Stack(0x21A4, nullptr, u"g");
  EXPECT_EQ(mapsFrom->BaseToLatex(false, M::lcmClassic, classicDefines, classicPackages), u"\\xmapsfrom{f}");
  // With only an under part the command is the same and the over group is empty, so the definition
  // made for the first arrow serves here too.
  EXPECT_EQ(mapsFrom2->BaseToLatex(false, M::lcmClassic, classicDefines, classicPackages), u"\\xmapsfrom[{g}]{}");
  // Two arrows, two entries: one for \xmapsfrom and one for the helper \xstretcharrow it calls.
  // Without sharing there would be more.
  ASSERT_EQ(classicDefines.Count(), 2u);
  EXPECT_TRUE(classicDefines.Contains(u"\\newcommand{\\xmapsfrom}{\\xstretcharrow{\"21A4}}"));
  // The command stands before the helper it uses. That works in LaTeX because the body of a
  // \newcommand is expanded only when the command is used, after the whole preamble has been read.
  EXPECT_TRUE(classicDefines[0].starts_with(u"\\newcommand{\\xmapsfrom}") &&
              classicDefines[1].starts_with(u"\\newcommand{\\xstretcharrow}[1]{"));
}

TEST(StretchStackExport, MathMLAndOmmlByParts) {
  const std::u16string op = u"<mo accent=\"false\" stretchy=\"true\">&#x2192;</mo>";
  struct Case {
    const char16_t* over;
    const char16_t* under;
    std::u16string mathml;
  };
  // MathML wants the children of munderover as base, under, over, so g comes before f although the
  // row names the over part first. Without parts the operator stands alone, with no wrapper around
  // it.
  const Case cases[] = {
      // The office flavour leaves out the no-accent mark office suites drop the part for.
      {u"f", u"g", u"<munderover>" + op + u"<mi>g</mi><mi>f</mi></munderover>"},
      {nullptr, u"g", u"<munder>" + op + u"<mi>g</mi></munder>"},
      {u"f", nullptr, u"<mover>" + op + u"<mi>f</mi></mover>"},
      {nullptr, nullptr, op},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.mathml));
    auto s = Stack(0x2192, c.over, c.under);
    EXPECT_EQ(BodyMathML(*s, false, true, false), c.mathml);
    CheckXml(*s);
  }
  const std::u16string ctrl = kArgumentCtrl;
  const std::u16string chr = u"<m:groupChr><m:groupChrPr><m:chr m:val=\"&#x2192;\"/>";
  // With both parts the over part f becomes the base of the group character, with the arrow at its
  // bottom, and the under part g is the lower limit of the whole. The control properties move to
  // the outer m:limLow.
  EXPECT_EQ(Body(*Stack(0x2192, u"f", u"g")),
            u"<m:limLow><m:limLowPr>" + ctrl + u"</m:limLowPr><m:e>" + chr +
                u"<m:pos m:val=\"bot\"/><m:vertJc m:val=\"bot\"/></m:groupChrPr><m:e>" + ArgumentRun(u"f") +
                u"</m:e></m:groupChr></m:e><m:lim>" + ArgumentRun(u"g") + u"</m:lim></m:limLow>");
  // With only an under part the roles turn: g is the base and the arrow stands on top of it. No
  // limit is needed, so the properties return to the group character.
  EXPECT_EQ(Body(*Stack(0x2192, nullptr, u"g")), chr + u"<m:pos m:val=\"top\"/><m:vertJc m:val=\"top\"/>" + ctrl +
                                                    u"</m:groupChrPr><m:e>" + ArgumentRun(u"g") + u"</m:e></m:groupChr>");
  EXPECT_EQ(Body(*Stack(0x2192, u"f", nullptr)), chr + u"<m:pos m:val=\"bot\"/><m:vertJc m:val=\"bot\"/>" + ctrl +
                                                    u"</m:groupChrPr><m:e>" + ArgumentRun(u"f") + u"</m:e></m:groupChr>");
  // An arrow without parts has nothing to serve as a base, and the result is empty text rather
  // than an empty structure.
  EXPECT_EQ(Body(*Stack(0x2192, nullptr, nullptr)), u"");
  // The text of an arrow with "f" over it and nothing under it.
  EXPECT_EQ(Stack(0x2192, u"f", nullptr)->ToText(), u"f");
  // Over part first, then under part, with no separator and no sign of the arrow.
  EXPECT_EQ(Stack(0x2192, u"f", u"g")->ToText(), u"fg");
}

// ---- set ----

std::unique_ptr<TMathSetAtom> Set(const char16_t* base, const char16_t* over, const char16_t* under) {
  auto s = std::make_unique<TMathSetAtom>();
  if (base) s->AddBase(Leaf(base));
  if (over) s->AddOver(Leaf(over));
  if (under) s->AddUnder(Leaf(under));
  return s;
}

TEST(SetExport, LatexByParts) {
  struct Case {
    const char16_t* over;
    const char16_t* under;
    M mode;
    std::u16string expected;
    bool braced;
  };
  const Case cases[] = {
      {u"a", u"b", M::lcmNative, u"\\underoverset{b}{a}{x}", true},
      {u"a", u"b", M::lcmClassic, u"\\underset{b}{\\overset{a}{x}}", true},
      {u"a", u"b", M::lcmMathJax, u"\\underset{b}{\\overset{a}{x}}", true},
      {u"a", nullptr, M::lcmClassic, u"\\overset{a}{x}", true},
      {nullptr, u"b", M::lcmNative, u"\\underset{b}{x}", true},
      // The base alone stands as it would without the set atom.
      {nullptr, nullptr, M::lcmNative, u"x", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.expected));
    auto s = Set(u"x", c.over, c.under);
    EXPECT_EQ(BodyLatex(*s, c.mode), c.expected);
    EXPECT_EQ(BodyLatex(*s, c.mode, true), c.braced ? u"{" + c.expected + u"}" : c.expected);
  }
  // As with the accent, a missing base leaves an empty group, so that the command keeps its second
  // argument.
  EXPECT_EQ(BodyLatex(*Set(nullptr, u"a", nullptr), M::lcmNative), u"\\overset{a}{}");
}

TEST(SetExport, MathMLOmmlAndText) {
  struct Case {
    const char16_t* over;
    const char16_t* under;
    std::u16string mathml;
  };
  // Children again run base, under, over. The accent attributes follow the parts: accent for the
  // over part, accentunder for the under part, both when both exist. Without parts the base is
  // wrapped in an mrow.
  const Case cases[] = {
      {u"a", u"b",
       u"<munderover accent=\"false\" accentunder=\"false\"><mi>x</mi><mi>b</mi><mi>a</mi></munderover>"},
      {u"a", nullptr, u"<mover accent=\"false\"><mi>x</mi><mi>a</mi></mover>"},
      {nullptr, u"b", u"<munder accentunder=\"false\"><mi>x</mi><mi>b</mi></munder>"},
      {nullptr, nullptr, u"<mrow><mi>x</mi></mrow>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.mathml));
    auto s = Set(u"x", c.over, c.under);
    EXPECT_EQ(BodyMathML(*s, false, false, false), c.mathml);
    CheckXml(*s);
  }
  const std::u16string ctrl = kArgumentCtrl;
  // The same nesting as for a bracket with two scripts: the lower limit inside the upper one, and
  // properties only on the outer element.
  EXPECT_EQ(Body(*Set(u"x", u"a", u"b")),
            u"<m:limUpp><m:limUppPr>" + ctrl + u"</m:limUppPr><m:e><m:limLow><m:e>" + ArgumentRun(u"x") + u"</m:e><m:lim>" +
                ArgumentRun(u"b") + u"</m:lim></m:limLow></m:e><m:lim>" + ArgumentRun(u"a") + u"</m:lim></m:limUpp>");
  EXPECT_EQ(Body(*Set(u"x", u"a", nullptr)), u"<m:limUpp><m:limUppPr>" + ctrl + u"</m:limUppPr><m:e>" + ArgumentRun(u"x") +
                                                 u"</m:e><m:lim>" + ArgumentRun(u"a") + u"</m:lim></m:limUpp>");
  EXPECT_EQ(Body(*Set(u"x", nullptr, u"b")), u"<m:limLow><m:limLowPr>" + ctrl + u"</m:limLowPr><m:e>" + ArgumentRun(u"x") +
                                                 u"</m:e><m:lim>" + ArgumentRun(u"b") + u"</m:lim></m:limLow>");
  // Neither part: the base as a free-standing atom.
  auto plain = Set(u"x", nullptr, nullptr);
  // No limit element is written and no control properties either: the result is just the run of
  // the base.
  EXPECT_EQ(plain->BaseToOMML(TOneCallOMML(), plain->GetOMMLRunProperties(), u"F", 24, false, false),
            u"<m:r><m:rPr></m:rPr><w:rPr><w:rFonts w:ascii=\"F\" w:hAnsi=\"F\"/></w:rPr><m:t>x</m:t></m:r>");
  // Reads from top to bottom: over part, base, under part.
  EXPECT_EQ(Set(u"x", u"a", u"b")->ToText(), u"axb");
}

}  // namespace
}  // namespace formulant
