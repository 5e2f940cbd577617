// Named character references of MathML: the entity table, its lookup, and the textual pass
// that rewrites named references into numeric ones so that an XML parser without a DTD can
// read a MathML text that uses them.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace formulant {

// One named reference: the name without "&" and ";", and its replacement text as numeric
// character references.
struct TMathMLEntityRecord {
  std::u16string_view Entity;
  std::u16string_view Definition;
};

// The 2125 rows, unique names, sorted by UTF-16 code units (data in
// mathml_entities_table.cpp). Immutable, shared by every reader.
std::span<const TMathMLEntityRecord> MathMLEntityTable();

// The row whose name equals the given one exactly (case-sensitive), or null.
const TMathMLEntityRecord* FindMathMLEntity(std::u16string_view name);

// The text that stands for a row in a document: its definition, except that the doubly
// escaped definitions ("&#38;#38;", "&#38;#60;", "&#38;#x0003C;&#x020D2;") lose one level
// of escaping, so that "AMP" reads as "&", "LT" as "<" and "nvlt" as "<" with U+20D2.
std::u16string_view MathMLEntityReplacement(const TMathMLEntityRecord& entity);

// Rewrites every named reference "&name;" whose name is in the table into its numeric
// references. Left as they are: the five XML references amp, lt, gt, apos and quot (lower
// case), numeric references, names outside the table, and everything inside CDATA sections.
// A "&" with no ";" after it, or a CDATA section without its end, leaves the rest of the text
// unchanged. Runs in time linear in the length of the text.
void ReplaceEntities(std::u16string& document);

}  // namespace formulant
