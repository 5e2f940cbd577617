// A brace group of the LaTeX reader, and the reader's entry object: a top group is created
// without owner at position 0, filled from a text with ParseExpression, and then asked for
// its atoms (GetTopList).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/latex/latex_infix.h"
#include "formats/latex/latex_lexemes.h"
#include "formats/latex/latex_limits.h"
#include "formats/latex/latex_parser_text.h"
#include "foundations/tables/math_functions.h"

namespace formulant {

class TMathAtomList;
class TMathMatrixAtom;
class TParserFunction;
class TVerbScanMemo;

class TParserGroup : public TParserLexem {
 public:
  // Takes ReplaceEnitities and TexStyleNumberParse from the owner; true and false without one.
  // `position` is the group's offset, the position just before the first character of the
  // group's own text (its opening brace); positions count from 1.
  TParserGroup(TParserGroup* group, int32_t position);
  ~TParserGroup() override;

  // Lexes a text into the group and rewrites its infix command. Raises EMathParserException;
  // the group then keeps the lexemes read before the error.
  static void ParseExpression(std::u16string_view expression, TParserGroup* group);
  // The same without copying the text: `expression` and `closings` must outlive the group
  // (and every lexeme read into it).
  static void ParseExpressionInPlace(std::u16string_view expression, TParserGroup* group, TGroupClosings& closings);
  // An option string of \fenced, \matrix and \case as code points: characters, and entity,
  // class-entity and character-code commands. `position` is the offset of the text.
  static std::vector<uint32_t> ParseStringExpression(TParserGroup* group, std::u16string_view expression,
                                                     int32_t position);
  static std::vector<uint32_t> ParseStringExpression(TParserGroup* group, const TParserText& expression,
                                                     int32_t position);
  // A text of entities, numbers and symbols only, as a new group owned (as lexeme owner) by
  // `group`; the caller owns the result.
  static std::unique_ptr<TParserGroup> ParseStyleExpression(TParserGroup* group, std::u16string_view expression,
                                                            int32_t position);

  // The non-raising twins (latex_syntax_check.cpp): the same reading with the first error's
  // message and position given back instead of raised. `error` is emptied first; `position`
  // is written only on failure. CheckSyntax reads a text with the group's options at group
  // offset `groupStart` without changing the group, and leaves infix commands unchecked (as
  // it leaves everything the atom pass checks); ChecInfixOperations checks them on the
  // group's own items.
  bool CheckSyntax(std::u16string_view expression, int32_t groupStart, std::u16string& error,
                   int32_t& position) const;
  bool CheckStringExpression(std::u16string_view expression, int32_t expressionPosition, std::u16string& error,
                             int32_t& position);
  bool CheckStyleExpression(std::u16string_view expression, int32_t expressionPosition, std::u16string& error,
                            int32_t& position);
  bool ChecInfixOperations(std::u16string& error, int32_t& position) const;

  // True when one of the group's own items is an infix command.
  bool IsInfixInGroup() const;
  // Rewrites the group's first infix command (\over, \choose, \root ... \of, \buildrel ...
  // \over and their kin) into the command it stands for. In the body of a matrix each cell
  // is a group of its own: the items between two matrix items ("&", "\\", lines, settings).
  void ExtractInfixOperations();
  // Takes the root-shift commands out of a radical's degree group (searching sub-groups),
  // adding n/15 em for \uproot{n} and \leftroot{n} unless an explicit size of that direction
  // (\uprootex, \leftrootex) was met.
  void ExtractRootShifts(bool& wasUpEx, bool& wasLeftEx, TTeXSize& upRoot, TTeXSize& leftRoot);
  // GetChar of every item, in order.
  std::vector<uint32_t> GetChars() const;
  // With ReplaceEnitities: "-" gives U+2212, "'" U+2032 and "*" U+2217.
  uint32_t ReplaceAsciiChar(uint32_t c) const {
    if (!FReplaceEnitities) return c;
    switch (c) {
      case u'-':
        return 0x2212;
      case u'\'':
        return 0x2032;
      case u'*':
        return 0x2217;
      default:
        return c;
    }
  }

  // The atom pass: the group's atoms into a list (each item's atom styled by the running
  // state, added or attached as a script), the top group's atoms, and a matrix filled from
  // the group's items (cells, rows, lines and matrix settings). Raise EMathParserException;
  // the list or matrix then keeps what was added before the error.
  void GetList(const TGroupStackProperties& startProp, TMathAtomList* list);
  void GetTopList(TMathAtomList* list);
  void SetMatrix(const TGroupStackProperties& startProp, TMathMatrixAtom* matrix);
  // A new list of the group's atoms turned into one atom (TakeSingleOrList with the list's
  // style extracted); a missing group counts as empty. `keep` keeps an empty list, else null.
  static std::unique_ptr<TMathAtom> BuildGroupAtom(TParserGroup* group, bool keep);
  // The same, but a list of one item with a look of its own stays that list (a group, as
  // braces in a row read it); an empty list is kept.
  static std::unique_ptr<TMathAtom> BuildLookGroupAtom(TParserGroup* group);

  std::u16string AsString() const override;
  bool IsMatrixItem(TMatrixItemType&) const override { return false; }
  uint32_t GetChar() const override { return 0; }
  // A new list of the group's atoms (its own state starts from the default), always kept.
  bool GetAtom(TGroupStackProperties& stack, std::unique_ptr<TMathAtom>& atom) override;

  const TParserLexemList& Items() const { return FItems; }
  bool ReplaceEnitities() const { return FReplaceEnitities; }
  void SetReplaceEnitities(bool value) { FReplaceEnitities = value; }
  bool TexStyleNumberParse() const { return FTexStyleNumberParse; }
  // A group read for a syntax check keeps its infix commands as read (so do its sub-groups).
  bool CheckOnly() const { return FCheckOnly; }
  // The body of a matrix or an environment: infix commands apply to one cell. Set before
  // the body is lexed.
  bool MatrixBody() const { return FMatrixBody; }
  void SetMatrixBody(bool value) { FMatrixBody = value; }
  void SetCheckOnly(bool value) { FCheckOnly = value; }
  void SetTexStyleNumberParse(bool value) { FTexStyleNumberParse = value; }
  // Levels between this one and its top group: the groups (macro expansions among them) and
  // the \left ... \right pairs open around it.
  int32_t Depth() const { return FDepth; }
  int32_t MacroDepth() const { return FMacroDepth; }

  // A new group owned (as lexeme owner) by `owner` at offset `position`, one level deeper
  // (a macro expansion when `macro`); raises meNestedTooDeeply or meMacroExpansionTooLarge
  // at `errorPosition` beyond the limits. A group that only stands for the command that makes
  // it (`ownLevel` false) is at its owner's level and counts no expansion.
  static std::unique_ptr<TParserGroup> CreateNested(TParserGroup* owner, int32_t position, int32_t errorPosition,
                                                    bool macro = false, bool ownLevel = true);
  // Lexes a piece of text whose first character is at the group's offset + 1.
  void Lex(const TParserText& text);
  TParserBudget& Budget() { return *FBudget; }

 private:
  // What the readings of a text differ in.
  enum class TLexMode : uint8_t {
    lmExpression,  // any command, numbers and nested groups: a group's text
    lmStyle,       // entity commands and numbers; braces and brackets are errors
    lmCodes,       // entity, class-entity and code commands as code points, digits as characters;
                   // braces and brackets are errors
  };
  // The one lexing loop (latex_group.cpp): the pieces of `text`, whose first character is
  // at position `first`, into the group's items, or into `codes` for lmCodes (where the
  // group, which only owns the commands while they are read, may be null).
  static void LexText(TParserGroup* group, const TParserText& text, int32_t first, TLexMode mode,
                      std::vector<uint32_t>* codes);
  // The command whose backslash is at index `i`; the index after it.
  static int32_t LexCommand(TParserGroup* group, const TParserText& text, int32_t i, int32_t first, TLexMode mode,
                            TVerbScanMemo& memo, std::vector<uint32_t>* codes);
  // The brace group opened at index `i`, as a nested group; the index after it.
  static int32_t LexGroup(TParserGroup* group, const TParserText& text, int32_t i, int32_t first,
                          TVerbScanMemo& memo);
  // A \left (\mleft) or \right (\mright) lexed into the group at `position`: a \left opens a
  // level as a group does, and raises meNestedTooDeeply there beyond the limit; a \right
  // closes the last one open. A \left that is the first item of a group (not the top one)
  // shares that group's level: "{\left( ... \right)}" is one level, as a fence written that
  // way is.
  void CountDelimiter(TDelimiterClass side, int32_t position);
  // The level of what is lexed into the group at this point: the group's own, with the
  // \left commands still open.
  int32_t LevelInside() const { return FDepth + FOpenDelimiters - (FSharesDelimiterLevel ? 1 : 0); }
  // The code point at an index, a surrogate pair joined; `length` its units.
  static uint32_t CodePointAt(std::u16string_view s, int32_t i, int32_t& length);

  // The first infix command among the group's own items (latex_group_infix.cpp).
  struct TInfixSite {
    size_t Index = 0;    // of the command; the item count when there is none
    size_t Partner = 0;  // of the \of or \over that closes \root or \buildrel
    size_t End = 0;      // of the range searched
    size_t Count = 0;    // infix commands among the items
    TParserFunction* Command = nullptr;
    TInfixKind Kind = TInfixKind::ikAbove;
    int32_t FirstPosition = 0;  // of the group's first item
    bool Found() const { return Count > 0; }
  };
  // The ranges of items an infix command may span: the whole group, or each cell of a
  // matrix body (half-open item index ranges, in order).
  std::vector<std::pair<size_t, size_t>> InfixScopes() const;
  // Finds it among the items [begin, end); raises for \of without \root and for \root or
  // \buildrel without its partner.
  TInfixSite LocateInfix(size_t begin, size_t end) const;
  // Raises when the group holds more infix commands than the one found (and its partner).
  static void RaiseIfMoreInfix(const TInfixSite& site);
  // The fence an infix fraction is put in (\choose, \brace, \brack, the written delimiters
  // of \overwithdelims and its kin); false for none.
  static bool InfixFences(const TInfixSite& site, std::u16string& left, std::u16string& right);
  // A fence delimiter as a lexeme: an entity command ("\langle") or a character ("" is ".").
  static std::unique_ptr<TParserLexem> FenceDelimiter(TParserGroup* owner, const std::u16string& delimiter,
                                                      int32_t position);
  size_t FindInfixFunction(size_t from, size_t to, TInfixKind kind) const;
  std::unique_ptr<TParserGroup> MoveItems(size_t from, size_t to, int32_t position);
  std::unique_ptr<TParserFunction> MakeInfixCommand(const TInfixSite& site, TMathFunctionType kind, int32_t ordinal,
                                                    const char16_t* name, int32_t position);
  void RewriteInfixPair(const TInfixSite& site);
  // Replaces the items [begin, end) by the fraction (in its fence).
  void RewriteInfixFraction(const TInfixSite& site, size_t begin, size_t end);

  TParserLexemList FItems;
  bool FReplaceEnitities;
  bool FTexStyleNumberParse;
  int32_t FDepth = 0;
  int32_t FMacroDepth = 0;
  // While the group is lexed: the \left commands no \right has closed yet, and whether the
  // first of them shares the group's level.
  int32_t FOpenDelimiters = 0;
  bool FSharesDelimiterLevel = false;
  // A syntax check: infix commands stay as they were read (inherited by nested groups).
  bool FCheckOnly = false;
  bool FMatrixBody = false;
  // A brace group around one command, with no script or command after it: it gives the
  // command's atom itself, not a row of that atom, so that it nests no deeper than the command.
  bool FStandsForCommand = false;
  // No script or command follows the group's closing brace.
  bool FNothingAfter = false;
  // Scripts follow the group's closing brace: they are the group's, not its item's.
  bool FScriptsAfter = false;
  // An infix command was lexed into the group (rewriting has something to look for).
  bool FInfixRead = false;
  // A top group keeps the budget of its reading; the groups below it (which never outlive
  // it) point at that one.
  TParserBudget FOwnBudget;
  TParserBudget* FBudget;
};

// The atom pass's helpers: the running state applied to a new atom, and a built list turned
// into one atom (its only atom, taking over the list's look with `extractStyle`; the list
// itself when longer, or when empty and kept; null when empty and not kept).
void ApplyStackProperties(const TGroupStackProperties& stack, TMathAtom* atom);
std::unique_ptr<TMathAtom> TakeSingleOrList(std::unique_ptr<TMathAtomList> list, bool keepEmpty, bool extractStyle);

}  // namespace formulant
