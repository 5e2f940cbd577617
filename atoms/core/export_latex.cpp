// LaTeX of every atom: the wrappers around a kind's body, the root-property commands and the
// group form of arguments.
#include <algorithm>
#include <string>

#include "atoms/core/atom_export.h"
#include "atoms/core/atom_stream.h"
#include "atoms/core/forwarding_atom.h"
#include "atoms/kinds/boxed/boxed.h"
#include "atoms/kinds/matrix/matrix.h"
#include "atoms/kinds/operator/operator.h"
#include "atoms/kinds/space/space.h"
#include "atoms/list/math_list.h"
#include "foundations/writers/latex_text.h"
#include "foundations/writers/latex_writer.h"
#include "foundations/writers/writer_text.h"
#include "foundations/tables/math_color_names.h"

namespace formulant {

namespace {

using M = TLatexCompartibleMode;

// The text is one TeX group: a "{" and the "}" that closes it around everything.
bool IsOneGroup(const std::u16string& s) { return s.size() >= 2 && RemoveOuterBraces(s).size() == s.size() - 2; }

std::u16string Braced(const std::u16string& s) { return u"{" + s + u"}"; }

// The atom's LaTeX with its wrappers; without AOuterBraces a wrapped body is not put in one
// more pair of braces at the end.
// Readers expand macros nested kMaxLatexMacroDepth deep; a background box in classic LaTeX is
// one, and other macros may stand between.
constexpr int32_t kMaxClassicBackgroundBoxes = kMaxLatexMacroDepth / 2;

// A link target as the link package's \\href reads it wherever it stands (in the argument of
// another command too): "#", "%" and "&" escaped, which it reads as themselves; the characters
// TeX would take as commands, groups or spaces percent-encoded, which the link means alike.
std::u16string ClassicLinkTarget(std::u16string_view AUrl) {
  std::u16string s;
  s.reserve(AUrl.size());
  for (const char16_t c : AUrl) {
    switch (c) {
      case u'#': case u'%': case u'&':
        s += u'\\';
        s += c;
        break;
      case u'~': case u'^': case u'{': case u'}': case u'\\': case u'$': case u' ':
        s += u"\\%";
        s += HexText(c, 2);
        break;
      default:
        if (c < 0x20 || c == 0x7F) {
          s += u"\\%";
          s += HexText(c, 2);
        } else {
          s += c;
        }
    }
  }
  return s;
}

// The atoms around AAtom whose background classic LaTeX boxes, counted up to the most boxes.
int32_t BoxedAncestors(const TMathAtom& AAtom) {
  int32_t boxes = 0;
  for (const TMathAtom* owner = AAtom.GetOwner(); owner && boxes < kMaxClassicBackgroundBoxes;
       owner = owner->GetOwner())
    if (!owner->ParentBackground() && owner->Background() != clNone) ++boxes;
  return boxes;
}

// "{" + one TeX token + "}": a character that is not special to TeX, or a command of letters.
bool IsBracedToken(std::u16string_view s) {
  if (s.size() < 3 || s.front() != u'{' || s.back() != u'}') return false;
  const std::u16string_view t = s.substr(1, s.size() - 2);
  if (t.front() == u'\\') {
    return t.size() > 1 && std::all_of(t.begin() + 1, t.end(), [](char16_t c) {
             return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
           });
  }
  if (t.size() == 2) return t[0] >= 0xD800 && t[0] <= 0xDBFF && t[1] >= 0xDC00 && t[1] <= 0xDFFF;
  return t.size() == 1 && std::u16string_view(u"{}^_&%#$~' \t\r\n").find(t[0]) == std::u16string_view::npos;
}

// A script as one group. A group read as a script is a row of what it holds, one level deeper
// than the atom: where that level would lie deeper than a reader takes, a script of one token
// stands alone.
std::u16string ScriptToLatexGroup(const TMathAtom* AScript, M mode, TMathStringList& Defines,
                                  TMathStringList& Packages) {
  std::u16string s = AtomToLatexGroup(AScript, mode, Defines, Packages);
  if (IsBracedToken(s) && !AScript->IsAtomList() && NestingLevel(*AScript) >= kMaxAtomNestingDepth)
    s = s.substr(1, s.size() - 2);
  return s;
}

// Classic LaTeX changes no size inside math: an atom of a size of its own is sized by a text
// box at its size around its math (scripts too), in the style we draw it in, where the size
// differs from the one of the nearest boxed atom around it; inside such a box it needs none.
// A delimiter that pairs with others across its row cannot be boxed alone: it keeps the size
// command, which LaTeX ignores there.
bool HasClassicSize(const TMathAtom& AAtom) {
  return !AAtom.DefaultSize() && AAtom.GetOwner() != nullptr &&
         AAtom.GetDelimiterClass() == TDelimiterClass::dcNotDefine;
}

// A box and its math cost a reader levels the size command does not, and a level of atoms
// costs the text up to two: an atom whose box, with those of the sized atoms around it, could
// take its text past the levels a reader takes keeps the size command instead (a formula that
// deep is no page's).
bool ClassicBoxesFit(const TMathAtom& AAtom, int32_t ABoxes) {
  for (const TMathAtom* owner = AAtom.GetOwner(); owner != nullptr; owner = owner->GetOwner())
    if (HasClassicSize(*owner)) ++ABoxes;
  constexpr int32_t kLevelsPerBox = 2;
  return NestingLevel(AAtom) + NestingHeight(const_cast<TMathAtom&>(AAtom)) + kLevelsPerBox * ABoxes <=
         kMaxAtomNestingDepth / 2;
}

bool ClassicSizeInBox(const TMathAtom& AAtom) { return HasClassicSize(AAtom) && ClassicBoxesFit(AAtom, 1); }

// A script's text that states the normal size, in force for a script of no size of its own,
// where a reader would give it another: the size command; classic LaTeX's text box at that
// size, as for a size of its own (the command, which LaTeX ignores in math, where the box's levels
// would take the text past the levels a reader takes).
std::u16string ScriptAtNormalSize(const TMathAtom& AScript, const std::u16string& AText, M mode) {
  std::u16string inner = IsOneGroup(AText) ? AText.substr(1, AText.size() - 2) : AText;
  // The command sizes the items after it, not their scripts: a script with scripts of its own,
  // or of its items, is a group, whose size reaches all it holds.
  bool scripted = AScript.HaveScripts();
  if (const auto* row = AsKind<TMathAtomList>(&AScript))
    for (int32_t i = 0; i < row->Count() && !scripted; ++i) scripted = row->Item(i)->HaveScripts();
  // Where the braces fit within the levels a reader takes (at the readers' limit the script is
  // left as it is: drawn at another size, but read).
  if (scripted && ClassicBoxesFit(AScript, 1)) inner = Braced(inner);
  const std::u16string command = MathSizeToLatex(TMathSize::msNormal, {}, mode);
  if (mode == M::lcmClassic && ClassicBoxesFit(AScript, 1)) {
    // A cramped style in mathtools' \cramped, as a text box at a size of the atom's own has it.
    const bool cramped = IsCramped(AScript.GetStyle());
    std::u16string style = MathStyleToLatex(AScript.GetStyle(), M::lcmClassic);
    if (style == u"\\textstyle" && AScript.ParentStyle() && !cramped) style.clear();
    if (cramped) return u"{\\mbox{" + command + u"$" + style + u"\\cramped{" + inner + u"}$}}";
    if (!style.empty()) style += u' ';
    return u"{\\mbox{" + command + u"$" + style + inner + u"$}}";
  }
  return u"{" + command + u" " + inner + u"}";
}

// The size command classic LaTeX writes for the atom's size (a custom size as the nearest
// named one).
std::u16string ClassicSizeCommand(const TMathAtom& AAtom) {
  return MathSizeToLatex(AAtom.GetAtomSize(), AAtom.GetAtomSizeEx(), M::lcmClassic);
}

// A size that is no named size: its box carries the size itself (\mathsize) beside the
// nearest named one.
bool HasOwnSizeValue(const TMathAtom& AAtom) {
  return AAtom.GetAtomSize() == TMathSize::msCustom && AAtom.GetAtomSizeEx().TryGetMathSize() == TMathSize::msCustom;
}

bool IsScriptOf(const TMathAtom& AOwner, const TMathAtom& AAtom) {
  return AOwner.GetSuperscript() == &AAtom || AOwner.GetSubscript() == &AAtom ||
         AOwner.GetPreSuperscript() == &AAtom || AOwner.GetPreSubscript() == &AAtom;
}

bool IsRowPairSide(const TMathAtom& AAtom);

// Whether a client dialect boxes the atom's background in a box of its own (natively a
// root-property command instead). Classic LaTeX boxes it in a macro that readers expand: boxes
// nested deeper than they expand stand flat, without their box. A framed box with lines of
// their own colour writes its background with its frame. A side of a pair its row writes
// cannot be boxed: the clients draw it without its background.
bool WritesBackgroundBox(const TMathAtom& AAtom, M mode) {
  return mode != M::lcmNative && !AAtom.ParentBackground() && AAtom.Background() != clNone &&
         !FramesOwnBackground(AAtom, mode) && !IsRowPairSide(AAtom) &&
         (mode != M::lcmClassic || ClassicBackgroundBoxFits(AAtom));
}

bool AlignmentPlacesSomething(const TMathAtom& AAtom);

// Whether a client dialect writes the atom's own alignment in a group around the atom, its
// scripts included (LatexWithWrappers), where the size written for the atom reaches them.
bool WritesClientAlignmentGroup(const TMathAtom& AAtom, M mode) {
  return mode != M::lcmNative && !AAtom.IsAtomList() && !AAtom.ParentAlign() && AlignmentPlacesSomething(AAtom) &&
         !AtomAlignToLatex(AAtom.Align()).empty();
}

// Whether the script AScript of AAtom states the normal size it has (ScriptAtNormalSize): the
// size in force around it would be the atom's own. The background box is a group to a reader,
// which gives everything in it the size in force around it: the atom's own size, written
// before the box, which does not reach the atom's scripts; so is a client dialect's alignment
// group. Pre-scripts put the base and its scripts in an argument (MathJax: a group), where the
// size in force reaches the scripts too; the arguments of \prescript, and the scripts of the
// empty base MathJax's stand on, take the size in force around the atom.
bool ScriptStatesNormalSize(const TMathAtom& AAtom, const TMathAtom& AScript, M mode) {
  if (AAtom.DefaultSize() || !AScript.DefaultSize()) return false;
  if (&AScript == AAtom.GetPreSubscript() || &AScript == AAtom.GetPreSuperscript()) return true;
  const bool preScripted = AAtom.GetPreSubscript() != nullptr || AAtom.GetPreSuperscript() != nullptr;
  return WritesBackgroundBox(AAtom, mode) || WritesClientAlignmentGroup(AAtom, mode) ||
         (preScripted && ClassicBoxesFit(AScript, 1));
}

// Whether the atom gets a box of its own: its size is not the one of the nearest boxed atom
// around it whose box reaches it (of the normal size without one). An atom's box sizes its
// body, not its scripts, as its own size does, but for an atom with pre-scripts, a background
// box or a client dialect's alignment group: its box holds the whole \prescript, or the box or
// group with the scripts in it. Named sizes compare by their commands; a size of its own
// compares exactly, the nearest named size of it being another size.
bool ClassicSizeBoxed(const TMathAtom& AAtom) {
  if (!ClassicSizeInBox(AAtom)) return false;
  const std::u16string command = ClassicSizeCommand(AAtom);
  const bool ownValue = HasOwnSizeValue(AAtom);
  const TMathAtom* inside = &AAtom;
  for (const TMathAtom* owner = AAtom.GetOwner(); owner != nullptr; inside = owner, owner = owner->GetOwner()) {
    // A script that states the normal size is in a box at that size.
    if (IsScriptOf(*owner, *inside) && ScriptStatesNormalSize(*owner, *inside, M::lcmClassic) &&
        ClassicBoxesFit(*inside, 1))
      break;
    if ((IsScriptOf(*owner, *inside) && !owner->HavePreScripts() && !WritesBackgroundBox(*owner, M::lcmClassic) &&
         !WritesClientAlignmentGroup(*owner, M::lcmClassic)) ||
        !ClassicSizeInBox(*owner))
      continue;
    if (ownValue || HasOwnSizeValue(*owner))
      return owner->SizeDiffers(false, AAtom.GetAtomSize(), AAtom.GetAtomSizeEx());
    return ClassicSizeCommand(*owner) != command;
  }
  return ownValue || command != MathSizeToLatex(TMathSize::msNormal, {}, M::lcmClassic);
}

}  // namespace

std::u16string ClassicSizeBoxOpening(const TMathAtom& AAtom, TMathStringList& Defines) {
  if (!ClassicSizeBoxed(AAtom)) return {};
  const std::u16string command = MathSizeToLatex(AAtom.GetAtomSize(), AAtom.GetAtomSizeEx(), M::lcmClassic);
  if (const std::u16string_view definition = MathSizeDefinition(command, M::lcmClassic); !definition.empty())
    Defines.Add(definition);
  // The box's math starts in the text style, which our reader takes for the style around the
  // box: a text style of the atom's own is written.
  // A cramped style (under a root or a bar, in a subscript, a denominator) is the style in
  // mathtools' \cramped, whose group closes before the box (ClassicSizeBoxClosing).
  const bool cramped = IsCramped(AAtom.GetStyle());
  std::u16string style = MathStyleToLatex(AAtom.GetStyle(), M::lcmClassic);
  if (style == u"\\textstyle" && AAtom.ParentStyle() && !cramped) style.clear();
  // A size that is no named size: the nearest named one for the client, then the size itself
  // in the command our reader reads, which the client is given as doing nothing.
  if (HasOwnSizeValue(AAtom)) {
    constexpr std::u16string_view kOwnSize = u"\\newcommand{\\mathsize}[1]{}";
    if (!Defines.Contains(kOwnSize)) Defines.Add(kOwnSize);
    style += (style.empty() ? u"" : u" ") + (u"\\mathsize{" + AAtom.GetAtomSizeEx().ToLatex() + u"}");
  }
  if (cramped) style += u"\\cramped{";
  return u"\\mbox{" + command + u"$" + style + (style.empty() || cramped ? u"" : u" ");
}

std::u16string_view ClassicSizeBoxClosing(std::u16string_view AOpening) {
  return AOpening.ends_with(u"\\cramped{") ? u"}$}" : u"$}";
}

bool ClassicBackgroundBoxFits(const TMathAtom& AAtom) { return BoxedAncestors(AAtom) < kMaxClassicBackgroundBoxes; }

namespace {

// Whether the alignment of an atom (not a group) places anything the writer of its owner does
// not place: its parts or scripts, or the atom itself as a part of its owner; neither for a
// lone atom in a row, nor for a cell whose alignment its matrix writes.
bool AlignmentPlacesSomething(const TMathAtom& AAtom) {
  const TMathAtom* owner = AAtom.GetOwner();
  if (const auto* matrix = AsKind<TMathMatrixAtom>(owner); matrix != nullptr && matrix->IsCell(&AAtom))
    return !DrawsCellWithoutAlignment(AAtom);
  if (owner != nullptr && (!owner->IsAtomList() || IsScriptOf(*owner, AAtom))) return true;
  size_t visited = 0;
  // Only read here: the walk takes a mutable atom.
  const_cast<TMathAtom&>(AAtom).IterateAtoms([&](TMathAtom*) { return ++visited > 1; });
  return visited > 1;
}

// Whether the atom is a side of a pair its row writes with \left, \middle or \right (a null
// one too): LaTeX and MathJax take those only as items of the row they pair in, never inside
// a box of their own.
bool IsRowPairSide(const TMathAtom& AAtom) {
  if (AAtom.GetDelimiterClass() == TDelimiterClass::dcNotDefine || AAtom.GetOwner() == nullptr ||
      !AAtom.GetOwner()->IsAtomList())
    return false;
  if (const auto* op = AsKind<TMathOperatorAtom>(&AAtom))
    return op->DelimiterSize() == TDelimiterSizeType::dstStretch || op->DelimiterSize() == TDelimiterSizeType::dstMatch;
  const auto* space = AsKind<TMathSpaceAtom>(&AAtom);
  return space != nullptr && space->IsPairedNullDelimiter();
}

std::u16string LatexWithWrappers(const TMathAtom& atom, bool NeedGroupBraces, bool AOuterBraces, M mode,
                                 TMathStringList& Defines, TMathStringList& Packages) {
  // Scripts make a group of their own, braced once around everything: a base before them
  // is not braced again.
  // An alignment of its own: the client dialects write it in a group around the atom (its
  // scripts included), which our reader gives the alignment.
  // The native text writes it so too in a row of several items, and alone in a group with
  // scripts, where an alignment command before the atom would be the row's or the group's.
  // A pre-scripted atom writes it in the argument of its base instead, which a reader gives
  // to the one item there: a group around the atom would be read as a group, and a group is
  // not italic, as the atom may be.
  std::u16string ownAlignment;
  if (!atom.IsAtomList() && !atom.ParentAlign() && AlignmentPlacesSomething(atom)) {
    if (mode != M::lcmNative)
      ownAlignment = ClientGroupAlignment(atom.Align(), mode, Defines);
    else if (AlignsInsideItsBraces(atom))
      ownAlignment = AtomAlignToLatex(atom.Align()) + u' ';
  }
  const bool braceBase = NeedGroupBraces && !(AOuterBraces && atom.HavePostScripts()) && ownAlignment.empty();
  std::u16string s = atom.BaseToLatex(braceBase, mode, Defines, Packages);
  // A mark standing as a character of its own is braced in MathJax: after a braced group,
  // "{{base} \unicode{...}}" is how an accent with no command is written. Scripts after it
  // make it no such pair.
  if (mode == M::lcmMathJax && !atom.HavePostScripts() && !atom.IsAtomList() && s.starts_with(u"\\unicode{x") &&
      MathJaxMarksThePrevious(atom.GetCharCode()) && s.find(u'}') == s.size() - 1)
    s = Braced(s);
  bool wrapped = false;
  bool oneGroup = false;  // the wrappers so far made the text one group
  // Makes the text so far the argument of a command: always braced when no group was asked
  // for, else only once something was wrapped around the body (a kind braces its own body
  // when asked). A text that is not one group yet (an empty body) is braced all the same.
  // A group of one italic item is not italic: the first command around it that reads its
  // argument of one item as that item (a link, a tool tip, a status line, a background box) takes
  // it in braces of its own.
  const bool keepsGroup = IsUprightGroupOfItalicItem(atom);
  auto brace = [&](bool AArgumentIsItsItem) {
    if (!NeedGroupBraces || wrapped || !IsOneGroup(s)) s = Braced(s);
    if (AArgumentIsItsItem && keepsGroup && !wrapped && HasOuterBraces(s)) s = Braced(s);
    oneGroup = false;
  };

  const bool backgroundBox = WritesBackgroundBox(atom, mode);
  // A script that states its normal size where the size in force around it would be the atom's.
  auto script = [&](const TMathAtom* AScript, std::u16string AText) {
    if (AScript == nullptr || !ScriptStatesNormalSize(atom, *AScript, mode)) return AText;
    return ScriptAtNormalSize(*AScript, AText, mode);
  };

  // Scripts.
  const size_t bodyEnd = s.size();
  if (const TMathAtom* sub = atom.GetSubscript()) {
    if (s.empty()) s = u"{}";
    s += u"_" + script(sub, ScriptToLatexGroup(sub, mode, Defines, Packages));
    wrapped = true;
  }
  if (const TMathAtom* sup = atom.GetSuperscript()) {
    if (s.empty()) s = u"{}";
    // Primes on a closing delimiter are the apostrophes after it, as LaTeX reads them there.
    if (const size_t primes = PrimeScriptApostrophes(sup); primes > 0 && IsClosingDelimiter(atom))
      s.append(primes, u'\'');
    else
      s += u"^" + script(sup, ScriptToLatexGroup(sup, mode, Defines, Packages));
    wrapped = true;
  }
  if (s.size() > bodyEnd) {
    std::u16string body = s.substr(0, bodyEnd);
    if (atom.PlaceLatexScripts(body, std::u16string_view(s).substr(bodyEnd), mode)) s = std::move(body);
  }

  // Pre-scripts.
  const TMathAtom* preSub = atom.GetPreSubscript();
  const TMathAtom* preSup = atom.GetPreSuperscript();
  if (preSub || preSup) {
    // A group of one item as the base, without scripts after it: a reader takes the braces of
    // the base (the argument's, or those MathJax's base stands in) for the base's own, and the
    // group for its item; the group keeps braces of its own.
    const auto* group = AsKind<TMathAtomList>(&atom);
    const bool groupOfOne = group != nullptr && group->Count() == 1 && !atom.HavePostScripts();
    if (groupOfOne && mode == M::lcmMathJax) s = Braced(IsOneGroup(s) ? s : Braced(s));
    if (mode == M::lcmMathJax && !ownAlignment.empty()) {
      s = u"{" + ownAlignment + s + u"}";
      ownAlignment.clear();
    }
    if (mode == M::lcmMathJax) {
      std::u16string pre = u"{}";
      if (preSub) pre += u"_" + script(preSub, AtomToLatexGroup(preSub, mode, Defines, Packages));
      if (preSup) pre += u"^" + script(preSup, AtomToLatexGroup(preSup, mode, Defines, Packages));
      // Two atoms to a reader: one group, wherever the atom stands. A reader takes the braces
      // of a formula that is one group for the formula's own: the whole formula braces twice,
      // unless its row braces its scripted item already (each pair is a level a reader counts).
      s = Braced(pre + u" " + s);
      const TMathAtom* owner = atom.GetOwner();
      if (owner != nullptr && owner->GetOwner() == nullptr && owner->IsAtomList() &&
          static_cast<const TMathAtomList*>(owner)->Count() == 1 && !atom.HavePostScripts())
        s = Braced(s);
      oneGroup = true;
    } else {
      const size_t unbraced = s.size();
      brace(true);
      if (groupOfOne) s = Braced(s);
      if (!ownAlignment.empty()) {
        // Inside the argument's own braces; a base that is one group of its own keeps it.
        s = s.size() == unbraced ? Braced(ownAlignment + s) : u"{" + ownAlignment + s.substr(1);
        ownAlignment.clear();
      }
      std::u16string cmd = u"\\prescript";
      if (mode == M::lcmNative && !atom.SamePreAlign()) cmd += u"[a]";
      s = cmd + script(preSup, AtomToLatexGroup(preSup, mode, Defines, Packages)) +
          script(preSub, AtomToLatexGroup(preSub, mode, Defines, Packages)) + s;
      if (mode == M::lcmClassic) Packages.Add(u"mathtools");
    }
    wrapped = true;
  }

  // The client dialects' alignment group stands around the background box: inside it, the box
  // would hold a group of its own, whose background a reader gives it.
  const bool alignedAroundBox = backgroundBox && mode != M::lcmNative && !ownAlignment.empty();
  if (!ownAlignment.empty() && !alignedAroundBox) {
    s = u"{" + ownAlignment + s + u"}";
    wrapped = true;
    oneGroup = true;
  }

  if (backgroundBox) {
    std::u16string color = ColorToLatex(atom.Background(), true, mode, &Defines);
    if (mode == M::lcmClassic && ownAlignment.empty() && s.size() > bodyEnd && ClassicBackgroundTakesScripts(atom)) {
      // The box's command and its scripts alone (no alignment group around them, no pre-scripts),
      // without the group around the command: the scripts are the box's.
      std::u16string body = s.substr(0, bodyEnd);
      if (IsOneGroup(body)) body = body.substr(1, body.size() - 2);
      s = ClassicBoxBackground(atom, u"{" + body + s.substr(bodyEnd) + u"}", Defines);
    } else if (brace(true); mode == M::lcmClassic) {
      // \colorbox sets its argument as text: the math goes into an inline math switch. Inside the
      // text box of a size of the atom's own (written around it), in the display style where the
      // atom has it, as the size box's math starts (an inline switch starts in the text style),
      // and in a cramped style in mathtools' \cramped, as the size box states it.
      const TMathStyle style = atom.GetStyle();
      const bool sized = ClassicSizeBoxed(atom);
      const bool display =
          sized && (style == TMathStyle::msDisplayStyle || style == TMathStyle::msDisplayStyleCramped);
      const bool cramped = sized && IsCramped(style);
      std::u16string opening = cramped ? MathStyleToLatex(style, M::lcmClassic) + u"\\cramped{"
                               : display ? u"\\displaystyle "
                                         : u"";
      // A group's own alignment stands inside its braces, which the inline math keeps (the text
      // box would hand the math's alignment to a lone item in it).
      const bool alignedGroup = atom.IsAtomList() && !atom.ParentAlign();
      s = u"{\\(" + opening + (alignedGroup ? s : s.substr(1, s.size() - 2)) + (cramped ? u"}" : u"") + u"\\)}";
      s = u"\\colorbox{" + color + u"}" + s;
    } else {
      s = u"\\bbox[" + color + u"]" + s;
    }
    wrapped = true;
    if (alignedAroundBox) {
      s = u"{" + ownAlignment + s + u"}";
      oneGroup = true;
    }
  }

  // A size of its own, in classic LaTeX: a text box at that size around the math (an empty
  // group's too, which spaces its neighbours at its size), and around its background box, which
  // the reader gives the size (a group of the size of what it holds spaces as its item does).
  if (mode == M::lcmClassic && !s.empty()) {
    if (const std::u16string opening = ClassicSizeBoxOpening(atom, Defines); !opening.empty()) {
      // The braces asked for around the body alone are the box's: inside its math they would make
      // the atom a group, which is not italic where the atom is.
      if (!wrapped && braceBase && !atom.IsAtomList() && IsOneGroup(s)) s = s.substr(1, s.size() - 2);
      s = opening + s + std::u16string(ClassicSizeBoxClosing(opening));
      if (opening.ends_with(u"\\cramped{")) Packages.Add(u"mathtools");
      wrapped = true;
      oneGroup = false;
    }
  }

  // Link (the classic document loads the link package for it); tool tip and status line,
  // which classic LaTeX has not.
  if (atom.HasOwnHyperlink()) {
    brace(true);
    const std::u16string target = mode == M::lcmClassic ? ClassicLinkTarget(atom.GetHyperlink())
                                                         : EscapeLatexText(atom.GetHyperlink(), mode, false);
    s = u"\\href{" + target + u"}" + s;
    if (mode == M::lcmClassic) Packages.Add(u"hyperref");
    wrapped = true;
  }
  if (mode != M::lcmClassic) {
    if (atom.HasOwnTextTooltip()) {
      brace(true);
      s = u"\\texttip" + s + u"{" + EscapeLatexText(atom.GetTooltip(), mode, false) + u"}";
      wrapped = true;
    } else if (atom.HasOwnMathTooltip()) {
      brace(true);
      s = u"\\mathtip" + s + AtomToLatexGroup(atom.GetTooltipMath(), mode, Defines, Packages);
      wrapped = true;
    }
    if (mode == M::lcmNative && atom.GetProperties().Contains(TMathAtomProperty::mapStatusLine)) {
      brace(true);
      s = u"\\statusline{" + EscapeLatexText(atom.GetStatusLine(), mode, false) + u"}" + s;
      wrapped = true;
    }
  }

  if (AOuterBraces && NeedGroupBraces && wrapped && !oneGroup) s = Braced(s);
  return s;
}

// The atom stands in a list that is not the root (whose writer states its own size) and
// that has the given size of its own, or in the scripts of an atom of such a list, at any
// depth: a reader gives a group's size to everything in it that has none of its own, scripts
// included, once the group is read. (An atom's own size does not reach its scripts, which
// come after it.)
bool SizeOfEnclosingList(const TMathAtom& AAtom, TMathSize ASize, const TMathSizeEx& ASizeEx, M AMode) {
  const TMathAtom* atom = &AAtom;
  const TMathAtom* owner = atom->GetOwner();
  while (owner != nullptr && IsScriptOf(*owner, *atom)) {
    // The arguments of \prescript (MathJax: its group) take the size written before the atom;
    // so do the scripts in the atom's background box or alignment group.
    if ((owner->HavePreScripts() || WritesBackgroundBox(*owner, AMode) || WritesClientAlignmentGroup(*owner, AMode)) &&
        !owner->DefaultSize())
      return !owner->SizeDiffers(false, ASize, ASizeEx);
    atom = owner;
    owner = owner->GetOwner();
  }
  if (owner == nullptr || !owner->IsAtomList() || owner->GetOwner() == nullptr) return false;
  return !owner->DefaultSize() && !owner->SizeDiffers(false, ASize, ASizeEx);
}

void AppendCommand(std::u16string& out, const std::u16string& cmd) {
  if (cmd.empty()) return;
  if (!out.empty()) out += u' ';
  out += cmd;
}

}  // namespace

// ---- TMathAtom: LaTeX hooks ----

std::u16string TMathAtom::ToLatex(bool NeedGroupBraces, TLatexCompartibleMode CompartibleMode,
                                  TMathStringList& Defines, TMathStringList& Packages) const {
  return LatexWithWrappers(*this, NeedGroupBraces, true, CompartibleMode, Defines, Packages);
}

std::u16string TMathAtom::BaseToLatex(bool, TLatexCompartibleMode, TMathStringList&, TMathStringList&) const {
  return {};
}

std::u16string TMathAtom::ToLatexInList(TLatexCompartibleMode CompartibleMode, TMathStringList& Defines,
                                        TMathStringList& Packages) const {
  return LatexWithWrappers(*this, true, false, CompartibleMode, Defines, Packages);
}

std::u16string TMathAtom::GetLatexDelimiterPrefix(bool AAddSpace) const {
  std::u16string prefix = DelimiterClassToLatex(FDelimiterClass, 0, M::lcmNative);
  if (AAddSpace && !prefix.empty()) prefix += u' ';
  return prefix;
}

// ---- shared writers ----

std::u16string GetLatexRootProperties(const TMathAtom& AAtom, TLatexCompartibleMode CompartibleMode,
                                      TMathStringList& Defines, TMathStringList&, TMathProperties& AProps) {
  const bool native = CompartibleMode == M::lcmNative;
  std::u16string out;

  // Style; classic LaTeX writes it inside the box of an atom it sizes by one, which keeps it
  // from what follows.
  const bool sizeBoxed = CompartibleMode == M::lcmClassic && ClassicSizeBoxed(AAtom);
  if (!sizeBoxed &&
      (AProps.ParentStyle != AAtom.ParentStyle() || (!AAtom.ParentStyle() && AProps.Style != AAtom.Style()))) {
    if (!AAtom.ParentStyle())
      AppendCommand(out, MathStyleToLatex(AAtom.Style(), CompartibleMode));
    else if (native)
      AppendCommand(out, u"\\defaultstyle");
    else
      AppendCommand(out, MathStyleToLatex(AAtom.GetStyle(), CompartibleMode));
    AProps.ParentStyle = AAtom.ParentStyle();
    AProps.Style = AAtom.Style();
  }

  // Alignment, natively; an item of a row of several writes its own inside its group (an
  // alignment command in a row is the row's).
  if (!AlignsInsideItsBraces(AAtom) &&
      (AProps.ParentAlign != AAtom.ParentAlign() || (!AAtom.ParentAlign() && AProps.Align != AAtom.Align()))) {
    if (native) AppendCommand(out, AAtom.ParentAlign() ? u"\\alignparent" : AtomAlignToLatex(AAtom.Align()));
    AProps.ParentAlign = AAtom.ParentAlign();
    AProps.Align = AAtom.Align();
  }

  // Size.
  const bool defaultSize = AAtom.DefaultSize();
  const TMathSize size = AAtom.GetAtomSize();
  const TMathSizeEx sizeEx = AAtom.GetAtomSizeEx();
  bool sizeDiffers = AProps.DefaultSize != defaultSize;
  if (!sizeDiffers && !defaultSize)
    sizeDiffers = AProps.AtomSize != size || (size == TMathSize::msCustom && !AProps.AtomSizeEx.IsEqual(sizeEx));
  // An own size that repeats the one of the enclosing list (a size command before a group
  // sizes both) is in force already: the list's writer said it.
  if (sizeDiffers && AProps.DefaultSize && SizeOfEnclosingList(AAtom, size, sizeEx, CompartibleMode)) sizeDiffers = false;
  // Classic LaTeX boxes the atom at its size instead, or a box around it has that size
  // (LatexWithWrappers).
  if (CompartibleMode == M::lcmClassic && ClassicSizeInBox(AAtom)) sizeDiffers = false;
  if (sizeDiffers) {
    if (!defaultSize) {
      const std::u16string command = MathSizeToLatex(size, sizeEx, CompartibleMode);
      if (const std::u16string_view definition = MathSizeDefinition(command, CompartibleMode); !definition.empty())
        Defines.Add(definition);
      AppendCommand(out, command);
      // A size of its own that is no named size is the nearest named size for the client, then
      // the size itself in the command our reader reads, which the client is given as doing
      // nothing.
      const bool client =
          CompartibleMode == TLatexCompartibleMode::lcmClassic || CompartibleMode == TLatexCompartibleMode::lcmMathJax;
      if (client && size == TMathSize::msCustom && sizeEx.TryGetMathSize() == TMathSize::msCustom) {
        constexpr std::u16string_view kOwnSize = u"\\newcommand{\\mathsize}[1]{}";
        if (!Defines.Contains(kOwnSize)) Defines.Add(kOwnSize);
        AppendCommand(out, u"\\mathsize{" + sizeEx.ToLatex() + u"}");
      }
    } else if (native)
      AppendCommand(out, u"\\defaultsize");
    else
      AppendCommand(out, MathSizeToLatex(TMathSize::msNormal, sizeEx, CompartibleMode));
    AProps.DefaultSize = defaultSize;
    AProps.AtomSize = size;
    AProps.AtomSizeEx = sizeEx;
  }

  // Text colour; the link colour for an atom with a link.
  const bool parentColor = AAtom.GetParentColorEx();
  const TColor color = AAtom.GetColorEx();
  if (AProps.ParentColor != parentColor || (!parentColor && AProps.Color != color)) {
    std::u16string name;
    if (!parentColor)
      name = ColorToLatex(color, false, CompartibleMode, &Defines);
    else if (native)
      name = u"default";
    else
      name = ColorToLatex(AAtom.GetColor(), false, CompartibleMode, &Defines);
    AppendCommand(out, u"\\color{" + name + u"}");
    AProps.ParentColor = parentColor;
    AProps.Color = color;
  }

  // Background, natively (the other dialects wrap the body instead).
  if (AProps.ParentBackground != AAtom.ParentBackground() ||
      (!AAtom.ParentBackground() && AProps.Background != AAtom.Background())) {
    if (native) {
      AppendCommand(out, AAtom.ParentBackground()
                             ? std::u16string(u"\\pagecolor{default}")
                             : u"\\pagecolor{" + ColorToLatex(AAtom.Background(), true, CompartibleMode, &Defines) + u"}");
    }
    AProps.ParentBackground = AAtom.ParentBackground();
    AProps.Background = AAtom.Background();
  }

  // Line colour, natively.
  const bool lineAsText = AAtom.GetLineColorAsTextColor();
  const TColor lineColor = AAtom.GetLineColor();
  if (AProps.LineColorAsTextColor != lineAsText || (!lineAsText && AProps.LineColor != lineColor)) {
    if (native) {
      AppendCommand(out, lineAsText ? std::u16string(u"\\linecolor{default}")
                                    : u"\\linecolor{" + ColorToLatex(lineColor, false, CompartibleMode, &Defines) + u"}");
    }
    AProps.LineColorAsTextColor = lineAsText;
    AProps.LineColor = lineColor;
  }

  // Script alignment, natively, for an atom that has scripts to align.
  if (AAtom.HaveScripts() && AProps.AlignScripts != AAtom.AlignScripts()) {
    if (native) AppendCommand(out, AAtom.AlignScripts() ? u"\\alignscripts" : u"\\noalignscripts");
    AProps.AlignScripts = AAtom.AlignScripts();
  }

  // Font, natively; names compared exactly.
  if (AProps.ParentFontname != AAtom.ParentFontname() ||
      (!AAtom.ParentFontname() && AProps.Fontname != AAtom.Fontname())) {
    if (native) {
      AppendCommand(out, AAtom.ParentFontname()
                             ? std::u16string(u"\\fontname{default}")
                             : u"\\fontname{" + EscapeLatexText(AAtom.Fontname(), CompartibleMode) + u"}");
    }
    AProps.ParentFontname = AAtom.ParentFontname();
    AProps.Fontname = AAtom.Fontname();
  }
  return out;
}

std::u16string AtomToLatexGroup(const TMathAtom* AAtom, TLatexCompartibleMode CompartibleMode,
                                TMathStringList& Defines, TMathStringList& Packages) {
  if (!AAtom) return u"{}";
  TMathProperties props = TMathProperties::Default();
  std::u16string commands = GetLatexRootProperties(*AAtom, CompartibleMode, Defines, Packages, props);
  // The braces of an argument are the argument's: a group of one item, the base of an atom
  // that answers for its base, reads back as that item (the commands of the group's look before
  // it give the look to the item). Where the item is italic and the group (which is not) makes
  // its atom upright, the group keeps braces of its own.
  const bool uprightBase = IsUprightBaseOfItalicItem(*AAtom);
  if (!commands.empty()) {
    std::u16string s = AAtom->ToLatex(uprightBase, CompartibleMode, Defines, Packages);
    if (uprightBase && !HasOuterBraces(s)) s = Braced(s);
    return u"{" + commands + u" " + s + u"}";
  }
  std::u16string s = AAtom->ToLatex(true, CompartibleMode, Defines, Packages);
  // An atom the dialect has no text for (an alignment point outside a table) is still a group.
  if (s.empty()) s = u"{}";
  if (uprightBase && HasOuterBraces(s)) s = Braced(s);
  return s;
}

std::u16string ArgumentInPlaceToLatex(const TMathAtom& AWrapper, const TMathAtom* AArgument, bool NeedGroupBraces,
                                      TLatexCompartibleMode CompartibleMode, TMathStringList& Defines,
                                      TMathStringList& Packages) {
  // An upright wrapper of an italic argument stands in its row as a group, which is not italic.
  if (AArgument == nullptr || NeedGroupBraces || AWrapper.HavePostScripts() || HoldsItalicUpright(AWrapper, *AArgument))
    return AtomToLatexGroup(AArgument, CompartibleMode, Defines, Packages);
  TMathProperties props = TMathProperties::Default();
  if (!GetLatexRootProperties(*AArgument, CompartibleMode, Defines, Packages, props).empty())
    return AtomToLatexGroup(AArgument, CompartibleMode, Defines, Packages);
  return AArgument->ToLatex(false, CompartibleMode, Defines, Packages);
}

std::u16string BracedIf(std::u16string ABody, bool ANeedGroupBraces) {
  return ANeedGroupBraces ? u"{" + ABody + u"}" : ABody;
}

bool StandsInRowOfSeveral(const TMathAtom& AAtom) {
  // A script of a row is none of its items.
  const auto* row = AsKind<TMathAtomList>(AAtom.GetOwner());
  return row != nullptr && row->Count() > 1 && !IsScriptOf(*row, AAtom);
}

bool AlignsInsideItsBraces(const TMathAtom& AAtom) {
  if (StandsInRowOfSeveral(AAtom)) return true;
  // The one item of a group with scripts: inside the group's braces the command before it
  // would be the group's, which places the group's scripts.
  if (const auto* row = AsKind<TMathAtomList>(AAtom.GetOwner());
      row != nullptr && row->GetOwner() != nullptr && row->Count() == 1 && row->HaveScripts() && !IsScriptOf(*row, AAtom))
    return true;
  const auto* group = AsKind<TMathAtomList>(&AAtom);
  if (group == nullptr) return false;
  // The one group of a script: the command before it would be the script's, which places the
  // script against its base.
  const TMathAtom* script = group->GetOwner();
  if (script != nullptr && script->GetOwner() != nullptr && IsScriptOf(*script->GetOwner(), *script)) return true;
  return group->Count() == 1 && !group->HaveScripts() && !group->ParentBackground() &&
         group->Background() != clNone && AsKind<TMathBoxedAtom>(group->Item(0)) != nullptr;
}

const TMathAtom* ItemOfGroupsOfOne(const TMathAtom* AAtom) {
  while (const auto* group = AsKind<TMathAtomList>(AAtom)) {
    if (group->Count() != 1 || group->HaveScripts() || group->Item(0) == nullptr) break;
    AAtom = group->Item(0);
  }
  return AAtom;
}

bool IsUprightGroupOfItalicItem(const TMathAtom& AAtom) {
  const TMathAtom* item = ItemOfGroupsOfOne(&AAtom);
  return item != &AAtom && item->GetVariant() == TMathVariant::mvItalic;
}

bool IsUprightBaseOfItalicItem(const TMathAtom& AAtom) {
  const auto* owner = dynamic_cast<const TMathForwardingAtom*>(AAtom.GetOwner());
  return owner != nullptr && owner->AnswersThrough(&AAtom) && IsUprightGroupOfItalicItem(AAtom);
}

bool HoldsItalicUpright(const TMathAtom& AWrapper, const TMathAtom& AArgument) {
  return AWrapper.GetVariant() != TMathVariant::mvItalic &&
         ItemOfGroupsOfOne(&AArgument)->GetVariant() == TMathVariant::mvItalic;
}

std::u16string ClientGroupAlignment(TAtomAlign AAlign, TLatexCompartibleMode AMode, TMathStringList& ADefines) {
  if (AMode != M::lcmClassic && AMode != M::lcmMathJax) return {};
  const std::u16string command = AtomAlignToLatex(AAlign);
  if (command.empty()) return {};
  std::u16string definition;
  if (AMode == M::lcmClassic && AAlign == TAtomAlign::aaLeft)
    definition = u"\\newcommand{\\alignleft}{\\hskip0pt plus-1fil\\relax}";
  else if (AMode == M::lcmClassic && AAlign == TAtomAlign::aaRight)
    definition = u"\\newcommand{\\alignright}{\\hskip0pt plus1fill\\relax}";
  else if (AMode == M::lcmClassic && AAlign == TAtomAlign::aaCenter)
    definition = u"\\newcommand{\\aligncenter}{\\hskip0pt plus1fil\\relax}";
  else
    definition = u"\\newcommand{" + command + u"}{}";
  ADefines.Add(definition);
  return command + u' ';
}

}  // namespace formulant
