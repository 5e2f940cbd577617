/*
 * Exercises a two-level property store: a root holds a full set of values, and a child answers
 * from its own local value or asks the root, depending on a bit kept per property. The tests drive
 * the setters and then look at the value a getter resolves, the notifications gathered in a Log,
 * and the bytes StoreData writes. Lifetimes matter as well, since the root, a child or a listener
 * may go away first, even in the middle of a notification. The stream tests compare SizeOfData
 * with the bytes written and feed hand-built blocks to LoadData, which must leave the object as it
 * was when it rejects one.
 */
#include "foundations/core/equation_properties.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "foundations/fonts/edit_equation_properties.h"
#include "foundations/text/math_error.h"
#include "foundations/core/math_stream.h"
#include "tests/support/bytes.h"

namespace formulant {
namespace {

using P = TEquationProp;

// Stops the build, before a test can run, if this base class ever becomes instantiable.
static_assert(std::is_abstract_v<TCustomEditEquationProperties>);

constexpr auto& Hex = testing::Bytes;

// Works through the base class, so one helper gives both stored forms: 97 bytes for a fresh root
// and 101 for a child without a root.
TBytes Store(const TCustomEquationProperties& p) {
  TMathWriter w;
  p.StoreData(w);
  return w.TakeBytes();
}

// Records every notification as (sender, property, listener tag).
struct Log {
  struct Entry {
    // Kept for comparison by address and never dereferenced here, so an entry may outlive the
    // object it names.
    TCustomEquationProperties* sender;
    P prop;
    int tag;
    // Lets EXPECT_EQ compare whole vectors, which checks the order and the number of notifications
    // along with their content.
    bool operator==(const Entry&) const = default;
  };
  std::vector<Entry> entries;
  // The handler holds a pointer to this Log, so the Log must stay in place and outlive the
  // notifications. The tag tells apart handlers that share one Log.
  TPropertyNotifyEvent Listener(int tag) {
    return [this, tag](TCustomEquationProperties* s, P p) { entries.push_back({s, p, tag}); };
  }
};

TEST(EquationProperties, ConstructedAndInitialValues) {
  TEquationPropertyValues c = TEquationPropertyValues::Constructed();
  EXPECT_EQ(c.Fontname, u"");
  EXPECT_EQ(c.FontsizeDouble, 20);
  EXPECT_EQ(c.TextColor, 0);
  EXPECT_EQ(c.HyperlinkColor, 0x00FF0000);
  EXPECT_EQ(c.BackgroundColor, 0x1FFFFFFF);
  EXPECT_TRUE(c.EnableBreaks);
  EXPECT_TRUE(c.EnableAutoBreaks);
  EXPECT_EQ(c.BreakAlign, TAtomAlign::aaLeft);
  EXPECT_EQ(c.BreakStyle, TLineBreakStyle::lbsBefore);
  EXPECT_EQ(c.SubtractBreakStyle, TSubtractBreakStyle::sbsDuplicate);
  EXPECT_TRUE(c.SubtractChars.empty());
  EXPECT_TRUE(c.BreakChars.empty());
  EXPECT_EQ(c.AutoBreakStyles.Bits(), 0b0011);
  EXPECT_EQ(c.AutoWrapType, TAutoWrapType::awtSmartIndent);
  // Comparing the LaTeX text checks the number and the unit of a size together.
  EXPECT_EQ(c.Indent.ToLatex(), u"5em");
  EXPECT_EQ(c.LineShift.ToLatex(), u"1\\baselineskip");
  EXPECT_EQ(c.LineGap.ToLatex(), u"0.1em");
  EXPECT_EQ(c.AlignPointColor, 0x808080);
  EXPECT_EQ(c.SpaceDrawStyle, TMathSpaceDrawStyle::msdsOpenBox);
  EXPECT_FALSE(c.ShowNonPrintingSymbols);
  EXPECT_EQ(c.VisibleNonPrintingSymbols.Bits(), 0b111111);

  // A root starts from the initial values: the font and the two code-point lists.
  TRootEquationProperties root;
  EXPECT_EQ(root.GetFontname(), u"Cambria Math");
  EXPECT_EQ(root.GetFontsizeDouble(), 20);
  EXPECT_EQ(root.GetSubtractChars(), (TCodePointList{0x2212}));
  EXPECT_EQ(root.GetBreakChars(), (TCodePointList{0x2212, U'+', U'='}));
  EXPECT_TRUE(root.IsBreakChar(U'='));
  // The list holds the minus sign U+2212; the hyphen-minus typed as '-' is U+002D, a different
  // code point, and so is no break character.
  EXPECT_FALSE(root.IsBreakChar(U'-'));
  EXPECT_TRUE(root.IsSubtractChar(0x2212));

  // Without a root every property is local and initial; with one, none is.
  TEquationProperties alone;
  EXPECT_EQ(alone.GetProps(), kStoredEquationProps);
  EXPECT_EQ(alone.GetFontname(), u"Cambria Math");
  TEquationProperties child(&root);
  EXPECT_TRUE(child.GetProps().Empty());
  EXPECT_EQ(child.LocalValues().Fontname, u"");
}

TEST(EquationProperties, RootNotifiesListenersOnceInOrder) {
  TRootEquationProperties root;
  Log log;
  // The returned handle owns the registration. It has to be kept in a variable, because destroying
  // it removes the listener.
  auto a = root.AddOnChangeNotifier(log.Listener(1));
  auto b = root.AddOnChangeNotifier(log.Listener(2));
  auto c = root.AddOnChangeNotifier(log.Listener(3));

  root.SetFontsizeDouble(24);
  EXPECT_EQ(log.entries, (std::vector<Log::Entry>{{&root, P::eqFontsize, 1}, {&root, P::eqFontsize, 2},
                                                  {&root, P::eqFontsize, 3}}));
  log.entries.clear();
  // Equal values notify nobody.
  root.SetFontsizeDouble(24);
  // Zero is the colour a root starts with, so this sets what is already there.
  root.SetTextColor(0);
  // The indent starts at 5em, and a difference of 1e-14 falls within the tolerance of the size
  // comparison.
  root.SetIndent(TTeXSize::GetSize(5 + 1e-14, TSizeDimension::sdEm));
  root.SetFontname(u"Cambria Math");
  EXPECT_TRUE(log.entries.empty());
  // An increment differs from the exact size of the same value.
  TTeXSize inc = TTeXSize::GetSize(5, TSizeDimension::sdEm);
  inc.ValueType = TMathValueType::mvtIncrement;
  root.SetIndent(inc);
  // Three entries are one notification, heard by three listeners.
  EXPECT_EQ(log.entries.size(), 3u);
  log.entries.clear();
  // The lists are replaced and notified whatever they hold.
  root.SetBreakChars(root.GetBreakChars());
  EXPECT_EQ(log.entries.size(), 3u);
  log.entries.clear();

  // Removing the first listener leaves the others in place and called.
  root.RemoveOnChangeNotifier(a);
  EXPECT_FALSE(a.Active());
  root.SetEnableBreaks(false);
  EXPECT_EQ(log.entries, (std::vector<Log::Entry>{{&root, P::eqEnableBreaks, 2}, {&root, P::eqEnableBreaks, 3}}));
  EXPECT_EQ(root.NotifierCount(), 2u);
  log.entries.clear();

  // Init and Assign change values silently.
  root.Init();
  TRootEquationProperties other;
  other.SetFontsizeDouble(40);
  root.Assign(other);
  EXPECT_EQ(root.GetFontsizeDouble(), 40);
  // The log was last cleared before Init, so this check covers Init and Assign together.
  EXPECT_TRUE(log.entries.empty());
}

TEST(EquationProperties, ListenersThatComeAndGoDuringANotification) {
  TRootEquationProperties root;
  Log log;
  auto late = std::make_unique<TNotifierSubscription>();
  // Declared outside the callback, so the listener registered during the round stays registered
  // after the callback returns.
  TNotifierSubscription added;
  // Held by pointer so the first listener can destroy the handle, and declared ahead of that
  // listener because its lambda captures it by reference. The handle stays empty until it is
  // assigned below.
  auto second = std::make_unique<TNotifierSubscription>();
  // The first listener drops the second and registers a new one.
  auto first = root.AddOnChangeNotifier([&](TCustomEquationProperties*, P p) {
    log.entries.push_back({nullptr, p, 1});
    second.reset();
    added = root.AddOnChangeNotifier(log.Listener(9));
  });
  *second = root.AddOnChangeNotifier(log.Listener(2));
  // The third drops itself while running.
  auto third = std::make_unique<TNotifierSubscription>();
  *third = root.AddOnChangeNotifier([&](TCustomEquationProperties*, P p) {
    // The captured references live in the callable itself, so using log after this line needs the
    // callable to survive until it returns, even though its registration is gone.
    third.reset();
    log.entries.push_back({nullptr, p, 3});
  });

  root.SetTextColor(5);
  // The dropped listener is not called, the new one not yet.
  EXPECT_EQ(log.entries, (std::vector<Log::Entry>{{nullptr, P::eqTextColor, 1}, {nullptr, P::eqTextColor, 3}}));
  log.entries.clear();
  // Left registered, the first listener would run again on the next change, log a second entry and
  // replace `added`.
  first.Reset();
  root.SetTextColor(6);
  EXPECT_EQ(log.entries, (std::vector<Log::Entry>{{&root, P::eqTextColor, 9}}));
}

TEST(EquationProperties, RootDestroyedFirstOrDuringANotification) {
  auto root = std::make_unique<TRootEquationProperties>();
  // Differs from the child's local default of 20, so the getter shows whether the root or the
  // local value answered.
  root->SetFontsizeDouble(30);
  Log log;
  TNotifierSubscription outside = root->AddOnChangeNotifier(log.Listener(1));
  {
    TEquationProperties child(root.get());
    child.SetOnPropertyChange(log.Listener(2));
    child.SetTextColor(7);
    EXPECT_EQ(child.GetFontsizeDouble(), 30);
    // Both the child and the outside handle are still attached here; the root has to release them
    // as it dies.
    root.reset();
    // No root any more: the local values answer and nothing dangles.
    EXPECT_EQ(child.GetRootProperties(), nullptr);
    EXPECT_EQ(child.GetFontsizeDouble(), 20);
    // The colour was local before the root went, so losing the root does not touch it.
    EXPECT_EQ(child.GetTextColor(), 7);
    EXPECT_FALSE(outside.Active());
    // Setting a handler must also work with no root to register it at.
    child.SetOnPropertyChange(log.Listener(3));
    child.SetTextColor(8);
  }
  // The handle outlived its root, so this reset has nothing to remove.
  outside.Reset();
  // Tag 3 shows that the change to 8 reached the handler installed after the root was gone.
  EXPECT_EQ(log.entries.back().tag, 3);

  // A listener that destroys the root stops the round; later listeners are not called.
  root = std::make_unique<TRootEquationProperties>();
  log.entries.clear();
  TNotifierSubscription killer = root->AddOnChangeNotifier([&](TCustomEquationProperties*, P) { root.reset(); });
  TNotifierSubscription after = root->AddOnChangeNotifier(log.Listener(4));
  // The setter is still running when the listener destroys its object, so it must not touch a
  // member once the round has ended.
  root->SetTextColor(1);
  EXPECT_EQ(root, nullptr);
  EXPECT_TRUE(log.entries.empty());
}

TEST(EquationProperties, OverridesAndReset) {
  TRootEquationProperties root;
  TEquationProperties child(&root);
  EXPECT_EQ(child.GetRootProperties(), &root);

  EXPECT_EQ(child.GetFontname(), u"Cambria Math");
  root.SetFontsizeDouble(28);
  EXPECT_EQ(child.GetFontsizeDouble(), 28);

  child.SetFontname(u"Other Math");
  EXPECT_TRUE(child.IsSetProperty(P::eqFontname));
  EXPECT_EQ(child.GetFontname(), u"Other Math");
  EXPECT_EQ(root.GetFontname(), u"Cambria Math");
  child.ResetProperty(P::eqFontname);
  EXPECT_EQ(child.GetFontname(), u"Cambria Math");

  // Writing the root's own value still makes the property local.
  Log log;
  child.SetOnPropertyChange(log.Listener(1));
  child.SetFontsizeDouble(28);
  EXPECT_TRUE(child.IsSetProperty(P::eqFontsize));
  // This counts as a change although the getter returned 28 before as well: the property went from
  // inherited to local.
  EXPECT_EQ(log.entries, (std::vector<Log::Entry>{{&child, P::eqFontsize, 1}}));
  root.SetFontsizeDouble(16);
  EXPECT_EQ(child.GetFontsizeDouble(), 28);
  // The root's change reached the child's handler, with the root as sender.
  EXPECT_EQ(log.entries.back(), (Log::Entry{&root, P::eqFontsize, 1}));
  log.entries.clear();
  // Once local, an equal value is no change.
  child.SetFontsizeDouble(28);
  EXPECT_TRUE(log.entries.empty());

  // The code-point tests follow the same rule.
  EXPECT_TRUE(child.IsBreakChar(U'+'));
  // A local list replaces the inherited one and is not merged with it, so '+' stops being a break
  // character.
  child.SetBreakChars({U'*'});
  EXPECT_FALSE(child.IsBreakChar(U'+'));
  EXPECT_TRUE(child.IsBreakChar(U'*'));
  // The subtraction list is a separate property with its own bit; overriding the break list leaves
  // it inherited.
  EXPECT_TRUE(child.IsSubtractChar(0x2212));
  // Drops both overrides at once. The size then reads 16, the root's current value, and not the 28
  // it had when the override was made.
  child.ResetAll();
  EXPECT_TRUE(child.IsBreakChar(U'+'));
  EXPECT_EQ(child.GetFontsizeDouble(), 16);

  // Non-printing marks show only when shown at all and when visible.
  EXPECT_FALSE(child.IsShowNPSymbol(TMathNonPrintingSymbol::mpsSpace));
  root.SetShowNonPrintingSymbols(true);
  EXPECT_TRUE(child.IsShowNPSymbol(TMathNonPrintingSymbol::mpsSpace));
  // The two conditions are resolved separately: the switch is inherited from the root, while the
  // set of visible marks is now the child's own.
  child.SetVisibleNonPrintingSymbols({TMathNonPrintingSymbol::mpsBreak});
  EXPECT_FALSE(child.IsShowNPSymbol(TMathNonPrintingSymbol::mpsSpace));
  EXPECT_TRUE(child.IsShowNPSymbol(TMathNonPrintingSymbol::mpsBreak));
}

TEST(EquationProperties, HandlerFollowsTheRoot) {
  TRootEquationProperties root1;
  TRootEquationProperties root2;
  Log log;
  TEquationProperties child(&root1);
  child.SetOnPropertyChange(log.Listener(1));
  // Setting a handler on a child also registers it at the root, which is how root changes reach
  // it.
  EXPECT_EQ(root1.NotifierCount(), 1u);
  // A new handler replaces the old one at the root.
  child.SetOnPropertyChange(log.Listener(2));
  EXPECT_EQ(root1.NotifierCount(), 1u);
  root1.SetTextColor(3);
  EXPECT_EQ(log.entries, (std::vector<Log::Entry>{{&root1, P::eqTextColor, 2}}));
  log.entries.clear();

  // Makes the colour local, so that losing the override with the change of root can be seen. The
  // entry it logs is of no interest and is cleared.
  child.SetTextColor(9);
  log.entries.clear();
  child.SetRootProperties(&root2);
  EXPECT_EQ(root1.NotifierCount(), 0u);
  EXPECT_EQ(root2.NotifierCount(), 1u);
  // Another root makes every property inherited again.
  EXPECT_FALSE(child.IsSetProperty(P::eqTextColor));
  root2.SetTextColor(4);
  EXPECT_EQ(child.GetTextColor(), 4);
  root1.SetTextColor(5);
  // The change of root1 to 5 is absent, because the handler moved to root2 together with the
  // child.
  EXPECT_EQ(log.entries, (std::vector<Log::Entry>{{&root2, P::eqTextColor, 2}}));

  child.SetRootProperties(nullptr);
  EXPECT_EQ(root2.NotifierCount(), 0u);
  {
    TEquationProperties temporary(&root2);
    temporary.SetOnPropertyChange(log.Listener(3));
    EXPECT_EQ(root2.NotifierCount(), 1u);
  }
  // A user that goes away unregisters itself.
  EXPECT_EQ(root2.NotifierCount(), 0u);
}

TEST(EquationProperties, AssignAndCopyFrom) {
  TRootEquationProperties root;
  TEquationProperties source(&root);
  source.SetFontsizeDouble(30);
  source.SetBreakChars({U'x'});
  source.SetLineGap(TTeXSize::GetSize(2, TSizeDimension::sdPoint));

  TEquationProperties copy(&root);
  copy.SetTextColor(0x123456);
  copy.CopyFrom(source);
  // Only the source's local values are copied; the copy's own set of local properties stays.
  EXPECT_EQ(copy.LocalValues().FontsizeDouble, 30);
  EXPECT_EQ(copy.LocalValues().BreakChars, (TCodePointList{U'x'}));
  EXPECT_EQ(copy.LocalValues().LineGap.ToLatex(), u"2pt");
  EXPECT_EQ(copy.GetProps(), TEquationProps{P::eqTextColor});
  // The 30 now lies in the copy's local field, but the bit for the font size is not set, so the
  // getter asks the root and gets 20.
  EXPECT_EQ(copy.GetFontsizeDouble(), 20);
  // The colour was not local in the source, so CopyFrom left the copy's own value alone.
  EXPECT_EQ(copy.GetTextColor(), 0x123456);

  TEquationProperties assigned(&root);
  assigned.Assign(source);
  // Assign takes over the set as well as the values, so here the copied 30 does answer the getter.
  EXPECT_EQ(assigned.GetProps(), source.GetProps());
  EXPECT_EQ(assigned.GetFontsizeDouble(), 30);
  EXPECT_EQ(assigned.GetBreakChars(), (TCodePointList{U'x'}));
  EXPECT_EQ(assigned.GetTextColor(), 0);
  // From a root: the values only.
  TEquationProperties fromRoot(&root);
  fromRoot.SetTextColor(1);
  fromRoot.Assign(root);
  EXPECT_EQ(fromRoot.GetProps(), TEquationProps{P::eqTextColor});
  // The bit set by SetTextColor(1) remains, and the value under it is now the root's 0.
  EXPECT_EQ(fromRoot.GetTextColor(), 0);
}

bool OnlyCambria(const std::u16string& name) { return name == u"Cambria Math"; }

TEST(EquationProperties, FontNameIsCheckedOnTheRootOnly) {
  // The validator is shared by the whole process, so a destructor clears it even if the test is
  // left early. Being declared first, it runs last, after the root and the child are gone.
  struct Restore {
    ~Restore() { SetMathFontValidator(nullptr); }
  } restore;
  SetMathFontValidator(OnlyCambria);
  TRootEquationProperties root;
  Log log;
  auto s = root.AddOnChangeNotifier(log.Listener(1));
  root.SetFontname(u"Plain Sans");
  EXPECT_EQ(root.GetFontname(), u"Cambria Math");
  // A refused name is dropped silently: the old value stays and no listener hears of it.
  EXPECT_TRUE(log.entries.empty());

  TEquationProperties child(&root);
  child.SetFontname(u"Plain Sans");
  EXPECT_EQ(child.GetFontname(), u"Plain Sans");
}

TEST(EquationProperties, StreamOfATextColourOnly) {
  TRootEquationProperties root;
  TEquationProperties p(&root);
  p.SetTextColor(0x00563412);
  TBytes bytes = Store(p);
  // Least significant byte first: version 256 is 00 01, the set is four bytes with bit 2 for the
  // colour, and the colour follows. That makes 2 + 4 + 4 = 10 bytes.
  EXPECT_EQ(bytes, Hex({0x00, 0x01, 0x04, 0x00, 0x00, 0x00, 0x12, 0x34, 0x56, 0x00}));
  EXPECT_EQ(p.SizeOfData(), 10);

  // Reading replaces the set and the set values; the others keep their local values.
  TEquationProperties q(&root);
  q.SetFontsizeDouble(50);
  TMathReader r(bytes);
  // The result is the version read from the block.
  EXPECT_EQ(q.LoadData(r), 256);
  EXPECT_TRUE(r.AtEnd());
  EXPECT_EQ(q.GetProps(), TEquationProps{P::eqTextColor});
  EXPECT_EQ(q.GetTextColor(), 0x00563412);
  EXPECT_EQ(q.LocalValues().FontsizeDouble, 50);
  // The 50 is still in the local field, but the loaded set lacks its bit, so the root's 20
  // answers.
  EXPECT_EQ(q.GetFontsizeDouble(), 20);
}

TEST(EquationProperties, StreamOfEveryValue) {
  // Root-less: all 21 values. Version 2 + set 4 + name 14 + size 2 + colours 12 + Booleans 2
  // + align and style 2 + subtraction list 6 + its style 1 + break list 14 + styles and wrap 2
  // + three sizes 33 + colour 4 + draw style 1 + Boolean 1 + marks 1.
  TEquationProperties alone;
  TBytes bytes = Store(alone);
  EXPECT_EQ(bytes.size(), 101u);
  EXPECT_EQ(alone.SizeOfData(), 101);
  // 0x001FFFFF has bits 0 to 20 set, one for each of the 21 values. 0x0C is 12, the length of
  // "Cambria Math", which with the two bytes before it makes the 14 counted above.
  EXPECT_EQ(TBytes(bytes.begin(), bytes.begin() + 8), Hex({0x00, 0x01, 0xFF, 0xFF, 0x1F, 0x00, 0x06, 0x0C}));

  // Changed values survive a round trip, with the computed size equal to the bytes.
  alone.SetFontname(u"\u00C9quation Math");
  // Needs more than one byte, and U+00C9 in the name is not ASCII, so SizeOfData has to follow
  // encodings other than those of the initial values.
  alone.SetFontsizeDouble(300);
  alone.SetBreakChars({U'+', 0x1D400});
  alone.SetSubtractChars({});
  alone.SetLineShift(TTeXSize::Default());
  alone.SetIndent(TTeXSize::GetRelative(0.5, TRelativeSize::rsWidth));
  alone.SetAutoBreakStyles({TAutoBreakStyle::absBreakOnSpace});
  alone.SetVisibleNonPrintingSymbols({TMathNonPrintingSymbol::mpsSoftBreak});
  alone.SetBreakAlign(TAtomAlign::aaRight);
  alone.SetSpaceDrawStyle(TMathSpaceDrawStyle::msdsFixedArrow);
  bytes = Store(alone);
  EXPECT_EQ(static_cast<size_t>(alone.SizeOfData()), bytes.size());
  TEquationProperties back;
  TMathReader r(bytes);
  back.LoadData(r);
  EXPECT_TRUE(r.AtEnd());
  // Storing the loaded object again compares all the stored fields at once, including those not
  // read back below.
  EXPECT_EQ(Store(back), bytes);
  EXPECT_EQ(back.GetFontname(), u"\u00C9quation Math");
  EXPECT_EQ(back.GetBreakChars(), (TCodePointList{U'+', 0x1D400}));
  EXPECT_TRUE(back.GetLineShift().IsDefault());

  // The root's own form has no set.
  TRootEquationProperties root;
  TBytes rootBytes = Store(root);
  // The 101 bytes counted above less the 4 of the set; a root has no use for one, since its values
  // are all its own.
  EXPECT_EQ(rootBytes.size(), 97u);
  EXPECT_EQ(root.SizeOfData(), 97);
  TRootEquationProperties root2;
  root2.SetFontsizeDouble(99);
  TMathReader rr(rootBytes);
  root2.LoadData(rr);
  EXPECT_TRUE(rr.AtEnd());
  EXPECT_EQ(root2.GetFontsizeDouble(), 20);
  EXPECT_EQ(Store(root2), rootBytes);
}

// A properties block with the given set, built value by value.
struct Block {
  TMathWriter w;
  // The set keeps bits and not the order of `props`, so a test must append the values in the
  // stream's own order, as listed above for the full block.
  explicit Block(std::initializer_list<P> props) {
    w.WriteUInt16(256);
    w.WriteUInt32(TEquationProps(props).Bits());
  }
};

TEST(EquationProperties, DamagedBlocksRaiseAndChangeNothing) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<std::pair<const char*, TBytes>> cases;
  // The reference is not const because TakeBytes takes the bytes out of the block's writer.
  auto add = [&](const char* what, Block& b) { cases.emplace_back(what, b.w.TakeBytes()); };
  {
    Block b({P::eqTextColor, P::eqBreakAlign});
    // This value is valid, so the failure comes after part of the block has already been read.
    b.w.WriteInt32(0x111111);
    b.w.WriteUInt8(4);
    add("alignment past the last", b);
  }
  {
    Block b({P::eqBreakStyle});
    b.w.WriteUInt8(5);
    add("break style past the last", b);
  }
  {
    Block b({P::eqSubtractBreakStyle});
    b.w.WriteUInt8(3);
    add("subtraction style past the last", b);
  }
  {
    Block b({P::eqAutoWrapType});
    b.w.WriteUInt8(3);
    add("wrap type past the last", b);
  }
  {
    Block b({P::eqSpaceDrawStyle});
    b.w.WriteUInt8(0xFF);
    add("draw style past the last", b);
  }
  {
    Block b({P::eqTextColor, P::eqSubtractChars});
    b.w.WriteInt32(0x111111);
    b.w.WriteInteger(-1);
    add("negative count", b);
  }
  {
    Block b({P::eqBreakChars});
    // Only four bytes follow a count of a billion, so the count has to be weighed against the data
    // that is left.
    b.w.WriteInteger(1000000000);
    b.w.WriteUInt32(U'+');
    add("count beyond the data", b);
  }
  {
    Block b({P::eqBreakChars});
    b.w.WriteInteger(1);
    // The last code point is U+10FFFF, so this is the first value past it.
    b.w.WriteUInt32(0x110000);
    add("code point past Unicode", b);
  }
  {
    Block b({P::eqFontsize, P::eqBreakIndent});
    b.w.WriteInteger(40);
    // A size is a kind byte, a double and one closing byte. At 11 bytes for a size, as counted
    // above, the double takes 9.
    b.w.WriteUInt8(1);
    b.w.WriteDouble(nan);
    b.w.WriteUInt8(10);
    add("size that is not a number", b);
  }
  {
    Block b({P::eqLineGap});
    b.w.WriteUInt8(2);
    b.w.WriteDouble(std::numeric_limits<double>::infinity());
    b.w.WriteUInt8(15);
    add("infinite size", b);
  }
  {
    Block b({P::eqLineShift});
    b.w.WriteUInt8(9);
    add("size kind past the last", b);
  }
  {
    Block b({P::eqFontsize});
    // The reader can tell a stored double from a stored integer, so the mismatch is an error even
    // though 12 would fit the field.
    b.w.WriteDouble(12);
    add("double where an integer belongs", b);
  }
  {
    Block b({P::eqEnableBreaks});
    b.w.WriteInteger(1);
    add("integer where a Boolean belongs", b);
  }
  {
    Block b({P::eqFontname});
    // Written by hand, since WriteString would give a length that matches its text. This length
    // promises 4294967295 with nothing behind it.
    b.w.WriteUInt8(0x0C);
    b.w.WriteUInt32(0xFFFFFFFF);
    add("string longer than the data", b);
  }
  {
    Block b({P::eqFontname, P::eqFontsize});
    b.w.WriteString(u"Other Math");
    add("block ends before a value", b);
  }
  // Block writes a whole header, so one that stops after two of the set's four bytes is given as
  // raw bytes.
  cases.emplace_back("block ends inside the set", Hex({0x00, 0x01, 0x04, 0x00}));

  for (const auto& [what, bytes] : cases) {
    TRootEquationProperties root;
    TEquationProperties p(&root);
    p.SetFontsizeDouble(30);
    TBytes before = Store(p);
    TMathReader r(bytes);
    // EXPECT_THROW would check the type alone; the catch also lets the message be compared, which
    // is the same for each kind of damage.
    try {
      p.LoadData(r);
      ADD_FAILURE() << what << ": no error";
    } catch (const EMathReadException& e) {
      EXPECT_EQ(e.Message(), MathErrorText(TMathErrorId::meInvalidHeader)) << what;
    }
    // Equal bytes mean that the set and the values under it are as before, so a failed load has
    // not replaced the override of 30.
    EXPECT_EQ(Store(p), before) << what;
    EXPECT_EQ(p.GetProps(), TEquationProps{P::eqFontsize}) << what;
  }

  // The root's form is checked alike.
  TRootEquationProperties good;
  TBytes bytes = Store(good);
  // One byte short, the block fails only at its last value, after the font size has been read.
  bytes.pop_back();
  TRootEquationProperties root;
  root.SetFontsizeDouble(31);
  TMathReader r(bytes);
  EXPECT_THROW(root.LoadData(r), EMathReadException);
  EXPECT_EQ(root.GetFontsizeDouble(), 31);
}

TEST(EquationProperties, UnstoredBitsAreDroppedOnReading) {
  Block b({P::eqStyle, P::eqMaxWidth});
  TBytes bytes = b.w.TakeBytes();
  // The version takes bytes 0 and 1 and the set bytes 2 to 5, least significant first, so byte 5
  // holds its top eight bits.
  bytes[5] = 0xFF;  // bits 24..31
  TEquationProperties p;
  TMathReader r(bytes);
  p.LoadData(r);
  // No value follows the header, so reaching the end without an error shows that none of these
  // bits made the reader look for one.
  EXPECT_TRUE(r.AtEnd());
  // Without a root, p began with its full set of local properties, so the empty set comes from the
  // load.
  EXPECT_TRUE(p.GetProps().Empty());
  EXPECT_EQ(p.SizeOfData(), 6);
}

}  // namespace
}  // namespace formulant
