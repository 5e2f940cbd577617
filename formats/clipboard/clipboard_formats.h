// The clipboard formats that the editor and the equation object exchange formulas in, the
// copy and paste choices both programs offer, and the LaTeX reading options every parser
// they make receives.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>
#include <string_view>

#include "foundations/core/flag_set.h"
#include "formats/latex/latex_parser.h"

namespace formulant {

// The registered formats, in the order they are registered.
enum class TClipboardFormat : uint8_t {
  cfMathML,
  cfMathMLPresentation,
  cfMathEquation,  // the native stream
  cfSVG,
};

inline constexpr std::u16string_view kClipboardFormatMathML = u"MathML";
inline constexpr std::u16string_view kClipboardFormatMathMLPresentation = u"MathML Presentation";
inline constexpr std::u16string_view kClipboardFormatMathEquation = u"Velmora Math Equation";
inline constexpr std::u16string_view kClipboardFormatSVG = u"image/svg+xml";

// The standard media types other programs offer the MathML flavours under.
inline constexpr std::u16string_view kMimeMathML = u"application/mathml+xml";
inline constexpr std::u16string_view kMimeMathMLPresentation = u"application/mathml-presentation+xml";

enum class TMathCopyFormat : uint8_t { mcfText, mcfNative, mcfMathML, mcfBitmap, mcfSVG };
using TMathCopyFormats = TFlagSet<TMathCopyFormat, 5>;

// What the text format of a copy holds.
enum class TMathTextCopyFormat : uint8_t {
  mtcfNone,
  mtcfText,
  mtcfLatexNative,
  mtcfLatexClassic,
  mtcfLatexMathJax,
  mtcfMathMLClassic,
  mtcfMathMLOffice,
};

// How pasted text is read.
enum class TMathTextPasteFormat : uint8_t { mtpfNone, mtpfAutoDetect, mtpfText, mtpfLatex, mtpfMathML };

// The options of every LaTeX reader that the editor, its template cache, the symbol grids
// and the equation object make. Fixed for the life of the program.
inline constexpr bool LatexReplaceEntities = true;
inline constexpr bool LatexTexStyleNumberParse = false;
inline constexpr TLatexReadOptions LatexReadOptions() { return {LatexReplaceEntities, LatexTexStyleNumberParse}; }

// A format's identifier; 0 is no format.
using TClipboardFormatId = uint32_t;

// The registered format names and their identifiers. The four formats are registered when
// the registry is first used, in their order; registering a known name again answers its
// identifier. Names compare without regard to ASCII case, and the media type aliases give
// the identifier of the format they stand for.
class TClipboardFormatRegistry {
 public:
  // The program's registry, made on first use.
  static TClipboardFormatRegistry& Instance();

  TClipboardFormatRegistry();
  // The identifier of the name, registering it when it is new; 0 for an empty name.
  TClipboardFormatId Register(std::u16string_view AName);
  // The identifier of a known name or alias; 0 when unknown.
  TClipboardFormatId Find(std::u16string_view AName) const;
  TClipboardFormatId Id(TClipboardFormat AFormat) const;
  // The registered name of an identifier; empty when unknown.
  std::u16string_view Name(TClipboardFormatId AId) const;

 private:
  std::vector<std::u16string> FNames;  // identifier - 1 -> name
};

// The format's registered name.
std::u16string_view ClipboardFormatName(TClipboardFormat AFormat);
// The names a format may stand under on a clipboard: its registered name first, then its
// media type alias where it has one.
std::span<const std::u16string_view> ClipboardFormatNames(TClipboardFormat AFormat);
// The format a name or alias stands for (ASCII case ignored); false for other names.
bool FindClipboardFormat(std::u16string_view AName, TClipboardFormat& AFormat);

}  // namespace formulant
