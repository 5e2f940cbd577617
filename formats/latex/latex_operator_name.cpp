// Reading the operand of \operatorname: the alphabet commands around the name, then the name.
#include "formats/latex/latex_operator_name.h"

#include <cstdint>

#include "formats/latex/latex_chars.h"
#include "formats/latex/latex_dialect_boxes.h"
#include "formats/latex/latex_function_rules.h"

namespace formulant {

namespace {

// The index after the blanks from `at`.
size_t SkipBlanks(std::u16string_view AText, size_t AAt) {
  while (AAt < AText.size() && TParserChar::IsWhiteSpaceOrControl(AText[AAt])) ++AAt;
  return AAt;
}

// The text between the brace at `AAt` and its closing twin; `AEnd` just after that brace.
// False when no brace group starts there.
bool BracedAt(std::u16string_view AText, size_t AAt, std::u16string_view& AInside, size_t& AEnd) {
  if (AAt >= AText.size() || !TParserChar::IsGroupStart(AText[AAt])) return false;
  bool found = false;
  int32_t end = static_cast<int32_t>(AAt);
  TParserChar::ScanLineForGroupEnd(AText, static_cast<int32_t>(AAt) + 1, end, found);
  if (!found) return false;
  AEnd = static_cast<size_t>(end);
  AInside = AText.substr(AAt + 1, AEnd - AAt - 2);
  return true;
}

// The argument of a command whose name ends at `AAt`, when it is a brace group with nothing
// but blanks after it.
bool LastArgument(std::u16string_view AText, size_t AAt, std::u16string_view& AInside) {
  size_t end = 0;
  return BracedAt(AText, SkipBlanks(AText, AAt), AInside, end) && SkipBlanks(AText, end) == AText.size();
}

// \mmlToken{element}[attributes]{text} from `AAt` (just after the command's name) to the end
// of the text, as the native alphabet command and text it stands for.
bool MmlTokenToEnd(std::u16string_view AText, size_t AAt, std::u16string& ANative) {
  std::u16string_view element, attributes, text;
  size_t at = 0;
  if (!BracedAt(AText, SkipBlanks(AText, AAt), element, at)) return false;
  at = SkipBlanks(AText, at);
  if (at < AText.size() && TParserChar::IsOptionStart(AText[at])) {
    bool found = false;
    int32_t end = static_cast<int32_t>(at);
    TParserChar::ScanLineForOptionEnd(AText, static_cast<int32_t>(at) + 1, end, found);
    if (!found) return false;
    attributes = AText.substr(at + 1, static_cast<size_t>(end) - at - 2);
    at = static_cast<size_t>(end);
  }
  if (!LastArgument(AText, at, text)) return false;
  ANative = MmlTokenAsNative(attributes, text);
  return true;
}

}  // namespace

TOperatorNameStyles PeelOperatorNameStyles(std::u16string_view AOperand) {
  TOperatorNameStyles out;
  out.Name = AOperand;
  // Each step takes one command (or group) off the text, or leaves the loop: the text
  // shrinks but where \mmlToken becomes its native command, which the next step takes off.
  for (;;) {
    // The name inside keeps its blanks: a name may begin or end with a space.
    const std::u16string_view text = std::u16string_view(out.Name).substr(SkipBlanks(out.Name, 0));
    std::u16string_view inside;
    if (LastArgument(text, 0, inside)) {
      out.Name = std::u16string(inside);
      continue;
    }
    if (text.size() < 2 || !TParserChar::IsBackSlash(text[0]) || !TParserChar::IsLatin(text[1])) break;
    size_t nameEnd = 1;
    while (nameEnd < text.size() && TParserChar::IsLatin(text[nameEnd])) ++nameEnd;
    TFunctionRules rules;
    int32_t ordinal = 0;
    const TMathFunctionType kind = GetFunctionRules(text.substr(1, nameEnd - 1), rules, ordinal);
    if (kind == TMathFunctionType::mftWriteStyle && ordinal >= 0 && LastArgument(text, nameEnd, inside)) {
      out.Styles.push_back({static_cast<TMathVariant>(ordinal), true});
      out.Name = std::u16string(inside);
    } else if (kind == TMathFunctionType::mftSetTextStyle) {
      out.Styles.push_back({static_cast<TMathVariant>(ordinal), false});
      out.Name = std::u16string(text.substr(SkipBlanks(text, nameEnd)));
    } else if (std::u16string native; kind == TMathFunctionType::mftEnclose &&
                                      ordinal == static_cast<int32_t>(TDialectCommand::dkMmlToken) &&
                                      MmlTokenToEnd(text, nameEnd, native)) {
      out.Name = std::move(native);
    } else {
      break;
    }
  }
  return out;
}

std::unique_ptr<TMathFuncOpAtom> OperatorNameAtom(std::u16string_view AOperand, bool AStarred) {
  const TOperatorNameStyles styles = PeelOperatorNameStyles(AOperand);
  // The name is text as the writers escape it: "\\" is one backslash.
  const std::u16string name = TParserChar::DecodeOperatorName(styles.Name);
  std::unique_ptr<TMathFuncOpAtom> atom;
  if (const TMathOperator known = FindMathOperatorDrawnAs(name); known != TMathOperator::moUserDefined) {
    atom = TMathFuncOpAtom::CreateAtom(nullptr, known, {});
    if (atom->HasDefaultLimits() != AStarred) atom.reset();
  }
  if (atom == nullptr) {
    atom = TMathFuncOpAtom::CreateAtom(nullptr, TMathOperator::moUserDefined, name);
    if (AStarred) atom->SetLimits(TMathLimitsPosition::mlpOver);
  }
  // The innermost command first, as the reader gives a formula the alphabets around it.
  for (auto style = styles.Styles.rbegin(); style != styles.Styles.rend(); ++style)
    if (style->Variant != TMathVariant::mvDefault) atom->TrySetVariant(style->Variant, style->Combine);
  return atom;
}

}  // namespace formulant
