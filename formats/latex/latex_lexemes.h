// The lexemes of the LaTeX reader: what the lexical pass cuts a text into (symbols, numbers,
// commands with their raw arguments, brace groups), each knowing its owner group and the
// 1-based position of its first character in the whole input. The commands and the groups
// are in latex_function.h and latex_group.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formats/latex/latex_group_state.h"
#include "foundations/core/pool_allocator.h"
#include "foundations/core/small_object_pool.h"

namespace formulant {

class TParserFunction;
class TParserGroup;

// What a lexeme does inside a matrix body.
enum class TMatrixItemType : uint8_t {
  mitAlignPoint, mitNextRow, mitSetMatrixProps, mitSetRowShift, mitSetRowGap, mitSetHorzShift,
  mitSetHorzGap, mitSetRowLineGap, mitSetRowBetweenLinesGap, mitSetHorzLineGap,
  mitSetHorzBetweenLinesGap, mitSetLineThickness, mitSetOddHorzShift, mitSetOddHorzGap,
  mitSetEvenHorzShift, mitSetEvenHorzGap, mitDisplayStyle, mitTextStyle, mitScriptStyle,
  mitScriptScriptStyle, mitOddEvenColSpacing, mitAddSolidLine, mitAddDashLine, mitAddDotLine,
  mitAddSolidLineEx, mitAddDashLineEx, mitAddDotLineEx, mitColumnLineEx, mitShoveLeft,
  mitShoveRight, mitHidePlaceholders, mitShowPlaceholders, mitSetLineColor,
};

class TParserLexem {
 public:
  TParserLexem(TParserGroup* group, int32_t position) : FOwner(group), FPosition(position) {}
  virtual ~TParserLexem() = default;
  TParserLexem(const TParserLexem&) = delete;
  TParserLexem& operator=(const TParserLexem&) = delete;
  // Lexemes of every kind come from the small-object pool.
  FORMULANT_POOLED_ALLOCATION()

  // A debugging text of the lexeme and what it holds.
  virtual std::u16string AsString() const = 0;
  // True, with the item, when the lexeme means something of its own inside a matrix body.
  virtual bool IsMatrixItem(TMatrixItemType& item) const = 0;
  // The code point the lexeme stands for; 0 when it stands for none.
  virtual uint32_t GetChar() const = 0;
  // The atom pass: builds the lexeme's atom into `atom` (true), or only changes the running
  // state (false). Raises EMathParserException; an atom built before the error is freed.
  virtual bool GetAtom(TGroupStackProperties& stack, std::unique_ptr<TMathAtom>& atom) = 0;

  // An infix command (\over, \choose, \root ...), which its group rewrites.
  virtual bool IsInfix() const { return false; }
  // The lexeme as a command; nullptr for the other kinds.
  virtual const TParserFunction* AsFunction() const { return nullptr; }

  // The group that holds the lexeme (null for a top group).
  TParserGroup* Owner() const { return FOwner; }
  void SetOwner(TParserGroup* group) { FOwner = group; }
  // For a command its backslash, for a group its offset (the opening brace).
  int32_t Position() const { return FPosition; }

 protected:
  TParserGroup* FOwner;
  int32_t FPosition;
};

// The items of a group, in order (their vector, too, from the small-object pool).
using TParserLexemList = std::vector<std::unique_ptr<TParserLexem>, TPoolAllocator<std::unique_ptr<TParserLexem>>>;

// One character; a surrogate pair is one symbol, at the position of its first unit.
class TParserSymbol : public TParserLexem {
 public:
  TParserSymbol(TParserGroup* group, int32_t position, uint32_t symbol)
      : TParserLexem(group, position), FSymbol(symbol) {}

  std::u16string AsString() const override;
  bool IsMatrixItem(TMatrixItemType& item) const override;
  uint32_t GetChar() const override { return FSymbol; }
  bool GetAtom(TGroupStackProperties& stack, std::unique_ptr<TMathAtom>& atom) override;

  uint32_t Symbol() const { return FSymbol; }

 protected:
  uint32_t FSymbol;

 private:
  // GetAtom for the characters that may mean more than themselves (script marks, "&", ".",
  // the characters a group replaces).
  bool GetMarkAtom(TGroupStackProperties& stack, std::unique_ptr<TMathAtom>& atom);
};

// A run of digits (with points and commas) as written.
class TParserNumber : public TParserLexem {
 public:
  TParserNumber(TParserGroup* group, int32_t position, std::u16string number)
      : TParserLexem(group, position), FNumber(std::move(number)) {}

  std::u16string AsString() const override { return u"NUMBER(" + FNumber + u")"; }
  bool IsMatrixItem(TMatrixItemType&) const override { return false; }
  uint32_t GetChar() const override { return 0; }
  bool GetAtom(TGroupStackProperties& stack, std::unique_ptr<TMathAtom>& atom) override;

  const std::u16string& Number() const { return FNumber; }

 protected:
  std::u16string FNumber;
};

}  // namespace formulant
