// The moves up and down MathJax has no command for, as our writers write them for it, read
// back as the moves.
#pragma once

namespace formulant {

class TMathAtomList;

// MathJax moves a box across only: a move up or down is written as its base raised or lowered
// with no room (smashed) beside a phantom of the base's room, "\smash[t]{\raise d{X}}\vphantom{X}",
// moves the same way nested in it as shifts inside the first ("{\raise d2{...}}"). Such a pair in
// the list, of one look and with nothing of its own on the smashed part, is replaced by the move
// (the moves, nested), which takes the phantom's look and scripts.
void JoinMathJaxMoves(TMathAtomList& AList);

}  // namespace formulant
