// The LaTeX vocabulary of the writers: one function per enumeration or kind of character,
// giving the command (or commands) that a LaTeX text of the chosen dialect uses for it.
//
// Every writer returns an empty string when its value has no word in the dialect, and for
// an ordinal or dialect outside its enumeration; the atom writers then leave the command
// out. Writers that take a package list add, in the classic dialect only, the packages the
// chosen name needs; the lists may be null. Code points that are surrogates or lie above
// U+10FFFF are written as U+FFFD.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundations/writers/latex_dialect.h"
#include "foundations/writers/latex_text.h"
#include "foundations/core/math_base.h"
#include "foundations/units/math_const_table.h"  // MathConstToLatex: the names of the layout constants
#include "foundations/units/math_size.h"
#include "foundations/text/string_list.h"
#include "foundations/units/tex_size.h"  // RelativeSizeToLatex: the names of the base-box dimensions

namespace formulant {

// The LaTeX reader expands macros that the user or the text defined nested at most this deep;
// what the writers write as macros of their own (a background box in classic LaTeX) nests no
// deeper.
inline constexpr int32_t kMaxLatexMacroDepth = 64;

// Styles, alignment and sizes.

// "\displaystyle", "\textstyle", "\scriptstyle" or "\scriptscriptstyle", followed natively
// by "\cramped" for a cramped style.
std::u16string MathStyleToLatex(TMathStyle style, TLatexCompartibleMode mode);
// "\aligndefault", "\alignleft", "\aligncenter", "\alignright".
std::u16string AtomAlignToLatex(TAtomAlign align);
// The size command of the dialect. msCustom is "\mathsize " + the size natively; the other
// dialects write the named size nearest to it (a length by its ems at a base size of 10 pt).
std::u16string MathSizeToLatex(TMathSize size, const TMathSizeEx& sizeEx, TLatexCompartibleMode mode);
// The definition a size command of the dialect needs where its client lacks the command (as
// the nearest size the client has, which our reader reads back as the size written); empty
// for the commands the client has.
std::u16string_view MathSizeDefinition(std::u16string_view command, TLatexCompartibleMode mode);
// The unit text of a size ("pt", "em"...).
std::u16string SizeDimensionToLatex(TSizeDimension dimension);

// Atom classes and alphabets.

// "\mathord" ... "\mathinner"; empty for macFence and macSpace.
std::u16string AtomClassToLatex(TMathAtomClass atomClass);
// The command that takes the styled text as its argument ("\mathbf"); empty for mvDefault.
// In MathJax the bold alphabets it lacks open two groups ("\mathit{\boldsymbol") and set
// `extraBrace`: the caller closes one more brace. The sans-serif italic alphabets are
// written whole as "\mmlToken{" + text + "}[mathvariant=...]" and set `complete`.
std::u16string MathVariantToLatex(TMathVariant variant, TLatexCompartibleMode mode, std::u16string_view text,
                                  bool& complete, bool& extraBrace);
// The same commands without the MathJax forms.
std::u16string MathVariantToLatexPlain(TMathVariant variant);

// The command (without its backslash) classic LaTeX documents define to make a stretching
// arrow of a character: a command of one such arrow is defined as it with the character's
// code ("\newcommand{\xmapsfrom}{\xstretcharrow{"21A4}}"), which readers take as that arrow.
inline constexpr std::u16string_view kClassicStretchArrowCommand = u"xstretcharrow";

// Breaks and delimiters.

// The break command of an operator ("\autobreakbefore", "\nobreak", "\breakdup",
// "\softbreakauto"...), with "[" + indent + "]" when there is one and the indent is above 0.
std::u16string LineBreakToLatex(TLineBreakType type, TLineBreakStyle style, int32_t indent);
// "\left", "\middle", "\right"; outside the native dialect followed by "." (the null
// delimiter) when the code point is not a delimiter character. Empty for dcNotDefine.
std::u16string DelimiterClassToLatex(TDelimiterClass delimiterClass, uint32_t code, TLatexCompartibleMode mode);
// "\mleft", "\mmiddle", "\mright"; empty for dcNotDefine.
std::u16string DelimiterClassToMLeftRight(TDelimiterClass delimiterClass);
// "\big", "\Big", "\bigg", "\Bigg" (natively also "\opsize" for osCustom), followed by "l",
// "m" or "r" for the delimiter class; outside the native dialect by "." when the code point
// is not a delimiter character; natively an osCustom size is followed by " " + the size text.
std::u16string BigDelimiterToLatex(TOperatorSize size, TDelimiterClass delimiterClass, uint32_t code,
                                   TLatexCompartibleMode mode, std::u16string_view sizeText);
// The sizing command of a fence: "\stretchfenced", "\matchfenced", "\big" ... "\Bigg", or
// "\opsize" with " " + the size text when there is one.
std::u16string DelimiterSizeTypeToLatex(TDelimiterSizeType sizeType, TOperatorSize size, std::u16string_view sizeText);
// "\nolimits", "\limits"; empty for the default.
std::u16string LimitsPositionToLatex(TMathLimitsPosition position);
// "\stretch", "\nostretch"; empty for the default.
std::u16string StretchTypeToLatex(TMathStretchType stretch);

// Other kinds.

// "\frac", "\tfrac", "\dfrac" everywhere; the stacks and "\lfrac" natively; "\sfrac"
// natively and in classic LaTeX (package "xfrac").
std::u16string FractionTypeToLatex(TFractionType fractionType, TLatexCompartibleMode mode, TMathStringList* packages);
// "\operatorname" for a user-defined function, else the function's command; the classic and
// MathJax dialects write the names standard LaTeX lacks as "\operatorname{...}".
std::u16string MathOperatorToLatex(TMathOperator op, TLatexCompartibleMode mode);
// The named space of a width in mu ("\,", "\quad", "\!"...); empty for any other width.
std::u16string MuSpaceToLatex(int32_t width, TLatexCompartibleMode mode);
// The opening of a phantom that zeroes the given dimensions. Outside the native dialect the
// sets without a standard command are a phantom around a smashed group and set
// `extraBrace`: the caller closes one more brace after the argument.
std::u16string PhantomTypesToLatex(TPhantomTypes types, TLatexCompartibleMode mode, bool& extraBrace);
// "\mathrlap", "\mathclap", "\mathllap"; in MathJax "\rlap", "\clap", "\llap".
std::u16string OverlapTypeToLatex(TOverlapType overlap, TLatexCompartibleMode mode);
// "\raise", "\lower".
std::u16string ShiftTypeToLatex(TShiftType shift);
// "\moveright", "\moveleft" natively and in MathJax, "\moveup", "\movedown" natively.
std::u16string MoveTypeToLatex(TMoveType move, TLatexCompartibleMode mode);

// Characters.

// A mark MathJax draws over the character before it (combining marks and the brackets over
// and under). MathJax LaTeX writes an accent it has no command for as such a mark after the
// braced base, which our reader reads as that accent.
bool MathJaxMarksThePrevious(uint32_t code);

// A printable ASCII character that is not special raw; otherwise "\" + its symbol name in
// the dialect; failing a name the code form: "\code{x2A00}" natively, "\symbol{"2A00}" in
// classic LaTeX, "\unicode{x2A00}" in MathJax. Empty for the code point 0.
std::u16string SymbolToLatex(uint32_t code, TLatexCompartibleMode mode, TMathStringList* packages);
// A character written with an atom class. With the character's own class as
// SymbolToLatex (U+2212 is "-" in MathJax), the code form wrapped in the class command
// outside the native dialect. With another class the name of the character in that class,
// or the raw character or code form wrapped in the class command ("\mathord{+}").
std::u16string CharToLatex(uint32_t code, TMathAtomClass atomClass, TLatexCompartibleMode mode,
                           TMathStringList* packages);
// An accent over (or under) the argument, a LaTeX group: the accent command that fits the
// stretch kind, else any accent command of the mark (natively followed by the stretch
// command). Without a command: natively "\mathaccent[x0352]" + argument; in classic LaTeX a
// command "\accent" + the letters of the code point, defined once in the preamble list
// through \Umathaccent; in MathJax the argument followed by "\unicode{x0352}".
std::u16string AccentToLatex(uint32_t code, TMathStretchType stretch, TLatexCompartibleMode mode,
                             TMathStringList* packages, TMathStringList* preamble, std::u16string_view argument);

}  // namespace formulant
