// Writers of the space atom: the LaTeX, MathML, OMML and text bodies.
#include "atoms/kinds/space/space.h"

#include "atoms/core/atom_export.h"
#include "atoms/core/atom_registry.h"
#include "atoms/kinds/matrix/matrix.h"
#include "foundations/writers/latex_writer.h"
#include "foundations/units/mathml_size.h"
#include "foundations/writers/mathml_writer.h"

namespace formulant {

using namespace std::string_view_literals;

namespace {

std::u16string IntText(int32_t v) {
  const std::string s = std::to_string(v);
  return {s.begin(), s.end()};
}

// "[n]" after a break command for an align-at number above 0.
std::u16string AlignAtSuffix(int32_t AAlignAt) { return AAlignAt > 0 ? u"[" + IntText(AAlignAt) + u"]" : std::u16string(); }

}  // namespace

std::u16string TMathSpaceAtom::MathMLWidth(TMathMLWriter& AWriter) const {
  return MathMLLengthText(
      TMathMLSize::FromTeXSize(TTeXSize::GetSize(FSize, TSizeDimension::sdMu), false, TMathConst::mcAxisHeight),
      AWriter);
}

std::u16string TMathSpaceAtom::BaseToLatex(bool NeedGroupBraces, TLatexCompartibleMode CompartibleMode,
                                           TMathStringList& Defines, TMathStringList&) const {
  using M = TLatexCompartibleMode;
  const bool native = CompartibleMode == M::lcmNative;
  // The space TeX puts across a cell boundary of aligned equations (before the relation that
  // opens the next cell): the other dialects write the environment, whose reading puts it
  // again; the native matrix command puts none, so it is written as the space it is.
  // The classic text writes it where its reading would not put it again (an edge in a size box
  // of a script style).
  const bool lostInClassic = CompartibleMode == M::lcmClassic && !FCommandSpace &&
                             FSpaceType == TMathSpaceType::mstCustom && FSize != 0 &&
                             FDelimiterClass == TDelimiterClass::dcNotDefine && ClassicTextDropsCellBoundarySpace(*this);
  if (!FCommandSpace && !(native && FSpaceType == TMathSpaceType::mstCustom && FSize != 0) && !lostInClassic) return {};
  std::u16string s;
  switch (FSpaceType) {
    case TMathSpaceType::mstNormal: s = u"\\ "; break;
    // Outside the native text, the figure space is the width of a digit, as the spaces take
    // no height: the clients are given the command as its horizontal phantom, and our reader
    // reads it as the space (a phantom alone in a group is an ordinary atom, where a space
    // is none). The punctuation space is the width of its own
    // character, which the document of classic LaTeX defines as the command (a full stop is
    // as wide only in the text style: the smaller styles take wider full stops of their own)
    // and MathJax's text as the character itself; our reader reads the command as the space,
    // which keeps its width in scripts (the character is set narrower there).
    case TMathSpaceType::mstFigure:
      if (!native) Defines.Add(u"\\newcommand{\\numsp}{\\hphantom{0}}");
      s = u"\\numsp";
      break;
    case TMathSpaceType::mstPunct:
      if (CompartibleMode == M::lcmClassic) Defines.Add(u"\\newcommand{\\punctsp}{\\hphantom{\\Umathchar\"0\"0\"2008}}");
      if (CompartibleMode == M::lcmMathJax) Defines.Add(u"\\newcommand{\\punctsp}{\\unicode{x2008}}");
      s = u"\\punctsp";
      break;
    // Classic LaTeX cannot break a line inside a cell of a matrix: the lines of a group there
    // (an equation environment read in a cell) are written as our reader's commands, the
    // alignment point defined as nothing and the break as LaTeX's own, which draws nothing in
    // a cell; the cell is drawn on one line as before. Elsewhere the clients have no alignment
    // point: it is written as a kern of nothing, which is an item of the row as the point is
    // (an empty item stands on the baseline, which the formula's box reaches).
    case TMathSpaceType::mstAlignPoint:
      if (native) {
        s = u"\\alignpoint";
      } else if (CompartibleMode == M::lcmClassic && IsInsideMatrix()) {
        Defines.Add(u"\\newcommand{\\alignpoint}{}");
        s = u"\\alignpoint";
      } else {
        s = u"\\mkern 0mu";
      }
      break;
    case TMathSpaceType::mstBreak:
      if (native)
        s = u"\\break" + AlignAtSuffix(FSize);
      else if (CompartibleMode == M::lcmMathJax || !IsInsideMatrix())
        s = u"\\\\";
      else if (CompartibleMode == M::lcmClassic && FSize == 0)
        s = u"\\break";
      break;
    case TMathSpaceType::mstDisplayBreak:
      if (native)
        s = u"\\displaybreak" + AlignAtSuffix(FSize);
      else if (IsDisplayStyle() && (CompartibleMode == M::lcmMathJax || !IsInsideMatrix()))
        s = u"\\\\";
      break;
    case TMathSpaceType::mstSoftBreak:
      if (native) s = u"\\softbreak" + AlignAtSuffix(FSize);
      break;
    case TMathSpaceType::mstCustom:
      if (FSize == 0 && FDelimiterClass != TDelimiterClass::dcNotDefine) {
        // The null delimiter: one of a fixed size stands alone ("\\bigl."); "\\left." and its
        // kin need their partner.
        const std::u16string fixed =
            FNullDelimiterSize == TOperatorSize::osCustom
                ? std::u16string()
                : BigDelimiterToLatex(FNullDelimiterSize, FDelimiterClass, u'.', M::lcmNative, {});
        s = (fixed.empty() ? DelimiterClassToLatex(FDelimiterClass, u'.', M::lcmNative) : fixed) + u".";
        // One that is a part of its own (an argument or a cell, not an item of a row, whose
        // list pairs them) stands in no pair outside the native text: a \left. or \right. is
        // paired with a null delimiter, and a \middle., which draws nothing, is written as
        // nothing.
        if (!native && fixed.empty() && (GetOwner() == nullptr || !GetOwner()->IsAtomList())) {
          if (FDelimiterClass == TDelimiterClass::dcLeft) s += u" \\right.";
          if (FDelimiterClass == TDelimiterClass::dcRight) s.insert(0, u"\\left. ");
          if (FDelimiterClass == TDelimiterClass::dcMiddle) s.clear();
        }
        break;
      }
      s = MuSpaceToLatex(FSize, CompartibleMode);
      if (s.empty()) s = (CompartibleMode == M::lcmClassic ? u"\\mkern " : u"\\kern ") + IntText(FSize) + u"mu";
      if (native && FSize != 0) s = DelimiterClassToLatex(FDelimiterClass, 0, M::lcmNative) + s;
      break;
  }
  if (NeedGroupBraces && !s.empty()) s = u"{" + s + u"}";
  return s;
}

std::u16string TMathSpaceAtom::BaseToMathML(bool ANeedGroupInRow, TMathMLWriter& AWriter, bool AWithHref) const {
  std::u16string s;
  AppendBaseMathML(s, ANeedGroupInRow, AWriter, AWithHref);
  return s;
}

void TMathSpaceAtom::AppendBaseMathML(std::u16string& AOut, bool, TMathMLWriter& AWriter, bool AWithHref) const {
  if (!FCommandSpace) return;
  auto appendHref = [&] {
    if (AWithHref) AppendMathMLHrefAttr(AOut, *this);
  };
  // A character of its own width in a text element.
  auto appendText = [&](std::u16string_view ACharacter) {
    AOut += u"<mtext"sv;
    appendHref();
    AOut += u'>';
    AOut += ACharacter;
    AOut += u"</mtext>"sv;
  };
  switch (FSpaceType) {
    case TMathSpaceType::mstNormal: appendText(u"&#xA0;"); return;
    case TMathSpaceType::mstFigure: appendText(u"&#x2007;"); return;
    case TMathSpaceType::mstPunct: appendText(u"&#x2008;"); return;
    // MathML has no alignment point: a space of nothing stands for it, an item of the row.
    case TMathSpaceType::mstAlignPoint: AOut += u"<mspace width=\"0em\"></mspace>"sv; return;
    case TMathSpaceType::mstSoftBreak: AOut += u"<mspace linebreak=\"goodbreak\"></mspace>"sv; return;
    case TMathSpaceType::mstBreak:
    case TMathSpaceType::mstDisplayBreak: AOut += u"<mspace linebreak=\"newline\"></mspace>"sv; return;
    case TMathSpaceType::mstCustom: break;
  }
  if (FSize != 0 || FDelimiterClass == TDelimiterClass::dcNotDefine) {
    AOut += u"<mspace width=\""sv;
    AOut += MathMLWidth(AWriter);
    AOut += u'"';
    appendHref();
    AOut += u"></mspace>"sv;
    return;
  }
  AOut += u"<mo "sv;
  switch (FDelimiterClass) {
    case TDelimiterClass::dcLeft:
      AppendAtomClassToMathML(AOut, TMathAtomClass::macOpen, {});
      AOut += u" form=\"prefix\""sv;
      break;
    case TDelimiterClass::dcMiddle:
      AppendAtomClassToMathML(AOut, TMathAtomClass::macFence, {});
      AOut += u" form=\"infix\""sv;
      break;
    default:
      AppendAtomClassToMathML(AOut, TMathAtomClass::macClose, {});
      AOut += u" form=\"postfix\""sv;
      break;
  }
  AOut += u" fence=\"true\" stretchy=\"true\" symmetric=\"true\""sv;
  appendHref();
  AOut += u"></mo>"sv;
}

bool TMathSpaceAtom::IsOMMLRun() const {
  switch (FSpaceType) {
    case TMathSpaceType::mstAlignPoint:
    case TMathSpaceType::mstBreak:
    case TMathSpaceType::mstDisplayBreak:
    case TMathSpaceType::mstSoftBreak: return true;
    default: return !HaveScripts();
  }
}

bool TMathSpaceAtom::GetOMMLBreak(int32_t& AAlignAt) const {
  AAlignAt = 0;
  if (!FCommandSpace) return false;
  return FSpaceType == TMathSpaceType::mstBreak || (FSpaceType == TMathSpaceType::mstDisplayBreak && IsDisplayStyle());
}

bool TMathSpaceAtom::IsOMMLAlignPoint() const { return FCommandSpace && FSpaceType == TMathSpaceType::mstAlignPoint; }

std::u16string TMathSpaceAtom::GetOMMLText() const {
  constexpr int32_t kQuadSize = 18;  // math units in an em
  constexpr int32_t kThinSize = 3;   // math units of a thin space
  if (!FCommandSpace) return {};
  switch (FSpaceType) {
    case TMathSpaceType::mstNormal: return u" ";
    case TMathSpaceType::mstFigure: return u"\u2007";
    case TMathSpaceType::mstPunct: return u"\u2008";
    // The spaces of TeX's own widths are the spacing characters of those widths (thin,
    // medium and thick: 3, 4 and 5 math units, as an office suite squeezes a plain space in
    // math); a quad is an em space and a double quad two, so that the gap keeps its width.
    case TMathSpaceType::mstCustom:
      if (FSize == kThinSize) return u"\u2009";
      if (FSize == kThinSize + 1) return u"\u205F";
      if (FSize == kThinSize + 2) return u"\u2004";
      if (FSize == kQuadSize) return u"\u2003";
      if (FSize == 2 * kQuadSize) return u"\u2003\u2003";
      return FSize > 0 ? u" " : u"";
    default: return {};
  }
}

TOMMLDelimiter TMathSpaceAtom::GetOMMLDelimiter() const {
  return HaveScripts() ? TOMMLDelimiter::odNone : DelimiterClassToOMML(FDelimiterClass);
}

std::u16string TMathSpaceAtom::BaseToText() const {
  if (!FCommandSpace) return {};
  switch (FSpaceType) {
    case TMathSpaceType::mstNormal:
    case TMathSpaceType::mstFigure:
    case TMathSpaceType::mstPunct: return u" ";
    case TMathSpaceType::mstCustom: return FSize > 0 ? u" " : u"";
    default: return {};
  }
}

}  // namespace formulant
