// The OMML run that an atom kind without a body writer of its own writes for its base.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "atoms/core/export_types.h"
#include "atoms/core/omml_empty_arguments.h"
#include "atoms/core/omml_writer_context.h"
#include "foundations/text/utf16.h"

namespace formulant {

class TMathAtom;

// The one run of AAtom's base appended to AOut: its text (escaped), its break and align mark;
// nothing when it has none of them. AOmitWordRunProperties leaves out plain word-processing run
// properties (a base inside a script structure, whose control properties carry them); a run
// with a colour, shading or size of its own keeps them.
void AppendOMMLBaseRun(std::u16string& AOut, TOMMLWriter& AOMML, const TMathAtom& AAtom, const TOMMLRunProperties& ARun,
                       std::u16string_view ADefaultFontname, int32_t AFontsizeDouble, bool ATopAtom,
                       bool AOmitWordRunProperties);

// A run's opening, "<m:r>" with the math run properties and, unless AOmitWordRunProperties
// and they are plain, the word-processing run properties: what AppendOMMLMathRunProperties and
// AppendWordRunProperties write after "<m:r>". A run without a look of its own is written
// from texts kept for the last font and size.
void AppendOMMLRunStart(std::u16string& AOut, TOMMLWriter& AOMML, const TOMMLRunProperties& ARun, bool ABreak,
                        int32_t AAlignAt, bool AAlignPoint, bool AOmitWordRunProperties, bool ATopAtom,
                        std::u16string_view AFontname, int32_t AFontsizeDouble);
// A run's text element (as AppendOMMLTextElement writes it) and "</m:r>"; a short text is
// escaped on the stack and appended at once.
void AppendOMMLRunEnd(std::u16string& AOut, std::u16string_view AText);

// The part ATag ("sub" or "sup") of a pre-script structure around AScript, the text of a
// script, or around the run of an empty argument when there is no script: an office suite
// reads an empty part as a missing operand and draws its placeholder there.
inline std::u16string OMMLPreScriptPart(std::u16string_view ATag, std::u16string_view AScript) {
  std::u16string s;
  s.reserve(AScript.size() + kOMMLEmptyArgumentRun.size() + 2 * ATag.size() + 8);
  s += u"<m:";
  s += ATag;
  s += u'>';
  s += AScript.empty() ? kOMMLEmptyArgumentRun : AScript;
  s += u"</m:";
  s += ATag;
  s += u'>';
  return s;
}

// The run text of one code point: nothing for 0, else the character (U+FFFD for a surrogate or
// a value past U+10FFFF); a character of the Basic Multilingual Plane is made at once.
inline std::u16string OMMLCodePointText(uint32_t ACode) {
  if (ACode == 0) return {};
  if (ACode < 0xD800 || (ACode >= 0xE000 && ACode < 0x10000)) return std::u16string(1, static_cast<char16_t>(ACode));
  return UCS4ToString(ACode);
}

// The body writer of a kind that declares FORMULANT_ATOM_OMML_APPENDER for its base run alone
// (the run written straight into the caller's text instead of a text of its own).
#define FORMULANT_ATOM_OMML_BASE_RUN_APPENDER(AKind)                                                                  \
  void AKind::AppendBaseOMML(std::u16string& AOut, TOMMLWriter& AOMML, const TOMMLRunProperties& ARun,                \
                             std::u16string_view ADefaultFontname, int32_t AFontsizeDouble, bool ATopAtom,            \
                             bool AOmitWordRunProperties) const {                                                     \
    AppendOMMLBaseRun(AOut, AOMML, *this, ARun, ADefaultFontname, AFontsizeDouble, ATopAtom, AOmitWordRunProperties); \
  }

// The body writer of a kind that declares FORMULANT_ATOM_OMML_APPENDER: the text its appender
// writes.
#define FORMULANT_ATOM_OMML_WRITER_FROM_APPENDER(AKind)                                                          \
  std::u16string AKind::BaseToOMML(TOMMLWriter& AOMML, const TOMMLRunProperties& ARun,                           \
                                   std::u16string_view ADefaultFontname, int32_t AFontsizeDouble, bool ATopAtom, \
                                   bool AOmitWordRunProperties) const {                                          \
    std::u16string s;                                                                                            \
    AppendBaseOMML(s, AOMML, ARun, ADefaultFontname, AFontsizeDouble, ATopAtom, AOmitWordRunProperties);         \
    return s;                                                                                                    \
  }

}  // namespace formulant
