// Operators beside which an office suite finds no operand. Office suites read a binary
// operator or a relation as taking the items beside it in its row, and draw an error mark
// where one is missing: "e^{+}", "x_{=}", "\frac{a+}{b}" or a numerator "=b" come out with
// their red question mark. The office flavour writes such an operator as a text element with
// the operator's attributes, which they draw as its character; our reader reads an element of
// text carrying an operator's class back as that operator.
#pragma once

#include <cstddef>
#include <string>

namespace formulant {

class TMathAtom;

// Whether AItem, written in a row of the office flavour with (AHasBefore) or without an item
// before it and with (AHasAfter) or without one after it, is an unscripted operator keyword of
// office suites lacking an operand there:
// - a binary operator or relation that is no delimiter, with nothing after it, or with nothing
//   before it when it is no sign that also stands before its operand alone (+, -, the minus
//   sign, the plus-minus and minus-plus signs); the slash likewise, whatever its class;
// - a keyword taking the item after it, with nothing after it: the logical not, a named
//   function whose last word is lim, sup, liminf or limsup (as inside a decoration:
//   "\varprojlim", "\overline{\lim}"), a sum, product, coproduct or integral alone in a group
//   of class Op or a phantom ("\sideset", "\mathop{\sum}").
bool LacksOfficeOperand(const TMathAtom& AItem, bool AHasBefore, bool AHasAfter);

// Whether AItem is an operator element (a binary operator, relation, slash or logical not) that
// LacksOfficeOperand says lacks an operand: OMML writes it as a normal-text run of its own,
// which office suites draw as its character. Big operators and named functions are structures
// of their own there, and are not asked about.
bool OperatorLacksOfficeOperand(const TMathAtom& AItem, bool AHasBefore, bool AHasAfter);

// The element AOut holds from AStart (one token element: "<mo ...>x</mo>", "<mi>", "<mn>")
// made a text element with the same attributes and content; anything else is left as it is.
void SpellAsOfficeText(std::u16string& AOut, size_t AStart);

// The element AOut holds from AStart, written for AItem, as text where LacksOfficeOperand says
// so. Only an operator or identifier element with attributes is asked about (a named function
// writes its name as one): most items are none, and say so in their text.
inline void SpellOperandlessOperator(std::u16string& AOut, size_t AStart, const TMathAtom& AItem, bool AHasBefore,
                                     bool AHasAfter) {
  if (AHasBefore && AHasAfter) return;
  if (AOut.size() < AStart + 4 || AOut[AStart + 1] != u'm' || (AOut[AStart + 2] != u'o' && AOut[AStart + 2] != u'i') ||
      AOut[AStart + 3] != u' ')
    return;
  if (LacksOfficeOperand(AItem, AHasBefore, AHasAfter)) SpellAsOfficeText(AOut, AStart);
}

}  // namespace formulant
