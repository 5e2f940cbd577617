/*
 * Exercises how a math atom answers for its style, colours, background, alignment, font, size,
 * link, tool tip and status line, whether the value is its own or comes from an owner. Most tests
 * build a small tree of atoms, give some of them own values through the support helpers, and then
 * ask an atom for its effective value. Later tests push the same properties through byte arrays,
 * copying, merging, comparison and transfer, and check that each route agrees with the plain
 * getters. The effective style is cached in the atom, so tests that change a style higher up
 * depend on when the style was first asked for and on when ResetStyle is called.
 */
#include "atoms/core/atom_properties.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "atoms/core/math_atom.h"
#include "tests/support/bytes.h"
#include "tests/support/colors.h"
#include "tests/support/own_properties.h"
#include "tests/support/test_kinds.h"

namespace formulant {
namespace {

using testing::Char;
using testing::TTestCharAtom;
using S = TMathStyle;
using P = TMathAtomRootProperty;

using testing::kBlue;
using testing::kLime;
using testing::kRed;
using testing::kYellow;

// A root, its superscript (mid) and mid's subscript (leaf).
struct Chain {
  // The root owns mid and mid owns leaf; the two pointers are only borrowed, so they must not be
  // used after the atom they name has been freed. Leaf sits two levels down, which lets one lookup
  // pass an atom that has no value of its own.
  TMathAtom root;
  TMathAtom* mid;
  TMathAtom* leaf;
  Chain() {
    root.AddSuperscript(std::make_unique<TMathAtom>());
    mid = root.GetSuperscript();
    mid->AddSubscript(std::make_unique<TMathAtom>());
    leaf = mid->GetSubscript();
  }
};

using testing::OwnColor;
using testing::OwnLinkColor;
using testing::OwnStyle;

// With no owner to ask, the parent flags lead to fixed answers: display style, default alignment
// and colour, and the font name that the caller passed in.
TEST(AtomProperties, RootWithEveryParentFlagAnswersTheDefaults) {
  TMathAtom root;
  EXPECT_EQ(root.GetStyle(), S::msDisplayStyle);
  EXPECT_EQ(root.GetAlign(), TAtomAlign::aaDefault);
  EXPECT_EQ(root.GetColor(), clDefault);
  bool none = false;
  // The bool is an output: it comes back true when there is no background to paint, and the
  // returned colour is then clNone.
  EXPECT_EQ(root.GetBackground(none), clNone);
  EXPECT_TRUE(none);
  EXPECT_EQ(root.GetFontname(u"Cambria Math"), u"Cambria Math");
  EXPECT_EQ(root.GetAtomSize(), TMathSize::msNormal);
  EXPECT_TRUE(root.GetAtomSizeEx().IsEqual(TMathSizeEx::GetSizeEx(1, TSizeDimension::sdEm)));
}

TEST(AtomProperties, ScriptStylesGoOneLevelDownAndSubscriptsAreCramped) {
  struct Case {
    TMathStyle owner, super, sub;
  };
  // A superscript keeps the owner's crampedness while a subscript is cramped in either case: text
  // style gives script above and cramped script below. Script-script is the lowest level, so its
  // scripts stay there and only the crampedness can still change.
  const Case cases[] = {
      {S::msDisplayStyle, S::msScriptStyle, S::msScriptStyleCramped},
      {S::msDisplayStyleCramped, S::msScriptStyleCramped, S::msScriptStyleCramped},
      {S::msTextStyle, S::msScriptStyle, S::msScriptStyleCramped},
      {S::msTextStyleCramped, S::msScriptStyleCramped, S::msScriptStyleCramped},
      {S::msScriptStyle, S::msScriptScriptStyle, S::msScriptScriptStyleCramped},
      {S::msScriptStyleCramped, S::msScriptScriptStyleCramped, S::msScriptScriptStyleCramped},
      {S::msScriptScriptStyle, S::msScriptScriptStyle, S::msScriptScriptStyleCramped},
      {S::msScriptScriptStyleCramped, S::msScriptScriptStyleCramped, S::msScriptScriptStyleCramped},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.owner));
    TMathAtom atom;
    OwnStyle(atom, c.owner);
    atom.AddSuperscript(std::make_unique<TMathAtom>());
    atom.AddSubscript(std::make_unique<TMathAtom>());
    atom.AddPreSuperscript(std::make_unique<TMathAtom>());
    atom.AddPreSubscript(std::make_unique<TMathAtom>());
    // This atom is never attached. GetChildStyle takes one level off only for the atom's own
    // scripts, so for any unrelated atom it must hand back the owner's style unchanged.
    TMathAtom stranger;
    EXPECT_EQ(atom.GetSuperscript()->GetStyle(), c.super);
    EXPECT_EQ(atom.GetPreSuperscript()->GetStyle(), c.super);
    EXPECT_EQ(atom.GetSubscript()->GetStyle(), c.sub);
    EXPECT_EQ(atom.GetPreSubscript()->GetStyle(), c.sub);
    EXPECT_EQ(atom.GetChildStyle(&stranger), c.owner);
  }
}

// Every row sets up a fresh chain and looks only at the leaf, so each expected value is what the
// lookup finds on the way from leaf through mid to root.
TEST(AtomProperties, EffectiveValuesFollowTheParentFlagsUpTheChain) {
  struct Case {
    const char* name;
    std::function<void(Chain&)> setup;
    TColor color;
    bool noBackground;
    TColor background;
    TAtomAlign align;
    const char16_t* font;
    TMathStyle style;
  };
  // With nothing set, the root is in display style, mid as its superscript in script style, and
  // leaf as mid's subscript in cramped script-script style. That is the style expected in every
  // row except the one that gives mid a style of its own.
  const Case cases[] = {
      {"all inherited", [](Chain&) {}, clDefault, true, clNone, TAtomAlign::aaDefault, u"Default",
       S::msScriptScriptStyleCramped},
      {"root sets everything",
       [](Chain& c) {
         OwnColor(c.root, kRed);
         c.root.SetParentBackground(false);
         c.root.SetBackground(kLime);
         c.root.SetParentAlign(false);
         c.root.SetAlign(TAtomAlign::aaRight);
         // A font name needs no separate parent flag, unlike the alignment and background around
         // it: setting a name is enough to make it the atom's own.
         c.root.SetFontname(u"Root");
         OwnStyle(c.root, S::msTextStyle);
       },
       kRed, false, kLime, TAtomAlign::aaRight, u"Root", S::msScriptScriptStyleCramped},
      {"mid overrides the root",
       [](Chain& c) {
         OwnColor(c.root, kRed);
         OwnColor(*c.mid, kBlue);
         c.root.SetFontname(u"Root");
         c.mid->SetFontname(u"Mid");
         c.root.SetParentAlign(false);
         c.root.SetAlign(TAtomAlign::aaRight);
         c.mid->SetParentAlign(false);
         c.mid->SetAlign(TAtomAlign::aaCenter);
         // Text style at mid restarts the count there: its subscript is one level down and
         // cramped, so the leaf shows cramped script style and not cramped script-script.
         OwnStyle(*c.mid, S::msTextStyle);
       },
       kBlue, true, clNone, TAtomAlign::aaCenter, u"Mid", S::msScriptStyleCramped},
      {"an own 'none' background hides the root's",
       [](Chain& c) {
         c.root.SetParentBackground(false);
         c.root.SetBackground(kLime);
         c.mid->SetParentBackground(false);
         // Having an own value is what ends the search, not having a visible one. The lookup stops
         // at mid with clNone and never reaches the lime of the root.
         c.mid->SetBackground(clNone);
       },
       clDefault, true, clNone, TAtomAlign::aaDefault, u"Default", S::msScriptScriptStyleCramped},
      {"inside a link the link colour shows",
       [](Chain& c) {
         OwnColor(c.root, kRed);
         c.root.SetHyperlink(u"l");
         // The root has both a red text colour and a lime link colour. Because it is a link, the
         // link colour is the one passed down to the leaf.
         OwnLinkColor(c.root, kLime);
       },
       kLime, true, clNone, TAtomAlign::aaDefault, u"Default", S::msScriptScriptStyleCramped},
      {"a link without its own link colour ignores text colours above",
       [](Chain& c) {
         OwnColor(c.root, kRed);
         // The leaf has no own colour, and from mid upwards only link colours count. The root has
         // only a text colour, so its red is skipped and the result is clDefault.
         c.mid->SetHyperlink(u"l");
       },
       clDefault, true, clNone, TAtomAlign::aaDefault, u"Default", S::msScriptScriptStyleCramped},
      {"past a link, link colours are resolved further up",
       [](Chain& c) {
         OwnLinkColor(c.root, kYellow);
         c.mid->SetHyperlink(u"l");
       },
       kYellow, true, clNone, TAtomAlign::aaDefault, u"Default", S::msScriptScriptStyleCramped},
      {"an own text colour inside a link wins",
       [](Chain& c) {
         c.mid->SetHyperlink(u"l");
         OwnLinkColor(*c.mid, kLime);
         // The lookup begins at the leaf itself, so its own blue is found before the link at mid
         // is reached.
         OwnColor(*c.leaf, kBlue);
       },
       kBlue, true, clNone, TAtomAlign::aaDefault, u"Default", S::msScriptScriptStyleCramped},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets a new chain, so neither values nor cached styles carry over from the row
    // before.
    Chain chain;
    c.setup(chain);
    EXPECT_EQ(chain.leaf->GetColor(), c.color);
    bool none = false;
    EXPECT_EQ(chain.leaf->GetBackground(none), c.background);
    EXPECT_EQ(none, c.noBackground);
    EXPECT_EQ(chain.leaf->GetAlign(), c.align);
    EXPECT_EQ(chain.leaf->GetFontname(u"Default"), c.font);
    EXPECT_EQ(chain.leaf->GetStyle(), c.style);
  }
}

TEST(AtomProperties, ColorExOfALinkColoursEverythingBelowIt) {
  Chain c;
  c.mid->SetHyperlink(u"http://x");
  // On an atom that is itself a link, the Ex setters work on the link colour and its parent flag.
  // The flag is cleared first so that the lime set next counts as mid's own.
  c.mid->SetParentColorEx(false);
  c.mid->SetColorEx(kLime);
  EXPECT_EQ(c.leaf->GetColor(), kLime);
  EXPECT_FALSE(c.mid->ParentHyperlinkColor());
  EXPECT_TRUE(c.mid->ParentColor()) << "the text colour stays untouched";
  c.mid->SetColorEx(kBlue);
  EXPECT_EQ(c.leaf->GetColor(), kBlue);
  // Without the link the same calls reach the text colour.
  c.leaf->SetParentColorEx(false);
  // The leaf lies inside a link but has no hyperlink of its own, and that decides the target: here
  // the Ex setter writes the text colour.
  c.leaf->SetColorEx(kRed);
  EXPECT_EQ(c.leaf->Color(), kRed);
  EXPECT_EQ(c.leaf->GetColorEx(), kRed);
}

TEST(AtomProperties, TheCachedStyleHoldsUntilResetStyle) {
  Chain c;
  // Asking for the style makes the leaf remember it, which the steps below build on.
  EXPECT_EQ(c.leaf->GetStyle(), S::msScriptScriptStyleCramped);
  OwnStyle(c.root, S::msScriptStyle);
  EXPECT_EQ(c.leaf->GetStyle(), S::msScriptScriptStyleCramped);
  OwnStyle(c.root, S::msDisplayStyleCramped);
  EXPECT_EQ(c.leaf->GetStyle(), S::msScriptScriptStyleCramped) << "cached";
  // After the reset the styles are worked out from the root's new cramped display style: mid, a
  // superscript, becomes cramped script, and leaf, its subscript, becomes cramped script-script.
  c.root.ResetStyle();
  EXPECT_EQ(c.mid->GetStyle(), S::msScriptStyleCramped);
  EXPECT_EQ(c.leaf->GetStyle(), S::msScriptScriptStyleCramped);
}

// A style remembered in one place is not taken to another: an atom moved (or taken out) finds
// its style, and its children theirs, from where it stands now, as a writer that draws nothing
// first asks for it.
TEST(AtomProperties, AMovedAtomTakesTheStyleOfItsNewPlace) {
  Chain c;
  ASSERT_EQ(c.leaf->GetStyle(), S::msScriptScriptStyleCramped);
  // The raw pointer stays valid through all the moves below, because the leaf remains owned by mid
  // and only the ownership of mid changes hands.
  TMathAtom* leaf = c.leaf;
  std::unique_ptr<TMathAtom> mid = c.root.RemoveSuperscript();
  EXPECT_EQ(mid->GetStyle(), S::msDisplayStyle) << "a lone atom";
  // Mid is now a root in display style, so its subscript rises from cramped script-script to
  // cramped script, although the leaf itself was not touched.
  EXPECT_EQ(leaf->GetStyle(), S::msScriptStyleCramped);

  c.root.AddSubscript(std::move(mid));
  EXPECT_EQ(c.root.GetSubscript()->GetStyle(), S::msScriptStyleCramped);
  EXPECT_EQ(leaf->GetStyle(), S::msScriptScriptStyleCramped);

  TMathAtom text;
  OwnStyle(text, S::msTextStyle);
  // Moving from subscript to superscript changes the crampedness as well as the owner: mid goes
  // from cramped script to plain script, while leaf stays cramped because it is a subscript.
  text.AddSuperscript(c.root.RemoveSubscript());
  EXPECT_EQ(text.GetSuperscript()->GetStyle(), S::msScriptStyle);
  EXPECT_EQ(leaf->GetStyle(), S::msScriptScriptStyleCramped);
  TMathAtom script;
  OwnStyle(script, S::msScriptStyle);
  script.AddSuperscript(text.RemoveSuperscript());
  EXPECT_EQ(script.GetSuperscript()->GetStyle(), S::msScriptScriptStyle);
}

TEST(AtomProperties, LimitsPositionOfOperatorClassAtoms) {
  struct Case {
    TMathAtomClass cls;
    TMathStyle style;
    TMathLimitsPosition own, effective, statics;
  };
  using L = TMathLimitsPosition;
  // The effective position depends on class and style: an operator left at the default puts its
  // limits over in the display styles and after in text style, and an ordinary atom has them after
  // even when its own setting says over. The static position looks at the own setting alone and
  // turns the default into after.
  const Case cases[] = {
      {TMathAtomClass::macOp, S::msDisplayStyle, L::mlpDefault, L::mlpOver, L::mlpAfter},
      {TMathAtomClass::macOp, S::msDisplayStyleCramped, L::mlpDefault, L::mlpOver, L::mlpAfter},
      {TMathAtomClass::macOp, S::msTextStyle, L::mlpDefault, L::mlpAfter, L::mlpAfter},
      {TMathAtomClass::macOp, S::msTextStyle, L::mlpOver, L::mlpOver, L::mlpOver},
      {TMathAtomClass::macOp, S::msDisplayStyle, L::mlpAfter, L::mlpAfter, L::mlpAfter},
      {TMathAtomClass::macOrd, S::msDisplayStyle, L::mlpOver, L::mlpAfter, L::mlpOver},
  };
  for (const Case& c : cases) {
    TTestCharAtom atom;
    atom.SetAtomClassForTest(c.cls);
    OwnStyle(atom, c.style);
    atom.SetLimits(c.own);
    EXPECT_EQ(atom.GetLimitsPosition(), c.effective);
    EXPECT_EQ(atom.GetStaticLimitsPosition(), c.statics);
  }
}

// ---- generic access by property ----

using testing::Bytes;

// Pins the exact bytes of each root property. Anything that stores or exchanges these arrays
// depends on this layout, so a changed row here means a changed format.
TEST(AtomProperties, RootPropertiesInByteForm) {
  TMathAtom atom;
  OwnStyle(atom, S::msScriptStyleCramped);
  OwnColor(atom, 0x00A1B2C3);
  // Setting the name also ends inheritance, which is why the font row below expects the parent
  // flag to be false without a separate call.
  atom.SetFontname(u"Ab");
  atom.SetAtomSize(TMathSize::msCustom, TMathSizeEx::GetSizeEx(2.5, TSizeDimension::sdMu));
  atom.SetHyperlink(u"h");

  struct Case {
    TMathAtomRootProperty property;
    bool useParent;
    TBytes value;
  };
  // Numbers have their lowest byte first, so the colour 0x00A1B2C3 becomes C3 B2 A1 00, and names
  // are stored as two bytes per character without a terminator. Inherited properties still yield
  // bytes: the stored value, or an empty array for the texts that are not set.
  const Case cases[] = {
      {P::mrpStyle, false, Bytes({5})},
      {P::mrpAlign, true, Bytes({0})},
      {P::mrpColor, false, Bytes({0xC3, 0xB2, 0xA1, 0x00})},
      {P::mrpHyperlinkColor, true, Bytes({0x00, 0x00, 0xFF, 0x00})},
      {P::mrpBackground, true, Bytes({0xFF, 0xFF, 0xFF, 0x1F})},
      {P::mrpFontname, false, Bytes({'A', 0, 'b', 0})},
      // The size byte, the Double 2.5, the dimension byte, seven zero bytes of padding.
      {P::mrpSize, false, Bytes({13, 0, 0, 0, 0, 0, 0, 0x04, 0x40, 11, 0, 0, 0, 0, 0, 0, 0})},
      {P::mrpHyperlink, false, Bytes({'h', 0})},
      {P::mrpTooltip, true, Bytes({})},
      {P::mrtStatusLine, true, Bytes({})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.property));
    // Starting from the opposite of the expected flag makes sure that the getter really writes its
    // output.
    bool useParent = !c.useParent;
    TBytes value;
    atom.GetRootProperty(c.property, useParent, value);
    EXPECT_EQ(useParent, c.useParent);
    EXPECT_EQ(value, c.value);

    // The same bytes make another atom show the same property.
    TMathAtom other;
    // The parts say which of the flag and the value are to be applied. Both are named here, so the
    // second atom must end up with the same flag and the same bytes.
    other.SetRootProperty(c.property, c.useParent,
                          {TRootPropertyPart::rppUseParent, TRootPropertyPart::rppValue}, value);
    bool otherParent = !c.useParent;
    TBytes otherValue;
    other.GetRootProperty(c.property, otherParent, otherValue);
    EXPECT_EQ(otherParent, c.useParent);
    EXPECT_EQ(otherValue, c.value);
  }
}

// Every root property of an atom in byte form, and what it shows through its owners.
struct RootLook {
  // One entry per property, holding the inherit flag and the stored bytes. The three fields after
  // it hold effective values, which can differ even when the entries are equal, for instance when
  // a style cache is out of date.
  std::vector<std::pair<bool, TBytes>> entries;
  TMathStyle style;
  TColor color;
  TAtomAlign align;
  bool operator==(const RootLook&) const = default;
};

RootLook LookOf(const TMathAtom& a) {
  RootLook look{{}, a.GetStyle(), a.GetColor(), a.GetAlign()};
  // The loop relies on the property values being consecutive with mrtStatusLine as the last one. A
  // property added after it is left out here, and in the copy test below, until the bound is
  // moved.
  for (int i = 0; i <= static_cast<int>(P::mrtStatusLine); ++i) {
    bool useParent = false;
    TBytes value;
    a.GetRootProperty(static_cast<P>(i), useParent, value);
    look.entries.emplace_back(useParent, value);
  }
  return look;
}

TEST(AtomProperties, CopyingARootPropertyGivesWhatItsByteFormGives) {
  // A source with an own value for everything, and one that inherits everything.
  TMathAtom own;
  OwnStyle(own, S::msScriptStyleCramped);
  OwnColor(own, kLime);
  OwnLinkColor(own, kYellow);
  own.SetParentAlign(false);
  own.SetAlign(TAtomAlign::aaRight);
  own.SetParentBackground(false);
  own.SetBackground(kBlue);
  own.SetFontname(u"Own");
  own.SetAtomSize(TMathSize::msCustom, TMathSizeEx::GetSizeEx(1.5, TSizeDimension::sdPoint));
  own.SetHyperlink(u"link");
  own.SetTooltip(u"tip");
  own.SetStatusLine(u"status");
  TMathAtom inherits;

  // The target shows values of its own first, with its effective style cached, so that a copy
  // that forgets to drop the cache or to set the flag shows.
  auto prepare = [](Chain& c) {
    // Mid gets values of its own that differ from the leaf's, so that switching the leaf to
    // inheritance is visible: its style should go from display to cramped script, the subscript
    // style under text, and its colour from blue to the red of mid.
    OwnStyle(*c.mid, S::msTextStyle);
    OwnColor(*c.mid, kRed);
    OwnStyle(*c.leaf, S::msDisplayStyle);
    OwnColor(*c.leaf, kBlue);
    c.leaf->SetParentAlign(false);
    c.leaf->SetAlign(TAtomAlign::aaLeft);
    c.leaf->SetParentBackground(false);
    c.leaf->SetBackground(kLime);
    c.leaf->SetFontname(u"Leaf");
    (void)c.leaf->GetStyle();
  };
  for (const TMathAtom* source : {&own, &inherits}) {
    for (int i = 0; i <= static_cast<int>(P::mrtStatusLine); ++i) {
      const P property = static_cast<P>(i);
      SCOPED_TRACE(::testing::Message() << "property " << i << (source == &own ? " own" : " inherited"));
      bool useParent = false;
      TBytes value;
      source->GetRootProperty(property, useParent, value);
      // The quick query has to agree with the flag that the full read reports, for both sources.
      EXPECT_EQ(source->InheritsRootProperty(property), useParent);

      // Two identical targets receive the same property by different routes, one directly and one
      // through bytes, and their complete looks are compared. That also catches a copy that
      // disturbs some other property.
      Chain copied, viaBytes;
      prepare(copied);
      prepare(viaBytes);
      copied.leaf->CopyRootProperty(*source, property);
      viaBytes.leaf->SetRootProperty(property, useParent,
                                     {TRootPropertyPart::rppUseParent, TRootPropertyPart::rppValue}, value);
      EXPECT_TRUE(LookOf(*copied.leaf) == LookOf(*viaBytes.leaf));
      EXPECT_EQ(copied.leaf->InheritsRootProperty(property), useParent);
    }
  }
}

TEST(AtomProperties, DamagedPropertyBytesRaiseTheDebugException) {
  struct Case {
    TMathAtomRootProperty property;
    TBytes value;
  };
  // The rows cover arrays that are too short (an empty style, three bytes for a colour, four for a
  // size) and values out of range. In the last two rows the length is right: the first has size
  // byte 14, one above the 13 of a custom size, and the second has dimension byte 13.
  const Case cases[] = {
      {P::mrpStyle, Bytes({})},
      {P::mrpStyle, Bytes({8})},
      {P::mrpAlign, Bytes({4})},
      {P::mrpColor, Bytes({1, 2, 3})},
      {P::mrpSize, Bytes({7, 0, 0, 0})},
      {P::mrpSize, Bytes({14, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 10, 0, 0, 0, 0, 0, 0, 0})},
      {P::mrpSize, Bytes({13, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 13, 0, 0, 0, 0, 0, 0, 0})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.property));
    TMathAtom atom;
    TBytes before;
    bool parent = false;
    atom.GetRootProperty(c.property, parent, before);
    // Only the value part is applied, so the false flag in the call plays no role.
    EXPECT_THROW(atom.SetRootProperty(c.property, false, {TRootPropertyPart::rppValue}, c.value),
                 EMathDebugException);
    TBytes after;
    atom.GetRootProperty(c.property, parent, after);
    EXPECT_EQ(after, before) << "a refused value leaves the atom unchanged";
  }
}

// Clearing the parent flag without supplying a value must not change what is seen: the atom first
// takes over the effective value as its own. Each row sets up the owners, and its check then reads
// the value stored in the leaf.
TEST(AtomProperties, StoppingInheritanceKeepsWhatTheAtomShowed) {
  struct Case {
    const char* name;
    TMathAtomRootProperty property;
    std::function<void(Chain&)> setup;
    std::function<void(const TMathAtom&)> check;
  };
  const Case cases[] = {
      {"text colour", P::mrpColor, [](Chain& c) { OwnColor(c.root, kRed); },
       [](const TMathAtom& a) { EXPECT_EQ(a.Color(), kRed); }},
      {"text colour inside a link", P::mrpColor,
       [](Chain& c) {
         c.root.SetHyperlink(u"l");
         // The leaf showed lime because of the link around it, so lime is what becomes its own
         // text colour.
         OwnLinkColor(c.root, kLime);
       },
       [](const TMathAtom& a) { EXPECT_EQ(a.Color(), kLime); }},
      {"link colour", P::mrpHyperlinkColor,
       [](Chain& c) {
         OwnLinkColor(c.root, kLime);
         OwnColor(c.root, kRed);
       },
       [](const TMathAtom& a) {
         EXPECT_EQ(a.HyperlinkColor(), kLime);
         EXPECT_TRUE(a.ParentColor());
         // Taking over the link colour must leave the text colour alone: it still inherits, and
         // the stored value is still zero.
         EXPECT_EQ(a.Color(), 0);
       }},
      {"style", P::mrpStyle, [](Chain& c) { OwnStyle(c.root, S::msTextStyle); },
       [](const TMathAtom& a) { EXPECT_EQ(a.Style(), S::msScriptScriptStyleCramped); }},
      {"alignment", P::mrpAlign,
       [](Chain& c) {
         c.root.SetParentAlign(false);
         c.root.SetAlign(TAtomAlign::aaCenter);
       },
       [](const TMathAtom& a) { EXPECT_EQ(a.Align(), TAtomAlign::aaCenter); }},
      {"no background", P::mrpBackground, [](Chain&) {},
       [](const TMathAtom& a) { EXPECT_EQ(a.Background(), clNone); }},
      {"background", P::mrpBackground,
       [](Chain& c) {
         c.root.SetParentBackground(false);
         c.root.SetBackground(kYellow);
       },
       [](const TMathAtom& a) { EXPECT_EQ(a.Background(), kYellow); }},
      {"font", P::mrpFontname, [](Chain& c) { c.mid->SetFontname(u"Mid"); },
       [](const TMathAtom& a) { EXPECT_EQ(a.Fontname(), u"Mid"); }},
      {"inherited font gives an empty name", P::mrpFontname, [](Chain&) {},
       [](const TMathAtom& a) { EXPECT_EQ(a.Fontname(), u""); }},
      {"size of the direct owner", P::mrpSize,
       [](Chain& c) { c.mid->SetAtomSize(TMathSize::msLarge2, TMathSizeEx::GetSizeEx(1, TSizeDimension::sdEm)); },
       [](const TMathAtom& a) {
         EXPECT_FALSE(a.DefaultSize());
         EXPECT_EQ(a.GetAtomSize(), TMathSize::msLarge2);
       }},
      {"link", P::mrpHyperlink, [](Chain& c) { c.leaf->SetHyperlink(u"old"); },
       [](const TMathAtom& a) {
         // The link stays present with an empty text. That differs from calling SetHyperlink with
         // an empty string, which removes the property.
         EXPECT_TRUE(a.GetProperties().Contains(TMathAtomProperty::mapHyperlink));
         EXPECT_EQ(a.GetHyperlink(), u"");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Chain chain;
    c.setup(chain);
    chain.leaf->ResetStyle();
    const TColor color = chain.leaf->GetColor();
    const TMathStyle style = chain.leaf->GetStyle();
    // Setting a size on mid also hands it to the scripts below. Giving the leaf another size and
    // then marking it as default makes sure that the large size checked afterwards was fetched
    // from the owner by the call under test.
    if (c.property == P::mrpSize) chain.leaf->SetAtomSize(TMathSize::msTiny1, TMathSizeEx::GetSizeEx(3, TSizeDimension::sdPoint));
    if (c.property == P::mrpSize) chain.leaf->SetDefaultSize(true);
    // The value part is not named, so the empty array is ignored; if it were read, it would be
    // refused as damaged for a style, for example.
    chain.leaf->SetRootProperty(c.property, false, {TRootPropertyPart::rppUseParent}, {});
    bool useParent = true;
    TBytes value;
    chain.leaf->GetRootProperty(c.property, useParent, value);
    EXPECT_FALSE(useParent);
    c.check(*chain.leaf);
    // The link row is left out because being a link itself takes part in how an atom's colour is
    // found.
    if (c.property != P::mrpHyperlink) {
      EXPECT_EQ(chain.leaf->GetColor(), color);
    }
    EXPECT_EQ(chain.leaf->GetStyle(), style);
  }
}

TEST(AtomProperties, StoppingInheritanceAtARootKeepsTheValue) {
  TMathAtom root;
  root.SetColor(kBlue);
  // SetColor stores blue but leaves the parent flag set. With no owner to take a colour from,
  // clearing the flag must keep the stored blue.
  root.SetRootProperty(P::mrpColor, false, {TRootPropertyPart::rppUseParent}, {});
  EXPECT_FALSE(root.ParentColor());
  EXPECT_EQ(root.GetColor(), kBlue);
}

TEST(AtomProperties, SimplePropertiesOfTheBase) {
  using SP = TMathAtomSimpleProperty;
  struct Case {
    bool super, pre;
    bool alignScripts, samePreAlign, limits;
  };
  // Aligning scripts matters as soon as there is a script on either side, matching the alignment
  // in front only when both sides have one, and limits only with a script after the atom. One
  // superscript and one pre-subscript are enough to tell these apart.
  const Case cases[] = {
      {false, false, false, false, false},
      {true, false, true, false, true},
      {false, true, true, false, false},
      {true, true, true, true, true},
  };
  for (const Case& c : cases) {
    TMathAtom atom;
    if (c.super) atom.AddSuperscript(Char('a'));
    if (c.pre) atom.AddPreSubscript(Char('b'));
    EXPECT_EQ(atom.HasSimpleProperty(SP::mspAlignScrips), c.alignScripts);
    EXPECT_EQ(atom.HasSimpleProperty(SP::mspSamePreAlign), c.samePreAlign);
    EXPECT_EQ(atom.HasSimpleProperty(SP::mspLimits), c.limits);
    EXPECT_FALSE(atom.HasSimpleProperty(SP::mspChar));
  }

  // This atom has no scripts, so HasSimpleProperty would deny all three properties, yet reading
  // and writing them still works.
  TMathAtom atom;
  TBytes v;
  atom.GetSimpleProperty(SP::mspSamePreAlign, 0, v);
  EXPECT_EQ(v, Bytes({1}));
  atom.SetSimpleProperty(SP::mspSamePreAlign, 0, Bytes({0}));
  EXPECT_FALSE(atom.SamePreAlign());
  atom.SetSimpleProperty(SP::mspAlignScrips, 0, Bytes({1}));
  EXPECT_TRUE(atom.AlignScripts());
  atom.SetSimpleProperty(SP::mspLimits, 0, Bytes({2}));
  EXPECT_EQ(atom.Limits(), TMathLimitsPosition::mlpOver);
  atom.GetSimpleProperty(SP::mspLimits, 0, v);
  EXPECT_EQ(v, Bytes({2}));
  // Three is one past the highest position accepted. The check at the end of the test still finds
  // mlpOver, so the refused value was not stored.
  EXPECT_THROW(atom.SetSimpleProperty(SP::mspLimits, 0, Bytes({3})), EMathDebugException);
  EXPECT_THROW(atom.SetSimpleProperty(SP::mspAlignScrips, 0, Bytes({})), EMathDebugException);
  // Other properties leave both the array and the atom alone.
  TBytes untouched = Bytes({7, 7});
  atom.GetSimpleProperty(SP::mspVariant, 0, untouched);
  EXPECT_EQ(untouched, Bytes({7, 7}));
  atom.SetSimpleProperty(SP::mspVariant, 0, Bytes({1}));
  EXPECT_EQ(atom.Limits(), TMathLimitsPosition::mlpOver);
}

// ---- comparison and merging ----

TEST(AtomProperties, MergingKeepsOnlyWhatEveryAtomShares) {
  using Setup = std::function<void(TMathAtom&)>;
  struct Case {
    const char* name;
    Setup first, second;
    TMathAtomRootProperties lost;
  };
  auto none = [](TMathAtom&) {};
  // Builds a setup step that gives an atom a custom size of v points.
  auto custom = [](double v) {
    return [v](TMathAtom& a) { a.SetAtomSize(TMathSize::msCustom, TMathSizeEx::GetSizeEx(v, TSizeDimension::sdPoint)); };
  };
  const Case cases[] = {
      {"defaults", none, none, {}},
      {"inherited values are not compared",
       [](TMathAtom& a) { a.SetColor(kRed); }, [](TMathAtom& a) { a.SetColor(kBlue); }, {}},
      {"own against inherited colour", [](TMathAtom& a) { OwnColor(a, kRed); }, none, {P::mrpColor}},
      {"equal own colours", [](TMathAtom& a) { OwnColor(a, kRed); }, [](TMathAtom& a) { OwnColor(a, kRed); }, {}},
      {"different own colours", [](TMathAtom& a) { OwnColor(a, kRed); }, [](TMathAtom& a) { OwnColor(a, kBlue); },
       {P::mrpColor}},
      {"font names are compared with case", [](TMathAtom& a) { a.SetFontname(u"Cambria Math"); },
       [](TMathAtom& a) { a.SetFontname(u"cambria math"); }, {P::mrpFontname}},
      {"styles", [](TMathAtom& a) { OwnStyle(a, S::msTextStyle); },
       [](TMathAtom& a) { OwnStyle(a, S::msDisplayStyle); }, {P::mrpStyle}},
      {"equal custom sizes", custom(3), custom(3), {}},
      {"different custom sizes", custom(3), custom(4), {P::mrpSize}},
      {"named sizes",
       [](TMathAtom& a) { a.SetAtomSize(TMathSize::msLarge1, {}); },
       [](TMathAtom& a) { a.SetAtomSize(TMathSize::msLarge2, {}); }, {P::mrpSize}},
      {"named sizes ignore the custom value",
       [](TMathAtom& a) { a.SetAtomSize(TMathSize::msLarge1, TMathSizeEx::GetSizeEx(1, TSizeDimension::sdPoint)); },
       [](TMathAtom& a) { a.SetAtomSize(TMathSize::msLarge1, TMathSizeEx::GetSizeEx(9, TSizeDimension::sdPoint)); },
       {}},
      {"own size against default", custom(3), none, {P::mrpSize}},
      {"several at once",
       [](TMathAtom& a) {
         OwnLinkColor(a, kRed);
         // Only the flags are cleared here and no values are set: an own value against an
         // inherited one is enough to lose the property.
         a.SetParentBackground(false);
         a.SetParentAlign(false);
       },
       none, {P::mrpHyperlinkColor, P::mrpBackground, P::mrpAlign}},
  };
  // Links, tool tips and status lines are not in this set; merging tracks only the properties that
  // have a value to inherit or a default.
  const TMathAtomRootProperties all{P::mrpStyle, P::mrpAlign, P::mrpColor, P::mrpHyperlinkColor,
                                    P::mrpBackground, P::mrpFontname, P::mrpSize};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMathAtom a, b;
    c.first(a);
    c.second(b);
    TMathAtomRootPropertiesInfo info;
    // The first call passes true to start a fresh result from this atom, so every property is
    // valid. Later calls pass false and can only remove properties that differ.
    a.MergeRootPropertiesInfo(true, info);
    EXPECT_EQ(info.ValidProperties, all);
    b.MergeRootPropertiesInfo(false, info);
    EXPECT_EQ(info.ValidProperties, all - c.lost);
    // Merging the first atom again loses nothing more.
    a.MergeRootPropertiesInfo(false, info);
    EXPECT_EQ(info.ValidProperties, all - c.lost);
  }
}

// The flags are compared first: if they differ the answer is true, and if both say inherit the
// answer is false whatever the values are. Values count only when both sides have their own.
TEST(AtomProperties, DiffersComparesParentFlagAndOwnValue) {
  TMathAtom atom;
  OwnColor(atom, kRed);
  atom.SetFontname(u"Cambria Math");
  EXPECT_FALSE(atom.ColorDiffers(false, kRed));
  EXPECT_TRUE(atom.ColorDiffers(false, kBlue));
  EXPECT_TRUE(atom.ColorDiffers(true, kRed));
  // Unlike merging, which tells names apart by case, this comparison treats the two spellings as
  // equal.
  EXPECT_FALSE(atom.FontnameDiffers(false, u"CAMBRIA MATH"));
  EXPECT_TRUE(atom.FontnameDiffers(false, u"Cambria"));
  EXPECT_FALSE(atom.StyleDiffers(true, S::msTextStyle)) << "inherited values are not compared";
  // The atom does show display style, but it inherits it, so asking about an own display style
  // still reports a difference.
  EXPECT_TRUE(atom.StyleDiffers(false, S::msDisplayStyle));
  EXPECT_FALSE(atom.AlignDiffers(true, TAtomAlign::aaRight));
  EXPECT_FALSE(atom.HyperlinkColorDiffers(true, 0));
  EXPECT_TRUE(atom.BackgroundDiffers(false, clNone));
  EXPECT_FALSE(atom.SizeDiffers(true, TMathSize::msCustom, TMathSizeEx::GetSizeEx(5, TSizeDimension::sdPoint)));
  atom.SetAtomSize(TMathSize::msCustom, TMathSizeEx::GetSizeEx(5, TSizeDimension::sdPoint));
  EXPECT_FALSE(atom.SizeDiffers(false, TMathSize::msCustom, TMathSizeEx::GetSizeEx(5, TSizeDimension::sdPoint)));
  EXPECT_TRUE(atom.SizeDiffers(false, TMathSize::msCustom, TMathSizeEx::GetSizeEx(6, TSizeDimension::sdPoint)));
  // The custom value is the same in both, but the kind of size is not, and that alone makes them
  // differ.
  EXPECT_TRUE(atom.SizeDiffers(false, TMathSize::msLarge1, TMathSizeEx::GetSizeEx(5, TSizeDimension::sdPoint)));
  EXPECT_TRUE(atom.SizeDiffers(true, TMathSize::msCustom, TMathSizeEx::GetSizeEx(5, TSizeDimension::sdPoint)));
}

TEST(AtomProperties, TransferGivesWhatTheTargetInheritsOrLacks) {
  TMathAtom from;
  OwnColor(from, kRed);
  OwnStyle(from, S::msTextStyle);
  from.SetFontname(u"From");
  from.SetAtomSize(TMathSize::msLarge1, {});
  from.SetHyperlink(u"link");
  from.SetStatusLine(u"status");
  from.SetTooltip(u"tip");

  TMathAtom plain;
  TMathAtom own;
  OwnColor(own, kBlue);
  own.SetHyperlink(u"mine");
  own.AddTooltipMath(Char('f'));
  // The null entry checks that gaps in the list are skipped.
  TMathAtom* ptrs[] = {&plain, &own, nullptr};
  from.TransferRootPropertiesToAtoms(ptrs);

  EXPECT_FALSE(plain.ParentColor());
  EXPECT_EQ(plain.Color(), kRed);
  EXPECT_EQ(plain.GetStyle(), S::msTextStyle);
  EXPECT_EQ(plain.GetFontname(u""), u"From");
  EXPECT_EQ(plain.GetAtomSize(), TMathSize::msLarge1);
  EXPECT_EQ(plain.GetHyperlink(), u"link");
  EXPECT_EQ(plain.GetStatusLine(), u"status");
  EXPECT_EQ(plain.GetTooltip(), u"tip");
  EXPECT_EQ(plain.GetProperties(), from.GetProperties());
  // The source inherits its alignment, so there is nothing to hand over and the target goes on
  // inheriting too.
  EXPECT_TRUE(plain.ParentAlign());

  EXPECT_EQ(own.Color(), kBlue);
  EXPECT_EQ(own.GetHyperlink(), u"mine");
  EXPECT_EQ(own.GetStatusLine(), u"status");
  // Text and formula are two forms of one tool tip here: an atom that already has a formula does
  // not receive the source's text.
  EXPECT_FALSE(own.GetProperties().Contains(TMathAtomProperty::mapTooltip)) << "a formula tool tip counts";
}

// ---- link, tool tip, status line ----

TEST(AtomProperties, ExtrasAreFoundOnTheWayToTheRoot) {
  Chain c;
  std::u16string text;
  TMathAtom* formula = nullptr;
  EXPECT_FALSE(c.leaf->IsHyperlink(text));
  EXPECT_FALSE(c.leaf->IsStatusLine(text));
  EXPECT_FALSE(c.leaf->IsTooltip(text, formula));

  c.root.SetHyperlink(u"outer");
  c.mid->SetHyperlink(u"inner");
  c.root.SetStatusLine(u"status");
  EXPECT_TRUE(c.leaf->IsHyperlink(text));
  // The nearest owner wins: mid is reached before the root, so the outer link stays hidden until
  // the inner one is removed.
  EXPECT_EQ(text, u"inner");
  EXPECT_TRUE(c.leaf->IsStatusLine(text));
  EXPECT_EQ(text, u"status");
  // An empty text removes the link instead of storing an empty one, so the search no longer stops
  // at mid and reaches the outer link.
  c.mid->SetHyperlink(u"");
  EXPECT_FALSE(c.mid->GetProperties().Contains(TMathAtomProperty::mapHyperlink));
  EXPECT_TRUE(c.leaf->IsHyperlink(text));
  EXPECT_EQ(text, u"outer");

  // A text tool tip set after a formula hides the formula without freeing it.
  c.mid->AddTooltipMath(Char('f'));
  TMathAtom* f = c.mid->GetTooltipMath();
  EXPECT_TRUE(c.leaf->IsTooltip(text, formula));
  EXPECT_EQ(formula, f);
  EXPECT_EQ(text, u"");
  c.mid->SetTooltip(u"words");
  EXPECT_TRUE(c.leaf->IsTooltip(text, formula));
  EXPECT_EQ(text, u"words");
  // Both outputs are written on success: the formula pointer left from the earlier call is cleared
  // when the text is what was found.
  EXPECT_EQ(formula, nullptr);
  EXPECT_EQ(c.mid->GetTooltipMath(), f);
  // Adding no formula frees the old one and clears its flag.
  const int live = testing::TTestCharAtom::LiveCount;
  // The atom owns its formula, so f dangles after this call and must not be used below. The live
  // count drops by exactly one, which shows that the formula was freed.
  c.mid->AddTooltipMath(nullptr);
  EXPECT_EQ(testing::TTestCharAtom::LiveCount, live - 1);
  EXPECT_FALSE(c.mid->GetProperties().Contains(TMathAtomProperty::mapTooltipMath));
  c.mid->SetTooltip(u"");
  EXPECT_FALSE(c.leaf->IsTooltip(text, formula));
}

TEST(AtomProperties, SizesReachScriptsThatHaveNone) {
  TMathAtom atom;
  atom.AddSuperscript(std::make_unique<TMathAtom>());
  atom.AddSubscript(std::make_unique<TMathAtom>());
  atom.GetSubscript()->SetAtomSize(TMathSize::msHuge1, {});
  // This also reaches the scripts and replaces the size the subscript was given just before, which
  // is why the second half of the test expects msLarge3 there and not msHuge1.
  atom.SetAtomSize(TMathSize::msLarge3, {});

  // The Try form fills in a size only where the atom still has the default, so nothing changes
  // here: both the atom and its superscript already have msLarge3.
  atom.TrySetAtomSize(TMathSize::msSmall, {});
  EXPECT_EQ(atom.GetAtomSize(), TMathSize::msLarge3);
  EXPECT_EQ(atom.GetSuperscript()->GetAtomSize(), TMathSize::msLarge3);

  TMathAtom other;
  other.AddSuperscript(std::make_unique<TMathAtom>());
  other.AddSubscript(std::make_unique<TMathAtom>());
  other.GetSubscript()->SetAtomSize(TMathSize::msHuge1, {});
  other.SetAtomSize(TMathSize::msLarge3, {});
  // Marks just the superscript as having no size, so it is the one atom in this tree that the next
  // call may change to msSmall.
  other.GetSuperscript()->SetDefaultSize(true);
  other.TrySetAtomSize(TMathSize::msSmall, {});
  EXPECT_EQ(other.GetAtomSize(), TMathSize::msLarge3);
  EXPECT_EQ(other.GetSuperscript()->GetAtomSize(), TMathSize::msSmall);
  EXPECT_EQ(other.GetSubscript()->GetAtomSize(), TMathSize::msLarge3);
}

TEST(AtomProperties, OMMLStyleStepsMoveFromTheOwnersStyle) {
  struct Case {
    bool root;
    int8_t step;
    bool display;
    bool parent;
    TMathStyle style;
  };
  // Step zero keeps inheriting, while any other step gives the atom a style of its own. Negative
  // steps go to smaller styles, so one down from display is script and two down is script-script;
  // the crampedness of the starting style is kept.
  const Case cases[] = {
      {true, 0, true, true, S::msDisplayStyle},
      {true, -1, true, false, S::msScriptStyle},
      {true, -2, false, false, S::msScriptScriptStyle},
      {false, 1, false, false, S::msTextStyleCramped},   // from the cramped script style of a subscript
      {false, 2, true, false, S::msDisplayStyleCramped},
  };
  for (const Case& c : cases) {
    TMathAtom owner;
    owner.AddSubscript(std::make_unique<TMathAtom>());
    TMathAtom standalone;
    // The standalone atom has no owner and counts from display style. The subscript counts from
    // the cramped script style that its display-style owner gives it.
    TMathAtom& atom = c.root ? standalone : *owner.GetSubscript();
    atom.SetOMMLStyleDifference(c.step, c.display);
    EXPECT_EQ(atom.ParentStyle(), c.parent);
    EXPECT_EQ(atom.GetStyle(), c.style);
  }
}

TEST(AtomProperties, SameFontNameIgnoresAsciiCaseOnly) {
  EXPECT_TRUE(SameFontName(u"Cambria Math", u"CAMBRIA math"));
  EXPECT_FALSE(SameFontName(u"Cambria", u"Cambria Math"));
  // The capital and small accented e lie outside ASCII, so they count as different letters even
  // though they differ only in case.
  EXPECT_FALSE(SameFontName(u"\u00C9", u"\u00E9"));
}

}  // namespace
}  // namespace formulant
