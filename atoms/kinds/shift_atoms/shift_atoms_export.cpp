// The writers of the raise or lower, move and resize atoms: the base as one group behind the
// kind's command and its sizes (LaTeX), an "mpadded" element with the sizes as padded
// lengths (MathML), and the base's own OMML (OMML has no displacement).
#include <string>
#include <utility>

#include "atoms/core/atom_export.h"
#include "atoms/core/atom_of_kind.h"
#include "atoms/core/atom_stream.h"
#include "atoms/kinds/shift_atoms/shift_atoms.h"
#include "atoms/list/math_list.h"
#include "foundations/writers/latex_writer.h"
#include "foundations/units/mathml_size.h"

namespace formulant {

using namespace std::string_view_literals;

namespace {

using M = TLatexCompartibleMode;

// A size as MathML writes it, without a base length of its own.
TMathMLSize MathMLLength(const TTeXSize& ASize) {
  return TMathMLSize::FromTeXSize(ASize, false, TMathConst::mcBaseLineHeight);
}

TMathMLSize Negated(TMathMLSize ASize) {
  ASize.Value = -ASize.Value;
  return ASize;
}

std::u16string Padded(const TMathMLSize& ASize, TMathMLWriter& AWriter) {
  return MathMLLengthText(ASize, AWriter, true);
}

std::u16string PaddedBase(std::u16string AOpen, const TMathAtom& AAtom, const TMathAtom* ABase, TMathMLWriter& AWriter,
                          bool AWithHref) {
  return AOpen + MathMLHrefAttrIf(AAtom, AWithHref) + u">" + AtomToMathMLGroup(ABase, false, AWriter) + u"</mpadded>";
}

// The moves of classic LaTeX, which has none: the base set in its style, shifted in a box given
// the base's own size. (\\moveleft and \\moveright are TeX's own, for boxes in a vertical list:
// the moves across are named otherwise.)
constexpr std::u16string_view kClassicMoveDefinitions[] = {
    u"\\newcommand{\\movedbox}[3]{\\mathpalette\\movedboxstyled{{#1}{#2}{#3}}}",
    u"\\newcommand{\\movedboxstyled}[2]{\\movedboxset#1#2}",
    u"\\newcommand{\\movedboxset}[4]{\\setbox0=\\hbox{$\\mathsurround0pt#1#4$}\\setbox2=\\hbox{\\kern#2\\raise#3"
    u"\\copy0}\\wd2=\\wd0 \\ht2=\\ht0 \\dp2=\\dp0 \\box2}",
    u"\\newcommand{\\moveup}[2]{\\movedbox{0pt}{#1}{#2}}",
    u"\\newcommand{\\movedown}[2]{\\movedbox{0pt}{-#1}{#2}}",
    u"\\newcommand{\\moveboxright}[2]{\\movedbox{#1}{0pt}{#2}}",
    u"\\newcommand{\\moveboxleft}[2]{\\movedbox{-#1}{0pt}{#2}}"};

// The command of a move in classic LaTeX.
std::u16string_view ClassicMoveCommand(TMoveType AMove) {
  switch (AMove) {
    case TMoveType::mtRight: return u"\\moveboxright";
    case TMoveType::mtLeft: return u"\\moveboxleft";
    case TMoveType::mtUp: return u"\\moveup";
    case TMoveType::mtDown: return u"\\movedown";
  }
  return {};
}

// Classic LaTeX's padded box, which the reader reads as the command itself: the base set in its
// style, moved by the left space and the vertical offset in a box given the width, height and
// depth. Each size is "default" (the base's own), a length, a multiple of a dimension of the
// base (\width, \height, \depth, \totalheight; or \basesize, the base's own size of that
// dimension), an increment of the base's own size when it starts with a sign.
constexpr std::u16string_view kClassicPaddedDefinitions[] = {
    u"\\newcommand{\\paddedbox}[6]{{\\mathpalette\\paddedboxstyled{{#1}{#2}{#3}{#4}{#5}{#6}}}}",
    u"\\newcommand{\\paddedboxstyled}[2]{\\paddedboxset#1#2}",
    u"\\newcommand{\\paddedboxset}[7]{\\setbox0=\\hbox{$\\mathsurround0pt#1#7$}\\def\\width{\\wd0}"
    u"\\def\\height{\\ht0}\\def\\depth{\\dp0}\\def\\totalheight{\\dimexpr\\ht0+\\dp0\\relax}"
    u"\\paddedboxlength{\\dimen2}{#2}{\\wd0}"
    u"\\paddedboxlength{\\dimen4}{#3}{\\ht0}\\paddedboxlength{\\dimen6}{#4}{\\dp0}"
    u"\\paddedboxlength{\\dimen8}{#5}{0pt}\\paddedboxlength{\\dimen0}{#6}{0pt}"
    u"\\setbox2=\\hbox{\\kern\\dimen8\\raise\\dimen0\\copy0}\\wd2=\\dimen2 \\ht2=\\dimen4 \\dp2=\\dimen6 \\box2}",
    u"\\newcommand{\\paddedboxdefault}{default}",
    u"\\newcommand{\\paddedboxlength}[3]{\\def\\basesize{\\dimexpr#3\\relax}\\long\\def\\paddedboxarg{#2}"
    u"\\ifx\\paddedboxarg\\paddedboxdefault#1=#3\\relax\\else\\paddedboxsigned{#1}{#3}#2\\relax\\fi}",
    // The first token of the size decides; the rest of it follows in the expression.
    u"\\newcommand{\\paddedboxsigned}[3]{\\ifx+#3#1=\\dimexpr#2+\\else\\ifx-#3#1=\\dimexpr#2-\\else"
    u"#1=\\dimexpr#3\\fi\\fi}"};

// MathJax's padded box: the base, its sizes left unread.
constexpr std::u16string_view kMathJaxPaddedDefinition = u"\\newcommand{\\paddedbox}[6]{{#6}}";

// A size of the padded box as classic LaTeX's definition reads it: the font's constants in em
// (but the baseline skip, which TeX has), math units in em, pixels in big points.
std::u16string ClassicPaddedSize(TTeXSize ASize) {
  if (ASize.SizeType == TTexSizeType::sztDefault || ASize.SizeType == TTexSizeType::sztRelative) return ASize.ToLatex();
  ASize.ConvertTo(M::lcmClassic);
  if (ASize.SizeType == TTexSizeType::sztDimension && ASize.Dimension == TSizeDimension::sdMu) {
    ASize.Value /= 18;
    ASize.Dimension = TSizeDimension::sdEm;
  }
  return ASize.ToLatex();
}

// The vertical moves around one that MathJax's text still moves.
constexpr int32_t kMathJaxMovesAround = 3;

// Whether the atom has nothing of its own but its kind and children: no scripts, look, font,
// alignment, link, tool tip or status line.
bool IsPlainAtom(const TMathAtom& AAtom) {
  return !AAtom.HaveScripts() && InheritsMathMLLook(AAtom) && AAtom.ParentFontname() && AAtom.ParentAlign() &&
         AAtom.GetProperties().Empty();
}

// The atom that groups of one item, each plain, hold; the atom itself when it is no such group.
const TMathAtom* PlainItemOfGroups(const TMathAtom* AAtom) {
  while (const auto* group = AsKind<TMathAtomList>(AAtom)) {
    if (group->Count() != 1 || group->Item(0) == nullptr || !IsPlainAtom(*group)) break;
    AAtom = group->Item(0);
  }
  return AAtom;
}

}  // namespace

// ---- raise or lower ----

std::u16string TMathRaiseLowerAtom::BaseToLatex(bool NeedGroupBraces, M CompartibleMode, TMathStringList& Defines,
                                                TMathStringList& Packages) const {
  const std::u16string g = AtomToLatexGroup(FBase.get(), CompartibleMode, Defines, Packages);
  TTeXSize shift = Shift();
  shift.ConvertTo(CompartibleMode);
  std::u16string s = ShiftTypeToLatex(ShiftType()) + u" " + shift.ToLatex();
  s += CompartibleMode == M::lcmClassic ? u"\\hbox{$" + g + u"$}" : g;
  return BracedIf(std::move(s), NeedGroupBraces);
}

std::u16string TMathRaiseLowerAtom::BaseToMathML(bool, TMathMLWriter& AWriter, bool AWithHref) const {
  TMathMLSize m = MathMLLength(Shift());
  m.ValueType = TMathValueType::mvtIncrement;
  TMathMLSize n = Negated(m);
  if (ShiftType() == TShiftType::stLower) std::swap(m, n);
  return PaddedBase(u"<mpadded height=\"" + Padded(m, AWriter) + u"\" depth=\"" + Padded(n, AWriter) +
                        u"\" voffset=\"" + Padded(m, AWriter) + u"\"",
                    *this, FBase.get(), AWriter, AWithHref);
}

std::u16string TMathRaiseLowerAtom::BaseToOMML(TOMMLWriter& AOMML, const TOMMLRunProperties&,
                                               std::u16string_view ADefaultFontname, int32_t AFontsizeDouble,
                                               bool ATopAtom, bool) const {
  return AtomToOwnOMML(FBase.get(), AOMML, ADefaultFontname, AFontsizeDouble, ATopAtom);
}

// ---- move ----

std::u16string TMathMoveCommandAtom::BaseToLatex(bool NeedGroupBraces, M CompartibleMode, TMathStringList& Defines,
                                                 TMathStringList& Packages) const {
  const bool across = MoveType() == TMoveType::mtRight || MoveType() == TMoveType::mtLeft;
  TTeXSize size = MoveSize();
  size.ConvertTo(CompartibleMode);
  if (CompartibleMode == M::lcmClassic) {
    // The document defines the command, which takes the size as an argument: a box's shift,
    // which takes no math units (18 of them are an em).
    if (size.SizeType == TTexSizeType::sztDimension && size.Dimension == TSizeDimension::sdMu) {
      size.Value /= 18;
      size.Dimension = TSizeDimension::sdEm;
    }
    for (std::u16string_view definition : kClassicMoveDefinitions) Defines.Add(definition);
    const std::u16string g = AtomToLatexGroup(FBase.get(), CompartibleMode, Defines, Packages);
    return BracedIf(std::u16string(ClassicMoveCommand(MoveType())) + u"{" + size.ToLatex() + u"}" + g, NeedGroupBraces);
  }
  if (CompartibleMode == M::lcmMathJax && !across) {
    // MathJax moves only across: up or down, the base is raised with no room (smashed) beside
    // its own room (a phantom). Each such move writes its base twice: past a few of them
    // around it, a move keeps its base in place, so that the text cannot double at every level.
    int32_t around = 0;
    for (const TMathAtom* owner = GetOwner(); owner != nullptr; owner = owner->GetOwner())
      if (const auto* move = AsKind<TMathMoveCommandAtom>(owner);
          move != nullptr && move->MoveType() != TMoveType::mtRight && move->MoveType() != TMoveType::mtLeft)
        ++around;
    // The copy nests one level past the move (its smash): at the readers' limit of levels, the
    // base stays in place too.
    if (around >= kMathJaxMovesAround ||
        NestingLevel(*this) + NestingHeight(const_cast<TMathMoveCommandAtom&>(*this)) >= kMaxAtomNestingDepth)
      return ArgumentInPlaceToLatex(*this, FBase.get(), NeedGroupBraces, CompartibleMode, Defines, Packages);
    // Moves the same way nested in the base, each of nothing but its base, move the copy on:
    // their shifts go into the one copy, beside the phantom of the innermost base. (A phantom of
    // their pairs would be a group, which is not italic where they are, and would double the
    // text at every level.) Moves the other way keep their pairs: the box each keeps lies
    // beyond both ends of the copy's way, where the picture reaches.
    // (A move up by a negative length moves down.)
    auto movesUp = [](const TMathMoveCommandAtom& AMove, const TTeXSize& ASize) {
      return (AMove.MoveType() == TMoveType::mtUp) == (ASize.Value >= 0);
    };
    const bool up = movesUp(*this, size);
    std::u16string shifts = (MoveType() == TMoveType::mtUp ? u"\\raise " : u"\\lower ") + size.ToLatex();
    size_t nested = 0;
    const TMathAtom* base = FBase.get();
    while (const auto* inner = AsKind<TMathMoveCommandAtom>(PlainItemOfGroups(base))) {
      TTeXSize innerSize = inner->MoveSize();
      innerSize.ConvertTo(CompartibleMode);
      if ((inner->MoveType() != TMoveType::mtUp && inner->MoveType() != TMoveType::mtDown) ||
          movesUp(*inner, innerSize) != up || !IsPlainAtom(*inner) || inner->GetBase() == nullptr)
        break;
      shifts += (inner->MoveType() == TMoveType::mtUp ? u"{\\raise " : u"{\\lower ") + innerSize.ToLatex();
      ++nested;
      base = inner->GetBase();
    }
    const std::u16string g = AtomToLatexGroup(base, CompartibleMode, Defines, Packages);
    // The raised copy keeps its depth and the lowered one its height, which lie within the
    // phantom's: a row of them is the base's box, as the move's own box is (one smashed
    // whole would make it reach the baseline where the base does not).
    const std::u16string body = std::u16string(up ? u"\\smash[t]{" : u"\\smash[b]{") + shifts + g +
                                std::u16string(nested, u'}') + u"}\\vphantom" + g;
    // The pair is spaced in its row as the base is (a relation, an operator).
    const TMathAtomClass atomClass = GetAtomClass(0);
    const std::u16string classCommand =
        atomClass == GetAtomClass(1) && atomClass == GetAtomClass(2) ? AtomClassToLatex(atomClass) : u"";
    // A move of an italic base is italic: it takes no italic correction from an italic item before
    // it and gives its base's to an upright item after it. A group is not italic; the copy and
    // the phantom unbraced in the row are, as the base is, and the phantom takes the scripts
    // where the move has them (its box is the move's). A place of one group takes the group.
    if (atomClass == TMathAtomClass::macOrd && !classCommand.empty() && !NeedGroupBraces && !HavePreScripts() &&
        GetVariant() == TMathVariant::mvItalic)
      return body;
    if (atomClass == TMathAtomClass::macOrd || classCommand.empty()) return u"{" + body + u"}";
    return BracedIf(classCommand + u"{" + body + u"}", NeedGroupBraces);
  }
  const std::u16string command = MoveTypeToLatex(MoveType(), CompartibleMode);
  // A dialect without the command keeps the base where it is.
  if (command.empty())
    return ArgumentInPlaceToLatex(*this, FBase.get(), NeedGroupBraces, CompartibleMode, Defines, Packages);
  const std::u16string g = AtomToLatexGroup(FBase.get(), CompartibleMode, Defines, Packages);
  return BracedIf(command + u" " + size.ToLatex() + g, NeedGroupBraces);
}

std::u16string TMathMoveCommandAtom::BaseToMathML(bool, TMathMLWriter& AWriter, bool AWithHref) const {
  TMathMLSize m = MathMLLength(MoveSize());
  if (MoveType() == TMoveType::mtLeft || MoveType() == TMoveType::mtDown) m = Negated(m);
  const bool across = MoveType() == TMoveType::mtRight || MoveType() == TMoveType::mtLeft;
  return PaddedBase(
      std::u16string(across ? u"<mpadded lspace=\"" : u"<mpadded voffset=\"") + Padded(m, AWriter) + u"\"", *this,
      FBase.get(), AWriter, AWithHref);
}

std::u16string TMathMoveCommandAtom::BaseToOMML(TOMMLWriter& AOMML, const TOMMLRunProperties&,
                                                std::u16string_view ADefaultFontname, int32_t AFontsizeDouble,
                                                bool ATopAtom, bool) const {
  return AtomToOwnOMML(FBase.get(), AOMML, ADefaultFontname, AFontsizeDouble, ATopAtom);
}

// ---- resize ----

std::u16string TMathResizeBoxAtom::BaseToLatex(bool NeedGroupBraces, M CompartibleMode, TMathStringList& Defines,
                                               TMathStringList& Packages) const {
  // The native dialect has the command and classic LaTeX's document defines it. MathJax cannot
  // reckon with the sizes (a multiple of a dimension of the base, an increment of it, the word
  // default): its text defines the command as the base alone, the nearest it draws, and our
  // reader reads the sizes back from the command.
  const bool classic = CompartibleMode == M::lcmClassic;
  if (classic)
    for (std::u16string_view definition : kClassicPaddedDefinitions) Defines.Add(definition);
  if (CompartibleMode == M::lcmMathJax) Defines.Add(kMathJaxPaddedDefinition);
  const std::u16string g = AtomToLatexGroup(FBase.get(), CompartibleMode, Defines, Packages);
  std::u16string s = u"\\paddedbox";
  for (const TTeXSize* size : {&FWidth, &FHeight, &FDepth, &FLSpace, &FVOffset}) {
    s += u'{';
    s += classic ? ClassicPaddedSize(*size) : size->ToLatex();
    s += u'}';
  }
  return BracedIf(s + g, NeedGroupBraces);
}

std::u16string TMathResizeBoxAtom::BaseToMathML(bool, TMathMLWriter& AWriter, bool AWithHref) const {
  std::u16string s = u"<mpadded";
  // MathML has no pseudo-unit of the total height: a multiple of it is written as that of the
  // height, the nearest a client draws, and the attributes so written are named in a mark of
  // ours, which our reader reads back as the total height.
  std::u16string totalHeight;
  auto attr = [&s, &AWriter, &totalHeight](std::u16string_view AName, const TTeXSize& ASize) {
    s += u" "sv;
    s += AName;
    s += u"=\"" + Padded(MathMLLength(ASize), AWriter) + u"\"";
    if (ASize.SizeType == TTexSizeType::sztRelative && ASize.RelativeEntity == TRelativeSize::rsTotalHeight) {
      if (!totalHeight.empty()) totalHeight += u' ';
      totalHeight += AName;
    }
  };
  if (!FWidth.IsDefault()) attr(u"width", FWidth);
  if (!FHeight.IsDefault()) attr(u"height", FHeight);
  if (!FDepth.IsDefault()) attr(u"depth", FDepth);
  if (!FLSpace.IsDefault() && !FLSpace.IsZero()) attr(u"lspace", FLSpace);
  if (!FVOffset.IsDefault() && !FVOffset.IsZero()) attr(u"voffset", FVOffset);
  if (!totalHeight.empty()) s += u" fml-totalheight=\"" + totalHeight + u"\"";
  return PaddedBase(s, *this, FBase.get(), AWriter, AWithHref);
}

std::u16string TMathResizeBoxAtom::BaseToOMML(TOMMLWriter& AOMML, const TOMMLRunProperties&,
                                              std::u16string_view ADefaultFontname, int32_t AFontsizeDouble,
                                              bool ATopAtom, bool) const {
  return AtomToOwnOMML(FBase.get(), AOMML, ADefaultFontname, AFontsizeDouble, ATopAtom);
}

}  // namespace formulant
