// The atom pass of the LaTeX reader for commands: what each command kind builds, or how it
// changes the running state of its group.
#include <array>
#include <cctype>

#include "atoms/kinds/accent/accent.h"
#include "atoms/core/atom_from_char.h"
#include "atoms/kinds/bar/bar.h"
#include "atoms/kinds/base_atom/base_atom.h"
#include "atoms/kinds/boxed/boxed.h"
#include "atoms/kinds/choice/choice.h"
#include "atoms/kinds/class_atoms/class_atoms.h"
#include "atoms/kinds/fenced/fenced.h"
#include "atoms/kinds/fraction/fraction.h"
#include "atoms/kinds/function/function.h"
#include "atoms/kinds/kern/kern.h"
#include "atoms/core/atom_export.h"
#include "atoms/list/math_list.h"
#include "atoms/kinds/placeholder/placeholder.h"
#include "atoms/kinds/radical/radical.h"
#include "atoms/kinds/rule/rule.h"
#include "atoms/kinds/set_atom/set_atom.h"
#include "atoms/kinds/shift_atoms/shift_atoms.h"
#include "atoms/kinds/space/space.h"
#include "atoms/kinds/stretch_stack/stretch_stack.h"
#include "atoms/kinds/text/text.h"
#include "atoms/kinds/toggle/toggle.h"
#include "formats/latex/latex_chars.h"
#include "formats/latex/latex_function.h"
#include "formats/latex/latex_group.h"
#include "formats/latex/latex_operator_name.h"
#include "formats/latex/latex_parser_exception.h"
#include "foundations/tables/math_symbol_lookup.h"
#include "foundations/text/ascii.h"

namespace formulant {

namespace {

using enum TMathFunctionType;

// RIGHTWARDS ARROW in Unicode, the character StretchStackEx stretches when the command has no
// option.
constexpr uint32_t kDefaultStretchStackChar = 0x2192;
// COMBINING GRAVE ACCENT in Unicode, which MathAccent puts over its base when the command has no
// option.
constexpr uint32_t kDefaultMathAccentChar = 0x0300;

// With `keep` false an empty group may give null, which PreScript relies on to tell a missing
// script. With `keep` true the callers use the result at once without a test, so pass true
// wherever the atom is needed.
std::unique_ptr<TMathAtom> Build(TParserGroup* group, bool keep) { return TParserGroup::BuildGroupAtom(group, keep); }

// The atom with group 1 (kept when empty) as its base.
template <typename T>
std::unique_ptr<TMathAtom> Wrap(std::unique_ptr<T> atom, TParserGroup* group) {
  // The base goes in while the pointer still has its concrete type; the return then hands the
  // ownership over as a plain TMathAtom.
  atom->AddBase(Build(group, true));
  return atom;
}

// A delimiter of an option string: "." is no delimiter.
uint32_t OptionDelimiter(uint32_t c) { return c == u'.' ? 0 : c; }

// Reads the class letter of a fence's option, in either case. On an unknown letter it returns
// false and leaves `atomClass` as it was, so the caller must test the result before using the
// class.
bool AtomClassFromChar(uint32_t c, TMathAtomClass& atomClass) {
  using enum TMathAtomClass;
  switch (AsciiLower(c)) {
    case u'd': atomClass = macOrd; return true;
    case u'p': atomClass = macOp; return true;
    case u'b': atomClass = macBin; return true;
    case u'r': atomClass = macRel; return true;
    case u'o': atomClass = macOpen; return true;
    case u'f': atomClass = macFence; return true;
    case u'c': atomClass = macClose; return true;
    case u'n': atomClass = macPunct; return true;
    case u'i': atomClass = macInner; return true;
    case u's': atomClass = macSpace; return true;
    default: return false;
  }
}

// Reads one letter of a box's option, in either case. An unknown letter returns false and leaves
// `side` untouched; Boxed counts on the result, since its own start value is a real side.
bool BoxedSideFromChar(char16_t c, TBoxedSide& side) {
  using enum TBoxedSide;
  switch (AsciiLower(c)) {
    case u'l': side = bsLeft; return true;
    case u'r': side = bsRight; return true;
    case u't': side = bsTop; return true;
    case u'b': side = bsBottom; return true;
    case u'v': side = bsStrikeV; return true;
    case u'h': side = bsStrikeH; return true;
    case u'd': side = bsStrikeBLTR; return true;
    case u'g': side = bsStrikeTLBR; return true;
    case u'a': side = bsArrowBLTR; return true;
    case u'c': side = bsCircle; return true;
    case u'x': side = bsRoundBox; return true;
    case u'p': side = bsPhasorAngle; return true;
    case u'o': side = bsLongdiv; return true;
    default: return false;
  }
}

// The lowest bit of a style's value is its cramped flag, so each even value and the odd one after
// it are the same style without and with cramping. Cramping 4 gives 5 and cramping 5 again still
// gives 5; clearing the flag of 5 gives 4.
TMathStyle CrampedStyle(TMathStyle style, bool cramped) {
  auto v = static_cast<unsigned>(style);
  return static_cast<TMathStyle>(cramped ? (v | 1u) : (v & ~1u));
}

// What a command builds: its atom into `atom` (true), or only a change of the running state
// (false). One builder per command kind.
using TStack = TGroupStackProperties;
using TAtom = std::unique_ptr<TMathAtom>;
using TAtomBuilder = bool (*)(TParserFunction& f, TStack& stack, TAtom& atom);

// A delimiter or line-break setting waits for the next atom: a pending script raises.
void RequireNoPendingScript(const TParserFunction& f, const TStack& stack, TMathErrorId error) {
  // Any other AddType means that the next atom is awaited as a script rather than as an item of
  // the list. The builders call this before they touch the stack, so an error leaves no half-made
  // setting behind.
  if (stack.AddType != TListAddType::latAddList) RaiseParserError(error, f.Position());
}

// The running state.

bool StyleChange(TParserFunction& f, TStack& stack, TAtom&) {
  // An ordinal of zero or more is a TMathStyle itself, -1 goes back to the style of the parent, -2
  // cramps the current style and anything lower uncramps it.
  const int32_t ord = f.OrdValue();
  if (ord >= 0) {
    stack.ParentStyle = false;
    stack.CurrentStyle = static_cast<TMathStyle>(ord);
  } else if (ord == -1) {
    stack.ParentStyle = true;
  } else {
    // Only the cramped bit changes, the style itself stays: from style 2, an ordinal of -2 gives
    // 3, and -3 then gives 2 again.
    stack.CurrentStyle = CrampedStyle(stack.CurrentStyle, ord == -2);
    stack.ParentStyle = false;
  }
  // False tells GetAtom's caller that no atom was made; the changed stack is the whole effect, as
  // with the other builders of the running state.
  return false;
}

// Sets the variant for what follows in the group, where WriteStyle gives a variant to its own
// argument alone.
bool SetTextStyle(TParserFunction& f, TStack& stack, TAtom&) {
  stack.CurrentTextVariant = static_cast<TMathVariant>(f.OrdValue());
  return false;
}

bool Fontname(TParserFunction& f, TStack& stack, TAtom&) {
  // The word "default", in any case, goes back to the font of the parent. CurrentFontname keeps
  // its old value then, so ParentFontname has to be looked at first.
  if (EqualsIgnoreAsciiCase(f.Param(0), u"default")) {
    stack.ParentFontname = true;
  } else {
    stack.ParentFontname = false;
    stack.CurrentFontname = f.Param(0);
  }
  return false;
}

bool MathSize(TParserFunction& f, TStack& stack, TAtom&) {
  // A negative ordinal stands for the default size; CurrentSize is left as it was, and DefaultSize
  // says whether it counts.
  if (f.OrdValue() < 0) {
    stack.DefaultSize = true;
  } else {
    stack.DefaultSize = false;
    stack.CurrentSize = static_cast<TMathSize>(f.OrdValue());
  }
  return false;
}

bool MathSizeEx(TParserFunction& f, TStack& stack, TAtom&) {
  const std::vector<TTeXSize>& sizes = f.Sizes();
  // Only a size given as a dimension is taken. With no size, or one of another type, the running
  // size stays as it is and no error is raised.
  if (!sizes.empty() && sizes[0].SizeType == TTexSizeType::sztDimension) {
    stack.DefaultSize = false;
    // msCustom marks the size as one that lies in CurrentSizeEx, so the two fields must be set
    // together.
    stack.CurrentSize = TMathSize::msCustom;
    stack.CurrentSizeEx = TMathSizeEx::GetSizeEx(sizes[0].Value, sizes[0].Dimension);
  }
  return false;
}

bool Color(TParserFunction& f, TStack& stack, TAtom&) {
  // clDefault means no colour of its own: the flag hands the choice back to the parent. The flag
  // and the colour are written together, so a colour after a default one clears the flag again.
  // PageColor and LineColor work the same way on their own pairs of fields.
  stack.ParentColor = f.Color() == clDefault;
  stack.CurrentColor = f.Color();
  return false;
}

bool PageColor(TParserFunction& f, TStack& stack, TAtom&) {
  stack.ParentBackground = f.Color() == clDefault;
  stack.CurrentBackground = f.Color();
  return false;
}

bool LineColor(TParserFunction& f, TStack& stack, TAtom&) {
  stack.DefaultLineColor = f.Color() == clDefault;
  stack.LineColor = f.Color();
  return false;
}

bool Align(TParserFunction& f, TStack& stack, TAtom&) {
  // The alignment belongs to the list being filled, not to the atoms after the command, so without
  // a list there is nothing to set.
  if (stack.CurrentList == nullptr) return false;
  // A fill sets a cell of a table to a side (the matrix reads it there); in a row of math of its
  // natural width it has no room to fill.
  if (f.Name() == u"hfill") return false;
  // An ordinal of zero or more is a TAtomAlign and needs the parent flag cleared with it; a
  // negative one gives the alignment back to the parent.
  if (f.OrdValue() >= 0) {
    stack.CurrentList->SetParentAlign(false);
    stack.CurrentList->SetAlign(static_cast<TAtomAlign>(f.OrdValue()));
  } else {
    stack.CurrentList->SetParentAlign(true);
  }
  return false;
}

bool ScriptsAlign(TParserFunction& f, TStack& stack, TAtom&) {
  stack.AlignScripts = f.OrdValue() == 1;
  return false;
}

bool LimitsPos(TParserFunction& f, TStack& stack, TAtom&) {
  // The command stands after the atom it changes, so it works on the last atom built rather than
  // on the running state. At the start of a group there is no such atom, and the command has no
  // effect.
  if (stack.LastAtom != nullptr) stack.LastAtom->SetLimits(static_cast<TMathLimitsPosition>(f.OrdValue()));
  return false;
}

bool Stretch(TParserFunction& f, TStack& stack, TAtom&) {
  // Like LimitsPos, this changes the atom before the command and does nothing when there is none.
  if (stack.LastAtom != nullptr) stack.LastAtom->SetStretch(static_cast<TMathStretchType>(f.OrdValue()));
  return false;
}

bool Delimiter(TParserFunction& f, TStack& stack, TAtom&) {
  RequireNoPendingScript(f, stack, TMathErrorId::meAtomRequiredDelimFound);
  // The property marks the next atom as a delimiter; the size type and class beside it say which
  // sort. All three are written here, so nothing of an earlier delimiter command is left in them.
  stack.AddProperties.Include(TListAddProperty::lapDelimiter);
  stack.DelimiterSize =
      f.Kind() == TMathFunctionType::mftDelimiter ? TDelimiterSizeType::dstStretch : TDelimiterSizeType::dstMatch;
  stack.DelimiterClass = static_cast<TDelimiterClass>(f.OrdValue());
  return false;
}

bool LargeDelimiter(TParserFunction& f, TStack& stack, TAtom&) {
  RequireNoPendingScript(f, stack, TMathErrorId::meAtomRequiredDelimFound);
  stack.AddProperties.Include(TListAddProperty::lapDelimiter);
  stack.DelimiterSize = TDelimiterSizeType::dstCustomSize;
  // The ordinal packs two values, the size times 100 plus the class: 203 is operator size 2 with
  // delimiter class 3. A class must therefore stay below 100.
  stack.DelimiterClass = static_cast<TDelimiterClass>(f.OrdValue() % 100);
  stack.OperatorSize = static_cast<TOperatorSize>(f.OrdValue() / 100);
  // Clears an explicit size that an earlier LargeDelimiterEx may have left, as the size is now the
  // named one in OperatorSize.
  stack.OperatorSizeEx = TTeXSize::Empty();
  return false;
}

bool LargeDelimiterEx(TParserFunction& f, TStack& stack, TAtom&) {
  RequireNoPendingScript(f, stack, TMathErrorId::meAtomRequiredDelimFound);
  // The size is the point of this command, so its absence raises instead of being passed over. The
  // test comes before the first change of the stack and guards the read of the first size below.
  if (f.Sizes().empty()) RaiseParserError(TMathErrorId::meAtomRequiredDelimFound, f.Position());
  stack.AddProperties.Include(TListAddProperty::lapDelimiter);
  stack.DelimiterSize = TDelimiterSizeType::dstCustomSize;
  stack.DelimiterClass = static_cast<TDelimiterClass>(f.OrdValue());
  // osCustom goes with the explicit size in OperatorSizeEx; here the ordinal is the class alone,
  // not packed as in LargeDelimiter.
  stack.OperatorSize = TOperatorSize::osCustom;
  stack.OperatorSizeEx = f.Sizes()[0];
  return false;
}

bool BreakProp(TParserFunction& f, TStack& stack, TAtom&) {
  RequireNoPendingScript(f, stack, TMathErrorId::meAtomRequiredBreakPropFound);
  stack.AddProperties.Include(TListAddProperty::lapBreak);
  // The ordinal packs the break style times 100 plus the break type: 102 is type 2 with style 1.
  stack.BreakType = static_cast<TLineBreakType>(f.OrdValue() % 100);
  stack.BreakStyle = static_cast<TLineBreakStyle>(f.OrdValue() / 100);
  // Without an option the align value already in the stack stays.
  if (f.HaveOption()) stack.BreakAlignAt = f.BreakAlignAt();
  return false;
}

// Characters, text and spaces.

bool WriteStyle(TParserFunction& f, TStack&, TAtom& atom) {
  // A negative ordinal means text without a variant of its own. The parser leaves either a group,
  // when the text has math in it, or only the raw parameter, which the next branch decodes.
  if (f.OrdValue() < 0 && f.Group1() != nullptr) {
    atom = Build(f.Group1(), true);  // text with math in it, read as a row
  } else if (f.OrdValue() < 0) {
    atom = TMathTextAtom::CreateAtom(nullptr, TParserChar::DecodeText(f.Param(0), true), {}, TMathVariant::mvDefault);
  } else {
    // An ordinal of zero or more is the variant for the whole argument. The group is kept even
    // when empty, because the variant is set on the result without a null test.
    atom = Build(f.Group1(), true);
    atom->TrySetVariant(static_cast<TMathVariant>(f.OrdValue()), true);
  }
  return true;
}

bool Character(TParserFunction& f, TStack&, TAtom& atom) {
  const uint32_t code = f.GetChar();
  // The dotted square by its name, or as \unicode: how the classic and MathJax dialects write
  // an empty slot, which is what it shows there. (By \code, \symbol or as itself it is the
  // character.)
  if (code == 0x2B1A && (f.Kind() == TMathFunctionType::mftEntity || f.Name() == u"unicode")) {
    atom = TMathPlaceholderAtom::CreateAtom(nullptr, {TMathPlaceholderOption::mpoForceVisible});
    return true;
  }
  atom = CreateAtomByChar(code);
  // No atom for this character means that the command builds nothing, so the result must follow
  // the pointer.
  return atom != nullptr;
}

bool ClassEntity(TParserFunction& f, TStack&, TAtom& atom) {
  TMathAtomClass atomClass = TMathAtomClass::macOrd;
  // The lookup gives the character and writes the class that goes with it. The atom is then made
  // with that class, not with the one the character would have by itself.
  const uint32_t code = GetClassEntity(f.OrdValue(), atomClass);
  atom = CreateAtomByCharClass(code, atomClass);
  return atom != nullptr;
}

bool Placeholder(TParserFunction& f, TStack&, TAtom& atom) {
  using enum TMathPlaceholderOption;
  const int32_t ord = f.OrdValue();
  // Ordinal 1 is the hidden slot, 2 the slot of a root, and any other value the plain one. The
  // last two are forced visible.
  TMathPlaceholderOptions options = ord == 1   ? TMathPlaceholderOptions{mpoHidden}
                                    : ord == 2 ? TMathPlaceholderOptions{mpoRoot, mpoForceVisible}
                                               : TMathPlaceholderOptions{mpoForceVisible};
  atom = TMathPlaceholderAtom::CreateAtom(nullptr, options);
  return true;
}

bool ClassEntities(TParserFunction& f, TStack&, TAtom& atom) {
  const auto atomClass = static_cast<TMathAtomClass>(f.OrdValue());
  // A class command around one character given by \unicode or \symbol, whose class it names,
  // is that character: MathJax and LuaLaTeX give those no class of their own, so the writers
  // name it, and they draw scripts after the command on the character.
  if (const TParserGroup* group = f.Group1(); group != nullptr && group->Items().size() == 1) {
    const auto* unicode = dynamic_cast<const TParserFunction*>(group->Items().front().get());
    if (unicode != nullptr && (unicode->Name() == u"unicode" || unicode->Name() == u"symbol")) {
      std::unique_ptr<TMathAtom> character = CreateAtomByChar(unicode->GetChar());
      // The shortcut holds only when the character has the wanted class at both index 0 and index
      // 2. Otherwise the command really changes the class, and the wrapper at the end is needed.
      if (character != nullptr && character->GetAtomClass(0) == atomClass && character->GetAtomClass(2) == atomClass) {
        atom = std::move(character);
        return true;
      }
    }
  }
  // MathJax's move up or down of a base of a class other than an ordinary atom's is the raised
  // copy and the phantom in the command of that class, read back as the move, which takes its
  // base's class: the command around such a pair, read as a move of that class, is the move.
  bool movePair = false;
  // Exactly two items in this order, \smash and then \vphantom, count as a written move. Any third
  // item, or the reverse order, makes it an ordinary argument.
  if (const TParserGroup* group = f.Group1(); group != nullptr && group->Items().size() == 2) {
    const auto* smash = dynamic_cast<const TParserFunction*>(group->Items().front().get());
    const auto* phantom = dynamic_cast<const TParserFunction*>(group->Items().back().get());
    movePair = smash != nullptr && phantom != nullptr && smash->Name() == u"smash" && phantom->Name() == u"vphantom";
  }
  // Built once and before the choice, because the result is used either way: as the move itself or
  // as the base of the class wrapper.
  std::unique_ptr<TMathAtom> body = Build(f.Group1(), true);
  // Null when the argument is no such pair, which leads to the wrapper below even if the argument
  // happens to build a move.
  const TMathAtom* item = movePair ? body.get() : nullptr;
  // Looks through a row that only holds the move. A row with scripts, a size, style, colour,
  // background or font of its own, or with properties, stays whole, since taking its item out
  // would lose them.
  if (const auto* row = AsKind<TMathAtomList>(item); row != nullptr && row->Count() == 1 && !row->HaveScripts() &&
                                                     row->DefaultSize() && row->ParentStyle() &&
                                                     row->GetParentColorEx() && row->ParentBackground() &&
                                                     row->ParentFontname() && row->GetProperties().Empty())
    item = row->Item(0);
  // The class command is dropped only if the move already has the named class at all three
  // indices. An ordinary class, or a move to the left or right, keeps its wrapper.
  if (const auto* move = AsKind<TMathMoveCommandAtom>(item);
      move != nullptr && (move->MoveType() == TMoveType::mtUp || move->MoveType() == TMoveType::mtDown) &&
      atomClass != TMathAtomClass::macOrd && move->GetAtomClass(0) == atomClass &&
      move->GetAtomClass(1) == atomClass && move->GetAtomClass(2) == atomClass) {
    // When the move is the whole body, the body itself is handed over. Otherwise the move is taken
    // out of the one-item row, and the row is destroyed with `body` on return.
    atom = item == body.get() ? std::move(body)
                              : static_cast<TMathAtomList&>(*body).ExtractAtom(0, false);
    return true;
  }
  auto wrapper = TMathSpecialClassAtom::CreateAtom(nullptr, atomClass);
  wrapper->AddBase(std::move(body));
  atom = std::move(wrapper);
  return true;
}

bool Operator(TParserFunction& f, TStack&, TAtom& atom) {
  // The commands that name an operator freely share the ordinal with the fixed operators, so they
  // must be sorted out first; their ordinal must not reach the cast to TMathOperator below.
  if (IsOperatorNameCommand(f.OrdValue())) {
    // A command without a parameter gets an empty name rather than a read past the end of the
    // parameters.
    atom = OperatorNameAtom(f.Params().empty() ? std::u16string_view() : f.Param(0), f.Starred());
    return true;
  }
  atom = TMathFuncOpAtom::CreateAtom(nullptr, static_cast<TMathOperator>(f.OrdValue()), {});
  return true;
}

bool Space(TParserFunction& f, TStack&, TAtom& atom) {
  using enum TMathSpaceType;
  // The values 100 to 103 are codes for named spaces; any other ordinal, negative ones included,
  // is itself the amount of a custom space. An ordinal of 5 gives mstCustom with 5, while 100
  // gives mstNormal with 0. A custom space of 100 to 103 can thus not be written this way.
  switch (f.OrdValue()) {
    case 100: atom = TMathSpaceAtom::CreateAtom(nullptr, mstNormal, 0, true); break;
    case 101: atom = TMathSpaceAtom::CreateAtom(nullptr, mstFigure, 0, true); break;
    case 102: atom = TMathSpaceAtom::CreateAtom(nullptr, mstPunct, 0, true); break;
    case 103: atom = TMathSpaceAtom::CreateAtom(nullptr, mstAlignPoint, 0, true); break;
    default: atom = TMathSpaceAtom::CreateAtom(nullptr, mstCustom, f.OrdValue(), true); break;
  }
  return true;
}

bool BreakSpace(TParserFunction& f, TStack&, TAtom& atom) {
  // The ordinal is the space type itself, without the codes used in Space; CaretReturn is the same
  // atom with its type fixed to a break.
  atom = TMathSpaceAtom::CreateAtom(nullptr, static_cast<TMathSpaceType>(f.OrdValue()), f.BreakAlignAt(), true);
  return true;
}

bool CaretReturn(TParserFunction& f, TStack&, TAtom& atom) {
  atom = TMathSpaceAtom::CreateAtom(nullptr, TMathSpaceType::mstBreak, f.BreakAlignAt(), true);
  return true;
}

bool Kern(TParserFunction& f, TStack&, TAtom& atom) {
  // A kern without a size builds nothing and raises no error, so the commands around it are read
  // on as usual.
  if (f.Sizes().empty()) return false;
  atom = TMathKernAtom::CreateAtom(nullptr, f.Sizes()[0]);
  return true;
}

bool Verb(TParserFunction& f, TStack&, TAtom& atom) {
  // The text goes in as written, not through DecodeText as the text of WriteStyle does, and the
  // variant makes it monospace.
  atom = TMathTextAtom::CreateAtom(nullptr, f.Param(0), {TMathTextOption::mtoUseVariant}, TMathVariant::mvMonospace);
  return true;
}

// Shifts and boxes around the first argument.

bool RaiseLower(TParserFunction& f, TStack&, TAtom& atom) {
  // Tested before the argument is built, since the size is read without a further check. Without
  // one the command builds nothing, its argument included; Move does the same.
  if (f.Sizes().empty()) return false;
  atom = Wrap(TMathRaiseLowerAtom::CreateAtom(nullptr, static_cast<TShiftType>(f.OrdValue()), f.Sizes()[0]),
              f.Group1());
  return true;
}

bool Move(TParserFunction& f, TStack&, TAtom& atom) {
  if (f.Sizes().empty()) return false;
  atom = Wrap(TMathMoveCommandAtom::CreateAtom(nullptr, static_cast<TMoveType>(f.OrdValue()), f.Sizes()[0]),
              f.Group1());
  return true;
}

bool Bar(TParserFunction& f, TStack&, TAtom& atom) {
  atom = Wrap(TMathBarAtom::CreateAtom(nullptr, static_cast<TBarType>(f.OrdValue())), f.Group1());
  return true;
}

bool Boxed(TParserFunction& f, TStack&, TAtom& atom) {
  auto boxed = std::make_unique<TMathBoxedAtom>();
  const std::u16string_view option = f.Optional();
  // Without an option the sides a new box starts with stay. With one, they are replaced by exactly
  // the letters given: "lr" gives the left and right sides only.
  if (!option.empty()) {
    TBoxedSides sides;
    for (char16_t c : option) {
      TBoxedSide side = TBoxedSide::bsLeft;
      // Unknown letters are skipped without an error, so an option made up of such letters alone
      // gives an empty set of sides.
      if (BoxedSideFromChar(c, side)) sides.Include(side);
    }
    boxed->SetSides(sides);
  }
  atom = Wrap(std::move(boxed), f.Group1());
  return true;
}

bool Cancel(TParserFunction& f, TStack&, TAtom& atom) {
  // The ordinal is the bit set of the sides, so one command can draw several strokes without a
  // case for each.
  atom = Wrap(
      TMathBoxedAtom::CreateAtom(nullptr, TBoxedSides::FromBits(static_cast<TBoxedSides::Storage>(f.OrdValue()))),
      f.Group1());
  return true;
}

bool Accent(TParserFunction& f, TStack&, TAtom& atom) {
  auto accent = TMathAccentAtom::CreateAtom(nullptr, GetAccentChar(f.OrdValue()));
  // The character and its stretching both come from the accent's ordinal. The stretch has to be
  // set before Wrap takes the accent over.
  accent->SetStretch(GetAccentStretch(f.OrdValue()));
  atom = Wrap(std::move(accent), f.Group1());
  return true;
}

bool MathAccent(TParserFunction& f, TStack&, TAtom& atom) {
  // The ordinal holds the accent character only when an option was given, so the option is tested
  // rather than the ordinal.
  const uint32_t code = f.Optional().empty() ? kDefaultMathAccentChar : static_cast<uint32_t>(f.OrdValue());
  atom = Wrap(TMathAccentAtom::CreateAtom(nullptr, code), f.Group1());
  return true;
}

bool PaddedBox(TParserFunction& f, TStack&, TAtom& atom) {
  const std::vector<TTeXSize>& sizes = f.Sizes();
  // The atom takes all five sizes in the order they were read, so fewer than five build nothing.
  if (sizes.size() < 5) return false;
  atom = Wrap(TMathResizeBoxAtom::CreateAtom(nullptr, sizes[0], sizes[1], sizes[2], sizes[3], sizes[4]), f.Group1());
  return true;
}

// Whether ABase is a shown slot alone, unscripted and in the size around it.
bool IsLoneShownSlot(const TMathAtom& ABase) {
  const TMathAtom* item = &ABase;
  if (ABase.IsAtomList()) {
    const auto& list = static_cast<const TMathAtomList&>(ABase);
    // The one-item list is looked through only when it has no scripts and no size of its own,
    // which would vanish with it when Phantom puts a bare hidden slot in its place.
    if (list.Count() != 1 || ABase.HaveScripts() || !ABase.DefaultSize()) return false;
    item = list.List().front().get();
  }
  const auto* slot = dynamic_cast<const TMathPlaceholderAtom*>(item);
  // The slot itself must be just as plain. A root's slot and one already hidden are left to the
  // ordinary phantom.
  return slot != nullptr && !slot->HaveScripts() && slot->DefaultSize() && !slot->IsRootPlaceholder() &&
         !slot->GetOptions().Contains(TMathPlaceholderOption::mpoHidden);
}

bool Phantom(TParserFunction& f, TStack&, TAtom& atom) {
  // Built before the kind of phantom is known, as the test for a lone slot needs the finished
  // atom. If it is one, this base is dropped and a new hidden slot takes its place.
  std::unique_ptr<TMathAtom> base = Build(f.Group1(), true);
  // The whole phantom of a slot alone is the hidden slot (the room of a slot, nothing shown):
  // how the classic and MathJax dialects write it.
  if (f.OrdValue() == 0 && base != nullptr && IsLoneShownSlot(*base)) {
    atom = TMathPlaceholderAtom::CreateAtom(nullptr, {TMathPlaceholderOption::mpoHidden});
    return true;
  }
  // Only the low eight bits of the ordinal are phantom types: 0x102 gives the bits 2. The slot
  // test above compares the whole ordinal, so a value with only higher bits set still makes a
  // phantom, even around a slot.
  auto phantom = TMathPhantomAtom::CreateAtom(
      nullptr, TPhantomTypes::FromBits(static_cast<TPhantomTypes::Storage>(f.OrdValue() & 0xFF)));
  phantom->AddBase(std::move(base));
  atom = std::move(phantom);
  return true;
}

bool Smash(TParserFunction& f, TStack&, TAtom& atom) {
  TSmashType type = TSmashType::stFull;
  const std::u16string_view option = f.Optional();
  if (!option.empty()) {
    // Only the first letter counts, in either case: "b" smashes the depth and "t" the height. Any
    // other option, like none, smashes both.
    const char16_t c = AsciiLower(option[0]);
    if (c == u'b') type = TSmashType::stDepth;
    if (c == u't') type = TSmashType::stHeight;
  }
  atom = Wrap(TMathSmashAtom::CreateAtom(nullptr, type), f.Group1());
  return true;
}

bool VCenter(TParserFunction& f, TStack&, TAtom& atom) {
  atom = Wrap(std::make_unique<TMathVCenterAtom>(), f.Group1());
  return true;
}

bool Overlap(TParserFunction& f, TStack&, TAtom& atom) {
  atom = Wrap(TMathOverlapAtom::CreateAtom(nullptr, static_cast<TOverlapType>(f.OrdValue())), f.Group1());
  return true;
}

// Scripts, links and tips.

bool PreScript(TParserFunction& f, TStack&, TAtom& atom) {
  // The groups come as superscript, subscript and base. The scripts are built without keeping
  // empty ones, so null below means that there is nothing to attach.
  std::unique_ptr<TMathAtom> sup = Build(f.Group1(), false);
  std::unique_ptr<TMathAtom> sub = Build(f.Group2(), false);
  // The one item of the base takes the base's look (its alignment places the pre-scripts).
  // Without pre-scripts the base is the group it is written as, with its look, as braces
  // read it.
  if (sup == nullptr && sub == nullptr) {
    atom = TParserGroup::BuildLookGroupAtom(f.Group3());
    return true;
  }
  // The base is kept even when empty, because the scripts are attached to it. At least one of them
  // is not null here, though the other may be.
  atom = Build(f.Group3(), true);
  atom->AddPreSuperscript(std::move(sup));
  atom->AddPreSubscript(std::move(sub));
  const std::u16string_view option = f.Optional();
  // An option that begins with "a", in either case, turns off the common alignment of the
  // pre-scripts; any other option leaves the default.
  if (!option.empty() && AsciiLower(option[0]) == u'a') atom->SetSamePreAlign(false);
  return true;
}

bool HRef(TParserFunction& f, TStack&, TAtom& atom) {
  atom = Build(f.Group1(), true);
  // The link is set on the built argument itself, so no atom is added around it; the status line
  // and the tooltip are set in the same way.
  atom->SetHyperlink(TParserChar::DecodeText(f.Param(0)));
  return true;
}

bool StatusLine(TParserFunction& f, TStack&, TAtom& atom) {
  atom = Build(f.Group1(), true);
  atom->SetStatusLine(TParserChar::DecodeText(f.Param(0)));
  return true;
}

bool Tooltip(TParserFunction& f, TStack&, TAtom& atom) {
  atom = Build(f.Group1(), true);
  // Ordinal 1 is a tip of plain text, taken decoded from the second parameter. Any other ordinal
  // means a tip of math, built from the second group.
  if (f.OrdValue() == 1) {
    atom->SetTooltip(TParserChar::DecodeText(f.Param(1)));
  } else {
    atom->AddTooltipMath(Build(f.Group2(), true));
  }
  return true;
}

// Fractions, roots and stacks.

bool Frac(TParserFunction& f, TStack&, TAtom& atom) {
  auto fraction = TMathFracAtom::CreateAtom(nullptr, static_cast<TFractionType>(f.OrdValue()));
  fraction->AddNominator(Build(f.Group1(), true));
  fraction->AddDenominator(Build(f.Group2(), true));
  atom = std::move(fraction);
  return true;
}

bool CommonFrac(TParserFunction& f, TStack&, TAtom& atom) {
  using enum TFractionType;
  auto fraction = std::make_unique<TMathFracAtom>();
  // The first size is the thickness of the rule; a missing one means the default thickness, which
  // is not the same as zero.
  const TTeXSize size = f.Sizes().empty() ? TTeXSize::Default() : f.Sizes()[0];
  int32_t k = 1;
  // A missing or unreadable number counts as 1. It is set again after a failed parse, so the
  // choice below does not depend on what the parse left in `k`.
  if (f.Params().size() < 2 || !TryParseLatexInteger(f.Param(1), k)) k = 1;
  // Zero thickness makes a stack, which has no rule to set. The number picks the style: 0 is
  // display, 2 is tiny and the rest are plain, so a zero size with "2" gives ftTinyStack and a
  // nonzero one with "2" gives ftTinyFraction.
  if (size.IsZero()) {
    fraction->SetFractionType(k == 0 ? ftDisplayStack : k == 2 ? ftTinyStack : ftStack);
  } else {
    fraction->SetRuleThick(size);
    fraction->SetFractionType(k == 0 ? ftDisplayFraction : k == 2 ? ftTinyFraction : ftFraction);
  }
  fraction->AddNominator(Build(f.Group1(), true));
  fraction->AddDenominator(Build(f.Group2(), true));
  atom = std::move(fraction);
  return true;
}

bool Sqrt(TParserFunction& f, TStack&, TAtom& atom) {
  auto root = std::make_unique<TMathSqrtAtom>();
  root->AddValue(Build(f.Group1(), true));
  if (TParserGroup* degree = f.Group2()) {
    bool wasUpEx = false;
    bool wasLeftEx = false;
    // Both shifts start at zero em, so a degree without shift commands sets none.
    TTeXSize up = TTeXSize::GetSize(0, TSizeDimension::sdEm);
    TTeXSize left = TTeXSize::GetSize(0, TSizeDimension::sdEm);
    // Counted before the shifts are taken out of the group, because the next call changes the
    // items. The difference shows below whether anything stood beside the degree: two shifts and
    // {3} are three items before and one after, so {3} is the degree, while {3} alone is one item
    // both times and stays a braced group.
    const size_t items = degree->Items().size();
    degree->ExtractRootShifts(wasUpEx, wasLeftEx, up, left);
    root->SetUpShift(up);
    root->SetLeftShift(left);
    // The writers brace a degree after its shifts, to part it from their arguments: a braced
    // group that is all that is left beside the shifts is the degree itself, not a row of it.
    if (degree->Items().size() == 1 && items > 1)
      if (auto* braced = dynamic_cast<TParserGroup*>(degree->Items().front().get())) degree = braced;
    // A degree with nothing left after its shifts is not kept, unlike the value of the root above.
    root->AddDegree(Build(degree, false));
  }
  atom = std::move(root);
  return true;
}

bool StretchStack(TParserFunction& f, TStack&, TAtom& atom) {
  // The first group goes over the arrow and the optional second one under it; StretchStackEx takes
  // its groups the other way round, under first.
  auto stackAtom = TMathStretchStackAtom::CreateAtom(nullptr, GetStretchArrowChar(f.OrdValue()));
  stackAtom->AddOver(Build(f.Group1(), false));
  if (f.Group2() != nullptr) stackAtom->AddUnder(Build(f.Group2(), false));
  atom = std::move(stackAtom);
  return true;
}

bool StretchStackEx(TParserFunction& f, TStack&, TAtom& atom) {
  // The ordinal is the character to stretch only when the option is there; otherwise the default
  // arrow is used.
  const uint32_t code = f.Optional().empty() ? kDefaultStretchStackChar : static_cast<uint32_t>(f.OrdValue());
  auto stackAtom = TMathStretchStackAtom::CreateAtom(nullptr, code);
  stackAtom->AddUnder(Build(f.Group1(), false));
  stackAtom->AddOver(Build(f.Group2(), false));
  atom = std::move(stackAtom);
  return true;
}

// The set command of the other side that is all of a set command's base: "\underset{U}{\overset
// {O}{B}}" is one set with both parts, as \underoverset{U}{O}{B} is.
const TParserFunction* OtherSideSet(const TParserFunction& f) {
  const TParserGroup* base = f.Group2();
  // The inner command must be the only item of the base. With anything beside it, its script
  // belongs to that part alone, and merging would spread it over the whole base.
  if (base == nullptr || base->Items().size() != 1) return nullptr;
  const TParserFunction* inner = base->Items().front()->AsFunction();
  // Two commands of the same side stay nested, as one set has a single place on each side.
  if (inner == nullptr || inner->Kind() != TMathFunctionType::mftSet || inner->OrdValue() == f.OrdValue()) return nullptr;
  return inner;
}

bool Set(TParserFunction& f, TStack&, TAtom& atom) {
  auto set = std::make_unique<TMathSetAtom>();
  if (const TParserFunction* inner = OtherSideSet(f)) {
    const bool under = f.OrdValue() == 1;
    set->AddUnder(Build(under ? f.Group1() : inner->Group1(), false));
    set->AddOver(Build(under ? inner->Group1() : f.Group1(), false));
    set->AddBase(Build(inner->Group2(), true));
    atom = std::move(set);
    return true;
  }
  // Ordinal 1 puts the first group under the base, any other value over it.
  if (f.OrdValue() == 1) {
    set->AddUnder(Build(f.Group1(), false));
  } else {
    set->AddOver(Build(f.Group1(), false));
  }
  set->AddBase(Build(f.Group2(), true));
  atom = std::move(set);
  return true;
}

bool SetEx(TParserFunction& f, TStack&, TAtom& atom) {
  auto set = std::make_unique<TMathSetAtom>();
  // The groups come in the order under, over and base; empty scripts are not kept, but an empty
  // base is.
  set->AddUnder(Build(f.Group1(), false));
  set->AddOver(Build(f.Group2(), false));
  set->AddBase(Build(f.Group3(), true));
  atom = std::move(set);
  return true;
}

// Rules.

// A rule with the first two sizes as its width and height.
std::unique_ptr<TMathRuleAtom> WidthHeightRule(const std::vector<TTeXSize>& sizes) {
  auto rule = std::make_unique<TMathRuleAtom>();
  // Reads two sizes without a check, so the caller must have made sure of them.
  rule->SetWidth(sizes[0]);
  rule->SetHeight(sizes[1]);
  return rule;
}

bool Rule(TParserFunction& f, TStack&, TAtom& atom) {
  const std::vector<TTeXSize>& sizes = f.Sizes();
  if (sizes.size() < 2) return false;
  auto rule = WidthHeightRule(sizes);
  // The third size is optional and raises the rule, whereas in AdvRule it is required and is the
  // depth.
  if (sizes.size() >= 3) rule->SetRaiseH(sizes[2]);
  atom = std::move(rule);
  return true;
}

bool AdvRule(TParserFunction& f, TStack&, TAtom& atom) {
  const std::vector<TTeXSize>& sizes = f.Sizes();
  if (sizes.size() < 3) return false;
  auto rule = WidthHeightRule(sizes);
  rule->SetDepth(sizes[2]);
  // Only ordinal 1 draws the rule; with any other value it is built with the same sizes but not
  // visible.
  rule->SetVisible(f.OrdValue() == 1);
  atom = std::move(rule);
  return true;
}

// Matrices, choices, toggles, fences and macros.

bool Matrix(TParserFunction& f, TStack& stack, TAtom& atom) {
  // The running state goes along, unlike for most builders here. The result may be null, which
  // counts as building nothing; Environment follows the same pattern.
  atom = f.BuildMatrix(stack);
  return atom != nullptr;
}

bool Environment(TParserFunction& f, TStack& stack, TAtom& atom) {
  atom = f.BuildEnvironment(stack);
  return atom != nullptr;
}

bool MathChoice(TParserFunction& f, TStack&, TAtom& atom) {
  auto choice = std::make_unique<TMathChoiceAtom>();
  // The four groups are the display, text, script and scriptscript forms, in that order. Each is
  // kept when empty, so every form has its atom.
  choice->AddDisplay(Build(f.Group1(), true));
  choice->AddText(Build(f.Group2(), true));
  choice->AddScript(Build(f.Group3(), true));
  choice->AddScriptScript(Build(f.Group4(), true));
  atom = std::move(choice);
  return true;
}

bool Toggle(TParserFunction& f, TStack&, TAtom& atom) {
  auto toggle = std::make_unique<TMathToggleAtom>();
  for (const auto& group : f.Groups()) toggle->AddAtom(Build(group.get(), true));
  // The option counts from 1 and the atom from 0: an option of 1 selects the first group, index 0.
  // Without an option the atom's own selection stays.
  if (f.HaveOption()) toggle->SetSelection(f.OrdValue() - 1);
  atom = std::move(toggle);
  return true;
}

bool Fenced(TParserFunction& f, TStack&, TAtom& atom) {
  auto fenced = std::make_unique<TMathFencedAtom>();
  for (const auto& group : f.Groups()) fenced->AddAtom(Build(group.get(), true));
  if (f.HaveOption()) {
    const std::vector<uint32_t>& options = f.Options();
    // The options are read by place: left delimiter, right delimiter, class letter, then the
    // separators. With "(", ")", "r" and "," the fence gets round brackets, relation class and a
    // comma. A list that ends early leaves the later settings as the atom has them.
    if (options.size() > 0) fenced->SetLeftDelimiter(OptionDelimiter(options[0]));
    if (options.size() > 1) fenced->SetRightDelimiter(OptionDelimiter(options[1]));
    TMathAtomClass separatorClass = TMathAtomClass::macFence;
    // The start value is only something for the call to write into. An unknown letter makes the
    // test fail, and the class of the atom stays.
    if (options.size() > 2 && AtomClassFromChar(options[2], separatorClass)) fenced->SetSeparatorClass(separatorClass);
    if (options.size() > 3) fenced->SetSeparators(std::vector<uint32_t>(options.begin() + 3, options.end()));
  }
  atom = std::move(fenced);
  return true;
}

// A background box around one italic item (MathJax's \bbox, classic LaTeX's \colorbox, as the
// writers write an italic item with a background of its own) is the item with that background:
// a group is no italic item, and would take the italic correction of an italic item before it.
// The writers brace a group of one italic item once more: braces inside the argument are the group.
// So is one around a box with scripts, as the writers write a box whose background covers its
// scripts: a box's own background stops at its frame, a group's covers the room around it too.
std::unique_ptr<TMathAtom> BackgroundOfItsItem(std::unique_ptr<TMathAtom> AAtom) {
  auto* list = dynamic_cast<TMathAtomList*>(AAtom.get());
  // Goes on only for a row with a background of its own around a single item that is no list and
  // has no background. In all other cases the atom comes back unchanged.
  if (list == nullptr || list->Count() != 1 || list->HaveScripts() || list->ParentBackground() ||
      list->Item(0)->IsAtomList() || !list->Item(0)->ParentBackground())
    return AAtom;
  const TMathAtom& item = *list->Item(0);
  // Of the single items only two sorts qualify: an italic one, as the helper finds it, and a box
  // with scripts.
  if (!IsUprightGroupOfItalicItem(*list) && (AsKind<TMathBoxedAtom>(&item) == nullptr || !item.HaveScripts()))
    return AAtom;
  // The background is the only look the row may have. Any other setting, such as a colour or an
  // alignment, would be lost with the row, so such a row stays.
  if (!list->ParentColor() || !list->ParentStyle() || !list->DefaultSize() || !list->ParentFontname() ||
      !list->ParentAlign() || !list->GetProperties().Empty())
    return AAtom;
  // AAtom still owns the row here, so the row is destroyed on return and only the item lives on.
  return list->ExtractAtom(0, true);
}

bool Macro(TParserFunction& f, TStack&, TAtom& atom) {
  atom = Build(f.Group1(), true);
  // \colorbox comes through this builder by its name, while DialectCommand knows \bbox by its
  // ordinal; both end in the same helper.
  if (f.Name() == u"colorbox") atom = BackgroundOfItsItem(std::move(atom));
  return true;
}

// A command of another dialect; a definition builds nothing.
bool DialectCommand(TParserFunction& f, TStack& stack, TAtom& atom) {
  // A command without a group, such as a definition, builds nothing. Otherwise Macro builds the
  // group, and the ordinal then decides on the background.
  if (f.Group1() == nullptr || !Macro(f, stack, atom)) return false;
  if (static_cast<TDialectCommand>(f.OrdValue()) == TDialectCommand::dkBBox)
    atom = BackgroundOfItsItem(std::move(atom));
  return true;
}

// Commands that may only stand elsewhere.

bool RootShiftOutsideRoot(TParserFunction& f, TStack&, TAtom&) {
  // RaiseParserError does not come back, hence no return value. Sqrt takes the shifts out of a
  // degree before building it, so one that gets here stands in some other place.
  RaiseParserError(TMathErrorId::meRootShiftOusideRoot, f.Position());
}

bool MatrixCommandOutsideMatrix(TParserFunction& f, TStack&, TAtom&) {
  // All the matrix commands in the table share this builder: one that is built as an atom of its
  // own is an error wherever it stands.
  RaiseParserError(TMathErrorId::meMatrixCommandOusideMatrix, f.Position());
}

// One row of the table below: a command kind and the function that builds it.
struct TBuilderEntry {
  TMathFunctionType Kind;
  TAtomBuilder Build;
};

// The kinds missing here (ignored, infix, end and unknown commands, and the entities of
// dimensions) build nothing.
constexpr TBuilderEntry kBuilderEntries[] = {
    {mftStyleChange, StyleChange},
    {mftSetTextStyle, SetTextStyle},
    {mftWriteStyle, WriteStyle},
    {mftFontname, Fontname},
    {mftMathSize, MathSize},
    {mftMathSizeEx, MathSizeEx},
    {mftColor, Color},
    {mftPageColor, PageColor},
    {mftLineColor, LineColor},
    {mftAlign, Align},
    {mftSciptsAlign, ScriptsAlign},
    {mftEntity, Character},
    {mftCode, Character},
    {mftClassEntity, ClassEntity},
    {mftPlaceholder, Placeholder},
    {mftClassEntities, ClassEntities},
    {mftLimitsPos, LimitsPos},
    {mftStretch, Stretch},
    {mftOperator, Operator},
    {mftSpace, Space},
    {mftBreakSpace, BreakSpace},
    {mftCaretReturn, CaretReturn},
    {mftKern, Kern},
    {mftRaiseLower, RaiseLower},
    {mftMove, Move},
    {mftDelimiter, Delimiter},
    {mftMarchDelimiter, Delimiter},
    {mftLargeDelimiter, LargeDelimiter},
    {mftLargeDelimiterEx, LargeDelimiterEx},
    {mftBreakProp, BreakProp},
    {mftPreScript, PreScript},
    {mftHRef, HRef},
    {mftStatusLine, StatusLine},
    {mftTooltip, Tooltip},
    {mftFrac, Frac},
    {mftCommonFrac, CommonFrac},
    {mftSqrt, Sqrt},
    {mftSqrtShift, RootShiftOutsideRoot},
    {mftSqrtShiftEx, RootShiftOutsideRoot},
    {mftBar, Bar},
    {mftBoxed, Boxed},
    {mftCancel, Cancel},
    {mftAccent, Accent},
    {mftMathAccent, MathAccent},
    {mftStretchStack, StretchStack},
    {mftStretchStackEx, StretchStackEx},
    {mftSet, Set},
    {mftSetEx, SetEx},
    {mftRule, Rule},
    {mftAdvRule, AdvRule},
    {mftPaddedBox, PaddedBox},
    {mftPhantom, Phantom},
    {mftSmash, Smash},
    {mftVCenter, VCenter},
    {mftOverlap, Overlap},
    {mftMatrix, Matrix},
    {mftEnvBegin, Environment},
    {mftMatrixProps, MatrixCommandOutsideMatrix},
    {mftMatrixSpacing, MatrixCommandOutsideMatrix},
    {mftMatrixStyle, MatrixCommandOutsideMatrix},
    {mftMatrixLine, MatrixCommandOutsideMatrix},
    {mftMatrixLineEx, MatrixCommandOutsideMatrix},
    {mftColumnLine, MatrixCommandOutsideMatrix},
    {mftMatrixShove, MatrixCommandOutsideMatrix},
    {mftMatrixHolders, MatrixCommandOutsideMatrix},
    {mftMatrixLineColor, MatrixCommandOutsideMatrix},
    {mftMathChoice, MathChoice},
    {mftToggle, Toggle},
    {mftFenced, Fenced},
    {mftEnclose, DialectCommand},
    {mftMacros, Macro},
    {mftUserMacros, Macro},
    {mftVerb, Verb},
};

// The builders by kind.
constexpr auto kBuilders = [] {
  // The braces fill the table with null, so a kind without an entry has no builder. It is indexed
  // by the value of the kind, which makes the order of the entries free; of two entries for one
  // kind the later would win. It is filled at compile time, where an index outside the table does
  // not compile.
  std::array<TAtomBuilder, kMathFunctionTypeCount> table{};
  for (const TBuilderEntry& entry : kBuilderEntries) table[static_cast<size_t>(entry.Kind)] = entry.Build;
  return table;
}();

}  // namespace

// Looks up the builder of the command's kind and runs it on this command. False covers two cases,
// a command that only changed `stack` and one that did nothing; neither gives an atom to add.
bool TParserFunction::GetAtom(TGroupStackProperties& stack, std::unique_ptr<TMathAtom>& atom) {
  const auto kind = static_cast<size_t>(FType);
  // A kind beyond the table is treated like one without an entry, so the lookup never reads past
  // the end.
  const TAtomBuilder build = kind < kBuilders.size() ? kBuilders[kind] : nullptr;
  return build != nullptr && build(*this, stack, atom);
}

}  // namespace formulant
