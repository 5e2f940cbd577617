// The LaTeX reader's checks without exceptions: each twin runs the raising operation itself
// and hands back the message and position of its first error, so that a check and a reading
// can never disagree about a text.
#include <string>

#include "formats/latex/latex_chars.h"
#include "formats/latex/latex_function.h"
#include "formats/latex/latex_group.h"
#include "formats/latex/latex_parser_exception.h"

namespace formulant {

namespace {

using enum TMathFunctionType;

// Runs `step`; an EMathParserException becomes false with its message and position.
template <typename Step>
bool Sink(std::u16string& error, int32_t& position, Step&& step) {
  error.clear();
  try {
    step();
    return true;
  } catch (const EMathParserException& e) {
    error = e.Message();
    position = e.Position();
    return false;
  }
}

const TParserFunction* AsInfix(const std::unique_ptr<TParserLexem>& item) {
  return item->IsInfix() ? static_cast<const TParserFunction*>(item.get()) : nullptr;
}

enum TInfix : int32_t {
  kAbove, kAboveWithDelims, kAtop, kAtopWithDelims, kOver, kOverWithDelims, kChoose, kBrace, kBrack,
  kBuildRel, kRoot, kOf,
};

}  // namespace

bool TParserGroup::CheckSyntax(std::u16string_view expression, int32_t groupStart, std::u16string& error,
                               int32_t& position) const {
  return Sink(error, position, [&] {
    TParserGroup probe(nullptr, groupStart);
    probe.FReplaceEnitities = FReplaceEnitities;
    probe.FTexStyleNumberParse = FTexStyleNumberParse;
    probe.FCheckOnly = true;
    ParseExpression(expression, &probe);
  });
}

bool TParserGroup::CheckStringExpression(std::u16string_view expression, int32_t expressionPosition,
                                         std::u16string& error, int32_t& position) {
  return Sink(error, position, [&] { ParseStringExpression(this, expression, expressionPosition); });
}

bool TParserGroup::CheckStyleExpression(std::u16string_view expression, int32_t expressionPosition,
                                        std::u16string& error, int32_t& position) {
  return Sink(error, position, [&] { ParseStyleExpression(this, expression, expressionPosition); });
}

bool TParserGroup::ChecInfixOperations(std::u16string& error, int32_t& position) const {
  return Sink(error, position, [&] {
    size_t index = FItems.size();
    size_t count = 0;
    for (size_t k = 0; k < FItems.size(); ++k) {
      if (AsInfix(FItems[k]) == nullptr) continue;
      if (index == FItems.size()) index = k;
      ++count;
    }
    if (index == FItems.size()) return;
    const TParserFunction* infix = AsInfix(FItems[index]);
    const int32_t ordinal = infix->OrdValue();
    const int32_t firstPosition = FItems[0]->Position();
    if (ordinal == kRoot || ordinal == kBuildRel) {
      const int32_t partner = ordinal == kRoot ? kOf : kOver;
      if (FindInfixFunction(index + 1, partner) == FItems.size()) {
        throw EMathParserException::CreateErr(
            ordinal == kRoot ? TMathErrorId::meOfCommandForRootNotFound : TMathErrorId::meOverForBuildRelNotFound,
            infix->NameEndPosition());
      }
      if (count > 2) throw EMathParserException::CreateErr(TMathErrorId::meOnlyOneInfixInGroup, firstPosition);
      return;
    }
    if (ordinal == kOf) throw EMathParserException::CreateErr(TMathErrorId::meOfFuncWithoutRoot, infix->NameEndPosition());
    if ((ordinal == kAboveWithDelims || ordinal == kAtopWithDelims || ordinal == kOverWithDelims) &&
        (infix->Delim1() != u"." || infix->Delim2() != u".")) {
      for (const std::u16string* delimiter : {&infix->Delim1(), &infix->Delim2()}) {
        if (delimiter->empty() || !TParserChar::IsBackSlash((*delimiter)[0])) continue;
        int32_t end = 2;
        TParserGroup scratch(nullptr, 0);
        auto entity = TParserFunction::ParseEntity(&scratch, *delimiter, 2, end, infix->Position());
        entity->ParseEntityInline();
      }
    }
    if (count > 1) throw EMathParserException::CreateErr(TMathErrorId::meOnlyOneInfixInGroup, firstPosition);
  });
}

bool TParserFunction::TryParseFunction(const TParserText& s, const TMathFunctionTypes& allowed, int32_t start,
                                       int32_t& end, TParserFunction* function, std::u16string& error,
                                       int32_t& position) {
  return Sink(error, position, [&] { ParseFunction(s, allowed, start, end, function); });
}

bool TParserFunction::TryParseInline(std::u16string& error, int32_t& position) {
  return Sink(error, position, [&] { ParseInline(); });
}

bool TParserFunction::TryParseEntityInline(std::u16string& error, int32_t& position) {
  return Sink(error, position, [&] { ParseEntityInline(); });
}

bool TParserFunction::TryAddDimension(std::u16string_view text, int32_t textPosition, bool allowRelative,
                                      bool allowSizeEntity, bool processDefault, std::u16string& error,
                                      int32_t& position) {
  return Sink(error, position, [&] {
    FSizes.push_back(ReadDimension(text, textPosition, allowRelative, allowSizeEntity, processDefault));
  });
}

bool TParserFunction::TryExpandMacroText(std::u16string_view definition, std::u16string& text, std::u16string& error,
                                         int32_t& position) {
  return Sink(error, position, [&] { text = ExpandMacroText(definition); });
}

}  // namespace formulant
