/*
 * Checks function-name atoms and large-operator atoms apart from their layout: name lookup, stored
 * bytes, limits, variants, properties, caret stops and clones. The tests build atoms with no owner
 * through the creation functions, change them through setters or byte-valued properties, and
 * compare the getters or the stored record. The storage tests treat a record as a tag, then the
 * base data, then the bytes the class adds. Each test makes its own atoms, so the tests share no
 * state and can run in any order.
 */
#include "atoms/kinds/function/function.h"

#include <gtest/gtest.h>

#include <set>

#include "atoms/core/atom_registry.h"
#include "atoms/kinds/text/text.h"
#include "tests/support/atom_records.h"

namespace formulant {
namespace {

using testing::Bytes;
using testing::Concat;
using testing::DefaultBaseData;
using O = TMathOperator;
using L = TMathLimitsPosition;
using P = TMathAtomSimpleProperty;
using V = TMathVariant;

TEST(FunctionNames, LookupIsExactForSimpleNamesAndAllowsAGapInCompoundOnes) {
  struct Case {
    std::u16string name;
    O op;
  };
  // The cases fall into two groups. A simple name must match exactly, so a capital or a trailing
  // space gives moUserDefined. A compound name needs a gap between its words: two spaces, a tab,
  // U+200B or U+2062 will do, but U+2064 or no gap at all will not, and neither will a space after
  // the last word.
  const Case cases[] = {
      {u"sin", O::moSin},
      {u"Pr", O::moPr},
      {u"cotg", O::moCotg},
      {u"arg", O::moArg},
      {u"lim", O::moLim},
      {u"Sin", O::moUserDefined},
      {u"sin ", O::moUserDefined},
      {u"", O::moUserDefined},
      {u"argmin", O::moUserDefined},
      {u"arg\u2009min", O::moArgMin},
      {u"arg  max", O::moArgMax},
      {u"arg\u200Bmax", O::moArgMax},
      {u"lim\u00A0inf", O::moLimInf},
      {u"lim\u2062sup", O::moLimSup},
      {u"inj\tlim", O::moInjLim},
      {u"proj lim", O::moProjLim},
      {u"arg x min", O::moUserDefined},
      {u"arg min ", O::moUserDefined},
      {u"injlim", O::moUserDefined},
      {u"arg\u2064min", O::moUserDefined},
  };
  for (const Case& c : cases) {
    // The narrowed string serves only the failure message. Each UTF-16 unit is cut to a char
    // there, so names with characters such as U+2009 print wrongly while the lookup itself still
    // gets the full name.
    EXPECT_EQ(FindMathOperatorByName(c.name), c.op) << std::string(c.name.begin(), c.name.end());
  }
  // Every operator's display name finds the operator again.
  for (int i = 1; i < EnumCount(O::moCotg); ++i) {
    // Counting starts at 1 because value 0 is moUserDefined, which has no fixed display name to
    // look up.
    const auto op = static_cast<O>(i);
    EXPECT_EQ(FindMathOperatorByName(MathOperatorName(op)), op) << i;
  }
  // The display name joins the two words with U+00A0 whatever gap was typed, and the lookup
  // accepts that character as a gap, so a displayed compound name can be looked up again.
  EXPECT_EQ(MathOperatorName(O::moArgMin), u"arg\u00A0min");
  EXPECT_EQ(MathOperatorName(O::moProjLim), u"proj\u00A0lim");
  EXPECT_EQ(MathOperatorName(O::moArcCos), u"arccos");
  EXPECT_EQ(MathOperatorName(O::moUserDefined), u"");
}

TEST(FuncOpAtom, NamesAndBaseText) {
  // The name is typed with U+2009 but read back with U+00A0: once an operator is recognised, the
  // text comes from the operator and not from what was typed.
  auto argmin = TMathFuncOpAtom::CreateWithName(nullptr, u"arg\u2009min");
  EXPECT_EQ(argmin->FuncOperator(), O::moArgMin);
  EXPECT_EQ(argmin->GetBaseText(), u"arg\u00A0min");
  // Without a gap "argmin" matches no operator, so the atom becomes user-defined and keeps the
  // typed text as its name.
  auto user = TMathFuncOpAtom::CreateWithName(nullptr, u"argmin");
  EXPECT_EQ(user->FuncOperator(), O::moUserDefined);
  EXPECT_EQ(user->UserOperator(), u"argmin");
  EXPECT_EQ(user->GetBaseText(), u"argmin");

  // A known name changes only the operator; another makes the atom user-defined.
  user->SetBaseText(u"tan");
  EXPECT_EQ(user->FuncOperator(), O::moTan);
  EXPECT_EQ(user->GetBaseText(), u"tan");
  user->SetBaseText(u"rot");
  EXPECT_EQ(user->FuncOperator(), O::moUserDefined);
  EXPECT_EQ(user->GetBaseText(), u"rot");

  // For an operator other than moUserDefined the third argument has no effect on the text, so the
  // atom reads "log" and not "ignored".
  auto made = TMathFuncOpAtom::CreateAtom(nullptr, O::moLog, u"ignored");
  EXPECT_EQ(made->GetBaseText(), u"log");
  EXPECT_EQ(made->StoredVariant(), V::mvDefault);
}

TEST(FunctionAtoms, NativeDataOfEachKind) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<TMathAtom>()> make;
    // Holds just the bytes the class adds after the base data. A named function adds the operator
    // and the variant; a user-defined one adds a string as well, here 0x06, the length 3 and the
    // letters. A large operator adds its character in four bytes, low byte first, and then the
    // stretch byte, so U+2211 gives 0x11, 0x22, 0, 0 and 0.
    TBytes own;
  };
  const Case cases[] = {
      {"bare function", [] { return std::make_unique<TMathFunctionAtom>(); }, Bytes({})},
      {"sin", [] { return TMathFuncOpAtom::CreateAtom(nullptr, O::moSin, u""); }, Bytes({32, 0})},
      {"bold lim sup",
       [] {
         auto a = TMathFuncOpAtom::CreateAtom(nullptr, O::moLimSup, u"");
         a->SetVariant(V::mvBold);
         return a;
       },
       Bytes({23, 3})},
      {"user name",
       [] {
         auto a = TMathFuncOpAtom::CreateAtom(nullptr, O::moUserDefined, u"foo");
         a->SetVariant(V::mvSansSerif);
         return a;
       },
       Bytes({0, 11, 0x06, 3, 'f', 'o', 'o'})},
      {"sum", [] { return TMathBigOpAtom::CreateAtom(nullptr, 0x2211); }, Bytes({0x11, 0x22, 0, 0, 0})},
      {"stretched integral",
       [] {
         auto a = TMathBigOpAtom::CreateAtom(nullptr, 0x222B);
         a->SetStretch(TMathStretchType::mstStretch);
         return a;
       },
       Bytes({0x2B, 0x22, 0, 0, 1})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<TMathAtom> atom = c.make();
    EXPECT_EQ(testing::StoreDataOf(*atom), Concat(DefaultBaseData(), c.own));
    testing::RoundTrip(*atom);
  }
}

TEST(FunctionAtoms, AStreamNamingTheBareFunctionTagReads) {
  // The tag is given in capitals and still finds the class, while storing the atom again writes it
  // in small letters. The bare function adds nothing after the base data, so the reader must be at
  // the end once that has been read.
  const TBytes record = Concat(Bytes({0x09, 0x06, 0x03, 'F', 'U', 'N'}), DefaultBaseData());
  TMathReader r(record);
  std::unique_ptr<TMathAtom> atom = LoadAtom(r);
  EXPECT_TRUE(r.AtEnd());
  auto* function = dynamic_cast<TMathFunctionAtom*>(atom.get());
  ASSERT_NE(function, nullptr);
  EXPECT_EQ(function->GetClassTag(), u"fun");
  EXPECT_FALSE(function->HasDefaultLimits());
  EXPECT_EQ(function->GetLimitsPosition(), L::mlpAfter);
  EXPECT_EQ(function->GetStaticLimitsPosition(), L::mlpAfter);
  EXPECT_EQ(function->GetAtomClass(0), TMathAtomClass::macOp);
  EXPECT_TRUE(function->IsLeaf());
  EXPECT_EQ(testing::StoreRecord(function), Concat(Bytes({0x09, 0x06, 0x03, 'f', 'u', 'n'}), DefaultBaseData()));
}

TEST(FunctionAtoms, NonDefaultFieldsSurviveTheRoundTrip) {
  // These letters lie above U+00FF, so the name cannot be stored with one byte per letter as "foo"
  // is in the native data test.
  auto user = TMathFuncOpAtom::CreateAtom(nullptr, O::moUserDefined, u"\u0434\u0435\u0442");
  user->SetVariant(V::mvDefaultBold);
  user->SetLimits(L::mlpOver);
  // The function is decorated with a large operator, and the sum below with a function, so both
  // kinds are also exercised in this role.
  testing::DecorateBase(*user, TMathBigOpAtom::CreateAtom(nullptr, 0x220F));
  testing::RoundTrip(*user);

  auto sum = TMathBigOpAtom::CreateAtom(nullptr, 0x2A00);
  sum->SetStretch(TMathStretchType::mstNoStretch);
  testing::DecorateBase(*sum, TMathFuncOpAtom::CreateAtom(nullptr, O::moMax, u""));
  testing::RoundTrip(*sum);
}

TEST(FunctionAtoms, DamagedRecordsRaise) {
  auto user = TMathFuncOpAtom::CreateAtom(nullptr, O::moUserDefined, u"op");
  auto sum = TMathBigOpAtom::CreateAtom(nullptr, 0x2211);
  testing::ExpectEveryTruncationRaises(testing::StoreRecord(user.get()));
  testing::ExpectEveryTruncationRaises(testing::StoreRecord(sum.get()));
  // The 6 bytes are the leading byte, the string type, the length and a three-letter class tag. A
  // tag of another length would shift this position, and the patches below would then hit the
  // wrong fields.
  const size_t at = 6 + DefaultBaseData().size();
  // The offset counts from the first byte the class adds. For the function, 0 is the operator, 1
  // the variant and 2 the type of the name string. For the sum, 0 to 3 are the character and 4 is
  // the stretch. With 0xD8 at offset 1 the character becomes U+D811, a surrogate; with 0x11 at
  // offset 2 it becomes 0x112211, above the last code point 0x10FFFF.
  struct Patch {
    const TMathAtom* atom;
    size_t offset;
    uint8_t value;
  };
  for (const Patch& p : {Patch{user.get(), 0, 47}, Patch{user.get(), 1, 16}, Patch{user.get(), 2, 0x02},
                         Patch{sum.get(), 1, 0xD8}, Patch{sum.get(), 2, 0x11}, Patch{sum.get(), 4, 3}}) {
    // The record is stored afresh for each patch, so exactly one byte is wrong and the error can
    // be traced to that field.
    TBytes bad = testing::StoreRecord(p.atom);
    bad[at + p.offset] = p.value;
    EXPECT_TRUE(testing::ReadRaises(bad)) << p.offset;
  }
  // A named function other than the user-defined one carries no name: a following string is
  // not read as one (the record ends after the variant).
  auto sin = TMathFuncOpAtom::CreateAtom(nullptr, O::moSin, u"not stored");
  // The two extra bytes are the operator and the variant; the unused name takes no space.
  EXPECT_EQ(sin->SizeOfData(), DefaultBaseData().size() + 2);
}

TEST(FunctionAtoms, DefaultLimits) {
  // Operators missing from this set must answer false. The loop starts at 0, so that includes the
  // user-defined operator; an operator added to the enumeration with default limits has to be
  // listed here too.
  const std::set<O> withLimits = {O::moArg, O::moArgMin, O::moArgMax, O::moDet,    O::moGcd,
                                  O::moInf, O::moLim,    O::moLimInf, O::moLimSup, O::moInjLim,
                                  O::moProjLim, O::moMax, O::moMin,   O::moPr,     O::moSup};
  for (int i = 0; i < EnumCount(O::moCotg); ++i) {
    const auto op = static_cast<O>(i);
    EXPECT_EQ(TMathFuncOpAtom::CreateAtom(nullptr, op, u"x")->HasDefaultLimits(), withLimits.count(op) == 1) << i;
  }
  struct Case {
    uint32_t ch;
    bool limits;
  };
  // Neighbouring characters can differ: U+2A0A has default limits, U+2A0B has none, and U+2A10 has
  // them again. The integrals U+222B and U+222E and the plain plus sign have none.
  for (const Case& c : {Case{0x2211, true}, Case{0x220F, true}, Case{0x2210, true}, Case{0x22C0, true},
                        Case{0x22C3, true}, Case{0x2A00, true}, Case{0x2A0A, true}, Case{0x2A0B, false},
                        Case{0x2A10, true}, Case{0x2A14, true}, Case{0x2AFC, true}, Case{0x2AFF, true},
                        Case{0x222B, false}, Case{0x222E, false}, Case{'+', false}}) {
    EXPECT_EQ(TMathBigOpAtom::CreateAtom(nullptr, c.ch)->HasDefaultLimits(), c.limits) << std::hex << c.ch;
  }
}

TEST(FunctionAtoms, LimitsPositionByStyleAndOwnSetting) {
  // The field own is the limits setting put on the atom, position the answer for the given style,
  // and staticPosition the answer that leaves the style out. With the default setting, lim in text
  // style gives mlpAfter for position but mlpOver for staticPosition. A setting other than the
  // default decides both, whatever the style or the operator.
  struct Case {
    const char* name;
    std::function<std::unique_ptr<TMathFunctionAtom>()> make;
    TMathStyle style;
    L own;
    L position;
    L staticPosition;
  };
  // These return pointers to the derived atoms; std::function converts them to the base pointer,
  // so one table can hold both kinds.
  auto lim = [] { return TMathFuncOpAtom::CreateAtom(nullptr, O::moLim, u""); };
  auto sin = [] { return TMathFuncOpAtom::CreateAtom(nullptr, O::moSin, u""); };
  auto sum = [] { return TMathBigOpAtom::CreateAtom(nullptr, 0x2211); };
  auto integral = [] { return TMathBigOpAtom::CreateAtom(nullptr, 0x222B); };
  const Case cases[] = {
      {"lim display", lim, TMathStyle::msDisplayStyle, L::mlpDefault, L::mlpOver, L::mlpOver},
      {"lim display cramped", lim, TMathStyle::msDisplayStyleCramped, L::mlpDefault, L::mlpOver, L::mlpOver},
      {"lim text", lim, TMathStyle::msTextStyle, L::mlpDefault, L::mlpAfter, L::mlpOver},
      {"lim display, limits after", lim, TMathStyle::msDisplayStyle, L::mlpAfter, L::mlpAfter, L::mlpAfter},
      {"sin display", sin, TMathStyle::msDisplayStyle, L::mlpDefault, L::mlpAfter, L::mlpAfter},
      {"sin script, limits over", sin, TMathStyle::msScriptStyle, L::mlpOver, L::mlpOver, L::mlpOver},
      {"sum display", sum, TMathStyle::msDisplayStyle, L::mlpDefault, L::mlpOver, L::mlpOver},
      {"sum text", sum, TMathStyle::msTextStyleCramped, L::mlpDefault, L::mlpAfter, L::mlpOver},
      {"integral display", integral, TMathStyle::msDisplayStyle, L::mlpDefault, L::mlpAfter, L::mlpAfter},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto atom = c.make();
    atom->SetParentStyle(false);
    atom->SetStyle(c.style);
    atom->SetLimits(c.own);
    EXPECT_EQ(atom->GetLimitsPosition(), c.position);
    EXPECT_EQ(atom->GetStaticLimitsPosition(), c.staticPosition);
  }
}

TEST(FunctionAtoms, ClassAnswers) {
  auto sin = TMathFuncOpAtom::CreateAtom(nullptr, O::moSin, u"");
  auto sum = TMathBigOpAtom::CreateAtom(nullptr, 0x2211);
  for (TMathAtom* atom : {static_cast<TMathAtom*>(sin.get()), static_cast<TMathAtom*>(sum.get())}) {
    for (int side = 0; side < 3; ++side) EXPECT_EQ(atom->GetAtomClass(side), TMathAtomClass::macOp);
    EXPECT_TRUE(atom->IsLeaf());
    EXPECT_FALSE(atom->IsWordPart());
  }
  // Both atoms report macOp as their class, yet IsOpClass is true just for the large operator, so
  // the two answers are not interchangeable.
  EXPECT_FALSE(sin->IsOpClass());
  EXPECT_TRUE(sum->IsOpClass());
  EXPECT_EQ(sum->GetBaseText(), u"");
}

TEST(FuncOpAtom, VariantRules) {
  // The field stored is the value before the call, result the value kept after it, and effective
  // what GetVariant makes of that. The default variants resolve on reading: mvDefault to mvNormal
  // and mvDefaultBold to mvBold.
  struct Case {
    V stored;
    V asked;
    bool combine;
    V result;
    V effective;
  };
  // Without combine, a request takes effect only on an atom still at mvDefault, and asking for
  // mvNormal leaves even that unchanged because it is already the effective variant. With combine,
  // bold and italic merge into bold italic.
  const Case cases[] = {
      {V::mvDefault, V::mvNormal, false, V::mvDefault, V::mvNormal},
      {V::mvDefault, V::mvBold, false, V::mvBold, V::mvBold},
      {V::mvBold, V::mvItalic, true, V::mvBoldItalic, V::mvBoldItalic},
      {V::mvBold, V::mvItalic, false, V::mvBold, V::mvBold},
      {V::mvDefaultBold, V::mvNormal, false, V::mvDefaultBold, V::mvBold},
  };
  for (const Case& c : cases) {
    auto atom = TMathFuncOpAtom::CreateAtom(nullptr, O::moCos, u"");
    // The starting value goes in through the property, as a single byte, because TrySetVariant
    // could refuse to replace what is there.
    atom->SetSimpleProperty(P::mspVariant, 0, Bytes({static_cast<int>(c.stored)}));
    atom->TrySetVariant(c.asked, c.combine);
    EXPECT_EQ(atom->StoredVariant(), c.result);
    EXPECT_EQ(atom->GetVariant(), c.effective);
  }
  auto atom = TMathFuncOpAtom::CreateAtom(nullptr, O::moCos, u"");
  atom->AddSuperscript(TMathFuncOpAtom::CreateAtom(nullptr, O::moSin, u""));
  // Unlike TrySetVariant, SetVariant replaces the value outright and also reaches the superscript.
  atom->SetVariant(V::mvFraktur);
  EXPECT_EQ(atom->StoredVariant(), V::mvFraktur);
  EXPECT_EQ(static_cast<TMathFuncOpAtom*>(atom->GetSuperscript())->StoredVariant(), V::mvFraktur);
  EXPECT_TRUE(atom->HasSimpleProperty(P::mspVariant));
  EXPECT_FALSE(atom->HasSimpleProperty(P::mspChar));
  EXPECT_THROW(atom->SetSimpleProperty(P::mspVariant, 0, Bytes({16})), EMathDebugException);
  // The refused byte 16 must leave the earlier variant in place: the value is checked before it is
  // stored.
  EXPECT_EQ(atom->StoredVariant(), V::mvFraktur);
}

TEST(BigOpAtom, CharacterAndStretchProperties) {
  auto atom = TMathBigOpAtom::CreateAtom(nullptr, 0x2211);
  EXPECT_TRUE(atom->HasSimpleProperty(P::mspChar));
  EXPECT_TRUE(atom->HasSimpleProperty(P::mspStretch));
  EXPECT_FALSE(atom->HasSimpleProperty(P::mspVariant));
  TBytes value;
  atom->GetSimpleProperty(P::mspChar, 0, value);
  EXPECT_EQ(value, Bytes({0x11, 0x22, 0, 0}));
  // Replacing the sum by the integral also switches the default limits off, since they follow the
  // current character and are not fixed at creation.
  atom->SetSimpleProperty(P::mspChar, 0, Bytes({0x2B, 0x22, 0, 0}));
  EXPECT_EQ(atom->BigOperator(), 0x222Bu);
  EXPECT_FALSE(atom->HasDefaultLimits());
  atom->SetSimpleProperty(P::mspStretch, 0, Bytes({2}));
  EXPECT_EQ(atom->Stretch(), TMathStretchType::mstNoStretch);
  atom->GetSimpleProperty(P::mspStretch, 0, value);
  EXPECT_EQ(value, Bytes({2}));
  EXPECT_THROW(atom->SetSimpleProperty(P::mspStretch, 0, Bytes({3})), EMathDebugException);
  // The bytes give U+D800, a surrogate and so not a character of its own. After both refused
  // values the stretch and the character must read as before.
  EXPECT_THROW(atom->SetSimpleProperty(P::mspChar, 0, Bytes({0, 0xD8, 0, 0})), EMathDebugException);
  EXPECT_EQ(atom->Stretch(), TMathStretchType::mstNoStretch);
  EXPECT_EQ(atom->BigOperator(), 0x222Bu);
  // SetStretch through the base interface reaches the big operator.
  static_cast<TMathAtom&>(*atom).SetStretch(TMathStretchType::mstStretch);
  EXPECT_EQ(atom->Stretch(), TMathStretchType::mstStretch);
}

TEST(FunctionAtoms, CaretStopsInsideANameCountCodePoints) {
  struct Case {
    std::u16string name;
    int32_t stops;
  };
  // The gap in "arg min" counts as one stop, so 3 + 1 + 3 gives 7. The two letters beyond U+FFFF
  // take four UTF-16 units but count as 2, and an empty name has no stops.
  for (const Case& c : {Case{u"sin", 3}, Case{u"arg\u2009min", 7}, Case{u"\U0001D41F\U0001D42E", 2}, Case{u"", 0}}) {
    auto atom = TMathFuncOpAtom::CreateWithName(nullptr, c.name);
    EXPECT_EQ(CountBaseTextStops(*atom), c.stops);
    // A variant changes the glyphs, not the stops.
    atom->SetVariant(V::mvBoldFraktur);
    EXPECT_EQ(CountBaseTextStops(*atom), c.stops);
  }
}

TEST(FunctionAtoms, ClonesKeepTheirFields) {
  auto user = TMathFuncOpAtom::CreateAtom(nullptr, O::moUserDefined, u"rot");
  user->SetVariant(V::mvItalic);
  auto copy = TMathAtom::CloneWithoutOwner(user.get());
  // Comparing stored bytes covers the operator, the variant and the name at once. The fields are
  // set to values other than the defaults, so one lost in copying would show.
  EXPECT_EQ(testing::StoreDataOf(*copy), testing::StoreDataOf(*user));
  auto sum = TMathBigOpAtom::CreateAtom(nullptr, 0x2A01);
  sum->SetStretch(TMathStretchType::mstStretch);
  auto sumCopy = TMathAtom::CloneWithoutOwner(sum.get());
  EXPECT_EQ(testing::StoreDataOf(*sumCopy), testing::StoreDataOf(*sum));

}

}  // namespace
}  // namespace formulant
