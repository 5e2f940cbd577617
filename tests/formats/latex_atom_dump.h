// A compact text of an atom tree for the LaTeX reader's tests: the kind's tag, the fields
// that tell one reading from another, the children, then the atom's own look and scripts.
//
//   x^2       lst[alp(x)^num(2)]
//   \frac12   frc<0>{num(1)|num(2)}   (with TexStyleNumberParse)
#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "atoms/kinds/accent/accent.h"
#include "atoms/kinds/bar/bar.h"
#include "atoms/kinds/base_atom/base_atom.h"
#include "atoms/kinds/boxed/boxed.h"
#include "atoms/kinds/char_atoms/char_atoms.h"
#include "atoms/kinds/choice/choice.h"
#include "atoms/kinds/class_atoms/class_atoms.h"
#include "atoms/kinds/fenced/fenced.h"
#include "atoms/kinds/fraction/fraction.h"
#include "atoms/kinds/function/function.h"
#include "atoms/kinds/kern/kern.h"
#include "atoms/list/math_list.h"
#include "atoms/kinds/matrix/matrix.h"
#include "atoms/kinds/operator/operator.h"
#include "atoms/kinds/placeholder/placeholder.h"
#include "atoms/kinds/radical/radical.h"
#include "atoms/kinds/rule/rule.h"
#include "atoms/kinds/set_atom/set_atom.h"
#include "atoms/kinds/shift_atoms/shift_atoms.h"
#include "atoms/kinds/space/space.h"
#include "atoms/kinds/stretch_stack/stretch_stack.h"
#include "atoms/kinds/text/text.h"
#include "atoms/kinds/toggle/toggle.h"
#include "foundations/text/unicode.h"

namespace formulant::test {

// Printable ASCII above the space stands as itself; the space, DEL and everything beyond are
// written as U+ with at least four hex digits, so 0x2212 gives "U+2212" and 0x1D400 gives
// "U+1D400". No blank of a character's own can then be mistaken for the blank between two items.
inline std::string CodeText(uint32_t c) {
  if (c >= 0x21 && c < 0x7F) return std::string(1, static_cast<char>(c));
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", c);
  return buf;
}

inline std::string Int(int64_t v) { return std::to_string(v); }
// Enumerations are shown by ordinal, so inserting or reordering enumerators changes the dumps and
// the expected strings of the tests that hold them.
template <typename E>
std::string Ord(E e) {
  return std::to_string(static_cast<int>(e));
}

inline std::string SizeText(const TTeXSize& s) { return Utf16ToUtf8(s.ToLatex()); }

// Declared ahead because the dump is recursive: DumpBody reaches the children through DumpOpt and
// DumpItems, which come back to DumpAtom.
inline std::string DumpAtom(const TMathAtom* a);

// Canonical dumps compare trees that mean the same: a list of one item without a look of its
// own reads as that item (the list's look and scripts going to the item when it has none),
// so "x^{2}" and "x^2" read the same; the spaces a matrix derives at its cell boundaries and
// the matrix's producer (which a writer may choose afresh) are left out.
inline bool& CollapseSingleLists() {
  // One flag for the whole program, since the function is inline, and off at the start, so dumps
  // are literal unless a caller assigns true through the reference. It keeps its value until
  // assigned again, and nothing guards it against use from several threads.
  static bool collapse = false;
  return collapse;
}

// False for every atom while the flag is off. A space made by a command, or one that carries
// scripts, is kept even in canonical dumps. A null atom is not a space: the cast yields null and
// the test stops before the atom is used.
inline bool IsDerivedSpace(const TMathAtom* a) {
  auto* sp = dynamic_cast<const TMathSpaceAtom*>(a);
  return CollapseSingleLists() && sp != nullptr && !sp->CommandSpace() && !a->HaveScripts();
}

// The pointers are borrowed from the list and hold only while it lives unchanged. Null entries are
// kept, and later print as "-".
inline std::vector<const TMathAtom*> Significant(std::span<const std::unique_ptr<TMathAtom>> items) {
  std::vector<const TMathAtom*> r;
  for (const auto& item : items)
    if (!IsDerivedSpace(item.get())) r.push_back(item.get());
  return r;
}

// The "-" keeps a missing child's place between the bars, so a set without its lower part still
// shows three fields: "{alp(b)|alp(c)|-}".
inline std::string DumpOpt(const TMathAtom* a) { return a == nullptr ? "-" : DumpAtom(a); }

inline std::string DumpItems(std::span<const std::unique_ptr<TMathAtom>> all) {
  const std::vector<const TMathAtom*> items = Significant(all);
  std::string s;
  // The separator depends on the filtered items, so a space that was left out leaves no double
  // blank. An empty list gives an empty string, seen as "lst[]".
  for (size_t k = 0; k < items.size(); ++k) {
    if (k) s += ' ';
    s += DumpOpt(items[k]);
  }
  return s;
}

// Writes the tag, the fields and the children, but not the atom's own look or scripts, which
// DumpAtom adds. The first cast that matches returns, so a kind derived from another one tested
// here must be tested before it. The atom must not be null.
inline std::string DumpBody(const TMathAtom* a) {
  std::string tag = Utf16ToUtf8(a->GetClassTag());
  if (auto* l = dynamic_cast<const TMathAtomList*>(a)) return tag + "[" + DumpItems(l->List()) + "]";
  if (auto* x = dynamic_cast<const TMathAlphaAtom*>(a)) {
    // The variant appears only when it is not the default: "alp(x)" for a plain letter, "alp(x,3)"
    // for the same letter after \bf.
    const auto v = x->StoredVariant();
    return tag + "(" + CodeText(x->Value()) + (v == TMathVariant::mvDefault ? "" : "," + Ord(v)) + ")";
  }
  if (auto* n = dynamic_cast<const TMathNumberAtom*>(a)) {
    const auto v = n->StoredVariant();
    return tag + "(" + Utf16ToUtf8(n->Number()) + (v == TMathVariant::mvDefault ? "" : "," + Ord(v)) + ")";
  }
  if (auto* t = dynamic_cast<const TMathTextAtom*>(a))
    return tag + "(\"" + Utf16ToUtf8(t->Text()) + "\"," + Ord(t->StoredVariant()) + ")";
  if (auto* o = dynamic_cast<const TMathOperatorAtom*>(a)) {
    std::string sizing;
    if (o->DelimiterSize() != TDelimiterSizeType::dstNormal) {
      // The parts follow each other without separators. "\opsize{2em}(" gives ",d3s52em":
      // delimiter size 3, custom size 5, then the length 2em. The length is added only for
      // osCustom.
      sizing = ",d" + Ord(o->DelimiterSize());
      if (o->DelimiterSize() == TDelimiterSizeType::dstCustomSize)
        sizing += "s" + Ord(o->CustomSize()) + (o->CustomSize() == TOperatorSize::osCustom ? SizeText(o->CustomSizeEx()) : "");
    }
    // Both ordinals are written as soon as one of them is not automatic, so \nobreak gives ",b10":
    // type 1, style 0.
    if (o->BreakType() != TLineBreakType::lbtAuto || o->BreakStyle() != TLineBreakStyle::lbsAuto)
      sizing += ",b" + Ord(o->BreakType()) + Ord(o->BreakStyle());
    return tag + "(" + CodeText(o->OpOperator()) + "," + Ord(o->OperatorClass()) + sizing + ")";
  }
  if (auto* f = dynamic_cast<const TMathFuncOpAtom*>(a))
    return tag + "(" + Ord(f->FuncOperator()) + ",\"" + Utf16ToUtf8(f->GetBaseText()) + "\")";
  if (auto* sp = dynamic_cast<const TMathSpaceAtom*>(a))
    return tag + "(" + Ord(sp->SpaceType()) + "," + Int(sp->Size()) + ")";
  if (auto* k = dynamic_cast<const TMathKernAtom*>(a)) return tag + "(" + SizeText(k->Size()) + ")";
  if (auto* p = dynamic_cast<const TMathPlaceholderAtom*>(a)) return tag + "(" + Int(p->GetOptions().Bits()) + ")";
  if (auto* f = dynamic_cast<const TMathFracAtom*>(a))
    return tag + "<" + Ord(f->FractionType()) + (f->RuleThick().IsDefault() ? "" : "," + SizeText(f->RuleThick())) +
           ">{" + DumpOpt(f->Nominator()) + "|" + DumpOpt(f->Denominator()) + "}";
  if (auto* r = dynamic_cast<const TMathSqrtAtom*>(a)) {
    std::string shifts;
    if (!r->UpShift().IsZero() || !r->LeftShift().IsZero())
      shifts = "<" + SizeText(r->UpShift()) + "," + SizeText(r->LeftShift()) + ">";
    return tag + shifts + "{" + DumpOpt(r->Value()) + "|" + DumpOpt(r->Degree()) + "}";
  }
  if (auto* s = dynamic_cast<const TMathSetAtom*>(a))
    return tag + "{" + DumpOpt(s->GetOver()) + "|" + DumpOpt(s->GetBase()) + "|" + DumpOpt(s->GetUnder()) + "}";
  if (auto* s = dynamic_cast<const TMathStretchStackAtom*>(a))
    return tag + "(" + CodeText(s->StretchChar()) + "){" + DumpOpt(s->GetOver()) + "|" + DumpOpt(s->GetUnder()) + "}";
  if (auto* c = dynamic_cast<const TMathChoiceAtom*>(a))
    return tag + "{" + DumpOpt(c->DisplayAtom()) + "|" + DumpOpt(c->TextAtom()) + "|" + DumpOpt(c->ScriptAtom()) + "|" +
           DumpOpt(c->ScriptScriptAtom()) + "}";
  if (auto* t = dynamic_cast<const TMathToggleAtom*>(a))
    return tag + "<" + Int(t->Selection()) + ">[" + DumpItems(t->List()) + "]";
  // A side without a delimiter has code zero and prints as "0"; the separators are run together in
  // their stored order.
  if (auto* f = dynamic_cast<const TMathFencedAtom*>(a)) {
    std::string seps;
    for (uint32_t c : f->Separators()) seps += CodeText(c);
    return tag + "(" + (f->LeftDelimiter() ? CodeText(f->LeftDelimiter()) : "0") + "," +
           (f->RightDelimiter() ? CodeText(f->RightDelimiter()) : "0") + "," + Ord(f->SeparatorClass()) + "," + seps +
           ")[" + DumpItems(f->List()) + "]";
  }
  // The letter before the third length tells which one it is: "r" for the raise of a normal rule,
  // "d" for the depth of the other form. \rule{1em}{2pt} ends in "r0em", \Rule{1em}{2pt}{1pt} in
  // "d1pt".
  if (auto* r = dynamic_cast<const TMathRuleAtom*>(a))
    return tag + "(" + SizeText(r->Width()) + "," + SizeText(r->Height()) + "," +
           (r->NormalRule() ? "r" + SizeText(r->RaiseH()) : "d" + SizeText(r->Depth())) + (r->Visible() ? "" : ",inv") +
           ")";
  if (auto* m = dynamic_cast<const TMathMatrixAtom*>(a)) {
    // In canonical dumps the producer is blank but its comma stays, so the later fields keep their
    // places. The two delimiters stand side by side, "0" for none: a cases environment shows "{0".
    std::string s = tag + "<" + (CollapseSingleLists() ? "" : Ord(m->Producer())) + "," + (m->LeftDelimiter() ? CodeText(m->LeftDelimiter()) : "0") +
                    (m->RightDelimiter() ? CodeText(m->RightDelimiter()) : "0") + ",a" + Ord(m->DefAlign()) + "," +
                    "v" + Ord(m->VAlign()) + ",sc" + Ord(m->StyleConversion()) + (m->IsCases() ? ",cases" : "") +
                    (m->StrickColsDefinition() ? ",strict" : "") + ">";
    if (m->Columns().Count() > 0) {
      s += "(";
      // The alignment's ordinal picks its letter from "dlcr", so it must lie between 0 and 3; a
      // further alignment would need a letter of its own here. A column rule shows as a bar, so
      // {c|l} gives "(c|l)".
      for (const auto& def : m->Columns().Items()) s += def->IsLine() ? "|" : CodeText(u"dlcr"[static_cast<int>(def->Align())]);
      s += ")";
    }
    s += "[";
    bool first = true;
    for (const auto& entry : m->Rows()) {
      if (!first) s += " ; ";
      first = false;
      // The extra space belongs to the entry that follows the row break and is written before the
      // entry's kind is looked at, so a line can carry it as well as a row.
      if (!entry->ExtraSpace().IsDefault()) s += "+" + SizeText(entry->ExtraSpace()) + " ";
      // Rows and horizontal lines share one sequence, and IsLine decides which static cast is
      // valid. The line branch must therefore leave the loop body before the cast to a row.
      if (entry->IsLine()) {
        s += "-" + Ord(static_cast<const TMathMatrixLine*>(entry.get())->LineType());
        continue;
      }
      const auto* row = static_cast<const TMathMatrixRow*>(entry.get());
      if (row->RowAlign() != TAtomAlign::aaDefault) s += "R" + Ord(row->RowAlign()) + ":";
      for (int32_t k = 0; k < row->CellCount(); ++k) s += (k ? " & " : "") + DumpOpt(row->Cell(k));
    }
    return s + "]";
  }
  // Common branch for the kinds that wrap a single base. Each test below may overwrite "extra", so
  // if an atom matched two of them the later one would win. A wrapper that matches none prints
  // just its tag and base, as "vct{alp(x)}" does.
  if (auto* b = dynamic_cast<const TMathBaseAtom*>(a)) {
    std::string extra;
    if (auto* c = dynamic_cast<const TMathSpecialClassAtom*>(a)) extra = Ord(c->AtomClass());
    if (auto* c = dynamic_cast<const TMathBarAtom*>(a)) extra = Ord(c->BarType());
    if (auto* c = dynamic_cast<const TMathBoxedAtom*>(a)) extra = Int(c->Sides().Bits());
    if (auto* c = dynamic_cast<const TMathAccentAtom*>(a)) extra = CodeText(c->Accent()) + "," + Ord(c->Stretch());
    if (auto* c = dynamic_cast<const TMathPhantomAtom*>(a)) extra = Int(c->PhantomTypes().Bits());
    if (auto* c = dynamic_cast<const TMathSmashAtom*>(a)) extra = Ord(c->SmashType());
    if (auto* c = dynamic_cast<const TMathOverlapAtom*>(a)) extra = Ord(c->OverlapType());
    if (auto* c = dynamic_cast<const TMathRaiseLowerAtom*>(a)) extra = Ord(c->ShiftType()) + "," + SizeText(c->Shift());
    if (auto* c = dynamic_cast<const TMathMoveCommandAtom*>(a))
      extra = Ord(c->MoveType()) + "," + SizeText(c->MoveSize());
    if (auto* c = dynamic_cast<const TMathResizeBoxAtom*>(a))
      extra = SizeText(c->Width()) + "," + SizeText(c->Height()) + "," + SizeText(c->Depth()) + "," +
              SizeText(c->LSpace()) + "," + SizeText(c->VOffset());
    return tag + (extra.empty() ? "" : "<" + extra + ">") + "{" + DumpOpt(b->GetBase()) + "}";
  }
  // For the kinds no branch above has taken: the character code comes first, then the base text,
  // and the bare tag when there is neither.
  if (a->GetCharCode() != 0) return tag + "(" + CodeText(a->GetCharCode()) + ")";
  if (!a->GetBaseText().empty()) return tag + "(" + Utf16ToUtf8(a->GetBaseText()) + ")";
  return tag;
}

// The atom's own look: style, colours, font, size, variant, delimiter class, limits.
inline std::string DumpLook(const TMathAtom* a) {
  // Each part is added with a leading blank and only when the atom departs from its parent or the
  // default; the last line cuts the first blank and adds the braces. An atom without a look must
  // give an empty string, because TransparentItem and DumpAtom test for that.
  std::string s;
  if (!a->ParentStyle()) s += " style=" + Ord(a->Style());
  // Colours print as decimal numbers with red in the lowest byte: red is 255, and yellow is 255 +
  // 255 * 256 = 65535.
  if (!a->ParentColor()) s += " color=" + Int(a->Color());
  if (!a->ParentBackground()) s += " bg=" + Int(a->Background());
  if (!a->ParentFontname()) s += " font=" + Utf16ToUtf8(std::u16string(a->Fontname()));
  if (!a->DefaultSize()) s += " size=" + Ord(a->GetAtomSize());
  if (!a->ParentAlign()) s += " align=" + Ord(a->Align());
  if (a->GetDelimiterClass() != TDelimiterClass::dcNotDefine) s += " delim=" + Ord(a->GetDelimiterClass());
  if (a->Limits() != TMathLimitsPosition::mlpDefault) s += " limits=" + Ord(a->Limits());
  if (a->AlignScripts()) s += " alignscripts";
  if (!a->SamePreAlign()) s += " prealign";
  if (!a->GetHyperlink().empty()) s += " href=" + Utf16ToUtf8(a->GetHyperlink());
  if (!a->GetTooltip().empty()) s += " tip=" + Utf16ToUtf8(a->GetTooltip());
  if (a->GetTooltipMath() != nullptr) s += " tipmath=" + DumpAtom(a->GetTooltipMath());
  if (!a->GetStatusLine().empty()) s += " status=" + Utf16ToUtf8(a->GetStatusLine());
  return s.empty() ? "" : "{" + s.substr(1) + "}";
}

// A list standing for its one significant item.
inline const TMathAtom* TransparentItem(const TMathAtom* a) {
  // Null means the list must be printed as a list, which is the answer for every atom while the
  // flag is off.
  if (!CollapseSingleLists()) return nullptr;
  auto* l = dynamic_cast<const TMathAtomList*>(a);
  if (l == nullptr) return nullptr;
  const std::vector<const TMathAtom*> items = Significant(l->List());
  if (items.size() != 1 || items[0] == nullptr) return nullptr;
  // The merged text has room for one look, so two different ones keep the list visible; equal
  // looks, or a look on one side only, can be merged.
  if (!DumpLook(a).empty() && !DumpLook(items[0]).empty() && DumpLook(a) != DumpLook(items[0])) return nullptr;
  // Scripts on both levels cannot be merged either: a list with ^3 around an x^2 would lose one of
  // the two.
  if (a->HaveScripts() && items[0]->HaveScripts()) return nullptr;
  return items[0];
}

// The order is fixed, whatever order the source used, so "x_1^2" and "x^2_1" give the same text.
// Doubled signs mark the scripts that stand before the base.
inline std::string DumpScripts(const TMathAtom* a) {
  std::string s;
  if (a->GetPreSuperscript()) s += "^^" + DumpAtom(a->GetPreSuperscript());
  if (a->GetPreSubscript()) s += "__" + DumpAtom(a->GetPreSubscript());
  if (a->GetSuperscript()) s += "^" + DumpAtom(a->GetSuperscript());
  if (a->GetSubscript()) s += "_" + DumpAtom(a->GetSubscript());
  return s;
}

inline std::string DumpAtom(const TMathAtom* a) {
  if (a == nullptr) return "-";
  if (const TMathAtom* item = TransparentItem(a)) {
    // A bare list vanishes, and the recursion lets lists nested in one another vanish one by one.
    // For "x^{2}" the script's list around the number goes this way, leaving "alp(x)^num(2)".
    if (!a->HaveScripts() && DumpLook(a).empty()) return DumpAtom(item);
    // Here the list has a look or scripts to hand down. TransparentItem has ruled out a conflict,
    // so taking the item's own where it has them, and the list's otherwise, loses nothing: a list
    // with ^2 around x prints "alp(x)^num(2)".
    const std::string look = DumpLook(item).empty() ? DumpLook(a) : DumpLook(item);
    return DumpBody(item) + look + (item->HaveScripts() ? DumpScripts(item) : DumpScripts(a));
  }
  std::string s = DumpBody(a) + DumpLook(a);
  if (a->GetPreSuperscript()) s += "^^" + DumpAtom(a->GetPreSuperscript());
  if (a->GetPreSubscript()) s += "__" + DumpAtom(a->GetPreSubscript());
  if (a->GetSuperscript()) s += "^" + DumpAtom(a->GetSuperscript());
  if (a->GetSubscript()) s += "_" + DumpAtom(a->GetSubscript());
  return s;
}

}  // namespace formulant::test
