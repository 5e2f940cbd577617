// Formulas nested deeply, generated for the tests of deep formulas: every MathML element that
// holds another nested in each of its operands, and every LaTeX command and environment with
// arguments nested in its arguments and option; and the readers that read them.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "atoms/core/documents.h"

namespace formulant::test {

enum class TReader { Latex, MathML };

// AOpen ALevels times, the core, AClose ALevels times.
std::u16string Nest(std::u16string_view AOpen, std::u16string_view AClose, std::u16string_view ACore, int ALevels);
std::u16string MathMLDocument(std::u16string_view ABody);

// The formula a text reads as, in a new document (null for a MathML text that is no document);
// raises the reader's exception for one it refuses.
std::unique_ptr<TMathDocument> Read(TReader AReader, const std::u16string& AText);
bool Accepted(TReader AReader, const std::u16string& AText);
// The most levels of a pattern its reader accepts, up to ALimit; 0 when it refuses even one.
// The reader takes a pattern up to some level and no further. AGuesses are levels tried first,
// the likeliest first, each with the level after it: where a guess is right, the deepest level
// is found in two reads instead of a search's eight or nine (each read of a deep text costs).
int DeepestAccepted(TReader AReader, const std::function<std::u16string(int)>& AText, int ALimit,
                    std::span<const int> AGuesses = {});
// The levels where most patterns stop: a pattern that takes one, two or three levels of the
// formula per level stops a little below the formula's nesting limit, its half or its third.
std::span<const int> LikelyDeepest();

// ---- MathML ----

struct TElementNesting {
  const char* Name;
  std::u16string_view Open, Close;
};

// Each element with the next level in one operand; the core is <mi>x</mi>.
std::span<const TElementNesting> MathMLNestings();

// The elements that count no level of the formula (rows and styles): the others' operands are
// wrapped in them, so that the levels the formula takes use up the reader's element cap.
bool IsWrappingElement(const TElementNesting& ANesting);

// ---- LaTeX ----

struct TLatexNesting {
  std::string Name;
  std::u16string Open, Close;
};

// A way to nest a command, with the fillers to try for its other arguments; the first filler
// the reader takes gives the case.
struct TLatexNestingFamily {
  std::vector<TLatexNesting> Candidates;
};

// Every command with arguments, nested in its last and its first argument and in its option
// (with AOnePerKind, one command per kind: commands of one kind build the same atoms, but
// macros are each their own). The arguments it does not nest in hold a letter or, where the
// command wants a colour, a number or a column letter, what it wants. With AEnvironments,
// every environment instead, nested in its first and its second cell.
std::vector<TLatexNestingFamily> CommandNestings(bool AEnvironments, bool AOnePerKind);

// Groups, scripts, fences, infix commands and text, nested in themselves.
std::span<const TLatexNesting> LatexShapes();

}  // namespace formulant::test
