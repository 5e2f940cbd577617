// The writers of the boxed atom: LaTeX in three dialects, MathML and OMML.
#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "atoms/core/atom_export.h"
#include "atoms/core/atom_of_kind.h"
#include "atoms/core/atom_stream.h"
#include "atoms/core/export_omml.h"
#include "atoms/kinds/boxed/boxed.h"
#include "foundations/tables/math_color_names.h"
#include "foundations/writers/latex_text.h"

namespace formulant {

using namespace std::string_view_literals;

using BS = TBoxedSide;

namespace {

constexpr TBoxedSides kDiagonalStrikes{BS::bsStrikeBLTR, BS::bsStrikeTLBR};

// Whether every mark of APart is in ASides.
bool HasAll(TBoxedSides ASides, TBoxedSides APart) { return (ASides & APart) == APart; }

// The commands classic LaTeX draws marks with, in the order they wrap the base (innermost
// first), with the package each needs.
struct TClassicMarks {
  TBoxedSides Marks;
  std::u16string_view Command, Package;
};
constexpr TClassicMarks kClassicMarks[] = {
    {{BS::bsStrikeH}, u"\\sout", u""},
    {kBoxSides, u"\\boxed", u""},
    {kDiagonalStrikes, u"\\xcancel", u"cancel"},
    {{BS::bsArrowBLTR}, u"\\cancelto{}", u"cancel"},
    {{BS::bsStrikeBLTR}, u"\\cancel", u"cancel"},
    {{BS::bsStrikeTLBR}, u"\\bcancel", u"cancel"},
    {{BS::bsPhasorAngle}, u"\\phase", u"steinmetz"},
};

// The definitions of classic LaTeX's horizontal strike, which no package the document loads
// has: a rule of the underbar's thickness across the middle of the base (its height and depth),
// in the base's style.
constexpr std::u16string_view kClassicStrikeDefinitions[] = {
    u"\\newcommand{\\sout}[1]{{\\mathpalette\\soutstyled{#1}}}",
    u"\\newcommand{\\soutstyled}[2]{\\setbox0=\\hbox{$#1#2$}\\rlap{\\raise\\dimexpr(\\ht0-\\dp0-"
    u"\\Umathunderbarrule#1)/2\\relax\\hbox{\\vrule height\\Umathunderbarrule#1 depth0pt width\\wd0}}\\box0}"};

// The definitions of the frame with only some of its sides, or of the long division, which the
// reader reads as the box with those marks (\framesides{letters}{base}): the lines and gaps of
// the box's layout, from the style's overbar and underbar rules, gaps and extra room, left out
// where a side is missing. The long division's bar is the top side; its arc, a half ellipse
// hanging from the bar's left end down to the room below the base, is drawn by the engine's Lua.
constexpr std::u16string_view kClassicSidesDefinitions[] = {
    u"\\newcommand{\\framesides}[2]{{\\mathpalette\\framesidesstyled{{#1}{#2}}}}",
    u"\\newcommand{\\framesidesstyled}[2]{\\framesidesset#1#2}",
    u"\\newcommand{\\framesidesflags}{\\def\\framesidesl{0}\\def\\framesidesr{0}\\def\\framesidest{0}"
    u"\\def\\framesidesb{0}\\def\\framesideso{0}\\framesidesscan}",
    u"\\newcommand{\\framesidesscan}[1]{\\ifx\\relax#1\\else\\expandafter\\def\\csname framesides#1\\endcsname{1}"
    u"\\expandafter\\framesidesscan\\fi}",
    u"\\newcommand{\\framesidesset}[3]{\\setbox0=\\hbox{$\\mathsurround0pt#1#3$}\\framesidesflags#2\\relax"
    u"\\edef\\framesidesL{\\ifnum\\framesidesl\\framesideso>0 1\\else 0\\fi}"
    u"\\edef\\framesidesT{\\ifnum\\framesidest\\framesideso>0 1\\else 0\\fi}"
    u"\\edef\\framesidesB{\\ifnum\\framesidesb\\framesideso>0 1\\else 0\\fi}"
    u"\\setbox2=\\hbox{\\vrule width\\framesidesl\\Umathoverbarrule#1 "
    u"height\\dimexpr\\ht0+\\framesidesT\\Umathoverbarvgap#1\\relax "
    u"depth\\dimexpr\\dp0+\\framesidesB\\Umathunderbarvgap#1\\relax"
    u"\\kern\\dimexpr\\framesidesL\\Umathoverbarrule#1-\\framesidesl\\Umathoverbarrule#1"
    u"+\\framesidesL\\Umathoverbarvgap#1+\\framesideso\\Umathoverbarrule#1*6\\relax"
    u"\\box0\\kern\\framesidesr\\Umathoverbarvgap#1\\vrule width\\framesidesr\\Umathoverbarrule#1}"
    u"\\setbox4=\\vbox{\\hrule height\\framesidesT\\Umathoverbarrule#1\\copy2"
    u"\\hrule height\\framesidesb\\Umathunderbarrule#1"
    u"\\kern\\dimexpr\\framesidesB\\Umathunderbarrule#1-\\framesidesb\\Umathunderbarrule#1\\relax}"
    u"\\setbox6=\\hbox{\\kern\\framesidesL\\Umathoverbarkern#1"
    u"\\ifnum\\framesideso=1 \\framesidesarc{\\Umathoverbarrule#1}{\\ht2+\\Umathoverbarrule#1/2}"
    u"{-\\dp2-\\Umathunderbarrule#1+\\Umathoverbarrule#1/2}\\fi"
    u"\\lower\\dimexpr\\dp2+\\framesidesB\\Umathunderbarrule#1\\relax\\box4"
    u"\\kern\\framesidesr\\Umathoverbarkern#1}"
    u"\\ht6=\\dimexpr\\ht6+\\framesidesT\\Umathoverbarkern#1\\relax"
    u"\\dp6=\\dimexpr\\dp6+\\framesidesB\\Umathunderbarkern#1\\relax\\box6}",
    // Lua of one line without TeX's special characters: thickness, top and bottom in scaled
    // points, the arc drawn from the current point in big points.
    u"\\newcommand{\\framesidesarc}[3]{\\directlua{local t, top, bottom = \\number\\dimexpr#1\\relax, "
    u"\\number\\dimexpr#2\\relax, \\number\\dimexpr#3\\relax local s = 65781.76 "
    u"local function n(v) return tostring(math.floor(v / s * 10000 + 0.5) / 10000) end "
    u"local w, h, x, c, k = 6 * t, (top - bottom) / 2, t / 2, (top + bottom) / 2, 0.5523 "
    u"local l = node.new('whatsit', 'pdf_literal') "
    u"l.data = 'q ' .. n(t) .. ' w ' .. n(x) .. ' ' .. n(c + h) .. ' m ' .. n(x + k * w) .. ' ' .. n(c + h) "
    u".. ' ' .. n(x + w) .. ' ' .. n(c + k * h) .. ' ' .. n(x + w) .. ' ' .. n(c) .. ' c ' .. n(x + w) .. ' ' "
    u".. n(c - k * h) .. ' ' .. n(x + k * w) .. ' ' .. n(c - h) .. ' ' .. n(x) .. ' ' .. n(c - h) .. ' c S Q' "
    u"node.write(l)}}"};

// The marks of ASides a command of classic LaTeX draws: the frame takes whichever of its
// sides there are and the long division (the four sides alone: \boxed; else the document's
// own command).
TBoxedSides ClassicTakes(const TClassicMarks& AMarks, TBoxedSides ASides) {
  if (AMarks.Marks == kBoxSides) return ASides & (kBoxSides | TBoxedSides{BS::bsLongdiv});
  return HasAll(ASides, AMarks.Marks) ? AMarks.Marks : TBoxedSides{};
}

// The document's command for a box whose marks no one command of classic LaTeX draws
// (\boxmarks{letters}{base}, which the reader reads as \boxed[letters]{base}): it nests the
// commands for the marks it has, as ClassicTakes gives them out, innermost first; the marks
// classic LaTeX has no command for (the vertical strike, the circle, the rounded box) it leaves
// undrawn, and the reader reads them back all the same.
constexpr std::u16string_view kClassicBoxMarksDefinitions[] = {
    u"\\newcommand{\\boxmarks}[2]{{\\boxmarksflags#1\\relax\\toks0={#2}"
    u"\\ifnum\\boxmarksh=1 \\boxmarkswrap{\\sout}\\fi"
    u"\\edef\\boxmarkssides{\\ifnum\\boxmarksl=1 l\\fi\\ifnum\\boxmarksr=1 r\\fi\\ifnum\\boxmarkst=1 t\\fi"
    u"\\ifnum\\boxmarksb=1 b\\fi\\ifnum\\boxmarkso=1 o\\fi}"
    u"\\ifx\\boxmarkssides\\empty\\else\\edef\\boxmarksnext{\\noexpand\\framesides{\\boxmarkssides}{\\the\\toks0}}"
    u"\\toks0=\\expandafter{\\boxmarksnext}\\fi"
    // Both diagonals: \\xcancel; the arrow, whose line is the up diagonal's; either diagonal alone.
    u"\\ifnum\\boxmarksd\\boxmarksg=11 \\boxmarkswrap{\\xcancel}\\fi"
    u"\\ifnum\\boxmarksa=1 \\boxmarkswrap{\\cancelto{}}\\fi"
    u"\\ifnum\\boxmarksd\\boxmarksg\\boxmarksa=100 \\boxmarkswrap{\\cancel}\\fi"
    u"\\ifnum\\boxmarksd\\boxmarksg=1 \\boxmarkswrap{\\bcancel}\\fi"
    u"\\ifnum\\boxmarksp=1 \\boxmarkswrap{\\phase}\\fi\\the\\toks0}}",
    u"\\newcommand{\\boxmarkswrap}[1]{\\edef\\boxmarksnext{\\unexpanded{#1}{\\the\\toks0}}"
    u"\\toks0=\\expandafter{\\boxmarksnext}}",
    u"\\newcommand{\\boxmarksflags}{\\def\\boxmarksl{0}\\def\\boxmarksr{0}\\def\\boxmarkst{0}\\def\\boxmarksb{0}"
    u"\\def\\boxmarksh{0}\\def\\boxmarksd{0}\\def\\boxmarksg{0}\\def\\boxmarksa{0}\\def\\boxmarksp{0}"
    u"\\def\\boxmarkso{0}\\boxmarksscan}",
    u"\\newcommand{\\boxmarksscan}[1]{\\ifx\\relax#1\\else\\expandafter\\def\\csname boxmarks#1\\endcsname{1}"
    u"\\expandafter\\boxmarksscan\\fi}"};

// The one command of classic LaTeX that draws all the marks of ASides; nullptr if there is none.
const TClassicMarks* ClassicCommandFor(TBoxedSides ASides) {
  for (const TClassicMarks& marks : kClassicMarks)
    if (!ASides.Empty() && ClassicTakes(marks, ASides) == ASides) return &marks;
  return nullptr;
}

// The marks of ASides around the base ABase (one group) in classic LaTeX, as one group: the one
// command that draws them all, else the document's \boxmarks; the definitions and packages the
// commands drawn need.
std::u16string ClassicMarksAround(TBoxedSides ASides, const std::u16string& ABase, TMathStringList& ADefines,
                                  TMathStringList& APackages) {
  // What the command drawing ATaken of the marks needs (the frame's sides but for all four
  // are the document's own command).
  auto need = [&](const TClassicMarks& AMarks, TBoxedSides ATaken) {
    if (!AMarks.Package.empty()) APackages.Add(AMarks.Package);
    if (AMarks.Marks == TBoxedSides{BS::bsStrikeH})
      for (std::u16string_view definition : kClassicStrikeDefinitions) ADefines.Add(definition);
    if (AMarks.Marks == kBoxSides && ATaken != kBoxSides)
      for (std::u16string_view definition : kClassicSidesDefinitions) ADefines.Add(definition);
  };
  if (const TClassicMarks* command = ClassicCommandFor(ASides)) {
    need(*command, ASides);
    if (command->Marks == kBoxSides && ASides != kBoxSides)
      return u"{\\framesides{" + BoxedLetters(ASides) + u"}" + ABase + u"}";
    return u"{" + std::u16string(command->Command) + ABase + u"}";
  }
  TBoxedSides left = ASides;
  for (const TClassicMarks& marks : kClassicMarks)
    if (const TBoxedSides taken = ClassicTakes(marks, left); !taken.Empty()) {
      left = left - taken;
      // Inside \boxmarks the frame is always the document's command.
      need(marks, marks.Marks == kBoxSides ? TBoxedSides{} : taken);
    }
  for (std::u16string_view definition : kClassicBoxMarksDefinitions) ADefines.Add(definition);
  return u"{\\boxmarks{" + BoxedLetters(ASides) + u"}" + ABase + u"}";
}

std::u16string Join(const std::vector<std::u16string_view>& AWords, char16_t ASeparator) {
  std::u16string out;
  for (std::u16string_view word : AWords) {
    if (!out.empty()) out += ASeparator;
    out += word;
  }
  return out;
}

}  // namespace

// The notations the classic flavour's CSS draws: as borders, and the strikes as lines of a
// background across the box.
bool IsCssDrawnNotation(std::u16string_view AWord) {
  for (std::u16string_view drawn : {u"box", u"actuarial", u"madruwb", u"left", u"right", u"top", u"bottom", u"circle",
                                    u"roundedbox", u"verticalstrike", u"horizontalstrike", u"updiagonalstrike",
                                    u"downdiagonalstrike", u"phasorangle", u"longdiv", u"updiagonalarrow",
                                    u"northeastarrow"})
    if (AWord == drawn) return true;
  return false;
}

namespace {

// The strikes of ASides as CSS background images: a line of the borders' thickness through
// the middle of the box, across it or from corner to corner, as the layout draws them ("to top
// left" runs the middle of the gradient through the bottom left and top right corners).
// The signs' measures, as the layout takes them from the usual math fonts' rule thickness
// (0.04em): the angle's slant is eight thicknesses wide, the division sign's arc six, and each
// keeps the box's gap and a thickness from the base.
constexpr std::u16string_view kPhasorStrip = u"0.32em 100%";
constexpr std::u16string_view kPhasorPadding = u"0.48em";
constexpr std::u16string_view kLongdivArc = u"ellipse 0.24em 50%";
constexpr std::u16string_view kLongdivPadding = u"0.4em";
constexpr std::u16string_view kArrowBarbs[] = {u"16% 32%", u"32% 16%"};

void AppendStrikeStyle(std::u16string& AStyle, TBoxedSides ASides) {
  struct Strike {
    TBoxedSides marks;
    std::u16string_view direction;
  };
  // Each image, with the part of the box it covers and where that part lies.
  struct Image {
    std::u16string image;
    std::u16string_view size = u"100% 100%";
    std::u16string_view position = u"0 0";
  };
  std::vector<Image> images;
  for (const Strike& strike : {Strike{{BS::bsStrikeH}, u"to bottom"}, Strike{{BS::bsStrikeV}, u"to right"},
                               Strike{{BS::bsStrikeBLTR}, u"to top left"}, Strike{{BS::bsArrowBLTR}, u"to top left"},
                               Strike{{BS::bsStrikeTLBR}, u"to top right"}}) {
    if (!HasAll(ASides, strike.marks)) continue;
    // The arrow's line is the up diagonal strike's: drawn once.
    if (strike.marks == TBoxedSides{BS::bsArrowBLTR} && ASides.Contains(BS::bsStrikeBLTR)) continue;
    images.push_back({u"linear-gradient(" + std::u16string(strike.direction) +
                      u", transparent calc(50% - 0.03em), currentColor 0 calc(50% + 0.03em), transparent 0)"});
  }
  // The angle's slant rises from the bottom left corner twice as far as it runs across, no
  // further across than its width (a short base cuts it at the top, as the layout narrows it):
  // the band of a gradient at right angles to it, through the corner, in a strip of that width.
  // The arrow's head: two barbs from the top right corner, each the diagonal of a strip of the
  // box's corner, one twice as tall as the box's own shape and one twice as wide, so that they
  // lie on either side of the diagonal whatever the box's shape (a fixed wedge points off the
  // line of a tall or a flat box).
  if (ASides.Contains(BS::bsArrowBLTR)) {
    for (const std::u16string_view size : kArrowBarbs)
      images.push_back({u"linear-gradient(to top left, transparent calc(50% - 0.03em), currentColor 0 calc(50% + "
                        u"0.03em), transparent 0)",
                        size, u"100% 0"});
  }
  // The gradient runs up and left at right angles to the slant (296.57deg), from the strip's
  // bottom right corner: the corner at the left lies two fifths of the root of five of the
  // strip's width along it.
  if (ASides.Contains(BS::bsPhasorAngle))
    images.push_back({u"linear-gradient(296.57deg, transparent calc(0.286em - 0.03em), currentColor 0 calc(0.286em + "
                      u"0.03em), transparent 0)",
                      kPhasorStrip, u"0 100%"});
  // The division sign's arc hangs from the left end of the bar down the box's height: the right
  // half of an ellipse around the middle of the left edge.
  if (ASides.Contains(BS::bsLongdiv))
    images.push_back({u"radial-gradient(" + std::u16string(kLongdivArc) +
                      u" at 0 50%, transparent calc(100% - 0.06em), currentColor 0 100%, transparent 0)"});
  if (images.empty()) return;
  const bool signs =
      ASides.Contains(BS::bsPhasorAngle) || ASides.Contains(BS::bsLongdiv) || ASides.Contains(BS::bsArrowBLTR);
  auto list = [&](std::u16string_view AProperty, auto AValue) {
    if (!AStyle.empty()) AStyle += u"; "sv;
    AStyle += AProperty;
    for (size_t k = 0; k < images.size(); ++k) {
      if (k > 0) AStyle += u", "sv;
      AStyle += AValue(images[k]);
    }
  };
  list(u"background-image: ", [](const Image& AImage) -> std::u16string_view { return AImage.image; });
  if (!signs) return;
  // The signs cover a part of the box each: every image says its part, none repeats.
  list(u"background-size: ", [](const Image& AImage) { return AImage.size; });
  list(u"background-position: ", [](const Image& AImage) { return AImage.position; });
  AStyle += u"; background-repeat: no-repeat"sv;
}

}  // namespace

std::vector<std::u16string_view> BoxedNotations(TBoxedSides ASides) {
  std::vector<std::u16string_view> words;
  struct Pair {
    TBoxedSides marks;
    std::u16string_view word;
  };
  for (const Pair& pair : {Pair{kBoxSides, u"box"}, Pair{{BS::bsRight, BS::bsTop}, u"actuarial"},
                           Pair{{BS::bsRight, BS::bsBottom}, u"madruwb"}}) {
    if (!HasAll(ASides, pair.marks)) continue;
    words.push_back(pair.word);
    ASides = ASides - pair.marks;
  }
  static constexpr std::u16string_view kWords[] = {
      u"left",          u"right",  u"top",        u"bottom",      u"verticalstrike", u"horizontalstrike",
      u"updiagonalstrike", u"downdiagonalstrike", u"", u"circle", u"roundedbox",     u"phasorangle",
      u"longdiv"};
  for (int i = 0; i < TBoxedSides::kMemberCount; ++i) {
    const auto side = static_cast<BS>(i);
    if (!ASides.Contains(side)) continue;
    if (side == BS::bsArrowBLTR) {
      words.insert(words.end(), {u"updiagonalstrike", u"updiagonalarrow", u"northeastarrow"});
      continue;
    }
    words.push_back(kWords[i]);
  }
  return words;
}

std::u16string BoxedLetters(TBoxedSides ASides) {
  static constexpr char16_t kLetters[] = u"lrtbvhdgacxpo";
  static_assert(std::size(kLetters) == TBoxedSides::kMemberCount + 1, "a letter for every mark");
  std::u16string letters;
  for (int i = 0; i < TBoxedSides::kMemberCount; ++i)
    if (ASides.Contains(static_cast<BS>(i))) letters += kLetters[i];
  return letters;
}

// ---- LaTeX ----

std::u16string ClassicBoxBackground(const TMathAtom& ABox, std::u16string AMarks, TMathStringList& ADefines) {
  ADefines.Add(u"\\newcommand{\\boxbackground}[2]{\\colorbox{#1}{\\(#2\\)}}");
  return u"\\boxbackground{" + ColorToLatex(ABox.Background(), true, TLatexCompartibleMode::lcmClassic, &ADefines) +
         u"}" + std::move(AMarks);
}

bool ClassicBackgroundTakesScripts(const TMathAtom& AAtom) {
  const auto* box = AsKind<TMathBoxedAtom>(&AAtom);
  return box != nullptr && !box->ParentBackground() && box->Background() != clNone && box->HavePostScripts() &&
         !box->HavePreScripts() && box->LineColorAsTextColor() && ClassicBackgroundBoxFits(AAtom);
}

bool FramesOwnBackground(const TMathAtom& AAtom, TLatexCompartibleMode AMode) {
  const auto* box = AsKind<TMathBoxedAtom>(&AAtom);
  if (box == nullptr || box->ParentBackground() || box->Background() == clNone || box->HaveScripts()) return false;
  switch (AMode) {
    case TLatexCompartibleMode::lcmClassic:
      // \fcolorbox at any depth; the document's \boxbackground as deep as a background box.
      return (box->Sides() == kBoxSides && !box->LineColorAsTextColor()) || ClassicBackgroundBoxFits(AAtom);
    case TLatexCompartibleMode::lcmMathJax: return true;
    default: return false;
  }
}

std::u16string TMathBoxedAtom::BaseToLatex(bool NeedGroupBraces, TLatexCompartibleMode CompartibleMode,
                                           TMathStringList& Defines, TMathStringList& Packages) const {
  using M = TLatexCompartibleMode;
  const std::u16string base = AtomToLatexGroup(FBase.get(), CompartibleMode, Defines, Packages);
  const bool plainBox = FSides == kBoxSides;
  std::u16string s;
  switch (CompartibleMode) {
    case M::lcmNative: {
      s = u"\\boxed";
      if (!plainBox) s += u"[" + BoxedLetters(FSides) + u"]";
      s += base;
      break;
    }
    case M::lcmClassic: {
      const bool background = FramesOwnBackground(*this, CompartibleMode);
      if (background && plainBox && !FLineColorAsTextColor) {
        // \fcolorbox sets its argument as text: the math goes into an inline math switch.
        s = u"\\fcolorbox{" + ColorToLatex(FLineColor, false, CompartibleMode, &Defines) + u"}{" +
            ColorToLatex(Background(), true, CompartibleMode, &Defines) + u"}{\\(" + RemoveOuterBraces(base) + u"\\)}";
        break;
      }
      if (FLineColorAsTextColor && plainBox) {
        s = u"\\boxed" + base;
        if (background) s = ClassicBoxBackground(*this, u"{" + s + u"}", Defines);
        break;
      }
      s = FLineColorAsTextColor ? base
                                : u"{\\color{" + ColorToLatex(GetColor(), false, CompartibleMode, &Defines) + u"}" +
                                      base + u"}";
      s = ClassicMarksAround(FSides, s, Defines, Packages);
      // The background right around the marks, inside the lines' colour.
      if (background) s = ClassicBoxBackground(*this, std::move(s), Defines);
      if (!FLineColorAsTextColor)
        s = u"{\\color{" + ColorToLatex(FLineColor, false, CompartibleMode, &Defines) + u"} " + s + u"}";
      else if (background)
        s = u"{" + s + u"}";
      // The marks and each colour are a group of their own: the outermost is the box's group, so
      // that the box read back is written as the same text.
      return s;
    }
    case M::lcmMathJax: {
      const bool background = FramesOwnBackground(*this, CompartibleMode);
      if (FLineColorAsTextColor && plainBox && !background) {
        s = u"\\boxed" + base;
        break;
      }
      s = u"\\enclose{" + Join(BoxedNotations(FSides), u',') + u"}";
      const std::u16string backgroundAttribute = u"mathbackground=" + ColorToMathML(Background(), true);
      if (FLineColorAsTextColor) {
        if (background) s += u"[" + backgroundAttribute + u"]";
        s += base;
        break;
      }
      // A box as the base stands without a group of its own (one it would be alone in): boxes
      // with lines of their own colour nest a level each, as the boxes do.
      s += u"[mathcolor=" + ColorToMathML(FLineColor, false) + (background ? u"," + backgroundAttribute : u"") +
           u"]{\\color{" + ColorToLatex(GetColor(), false, CompartibleMode, &Defines) + u"} " +
           (background || AsKind<TMathBoxedAtom>(FBase.get()) != nullptr ? RemoveOuterBraces(base) : base) + u"}";
      break;
    }
  }
  if (NeedGroupBraces) s = u"{" + s + u"}";
  return s;
}

// ---- MathML ----

std::u16string TMathBoxedAtom::BaseToMathML(bool, TMathMLWriter& AWriter, bool AWithHref) const {
  const std::u16string href = MathMLHrefAttrIf(*this, AWithHref);
  const std::u16string base = AtomToMathMLGroup(FBase.get(), false, AWriter);
  const std::vector<std::u16string_view> notations = BoxedNotations(FSides);
  std::u16string open = u"<menclose notation=\"" + Join(notations, u' ') + u"\"";
  std::u16string cssOpen, cssClose;
  if (!AWriter.Office()) {
    // The same lines as CSS, for renderers that draw no enclosure.
    const bool round = FSides.Contains(BS::bsCircle) || FSides.Contains(BS::bsRoundBox);
    // The angle stands on a line at the bottom, the division sign hangs from a bar at the top.
    const bool phasor = FSides.Contains(BS::bsPhasorAngle), longdiv = FSides.Contains(BS::bsLongdiv);
    auto drawn = [&](BS ASide) {
      return FSides.Contains(ASide) || (phasor && ASide == BS::bsBottom) || (longdiv && ASide == BS::bsTop);
    };
    auto line = [&](BS ASide) { return round || drawn(ASide) ? u"solid"sv : std::u16string_view(); };
    std::u16string style;
    AppendMathMLBorderStyle(style, {line(BS::bsLeft), line(BS::bsRight), line(BS::bsTop), line(BS::bsBottom),
                                    FSides.Contains(BS::bsCircle)     ? u"50%"sv
                                    : FSides.Contains(BS::bsRoundBox) ? u"0.3em"sv
                                                                      : std::u16string_view()});
    const bool bordered = !style.empty();
    // The layout gives a diagonal strike room all around the base, as it gives a round box.
    const bool diagonal =
        FSides.Contains(BS::bsStrikeBLTR) || FSides.Contains(BS::bsStrikeTLBR) || FSides.Contains(BS::bsArrowBLTR);
    AppendStrikeStyle(style, FSides);
    if (diagonal && !bordered) {
      // The gap and the rule thickness a border would take.
      style += u"; padding: 0.18em"sv;
    } else if (bordered) {
      // The lines keep the box's gap from the base, as the layout draws them: the gap of the
      // usual math fonts, three rule thicknesses.
      constexpr std::u16string_view kGap = u"0.12em";
      if (round || diagonal ||
          (drawn(BS::bsLeft) && drawn(BS::bsRight) && drawn(BS::bsTop) && drawn(BS::bsBottom))) {
        style += u"; padding: "sv;
        style += kGap;
      } else {
        auto pad = [&](BS ASide, std::u16string_view AProperty) {
          // The signs pad the left side by their own width below.
          if (!drawn(ASide) || (ASide == BS::bsLeft && (phasor || longdiv))) return;
          style += u"; "sv;
          style += AProperty;
          style += kGap;
        };
        pad(BS::bsLeft, u"padding-left: ");
        pad(BS::bsRight, u"padding-right: ");
        pad(BS::bsTop, u"padding-top: ");
        pad(BS::bsBottom, u"padding-bottom: ");
      }
    }
    // The signs stand left of the base, the division sign's arc reaching down below it.
    if (phasor || longdiv) {
      style += u"; padding-left: "sv;
      style += phasor ? kPhasorPadding : kLongdivPadding;
      if (longdiv && style.find(u"padding: "sv) == std::u16string::npos && !drawn(BS::bsBottom))
        style += u"; padding-bottom: 0.12em"sv;
    }
    if (!style.empty()) {
      // Renderers that draw the enclosure draw the CSS lines too: the notation keeps only
      // what CSS cannot draw, and a private attribute keeps the whole of it for our reader.
      std::vector<std::u16string_view> rest;
      for (std::u16string_view word : notations)
        if (!IsCssDrawnNotation(word)) rest.push_back(word);
      open = u"<menclose notation=\"" + Join(rest, u' ') + u"\" fml-notation=\"" + Join(notations, u' ') + u"\"";
      // The lines and gaps stand on a padded row of no size of its own inside the enclosure:
      // a renderer that draws the enclosure by its notation leaves the CSS of the enclosure
      // itself out of its sizes (a fraction's bar or a root's sign would meet the lines).
      cssOpen = u"<mpadded style=\"" + style + u"\">";
      cssClose = u"</mpadded>";
    }
  }
  open += href + u">";
  if (FLineColorAsTextColor) return open + cssOpen + base + cssClose + u"</menclose>";
  return u"<mstyle mathcolor=\"" + ColorToMathML(FLineColor, false) + u"\">" + open + cssOpen + u"<mstyle mathcolor=\"" +
         ColorToMathML(GetColor(), false) + u"\">" + base + u"</mstyle>" + cssClose + u"</menclose></mstyle>";
}

// ---- OMML ----

FORMULANT_ATOM_OMML_WRITER_FROM_APPENDER(TMathBoxedAtom)

void TMathBoxedAtom::AppendBaseOMML(std::u16string& AOut, TOMMLWriter& AOMML, const TOMMLRunProperties& ARun,
                                    std::u16string_view ADefaultFontname, int32_t AFontsizeDouble, bool ATopAtom,
                                    bool AOmitWordRunProperties) const {
  auto any = [this](std::initializer_list<BS> AMarks) {
    for (BS mark : AMarks)
      if (FSides.Contains(mark)) return true;
    return false;
  };
  AOut += u"<m:borderBox><m:borderBoxPr>"sv;
  if (!any({BS::bsTop, BS::bsLongdiv, BS::bsCircle, BS::bsRoundBox})) AOut += u"<m:hideTop m:val=\"1\"/>"sv;
  if (!any({BS::bsBottom, BS::bsPhasorAngle, BS::bsCircle, BS::bsRoundBox})) AOut += u"<m:hideBot m:val=\"1\"/>"sv;
  if (!any({BS::bsLeft, BS::bsCircle, BS::bsRoundBox})) AOut += u"<m:hideLeft m:val=\"1\"/>"sv;
  if (!any({BS::bsRight, BS::bsCircle, BS::bsRoundBox})) AOut += u"<m:hideRight m:val=\"1\"/>"sv;
  if (any({BS::bsStrikeH})) AOut += u"<m:strikeH m:val=\"1\"/>"sv;
  if (any({BS::bsStrikeV})) AOut += u"<m:strikeV m:val=\"1\"/>"sv;
  if (any({BS::bsStrikeBLTR, BS::bsArrowBLTR})) AOut += u"<m:strikeBLTR m:val=\"1\"/>"sv;
  if (any({BS::bsStrikeTLBR})) AOut += u"<m:strikeTLBR m:val=\"1\"/>"sv;
  // The box's lines are drawn in the colour of its control properties: a line colour of its
  // own is written there.
  if (!AOmitWordRunProperties) {
    TOMMLRunProperties lines = ARun;
    if (!FLineColorAsTextColor) {
      lines.ParentColor = false;
      lines.Color = FLineColor;
    }
    AppendOMMLCtrlPr(AOut, AOMML, lines, ATopAtom, ADefaultFontname, AFontsizeDouble);
  }
  AOut += u"</m:borderBoxPr><m:e>"sv;
  // The box stands in the row: its content keeps the size the runs around it carry.
  if (FBase) FBase->AppendOMML(AOut, AOMML, true, ATopAtom, ADefaultFontname, AFontsizeDouble);
  AOut += u"</m:e></m:borderBox>"sv;
}

}  // namespace formulant
