// The OMML run that an atom kind without a body writer of its own writes for its base.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "atoms/core/export_types.h"

namespace formulant {

class TMathAtom;

// The one run of AAtom's base appended to AOut: its text (escaped), its break and align mark;
// nothing when it has none of them. AOmitWordRunProperties leaves out the word-processing run
// properties (a base inside a script structure, whose control properties carry them).
void AppendOMMLBaseRun(std::u16string& AOut, const TMathAtom& AAtom, const TOMMLRunProperties& ARun,
                       std::u16string_view ADefaultFontname, int32_t AFontsizeDouble, bool ATopAtom,
                       bool AOmitWordRunProperties);

// The body writer of a kind that declares FORMULANT_ATOM_OMML_APPENDER for its base run alone
// (the run written straight into the caller's text instead of a text of its own).
#define FORMULANT_ATOM_OMML_BASE_RUN_APPENDER(AKind)                                                              \
  void AKind::AppendBaseOMML(std::u16string& AOut, TOMMLDocumentWriterHelper*, const TOMMLRunProperties& ARun,    \
                             std::u16string_view ADefaultFontname, int32_t AFontsizeDouble, bool ATopAtom,        \
                             bool AOmitWordRunProperties) const {                                                 \
    AppendOMMLBaseRun(AOut, *this, ARun, ADefaultFontname, AFontsizeDouble, ATopAtom, AOmitWordRunProperties);   \
  }

}  // namespace formulant
