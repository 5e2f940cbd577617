// The LaTeX reader's entry for callers: a text becomes a new atom list (one atom per
// top-level item), or is checked without exceptions.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace formulant {

class TMathAtomList;

struct TLatexReadOptions {
  // "-", "'" and "*" read as minus sign, prime and asterisk operator.
  bool ReplaceEntities = true;
  // Every digit is a number of its own, as in TeX.
  bool TexStyleNumberParse = false;
};

// Reads the text into a new atom list. Raises EMathParserException (message and 1-based
// position in UTF-16 units); nothing is kept then.
std::unique_ptr<TMathAtomList> ReadLatex(std::u16string_view text, const TLatexReadOptions& options = {});

// Reads the text and appends its atoms to `list` (a document's root list, say); the list's
// own look takes the top-level alignment switches. On an error the list holds the atoms it
// held before.
void ReadLatexInto(std::u16string_view text, TMathAtomList& list, const TLatexReadOptions& options = {});

// The lexical check of the text: false with the first error's message and position. What
// only the atom pass finds (scripts, matrix commands, infix commands) is not checked.
bool CheckLatexSyntax(std::u16string_view text, const TLatexReadOptions& options, std::u16string& error,
                      int32_t& position);

}  // namespace formulant
