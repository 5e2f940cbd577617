// The LaTeX reader's checks without exceptions: each twin runs the raising operation itself
// and hands back the message and position of its first error, so that a check and a reading
// can never disagree about a text.
#include <string>

#include "formats/latex/latex_function.h"
#include "formats/latex/latex_group.h"
#include "formats/latex/latex_parser_exception.h"

namespace formulant {

namespace {

// Runs `step`; an EMathParserException becomes false with its message and position.
template <typename Step>
bool Sink(std::u16string& error, int32_t& position, Step&& step) {
  // The error text is emptied before the step runs, so a success leaves it empty, while the
  // position is written on failure only and keeps the caller's value otherwise. Only
  // EMathParserException becomes false: an exception of another type, such as a failed allocation,
  // passes through to the caller. What the step changed before it threw is not undone here.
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

}  // namespace

// Parses into a throwaway group, which is how the check can be const: this group lends its two
// reading options and receives nothing. Both options must be copied, or the probe would read the
// text under other rules than this group does. An option added to the group that affects parsing
// has to be copied here too.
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

// Takes the scopes one by one and stops at the first error, since the exception leaves the whole
// loop. A scope without an infix command has nothing to check. Within a scope the fences are tried
// before the search for a further infix command, so when both are wrong the fence error is the one
// reported.
bool TParserGroup::ChecInfixOperations(std::u16string& error, int32_t& position) const {
  return Sink(error, position, [&] {
    for (const auto& [begin, end] : InfixScopes()) {
      const TInfixSite site = LocateInfix(begin, end);
      if (!site.Found()) continue;
      std::u16string left;
      std::u16string right;
      if (InfixFences(site, left, right)) {
        // The delimiters are built only for the errors they may raise; the scratch group takes
        // them and is dropped at the end of the block. Both are given the infix command's
        // position.
        TParserGroup scratch(nullptr, 0);
        FenceDelimiter(&scratch, left, site.Command->Position());
        FenceDelimiter(&scratch, right, site.Command->Position());
      }
      RaiseIfMoreInfix(site);
    }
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
  // The dimension is read before push_back can run, so a text that fails to parse adds no entry to
  // Sizes.
  return Sink(error, position, [&] {
    Rare().Sizes.push_back(ReadDimension(text, textPosition, allowRelative, allowSizeEntity, processDefault));
  });
}

bool TParserFunction::TryExpandMacroText(std::u16string_view definition, std::u16string& text, std::u16string& error,
                                         int32_t& position) {
  // The assignment happens only once the expansion has returned; on a parser error the caller's
  // text keeps its former value.
  return Sink(error, position, [&] { text = ExpandMacroText(definition); });
}

}  // namespace formulant
