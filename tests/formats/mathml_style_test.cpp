/*
 * Checks the readers that turn the attributes of one MathML element into a TMStyleProperties
 * record. The text is parsed into an Element, its node goes to a reader, and the reader writes
 * each value it finds next to a Set flag that tells "given" from "absent", or throws
 * EMathMLException for a value it refuses. Most tests start from a new record through Read or
 * ErrorOf. Those on inheritance and on the size in force hand over a filled record instead,
 * because readers write over what the parent left there.
 */
#include "formats/mathml/mathml_style.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "formats/mathml/mathml_exception.h"
#include "foundations/text/unicode.h"
#include "platform/xml_document.h"

namespace formulant {
namespace {

using SD = TSizeDimension;
using MC = TMathConst;
using TSZ = TTexSizeType;
using Reader = void (*)(const platform::XmlNode&, TMStyleProperties&);

// One element loaded from its text.
class Element {
 public:
  // A failed parse marks the test as failed with the parser's message and goes on, since the fatal
  // ASSERT form cannot be used in a constructor.
  explicit Element(std::u16string_view xml) {
    auto r = doc_.LoadFromString(xml);
    EXPECT_TRUE(r.ok) << Utf16ToUtf8(r.message);
  }
  // The node belongs to doc_, so the reference holds only as long as the Element does. Callers
  // keep the Element in a named variable while a reader runs.
  const platform::XmlNode& Node() const { return *doc_.DocumentElement(); }

 private:
  platform::XmlDocument doc_;
};

// The attributes bring their own quotes: width='1em' becomes <mi width='1em'/>, and an empty text
// still gives a well-formed element. The element name plays no part in these tests, as even the
// mstyle and root readers are run on an mi.
std::u16string Tag(std::u16string_view attributes) { return u"<mi " + std::u16string(attributes) + u"/>"; }

// The record starts out new, so a flag found set afterwards comes from this element's attributes.
// It is returned after the Element is gone, so its texts and lists must not refer to the document.
// A refused value is not caught here and fails the test.
TMStyleProperties Read(Reader reader, std::u16string_view attributes) {
  Element e(Tag(attributes));
  TMStyleProperties style;
  reader(e.Node(), style);
  return style;
}

// The message of the reader exception, or "<none>".
std::string ErrorOf(Reader reader, std::u16string_view attributes) {
  Element e(Tag(attributes));
  TMStyleProperties style;
  // Only the reader's own exception type becomes a message. An exception of another type passes
  // through and googletest reports it as a failure.
  try {
    reader(e.Node(), style);
  } catch (const EMathMLException& ex) {
    return Utf16ToUtf8(ex.Message());
  }
  return "<none>";
}

// Expects a plain length in the unit it was written in, with nothing converted. The checks do not
// stop at the first failure, so a wrong kind, unit and value show up together, labelled with the
// input.
void ExpectDimension(const TTeXSize& s, double value, SD unit, const std::string& what) {
  EXPECT_EQ(s.SizeType, TSZ::sztDimension) << what;
  EXPECT_EQ(s.Dimension, unit) << what;
  EXPECT_DOUBLE_EQ(s.Value, value) << what;
}

// Expects a thickness counted in default fraction rules, as 'thick' and '200%' both give 2. The
// value is a bare factor of the named constant, so no unit is checked.
void ExpectRuleMultiple(const TTeXSize& s, double value, const std::string& what) {
  EXPECT_EQ(s.SizeType, TSZ::sztEntity) << what;
  EXPECT_EQ(s.SizeEntity, MC::mcFractionRuleThickness) << what;
  EXPECT_DOUBLE_EQ(s.Value, value) << what;
}

// Every given-flag of the record.
constexpr bool TMStyleProperties::*kFlags[] = {
    &TMStyleProperties::SetInfixLineBreakStyle, &TMStyleProperties::SetMathVariant,
    &TMStyleProperties::SetMathSize,            &TMStyleProperties::SetLQuote,
    &TMStyleProperties::SetRQuote,              &TMStyleProperties::SetForm,
    &TMStyleProperties::SetFence,               &TMStyleProperties::SetSeparator,
    &TMStyleProperties::SetStretchy,            &TMStyleProperties::SetSymmetric,
    &TMStyleProperties::SetMinSize,             &TMStyleProperties::SetMaxSize,
    &TMStyleProperties::SetLargeOp,             &TMStyleProperties::SetMoveableLimits,
    &TMStyleProperties::SetAccent,              &TMStyleProperties::SetLineBreakType,
    &TMStyleProperties::SetLineBreakStyle,      &TMStyleProperties::SetWidth,
    &TMStyleProperties::SetHeight,              &TMStyleProperties::SetDepth,
    &TMStyleProperties::SetOpen,                &TMStyleProperties::SetClose,
    &TMStyleProperties::SetSeparators,          &TMStyleProperties::SetAccentUnder,
    &TMStyleProperties::SetAlign,               &TMStyleProperties::SetLineThickness,
    &TMStyleProperties::SetNumAlign,            &TMStyleProperties::SetDenomAlign,
    &TMStyleProperties::SetBevelled,            &TMStyleProperties::SetNotation,
    &TMStyleProperties::SetSelection,           &TMStyleProperties::SetColumnAlign,
    &TMStyleProperties::SetRowSpacing,          &TMStyleProperties::SetColumnSpacing,
    &TMStyleProperties::SetRowLines,            &TMStyleProperties::SetColumnLines,
    &TMStyleProperties::SetFrame,
};

// An element that carries every attribute the record keeps.
constexpr std::u16string_view kAllAttributes =
    u"infixlinebreakstyle='after' mathvariant='bold' mathsize='big' lquote='a' rquote='b' form='prefix' "
    u"fence='true' separator='true' stretchy='true' symmetric='true' minsize='1em' maxsize='2em' largeop='true' "
    u"movablelimits='true' accent='true' linebreak='newline' linebreakstyle='before' width='1em' height='1em' "
    u"depth='1em' open='[' close=']' separators=';' accentunder='true' align='left' linethickness='thick' "
    u"numalign='left' denomalign='right' bevelled='true' notation='box' selection='2' columnalign='left' "
    u"rowspacing='1ex' columnspacing='1em' rowlines='solid' columnlines='dashed' frame='solid'";

// Checks the flags through kFlags and the lists one by one. A flag added to the record is covered
// only once it is in kFlags, and RootAndMstyleReadEveryAttribute then also needs an attribute for
// it in kAllAttributes.
TEST(MStyleProperties, DefaultGivesNothing) {
  auto style = TMStyleProperties::Default();
  for (auto flag : kFlags) EXPECT_FALSE(style.*flag);
  EXPECT_TRUE(style.ColumnAlign.empty());
  EXPECT_TRUE(style.RowSpacing.empty());
  EXPECT_TRUE(style.ColumnSpacing.empty());
  EXPECT_TRUE(style.RowLines.empty());
  EXPECT_TRUE(style.ColumnLines.empty());

  // An element without attributes gives nothing either.
  for (Reader r : {ReadMathRootStyleAttributes, ReadMstyleAttributes}) {
    auto read = Read(r, u"");
    for (auto flag : kFlags) EXPECT_FALSE(read.*flag);
  }
}

// Both readers must take the whole attribute set, so a reader that leaves out one group fails with
// the index of its flag in kFlags. The values checked after that are samples from different
// groups; the tests below go through the groups in detail.
TEST(MStyleProperties, RootAndMstyleReadEveryAttribute) {
  for (Reader r : {ReadMathRootStyleAttributes, ReadMstyleAttributes}) {
    auto style = Read(r, kAllAttributes);
    for (size_t i = 0; i < std::size(kFlags); ++i) EXPECT_TRUE(style.*kFlags[i]) << "flag " << i;
    EXPECT_EQ(style.InfixLineBreakStyle, TMathMLLineBreakStyle::mbsAfter);
    EXPECT_EQ(style.MathVariant, TMathVariant::mvBold);
    EXPECT_EQ(style.MathSize, TMathSize::msLarge1);
    EXPECT_EQ(style.Form, TMathMLOperatorType::otPrefix);
    EXPECT_EQ(style.LineBreakType, TMathMLLineBreakType::mbtNewLine);
    EXPECT_EQ(style.Open, u"[");
    EXPECT_EQ(style.NotationText, u"box");
    EXPECT_EQ(style.Selection, 2);
    EXPECT_EQ(style.Frame, TMatrixLineStyle::mlsSolidLine);
  }
}

TEST(MStyleProperties, RootAndMstyleReadInTheirOrder) {
  // With two bad values the first reader to run reports its own: the root reads the token
  // style first, an mstyle the infix line-break style.
  constexpr std::u16string_view attributes = u"mathsize='large' infixlinebreakstyle='sideways'";
  EXPECT_EQ(ErrorOf(ReadMathRootStyleAttributes, attributes), "Invalid attribute mathsize value \"large\"");
  // mathsize also stands first in the text, so this result shows that the order of reading decides
  // which error is reported, not the order of the attributes.
  EXPECT_EQ(ErrorOf(ReadMstyleAttributes, attributes),
            "Invalid attribute infixlinebreakstyle value \"sideways\"");
}

TEST(MStyleProperties, TokenStyle) {
  struct Case {
    std::u16string_view attributes;
    TMathSize size;
    double value;
    SD unit;
  };
  // Words ignore case and leave the number at 1em. A number of em or a percentage that meets a
  // step becomes that step and keeps its value: 120% is 1.2em and so msLarge1, and 1.728em, which
  // is 1.2 cubed, is msLarge3. 1.3em meets no step and is msCustom, as are the lengths in other
  // units here. A number without a unit is em, and spaces around the value are dropped.
  const Case cases[] = {
      {u"mathsize='small'", TMathSize::msSmall, 1, SD::sdEm},
      {u"mathsize='normal'", TMathSize::msNormal, 1, SD::sdEm},
      {u"mathsize='big'", TMathSize::msLarge1, 1, SD::sdEm},
      {u"mathsize='BIG'", TMathSize::msLarge1, 1, SD::sdEm},
      {u"mathsize='1.2em'", TMathSize::msLarge1, 1.2, SD::sdEm},
      {u"mathsize='0.8em'", TMathSize::msSmall, 0.8, SD::sdEm},
      {u"mathsize='1.728em'", TMathSize::msLarge3, 1.728, SD::sdEm},
      {u"mathsize='120%'", TMathSize::msLarge1, 1.2, SD::sdEm},
      {u"mathsize='1.3em'", TMathSize::msCustom, 1.3, SD::sdEm},
      {u"mathsize='13pt'", TMathSize::msCustom, 13, SD::sdPoint},
      {u"mathsize='2'", TMathSize::msCustom, 2, SD::sdEm},
      {u"mathsize=' 16px '", TMathSize::msCustom, 16, SD::sdPixel},
      {u"mathsize='thickmathspace'", TMathSize::msCustom, 5, SD::sdMu},
  };
  for (const auto& c : cases) {
    auto style = Read(ReadTokenStyleAttributes, c.attributes);
    const auto what = Utf16ToUtf8(c.attributes);
    EXPECT_TRUE(style.SetMathSize) << what;
    // Size and variant share one reader but have separate flags, so giving one must not mark the
    // other as given.
    EXPECT_FALSE(style.SetMathVariant) << what;
    EXPECT_EQ(style.MathSize, c.size) << what;
    EXPECT_DOUBLE_EQ(style.MathSizeEx.Value, c.value) << what;
    EXPECT_EQ(style.MathSizeEx.Dimension, c.unit) << what;
  }

  auto style = Read(ReadTokenStyleAttributes, u"mathvariant='bold-fraktur'");
  EXPECT_TRUE(style.SetMathVariant);
  EXPECT_EQ(style.MathVariant, TMathVariant::mvBoldFraktur);
  EXPECT_FALSE(style.SetMathSize);
  // An unknown variant is ignored without error.
  style = Read(ReadTokenStyleAttributes, u"mathvariant='initial'");
  EXPECT_FALSE(style.SetMathVariant);
}

// A size in em is against the size in force: only the size it comes to must lie within the
// longest length taken, however large or small the number of em.
TEST(MStyleProperties, TokenSizeAgainstTheSizeInForce) {
  struct Case {
    double inForce;  // em
    std::u16string_view attributes;
    // Zero can stand for "refused" because a size of zero is itself refused, so no accepted case
    // needs it.
    double value;  // em; 0: refused
  };
  // The limit applies to the product: in 2em, 50000em comes to 100000 and is taken, while 50001em
  // comes to 100002 and is refused. A percentage works the same way: 100000000% of 0.001em is
  // 1000em. A length in pt gets no help from a small size in force. 1e3em would come to only
  // 1000em and is refused for its exponent.
  const Case cases[] = {
      {0.000003, u"mathsize='333333.333333em'", 1},
      {1e-11, u"mathsize='100000000000em'", 1},
      {1e-11, u"mathsize='1600000000000000em'", 16000},
      {16000, u"mathsize='0.0000000625em'", 0.001},
      {16000, u"mathsize='0.00000000000000000000001em'", 1.6e-19},
      {2, u"mathsize='50000em'", 100000},
      {2, u"mathsize='50001em'", 0},
      {0.001, u"mathsize='99999999999pt'", 0},
      {0.001, u"mathsize='100000000%'", 1000},
      {1, u"mathsize='1e3em'", 0},
  };
  for (const auto& c : cases) {
    Element e(Tag(c.attributes));
    TMStyleProperties style;
    // The record is filled as a parent's mathsize would have left it. The reader takes the size
    // found there as the one that em and percentages count against, then writes the result over
    // it.
    style.SetMathSize = true;
    style.MathSize = TMathSize::msCustom;
    style.MathSizeEx = TMathSizeEx::GetSizeEx(c.inForce, SD::sdEm);
    const auto what = Utf16ToUtf8(c.attributes) + " in " + std::to_string(c.inForce) + "em";
    try {
      ReadTokenStyleAttributes(e.Node(), style);
      // Reached only when the reader took the value, so a case marked 0 fails here. The first
      // check in the catch block does the reverse for a value that should have been taken.
      EXPECT_NE(c.value, 0) << what << " is taken";
      // Compares the ratio with 1 because the expected sizes run from 1.6e-19 to 100000. A fixed
      // tolerance of 1e-6 would accept almost anything for the smallest. The first case comes to
      // 0.999999999999 and passes as 1.
      EXPECT_NEAR(style.MathSizeEx.Value / c.value, 1, 1e-6) << what;
      EXPECT_EQ(style.MathSizeEx.Dimension, SD::sdEm) << what;
    } catch (const EMathMLException& ex) {
      EXPECT_EQ(c.value, 0) << what << ": " << Utf16ToUtf8(ex.Message());
      // Cuts the bare value out of the attribute text: mathsize=' takes 10 characters and the
      // closing quote one more. From mathsize='1e3em', 16 characters long, 5 are kept from
      // position 10, which is 1e3em.
      EXPECT_EQ(Utf16ToUtf8(ex.Message()), "Invalid attribute mathsize value \"" + Utf16ToUtf8(c.attributes.substr(10, c.attributes.size() - 11)) + "\"") << what;
    }
  }
}

TEST(MStyleProperties, Operator) {
  auto style = Read(ReadOperatorAttributes,
                    u"form='postfix' fence='TRUE' separator='yes' stretchy='on' symmetric='01' largeop='1' "
                    u"accent='false' movablelimits='true' minsize='2' maxsize='infinity' linebreak='goodbreak' "
                    u"linebreakstyle='infixlinebreakstyle'");
  EXPECT_TRUE(style.SetForm);
  EXPECT_EQ(style.Form, TMathMLOperatorType::otPostfix);
  EXPECT_TRUE(style.SetFence && style.Fence);
  // A word that is no known truth value is not an error: 'yes' here and '01' below count as given
  // and false. 'TRUE', 'on' and '1' are true.
  EXPECT_TRUE(style.SetSeparator && !style.Separator);
  EXPECT_TRUE(style.SetStretchy && style.Stretchy);
  EXPECT_TRUE(style.SetSymmetric && !style.Symmetric);
  EXPECT_TRUE(style.SetLargeOp && style.LargeOp);
  EXPECT_TRUE(style.SetAccent && !style.Accent);
  EXPECT_TRUE(style.SetMoveableLimits && style.MoveableLimits);
  EXPECT_TRUE(style.SetMinSize);
  ExpectDimension(style.MinSize, 2, SD::sdEm, "minsize");
  // 'infinity' is not stored as a length. It sets MaxInfty under the same SetMaxSize flag, so the
  // flag alone does not say that MaxSize holds the limit.
  EXPECT_TRUE(style.SetMaxSize && style.MaxInfty);
  EXPECT_TRUE(style.SetLineBreakType);
  EXPECT_EQ(style.LineBreakType, TMathMLLineBreakType::mbtGoodBreak);
  EXPECT_TRUE(style.SetLineBreakStyle);
  EXPECT_EQ(style.LineBreakStyle, TMathMLLineBreakStyle::mbsInfixStyle);
  EXPECT_FALSE(style.SetWidth);

  // Lengths of maxsize and minsize: a number or a percentage is em.
  struct Case {
    std::u16string_view attributes;
    double value;
    SD unit;
  };
  const Case sizes[] = {
      {u"maxsize='3'", 3, SD::sdEm},         {u"maxsize='150%'", 1.5, SD::sdEm},
      {u"maxsize='3px'", 3, SD::sdPixel},    {u"maxsize='thinmathspace'", 3, SD::sdMu},
      {u"maxsize='negativethickmathspace'", -5, SD::sdMu},
  };
  for (const auto& c : sizes) {
    auto s = Read(ReadOperatorAttributes, c.attributes);
    // A length must leave MaxInfty off, or it would be read as no limit at all.
    EXPECT_TRUE(s.SetMaxSize && !s.MaxInfty) << Utf16ToUtf8(c.attributes);
    ExpectDimension(s.MaxSize, c.value, c.unit, Utf16ToUtf8(c.attributes));
  }

  struct Keyword {
    std::u16string_view attributes;
    TMathMLLineBreakType type;
  };
  // Two words may share a type: 'indentingnewline' is read as a plain new line. Only operators
  // take it; the space reader refuses the same word, as InvalidValues checks.
  const Keyword breaks[] = {
      {u"linebreak='auto'", TMathMLLineBreakType::mbtAuto},
      {u"linebreak='newline'", TMathMLLineBreakType::mbtNewLine},
      {u"linebreak='indentingnewline'", TMathMLLineBreakType::mbtNewLine},
      {u"linebreak='nobreak'", TMathMLLineBreakType::mbtNoBreak},
      {u"linebreak='badbreak'", TMathMLLineBreakType::mbtBadBreak},
  };
  for (const auto& c : breaks) EXPECT_EQ(Read(ReadOperatorAttributes, c.attributes).LineBreakType, c.type);
  EXPECT_EQ(Read(ReadOperatorAttributes, u"linebreakstyle='after'").LineBreakStyle, TMathMLLineBreakStyle::mbsAfter);
  EXPECT_EQ(Read(ReadOperatorAttributes, u"linebreakstyle='duplicate'").LineBreakStyle,
            TMathMLLineBreakStyle::mbsDuplicate);
  EXPECT_EQ(Read(ReadOperatorAttributes, u"form='Infix'").Form, TMathMLOperatorType::otInfix);
}

TEST(MStyleProperties, Space) {
  struct Case {
    std::u16string_view attributes;
    double value;
    SD unit;
  };
  // Named spaces are mu; a number without unit and a percentage mean nothing here.
  const Case cases[] = {
      {u"width='thinmathspace'", 3, SD::sdMu},
      {u"width='negativeverythinmathspace'", -2, SD::sdMu},
      {u"width='1em'", 1, SD::sdEm},
      {u"width='-0.5em'", -0.5, SD::sdEm},
      {u"width='2.5pt'", 2.5, SD::sdPoint},
      {u"width='5'", 0, SD::sdEm},
      {u"width='50%'", 0, SD::sdEm},
  };
  for (const auto& c : cases) {
    auto style = Read(ReadSpaceAttributes, c.attributes);
    // The flag is set even for '5' and '50%', which come out as 0em. Such a width counts as given
    // with no length, unlike maxsize, where '3' is 3em and '150%' is 1.5em.
    EXPECT_TRUE(style.SetWidth);
    ExpectDimension(style.Width, c.value, c.unit, Utf16ToUtf8(c.attributes));
  }
  auto style = Read(ReadSpaceAttributes, u"height='1ex' depth='2mm' linebreak='newline'");
  EXPECT_FALSE(style.SetWidth);
  EXPECT_TRUE(style.SetHeight && style.SetDepth && style.SetLineBreakType);
  ExpectDimension(style.Height, 1, SD::sdEx, "height");
  ExpectDimension(style.Depth, 2, SD::sdMillimeter, "depth");
  EXPECT_EQ(style.LineBreakType, TMathMLLineBreakType::mbtNewLine);
}

TEST(MStyleProperties, TextsAndAlignments) {
  auto style = Read(ReadFencedAttributes, u"open='' close='}' separators='  ;\t, '");
  EXPECT_TRUE(style.SetOpen && style.SetClose && style.SetSeparators);
  // An empty text is a value of its own: SetOpen is on, so open='' differs from an element that
  // has no open attribute.
  EXPECT_EQ(style.Open, u"");
  EXPECT_EQ(style.Close, u"}");
  // White space is trimmed at the ends and each run inside becomes one space. The tab between the
  // semicolon and the comma therefore ends up as a single space.
  EXPECT_EQ(style.Separators, u"; ,");

  style = Read(ReadQuoteAttributes, u"lquote='&#xAB;' rquote='&#xBB;'");
  EXPECT_TRUE(style.SetLQuote && style.SetRQuote);
  EXPECT_EQ(style.LQuote, u"\u00AB");
  EXPECT_EQ(style.RQuote, u"\u00BB");

  style = Read(ReadAccentAttributes, u"accent='true' accentunder='no' align='right'");
  EXPECT_TRUE(style.SetAccent && style.Accent);
  EXPECT_TRUE(style.SetAccentUnder && !style.AccentUnder);
  EXPECT_TRUE(style.SetAlign);
  EXPECT_EQ(style.Align, TAtomAlign::aaRight);

  style = Read(ReadInfixLineBreakStyle, u"infixlinebreakstyle='duplicate'");
  EXPECT_TRUE(style.SetInfixLineBreakStyle);
  EXPECT_EQ(style.InfixLineBreakStyle, TMathMLLineBreakStyle::mbsDuplicate);

  style = Read(ReadNotationAttribute, u"notation=' box  radical '");
  EXPECT_TRUE(style.SetNotation);
  // The names are kept as one text with its white space tidied, not checked against a list.
  // InvalidValues shows that unknown names pass as well.
  EXPECT_EQ(style.NotationText, u"box radical");

  style = Read(ReadSelectionAttribute, u"selection='+3'");
  EXPECT_TRUE(style.SetSelection);
  // A leading plus is accepted for this whole number, while a length such as depth='+1ex' is
  // refused. Zero and negative numbers are refused too.
  EXPECT_EQ(style.Selection, 3);
}

TEST(MStyleProperties, Fraction) {
  auto style = Read(ReadFractionAttributes, u"linethickness='medium'");
  EXPECT_TRUE(style.SetLineThickness);
  // 'medium' is given and yet equals the default thickness, so only the flag tells it from a
  // missing attribute.
  EXPECT_TRUE(style.LineThickness.IsDefault());

  ExpectRuleMultiple(Read(ReadFractionAttributes, u"linethickness='thick'").LineThickness, 2, "thick");
  ExpectRuleMultiple(Read(ReadFractionAttributes, u"linethickness='THIN'").LineThickness, 0.5, "thin");
  // A number without a unit counts default rules here, so '3' is three rule thicknesses and not
  // 3em as it would be for maxsize.
  ExpectRuleMultiple(Read(ReadFractionAttributes, u"linethickness='3'").LineThickness, 3, "3");
  ExpectRuleMultiple(Read(ReadFractionAttributes, u"linethickness='200%'").LineThickness, 2, "200%");
  auto zero = Read(ReadFractionAttributes, u"linethickness='0'").LineThickness;
  EXPECT_TRUE(zero.IsZero());
  // Zero must stay distinct from the default: one asks for a line of no thickness, the other for
  // the normal rule.
  EXPECT_FALSE(zero.IsDefault());
  EXPECT_TRUE(Read(ReadFractionAttributes, u"linethickness='0em'").LineThickness.IsZero());
  ExpectDimension(Read(ReadFractionAttributes, u"linethickness='2px'").LineThickness, 2, SD::sdPixel, "2px");

  style = Read(ReadFractionAttributes, u"numalign='left' denomalign='center' bevelled='on'");
  EXPECT_FALSE(style.SetLineThickness);
  EXPECT_TRUE(style.SetNumAlign && style.SetDenomAlign && style.SetBevelled);
  EXPECT_EQ(style.NumAlign, TAtomAlign::aaLeft);
  EXPECT_EQ(style.DenomAlign, TAtomAlign::aaCenter);
  EXPECT_TRUE(style.Bevelled);
}

TEST(MStyleProperties, Table) {
  auto style = Read(ReadTableAttributes,
                    u"columnalign='left right' rowspacing='1ex 2ex' columnspacing='2 50% 1pt' "
                    u"rowlines='solid none' columnlines='dashed' frame='dashed'");
  EXPECT_TRUE(style.SetColumnAlign);
  EXPECT_EQ(style.ColumnAlign, (std::vector<TAtomAlign>{TAtomAlign::aaLeft, TAtomAlign::aaRight}));
  EXPECT_TRUE(style.SetRowSpacing);
  ASSERT_EQ(style.RowSpacing.size(), 2u);
  ExpectDimension(style.RowSpacing[0], 1, SD::sdEx, "rowspacing 0");
  ExpectDimension(style.RowSpacing[1], 2, SD::sdEx, "rowspacing 1");
  EXPECT_TRUE(style.SetColumnSpacing);
  // Each entry is read by itself, so units may be mixed in one list. Here '2' is 2em and '50%' is
  // 0.5em, although the same forms come to 0em as the width of a space.
  ASSERT_EQ(style.ColumnSpacing.size(), 3u);
  ExpectDimension(style.ColumnSpacing[0], 2, SD::sdEm, "columnspacing 0");
  ExpectDimension(style.ColumnSpacing[1], 0.5, SD::sdEm, "columnspacing 1");
  ExpectDimension(style.ColumnSpacing[2], 1, SD::sdPoint, "columnspacing 2");
  EXPECT_TRUE(style.SetRowLines);
  EXPECT_EQ(style.RowLines, (std::vector<TMatrixLineStyle>{TMatrixLineStyle::mlsSolidLine, TMatrixLineStyle::mlsNoLine}));
  EXPECT_TRUE(style.SetColumnLines);
  // One value gives a list of one. The reader does not repeat it for further columns, since it
  // sees only the attribute and not the table.
  EXPECT_EQ(style.ColumnLines, std::vector<TMatrixLineStyle>{TMatrixLineStyle::mlsDashLine});
  EXPECT_TRUE(style.SetFrame);
  EXPECT_EQ(style.Frame, TMatrixLineStyle::mlsDashLine);

  // An empty list is given, with no values.
  style = Read(ReadTableAttributes, u"rowspacing=' ' columnalign=''");
  EXPECT_TRUE(style.SetRowSpacing && style.RowSpacing.empty());
  EXPECT_TRUE(style.SetColumnAlign && style.ColumnAlign.empty());
}

TEST(MStyleProperties, InvalidValues) {
  struct Case {
    Reader reader;
    std::u16string_view attributes;
    const char* message;
  };
  // The message quotes the value after its white space is tidied, so '1  em' is reported as "1
  // em". For a list it quotes the whole list and not just the bad entry. Names must match in full:
  // 'thinmathspacex' is refused. The frame takes a single style, so 'solid solid' is refused
  // although rowlines accepts several.
  const Case cases[] = {
      {ReadTokenStyleAttributes, u"mathsize='large'", "Invalid attribute mathsize value \"large\""},
      {ReadTokenStyleAttributes, u"mathsize='0em'", "Invalid attribute mathsize value \"0em\""},
      {ReadTokenStyleAttributes, u"mathsize='-2pt'", "Invalid attribute mathsize value \"-2pt\""},
      {ReadTokenStyleAttributes, u"mathsize='negativethinmathspace'",
       "Invalid attribute mathsize value \"negativethinmathspace\""},
      {ReadTokenStyleAttributes, u"mathsize='99999999pt'", "Invalid attribute mathsize value \"99999999pt\""},
      {ReadOperatorAttributes, u"form='middle'", "Invalid attribute form value \"middle\""},
      {ReadOperatorAttributes, u"maxsize='big'", "Invalid attribute maxsize value \"big\""},
      {ReadOperatorAttributes, u"minsize='1 em'", "Invalid attribute minsize value \"1 em\""},
      {ReadOperatorAttributes, u"linebreak='maybe'", "Invalid attribute linebreak value \"maybe\""},
      {ReadOperatorAttributes, u"linebreakstyle='inside'", "Invalid attribute linebreakstyle value \"inside\""},
      {ReadSpaceAttributes, u"width='thinmathspace x'", "Invalid attribute width value \"thinmathspace x\""},
      {ReadSpaceAttributes, u"width='thinmathspacex'", "Invalid attribute width value \"thinmathspacex\""},
      {ReadSpaceAttributes, u"height='1  em'", "Invalid attribute height value \"1 em\""},
      {ReadSpaceAttributes, u"depth='+1ex'", "Invalid attribute depth value \"+1ex\""},
      {ReadSpaceAttributes, u"linebreak='indentingnewline'",
       "Invalid attribute linebreak value \"indentingnewline\""},
      {ReadInfixLineBreakStyle, u"infixlinebreakstyle='infixlinebreakstyle'",
       "Invalid attribute infixlinebreakstyle value \"infixlinebreakstyle\""},
      {ReadAccentAttributes, u"align='middle'", "Invalid attribute align value \"middle\""},
      {ReadFractionAttributes, u"linethickness='abc'", "Invalid attribute linethickness value \"abc\""},
      {ReadFractionAttributes, u"numalign='top'", "Invalid attribute numalign value \"top\""},
      {ReadFractionAttributes, u"denomalign=''", "Invalid attribute denomalign value \"\""},
      {ReadSelectionAttribute, u"selection='0'", "Invalid attribute selection value \"0\""},
      {ReadSelectionAttribute, u"selection='-1'", "Invalid attribute selection value \"-1\""},
      {ReadSelectionAttribute, u"selection='two'", "Invalid attribute selection value \"two\""},
      {ReadTableAttributes, u"columnalign='left  bogus'", "Invalid attribute columnalign value \"left bogus\""},
      {ReadTableAttributes, u"rowspacing='1ex x'", "Invalid attribute rowspacing value \"1ex x\""},
      {ReadTableAttributes, u"columnspacing='1em 2 em'", "Invalid attribute columnspacing value \"1em 2 em\""},
      {ReadTableAttributes, u"rowlines='solid dotted'", "Invalid attribute rowlines value \"solid dotted\""},
      {ReadTableAttributes, u"columnlines='thick'", "Invalid attribute columnlines value \"thick\""},
      {ReadTableAttributes, u"frame='solid solid'", "Invalid attribute frame value \"solid solid\""},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.reader, c.attributes), c.message) << Utf16ToUtf8(c.attributes);

  // Values that are never refused.
  for (auto [reader, attributes] : std::initializer_list<std::pair<Reader, std::u16string_view>>{
           {ReadTokenStyleAttributes, u"mathvariant='bogus'"},
           {ReadOperatorAttributes, u"fence='maybe' largeop=''"},
           {ReadAccentAttributes, u"accent='2'"},
           {ReadFractionAttributes, u"bevelled='yes'"},
           {ReadNotationAttribute, u"notation='nothing known'"},
           {ReadFencedAttributes, u"open='&lt;&lt;' separators=''"},
       })
    EXPECT_EQ(ErrorOf(reader, attributes), "<none>") << Utf16ToUtf8(attributes);
}

TEST(MStyleProperties, ChildOverridesAndInherits) {
  // <mstyle mathvariant='bold' mathsize='big' linethickness='thick'>
  //   <mi mathsize='small'/>  <mi/>
  // </mstyle>
  Element doc(u"<mstyle mathvariant='bold' mathsize='big' linethickness='thick'>"
              u"<mi mathsize='small'/><mi/></mstyle>");
  const auto& mstyle = doc.Node();
  TMStyleProperties root = TMStyleProperties::Default();
  TMStyleProperties inherited = root;
  ReadMstyleAttributes(mstyle, inherited);

  // The two elements are written with no white space between them, so no text node can come in
  // between and shift these positions.
  const auto* first = mstyle.ChildNodes()[0];
  const auto* second = mstyle.ChildNodes()[1];

  // The child works on its own copy of the parent's record. The reader writes over only what the
  // child gives, so whatever is left in the copy is inherited.
  TMStyleProperties own1 = inherited;
  ReadTokenStyleAttributes(*first, own1);
  EXPECT_TRUE(own1.SetMathVariant);
  EXPECT_EQ(own1.MathVariant, TMathVariant::mvBold);  // passed through
  // A size word replaces the inherited size and is not counted against it: 'small' inside 'big' is
  // msSmall.
  EXPECT_EQ(own1.MathSize, TMathSize::msSmall);       // the child's own value wins
  EXPECT_TRUE(own1.SetLineThickness);
  // The token reader does not deal with linethickness, so the parent's value must come through it
  // untouched, flag included.
  ExpectRuleMultiple(own1.LineThickness, 2, "inherited linethickness");

  TMStyleProperties own2 = inherited;
  ReadTokenStyleAttributes(*second, own2);
  EXPECT_EQ(own2.MathSize, TMathSize::msLarge1);  // the sibling never sees the first child's value

  // What the children read never reaches the parent's record or the root's.
  EXPECT_EQ(inherited.MathSize, TMathSize::msLarge1);
  // inherited was copied from root before the mstyle was read, so these flags would be on only if
  // the two records shared their state.
  EXPECT_FALSE(root.SetMathVariant);
  EXPECT_FALSE(root.SetMathSize);
}

}  // namespace
}  // namespace formulant
